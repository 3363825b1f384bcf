/*
 * Judges one check of a script against the running game and the event log, and says what was found
 * when it does not hold. evaluate() picks the test by the check's kind. Checks on logged events
 * search forward from a position in the caller's Marks; a positive one that passes moves that
 * position past its match, so repeating it needs a new event, while failed and negative checks
 * leave it in place. Checks on present state read the director, the audio, the globals or a node
 * found by resolveNode() at the moment of the call.
 */
#include "app/harness/checks.h"

#include "app/harness/event_log.h"
#include "app/harness/json_out.h"
#include "app/harness/node_query.h"
#include "app/harness/sound_length.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/progress_timer.h"
#include "engine/transition.h"
#include "kit/ZEBScrollview.h"
#include "scenes/Globals.h"

#include <algorithm>
#include <cmath>

namespace earclinic::harness {

namespace {

// Numbers count as equal within this, which absorbs float noise of positions and volumes.
constexpr double kTolerance = 0.001;

bool compareNumbers(double found, Compare op, double wanted) {
    switch (op) {
    case Compare::Eq:
        return std::fabs(found - wanted) <= kTolerance;
    case Compare::Ne:
        return std::fabs(found - wanted) > kTolerance;
    case Compare::Lt:
        return found < wanted;
    case Compare::Le:
        return found <= wanted + kTolerance;
    case Compare::Gt:
        return found > wanted;
    case Compare::Ge:
        return found >= wanted - kTolerance;
    }
    return false;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A short list of what a search passed over, for the message of a check that found nothing.
template <class List, class Name>
std::string listSince(const List& list, std::size_t from, const char* what, Name name) {
    // An empty stretch after the mark gets its own wording, so the list below has at least one
    // entry to show.
    if (from >= list.size()) {
        return std::string("no ") + what + " since the mark";
    }
    std::string out = std::string("only ") + what + " ";
    constexpr std::size_t kShown = 8;
    for (std::size_t i = from; i < list.size() && i < from + kShown; ++i) {
        out += (i == from ? "" : ", ") + quoted(name(list[i]));
    }
    // With 12 entries and the mark at 2, the loop shows entries 2 to 9 and this adds "and 2 more".
    if (list.size() - from > kShown) {
        out += " and " + std::to_string(list.size() - from - kShown) + " more";
    }
    return out;
}

// The order of the tests decides the answer: an ended game is reported before anything else, and a
// running transition before the plain scene name, with the incoming scene named in the text.
std::string sceneOnStage() {
    eng::Director& director = eng::Director::instance();
    if (director.ended()) {
        return "the game has ended";
    }
    if (const eng::TransitionScene* transition = director.runningTransition()) {
        return "a transition to " +
               (transition->inScene() != nullptr ? EventLog::sceneName(*transition->inScene())
                                                 : std::string("nothing")) +
               " in progress";
    }
    if (director.runningScene() == nullptr) {
        return "no scene";
    }
    return EventLog::sceneName(*director.runningScene());
}

// The music is asked first, then the effects. Marks play no part: the whole log is searched,
// because a loop started long before the latest mark may still be sounding.
bool loopingNow(const std::string& file, const EventLog& log) {
    const eng::Audio& audio = eng::Director::instance().audio();
    if (audio.willPlayMusic() && audio.isMusicLooping() && audio.musicFile() == file) {
        return true;
    }
    for (const SoundStart& s : log.sounds()) {
        // A logged loop proves only that it was started, so the audio is asked by id whether this
        // very start is still active.
        if (!s.music && s.loop && s.file == file && audio.isEffectActive(s.id)) {
            return true;
        }
    }
    return false;
}

// The frames a start must play to count as heard: `wanted` seconds, or the whole sound when it
// is a one-shot shorter than that; at least one frame, so a sound stopped in the frame it
// started is never heard.
std::int64_t framesWanted(const SoundStart& s, double wanted, SoundLengths* lengths) {
    // A negative length stands for unknown, as does a missing lengths object, and the wanted time
    // is then kept uncut. With 2 s wanted, a one-shot of 0.5 s needs 30 frames, while a loop of
    // the same length still needs all 120.
    const double length = lengths != nullptr ? lengths->seconds(s.file) : -1.0;
    const double seconds = !s.loop && length >= 0.0 && length < wanted ? length : wanted;
    return std::max<std::int64_t>(1, std::llround(seconds * 60.0));
}

std::string secondsText(std::int64_t frames) {
    return formatNumber(static_cast<double>(frames) / 60.0) + " s";
}

// Passes on the earliest start since the mark that played long enough, whether it has stopped or
// not. If there is none, the message describes the first start of the file, or lists the other
// sounds when the file never started.
Outcome heardCheck(const Check& check, const EventLog& log, Marks& marks, SoundLengths* lengths) {
    Outcome out;
    const std::vector<SoundStart>& sounds = log.sounds();
    std::size_t first = sounds.size(); // the first start of the file since the mark
    int starts = 0;
    for (std::size_t i = marks.sound; i < sounds.size(); ++i) {
        const SoundStart& s = sounds[i];
        if (s.file != check.text) {
            continue;
        }
        // A negative stop frame means the sound has not been stopped. Its playing time is then
        // counted up to the log's current frame, so a check that fails now can pass some frames
        // later.
        const std::int64_t until = s.stopped >= 0 ? s.stopped : log.frame();
        if (until - s.frame >= framesWanted(s, check.value.number, lengths)) {
            out.ok = true;
            // Starts of the file that were too short and lie before this one are passed over for
            // good as well.
            marks.sound = i + 1;
            return out;
        }
        // starts++ yields 0 only once, so the index of the first short start is kept while the
        // later ones just raise the count.
        first = starts++ == 0 ? i : first;
    }
    if (starts == 0) {
        out.found = listSince(sounds, marks.sound, "sounds started",
                              [](const SoundStart& s) { return s.file; });
        return out;
    }
    const SoundStart& s = sounds[first];
    const std::int64_t wanted = framesWanted(s, check.value.number, lengths);
    out.found = "it started at frame " + std::to_string(s.frame);
    if (s.stopped >= 0) {
        out.found += ", stopped at frame " + std::to_string(s.stopped) + ": played " +
                     secondsText(s.stopped - s.frame) + " of the " + secondsText(wanted) +
                     " wanted";
    } else {
        out.found += " and has played " + secondsText(log.frame() - s.frame) + " of the " +
                     secondsText(wanted) + " wanted so far";
    }
    // Three starts, for example, give "(and 2 later starts, none heard either)".
    if (starts > 1) {
        out.found += " (and " + std::to_string(starts - 1) + " later start" +
                     (starts > 2 ? "s" : "") + ", none heard either)";
    }
    return out;
}

// Gives every global as a number so that one comparison serves them all, with a bool as 1 or 0.
// The name is not verified here: whatever is not one of the two tested names reads getposY.
double globalValue(const std::string& name) {
    if (name == "Sound_Flag") {
        return Sound_Flag ? 1.0 : 0.0;
    }
    if (name == "Character_Selected") {
        return static_cast<double>(Character_Selected);
    }
    return static_cast<double>(getposY);
}

// Finds the node, turns the wanted property into a number and compares it. Image is text and is
// settled inside its own case; a node of the wrong type for Emitting or Percentage returns early
// with its class name as the explanation.
Outcome nodeCheck(const Check& check) {
    Outcome out;
    std::string why;
    const eng::Node* node = resolveNode(check.node, why);
    if (node == nullptr) {
        // Set only here, which lets the caller tell a missing node from one whose value differs.
        out.noMatch = true;
        out.found = why;
        return out;
    }
    double found = 0.0;
    switch (check.prop) {
    case Prop::Image: {
        const std::string image = imageOf(node);
        // Both sides are booleans: Eq wants the names to match, and any other operator counts as
        // "not equal". With Ne, a found "b.png" against "a.png" gives false == false, which
        // passes.
        out.ok = (image == check.value.text) == (check.op == Compare::Eq);
        out.found = image.empty() ? "no image" : quoted(image);
        return out;
    }
    case Prop::Emitting: {
        bool emitting = false;
        if (!particleState(node, emitting)) {
            out.found = std::string("a ") + node->className() + ", not a particle system";
            return out;
        }
        found = emitting ? 1.0 : 0.0;
        break;
    }
    case Prop::X:
        found = node->getPositionX();
        break;
    case Prop::Y:
        found = node->getPositionY();
        break;
    case Prop::ScaleX:
        found = node->getScaleX();
        break;
    case Prop::ScaleY:
        found = node->getScaleY();
        break;
    case Prop::Rotation:
        found = node->getRotation();
        break;
    case Prop::Opacity:
        found = node->getOpacity();
        break;
    case Prop::Visible:
        found = node->isVisible() ? 1.0 : 0.0;
        break;
    case Prop::Z:
        found = node->getZOrder();
        break;
    case Prop::Tag:
        found = node->getTag();
        break;
    case Prop::Running:
        found = static_cast<double>(node->numberOfRunningActions());
        break;
    case Prop::Percentage: {
        const auto* timer = dynamic_cast<const eng::ProgressTimer*>(node);
        if (timer == nullptr) {
            out.found = std::string("a ") + node->className() + ", not a progress timer";
            return out;
        }
        found = timer->getPercentage();
        break;
    }
    }
    out.ok = compareNumbers(found, check.op, check.value.number);
    // The kind of the wanted value changes only the wording; the comparison above has already been
    // made on numbers.
    if (check.value.kind == Value::Kind::Bool) {
        out.found = found != 0.0 ? "true" : "false";
    } else {
        out.found = formatNumber(found);
    }
    return out;
}

} // namespace

// selector.index counts from 1 and must be at least 1, as only the upper bound is tested here. The
// text in why is written only when null is returned.
eng::Node* resolveNode(const Selector& selector, std::string& why) {
    eng::Node* root = selectorRoot();
    if (root == nullptr) {
        why = "no scene on stage";
        return nullptr;
    }
    const std::vector<eng::Node*> matches = selector.by == Selector::By::Name
                                                ? findByName(root, selector.key)
                                                : findByImage(root, selector.key);
    // With two matches, index 3 ends here with "only 2 nodes", while index 2 goes on to read
    // element 1.
    if (static_cast<std::size_t>(selector.index) > matches.size()) {
        const std::string what = selector.by == Selector::By::Name
                                     ? "named " + selector.key
                                     : "showing \"" + selector.key + "\"";
        why = matches.empty() ? "no node " + what + " in " + EventLog::sceneName(*root)
                              : "only " + std::to_string(matches.size()) + " node" +
                                    (matches.size() == 1 ? " " : "s ") + what + " in " +
                                    EventLog::sceneName(*root);
        return nullptr;
    }
    return matches[static_cast<std::size_t>(selector.index) - 1];
}

Outcome evaluate(const Check& check, const EventLog& log, Marks& marks, SoundLengths* lengths) {
    Outcome out;
    eng::Director& director = eng::Director::instance();
    switch (check.kind) {
    case Check::Kind::Scene: {
        const std::string now = sceneOnStage();
        // The name alone is not enough: during a transition or after the end of the game the check
        // does not hold, whatever text sceneOnStage() returned.
        out.ok = !director.ended() && !director.isInTransition() && now == check.text;
        out.found = now;
        break;
    }
    case Check::Kind::Sound:
    case Check::Kind::NoSound: {
        const std::vector<SoundStart>& sounds = log.sounds();
        // Both kinds share this search and differ only in what a hit means. If the mark is 3 and
        // the file is found at 5, Sound moves the mark to 6, which also skips the other sounds at
        // 3 and 4.
        std::size_t hit = marks.sound;
        while (hit < sounds.size() && sounds[hit].file != check.text) {
            ++hit;
        }
        if (check.kind == Check::Kind::Sound) {
            out.ok = hit < sounds.size();
            if (out.ok) {
                marks.sound = hit + 1;
            } else {
                out.found = listSince(sounds, marks.sound, "sounds started",
                                      [](const SoundStart& s) { return s.file; });
            }
        } else {
            // The mark stays put, so a later Sound or Heard check can still find the starts this
            // one looked at.
            out.ok = hit >= sounds.size();
            if (!out.ok) {
                out.found = "it started at frame " + std::to_string(sounds[hit].frame);
            }
        }
        break;
    }
    case Check::Kind::Heard:
        out = heardCheck(check, log, marks, lengths);
        break;
    case Check::Kind::NoUrl: {
        const std::vector<TextEvent>& urls = log.urls();
        const auto hit =
            std::find_if(urls.begin() + static_cast<std::ptrdiff_t>(marks.url), urls.end(),
                         [&](const TextEvent& e) { return e.text == check.text; });
        out.ok = hit == urls.end();
        if (!out.ok) {
            out.found = "it opened at frame " + std::to_string(hit->frame);
        }
        break;
    }
    case Check::Kind::Url:
    case Check::Kind::Log: {
        const bool url = check.kind == Check::Kind::Url;
        const std::vector<TextEvent>& events = url ? log.urls() : log.logs();
        // A reference, so that the assignment after a hit reaches the caller's Marks. Links and
        // log lines keep separate positions and do not consume each other's events.
        std::size_t& mark = url ? marks.url : marks.log;
        std::size_t hit = mark;
        // A link must equal the wanted text in full, while a log line only has to contain it.
        while (hit < events.size() &&
               !(url ? events[hit].text == check.text
                     : events[hit].text.find(check.text) != std::string::npos)) {
            ++hit;
        }
        out.ok = hit < events.size();
        if (out.ok) {
            mark = hit + 1;
        } else {
            out.found = listSince(events, mark, url ? "links opened" : "log lines",
                                  [](const TextEvent& e) { return e.text; });
        }
        break;
    }
    case Check::Kind::Volume: {
        const double now =
            check.music ? director.audio().musicVolume() : director.audio().effectsVolume();
        out.ok = compareNumbers(now, Compare::Eq, check.value.number);
        out.found = formatNumber(now);
        break;
    }
    case Check::Kind::Node:
        out = nodeCheck(check);
        break;
    case Check::Kind::Global: {
        const double now = globalValue(check.text);
        out.ok = compareNumbers(now, check.op, check.value.number);
        out.found =
            check.text == "Sound_Flag" ? (now != 0.0 ? "true" : "false") : formatNumber(now);
        break;
    }
    case Check::Kind::Looping: {
        const bool now = loopingNow(check.text, log);
        // Any nonzero wanted value asks for a loop and 0 asks for none, so the check passes when
        // the two agree.
        out.ok = now == (check.value.number != 0.0);
        out.found = now ? "it loops" : "it does not loop now";
        break;
    }
    case Check::Kind::Transition: {
        const std::vector<SceneChange>& changes = log.sceneChanges();
        if (changes.size() <= marks.transition) {
            out.found = "no scene change since the previous transition check";
            break;
        }
        // Only the latest change is judged. When it matches, the mark moves to the end of the list
        // and drops any earlier changes not yet checked; when it does not, the mark stays.
        const SceneChange& last = changes.back();
        out.ok = last.kind == check.transitionKind &&
                 compareNumbers(last.duration, Compare::Eq, check.value.number);
        if (out.ok) {
            marks.transition = changes.size();
        } else if (last.kind < 0) {
            // A negative kind marks a scene replaced without a transition, so it has no kind name
            // to look up.
            out.found = "none 0 (an instant replacement)";
        } else {
            out.found = std::string(eng::transitionKindName(last.kind)) + " (" +
                        std::to_string(last.kind) + ") " + formatNumber(last.duration);
        }
        break;
    }
    case Check::Kind::Ended:
        out.ok = director.ended();
        // Filled in even when the check passes, so this text is meaningful only while ok is false.
        out.found = "the game still runs (" + sceneOnStage() + ")";
        break;
    }
    return out;
}

} // namespace earclinic::harness
