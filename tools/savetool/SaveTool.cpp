// quillhaven-save: look into and make save files with the game's own save code.
//
//   quillhaven-save decode FILE       what the file holds, one fact a line (or "FAIL <layer>")
//   quillhaven-save json FILE         the decrypted JSON text
//   quillhaven-save encode FACTS OUT  a save file from facts in the decode form
#include "game/save/SaveData.h"
#include "game/save/SaveDataFacts.h"
#include "game/save/SaveFileStore.h"
#include "game/save/SaveFormatError.h"
#include "game/save/StringEncryptor.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace qh;

namespace {

constexpr int kBadUse = 2;
constexpr int kFailed = 1;

int Usage(const std::string& why) {
    std::cerr << "quillhaven-save: " << why
              << " (usage: quillhaven-save decode FILE | json FILE | encode FACTS OUT)\n";
    return kBadUse;
}

// False (with a message on stderr) when the file cannot be read at all.
bool ReadFile(const std::string& path, std::string& content) {
    std::string error;
    switch (SaveFileStore(path).Read(content, error)) {
    case SaveFileStore::ReadStatus::Ok:
        return true;
    case SaveFileStore::ReadStatus::Missing:
        std::cerr << "quillhaven-save: no such file: " << path << "\n";
        break;
    case SaveFileStore::ReadStatus::Failed:
        std::cerr << "quillhaven-save: " << error << "\n";
        break;
    }
    return false;
}

int Fail(const SaveFormatError& e) {
    std::cout << "FAIL " << e.layerName() << "\n";
    std::cerr << "quillhaven-save: " << e.what() << "\n";
    return kFailed;
}

int Decode(const std::string& path) {
    std::string content;
    if (!ReadFile(path, content))
        return kBadUse;
    try {
        std::cout << SaveDataFacts::Describe(SaveData::FromFileText(content, StringEncryptor()));
        return 0;
    } catch (const SaveFormatError& e) {
        return Fail(e);
    }
}

int Json(const std::string& path) {
    std::string content;
    if (!ReadFile(path, content))
        return kBadUse;
    try {
        std::string json;
        SaveData::FromFileText(content, StringEncryptor(), &json);
        std::cout << json << "\n";
        return 0;
    } catch (const SaveFormatError& e) {
        // Past the cipher the text is still worth seeing, e.g. to find the fault in bad JSON.
        if (e.layer() == SaveLayer::Json || e.layer() == SaveLayer::QuestBase64 ||
            e.layer() == SaveLayer::QuestStream) {
            std::cout << StringEncryptor().Decrypt(content) << "\n";
            std::cerr << "quillhaven-save: " << e.layerName() << ": " << e.what() << "\n";
            return kFailed;
        }
        return Fail(e);
    }
}

int Encode(const std::string& factsPath, const std::string& out) {
    std::string facts;
    if (!ReadFile(factsPath, facts))
        return kBadUse;
    SaveData data;
    try {
        data = SaveDataFacts::Parse(facts);
    } catch (const std::invalid_argument& e) {
        std::cerr << "quillhaven-save: " << factsPath << ": " << e.what() << "\n";
        return kBadUse;
    }
    std::string error;
    if (!data.SaveTo(SaveFileStore(out), StringEncryptor(), nullptr, error)) {
        std::cerr << "quillhaven-save: cannot write " << out << ": " << error << "\n";
        return kFailed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty())
            return Usage("no command");
        const std::string& cmd = args[0];
        if (cmd == "decode" || cmd == "json") {
            if (args.size() != 2)
                return Usage(cmd + " takes one FILE");
            return cmd == "decode" ? Decode(args[1]) : Json(args[1]);
        }
        if (cmd == "encode") {
            if (args.size() != 3)
                return Usage("encode takes FACTS and OUT");
            return Encode(args[1], args[2]);
        }
        return Usage("unknown command \"" + cmd + "\"");
    } catch (const std::exception& e) {
        std::cerr << "quillhaven-save: " << e.what() << "\n";
        return kFailed;
    }
}
