#pragma once
// Helpers shared by the save tests: scratch folders, whole-file I/O, the reference files' cipher
// and a log listener.
#include "engine/core/Log.h"
#include "game/save/StringEncryptor.h"
#include "support/LogCapture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace qh::savetest {

inline const std::string kSaveFiles = std::string(QH_TESTDATA_DIR) + "/savefiles";

// The reference files were made with the shipped defaults, whatever this build uses.
inline StringEncryptor ReferenceEncryptor() {
    return StringEncryptor("vendrigoltaspumexic7", "mintを常に9ケタを越す");
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The .json reference texts end with a line break that the file's JSON does not have.
inline std::string ReadJsonText(const std::string& path) {
    std::string s = ReadBytes(path);
    if (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class TempDir {
public:
    TempDir() {
        static int n = 0;
        _path = (std::filesystem::temp_directory_path() /
                 ("qh-save-" + std::to_string(::getpid()) + "-" + std::to_string(++n)))
                    .string();
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(_path))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string _path;
};

using qh::testing::LogCapture;

} // namespace qh::savetest
