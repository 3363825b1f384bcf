/*
 * Builds the asset pack from two tables and the particle definitions, checks a finished pack, and
 * draws its images on one sheet. Generation draws images first, then particle files, then sounds,
 * and worker threads share out the drawing and encoding while the manifest is assembled on the
 * calling thread in table order. The manifest links the three jobs: generation uses the previous
 * one to find stale files and writes the new one last, and both checking and the sheet start by
 * reading it. Generation and the sheet throw on trouble, while checking collects messages so that
 * one run can report many.
 */
#include "tools/assetgen/pack.h"

#include "assets/recipes.h"
#include "engine/asset_error.h"
#include "engine/sound_file.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/files.h"
#include "tools/assetgen/image_table.h"
#include "tools/assetgen/optimise.h"
#include "tools/assetgen/process.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace ag {

namespace fs = std::filesystem;

namespace {

// One row of sounds.tsv. For the kinds patient and cheer the recipe is the text to be spoken; for
// effect and music it is the key of a synthesizer recipe.
struct SoundSpec {
    std::string name;   // as the game asks for it
    std::string kind;   // patient, cheer, effect, music
    std::string recipe; // text or recipe key
    // Kept because an unknown recipe is only noticed later, on a worker thread, and the error must
    // still point at the table row.
    int line = 0;
};

// One manifest row, used both when writing the pack and when reading it back. Width and height
// stay 0 for anything that is not an image.
struct ManifestLine {
    std::string file;
    int width = 0, height = 0;
    std::string role;
};

// Reads the rows in file order and throws at the first bad one, with path and line number, so a
// caller never gets a partial table.
std::vector<SoundSpec> readSoundTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the sound table");
    }
    std::vector<SoundSpec> out;
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        // The carriage return goes before the blank-line test; otherwise an empty line of a CRLF
        // file would count as a malformed row, and recipes would end in a stray character.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream f(line);
        SoundSpec s;
        s.line = number;
        const std::string where = path + ":" + std::to_string(number);
        // The third read has no tab delimiter, so the recipe takes the rest of the line, further
        // tabs included. An empty kind passes here and is refused by the kind check below.
        if (!std::getline(f, s.name, '\t') || !std::getline(f, s.kind, '\t') ||
            !std::getline(f, s.recipe) || s.name.empty() || s.recipe.empty()) {
            throw std::runtime_error(where + ": expected name, kind and recipe separated by tabs");
        }
        if (s.kind != "patient" && s.kind != "cheer" && s.kind != "effect" && s.kind != "music") {
            throw std::runtime_error(where + ": unknown kind '" + s.kind +
                                     "' (patient, cheer, effect or music)");
        }
        if (!seen.insert(s.name).second) {
            throw std::runtime_error(where + ": '" + s.name + "' is listed twice");
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Cuts at the last dot only: "a.b.wav" gives "a.b", and a name without a dot comes back whole.
std::string stemOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The stored file of a sound: effects as WAV, speech and music as Ogg Vorbis.
std::string storedSoundName(const SoundSpec& s) {
    return stemOf(s.name) + (s.kind == "effect" ? ".wav" : ".ogg");
}

// A stable serial number for the Ogg stream, so that encoding is reproducible.
unsigned serialFor(const std::string& name) {
    // Each byte is mixed in by exclusive-or and a multiplication that wraps, which is well defined
    // for unsigned values. The result depends on the name alone, not on table position or time.
    unsigned h = 2166136261u;
    for (unsigned char ch : name) {
        h = (h ^ ch) * 16777619u;
    }
    // Clears the top bit so that the serial also fits a signed 32-bit integer. An empty name, for
    // instance, gives 2166136261 - 2147483648 = 18652613.
    return h & 0x7fffffff;
}

// Runs `work(i)` for i in [0, n) on `jobs` threads; the first exception is rethrown.
void parallelFor(std::size_t n, int jobs, const std::function<void(std::size_t)>& work) {
    // The shared counter hands each index to exactly one thread, so a slow item holds up only the
    // thread that took it. Work for different indexes must not write to the same file or object.
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::string firstError;
    auto worker = [&] {
        for (std::size_t i = next++; i < n; i = next++) {
            try {
                work(i);
            } catch (const std::exception& e) {
                // A failure does not stop the other items; they still run, and only the message
                // caught first is kept. First means first in time, which need not be the lowest
                // index.
                std::lock_guard<std::mutex> lock(m);
                if (firstError.empty()) {
                    firstError = e.what();
                }
            }
        }
    };
    std::vector<std::thread> threads;
    // Never more threads than items and never fewer than one: 8 jobs for 3 items start 3 threads,
    // and 0 items start one that finds nothing to do.
    const int count = std::max(1, std::min<int>(jobs, static_cast<int>(n)));
    for (int t = 0; t < count; ++t) {
        threads.emplace_back(worker);
    }
    // All threads are joined before the error is looked at, so it can be read without the lock and
    // no thread outlives the locals it refers to.
    for (auto& t : threads) {
        t.join();
    }
    if (!firstError.empty()) {
        // Only the text survives the trip between threads: whatever type was thrown, the caller
        // gets a std::runtime_error.
        throw std::runtime_error(firstError);
    }
}

// Speech at quality 0 (about 40 kbit/s here, 22 kHz mono): the lines stay clear and come a third
// smaller than at 4. The tune keeps 4: it plays under every scene, and a low rate smears its
// chords. Either way the stream keeps every sample: its length is exact.
constexpr const char* kSpeechQuality = "0";
// Both qualities are strings because they go straight onto the encoder's command line.
constexpr const char* kMusicQuality = "4";

// Encodes through scratch files: the sound becomes a WAV in the work folder, the encoder turns
// that into an Ogg beside it, and only then is the result copied to the pack. A failed encoder
// therefore leaves the target as it was.
void encodeOgg(const PackOptions& o, const Sound& sound, const char* quality, const fs::path& work,
               const std::string& stored, const fs::path& target) {
    // The suffix is added to the stored name, so "hello.ogg" is encoded from "hello.ogg.wav" and
    // does not overwrite the "hello.speech.wav" that speak() makes.
    const fs::path wav = work / (stored + ".wav");
    const fs::path ogg = work / stored;
    writeIfChanged(wav, sound.wav());
    // The serial is passed explicitly because it becomes part of the stream: a varying one would
    // change the bytes on each run, and the target would be rewritten for nothing.
    const int rc =
        runProgram({o.oggenc, "-Q", "-q", quality, "-s", std::to_string(serialFor(stored)), "-o",
                    ogg.string(), wav.string()});
    if (rc != 0) {
        throw std::runtime_error(stored + ": " + o.oggenc + " failed (status " +
                                 std::to_string(rc) + "); is vorbis-tools installed?");
    }
    writeIfChanged(target, readFile(ogg));
}

// Has the synthesizer speak the recipe text into a scratch WAV, then adjusts speed, silence and
// level in memory. Handles patient and cheer; any kind other than patient gets the cheer voice.
Sound speak(const PackOptions& o, const SoundSpec& s, const fs::path& work) {
    const fs::path raw = work / (stemOf(s.name) + ".speech.wav");
    // The patient is a child: a female voice spoken slowly and low, then played 1.2 times
    // faster, which lifts pitch and formants together the way a child's smaller voice sounds.
    // The praise comes in a bright, quick voice as it is.
    const bool patient = s.kind == "patient";
    const int rc =
        runProgram({o.espeak, "-v", patient ? "en-us+f4" : "en-us+f2", "-p", patient ? "62" : "72",
                    "-s", patient ? "128" : "165", "-a", "160", "-w", raw.string(), s.recipe});
    if (rc != 0) {
        throw std::runtime_error(s.name + ": " + o.espeak + " failed (status " +
                                 std::to_string(rc) + "); is espeak-ng installed?");
    }
    // The speed change comes before the padding below, so the pauses keep their length. A patient
    // line spoken at 128 words a minute ends up at about 128 x 1.2 = 154.
    Sound voice = readWav(raw.string()).faster(patient ? 1.2 : 1.0);
    // Trim the synthesizer's silence, then leave a short breath at each end.
    auto& v = voice.samples();
    // The range [a, b) shrinks to the audible part. Samples 0, 0.005, 0.3, -0.2, 0.001 give a = 2
    // and b = 4, which keeps two. If every sample is below the threshold, a meets b and only the
    // padding is left.
    std::size_t a = 0, b = v.size();
    while (a < b && std::fabs(v[a]) < 0.01f) {
        ++a;
    }
    while (b > a && std::fabs(v[b - 1]) < 0.01f) {
        --b;
    }
    // Starts with 0.03 seconds of silence, and the resize after the voice adds 0.08 more, so one
    // second of speech becomes 1.11 seconds.
    std::vector<float> trimmed(static_cast<std::size_t>(0.03 * Sound::kRate), 0.0f);
    trimmed.insert(trimmed.end(), v.begin() + static_cast<long>(a),
                   v.begin() + static_cast<long>(b));
    trimmed.resize(trimmed.size() + static_cast<std::size_t>(0.08 * Sound::kRate), 0.0f);
    Sound out(std::move(trimmed));
    out.normalize(0.89);
    out.fadeEdges(0.01);
    return out;
}

} // namespace

// Each stage checks its references before or while it writes, and throws at the first stage that
// fails. The manifest comes last, so after a failure the old one is still there for the next run
// to find stale files with.
void generatePack(const PackOptions& o) {
    const fs::path src(o.sources), dst(o.output);
    fs::create_directories(dst);
    // Scratch files stay out of the pack: the folder holds exactly what the manifest lists.
    const fs::path work = o.work.empty() ? fs::path(dst.string() + ".work") : fs::path(o.work);
    fs::create_directories(work);

    // Images.
    const auto images = readImageTable((src / "images.tsv").string());
    const DrawerTable& drawers = allDrawers();
    // Every drawer is looked up before any thread starts, so a misspelt name fails at once with
    // its table line, and the workers can call what find() returns without testing it.
    for (const ImageSpec& s : images) {
        if (!drawers.find(s.drawer)) {
            throw std::runtime_error((src / "images.tsv").string() + ":" + std::to_string(s.line) +
                                     ": no drawer named '" + s.drawer + "' for " + s.name);
        }
    }
    const PngOptimiser optimiser(o.optipng,
                                 o.pngCache.empty() ? (work / "png-cache").string() : o.pngCache);
    parallelFor(images.size(), o.jobs, [&](std::size_t i) {
        const ImageSpec& s = images[i];
        Canvas c(s.width, s.height);
        drawers.find(s.drawer)(c, s);
        // The drawing goes to a scratch file and is read back as bytes, because the optimiser
        // takes the PNG's content; the pack folder receives just the final result.
        const fs::path tmp = work / (s.name + ".png.tmp");
        c.writePng(tmp.string());
        writeIfChanged(dst / s.name, optimiser.optimise(readFile(tmp), s.name));
        fs::remove(tmp);
    });

    // Filled from the table after the workers are done, not by them, so the row order does not
    // depend on which thread finished first.
    std::vector<ManifestLine> manifest;
    for (const ImageSpec& s : images) {
        manifest.push_back({s.name, s.width, s.height, s.role});
    }

    // Particle definitions; each texture must be an image of the pack.
    std::set<std::string> imageNames;
    for (const ImageSpec& s : images) {
        imageNames.insert(s.name);
    }
    // Textures are matched against the names in the image table, so a particle file cannot refer
    // to a picture this run did not make.
    for (const ParticleDef& d : art::particles()) {
        if (!imageNames.count(d.texture)) {
            throw std::runtime_error(d.name + ": texture '" + d.texture +
                                     "' is not an image of the pack");
        }
        writeIfChanged(dst / d.name, particlePlist(d));
        manifest.push_back({d.name, 0, 0, d.role});
    }

    // Sounds.
    const auto sounds = readSoundTable((src / "sounds.tsv").string());
    // With sounds switched off the table is still read and its rows still join the manifest. Sound
    // files of an earlier full run thus count as current and are not deleted as stale below.
    if (o.sounds) {
        parallelFor(sounds.size(), o.jobs, [&](std::size_t i) {
            const SoundSpec& s = sounds[i];
            const std::string stored = storedSoundName(s);
            if (s.kind == "effect") {
                Sound sound(0.0);
                if (!art::synthEffect(s.recipe, sound)) {
                    throw std::runtime_error((src / "sounds.tsv").string() + ":" +
                                             std::to_string(s.line) + ": no effect recipe '" +
                                             s.recipe + "'");
                }
                writeIfChanged(dst / stored, sound.wav());
            } else if (s.kind == "music") {
                Sound sound(0.0);
                if (!art::synthMusic(s.recipe, sound)) {
                    throw std::runtime_error((src / "sounds.tsv").string() + ":" +
                                             std::to_string(s.line) + ": no music recipe '" +
                                             s.recipe + "'");
                }
                encodeOgg(o, sound, kMusicQuality, work, stored, dst / stored);
            } else {
                // Patient and cheer arrive here, since the table reader admits no other kinds.
                encodeOgg(o, speak(o, s, work), kSpeechQuality, work, stored, dst / stored);
            }
        });
    }
    for (const SoundSpec& s : sounds) {
        // Effects appear under the role "sound"; the other kinds use their own name as the role.
        manifest.push_back({storedSoundName(s), 0, 0, s.kind == "effect" ? "sound" : s.kind});
    }

    // Files of an earlier manifest that this one no longer lists are stale: remove them.
    const fs::path manifestPath = dst / "manifest.tsv";
    std::set<std::string> current;
    for (const auto& m : manifest) {
        current.insert(m.file);
    }
    {
        // The old manifest must be read before the new one replaces it. On a first run the file
        // cannot be opened and the loop does nothing.
        std::ifstream old(manifestPath);
        std::string line;
        while (std::getline(old, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            const std::string name = line.substr(0, line.find('\t'));
            // Just plain names are deleted: an entry with a slash or ".." could lead outside the
            // pack folder. Files that no manifest listed are left alone.
            if (!current.count(name) && name.find('/') == std::string::npos &&
                name.find("..") == std::string::npos) {
                // The error code keeps a failed removal from throwing; a stale file that is
                // already gone is no reason to stop.
                std::error_code ec;
                fs::remove(dst / name, ec);
            }
        }
    }

    std::string text = "# Ear Clinic asset pack: name\twidth\theight\trole (sizes 0 for sounds "
                       "and particle files)\n";
    for (const auto& m : manifest) {
        text += m.file + "\t" + std::to_string(m.width) + "\t" + std::to_string(m.height) + "\t" +
                m.role + "\n";
    }
    writeIfChanged(manifestPath, text);
}

// --- checking

namespace {

// Takes the size from the header without decoding. A PNG opens with an 8-byte signature, a 4-byte
// length and the type IHDR, so the width is at byte 16 and the height at byte 20, which is why 24
// bytes are required.
bool readPngSize(const std::string& bytes, int& w, int& h) {
    static const char sig[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string(sig, 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 01 2C is 1 x 256 + 44 = 300. The cast to
    // unsigned char stops bytes from 0x80 up turning negative.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

// The read position for cairo's callback. It borrows the bytes, which must outlive the decoding.
struct ReadState {
    const std::string* bytes;
    std::size_t at;
};

cairo_status_t readFromString(void* closure, unsigned char* data, unsigned int length) {
    auto* s = static_cast<ReadState*>(closure);
    // A request past the end is refused whole instead of being partly filled, which is how a
    // truncated image becomes a decoding error.
    if (s->at + length > s->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(s->bytes->data() + s->at, length, data);
    s->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Decodes a PNG completely; null (and a reason) when it is corrupt or truncated.
cairo_surface_t* decodePng(const std::string& bytes, std::string& why) {
    ReadState state{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readFromString, &state);
    // Cairo reports failure through the surface's status and does not return null, so the status
    // is what must be tested. A surface returned from here belongs to the caller, who destroys it.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        why = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Bad rows are added to the problems and skipped, so the good ones can still be checked. A missing
// file gives one problem and an empty list.
std::vector<ManifestLine> readManifest(const fs::path& path, std::vector<std::string>& problems) {
    std::vector<ManifestLine> out;
    std::ifstream in(path);
    if (!in) {
        problems.push_back(path.string() + ": missing");
        return out;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream f(line);
        ManifestLine m;
        std::string w, h;
        // All four fields must have content to read: a row that stops after the height, or ends in
        // a tab with no role, is malformed.
        if (!std::getline(f, m.file, '\t') || !std::getline(f, w, '\t') ||
            !std::getline(f, h, '\t') || !std::getline(f, m.role)) {
            problems.push_back(path.string() + ":" + std::to_string(number) + ": malformed line");
            continue;
        }
        // std::stoi throws both for text that is no number, such as an empty field, and for one
        // too large for an int.
        try {
            m.width = std::stoi(w);
            m.height = std::stoi(h);
        } catch (const std::exception&) {
            problems.push_back(path.string() + ":" + std::to_string(number) + ": malformed size");
            continue;
        }
        out.push_back(m);
    }
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Why a sound of the pack would not play, or "": the container its name promises, then the
// check the game makes of it at start-up.
std::string soundFault(const std::string& name, const std::string& bytes) {
    if (endsWith(name, ".ogg") && bytes.compare(0, 4, "OggS") != 0) {
        return "not an Ogg file";
    }
    // The length is tested first because comparing from position 8 throws when the string is
    // shorter than that. The Ogg test starts at 0 and has no such need.
    if (endsWith(name, ".wav") && (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 ||
                                   bytes.compare(8, 4, "WAVE") != 0)) {
        return "not a WAV file";
    }
    try {
        (void)eng::probeSound(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              name);
    } catch (const eng::AssetError& e) {
        return e.reason();
    }
    return {};
}

} // namespace

std::vector<std::string> checkPack(const std::string& folder) {
    std::vector<std::string> problems;
    const fs::path dir(folder);
    const auto lines = readManifest(dir / "manifest.tsv", problems);
    // The full set of names is gathered before any file is checked, so a particle file may name a
    // texture that is listed after it.
    std::set<std::string> listed;
    for (const auto& m : lines) {
        listed.insert(m.file);
    }
    for (const auto& m : lines) {
        const fs::path p = dir / m.file;
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) {
            problems.push_back(m.file + ": missing from the pack");
            continue;
        }
        const std::string bytes = readFile(p);
        if (endsWith(m.file, ".png")) {
            int w = 0, h = 0;
            std::string why;
            if (!readPngSize(bytes, w, h)) {
                problems.push_back(m.file + ": not a PNG image");
            } else if (w != m.width || h != m.height) {
                problems.push_back(m.file + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                   " pixels, the manifest says " + std::to_string(m.width) + " x " +
                                   std::to_string(m.height));
            } else if (cairo_surface_t* s = decodePng(bytes, why)) {
                cairo_surface_destroy(s);
            } else {
                problems.push_back(m.file + ": corrupt or truncated PNG (" + why + ")");
            }
        } else if (endsWith(m.file, ".plist")) {
            pugi::xml_document doc;
            const auto r = doc.load_buffer(bytes.data(), bytes.size());
            const pugi::xml_node dict = doc.child("plist").child("dict");
            // Looking up children after a failed parse is harmless, as pugixml hands back empty
            // nodes; the parse result is tested first so the message gives the real cause.
            if (!r) {
                problems.push_back(m.file + ": malformed property list (" +
                                   std::string(r.description()) + " at byte " +
                                   std::to_string(r.offset) + ")");
            } else if (!dict) {
                problems.push_back(m.file + ": property list without a <dict>");
            } else {
                std::string texture;
                bool hasMax = false;
                for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
                    const std::string key = k.text().get();
                    if (key == "textureFileName") {
                        // In a property list the value is the element right after its key. The
                        // parser drops whitespace between elements by default, so the next sibling
                        // is that value; with none there the text is empty and reported below.
                        texture = k.next_sibling().text().get();
                    } else if (key == "maxParticles") {
                        hasMax = true;
                    }
                }
                if (!hasMax) {
                    problems.push_back(m.file + ": no maxParticles");
                }
                if (texture.empty() || !listed.count(texture)) {
                    problems.push_back(m.file + ": texture '" + texture +
                                       "' is not a file of the pack");
                }
            }
        } else if (endsWith(m.file, ".ogg") || endsWith(m.file, ".wav")) {
            if (const std::string why = soundFault(m.file, bytes); !why.empty()) {
                problems.push_back(m.file + ": " + why);
            }
        }
    }
    return problems;
}

// --- contact sheet

void writeContactSheet(const std::string& folder, const std::string& outputPng) {
    // Unlike checkPack(), this stops at the first manifest problem, since a sheet with images left
    // out would mislead.
    std::vector<std::string> problems;
    const fs::path dir(folder);
    auto lines = readManifest(dir / "manifest.tsv", problems);
    if (!problems.empty()) {
        throw std::runtime_error(problems.front());
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const ManifestLine& m) { return !endsWith(m.file, ".png"); }),
                lines.end());
    constexpr int kCell = 180, kLabel = 34, kCols = 12;
    // Rounds up so that a part-filled row counts: 13 images give (13 + 11) / 12 = 2 rows, and a
    // sheet of 2160 x 428 pixels.
    const int rows = static_cast<int>((lines.size() + kCols - 1) / kCols);
    Canvas sheet(kCols * kCell, rows * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    setColor(cr, rgb(0xf4f1ea));
    cairo_paint(cr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int col = static_cast<int>(i % kCols), row = static_cast<int>(i / kCols);
        const double x = col * kCell, y = row * (kCell + kLabel);
        // A checkerboard shows which parts of an image are transparent.
        for (int cy = 0; cy < kCell - 8; cy += 12) {
            for (int cx = 0; cx < kCell - 8; cx += 12) {
                setColor(cr, ((cx + cy) / 12) % 2 ? rgb(0xdddddd) : rgb(0xfafafa));
                // The squares are 12 pixels wide but the field is 172, so the last one in each
                // direction is cut to 172 - 168 = 4.
                cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, std::min(12, kCell - 8 - cx),
                                std::min(12, kCell - 8 - cy));
                cairo_fill(cr);
            }
        }
        std::string why;
        const std::string bytes = readFile(dir / lines[i].file);
        cairo_surface_t* img = decodePng(bytes, why);
        if (img) {
            const double w = cairo_image_surface_get_width(img),
                         h = cairo_image_surface_get_height(img);
            // Shrinks to fit 168 pixels and never enlarges. A 336 x 168 image gets k = 0.5 and is
            // drawn 84 high, starting 6 pixels from the cell's left and 48 from its top.
            const double k = std::min(1.0, (kCell - 12) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, x + kCell / 2.0 - w * k / 2, y + kCell / 2.0 - h * k / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        // An image that cannot be decoded leaves its checkerboard empty and has its name in red,
        // so one bad file does not cost the whole sheet.
        const Color ink = img ? rgb(0x222222) : rgb(0xcc0000);
        text(cr, lines[i].file, x + kCell / 2.0, y + kCell + 10, 12, ink, ink, 0, kCell - 6);
        text(cr,
             std::to_string(lines[i].width) + " x " + std::to_string(lines[i].height) + "  " +
                 lines[i].role,
             x + kCell / 2.0, y + kCell + 25, 10, rgb(0x666666), rgb(0x666666), 0, kCell - 6);
    }
    sheet.writePng(outputPng);
}

} // namespace ag
