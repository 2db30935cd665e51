/*
 * Feeds arbitrary bytes to the save readers, taking SaveFormatError as a normal refusal and
 * letting other exceptions escape to the fuzzer.
 */
#include "fuzz/targets/FuzzTargets.h"

#include "game/save/QuestStreamReader.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFormatError.h"
#include "game/save/StringEncryptor.h"

namespace qh::fuzz {

void RunSaveText(std::string_view data) {
    // Built on the first input and shared by later ones, so its construction is not repeated.
    static const StringEncryptor encryptor;
    try {
        SaveData::FromFileText(data, encryptor);
    } catch (const SaveFormatError&) {
    }
}

void RunQuestStream(std::string_view data) {
    try {
        QuestStreamReader::Read(data);
    } catch (const SaveFormatError&) {
    }
}

void RunSaveJson(std::string_view data) {
    try {
        SaveData record = SaveData::FromJson(data);
        // What was read must write out again.
        record.ToJson();
    } catch (const SaveFormatError&) {
    }
}

} // namespace qh::fuzz
