#include "game/save/SaveDataManager.h"

#include "engine/core/Trace.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFileStore.h"

namespace qh {

void SaveDataManager::SetDataFolder(std::string folder) {
    _dataFolder = std::move(folder);
    ApplyStore();
}

const std::string& SaveDataManager::DataFolder() {
    if (_dataFolder.empty())
        _dataFolder = DefaultDataFolder();
    return _dataFolder;
}

std::string SaveDataManager::DefaultDataFolder() {
    return SaveFileStore::DefaultDataFolder();
}

void SaveDataManager::SetFileSystem(std::shared_ptr<SaveFileSystem> fs) {
    _fileSystem = std::move(fs);
    ApplyStore();
}

// A new folder or file system means another file: the loaded record is dropped and read afresh.
void SaveDataManager::ApplyStore() {
    SaveData::UseStore(std::make_unique<SaveFileStore>(DataFolder() + "/SaveData", _fileSystem));
}

void SaveDataManager::Initialize() {
    DataFolder();
    SaveData::Instance();
    _isInitialized = true;
}

// The live records are looked up each time rather than cached, so they are always the members of
// the loaded record even after the folder changed.
qh::ConfigData& SaveDataManager::ConfigData() {
    InitIfNeeded();
    return SaveData::Instance().ConfigData;
}

qh::GameData& SaveDataManager::GameData() {
    InitIfNeeded();
    return SaveData::Instance().GameData;
}

bool SaveDataManager::SaveConfigData() {
    return Save("config");
}
bool SaveDataManager::SaveGameData() {
    return Save("game");
}
bool SaveDataManager::SaveAllData() {
    return Save("all");
}

bool SaveDataManager::DeleteGameData() {
    GameData().Reset();
    return Save("delete");
}

bool SaveDataManager::Save(const char* what) {
    InitIfNeeded();
    if (!SaveData::Instance().Save())
        return false;
    Trace::Event("save_written", {{"what", what}, {"path", SaveData::GetSaveFilePath()}});
    return true;
}

} // namespace qh
