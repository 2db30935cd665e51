/*
 * Builds the sound effects as short mono recipes and finds them by name. Tone, Glide and Hiss only
 * fill in specs; the helpers and recipes pass these to AddTone and AddNoise, which add onto a
 * growing buffer at given start times. LowPass and Echo work on whatever the buffer holds at that
 * moment, so their place among the calls decides which layers they touch. EffectByName runs the
 * recipe anew on each call and then evens out its level, so gains inside a recipe matter only
 * relative to one another.
 */
#include "Effects.h"

#include <functional>
#include <map>

namespace gensound {
namespace {

ToneSpec Tone(Wave w, double freq, double dur, float gain, Adsr env = {0.002f, 0.05f, 0.6f, 0.05f}) {
    ToneSpec s;
    s.wave = w;
    s.freq = freq;
    s.duration = dur;
    s.gain = gain;
    s.env = env;
    return s;
}

ToneSpec Glide(Wave w, double from, double to, double dur, float gain,
               Adsr env = {0.002f, 0.05f, 0.6f, 0.05f}) {
    ToneSpec s = Tone(w, from, dur, gain, env);
    s.freqEnd = to;
    return s;
}

NoiseSpec Hiss(double dur, float gain, double cutoff, double cutoffEnd = 0, bool highpass = false,
               uint32_t seed = 3, Adsr env = {0.001f, 0.05f, 0.3f, 0.05f}) {
    // The values follow the member order of NoiseSpec, where env comes before seed, unlike in the
    // parameters here.
    return {dur, gain, cutoff, cutoffEnd, highpass, env, seed};
}

// With no sustain, a long note dies out by itself after 0.121 seconds. A hold of 0.02 is cut off
// at about 0.84 and then falls away in 0.05.
const Adsr kPluck{0.001f, 0.12f, 0.0f, 0.05f};
const Adsr kThud{0.001f, 0.08f, 0.1f, 0.08f};

// Notes in a row, each `step` seconds apart.
void Arpeggio(Buffer& b, double start, std::initializer_list<int> notes, double step, Wave w, float gain,
              double hold, Adsr env = {0.002f, 0.08f, 0.5f, 0.1f}) {
    double t = start;
    // A hold longer than step lets the notes ring into one another; Logo holds 0.6 seconds at a
    // step of 0.1.
    for (int n : notes) {
        AddTone(b, t, Tone(w, MidiToHz(n), hold, gain, env));
        t += step;
    }
}

// A struck metal part: a few inharmonic partials dying away.
void Clang(Buffer& b, double at, double base, float gain, double ring) {
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    float g = gain;
    for (double r : ratios) {
        // The 1 ms hold is all attack, so the release does the ringing. For gain 0.5 and ring 0.5
        // the second partial gets 0.275 and 0.35, making the high ones fade first.
        AddTone(b, at, Tone(Wave::Sine, base * r, 0.001, g, {0.001f, 0.0f, 1.0f, (float)ring}));
        g *= 0.55f;
        ring *= 0.7;
    }
}

void Thump(Buffer& b, double at, double from, double to, float gain) {
    AddTone(b, at, Glide(Wave::Sine, from, to, 0.08, gain, kThud));
}

// Adds a finished sound into `b` from `at` seconds on, lengthening `b` where needed.
void MixAt(Buffer& b, double at, const Buffer& c) {
    const size_t first = (size_t)Samples(at);
    // The max keeps a short sound from cutting off a longer buffer.
    b.resize(std::max(b.size(), first + c.size()), 0.0f);
    for (size_t i = 0; i < c.size(); ++i)
        b[first + i] += c[i];
}

// A wooden door hinge: a wobbling, filtered creak that bends in pitch.
void Creak(Buffer& b, double at, double from, double to, double dur) {
    ToneSpec s = Glide(Wave::Saw, from, to, dur, 0.25f, {0.05f, 0.1f, 0.8f, 0.08f});
    s.vibratoHz = 23;
    s.vibratoDepth = 0.8f;
    // Built in a buffer of its own so the low-pass leaves the sounds already in b alone.
    Buffer c;
    AddTone(c, 0, s);
    LowPass(c, 1800);
    MixAt(b, at, c);
}

Buffer OpenWoodDoor(double pitch) {
    Buffer b;
    AddNoise(b, 0, Hiss(0.02, 0.5f, 3000, 0, false, 21)); // latch
    // Pitch bends only the hinge; the latch sounds the same at any pitch.
    Creak(b, 0.04, 180 * pitch, 320 * pitch, 0.45);
    return b;
}

Buffer CloseWoodDoor(double pitch) {
    Buffer b;
    Creak(b, 0, 300 * pitch, 200 * pitch, 0.2);
    // The door hits the frame just after the creak's 0.2 second hold, while its release still
    // sounds.
    Thump(b, 0.22, 120 * pitch, 50, 0.9f);
    AddNoise(b, 0.22, Hiss(0.05, 0.4f, 1200, 0, false, 22, kThud));
    AddNoise(b, 0.3, Hiss(0.015, 0.35f, 5000, 0, true, 23)); // latch catches
    return b;
}

// The envelope scales with dur: it swells for half of it, stays level for the other half, then
// fades over another 0.4, so a dur of 0.12 gives 0.168 seconds of sound.
Buffer Whoosh(double dur, double from, double to, float gain, uint32_t seed) {
    Buffer b;
    AddNoise(b, 0,
             Hiss(dur, gain, from, to, false, seed, {(float)(dur * 0.5), 0.0f, 1.0f, (float)(dur * 0.4)}));
    return b;
}

Buffer Slash(uint32_t seed, double top) {
    Buffer b = Whoosh(0.12, 1500, top, 0.7f, seed);
    // The next seed gives this layer its own noise, and it starts before the whoosh has faded, at
    // 0.1 of 0.168 seconds.
    AddNoise(b, 0.1, Hiss(0.04, 0.5f, 6000, 0, true, seed + 1));
    return b;
}

Buffer Punch() {
    Buffer b = Whoosh(0.06, 800, 2500, 0.3f, 31);
    Thump(b, 0.06, 160, 60, 1.0f);
    AddNoise(b, 0.06, Hiss(0.04, 0.5f, 1500, 0, false, 32, kThud));
    return b;
}

Buffer Attack() {
    Buffer b = Slash(41, 5000);
    Thump(b, 0.13, 200, 70, 0.7f);
    return b;
}

Buffer SpecialAttack() {
    Buffer b;
    AddTone(b, 0, Glide(Wave::Saw, 200, 900, 0.35, 0.25f, {0.05f, 0.0f, 1.0f, 0.02f}));
    // Filters only the charge-up. The slash and the blow are mixed in later and keep their highs;
    // the slash starts at 0.37, just as the charge's release ends.
    LowPass(b, 3000);
    MixAt(b, 0.37, Slash(51, 7000));
    Thump(b, 0.5, 220, 40, 1.0f);
    AddNoise(b, 0.5, Hiss(0.25, 0.5f, 2000, 300, false, 52, {0.001f, 0.1f, 0.4f, 0.2f}));
    return b;
}

Buffer Assassination(double pitch, uint32_t seed) {
    Buffer b = Slash(seed, 8000);
    // Slash has used seed and seed + 1, so a step of 5 keeps this noise different.
    AddNoise(b, 0.12, Hiss(0.03, 0.6f, 7000, 0, true, seed + 5));
    Thump(b, 0.16, 110 * pitch, 40, 0.9f);
    AddTone(b, 0.16, Glide(Wave::Sine, 900 * pitch, 300 * pitch, 0.3, 0.15f, {0.001f, 0.0f, 1.0f, 0.2f}));
    return b;
}

Buffer Block() {
    Buffer b;
    Clang(b, 0, 620, 0.5f, 0.5);
    AddNoise(b, 0, Hiss(0.02, 0.5f, 6000, 0, true, 61));
    return b;
}

Buffer Chicken() {
    Buffer b;
    for (int i = 0; i < 3; ++i) {
        ToneSpec s =
            Glide(Wave::Square, 700 + 80 * i, 1300 + 60 * i, 0.07, 0.25f, {0.005f, 0.02f, 0.8f, 0.03f});
        s.duty = 0.3f;
        s.vibratoHz = 40;
        s.vibratoDepth = 1.5f;
        // A cluck lasts 0.1 seconds with its release, so a start every 0.12 leaves a short gap
        // before the next.
        AddTone(b, 0.12 * i, s);
    }
    ToneSpec bawk = Glide(Wave::Square, 1200, 600, 0.2, 0.3f, {0.005f, 0.05f, 0.7f, 0.08f});
    bawk.duty = 0.3f;
    bawk.vibratoHz = 35;
    bawk.vibratoDepth = 1.2f;
    AddTone(b, 0.4, bawk);
    LowPass(b, 4000);
    return b;
}

Buffer BadSmell() {
    Buffer b;
    ToneSpec s = Glide(Wave::Saw, 110, 80, 0.7, 0.3f, {0.1f, 0.1f, 0.8f, 0.2f});
    s.vibratoHz = 7;
    s.vibratoDepth = 1.0f;
    AddTone(b, 0, s);
    ToneSpec t = s;
    // The second voice runs slightly higher, so the two beat against each other, about 6 times a
    // second at first and 3 at the end of the glide.
    t.freq = 116;
    t.freqEnd = 83;
    AddTone(b, 0, t);
    LowPass(b, 600);
    return b;
}

Buffer Curse() {
    Buffer b;
    for (int i = 0; i < 4; ++i) {
        // Steps down three semitones a time while sliding two: 72 to 70, 69 to 67, 66 to 64, 63 to
        // 61.
        ToneSpec s = Glide(Wave::Triangle, MidiToHz(72 - 3 * i), MidiToHz(70 - 3 * i), 0.25, 0.3f);
        s.vibratoHz = 12;
        s.vibratoDepth = 0.6f;
        AddTone(b, 0.18 * i, s);
        AddTone(b, 0.18 * i,
                Tone(Wave::Sine, MidiToHz(73 - 3 * i), 0.25, 0.2f)); // a minor second: unsettling
    }
    // Echo does not lengthen the buffer, so the repeats stop where the last note ends.
    Echo(b, 0.12, 0.4f, 0.4f, false);
    return b;
}

Buffer Uncurse(int variant) {
    Buffer b;
    const int root = variant == 0 ? 72 : 77;
    Arpeggio(b, 0, {root, root + 4, root + 7, root + 12, root + 16}, 0.07, Wave::Sine, 0.3f, 0.3);
    // Two runs of three high notes on top: 96, 100, 104 for root 72.
    for (int i = 0; i < 6; ++i)
        AddTone(b, 0.3 + 0.05 * i, Tone(Wave::Sine, MidiToHz(root + 24 + (i % 3) * 4), 0.02, 0.12f, kPluck));
    Echo(b, 0.09, 0.35f, 0.5f, false);
    return b;
}

Buffer FallGrave() {
    Buffer b;
    AddTone(b, 0, Glide(Wave::Sine, 1400, 300, 0.5, 0.2f, {0.05f, 0.0f, 1.0f, 0.02f}));
    // The impact starts at 0.52, the moment the falling tone's release ends.
    Thump(b, 0.52, 90, 30, 1.0f);
    AddNoise(b, 0.52, Hiss(0.3, 0.6f, 800, 200, false, 71, {0.001f, 0.15f, 0.3f, 0.2f}));
    return b;
}

Buffer Fire() {
    Buffer b;
    AddNoise(b, 0, Hiss(0.8, 0.25f, 900, 0, false, 81, {0.1f, 0.1f, 0.8f, 0.2f}));
    Noise pick(82);
    for (int i = 0; i < 14; ++i) {
        // Next gives -1 to 1, a shift of up to 0.02 seconds either way. The earliest crackle is
        // thus at 0.03, so the start stays positive, which AddNoise needs because it indexes the
        // buffer from there.
        double at = 0.05 + 0.055 * i + 0.02 * pick.Next();
        AddNoise(b, at, Hiss(0.006, 0.5f, 5000, 0, true, 90 + (uint32_t)i, {0.0005f, 0.005f, 0.0f, 0.005f}));
    }
    return b;
}

Buffer FireExplosion() {
    Buffer b;
    Thump(b, 0, 120, 30, 1.0f);
    AddNoise(b, 0, Hiss(0.6, 0.8f, 3000, 200, false, 101, {0.002f, 0.2f, 0.4f, 0.3f}));
    Buffer f = Fire();
    // Does the work of MixAt but at 0.6 of the level, with the fire coming in 0.2 seconds after
    // the blast.
    for (size_t i = 0; i < f.size(); ++i) {
        size_t at = (size_t)Samples(0.2) + i;
        if (at >= b.size())
            b.resize(at + 1, 0.0f);
        b[at] += f[i] * 0.6f;
    }
    return b;
}

Buffer Fishing() {
    Buffer b;
    AddTone(b, 0, Glide(Wave::Sine, 300, 1200, 0.08, 0.3f, kPluck)); // plop
    AddNoise(b, 0.05, Hiss(0.25, 0.5f, 2500, 500, false, 111, {0.005f, 0.1f, 0.4f, 0.15f}));
    for (int i = 0; i < 4; ++i)
        AddTone(b, 0.15 + 0.07 * i, Glide(Wave::Sine, 600 + 150 * i, 1100 + 150 * i, 0.03, 0.12f, kPluck));
    return b;
}

Buffer Hammer() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Thump(b, 0.25 * i, 300, 120, 0.7f);
        Clang(b, 0.25 * i, 900, 0.2f, 0.15);
        AddNoise(b, 0.25 * i, Hiss(0.015, 0.5f, 4000, 0, false, 121 + (uint32_t)i));
    }
    return b;
}

Buffer MagicRock() {
    Buffer b;
    AddNoise(b, 0, Hiss(0.6, 0.5f, 300, 150, false, 131, {0.1f, 0.2f, 0.7f, 0.2f}));
    AddTone(b, 0, Glide(Wave::Saw, 60, 45, 0.6, 0.2f, {0.1f, 0.2f, 0.7f, 0.2f}));
    // Muffles the rumble only; the stones added below stay brighter.
    LowPass(b, 500);
    for (int i = 0; i < 5; ++i)
        AddNoise(b, 0.5 + 0.04 * i, Hiss(0.03, 0.5f, 2500, 0, false, 140 + (uint32_t)i, kThud));
    return b;
}

Buffer MagicThunder() {
    Buffer b;
    AddNoise(b, 0, Hiss(0.05, 1.0f, 9000, 0, true, 151, {0.0005f, 0.03f, 0.5f, 0.05f}));
    // The rumble begins as the crack fades, and its cutoff sinks from 400 to 80 over the 1 second
    // hold, so the thunder grows duller as it rolls away.
    AddNoise(b, 0.04, Hiss(1.0, 0.7f, 400, 80, false, 152, {0.01f, 0.3f, 0.5f, 0.5f}));
    Thump(b, 0.04, 80, 30, 0.6f);
    return b;
}

Buffer Nail(int variant) {
    Buffer b;
    // Variants 0, 1 and 2 ring at 1500, 1850 and 2200 Hz.
    const double base = 1500 + 350 * variant;
    Clang(b, 0, base, 0.4f, 0.25);
    AddNoise(b, 0, Hiss(0.01, 0.5f, 6000, 0, true, 161 + (uint32_t)variant));
    return b;
}

Buffer Science() {
    Buffer b;
    Noise pick(171);
    for (int i = 0; i < 10; ++i) {
        // Next + 1 runs from 0 to 2, so f lies between 500 and 1900 Hz and the glide tops out at
        // 3040.
        double f = 500 + 700 * (pick.Next() + 1);
        AddTone(b, 0.06 * i, Glide(Wave::Sine, f, f * 1.6, 0.04, 0.22f, kPluck));
    }
    AddTone(b, 0.62, Tone(Wave::Square, 1568, 0.12, 0.12f)); // a "ding" of success
    return b;
}

Buffer SystemBad() {
    Buffer b;
    ToneSpec s = Tone(Wave::Square, 220, 0.12, 0.25f);
    AddTone(b, 0, s);
    // Reuses the spec: only pitch and length change, so the second buzz is lower and longer.
    s.freq = 165;
    s.duration = 0.25;
    AddTone(b, 0.16, s);
    LowPass(b, 2500);
    return b;
}

Buffer Fanfare() {
    Buffer b;
    const Adsr brass{0.02f, 0.1f, 0.8f, 0.15f};
    Arpeggio(b, 0, {67, 67, 67}, 0.12, Wave::Saw, 0.2f, 0.08, brass);
    // The last of the three lead-in notes is still in its release when the chord enters at 0.4.
    for (int n : {72, 76, 79, 84})
        AddTone(b, 0.4, Tone(Wave::Saw, MidiToHz(n), 0.9, 0.14f, brass));
    for (int n : {48, 60})
        AddTone(b, 0.4, Tone(Wave::Triangle, MidiToHz(n), 0.9, 0.3f, brass));
    LowPass(b, 3500);
    return b;
}

Buffer GameOver() {
    Buffer b;
    const Adsr soft{0.02f, 0.2f, 0.6f, 0.4f};
    Arpeggio(b, 0, {71, 67, 64, 63}, 0.45, Wave::Triangle, 0.35f, 0.4, soft);
    // The closing chord comes in at 1.8, where a fifth note of the run would be: 4 times 0.45.
    for (int n : {51, 58, 63})
        AddTone(b, 1.8, Tone(Wave::Sine, MidiToHz(n), 1.2, 0.25f, soft));
    Echo(b, 0.3, 0.3f, 0.3f, false);
    return b;
}

Buffer HpGauge() {
    Buffer b;
    for (int i = 0; i < 8; ++i)
        AddTone(b, 0.03 * i, Tone(Wave::Square, 880 + 110 * i, 0.015, 0.15f, kPluck));
    return b;
}

Buffer InsertKey() {
    Buffer b;
    for (int i = 0; i < 3; ++i)
        Clang(b, 0.05 * i, 2400 + 200 * i, 0.2f, 0.05);
    Clang(b, 0.25, 1800, 0.35f, 0.12); // the turn
    AddNoise(b, 0.25, Hiss(0.02, 0.4f, 4000, 0, true, 181));
    return b;
}

Buffer Logo() {
    Buffer b;
    const Adsr bell{0.002f, 0.4f, 0.3f, 0.8f};
    Arpeggio(b, 0, {76, 81, 85, 88}, 0.1, Wave::Sine, 0.25f, 0.6, bell);
    Echo(b, 0.2, 0.3f, 0.3f, false);
    return b;
}

Buffer OpenDoor() {
    Buffer b;
    AddNoise(b, 0, Hiss(0.02, 0.5f, 5000, 0, true, 191)); // handle
    AddNoise(b, 0.04, Hiss(0.35, 0.25f, 600, 1500, false, 192, {0.08f, 0.1f, 0.7f, 0.1f}));
    Thump(b, 0.4, 140, 60, 0.4f);
    return b;
}

Buffer Beep(double freq, double dur, float gain = 0.3f) {
    Buffer b;
    AddTone(b, 0, Tone(Wave::Square, freq, dur, gain, {0.002f, 0.02f, 0.7f, 0.02f}));
    LowPass(b, 6000);
    return b;
}

Buffer Stair() {
    Buffer b;
    for (int i = 0; i < 4; ++i) {
        // The thumps start at 240, 215, 190 and 165 Hz, so the steps sound as if going down.
        Thump(b, 0.16 * i, 240 - 25 * i, 90, 0.5f);
        AddNoise(b, 0.16 * i, Hiss(0.02, 0.3f, 2000, 0, false, 201 + (uint32_t)i, kThud));
    }
    return b;
}

Buffer Start() {
    Buffer b;
    AddTone(b, 0, Glide(Wave::Square, 400, 1600, 0.15, 0.15f));
    Arpeggio(b, 0.15, {72, 79, 84}, 0.06, Wave::Square, 0.15f, 0.2);
    // The chord enters at 0.33, right after three notes 0.06 apart that begin at 0.15.
    for (int n : {72, 76, 79, 84})
        AddTone(b, 0.33, Tone(Wave::Triangle, MidiToHz(n), 0.35, 0.15f));
    LowPass(b, 5000);
    return b;
}

Buffer Switch() {
    Buffer b;
    // The decay ends at 4.5 ms, within the 6 ms hold, and sustain is 0, so the click is already
    // silent before its release.
    AddNoise(b, 0, Hiss(0.006, 0.8f, 7000, 0, true, 211, {0.0005f, 0.004f, 0.0f, 0.004f}));
    AddTone(b, 0, Tone(Wave::Sine, 2100, 0.005, 0.4f, {0.0005f, 0.03f, 0.0f, 0.02f}));
    AddNoise(b, 0.05, Hiss(0.006, 0.5f, 5000, 0, true, 212, {0.0005f, 0.004f, 0.0f, 0.004f}));
    Thump(b, 0.05, 300, 150, 0.3f);
    return b;
}

Buffer Unlock() {
    Buffer b;
    Clang(b, 0, 1900, 0.3f, 0.06);
    Clang(b, 0.12, 1300, 0.45f, 0.12);
    Thump(b, 0.12, 400, 200, 0.3f);
    return b;
}

using Recipe = std::function<Buffer()>;
// A function-local static is built on first use and then shared, which avoids any order problem
// between global objects. The keys are matched exactly, so renaming one changes what callers must
// ask for.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes{
        {"effect_assassination", [] { return Assassination(1.0, 221); }},
        {"effect_assassination_1", [] { return Assassination(0.8, 231); }},
        {"effect_attack", Attack},
        {"effect_bad_smell", BadSmell},
        {"effect_block", Block},
        {"effect_chicken", Chicken},
        {"effect_curse", Curse},
        {"effect_fall_grave", FallGrave},
        {"effect_fire", Fire},
        {"effect_fire_explosion", FireExplosion},
        {"effect_fishing", Fishing},
        {"effect_hammer", Hammer},
        {"effect_magic_rock", MagicRock},
        {"effect_magic_thunder", MagicThunder},
        {"effect_nail_0", [] { return Nail(0); }},
        {"effect_nail_1", [] { return Nail(1); }},
        {"effect_nail_2", [] { return Nail(2); }},
        {"effect_punch", Punch},
        {"effect_science", Science},
        {"effect_slash", [] { return Slash(241, 6000); }},
        {"effect_special_attack", SpecialAttack},
        {"effect_uncurse_0", [] { return Uncurse(0); }},
        {"effect_uncurse_1", [] { return Uncurse(1); }},
        {"system_bad", SystemBad},
        {"system_close_wood_door0", [] { return CloseWoodDoor(1.0); }},
        {"system_close_wood_door1", [] { return CloseWoodDoor(0.8); }},
        {"system_fanfare", Fanfare},
        {"system_gameover", GameOver},
        {"system_hp_guage", HpGauge},
        {"system_insert_key", InsertKey},
        {"system_item_get",
         [] {
             Buffer b;
             Arpeggio(b, 0, {84, 88, 91, 96}, 0.07, Wave::Square, 0.18f, 0.06);
             // Enters at 0.28, after four notes of 0.07, and holds the top note.
             AddTone(b, 0.28, Tone(Wave::Triangle, MidiToHz(96), 0.3, 0.3f, {0.002f, 0.2f, 0.4f, 0.2f}));
             return b;
         }},
        {"system_logo", Logo},
        {"system_open_door", OpenDoor},
        {"system_open_wood_door0", [] { return OpenWoodDoor(1.0); }},
        {"system_open_wood_door1", [] { return OpenWoodDoor(0.8); }},
        {"system_pi_high", [] { return Beep(1320, 0.06); }},
        {"system_pi_low", [] { return Beep(660, 0.06); }},
        {"system_stair", Stair},
        {"system_start", Start},
        {"system_switch", Switch},
        {"system_unlock", Unlock},
        {"typing_beep_0", [] { return Beep(784, 0.03, 0.2f); }},
        {"typing_beep_1", [] { return Beep(880, 0.03, 0.2f); }},
        {"typing_beep_2", [] { return Beep(988, 0.03, 0.2f); }},
    };
    return recipes;
}

} // namespace

std::optional<Buffer> EffectByName(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end())
        return std::nullopt;
    Buffer b = it->second();
    // Must come before the loudness check, which measures the sound at this peak.
    Normalize(b, 0.85f);
    // Plain square beeps are much louder than a noisy hit of the same peak; cap the loudness too.
    double sum = 0;
    for (float x : b)
        sum += (double)x * x;
    const double rms = b.empty() ? 0 : std::sqrt(sum / (double)b.size());
    // A square beep with rms 0.6 is halved, so its peak drops from 0.85 to 0.425; sounds at or
    // below 0.3 keep the full peak.
    if (rms > 0.3)
        for (float& x : b)
            x *= (float)(0.3 / rms);
    // A couple of milliseconds of fade keep the edges from clicking.
    FadeEdges(b, 0.002);
    return b;
}

} // namespace gensound
