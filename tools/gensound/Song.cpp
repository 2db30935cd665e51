/*
 * Turns a Song into stereo samples that loop. Pattern text is split into tokens, tokens become
 * MIDI numbers, and those become tones in a scratch buffer that may run past the song's end; the
 * overrun is folded onto the start so that tails ring across the loop point. RenderSong does this
 * per track, pans the result, adds echo, and only then mixes in the drums and normalizes.
 */
#include "Song.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace gensound {
namespace {

// Bars turn into spaces before the split, so "|A5" reads like "| A5". A pattern of bars alone
// gives an empty list.
std::vector<std::string> Tokens(const std::string& pattern) {
    std::string text = pattern;
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

// A misspelt note throws instead of going silent, and so does an empty part, as in "C4++E4".
std::vector<int> ChordNotes(const std::string& token) {
    std::vector<int> notes;
    std::string part;
    std::istringstream in(token);
    while (std::getline(in, part, '+')) {
        int n = ParseNote(part);
        if (n < 0)
            throw std::runtime_error("bad note '" + part + "'");
        notes.push_back(n);
    }
    return notes;
}

// Adds `src` into `loop`, folding whatever runs past the end back onto the beginning.
void FoldInto(Buffer& loop, const Buffer& src) {
    // With a 4-frame loop and 6 source frames, frames 4 and 5 land on 0 and 1. An empty loop is
    // allowed only with an empty src, as the remainder would divide by zero.
    for (size_t i = 0; i < src.size(); ++i)
        loop[i % loop.size()] += src[i];
}

void RenderTrack(const Song& song, const Track& track, Buffer& mono) {
    const auto tokens = Tokens(track.pattern);
    if (tokens.empty())
        return;
    const double step = song.StepSeconds();
    Buffer notes;
    int i = 0;
    uint32_t seed = 11;
    while (i < song.steps) {
        const std::string& t = tokens[(size_t)i % tokens.size()];
        // A "-" gets here only at the start of the song or after a rest; with no note to hold, it
        // is silent.
        if (t == "." || t == "-") {
            ++i;
            continue;
        }
        int held = 1;
        // Stops at the song's end, so a last note is not held on into step 0.
        while (i + held < song.steps && tokens[(size_t)(i + held) % tokens.size()] == "-")
            ++held;
        for (int note : ChordNotes(t)) {
            ToneSpec s;
            s.wave = track.inst.wave;
            s.freq = MidiToHz(note);
            // Ending 8% early separates repeated notes: two steps of 0.3125 s give 0.575 s.
            s.duration = step * held * 0.92;
            s.gain = track.inst.gain;
            s.duty = track.inst.duty;
            s.vibratoHz = track.inst.vibratoHz;
            s.vibratoDepth = track.inst.vibratoDepth;
            s.env = track.inst.env;
            AddTone(notes, step * i, s, seed++);
            if (track.inst.detune != 0) {
                s.freq = MidiToHz(note + track.inst.detune);
                s.gain *= 0.6f;
                AddTone(notes, step * i, s, seed++);
            }
        }
        i += held;
    }
    // Filtered before folding, while a tail still follows on from its note; afterwards the filter
    // would start afresh at the loop point.
    if (track.inst.lowpass > 0)
        LowPass(notes, track.inst.lowpass);
    FoldInto(mono, notes);
}

void RenderDrums(const Song& song, Buffer& mono) {
    const double step = song.StepSeconds();
    Buffer hits;
    // The empty check comes before the remainder by the drum line's size.
    for (int i = 0; i < song.steps && !song.drums.empty(); ++i) {
        const char c = song.drums[(size_t)i % song.drums.size()];
        const double at = step * i;
        if (c == 'k') {
            ToneSpec kick{Wave::Sine, 150, 45, 0.12, 0.9f};
            kick.env = {0.001f, 0.1f, 0.2f, 0.08f};
            AddTone(hits, at, kick);
        } else if (c == 's') {
            AddNoise(hits, at,
                     {0.08, 0.45f, 5000, 2500, false, {0.001f, 0.05f, 0.25f, 0.08f}, (uint32_t)(100 + i)});
            ToneSpec body{Wave::Triangle, 220, 160, 0.05, 0.3f};
            body.env = {0.001f, 0.04f, 0.1f, 0.03f};
            AddTone(hits, at, body);
        } else if (c == 'h' || c == 'o') {
            const double len = c == 'h' ? 0.02 : 0.12;
            AddNoise(hits, at,
                     {len, 0.22f, 7000, 0, true, {0.001f, 0.02f, 0.3f, 0.03f}, (uint32_t)(200 + i)});
        }
    }
    for (float& x : hits)
        x *= song.drumGain;
    FoldInto(mono, hits);
}

} // namespace

// "C4" gives 12 * 5 + 0 = 60 and "Bb3" gives 12 * 4 + 11 - 1 = 58.
int ParseNote(const std::string& token) {
    if (token.size() < 2)
        return -1;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    char letter = token[0];
    if (letter < 'A' || letter > 'G')
        return -1;
    int semis = base[letter - 'A'];
    size_t p = 1;
    if (token[p] == '#')
        ++semis, ++p;
    else if (token[p] == 'b')
        --semis, ++p;
    if (p >= token.size())
        return -1;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(token.substr(p), &used);
        // stoi stops at the first character it cannot use, so "C4x" would otherwise pass as C4.
        if (used != token.size() - p)
            return -1;
    } catch (...) {
        return -1;
    }
    return 12 * (octave + 1) + semis;
}

Buffer RenderSong(const Song& song) {
    const size_t frames = (size_t)Samples(song.Seconds());
    Buffer left(frames, 0.0f), right(frames, 0.0f);
    for (const Track& t : song.tracks) {
        Buffer mono(frames, 0.0f);
        RenderTrack(song, t, mono);
        // Constant-power pan keeps a centred part as loud as a panned one.
        const double angle = (t.inst.pan + 1) * kPi / 4;
        // Pan 0.2 gives 54 degrees, so 0.588 left and 0.809 right, whose squares add up to 1.
        const float gl = (float)std::cos(angle), gr = (float)std::sin(angle);
        for (size_t i = 0; i < frames; ++i) {
            left[i] += mono[i] * gl;
            right[i] += mono[i] * gr;
        }
    }
    if (song.echoSeconds > 0) {
        Echo(left, song.echoSeconds, song.echoFeedback, song.echoMix, true);
        // A delay 7% longer on the right pulls the repeats apart between the ears.
        Echo(right, song.echoSeconds * 1.07, song.echoFeedback, song.echoMix, true);
    }
    // Mixed in after the echo so the drums stay dry; 0.707 is the gain a centred track gets.
    Buffer drums(frames, 0.0f);
    RenderDrums(song, drums);
    Buffer out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] = left[i] + drums[i] * 0.707f;
        out[2 * i + 1] = right[i] + drums[i] * 0.707f;
    }
    // Both channels go through one call, which keeps the balance between them.
    Normalize(out, 0.8f);
    return out;
}

} // namespace gensound
