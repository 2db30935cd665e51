// Cost of one save and one load of a late-game record, against the floor every save pays: the
// key derivation (PBKDF2, 1000 rounds). Each benchmark reports `x_floor`, its time per
// iteration divided by the derivation's, measured in the same run.
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFileStore.h"
#include "game/save/StringEncryptor.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

using namespace qh;

namespace {

using Clock = std::chrono::steady_clock;

SaveData LateGame() {
    SaveData d;
    for (const char* q : QuestName::All)
        d.GameData.CompleteQuest(q);
    for (const char* item :
         {ItemName::宿のカギ, ItemName::つりざお, ItemName::ふしぎな水晶, ItemName::カゼぐすり,
          ItemName::壊れた家のカギ, ItemName::ねこじゃらし, ItemName::金の彫像, ItemName::鋼の剣})
        d.GameData.AddItem(item);
    d.ConfigData.SetBgmVolume(0.5f);
    d.ConfigData.SetSeVolume(0.8f);
    return d;
}

// A scratch folder for the save file, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder()
        : _path((std::filesystem::temp_directory_path() / ("qh-save-bench-" + std::to_string(::getpid())))
                    .string()) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

const std::string& Folder() {
    static ScratchFolder folder;
    return folder.path();
}

// Seconds per key derivation: the best of several batches, so noise only ever raises the ratio.
double FloorSeconds() {
    static const double floor = [] {
        StringEncryptor enc;
        std::vector<std::uint8_t> key, iv;
        double best = 1e9;
        for (int batch = 0; batch < 7; ++batch) {
            auto t0 = Clock::now();
            for (int i = 0; i < 50; ++i)
                enc.GenerateKeyFromPassword(256, key, 128, iv);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / 50);
        }
        return best;
    }();
    return floor;
}

template <class Body> void Measured(benchmark::State& state, Body body) {
    const double floor = FloorSeconds();
    auto t0 = Clock::now();
    std::int64_t n = 0;
    for (auto _ : state) {
        body();
        ++n;
    }
    double per = std::chrono::duration<double>(Clock::now() - t0).count() /
                 static_cast<double>(std::max<std::int64_t>(n, 1));
    state.counters["x_floor"] = per / floor;
    state.counters["floor_us"] = floor * 1e6;
}

void BM_Pbkdf2Floor(benchmark::State& state) {
    StringEncryptor enc;
    std::vector<std::uint8_t> key, iv;
    Measured(state, [&] {
        enc.GenerateKeyFromPassword(256, key, 128, iv);
        benchmark::DoNotOptimize(key.data());
    });
}

// Quest stream, JSON, cipher and Base64: everything but the disk.
void BM_EncodeLateGame(benchmark::State& state) {
    SaveData d = LateGame();
    StringEncryptor enc;
    Measured(state, [&] { benchmark::DoNotOptimize(enc.Encrypt(d.ToJson())); });
}

// The game's save: encode, temp file, fsync, rename, directory fsync.
void BM_SaveLateGame(benchmark::State& state) {
    SaveData d = LateGame();
    StringEncryptor enc;
    SaveFileStore store(Folder() + "/SaveData");
    std::string error;
    Measured(state, [&] {
        if (!d.SaveTo(store, enc, nullptr, error))
            state.SkipWithError(error.c_str());
    });
}

// The same save with the two flushes to disk (file, folder) skipped: what the disk adds.
class NoSyncFileSystem : public SaveFileSystem {
public:
    bool Sync(int, std::string&) override { return true; }
    bool SyncDirectory(const std::string&, std::string&) override { return true; }
};

void BM_SaveLateGameWithoutSync(benchmark::State& state) {
    SaveData d = LateGame();
    StringEncryptor enc;
    SaveFileStore store(Folder() + "/SaveData", std::make_shared<NoSyncFileSystem>());
    std::string error;
    Measured(state, [&] {
        if (!d.SaveTo(store, enc, nullptr, error))
            state.SkipWithError(error.c_str());
    });
}

// The boot-time load: read, Base64, decrypt, JSON, quest stream.
void BM_LoadLateGame(benchmark::State& state) {
    SaveData d = LateGame();
    StringEncryptor enc;
    SaveFileStore store(Folder() + "/SaveData");
    std::string error, content;
    d.SaveTo(store, enc, nullptr, error);
    Measured(state, [&] {
        store.Read(content, error);
        benchmark::DoNotOptimize(SaveData::FromFileText(content, enc));
    });
}

} // namespace

BENCHMARK(BM_Pbkdf2Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLateGameWithoutSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);
