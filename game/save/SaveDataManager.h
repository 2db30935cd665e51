#pragma once
#include "game/core/SingletonBehaviour.h"
#include "game/save/ConfigData.h"
#include "game/save/GameData.h"
#include "game/save/SaveFileSystem.h"

#include <memory>
#include <string>

namespace qh {

// Owns the live settings and progress (the very records of the loaded SaveData, so every save
// writes what is in memory) and offers the save operations. A failed save is logged and the game
// goes on with the previous file on disk.
class SaveDataManager : public SingletonBehaviour<SaveDataManager> {
public:
    // The folder of the save file; the app passes --data-dir here before boot.
    static void SetDataFolder(std::string folder);
    static const std::string& DataFolder();
    // $XDG_DATA_HOME/quillhaven, else ~/.local/share/quillhaven.
    static std::string DefaultDataFolder();
    // Tests swap in a file system that fails on purpose; nullptr restores the real one.
    static void SetFileSystem(std::shared_ptr<SaveFileSystem> fs);

    // Boot: reads the save file (once per run) and adopts its records as the live ones.
    void Initialize();

    qh::ConfigData& ConfigData();
    qh::GameData& GameData();

    bool SaveConfigData();
    bool SaveGameData();
    bool SaveAllData();
    // New game: progress reset and saved; settings kept.
    bool DeleteGameData();

private:
    bool Save(const char* what);
    static void ApplyStore();

    static inline std::string _dataFolder;
    static inline std::shared_ptr<SaveFileSystem> _fileSystem;
};

} // namespace qh
