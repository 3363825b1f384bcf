/*
 * Works out how long a sound plays from header fields alone. SoundLengths::seconds looks in its
 * map first; on a miss it resolves the name to a file for readSoundLength, which picks a parser by
 * the first four bytes: oggSeconds gets the head and the tail, wavSeconds the whole file. A
 * failure comes back as -1 and is kept like a length, so a later call with that name does not
 * touch the file again.
 */
#include "app/harness/sound_length.h"

#include "engine/asset_path.h"
#include "engine/audio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace earclinic::harness {

namespace {

// Ogg pages are at most 65307 bytes: the last one starts within this many bytes of the end.
constexpr std::size_t kOggTail = 65536;
constexpr std::size_t kOggHead = 4096;

// Builds the value from the highest byte down: 44 AC 00 00 gives 0xAC44 = 44100. There is no
// bounds check here, so callers first make sure that at + size fits.
std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

double wavSeconds(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return -1.0;
    }
    std::uint64_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint64_t size = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 12 <= bytes.size()) {
            // The byte rate follows format (2 bytes), channels (2) and sample rate (4). At 88200,
            // a data chunk of 176400 bytes plays 2 s.
            byteRate = littleEndian(bytes, body + 8, 4);
        } else if (id == "data") {
            // A writer that could not seek back leaves the size too large: count what is there.
            const std::uint64_t there = std::min<std::uint64_t>(size, bytes.size() - body);
            return byteRate == 0 ? -1.0
                                 : static_cast<double>(there) / static_cast<double>(byteRate);
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    return -1.0;
}

double oggSeconds(const std::string& head, const std::string& tail) {
    // First page: 27 header bytes, the segment table, then the "\x01vorbis" packet whose
    // sample rate follows version (4 bytes) and channels (1 byte).
    if (head.size() < 28 || head.compare(0, 4, "OggS") != 0) {
        return -1.0;
    }
    // Byte 26 counts the one-byte entries of the segment table: with one entry the packet starts
    // at 28 and the rate at 40. The cast keeps counts above 127 from turning negative.
    const std::size_t packet = 27 + static_cast<unsigned char>(head[26]);
    if (head.size() < packet + 16 || head.compare(packet, 7, "\x01vorbis") != 0) {
        return -1.0;
    }
    const std::uint64_t rate = littleEndian(head, packet + 12, 4);
    const std::size_t last = tail.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) {
        return -1.0;
    }
    const auto samples = static_cast<std::int64_t>(littleEndian(tail, last + 6, 8));
    // A granule position of -1 marks a page on which no packet ends, so it gives no length.
    return samples < 0 ? -1.0 : static_cast<double>(samples) / static_cast<double>(rate);
}

double readSoundLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return -1.0;
    }
    const auto size = static_cast<std::size_t>(in.tellg());
    const auto read = [&](std::size_t from, std::size_t count) {
        std::string bytes(count, '\0');
        in.seekg(static_cast<std::streamoff>(from));
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        // Keeps only the bytes really read, so the parsers' size checks notice a short read.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    };
    const std::string head = read(0, std::min(size, kOggHead));
    if (head.compare(0, 4, "OggS") == 0) {
        const std::size_t tail = std::min(size, kOggTail);
        return oggSeconds(head, read(size - tail, tail));
    }
    return wavSeconds(read(0, size));
}

double SoundLengths::seconds(const std::string& name) {
    const auto found = known_.find(name);
    if (found != known_.end()) {
        return found->second;
    }
    double length = -1.0;
    if (eng::AssetPath::isSet()) {
        try {
            length = readSoundLength(eng::Audio::resolve(name));
        } catch (const std::exception&) {
            length = -1.0;
        }
    }
    known_.emplace(name, length);
    return length;
}

} // namespace earclinic::harness
