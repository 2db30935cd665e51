#pragma once
#include "Dsp.h"

#include <string>
#include <vector>

namespace gensound {

struct Instrument {
    Wave wave = Wave::Triangle;
    float gain = 0.3f;
    float pan = 0; // -1 left .. 1 right
    float duty = 0.5f;
    float vibratoHz = 0, vibratoDepth = 0;
    double lowpass = 0; // Hz; 0 leaves the track unfiltered
    float detune = 0;   // semitones of a second, slightly detuned voice (0: none)
    Adsr env{0.01f, 0.15f, 0.6f, 0.12f};
};

// One line of a song: space-separated tokens, one per step. "C4", "F#5", "Bb3" are notes,
// "C4+E4+G4" a chord, "-" holds the previous note another step, "." is a rest. "|" is ignored,
// for readability. A pattern shorter than the song repeats.
struct Track {
    Instrument inst;
    std::string pattern;
};

// Drum lines, one character per step: k kick, s snare, h hat, o open hat, anything else a rest.
struct Song {
    std::string name;
    double bpm = 120;
    int stepsPerBeat = 2;
    int steps = 64;
    std::vector<Track> tracks;
    std::string drums;
    float drumGain = 0.5f;
    double echoSeconds = 0;
    float echoFeedback = 0, echoMix = 0;

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    double Seconds() const { return StepSeconds() * steps; }
};

// Renders the song as a seamless loop: interleaved stereo at kRate.
Buffer RenderSong(const Song& song);
// Note name to MIDI number, -1 if it is not one.
int ParseNote(const std::string& token);

} // namespace gensound
