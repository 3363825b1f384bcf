/*
 * Turns the settings into text and back, and keeps the values in force in one process-wide state
 * beside the host's store. load reads the store, checks the text with parse and pushes the result
 * out to Sound_Flag and the audio; the setters go the other way, changing the state and then
 * writing it through save and format. The sound switch is the exception: its live value is
 * Sound_Flag, which current() merges in before anything is saved. setStore has to come before
 * load, or load finds no store and applies the defaults.
 */
#include "scenes/Settings.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/table_lines.h"
#include "scenes/Globals.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFormatName = "earclinic settings";
constexpr const char* kSound = "sound";
constexpr const char* kMusic = "music";
constexpr const char* kOneFinger = "one finger";
constexpr const char* kEnd = "end";

struct State {
    std::unique_ptr<SettingsStore> store;
    GameSettings values;
};

State& state() {
    static State s;
    return s;
}

// "on" or "off", nothing else.
bool parseSwitch(const std::string& text, bool& on) {
    if (text == "on" || text == "off") {
        on = text == "on";
        return true;
    }
    return false;
}

// A plain decimal in 0..1 ("0", "1", "0.25", "1.00"): no sign, exponent or locale.
bool parseFactor(const std::string& text, float& factor) {
    // Without a dot the whole text becomes the integer part and the fraction stays empty. "0.25"
    // splits into "0" and "25".
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // One digit must stand before the dot, and one to six after it if there is a dot, so ".5",
    // "1." and "10" are refused.
    if (whole.size() != 1 || (dot != std::string::npos && fraction.empty()) || fraction.size() > 6)
        return false;
    double value = 0;
    // The digits are read as one integer and scaled down afterwards: "0.25" gives 025, which is
    // 25, and two divisions by ten make 0.25. A second dot is caught here as a non-digit.
    for (const char c : whole + fraction) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    for (std::size_t i = 0; i < fraction.size(); ++i)
        value /= 10;
    // The form alone still lets through "1.01" or "7", so the range needs its own test.
    if (value > 1)
        return false;
    factor = static_cast<float>(value);
    return true;
}

void applyFactor(float factor) {
    eng::Director::instance().audio().setMusicFactor(factor);
}

} // namespace

std::string Settings::format(const GameSettings& values) {
    char music[16];
    // Two decimals are kept, so a factor of 0.333 comes back as 0.33 at the next start.
    std::snprintf(music, sizeof music, "%.2f", static_cast<double>(values.musicFactor));
    std::string text = "# Ear Clinic settings: written by the game, read at every start\n";
    text += std::string(kFormatName) + "\t" + std::to_string(kVersion) + "\n";
    text += std::string(kSound) + "\t" + (values.soundOff ? "off" : "on") + "\n";
    text += std::string(kMusic) + "\t" + music + "\n";
    text += std::string(kOneFinger) + "\t" + (values.oneFinger ? "on" : "off") + "\n";
    text += std::string(kEnd) + "\n";
    return text;
}

// Error must be empty on entry, because text left in it counts as a failure once the lines are
// read. Values is written only on success, so a refused text leaves the caller's settings alone.
bool Settings::parse(const std::string& text, GameSettings& values, std::string& error) {
    if (text.size() > kLargestText) {
        error = std::to_string(text.size()) + " bytes, more than a settings text's " +
                std::to_string(kLargestText);
        return false;
    }
    GameSettings read;
    bool header = false, ended = false, sound = false, music = false, finger = false;
    std::istringstream in(text);
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        const std::string at = "line " + std::to_string(number) + ": ";
        // Any record after the end line makes the text invalid, even a well-formed one.
        if (ended) {
            error = at + "more after the end";
            return false;
        }
        const std::vector<std::string> fields = eng::splitTabs(line);
        const std::string& key = fields[0];
        if (!header) {
            if (fields.size() != 2 || key != kFormatName) {
                error = at + "not a settings text (it starts with '" + kFormatName + "')";
                return false;
            }
            if (fields[1] != std::to_string(kVersion)) {
                error = at + "version " + fields[1] + ", this game reads version " +
                        std::to_string(kVersion);
                return false;
            }
            header = true;
            return true;
        }
        // An end line carrying a value does not match here; with two fields it goes on to fail as
        // an unknown key.
        if (key == kEnd && fields.size() == 1) {
            ended = true;
            return true;
        }
        if (fields.size() != 2) {
            error = at + "expected a key and a value between tabs";
            return false;
        }
        // The pointer picks the flag for this key. Null means an unknown key, a flag already set
        // means a duplicate, and the three flags together later show whether a key is missing.
        bool* seen = key == kSound       ? &sound
                     : key == kMusic     ? &music
                     : key == kOneFinger ? &finger
                                         : nullptr;
        if (seen == nullptr) {
            error = at + "unknown key '" + key + "'";
            return false;
        }
        if (*seen) {
            error = at + "'" + key + "' given twice";
            return false;
        }
        *seen = true;
        bool on = false;
        // A music value goes straight into read, so only the two switches need storing below.
        const bool ok =
            key == kMusic ? parseFactor(fields[1], read.musicFactor) : parseSwitch(fields[1], on);
        if (!ok) {
            error = at + "'" + key + "' cannot be '" + fields[1] + "' (" +
                    (key == kMusic ? "a number 0..1" : "on or off") + ")";
            return false;
        }
        // The text says whether sound is on while the field says whether it is off, hence the
        // inversion: "off" gives soundOff true.
        if (key == kSound)
            read.soundOff = !on;
        else if (key == kOneFinger)
            read.oneFinger = on;
        return true;
    });
    // A line's own error comes first, since the checks below would otherwise replace it with a
    // vaguer one.
    if (!error.empty())
        return false;
    if (!header) {
        error = "empty";
        return false;
    }
    if (!ended) {
        error = "cut short (no 'end' line)";
        return false;
    }
    if (!(sound && music && finger)) {
        // When several keys are missing, only the first is named, in the order sound, music, one
        // finger.
        error = std::string("no '") + (!sound ? kSound : !music ? kMusic : kOneFinger) + "' line";
        return false;
    }
    values = read;
    return true;
}

void Settings::setStore(std::unique_ptr<SettingsStore> store) {
    state().store = std::move(store);
}

SettingsStore* Settings::store() {
    return state().store.get();
}

const GameSettings& Settings::load() {
    State& s = state();
    // Starting from the defaults covers a missing store, an empty one and a refused text alike,
    // and drops values from an earlier load.
    s.values = GameSettings{};
    if (s.store) {
        std::string text, error;
        const SettingsStore::Read read = s.store->read(text, error);
        GameSettings values;
        // The text is parsed only when the store found one; after a failed read, error still holds
        // the store's own message for the log.
        const bool usable = read == SettingsStore::Read::Found && parse(text, values, error);
        if (usable)
            s.values = values;
        else if (read != SettingsStore::Read::Missing)
            eng::log("settings: %s: %s; the defaults are used", s.store->where().c_str(),
                     error.c_str());
    }
    Sound_Flag = s.values.soundOff;
    applyFactor(s.values.musicFactor);
    return s.values;
}

GameSettings Settings::current() {
    GameSettings values = state().values;
    // The stored soundOff may be out of date, because the sound switch changes Sound_Flag
    // directly.
    values.soundOff = Sound_Flag;
    return values;
}

float Settings::musicFactor() {
    return state().values.musicFactor;
}

bool Settings::oneFinger() {
    return state().values.oneFinger;
}

void Settings::setMusicFactor(float factor) {
    // Clamping keeps the saved number within what parseFactor accepts: 1.5 becomes 1 and -0.2
    // becomes 0.
    state().values.musicFactor = std::clamp(factor, 0.0f, 1.0f);
    applyFactor(state().values.musicFactor);
    save();
}

void Settings::setOneFinger(bool on) {
    state().values.oneFinger = on;
    save();
}

void Settings::save() {
    State& s = state();
    if (!s.store)
        return;
    std::string error;
    // A failed write is only logged; the values stay in force for this run.
    if (!s.store->write(format(current()), error))
        eng::log("settings: cannot keep them in %s: %s", s.store->where().c_str(), error.c_str());
}

void Settings::reset() {
    // Only the values held here change: Sound_Flag and the audio's factor are not touched, and
    // nothing is saved.
    state().values = GameSettings{};
}
