#pragma once
// How long a sound of the pack plays, read from its file's header: the `heard` check needs it to
// tell a line that ran to its end from one that was cut.
//
// The pack stores effects as WAV and speech and music as Ogg Vorbis (see the asset generator).
// A WAV's length is its data chunk over its byte rate; an Ogg Vorbis stream's is the granule
// position of its last page (the number of samples per channel) over the sample rate of its
// identification header. Neither needs decoding: each file costs one small read, and the result
// is kept per name. Both are exact integers in the file, so the length is the same on every
// machine and with every audio backend.
//
//     SoundLengths lengths;
//     double s = lengths.seconds("Excelent.m4a");   // < 0: unknown (no pack, unreadable file)
//
// Names resolve as eng::Audio resolves them (the exact name, else stem.ogg, else stem.wav, in
// the asset search path).

#include <map>
#include <string>

namespace earclinic::harness {

// The length in seconds of the sound in `bytes` (a whole WAV file, or the head and the tail of
// an Ogg file, see readSoundLength); < 0 when the bytes are neither.
double wavSeconds(const std::string& bytes);
// `head` holds the first bytes of an Ogg Vorbis file (the identification header is in the first
// page), `tail` the last ones (the last page starts within them).
double oggSeconds(const std::string& head, const std::string& tail);

// The length of the sound file at path, < 0 when it cannot be read or is neither WAV nor Ogg.
double readSoundLength(const std::string& path);

class SoundLengths {
public:
    // The length of the game's sound `name`, < 0 when unknown.
    double seconds(const std::string& name);

private:
    std::map<std::string, double> known_; // by name, unknown ones too
};

} // namespace earclinic::harness
