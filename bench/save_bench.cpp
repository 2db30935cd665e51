// Cost of one save and one load of a late-game record, against the floor the save key once cost
// every save: the key derivation (PBKDF2, 1000 rounds), now done once per run. Each benchmark
// reports `x_floor`, its time per iteration divided by the derivation's, measured interleaved.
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

// Each iteration runs the case and then one key derivation, timed apart, so the floor is measured
// under the same load as the case it is compared with (a busy machine slows both alike).
template <class Body> void Measured(benchmark::State& state, Body body) {
    StringEncryptor floorEnc;
    std::vector<std::uint8_t> key, iv;
    double caseSeconds = 0, floorSeconds = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        body();
        auto t1 = Clock::now();
        floorEnc.GenerateKeyFromPassword(256, key, 128, iv);
        benchmark::DoNotOptimize(key.data());
        auto t2 = Clock::now();
        caseSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    n = std::max<std::int64_t>(n, 1);
    state.counters["x_floor"] = caseSeconds / floorSeconds;
    state.counters["case_us"] = caseSeconds / (double)n * 1e6;
    state.counters["floor_us"] = floorSeconds / (double)n * 1e6;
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
