/*
 * Moves the game record between memory, JSON text and the encrypted file, and keeps one class-wide
 * instance with its cached JSON. Loading runs decrypt, JSON, Base64 and quest stream in that
 * order, and saving runs them in reverse. The first use of Instance or GetJson loads the file; if
 * it cannot be used, the second generation or the defaults take its place. Two flags steer saving:
 * _writeBlocked stops writes over a file that had to stay in place, and _fileGood tells whether
 * the current file is worth keeping as the second generation.
 */
#include "game/save/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/save/Base64.h"
#include "game/save/QuestStreamReader.h"
#include "game/save/QuestStreamWriter.h"
#include "game/save/SaveDataJson.h"
#include "game/save/SaveFormatError.h"

#include <exception>

namespace qh {

// Packs the quest flags into the string field, so it must run before the JSON is written; ToJson
// sees to that order.
void SaveData::OnBeforeSerialize() {
    _questDataJson = Base64::Encode(QuestStreamWriter::Write(GameData.QuestData));
}

void SaveData::OnAfterDeserialize() {
    // With no packed string there is nothing to decode, and the quest flags stay as they are.
    if (_questDataJson.empty())
        return;
    std::string why;
    auto stream = Base64::Decode(_questDataJson, &why);
    if (!stream)
        throw SaveFormatError(SaveLayer::QuestBase64, why);
    GameData.QuestData = QuestStreamReader::Read(*stream);
}

std::string SaveData::ToJson() {
    OnBeforeSerialize();
    return SaveDataJson::Write(*this);
}

SaveData SaveData::FromJson(std::string_view json) {
    SaveData data;
    SaveDataJson::Read(json, data);
    // Runs after the JSON read, which supplies the string it unpacks.
    data.OnAfterDeserialize();
    return data;
}

SaveData SaveData::FromFileText(std::string_view fileText, const StringEncryptor& encryptor,
                                std::string* json) {
    std::string plain = encryptor.Decrypt(fileText);
    SaveData data = FromJson(plain);
    // Handed over only once the text has parsed, so a caller never receives JSON that failed.
    if (json)
        *json = std::move(plain);
    return data;
}

bool SaveData::SaveTo(const SaveFileStore& store, const StringEncryptor& encryptor, std::string* json,
                      std::string& error, bool keepSecondGeneration) {
    std::string text;
    try {
        text = ToJson();
    } catch (const std::exception& e) {
        error = std::string("cannot write the record as JSON: ") + e.what();
        return false;
    }
    // Set before encryption and writing, so the caller has the text even if one of those fails.
    if (json)
        *json = text;
    std::string cipher;
    try {
        cipher = encryptor.Encrypt(text);
    } catch (const std::exception& e) {
        error = std::string("cannot encrypt: ") + e.what();
        return false;
    }
    return store.WriteAtomic(cipher, error, keepSecondGeneration);
}

// --- class-wide ---

void SaveData::UseStore(std::unique_ptr<SaveFileStore> store, StringEncryptor encryptor) {
    // Everything below belongs to the previous store and is dropped with it. References obtained
    // from Instance() are no longer valid after this.
    _store = std::move(store);
    _encryptor = std::make_unique<StringEncryptor>(std::move(encryptor));
    _instance.reset();
    _jsonText.clear();
    _writeBlocked = false;
    _fileGood = false;
    _pendingProblems.clear();
    _reportedWriteProblems.clear();
}

void SaveData::SetProblemListener(ProblemListener listener) {
    _problemListener = std::move(listener);
    if (!_problemListener)
        return;
    // The list is moved out before the loop, so a listener that calls back into SaveData cannot
    // change it while it is being walked.
    auto pending = std::move(_pendingProblems);
    _pendingProblems.clear();
    for (auto& [problem, detail] : pending)
        _problemListener(problem, detail);
}

void SaveData::Report(SaveProblem problem, const std::string& detail) {
    // A write problem is passed on once, then held back until a save succeeds or the store is
    // replaced. Other problems skip the set and are passed on each time.
    if (IsWriteProblem(problem) && !_reportedWriteProblems.insert(problem).second)
        return;
    if (_problemListener)
        _problemListener(problem, detail);
    else
        _pendingProblems.emplace_back(problem, detail);
}

void SaveData::ReportLostWrite(SaveProblem problem, const std::string& detail) {
    Log::Error("SaveData: save failed, it did not reach lasting storage: " + detail);
    Report(problem, detail);
}

SaveFileStore& SaveData::Store() {
    // UseStore also creates the encryptor, so code that dereferences _encryptor must have called
    // Store() first.
    if (!_store)
        UseStore(std::make_unique<SaveFileStore>(SaveFileStore::DefaultDataFolder() + "/SaveData"));
    return *_store;
}

std::string SaveData::GetSaveFilePath() {
    return Store().Path();
}

SaveData& SaveData::Instance() {
    if (!_instance)
        Load();
    return *_instance;
}

void SaveData::Load() {
    // An empty cache means nothing has been loaded yet; otherwise the record is rebuilt from the
    // cache without touching the file.
    if (_jsonText.empty()) {
        LoadFromStore(); // fills both the record and the cache
        return;
    }
    // The cached text is either the file's (already read once without error) or ours.
    try {
        _instance = std::make_unique<SaveData>(FromJson(_jsonText));
    } catch (const SaveFormatError& e) {
        Log::Error(std::string("SaveData: cached save text unreadable (") + std::string(e.layerName()) +
                   "): " + e.what());
        AdoptDefaults();
    }
}

const std::string& SaveData::GetJson() {
    if (_jsonText.empty())
        Load();
    return _jsonText;
}

void SaveData::LoadFromStore() {
    SaveFileStore& store = Store();
    std::string content, error;
    switch (store.Read(content, error)) {
    case SaveFileStore::ReadStatus::Missing:
        AdoptDefaults();
        return;
    case SaveFileStore::ReadStatus::Failed:
        // It may be fine and only out of reach for now: keep it, and write nothing over it.
        Log::Error("SaveData: cannot read the save file (" + error +
                   "); starting from defaults, saving is off");
        _writeBlocked = true;
        AdoptDefaults();
        // Reported last, when the record exists: a listener that calls Instance() then gets the
        // defaults and does not start a second load.
        Report(SaveProblem::KeptInPlace, store.Path());
        return;
    case SaveFileStore::ReadStatus::Ok:
        break;
    }
    try {
        std::string json;
        _instance = std::make_unique<SaveData>(FromFileText(content, *_encryptor, &json));
        // The cache is filled only after the whole record has been read, so an unreadable file
        // leaves no text behind.
        _jsonText = std::move(json);
        _fileGood = true;
    } catch (const SaveFormatError& e) {
        SetAsideUnreadable(std::string(e.layerName()), e.what());
    }
}

// Sets the record and the cache together so that they agree. Nothing is written to disk.
void SaveData::AdoptDefaults() {
    _instance = std::make_unique<SaveData>();
    _jsonText = _instance->ToJson();
}

// Moves the bad file out of the way before anything else. If that fails, saving is blocked and the
// defaults are used; if it works, the second generation is tried, and the defaults come last. The
// report names the path where the unreadable file now lies.
void SaveData::SetAsideUnreadable(const std::string& layer, const std::string& reason) {
    Log::Error("SaveData: save file unreadable at layer " + layer + ": " + reason);
    std::string error;
    auto moved = Store().MoveAside(error);
    Trace::Fields fields = {{"layer", layer}, {"reason", reason}};
    if (moved) {
        Log::Warning("SaveData: kept the unreadable file as " + *moved);
        fields["moved_to"] = *moved;
    } else {
        Log::Error("SaveData: cannot move the unreadable file aside (" + error +
                   "); starting from defaults, saving is off so it is not overwritten");
        _writeBlocked = true;
    }
    Trace::Event("save_unreadable", fields);
    if (!moved) {
        AdoptDefaults();
        Report(SaveProblem::KeptInPlace, Store().Path());
        return;
    }
    if (RestoreSecondGeneration()) {
        Report(SaveProblem::Restored, *moved);
        return;
    }
    Log::Warning("SaveData: starting from defaults");
    AdoptDefaults();
    Report(SaveProblem::SetAside, *moved);
}

// After the file was moved aside: the second generation, if it reads, becomes the file again.
// One that does not read is moved aside as well, so the next saves cannot bury it.
bool SaveData::RestoreSecondGeneration() {
    SaveFileStore& store = Store();
    std::string content, error;
    if (store.ReadBackup(content, error) != SaveFileStore::ReadStatus::Ok) {
        if (!error.empty())
            Log::Error("SaveData: cannot read the second generation (" + error + ")");
        return false;
    }
    try {
        std::string json;
        // Parsed into a local first, so a failure leaves _instance untouched for the caller to
        // fill with defaults.
        auto restored = std::make_unique<SaveData>(FromFileText(content, *_encryptor, &json));
        _instance = std::move(restored);
        _jsonText = std::move(json);
    } catch (const SaveFormatError& e) {
        Log::Error("SaveData: the second generation is unreadable too, at layer " +
                   std::string(e.layerName()) + ": " + e.what());
        auto moved = store.MoveBackupAside(error);
        if (moved)
            Log::Warning("SaveData: kept it as " + *moved);
        Trace::Event("save_unreadable", {{"layer", std::string(e.layerName())},
                                         {"reason", e.what()},
                                         {"moved_to", moved.value_or("")},
                                         {"generation", 2}});
        return false;
    }
    // Writes the encrypted text exactly as it was read. If the write fails, the result is still
    // true, because the record in memory is good; _fileGood stays false, so the next save does not
    // ask to keep the current file as second generation.
    _fileGood = store.WriteAtomic(content, error);
    if (!_fileGood)
        Log::Error("SaveData: restored the second generation in memory only (" + error + ")");
    Log::Warning("SaveData: restored the second generation " + store.BackupPath());
    Trace::Event("save_restored", {{"from", store.BackupPath()}});
    return true;
}

bool SaveData::Save() {
    // Called for its side effect: it makes sure _store and _encryptor exist before they are
    // dereferenced below.
    Store();
    std::string error;
    // Once set, the block lasts until UseStore replaces the store.
    if (_writeBlocked) {
        // Keep the cache current so Reload sees what is in memory, as after a normal save.
        try {
            _jsonText = ToJson();
        } catch (const std::exception&) {
        }
        Log::Warning("SaveData: not saved, the unreadable save file is kept as it is");
        return false;
    }
    // The file there now is the last good save: it becomes the second generation, so a save that
    // is later found damaged costs at most this one step.
    std::string json;
    bool ok = SaveTo(*_store, *_encryptor, &json, error, _fileGood);
    // The cache follows memory even when encryption or writing failed. If the JSON itself could
    // not be made, json is empty and the old cache is kept.
    if (!json.empty())
        _jsonText = std::move(json);
    if (!ok) {
        Log::Error("SaveData: save failed, previous file kept: " + error);
        Report(SaveProblemOfErrno(_store->LastErrorCode()), error);
        return false;
    }
    _fileGood = true;
    // Lets the next failure be reported again after this success.
    _reportedWriteProblems.clear();
    return true;
}

// Reads the cached JSON into this object in place, so references to it stay valid. The file is not
// read again once the cache is filled.
void SaveData::Reload() {
    try {
        SaveDataJson::Read(GetJson(), *this);
        OnAfterDeserialize();
    } catch (const SaveFormatError& e) {
        Log::Error(std::string("SaveData: reload failed (") + std::string(e.layerName()) + "): " + e.what());
    }
}

// Puts the JSON of a fresh record in the cache and reads it back into this object. The file on
// disk keeps its old content until the next Save.
void SaveData::Delete() {
    _jsonText = SaveData().ToJson();
    Reload();
}

} // namespace qh
