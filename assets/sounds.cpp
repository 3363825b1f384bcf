// The synthesized sounds: short effects for the tools and buttons, and the looping tune.
// Effects that the game plays looping are cross-faded into themselves (makeLoop) so that the
// loop has no seam; the others fade at both ends so that nothing clicks.
#include "assets/recipes.h"

#include <cmath>
#include <functional>
#include <map>

namespace art {

namespace {

using ag::Sound;
using ag::Wave;

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Renders a sound that plays once. The body writes into an empty buffer of the given length, and
// its levels count only relative to each other, because normalize then sets the peak. The edge
// fade comes last so that the finished sound starts and ends quietly.
Sound oneShot(double seconds, const std::function<void(Sound&)>& body, double peak = 0.8) {
    Sound s(seconds, 7);
    body(s);
    s.normalize(peak);
    s.fadeEdges(0.004);
    return s;
}

// Renders a sound that repeats. The buffer is 0.15 s longer than the loop, and makeLoop uses that
// surplus for the cross-fade, so the two values of 0.15 must stay equal. A steady layer has to
// fill the surplus too, which is why such layers last 1.15 s in a loop of 1.0 s.
Sound loop(double seconds, const std::function<void(Sound&)>& body, double peak = 0.6) {
    Sound s(seconds + 0.15, 9);
    body(s);
    s.normalize(peak);
    s.makeLoop(0.15);
    return s;
}

// The table holds functions, not finished sounds: it is built once, on the first call, and a sound
// is computed only when its recipe is run. Keys must be unique, as the map keeps the first of two
// equal keys and silently drops the other.
const std::map<std::string, std::function<Sound()>>& effects() {
    static const std::map<std::string, std::function<Sound()>> table = {
        {"button",
         [] {
             return oneShot(0.12, [](Sound& s) {
                 s.tone(0, 0.1, 1200, 700, 0.8, Wave::Sine, 30);
                 // A very short high tone on top of the falling one sharpens the attack.
                 s.tone(0, 0.03, 2400, 2400, 0.2, Wave::Triangle, 80);
             });
         }},
        {"rub_soft",
         [] {
             return loop(
                 1.2,
                 [](Sound& s) {
                     // Six strokes 0.2 s apart fill the 1.2 s evenly: the last starts at 1.0, so
                     // the first stroke of the next round comes in time. Count, spacing and loop
                     // length must change together.
                     for (int i = 0; i < 6; ++i) {
                         s.noise(i * 0.2, 0.18, 0.6, 1800, 8);
                     }
                 },
                 0.45);
         }},
        {"rub_squeak",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     for (int i = 0; i < 4; ++i) {
                         s.noise(i * 0.25, 0.2, 0.5, 2500, 6);
                         // The squeak starts 0.05 s into each rub and rises in pitch.
                         s.tone(i * 0.25 + 0.05, 0.08, 1800, 2300, 0.15, Wave::Sine, 10);
                     }
                 },
                 0.45);
         }},
        {"drop",
         [] {
             return oneShot(0.3, [](Sound& s) {
                 s.tone(0, 0.18, 500, 1500, 0.9, Wave::Sine, 14);
                 // Starts before the first tone ends at 0.18, so the two rising tones join into
                 // one.
                 s.tone(0.12, 0.12, 900, 1800, 0.3, Wave::Sine, 25);
             });
         }},
        {"motor",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     s.tone(0, 1.15, 110, 110, 0.5, Wave::Saw);
                     s.tone(0, 1.15, 220, 220, 0.25, Wave::Square);
                     s.noise(0, 1.15, 0.15, 900);
                     // Applied after the layers are written, so that it sways all of them
                     // together. Twelve swings a second fit the 1 s loop a whole number of times,
                     // which keeps the rhythm across the seam.
                     s.tremolo(12, 0.3);
                 },
                 0.4);
         }},
        {"ting",
         [] {
             return oneShot(0.8, [](Sound& s) {
                 s.tone(0, 0.8, 1568, 1568, 0.6, Wave::Sine, 5);
                 // The three pitches stand close to 2:3:4, a fifth and an octave above the lowest,
                 // so they blend into one bell-like note.
                 s.tone(0, 0.8, 2349, 2349, 0.3, Wave::Sine, 7);
                 s.tone(0.08, 0.7, 3136, 3136, 0.2, Wave::Sine, 9);
             });
         }},
        {"zap_loop",
         [] {
             return loop(
                 0.8,
                 [](Sound& s) {
                     for (int i = 0; i < 8; ++i) {
                         s.tone(i * 0.1, 0.09, 900, 300, 0.5, Wave::Square, 20);
                     }
                     // 0.95 is the loop of 0.8 s plus the 0.15 s surplus.
                     s.noise(0, 0.95, 0.2, 5000);
                 },
                 0.45);
         }},
        {"footsteps",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     // Steps at 0 and 0.5 s in a loop of 1 s, so the gait stays even from one
                     // round to the next.
                     for (int i = 0; i < 2; ++i) {
                         s.noise(i * 0.5, 0.12, 0.9, 600, 35);
                         s.tone(i * 0.5, 0.1, 120, 70, 0.7, Wave::Sine, 30);
                     }
                 },
                 0.7);
         }},
        {"wriggle",
         [] {
             return loop(
                 1.2,
                 [](Sound& s) {
                     for (int i = 0; i < 6; ++i) {
                         // The start pitch cycles through three values and the end pitch through
                         // two, so the pairs repeat only after six: 300 to 500, 360 to 580, 420 to
                         // 500, 300 to 580, 360 to 500, 420 to 580. The loop holds that pattern
                         // exactly once.
                         s.tone(i * 0.2, 0.16, 300 + (i % 3) * 60, 500 + (i % 2) * 80, 0.5,
                                Wave::Triangle, 8);
                     }
                 },
                 0.45);
         }},
        {"splat",
         [] {
             return oneShot(0.35, [](Sound& s) {
                 s.noise(0, 0.3, 0.9, 1500, 14);
                 s.tone(0, 0.2, 400, 90, 0.7, Wave::Sine, 12);
             });
         }},
        {"ice",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     for (int i = 0; i < 14; ++i) {
                         // Fourteen ticks 0.07 s apart; the last starts at 0.91 and ends at 0.96,
                         // inside the 1 s loop.
                         s.noise(i * 0.07, 0.04, 0.5, 7000, 60);
                         s.tone(i * 0.07, 0.05, 3000 + (i % 4) * 400, 2500, 0.12, Wave::Sine, 50);
                     }
                 },
                 0.4);
         }},
        {"injection",
         [] {
             return oneShot(0.5, [](Sound& s) {
                 s.tone(0, 0.05, 2000, 1500, 0.5, Wave::Square, 40);
                 // The hiss begins just as the opening click ends.
                 s.noise(0.05, 0.4, 0.5, 3000, 4);
             });
         }},
        {"hum",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     s.tone(0, 1.15, 180, 180, 0.5, Wave::Triangle);
                     s.tone(0, 1.15, 270, 270, 0.2, Wave::Sine);
                     s.tremolo(4, 0.25);
                 },
                 0.35);
         }},
        {"laser",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     s.tone(0, 1.15, 1400, 1400, 0.3, Wave::Sine);
                     // Two tones 10 Hz apart beat ten times a second, the same rate as the tremolo
                     // below. Moving one without the other makes the pulses drift against each
                     // other.
                     s.tone(0, 1.15, 1410, 1410, 0.3, Wave::Sine);
                     s.tone(0, 1.15, 700, 700, 0.15, Wave::Square);
                     s.tremolo(10, 0.2);
                 },
                 0.35);
         }},
        {"pop",
         [] {
             return oneShot(0.25, [](Sound& s) {
                 s.tone(0, 0.12, 900, 200, 0.9, Wave::Sine, 25);
                 s.noise(0, 0.05, 0.5, 4000, 60);
             });
         }},
        {"pliers",
         [] {
             return oneShot(0.25, [](Sound& s) {
                 s.noise(0, 0.06, 0.8, 6000, 50);
                 s.tone(0, 0.08, 2600, 1800, 0.4, Wave::Triangle, 40);
                 s.noise(0.1, 0.05, 0.5, 5000, 60);
             });
         }},
        {"pluck",
         [] {
             return oneShot(0.3, [](Sound& s) {
                 s.tone(0, 0.25, 600, 1200, 0.7, Wave::Triangle, 16);
                 s.noise(0, 0.03, 0.4, 5000, 80);
             });
         }},
        {"snip",
         [] {
             return oneShot(0.3, [](Sound& s) {
                 for (int i = 0; i < 2; ++i) {
                     s.noise(i * 0.13, 0.08, 0.9, 8000, 45);
                     s.tone(i * 0.13, 0.05, 4000, 3000, 0.25, Wave::Sine, 60);
                 }
             });
         }},
        {"spray",
         [] {
             return loop(
                 1.0, [](Sound& s) { s.noise(0, 1.15, 0.8, 6000); }, 0.35);
         }},
        {"sticker",
         [] {
             return oneShot(0.35, [](Sound& s) {
                 s.noise(0, 0.15, 0.6, 3000, 18);
                 s.tone(0.12, 0.2, 700, 1400, 0.5, Wave::Sine, 12);
             });
         }},
        {"switch",
         [] {
             return oneShot(0.12, [](Sound& s) {
                 s.noise(0, 0.02, 0.9, 6000, 120);
                 s.tone(0, 0.05, 1800, 1200, 0.5, Wave::Square, 90);
             });
         }},
        {"blower",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     s.noise(0, 1.15, 0.7, 1200);
                     s.tone(0, 1.15, 160, 160, 0.25, Wave::Saw);
                 },
                 0.4);
         }},
        {"flame",
         [] {
             return loop(
                 1.0,
                 [](Sound& s) {
                     s.noise(0, 1.15, 0.8, 700);
                     for (int i = 0; i < 9; ++i) {
                         // Nine crackles over the steady noise; the last starts at 0.96 and ends
                         // at 0.99.
                         s.noise(i * 0.12, 0.03, 0.4, 4000, 90);
                     }
                 },
                 0.45);
         }},
        {"peel",
         [] {
             return oneShot(0.6, [](Sound& s) {
                 for (int i = 0; i < 18; ++i) {
                     // The ticks get weaker from 0.6 down to 0.26 at i = 17. The level would reach
                     // zero at i = 30, so a much longer run needs a smaller step.
                     s.noise(i * 0.028, 0.025, 0.6 - i * 0.02, 5000, 70);
                 }
             });
         }},
        {"detected",
         [] {
             return oneShot(0.7, [](Sound& s) {
                 // Notes 76, 79 and 84 are E, G and the C above, a rising C major chord. Starts
                 // 0.18 s apart leave a gap of 0.03 s after each 0.15 s note, and the last one is
                 // held twice as long.
                 s.tone(0, 0.15, midiHz(76), midiHz(76), 0.6, Wave::Square, 6);
                 s.tone(0.18, 0.15, midiHz(79), midiHz(79), 0.6, Wave::Square, 6);
                 s.tone(0.36, 0.3, midiHz(84), midiHz(84), 0.6, Wave::Square, 4);
             });
         }},
    };
    return table;
}

// The tune: eight bars in C major at 112 beats a minute, melody over a bouncy bass, chords and a
// light shaker. Notes that ring past the end are folded back onto the start, so the loop is
// seamless.
Sound tune() {
    // A beat lasts about 0.536 s, so the 32 beats take about 17.14 s. The number of beats, the
    // eight chord rows and the melody table must agree if the tune is made longer or shorter.
    constexpr double kBeat = 60.0 / 112.0;
    constexpr int kBeats = 32;
    const double length = kBeats * kBeat;
    // Two seconds of room after the last beat, for the part that is folded back below.
    Sound s(length + 2.0, 3);
    // C major, A minor, F major and G major, played twice; the lowest note comes first because the
    // bass is taken from it.
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                              {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 8; ++bar) {
        // Two octaves below the chord: 60 becomes 36.
        const int root = chords[bar][0] - 24;
        for (int b = 0; b < 4; ++b) {
            const double t = (bar * 4 + b) * kBeat;
            // Beats 0 and 2 play the root and beats 1 and 3 the octave above, so a bar on 60 goes
            // 36, 48, 36, 48.
            s.tone(t, kBeat * 0.9, midiHz(b % 2 ? root + 12 : root),
                   midiHz(b % 2 ? root + 12 : root), 0.32, Wave::Triangle, 3.5);
            // The chord sounds only on beats 1 and 3, each of its three notes kept quiet because
            // they add up.
            if (b % 2 == 1) {
                for (int k = 0; k < 3; ++k) {
                    s.tone(t, kBeat * 0.6, midiHz(chords[bar][k]), midiHz(chords[bar][k]), 0.07,
                           Wave::Square, 6);
                }
            }
            // The shaker falls halfway between the beats.
            s.noise(t + kBeat * 0.5, 0.05, 0.07, 9000, 60);
        }
    }
    // Melody: (beat, length in beats, midi note).
    const double melody[][3] = {{0, 1, 72},     {1, 0.5, 74},    {1.5, 0.5, 76}, {2, 1, 79},
                                {3, 1, 76},     {4, 1, 72},      {5, 1, 76},     {6, 1.5, 74},
                                {7.5, 0.5, 72}, {8, 1, 69},      {9, 0.5, 72},   {9.5, 0.5, 74},
                                {10, 1, 77},    {11, 1, 76},     {12, 1.5, 74},  {13.5, 0.5, 72},
                                {14, 2, 71},    {16, 1, 72},     {17, 0.5, 74},  {17.5, 0.5, 76},
                                {18, 1, 79},    {19, 1, 81},     {20, 1, 79},    {21, 1, 76},
                                {22, 1.5, 74},  {23.5, 0.5, 76}, {24, 1, 77},    {25, 1, 76},
                                {26, 1, 74},    {27, 1, 71},     {28, 3, 72},    {31, 1, 67}};
    for (const auto& n : melody) {
        // Notes are cut to 95% of their written length, so that repeated or neighbouring notes
        // stay apart.
        const double t = n[0] * kBeat, d = n[1] * kBeat * 0.95;
        const double f = midiHz(static_cast<int>(n[2]));
        s.tone(t, d, f, f, 0.28, Wave::Sine, 2.5);
        // A faint octave above brightens the plain sine.
        s.tone(t, d, f * 2, f * 2, 0.08, Wave::Triangle, 5);
    }
    auto& v = s.samples();
    // Everything from this sample on lies after the last beat. The cast rounds down, so the loop
    // is less than one sample shorter than the exact length.
    const std::size_t loopLen = static_cast<std::size_t>(length * Sound::kRate);
    // The tail is added to the start, not copied over it, so both sound together as they would if
    // the tune were played twice in a row.
    for (std::size_t i = loopLen; i < v.size(); ++i) {
        v[i - loopLen] += v[i];
    }
    // Only now may the tail be dropped. Normalizing follows, because the added samples can raise
    // the peak. There is no edge fade, which would leave a dip at the seam.
    v.resize(loopLen);
    s.normalize(0.7);
    return s;
}

} // namespace

// Renders the sound anew on each call, so a caller that needs it often should keep the result.
// With an unknown key, `out` is left as it was; "tune" is unknown here, as it belongs to
// synthMusic.
bool synthEffect(const std::string& key, ag::Sound& out) {
    const auto& t = effects();
    const auto it = t.find(key);
    if (it == t.end()) {
        return false;
    }
    out = it->second();
    return true;
}

// There is a single tune, so the key is compared directly; for another key `out` stays unchanged.
bool synthMusic(const std::string& key, ag::Sound& out) {
    if (key != "tune") {
        return false;
    }
    out = tune();
    return true;
}

} // namespace art
