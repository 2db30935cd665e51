#pragma once
#include "game/save/ConfigData.h"
#include "game/save/GameData.h"
#include "game/save/SaveFileStore.h"
#include "game/save/SaveProblem.h"
#include "game/save/StringEncryptor.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qh {

// The record kept in the save file: settings, progress and the quest flags in their binary form.
// The class-wide part holds the loaded record, the last JSON text and the file it lives in. Every
// save first copies the file as it was (known good) to the second generation "SaveData.bak"; a
// damaged file found at start-up is moved aside and the second generation restored. Problems the
// player must hear of go to the problem listener (kept until one is set).
//
// Layers of the file: Base64( AES( JSON{ConfigData, GameData, _questDataJson = Base64(stream)} ) ).
class SaveData {
public:
    qh::ConfigData ConfigData;
    qh::GameData GameData;
    std::string _questDataJson;

    // --- the JSON layer's notifications ---
    // _questDataJson := Base64 of the quest stream of GameData.QuestData.
    void OnBeforeSerialize();
    // GameData.QuestData := the flags in _questDataJson, when it is non-empty.
    // Throws SaveFormatError at layer QuestBase64 or QuestStream.
    void OnAfterDeserialize();

    // --- text forms, no file involved ---
    std::string ToJson();
    // A new record filled from the JSON text. Throws SaveFormatError.
    static SaveData FromJson(std::string_view json);
    // A record from the file's content; `json` receives the decrypted text. Throws SaveFormatError.
    static SaveData FromFileText(std::string_view fileText, const StringEncryptor& encryptor,
                                 std::string* json = nullptr);
    // Writes this record through `store` (atomically), the file there now becoming the second
    // generation if asked. False, with the reason, on failure.
    bool SaveTo(const SaveFileStore& store, const StringEncryptor& encryptor, std::string* json,
                std::string& error, bool keepSecondGeneration = false);

    // --- the loaded record and its file ---
    // Chooses the file (and cipher) and forgets the loaded record and the cached text.
    static void UseStore(std::unique_ptr<SaveFileStore> store, StringEncryptor encryptor = StringEncryptor());
    static SaveData& Instance();
    static void Load();
    static const std::string& GetJson();
    static std::string GetSaveFilePath();
    // True when saves are refused this run: the file there could not be read and could not be
    // moved aside, so writing would destroy it.
    static bool IsWriteBlocked() { return _writeBlocked; }

    // Writes this record to the file. A failure is logged and leaves the previous file; false then.
    bool Save();

    using ProblemListener = std::function<void(SaveProblem, const std::string& detail)>;
    // Receives the problems so far and every later one. A failed write is reported once per kind
    // until a save succeeds again.
    static void SetProblemListener(ProblemListener listener);
    // A save that reached the file but could not be made to last (the browser's store refused
    // it afterwards): logged and told like any failed save.
    static void ReportLostWrite(SaveProblem problem, const std::string& detail);
    void Reload();
    void Delete();
    void SetConfigData(const qh::ConfigData& data) { ConfigData = data; }
    void SetGameData(const qh::GameData& data) { GameData = data; }

private:
    static SaveFileStore& Store();
    static void LoadFromStore();
    static void AdoptDefaults();
    static void SetAsideUnreadable(const std::string& layer, const std::string& reason);
    static bool RestoreSecondGeneration();
    static void Report(SaveProblem problem, const std::string& detail);

    static inline std::unique_ptr<SaveData> _instance;
    static inline std::string _jsonText;
    static inline std::unique_ptr<SaveFileStore> _store;
    static inline std::unique_ptr<StringEncryptor> _encryptor;
    static inline bool _writeBlocked = false;
    // The file on disk is one this run read or wrote whole: it may become the second generation.
    static inline bool _fileGood = false;
    static inline ProblemListener _problemListener;
    static inline std::vector<std::pair<SaveProblem, std::string>> _pendingProblems;
    static inline std::set<SaveProblem> _reportedWriteProblems;
};

} // namespace qh
