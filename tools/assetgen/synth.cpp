/*
 * Builds mono sounds in memory and converts them to and from 16-bit WAV data. The generators fill
 * a temporary source buffer and pass it to one shared mixing step, which shapes it with an
 * envelope and adds it to the samples. The whole-buffer steps act on what has been mixed so far,
 * so order matters: a tone added after normalizing is not scaled. Samples are floats that may
 * exceed full scale while layers pile up, and are clamped only when the WAV bytes are written.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ag {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, not radians, and only its fraction is used, so it may grow without limit;
// -0.25 reads as 0.75. The square swings between 0.7 and -0.7, while the other shapes reach full
// scale.
double waveAt(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Triangle:
        return 4 * std::fabs(p - 0.5) - 1;
    case Wave::Square:
        return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

// WAV numbers are little-endian, so the low byte goes first; -2 is written as fe ff.
void put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}
} // namespace

// A negative length gives an empty buffer, and a part sample is cut off: 0.25 s makes 5512
// samples.
Sound::Sound(double seconds, std::uint64_t seed)
    : samples_(static_cast<std::size_t>(std::max(0.0, seconds) * kRate), 0.0f), rng_(seed) {}

// Adds the source, scaled by amplitude and envelope, from the start time on. Whatever falls
// outside the buffer is dropped, so a layer never lengthens the sound.
void Sound::mix(double start, double dur, double amp, double decay, double attack,
                const std::vector<float>& source) {
    const long first = static_cast<long>(start * kRate);
    // The closing ramp lasts 10 ms, or 30% of a short layer: 6 ms for one of 20 ms.
    const double release = std::min(0.01, dur * 0.3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const long at = first + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(samples_.size())) {
            continue;
        }
        // Time runs from the start of the layer, not of the buffer. A decay of 10 leaves about 37%
        // of the level after 0.1 s.
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-decay * t);
        // With an attack of 0 this branch is never entered, so there is no division by zero.
        if (t < attack) {
            env *= t / attack;
        }
        if (t > dur - release) {
            env *= std::max(0.0, (dur - t) / release);
        }
        samples_[at] += static_cast<float>(amp * env * source[i]);
    }
}

void Sound::tone(double start, double dur, double f0, double f1, double amp, Wave wave,
                 double decay, double attack) {
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    std::vector<float> src(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Equal times give equal frequency ratios: a glide from 880 to 220 Hz passes 440 halfway.
        // Both frequencies must be positive.
        const double f = f0 * std::pow(f1 / f0, t); // exponential glide sounds even
        src[i] = static_cast<float>(waveAt(wave, phase));
        // Summing the phase step by step keeps the waveform continuous while the frequency
        // changes.
        phase += f / kRate;
    }
    mix(start, dur, amp, decay, attack, src);
}

// The random generator runs on from call to call, so reordering noise layers, or changing the
// length of an earlier one, alters the later ones.
void Sound::noise(double start, double dur, double amp, double cutoff, double decay,
                  double attack) {
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    std::vector<float> src(n);
    // Share of the way the filter moves towards each new random value: about 0.68 for 4000 Hz. At
    // 1 the noise passes unfiltered.
    const double k = cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / kRate) : 1.0;
    double y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        y += k * ((rng_.next() * 2 - 1) - y);
        src[i] = static_cast<float>(y);
    }
    // A low-passed noise is quieter; bring it back near full scale before the amplitude.
    float peak = 0;
    for (float v : src) {
        peak = std::max(peak, std::fabs(v));
    }
    if (peak > 0) {
        for (float& v : src) {
            v /= peak;
        }
    }
    mix(start, dur, amp, decay, attack, src);
}

// The gain swings between 1 and 1 - depth: a depth of 0.4 starts at 0.8 and moves between 1 and
// 0.6.
void Sound::tremolo(double rate, double depth) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples_[i] *= static_cast<float>(1 - depth * 0.5 * (1 + std::sin(kTwoPi * rate * t)));
    }
}

void Sound::normalize(double peak) {
    float top = 0;
    for (float v : samples_) {
        top = std::max(top, std::fabs(v));
    }
    // A silent or empty buffer stays as it is, as there is no peak to divide by.
    if (top <= 0) {
        return;
    }
    const float k = static_cast<float>(peak / top);
    for (float& v : samples_) {
        v *= k;
    }
}

void Sound::fadeEdges(double seconds) {
    // Limiting each fade to half the buffer keeps the two from overlapping.
    const std::size_t n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}

// Shortens the sound by the fade: 2 s with a 0.5 s fade leaves 1.5 s. The first sample becomes the
// one that used to follow the new last sample, so the wrap continues the original waveform.
void Sound::makeLoop(double seconds) {
    const std::size_t n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kRate));
    const std::size_t keep = samples_.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Equal-power cross-fade of the tail into the head.
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double in = std::sin(t * kTwoPi / 4), out = std::cos(t * kTwoPi / 4);
        samples_[i] = static_cast<float>(samples_[i] * in + samples_[keep + i] * out);
    }
    samples_.resize(keep);
}

// At factor 1.5, output sample 3 reads position 4.5, midway between samples 4 and 5. The factor
// must be above zero, and the result starts with the default noise seed, not this sound's.
Sound Sound::faster(double factor) const {
    std::vector<float> out(static_cast<std::size_t>(static_cast<double>(samples_.size()) / factor));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double src = static_cast<double>(i) * factor;
        const std::size_t j = static_cast<std::size_t>(src);
        const double f = src - static_cast<double>(j);
        const float a = samples_[std::min(j, samples_.size() - 1)];
        const float b = samples_[std::min(j + 1, samples_.size() - 1)];
        out[i] = static_cast<float>(a + (b - a) * f);
    }
    return Sound(std::move(out));
}

std::string Sound::wav() const {
    std::string out;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the samples.
    put32(out, 36 + bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, bytes);
    for (float v : samples_) {
        // Without the clamp, a sample of 1.2 would overflow 16 bits and wrap to a negative value.
        const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        put16(out, static_cast<int>(std::lround(c * 32767)));
    }
    return out;
}

Sound readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the WAV file");
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The casts to unsigned char stop bytes from 0x80 up from being sign-extended.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(data[at])) |
               (static_cast<unsigned>(static_cast<unsigned char>(data[at + 1])) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error(path + ": not a WAV file");
    }
    unsigned channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    // Walks the chunks, each with a 4-byte id and a 4-byte size, until the sound data is found;
    // unknown ones are skipped.
    while (at + 8 <= data.size()) {
        const std::string id = data.substr(at, 4);
        std::size_t size = u32(at + 4);
        // espeak-ng streams its output and leaves the data size at its 0x7fffffff placeholder.
        size = std::min(size, data.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            channels = u16(at + 10);
            rate = u32(at + 12);
            bits = u16(at + 22);
        } else if (id == "data") {
            // The format chunk has to come before the data; otherwise these fields are still zero
            // and the file is rejected.
            if (bits != 16 || channels == 0 || rate == 0) {
                throw std::runtime_error(path + ": only 16-bit PCM WAV files are read");
            }
            std::vector<float> raw;
            // Steps one frame at a time and reads its first channel: 4 bytes per step for stereo.
            // An incomplete last frame is dropped.
            for (std::size_t i = 0; i + 2 * channels <= size; i += 2 * channels) {
                raw.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at + 8 + i))) /
                              32768.0f);
            }
            if (rate == static_cast<unsigned>(Sound::kRate)) {
                return Sound(std::move(raw));
            }
            std::vector<float> out(
                static_cast<std::size_t>(static_cast<double>(raw.size()) * Sound::kRate / rate));
            for (std::size_t i = 0; i < out.size(); ++i) {
                // From 16000 Hz, output sample 100 reads position 72.56 of the source.
                const double src = static_cast<double>(i) * rate / Sound::kRate;
                const std::size_t j = static_cast<std::size_t>(src);
                const double f = src - static_cast<double>(j);
                const float a = raw[std::min(j, raw.size() - 1)];
                const float b = raw[std::min(j + 1, raw.size() - 1)];
                out[i] = static_cast<float>(a + (b - a) * f);
            }
            return Sound(std::move(out));
        }
        // Chunks are padded to an even length, so one of 5 bytes advances by 14.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + ": WAV file without sound data");
}

} // namespace ag
