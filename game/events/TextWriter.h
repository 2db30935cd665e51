#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace qh {

class Text;
class WriterAudioExtension;

// Types a line into a label one code point at a time, with the typing sound of its writer audio
// for each one. Complete shows the rest at once.
class TextWriter : public Component {
public:
    // Code points per second of game time.
    float writingSpeed = 40.f;
    Text* targetText = nullptr;
    WriterAudioExtension* writerAudio = nullptr;

    // Starts typing `text` from nothing; `finished` runs once the whole line shows.
    void Write(const std::string& text, std::function<void()> finished = {});
    void Complete();
    // Ends typing where it is and forgets the line (the dialog is being hidden).
    void Stop();
    bool IsWriting() const { return _writing; }
    size_t Revealed() const { return _revealed; }
    size_t Length() const { return _glyphs.size(); }
    const std::string& FullText() const { return _text; }

    void Update() override;

    // The text split into UTF-8 code points (a broken byte counts as one).
    static std::vector<std::string> CodePoints(const std::string& text);
    // What is revealed step by step: code points, with colour tags riding on the next one.
    static std::vector<std::string> Glyphs(const std::string& text);

private:
    void Show(size_t count);
    void Finish();

    std::string _text;
    std::vector<std::string> _glyphs;
    size_t _revealed = 0;
    float _progress = 0;
    bool _writing = false;
    std::function<void()> _finished;
};

} // namespace qh
