#pragma once
#include "game/save/ConfigData.h"
#include "game/save/GameData.h"
#include "game/save/SaveFileStore.h"
#include "game/save/StringEncryptor.h"

#include <memory>
#include <string>
#include <string_view>

namespace qh {

// The record kept in the save file: settings, progress and the quest flags in their binary form.
// The class-wide part holds the loaded record, the last JSON text and the file it lives in.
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
    // Writes this record through `store` (atomically). False, with the reason, on failure.
    bool SaveTo(const SaveFileStore& store, const StringEncryptor& encryptor, std::string* json,
                std::string& error);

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
    void Reload();
    void Delete();
    void SetConfigData(const qh::ConfigData& data) { ConfigData = data; }
    void SetGameData(const qh::GameData& data) { GameData = data; }

private:
    static SaveFileStore& Store();
    static void LoadFromStore();
    static void AdoptDefaults();
    static void SetAsideUnreadable(const std::string& layer, const std::string& reason);

    static inline std::unique_ptr<SaveData> _instance;
    static inline std::string _jsonText;
    static inline std::unique_ptr<SaveFileStore> _store;
    static inline std::unique_ptr<StringEncryptor> _encryptor;
    static inline bool _writeBlocked = false;
};

} // namespace qh
