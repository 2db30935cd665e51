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

void SaveData::OnBeforeSerialize() {
    _questDataJson = Base64::Encode(QuestStreamWriter::Write(GameData.QuestData));
}

void SaveData::OnAfterDeserialize() {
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
    data.OnAfterDeserialize();
    return data;
}

SaveData SaveData::FromFileText(std::string_view fileText, const StringEncryptor& encryptor,
                                std::string* json) {
    std::string plain = encryptor.Decrypt(fileText);
    SaveData data = FromJson(plain);
    if (json)
        *json = std::move(plain);
    return data;
}

bool SaveData::SaveTo(const SaveFileStore& store, const StringEncryptor& encryptor, std::string* json,
                      std::string& error) {
    std::string text;
    try {
        text = ToJson();
    } catch (const std::exception& e) {
        error = std::string("cannot write the record as JSON: ") + e.what();
        return false;
    }
    if (json)
        *json = text;
    std::string cipher;
    try {
        cipher = encryptor.Encrypt(text);
    } catch (const std::exception& e) {
        error = std::string("cannot encrypt: ") + e.what();
        return false;
    }
    return store.WriteAtomic(cipher, error);
}

// --- class-wide ---

void SaveData::UseStore(std::unique_ptr<SaveFileStore> store, StringEncryptor encryptor) {
    _store = std::move(store);
    _encryptor = std::make_unique<StringEncryptor>(std::move(encryptor));
    _instance.reset();
    _jsonText.clear();
    _writeBlocked = false;
}

SaveFileStore& SaveData::Store() {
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
        return;
    case SaveFileStore::ReadStatus::Ok:
        break;
    }
    try {
        std::string json;
        _instance = std::make_unique<SaveData>(FromFileText(content, *_encryptor, &json));
        _jsonText = std::move(json);
    } catch (const SaveFormatError& e) {
        SetAsideUnreadable(std::string(e.layerName()), e.what());
    }
}

void SaveData::AdoptDefaults() {
    _instance = std::make_unique<SaveData>();
    _jsonText = _instance->ToJson();
}

void SaveData::SetAsideUnreadable(const std::string& layer, const std::string& reason) {
    Log::Error("SaveData: save file unreadable at layer " + layer + ": " + reason);
    std::string error;
    auto moved = Store().MoveAside(error);
    Trace::Fields fields = {{"layer", layer}, {"reason", reason}};
    if (moved) {
        Log::Warning("SaveData: kept the unreadable file as " + *moved + "; starting from defaults");
        fields["moved_to"] = *moved;
    } else {
        Log::Error("SaveData: cannot move the unreadable file aside (" + error +
                   "); starting from defaults, saving is off so it is not overwritten");
        _writeBlocked = true;
    }
    Trace::Event("save_unreadable", fields);
    AdoptDefaults();
}

bool SaveData::Save() {
    Store();
    std::string error;
    if (_writeBlocked) {
        // Keep the cache current so Reload sees what is in memory, as after a normal save.
        try {
            _jsonText = ToJson();
        } catch (const std::exception&) {
        }
        Log::Warning("SaveData: not saved, the unreadable save file is kept as it is");
        return false;
    }
    std::string json;
    bool ok = SaveTo(*_store, *_encryptor, &json, error);
    if (!json.empty())
        _jsonText = std::move(json);
    if (!ok)
        Log::Error("SaveData: save failed, previous file kept: " + error);
    return ok;
}

void SaveData::Reload() {
    try {
        SaveDataJson::Read(GetJson(), *this);
        OnAfterDeserialize();
    } catch (const SaveFormatError& e) {
        Log::Error(std::string("SaveData: reload failed (") + std::string(e.layerName()) + "): " + e.what());
    }
}

void SaveData::Delete() {
    _jsonText = SaveData().ToJson();
    Reload();
}

} // namespace qh
