/*
 * Builds songs as plain data and hands one out by name. Nothing is synthesised here: a builder
 * fills a Song with instruments, note patterns and either a drum line or echo settings, and
 * RenderSong turns that into samples later. A builder starts from NewSong, shapes an instrument
 * from Lead, then pushes it with its pattern as a track. The pieces share no state, so one can be
 * retuned without affecting the others.
 */
#include "Music.h"

namespace gensound {
namespace {

// Leaves stepsPerBeat at its default of 2, so a step is half a beat: at 96 bpm it lasts 60 / 96 /
// 2 = 0.3125 s, and 64 steps make a 20 s loop. Drums and echo start switched off.
Song NewSong(const char* name, double bpm, int steps) {
    Song s;
    s.name = name;
    s.bpm = bpm;
    s.steps = steps;
    return s;
}

// Starting point for basses and pads too, not just leads. Fields not passed here keep the
// Instrument defaults: duty 0.5, no vibrato, filter or detune. Set them before the push_back,
// since the track takes a copy and later changes would not reach it.
Instrument Lead(Wave w, float gain, float pan = 0) {
    Instrument i;
    i.wave = w;
    i.gain = gain;
    i.pan = pan;
    return i;
}

// Gentle, major, walking pace: the home village.
Song Village() {
    Song s = NewSong("Village", 96, 64);
    Instrument flute = Lead(Wave::Triangle, 0.35f, 0.1f);
    flute.vibratoHz = 5;
    flute.vibratoDepth = 0.12f;
    flute.env = {0.03f, 0.2f, 0.7f, 0.15f};
    // Eight bars of eight tokens fill the 64 steps exactly. One token too many or too few would
    // shift the rest of this line against the other tracks, as the bar signs are not checked.
    s.tracks.push_back(
        {flute, "A5 - C6 - A5 G5 F5 - | G5 - E5 - C5 - - - | D5 - F5 - A5 - G5 F5 | F5 - D5 - Bb4 - - - |"
                "A5 - C6 - D6 - C6 A5 | G5 - - E5 G5 - C6 - | Bb5 - A5 - G5 - F5 G5 | E5 - G5 - F5 - - -"});
    Instrument bass = Lead(Wave::Square, 0.16f, -0.1f);
    bass.lowpass = 700;
    bass.env = {0.005f, 0.2f, 0.5f, 0.1f};
    s.tracks.push_back(
        {bass, "F2 - C3 - F2 - C3 - | C2 - G2 - C2 - G2 - | D2 - A2 - D2 - A2 - | Bb1 - F2 - Bb1 - F2 - |"
               "F2 - C3 - F2 - C3 - | C2 - G2 - C2 - G2 - | Bb1 - F2 - Bb1 - F2 - | C2 - G2 - F2 - C3 -"});
    Instrument pad = Lead(Wave::Sine, 0.1f, -0.3f);
    pad.env = {0.3f, 0.5f, 0.8f, 0.5f};
    s.tracks.push_back({pad, "F4+A4+C5 - - - - - - - | E4+G4+C5 - - - - - - - | D4+F4+A4 - - - - - - - | "
                             "D4+F4+Bb4 - - - - - - - |"
                             "F4+A4+C5 - - - - - - - | E4+G4+C5 - - - - - - - | D4+F4+Bb4 - - - - - - - | "
                             "E4+G4+C5 - - - F4+A4+C5 - - -"});
    // Eight characters against 64 steps, so this bar plays eight times.
    s.drums = "k..hk..h";
    s.drumGain = 0.25f;
    return s;
}

// Bouncy fiddle-and-stomp tune for the open country.
Song Country() {
    Song s = NewSong("Country", 132, 64);
    Instrument lead = Lead(Wave::Square, 0.22f, 0.2f);
    lead.duty = 0.25f;
    lead.env = {0.003f, 0.08f, 0.5f, 0.05f};
    s.tracks.push_back(
        {lead,
         "G5 B5 D6 B5 G5 B5 D6 - | E6 D6 C6 B5 A5 - G5 - | B5 A5 G5 A5 B5 - D6 - | A5 - F#5 - A5 B5 A5 - |"
         "G5 B5 D6 G6 D6 B5 G5 - | E6 - G6 - E6 D6 C6 - | A5 B5 C6 A5 F#5 - D5 - | G5 - B5 - G5 - . ."});
    Instrument bass = Lead(Wave::Triangle, 0.4f);
    bass.env = {0.003f, 0.1f, 0.4f, 0.05f};
    s.tracks.push_back(
        {bass, "G2 . D3 . G2 . D3 . | C3 . G2 . C3 . G2 . | G2 . D3 . G2 . D3 . | D3 . A2 . D3 . A2 . |"
               "G2 . D3 . G2 . D3 . | C3 . G2 . C3 . G2 . | D3 . A2 . D3 . A2 . | G2 . D3 . G2 . . ."});
    Instrument chop = Lead(Wave::Square, 0.06f, -0.3f);
    chop.lowpass = 2500;
    chop.env = {0.002f, 0.05f, 0.2f, 0.04f};
    // The chords fall on the odd steps, between the bass notes on the even ones, which makes the
    // off-beat bounce.
    s.tracks.push_back(
        {chop,
         ". G3+B3+D4 . G3+B3+D4 . G3+B3+D4 . G3+B3+D4 | . C4+E4+G4 . C4+E4+G4 . C4+E4+G4 . C4+E4+G4 |"
         ". G3+B3+D4 . G3+B3+D4 . G3+B3+D4 . G3+B3+D4 | . D4+F#4+A4 . D4+F#4+A4 . D4+F#4+A4 . D4+F#4+A4"});
    s.drums = "khshkhsh";
    s.drumGain = 0.4f;
    return s;
}

// Slow minor drone with dripping echoes: the cave.
Song Cave() {
    Song s = NewSong("Cave", 66, 32);
    Instrument drone = Lead(Wave::Saw, 0.2f);
    drone.lowpass = 300;
    // On A1, 55 Hz, a second voice 0.08 semitones up is about 0.25 Hz higher, so the two swell
    // against each other roughly once in four seconds.
    drone.detune = 0.08f;
    drone.env = {0.8f, 1.0f, 0.8f, 0.8f};
    s.tracks.push_back(
        {drone, "A1+E2 - - - - - - - - - - - - - - - F1+C2 - - - - - - - E1+B1 - - - - - - -"});
    Instrument drip = Lead(Wave::Sine, 0.3f, 0.4f);
    // With zero sustain a drip dies away inside its own step, leaving the following rests to the
    // echo.
    drip.env = {0.002f, 0.25f, 0.0f, 0.1f};
    s.tracks.push_back({drip, "E6 . . . . . . . . . A5 . . . . . C6 . . . . . B5 . . . . . . . G5 ."});
    Instrument low = Lead(Wave::Triangle, 0.25f, -0.4f);
    low.env = {0.2f, 0.6f, 0.3f, 0.6f};
    s.tracks.push_back({low, "A2 - - - . . . . C3 - - - . . . . F2 - - - . . . . E2 - - - B2 - - -"});
    // Just under one step, 60 / 66 / 2 = 0.4545 s, so repeats land close to the step grid. It does
    // not follow bpm and has to be changed along with it.
    s.echoSeconds = 0.45;
    s.echoFeedback = 0.5f;
    s.echoMix = 0.5f;
    return s;
}

// Dreamy dorian arpeggios in a fog: the misty valley.
Song MystyValley() {
    Song s = NewSong("MystyValley", 84, 64);
    Instrument arp = Lead(Wave::Sine, 0.22f, 0.3f);
    arp.env = {0.01f, 0.3f, 0.3f, 0.3f};
    s.tracks.push_back({arp, "D4 F4 A4 C5 E5 C5 A4 F4 | G3 B3 D4 F4 A4 F4 D4 B3 | D4 F4 A4 C5 E5 C5 A4 F4 | "
                             "A3 C4 E4 G4 B4 G4 E4 C4 |"
                             "Bb3 D4 F4 A4 C5 A4 F4 D4 | C4 E4 G4 B4 D5 B4 G4 E4 | D4 F4 A4 C5 E5 C5 A4 F4 | "
                             "D4 A4 D5 E5 F5 E5 D5 A4"});
    Instrument flute = Lead(Wave::Sine, 0.28f, -0.2f);
    flute.vibratoHz = 4.5f;
    flute.vibratoDepth = 0.2f;
    flute.env = {0.15f, 0.3f, 0.7f, 0.4f};
    s.tracks.push_back({flute,
                        "A5 - - - - - - - | B5 - - - G5 - - - | A5 - - - C6 - B5 A5 | E5 - - - - - - - |"
                        "F5 - - - A5 - - - | G5 - - - E5 - - - | D5 - - - - - - - | . . . . . . . ."});
    Instrument pad = Lead(Wave::Saw, 0.08f);
    pad.lowpass = 500;
    pad.detune = 0.1f;
    pad.env = {0.6f, 0.5f, 0.8f, 0.6f};
    s.tracks.push_back(
        {pad, "D3+A3 - - - - - - - | G2+D3 - - - - - - - | D3+A3 - - - - - - - | A2+E3 - - - - - - - |"
              "Bb2+F3 - - - - - - - | C3+G3 - - - - - - - | D3+A3 - - - - - - - | D3+A3 - - - - - - -"});
    // One step at 84 bpm, 60 / 84 / 2 = 0.357 s, so the echo of an arpeggio note falls on the next
    // one.
    s.echoSeconds = 0.357;
    s.echoFeedback = 0.45f;
    s.echoMix = 0.45f;
    return s;
}

// Fast minor ostinato with drums: the fight with the forest monster.
Song BossBattle() {
    Song s = NewSong("BossBattle", 168, 64);
    Instrument bass = Lead(Wave::Saw, 0.3f);
    bass.lowpass = 900;
    bass.env = {0.002f, 0.08f, 0.6f, 0.04f};
    // Four bars, 32 tokens, so the line plays twice under the 64-step lead. A length that does not
    // divide 64 would be cut off partway at the loop point.
    s.tracks.push_back({bass, "E2 E2 E3 E2 G2 E2 A2 B2 | C2 C2 C3 C2 E2 C2 G2 C3 | D2 D2 D3 D2 F#2 D2 A2 D3 "
                              "| B1 B1 B2 B1 D#2 B1 F#2 B2"});
    Instrument lead = Lead(Wave::Square, 0.2f, 0.15f);
    lead.env = {0.005f, 0.1f, 0.7f, 0.06f};
    lead.vibratoHz = 6;
    lead.vibratoDepth = 0.08f;
    s.tracks.push_back(
        {lead, "E5 - G5 - B5 - A5 G5 | E5 - - - C5 - D5 E5 | F#5 - A5 - D6 - C6 B5 | D#5 - - - F#5 - B5 - |"
               "E6 - D6 - B5 - G5 - | A5 G5 E5 G5 A5 - B5 - | C6 - B5 - A5 - F#5 - | D#5 - F#5 - B5 - - -"});
    Instrument stab = Lead(Wave::Square, 0.07f, -0.35f);
    stab.duty = 0.3f;
    stab.env = {0.002f, 0.06f, 0.3f, 0.05f};
    // Chords on steps 0, 3 and 6 of a bar group it 3+3+2 against the even bass. This pattern also
    // runs twice.
    s.tracks.push_back(
        {stab, "E4+G4+B4 . . E4+G4+B4 . . E4+G4+B4 . | C4+E4+G4 . . C4+E4+G4 . . C4+E4+G4 . |"
               "D4+F#4+A4 . . D4+F#4+A4 . . D4+F#4+A4 . | B3+D#4+F#4 . . B3+D#4+F#4 . . B3+D#4+F#4 ."});
    s.drums = "khshkksh";
    s.drumGain = 0.55f;
    return s;
}

} // namespace

// The match is exact and case-sensitive, and the song is built anew on each call. A new piece
// needs a branch here besides its builder, or WriteMusic reports it as not composed.
std::optional<Song> MusicByName(const std::string& name) {
    if (name == "Village")
        return Village();
    if (name == "Country")
        return Country();
    if (name == "Cave")
        return Cave();
    if (name == "MystyValley")
        return MystyValley();
    if (name == "BossBattle")
        return BossBattle();
    return std::nullopt;
}

} // namespace gensound
