/*
 * Reveals a line by cutting it into glyph strings once and then setting the label to the first so
 * many of them. Write loads a line, Update advances it with game time and Complete jumps to the
 * end; the last two do nothing unless a line is being written. A line that reaches its end goes
 * through Finish, which calls the callback, while Stop drops the callback uncalled.
 */
#include "game/events/TextWriter.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/events/WriterAudioExtension.h"

namespace qh {

std::vector<std::string> TextWriter::CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        // The lead byte tells the length: 0xE3 shifted right by 4 is 0xE, so three bytes. A stray
        // continuation byte fits no pattern and counts as one.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size())
            n = 1;
        // A wrong continuation byte sets n to 1, which also ends this loop, and the bytes after
        // the first are then read afresh.
        for (size_t k = 1; k < n; ++k)
            if (((unsigned char)text[i + k] >> 6) != 0x2)
                n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Colour markup is no glyph: each tag is shown together with the code point after it.
std::vector<std::string> TextWriter::Glyphs(const std::string& text) {
    std::vector<std::string> out;
    std::string pending;
    auto points = CodePoints(text);
    // "<color=red>A</color>B" becomes two glyphs, "<color=red>A" and "</color>B". A "<" without a
    // closing ">", or one opening another tag, is typed as ordinary text.
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i] == "<") {
            std::string tag;
            size_t j = i;
            for (; j < points.size() && points[j] != ">"; ++j)
                tag += points[j];
            if (j < points.size() && (tag.rfind("<color", 0) == 0 || tag.rfind("</color", 0) == 0)) {
                pending += tag + ">";
                i = j;
                continue;
            }
        }
        out.push_back(pending + points[i]);
        pending.clear();
    }
    // Tags at the end have no code point to ride on, so they join the last glyph; a text of
    // nothing but tags becomes a single glyph.
    if (!pending.empty()) {
        if (out.empty())
            out.push_back(pending);
        else
            out.back() += pending;
    }
    return out;
}

// A line still being typed is replaced and its callback is not called. For an empty text the new
// callback runs before Write returns.
void TextWriter::Write(const std::string& text, std::function<void()> finished) {
    _text = text;
    _glyphs = Glyphs(text);
    _revealed = 0;
    _progress = 0;
    _finished = std::move(finished);
    _writing = true;
    Show(0);
    if (writerAudio)
        writerAudio->Play(nullptr);
    if (_glyphs.empty())
        Finish();
}

void TextWriter::Update() {
    if (!_writing)
        return;
    // The fraction carries over between frames: 40 per second at 60 frames is about 0.67 a frame,
    // so two glyphs show in three frames.
    _progress += writingSpeed * Time::deltaTime();
    size_t target = std::min(_glyphs.size(), (size_t)_progress);
    // A slow frame may owe several glyphs; they are shown one by one so that each can ask for its
    // sound.
    while (_revealed < target) {
        Show(_revealed + 1);
        // Spaces and line breaks make no sound.
        const std::string& g = _glyphs[_revealed - 1];
        if (writerAudio && g != " " && g != "\n" && g != "　")
            writerAudio->OnGlyph();
    }
    if (_revealed >= _glyphs.size())
        Finish();
}

void TextWriter::Complete() {
    if (!_writing)
        return;
    Show(_glyphs.size());
    Finish();
}

void TextWriter::Stop() {
    _writing = false;
    _finished = nullptr;
    if (writerAudio)
        writerAudio->Stop();
}

// The count is kept even without a label, so typing still comes to its end.
void TextWriter::Show(size_t count) {
    _revealed = count;
    if (!targetText)
        return;
    std::string shown;
    for (size_t i = 0; i < count && i < _glyphs.size(); ++i)
        shown += _glyphs[i];
    targetText->SetText(shown);
}

void TextWriter::Finish() {
    _writing = false;
    if (writerAudio)
        writerAudio->Stop();
    // Moved out and cleared before the call, because the callback may start the next Write, whose
    // own callback must survive.
    auto done = std::move(_finished);
    _finished = nullptr;
    if (done)
        done();
}

} // namespace qh
