/*
 * Turns CSV text into the hint table and keeps one loaded copy. Hint::Entity returns the kept copy
 * or loads the text, has Parse split and check it, and stores the result. A failed load or parse
 * is logged but not stored, so the next call tries again. Unload destroys the copy, and with it
 * references returned earlier.
 */
#include "game/ui/Hint.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <charconv>
#include <memory>

namespace qh {
namespace {

std::unique_ptr<Hint>& Cached() {
    static std::unique_ptr<Hint> hint;
    return hint;
}

// RFC 4180 records: fields separated by commas, quoted fields may hold commas, line breaks and
// doubled quotes. Returns false on an unterminated quote.
bool SplitCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
    std::vector<std::string> record;
    std::string field;
    // fieldStarted lets a quote open a quoted field only at the field's start; in a"b the quote is
    // kept as text.
    bool quoted = false, fieldStarted = false;
    size_t i = 0;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        i = 3; // byte order mark of spreadsheet exports
    // Closes the current record. A lone empty field is dropped, so blank lines make no row.
    auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        bool blank = record.size() == 1 && record[0].empty();
        if (!blank)
            records.push_back(std::move(record));
        record.clear();
        fieldStarted = false;
    };
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote stands for one: "a""b" yields a"b, and the extra step skips the
            // second quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            endRecord();
        } else {
            field.push_back(c);
            fieldStarted = true;
        }
    }
    if (quoted)
        return false;
    // Closes a last record that has no line break after it.
    if (fieldStarted || !field.empty() || !record.empty())
        endRecord();
    return true;
}

} // namespace

std::optional<Hint> Hint::Parse(const std::string& csv, std::string* error) {
    std::vector<std::vector<std::string>> records;
    auto fail = [&](std::string why) -> std::optional<Hint> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (!SplitCsv(csv, records))
        return fail("unterminated quoted field");
    if (records.empty() || records[0].size() < 3 || records[0][0] != "id" || records[0][1] != "title" ||
        records[0][2] != "content")
        return fail("the header must be id,title,content");
    Hint hint;
    // Record 0 is the header, so row 1 in an error message is the first data record, with blank
    // lines not counted.
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& rec = records[r];
        if (rec.size() != 3)
            return fail("row " + std::to_string(r) + " has " + std::to_string(rec.size()) + " fields");
        HintEntity e;
        // The number must fill the whole field: 12 passes, while 12x or an empty field is
        // rejected.
        auto [end, ec] = std::from_chars(rec[0].data(), rec[0].data() + rec[0].size(), e.id);
        if (ec != std::errc{} || end != rec[0].data() + rec[0].size())
            return fail("row " + std::to_string(r) + ": id is not a number");
        e.title = rec[1];
        e.content = rec[2];
        hint.Entities.push_back(std::move(e));
    }
    return hint;
}

const Hint& Hint::Entity() {
    auto& cached = Cached();
    if (cached)
        return *cached;
    static const Hint empty;
    auto text = Resources::LoadText(PATH, {".csv"});
    if (!text) {
        Log::Error(std::string(PATH) + " not found");
        return empty;
    }
    std::string why;
    auto parsed = Parse(*text, &why);
    if (!parsed) {
        Log::Error(std::string(PATH) + " is malformed: " + why);
        return empty;
    }
    cached = std::make_unique<Hint>(std::move(*parsed));
    return *cached;
}

void Hint::Unload() {
    Cached().reset();
}

} // namespace qh
