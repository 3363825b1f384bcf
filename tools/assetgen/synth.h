// Mono sound buffers and the few synthesis steps the pack's effects and tune are made of.
//
// Times are seconds, amplitudes -1..1. Every step mixes into the buffer (it adds), so an effect
// is a short list of layered calls:
//
//     ag::Sound s(0.25);                                   // a quarter second, silent
//     s.tone(0.0, 0.12, 880, 660, 0.5, ag::Wave::Sine);    // a falling blip
//     s.noise(0.0, 0.05, 0.2, 4000);                       // a soft click on top
//     s.normalize(0.8);
//     std::string wav = s.wav();                           // 16-bit PCM file bytes
//
// Noise comes from ag::Rng with a fixed seed per buffer, so the same recipe gives the same bytes.
#pragma once

#include "tools/assetgen/canvas.h"

#include <string>
#include <vector>

namespace ag {

enum class Wave { Sine, Triangle, Square, Saw };

class Sound {
public:
    static constexpr int kRate = 22050;

    /// A silent buffer of `seconds`, with its own noise seed.
    explicit Sound(double seconds, std::uint64_t seed = 1);
    /// Wraps existing samples.
    explicit Sound(std::vector<float> samples) : samples_(std::move(samples)), rng_(1) {}

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// A tone gliding from f0 to f1 Hz, with a short attack and an exponential decay shaped by
    /// `decay` (0: flat until the release, larger: more percussive).
    void tone(double start, double dur, double f0, double f1, double amp, Wave wave,
              double decay = 0.0, double attack = 0.004);
    /// Noise through a one-pole low-pass at `cutoff` Hz (0: white), with the same envelope.
    void noise(double start, double dur, double amp, double cutoff, double decay = 0.0,
               double attack = 0.004);
    /// Multiplies the whole buffer by a slow sine tremolo.
    void tremolo(double rate, double depth);
    /// Scales so that the loudest sample is `peak`.
    void normalize(double peak);
    /// Fades the first and last `seconds` (no click at either end).
    void fadeEdges(double seconds);
    /// Cross-fades the last `seconds` into the start and drops them, so that the buffer loops
    /// without a seam.
    void makeLoop(double seconds);

    /// Played `factor` times faster (pitch and formants rise with it), by linear interpolation.
    Sound faster(double factor) const;

    /// The buffer as a 16-bit PCM mono WAV file.
    std::string wav() const;

private:
    void mix(double start, double dur, double amp, double decay, double attack,
             const std::vector<float>& source);
    std::vector<float> samples_;
    Rng rng_;
};

/// Reads a 16-bit PCM WAV (mono, or the first channel); throws std::runtime_error naming `path`.
/// The samples are resampled to Sound::kRate when the file's rate differs.
Sound readWav(const std::string& path);

} // namespace ag
