#include "app/harness/monkey.h"

#include "app/harness/event_log.h"
#include "app/harness/node_query.h"
#include "app/harness/script.h"
#include "app/host/links.h"
#include "engine/director.h"
#include "engine/invariants.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scenes/Globals.h"
#include "scenes/SceneTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <csignal>
#include <unistd.h>
#define EARCLINIC_MONKEY_SIGNALS 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define EARCLINIC_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EARCLINIC_MONKEY_ASAN 1
#endif
#endif
#if defined(EARCLINIC_MONKEY_SIGNALS) && defined(EARCLINIC_MONKEY_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace earclinic::harness {

namespace {

// Kinds of event and how often each is chosen, out of the sum of the weights. Touches dominate,
// as they do in play; the rare ones (lifecycle, surface) still come often enough that a run of a
// few thousand events sees each of them many times.
enum class Kind {
    Tap,
    Drag,
    Hold,
    Rub,
    TwoFingers,
    SecondFinger,
    Pinch,
    Back,
    Away,
    Surface,
    Wait,
    LongWait
};

struct Weighted {
    Kind kind;
    int weight;
};

constexpr Weighted kKinds[] = {
    {Kind::Tap, 40},       {Kind::Drag, 18},        {Kind::Hold, 6},  {Kind::Rub, 3},
    {Kind::TwoFingers, 6}, {Kind::SecondFinger, 3}, {Kind::Pinch, 5}, {Kind::Back, 2},
    {Kind::Away, 3},       {Kind::Surface, 2},      {Kind::Wait, 8},  {Kind::LongWait, 4},
};

// Out of 100 touches, this many aim at a node; the rest at a random point.
constexpr int kAimAtNodes = 80;
// A node larger than this share of the screen is a backdrop: a random point hits it anyway.
constexpr float kBackdropShare = 0.6f;
// Events in one scene before the monkey starts steering out of it, and before it gives up and
// relaunches the game.
constexpr int kSteerAfter = 80;
constexpr int kRelaunchAfter = 600;
// A scene this many events ahead of the one served least makes the monkey jump there (`start`)
// instead of steering on: the title and the shelf are where every relaunch and most exits lead,
// the deep scenes take a long chain of right taps to reach.
// A stay lasts at least kJumpAfter events before such a jump, so that a scene jumped to is played
// and not left at once.
constexpr std::int64_t kJumpSlack = kSteerAfter;
constexpr int kJumpAfter = 5;
// Nodes whose tap may leave the scene, tried while steering, with their odds: forward first, so
// that a long run gets deep into the game, and the settings gear that uncovers home and menu.
struct WayOut {
    const char* name;
    int weight;
};
constexpr WayOut kWayOut[] = {{"Play_Button", 3}, {"Thumb", 3},          {"Patient", 3},
                              {"Next_Button", 3}, {"Setting_Button", 2}, {"Home_Button", 1},
                              {"Menu_Button", 1}, {"Previous_Button", 1}};
// Settles of a scene that set the range of live nodes it may settle with.
constexpr int kWarmupVisits = 3;
// Salt that keeps the monkey's stream apart from the game's under the same seed.
constexpr std::uint64_t kMonkeySalt = 0x6d6f6e6b65790000ULL;

// --- the last events, for a report from a fatal signal ------------------------------------------

#ifdef EARCLINIC_MONKEY_SIGNALS
constexpr std::size_t kTailEvents = 8;
constexpr std::size_t kTailWidth = 200;
char tail[kTailEvents][kTailWidth];
std::size_t tailNext = 0; // slot the next event goes to
volatile std::sig_atomic_t tailCount = 0;

void remember(const std::string& line) {
    std::snprintf(tail[tailNext], kTailWidth, "%s\n", line.c_str());
    tailNext = (tailNext + 1) % kTailEvents;
    if (tailCount < static_cast<std::sig_atomic_t>(kTailEvents))
        tailCount = tailCount + 1;
}

void say(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0')
        ++n;
    ssize_t ignored = ::write(2, text, n);
    (void)ignored;
}

void sayTail(const char* what) {
    say("earclinic: monkey: ");
    say(what);
    say("; the last events were:\n");
    const auto count = static_cast<std::size_t>(tailCount);
    for (std::size_t i = 0; i < count; ++i)
        say(tail[(tailNext + kTailEvents - count + i) % kTailEvents]);
}

extern "C" void onFatalSignal(int signal) {
    sayTail("fatal signal");
    // SA_RESETHAND put the default action back: die of the same signal, for the caller to see.
    std::raise(signal);
}

#ifdef EARCLINIC_MONKEY_ASAN
extern "C" void onSanitizerDeath() {
    sayTail("the sanitizer stopped the game");
}
#endif

// Installed only where nobody (a sanitizer) handles the signal already: their report is better,
// and the tail follows it through the sanitizer's death callback.
void installSignalReport() {
#ifdef EARCLINIC_MONKEY_ASAN
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
#else
void remember(const std::string&) {}
void installSignalReport() {}
#endif

// --- aiming ---------------------------------------------------------------------------------

struct Target {
    int x = 0;
    int y = 0;
    int halfWidth = 0; // of the node's world box, for jitter
    int halfHeight = 0;
    std::string label; // what the record's comment calls it
    std::string name;  // the node's name, for steering
};

std::string labelOf(const eng::Node* node) {
    if (!node->getName().empty())
        return node->getName();
    const std::string image = imageOf(node);
    return image.empty() ? std::string(node->className()) : "\"" + image + "\"";
}

// Visible nodes of the scene, in drawing order, whose box centre lies on the screen and that are
// neither specks nor backdrops.
void collectTargets(const eng::Node* node, bool isRoot, std::vector<Target>& out) {
    if (!node->isVisible())
        return;
    if (!isRoot) {
        const eng::Rect box = worldBox(node);
        const float area = box.size.width * box.size.height;
        const float cx = box.getMidX();
        const float cy = box.origin.y + box.size.height / 2;
        if (box.size.width >= 4 && box.size.height >= 4 &&
            area < kBackdropShare * kDesignWidth * kDesignHeight && cx >= 0 && cx <= kDesignWidth &&
            cy >= 0 && cy <= kDesignHeight) {
            out.push_back(Target{
                static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(box.size.width / 2),
                static_cast<int>(box.size.height / 2), labelOf(node), node->getName()});
        }
    }
    for (const eng::Node* child : node->getChildren())
        collectTargets(child, false, out);
}

std::string sceneNameNow() {
    const eng::Node* root = selectorRoot();
    return root != nullptr ? EventLog::sceneName(*root) : std::string("(no scene)");
}

// --- the source -------------------------------------------------------------------------------

class Monkey : public CommandSource {
public:
    Monkey(const MonkeyConfig& config, MonkeyReport& report)
        : config_(config), report_(report), random_(config.run.seed ^ kMonkeySalt) {}

    bool openRecord(std::string& error);
    ~Monkey() override {
        if (record_ != nullptr)
            std::fclose(record_);
    }

    const Command* next(RunControl& run) override;
    void afterFrame(RunControl& run) override;
    std::string where() const override {
        return eventNumber_ == 0
                   ? std::string()
                   : "event " + std::to_string(eventNumber_) + " (" + describing_ + "): ";
    }

private:
    // Picks and parses the next event into pending_; writes it to the record.
    void makeEvent(RunControl& run);
    std::vector<std::string> eventLines(std::string& what);
    std::string steer(std::vector<std::string>& lines, const std::vector<Target>& targets);
    void relaunch(RunControl& run, const char* why);
    void startRecord(const char* why);
    void writeRecord(const std::string& text);
    void settle(const eng::Scene& scene);
    // Counts the gates met since the last frame; a link that left the game stops the run.
    void watchLinks(const EventLog& events);

    int range(int low, int high) { // inclusive
        return low + static_cast<int>(random_.below(static_cast<std::uint32_t>(high - low + 1)));
    }
    bool chance(int percent) { return range(1, 100) <= percent; }
    struct Spot {
        int x = 0;
        int y = 0;
    };
    // A point to touch, kept `margin` away from the borders.
    Spot spot(const std::vector<Target>& targets, int marginX, int marginY, std::string* label);
    // The same, as the script writes it.
    std::string point(const std::vector<Target>& targets, int marginX = 0, int marginY = 0,
                      std::string* label = nullptr) {
        const Spot p = spot(targets, marginX, marginY, label);
        return xy(p.x, p.y);
    }
    static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

    const MonkeyConfig& config_;
    MonkeyReport& report_;
    eng::Random random_; // the monkey's own choices

    std::deque<Command> pending_; // the rest of the event being sent
    Command current_;             // the command handed out last
    std::int64_t eventNumber_ = 0;
    std::string describing_; // the event now running, for messages

    std::FILE* record_ = nullptr;
    int recordLine_ = 0; // lines written to the record since its last start
    std::string recordError_;

    std::uint64_t settledSerial_ = 0; // the scene that settled last (serials restart on relaunch)
    bool settlePending_ = true;       // a scene change is under way
    int eventsInScene_ = 0;
    struct Counts {
        int seen = 0;           // settles counted so far
        std::size_t fewest = 0; // least and most live nodes of the first settles
        std::size_t most = 0;
    };
    std::map<std::string, Counts> counts_; // by scene
    std::size_t linksSeen_ = 0;            // links of the event log looked at so far
    std::size_t logsSeen_ = 0;             // log lines of it looked at so far
    const bool gated_ = static_cast<bool>(host::adultGate()); // the build has the gate
};

bool Monkey::openRecord(std::string& error) {
    if (config_.recordPath.empty())
        return true;
    startRecord("the game's start");
    if (record_ == nullptr) {
        error = "cannot write the record " + config_.recordPath;
        return false;
    }
    return true;
}

void Monkey::startRecord(const char* why) {
    if (config_.recordPath.empty())
        return;
    if (record_ != nullptr)
        std::fclose(record_);
    // Each start of the game begins the record afresh: a replay starts from a fresh game too.
    record_ = std::fopen(config_.recordPath.c_str(), "w");
    recordLine_ = 0;
    if (record_ == nullptr)
        return;
    std::string replay = "# replay: earclinic --headless --script " + config_.recordPath +
                         " --seed " + std::to_string(config_.run.seed);
    // A run started in a later scene relaunches there, and so must its replay.
    if (config_.run.start != nullptr) {
        replay += std::string(" --start ") + config_.run.start->name;
        if (config_.run.start->patientChosen)
            replay += " --patient " + std::to_string(config_.run.patient);
    }
    if (config_.run.surfaceWidth != 768 || config_.run.surfaceHeight != 1024)
        replay += " --surface " + xy(config_.run.surfaceWidth, config_.run.surfaceHeight);
    if (config_.run.start != nullptr) {
        replay += std::string(" --start ") + config_.run.start->name;
        if (config_.run.start->patientChosen)
            replay += " --patient " + std::to_string(config_.run.patient);
    }
    writeRecord("# earclinic monkey, seed " + std::to_string(config_.run.seed) + ", " +
                std::to_string(config_.events) + " events: the game from " + why +
                " (before event " + std::to_string(eventNumber_ + 1) + ") on.\n" + replay + "\n");
    // A monkey started in a scene (--start) is replayed from that scene too.
    if (const SceneRow* start = config_.run.start) {
        writeRecord("start " + std::string(start->name) +
                    (start->patientChosen ? " " + std::to_string(config_.run.patient) : "") + "\n");
    }
}

void Monkey::writeRecord(const std::string& text) {
    for (char c : text)
        recordLine_ += c == '\n' ? 1 : 0;
    if (record_ == nullptr)
        return;
    // Flushed at once: after a crash the record must hold the event that caused it.
    if (std::fputs(text.c_str(), record_) < 0 || std::fflush(record_) != 0)
        recordError_ = "cannot write the record " + config_.recordPath;
}

Monkey::Spot Monkey::spot(const std::vector<Target>& targets, int marginX, int marginY,
                          std::string* label) {
    const int w = static_cast<int>(kDesignWidth);
    const int h = static_cast<int>(kDesignHeight);
    int x = 0;
    int y = 0;
    if (!targets.empty() && chance(kAimAtNodes)) {
        const Target& t = targets[random_.below(static_cast<std::uint32_t>(targets.size()))];
        // Somewhere in the middle half of the box, not always dead centre.
        x = t.x + range(-t.halfWidth / 2, t.halfWidth / 2);
        y = t.y + range(-t.halfHeight / 2, t.halfHeight / 2);
        if (label != nullptr)
            *label = t.label;
    } else {
        x = range(0, w);
        y = range(0, h);
        if (label != nullptr)
            *label = "a random point";
    }
    return {std::clamp(x, marginX, w - marginX), std::clamp(y, marginY, h - marginY)};
}

std::string Monkey::steer(std::vector<std::string>& lines, const std::vector<Target>& targets) {
    std::vector<const Target*> ways; // each as many times as its weight
    for (const Target& t : targets)
        for (const WayOut& way : kWayOut)
            if (t.name == way.name)
                ways.insert(ways.end(), static_cast<std::size_t>(way.weight), &t);
    if (ways.empty()) {
        lines.push_back("back");
        return "steering out with the back key";
    }
    const Target& t = *ways[random_.below(static_cast<std::uint32_t>(ways.size()))];
    lines.push_back("tap " + xy(t.x, t.y));
    return "steering out: tap on " + t.label;
}

std::vector<std::string> Monkey::eventLines(std::string& what) {
    std::vector<Target> targets;
    if (const eng::Node* root = selectorRoot())
        collectTargets(root, true, targets);
    std::vector<std::string> lines;
    if (eventsInScene_ >= kSteerAfter && chance(50)) {
        what = steer(lines, targets);
        return lines;
    }
    int total = 0;
    for (const Weighted& k : kKinds)
        total += k.weight;
    int pick = range(1, total);
    Kind kind = Kind::Tap;
    for (const Weighted& k : kKinds) {
        if (pick <= k.weight) {
            kind = k.kind;
            break;
        }
        pick -= k.weight;
    }
    const auto seconds = [&](int lowTwentieths, int highTwentieths) {
        const int t = range(lowTwentieths, highTwentieths);
        char text[16];
        std::snprintf(text, sizeof text, "%d.%02d", t / 20, (t % 20) * 5);
        return std::string(text);
    };
    std::string label;
    switch (kind) {
    case Kind::Tap:
        lines.push_back("tap " + point(targets, 0, 0, &label));
        what = "tap on " + label;
        break;
    case Kind::Drag: {
        const std::string from = point(targets, 0, 0, &label);
        lines.push_back("drag " + from + " " + point(targets) + " " + seconds(1, 20));
        what = "drag from " + label;
        break;
    }
    case Kind::Hold:
        lines.push_back("down " + point(targets, 0, 0, &label));
        lines.push_back("frames " + std::to_string(range(5, 90)));
        if (chance(50))
            lines.push_back("glide " + point(targets) + " " + seconds(1, 10));
        lines.push_back("up");
        what = "hold on " + label;
        break;
    case Kind::Rub: {
        const int radius = range(8, 60);
        const Spot centre = spot(targets, radius, radius, &label);
        // The rub's circle starts on its right-hand point: the finger comes down there.
        lines.push_back("down " + xy(centre.x + radius, centre.y));
        lines.push_back("rub " + xy(centre.x, centre.y) + " " + std::to_string(radius) + " " +
                        std::to_string(range(6, 40)));
        lines.push_back("up");
        what = "rub on " + label;
        break;
    }
    case Kind::TwoFingers: {
        lines.push_back("down2 " + point(targets, 0, 0, &label) + " " + point(targets));
        for (int moves = range(0, 8); moves > 0; --moves)
            lines.push_back("move2 " + point(targets) + " " + point(targets));
        lines.push_back(chance(50) ? "up2" : "up2 " + point(targets) + " " + point(targets));
        what = "two fingers from " + label;
        break;
    }
    case Kind::SecondFinger:
        lines.push_back("down " + point(targets, 0, 0, &label));
        lines.push_back("tap.1 " + point(targets));
        lines.push_back("up");
        what = "a second finger while one rests on " + label;
        break;
    case Kind::Pinch: {
        const int d0 = range(20, 400);
        const int d1 = range(20, 400);
        const int half = (std::max(d0, d1) + 1) / 2;
        lines.push_back("pinch " + point(targets, half, 0, &label) + " " + std::to_string(d0) +
                        " " + std::to_string(d1) + " " + seconds(2, 20));
        what = "pinch on " + label;
        break;
    }
    case Kind::Back:
        lines.push_back("back");
        what = "back key";
        break;
    case Kind::Away:
        lines.push_back("background");
        lines.push_back("frames " + std::to_string(range(1, 120)));
        lines.push_back("foreground");
        what = "background and back";
        break;
    case Kind::Surface:
        lines.push_back("surface " + xy(config_.run.surfaceWidth, config_.run.surfaceHeight));
        what = "surface re-init";
        break;
    case Kind::Wait:
        lines.push_back("frames " + std::to_string(range(1, 60)));
        what = "short wait";
        break;
    case Kind::LongWait:
        lines.push_back("wait " + std::to_string(range(2, 20)));
        what = "long wait";
        break;
    }
    return lines;
}

void Monkey::makeEvent(RunControl& run) {
    std::string what;
    std::vector<std::string> lines;
    std::string jumpTo;
    const std::string left = sceneNameNow();
    if (eventsInScene_ >= kJumpAfter && config_.spread)
        jumpTo = behindScene(left, report_.sceneEvents, kJumpSlack);
    if (!jumpTo.empty()) {
        const SceneRow& to = *findScene(jumpTo);
        std::string line = "start " + jumpTo;
        if (to.patientChosen)
            line += " " + std::to_string(range(kFirstPatient, kLastPatient));
        what = "a jump to " + jumpTo + " (" + std::to_string(report_.sceneEvents[jumpTo]) +
               " events there so far)";
        // A jump is a relaunch: the record starts afresh with it.
        pending_.clear();
        ++report_.jumps;
        settledSerial_ = 0;
        settlePending_ = true;
        eventsInScene_ = 0;
        startRecord(("a jump to " + jumpTo).c_str());
        lines.push_back(line);
    } else if (eventsInScene_ >= kRelaunchAfter) {
        what = "after " + std::to_string(kRelaunchAfter) + " events in " + sceneNameNow() +
               ", the first frame of a relaunch";
        relaunch(run, "a relaunch after a long stay");
        lines.push_back("frames 1");
    }
    ++eventNumber_;
    ++eventsInScene_;
    // A jump's event counts for the scene it leads to: that is where its frames run.
    const std::string scene = jumpTo.empty() ? sceneNameNow() : jumpTo;
    ++report_.sceneEvents[scene];
    if (lines.empty())
        lines = eventLines(what);
    describing_ = what + (jumpTo.empty() ? " in " + scene : " from " + left);
    // Each event opens with a mark, so the trace and the record both say which event did what.
    std::string text = "mark event " + std::to_string(eventNumber_) + ": " + describing_ + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    // Parsed like any script, so the record says exactly what ran.
    Script parsed = parseScript(text, config_.recordPath.empty() ? "monkey" : config_.recordPath);
    const int first = recordLine_ + 1;
    writeRecord(text);
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        Command c = parsed.command(i);
        c.line += first - 1;
        pending_.push_back(std::move(c));
    }
    remember("  event " + std::to_string(eventNumber_) + ": " + describing_ + ": " + lines.front());
}

void Monkey::relaunch(RunControl& run, const char* why) {
    pending_.clear();
    run.restart();
    ++report_.restarts;
    settledSerial_ = 0;
    settlePending_ = true;
    eventsInScene_ = 0;
    startRecord(why);
}

const Command* Monkey::next(RunControl& run) {
    if (!recordError_.empty())
        throw RunStop(2, recordError_);
    if (run.ended()) {
        // The rest of the event cannot reach a game that has ended; a host relaunches it.
        relaunch(run, "a relaunch after the game ended");
    }
    if (pending_.empty()) {
        if (eventNumber_ >= config_.events)
            return nullptr;
        makeEvent(run);
        report_.eventsSent = eventNumber_;
    }
    current_ = std::move(pending_.front());
    pending_.pop_front();
    return &current_;
}

void Monkey::watchLinks(const EventLog& events) {
    for (; logsSeen_ < events.logs().size(); ++logsSeen_) {
        const std::string& line = events.logs()[logsSeen_].text;
        report_.gatesShown += line.rfind("parental gate: shown", 0) == 0 ? 1 : 0;
        report_.gatesPassed += line.rfind("parental gate: passed", 0) == 0 ? 1 : 0;
        if (line.rfind("parental gate: wrong answer", 0) == 0) {
            const std::size_t right = line.rfind(", ");
            const int n = right != std::string::npos ? std::atoi(line.c_str() + right + 2) : 0;
            ++report_.gatesWrong[std::clamp(n, 0, 2)];
        }
    }
    for (; linksSeen_ < events.urls().size(); ++linksSeen_) {
        const std::string& link = events.urls()[linksSeen_].text;
        if (!host::leavesGame(host::linkKind(link)))
            continue;
        ++report_.linksOut;
        if (gated_)
            throw RunStop(1, "a link left the game: " + link + " (random play passed the " +
                                 "parental gate)");
    }
}

void Monkey::afterFrame(RunControl& run) {
    watchLinks(run.events());
    report_.frames = run.frame();
    const std::size_t live = eng::liveNodeCount();
    report_.peakLiveNodes = std::max(report_.peakLiveNodes, live);
    report_.finalLiveNodes = live;
    const eng::Director& director = eng::Director::instance();
    if (director.isInTransition()) {
        settlePending_ = true;
        return;
    }
    const eng::Scene* scene = director.runningScene();
    if (scene == nullptr || (!settlePending_ && scene->serial() == settledSerial_))
        return;
    settle(*scene);
}

void Monkey::settle(const eng::Scene& scene) {
    settlePending_ = false;
    settledSerial_ = scene.serial();
    eventsInScene_ = 0;
    const std::string name = EventLog::sceneName(scene);
    const int visit = ++report_.sceneVisits[name];
    // The first frame with the scene alone on stage: the outgoing scene is gone, the monkey's
    // input has not reached the new one yet. The same moment on every visit.
    const std::size_t live = eng::liveNodeCount();
    Counts& counts = counts_[name];
    if (counts.seen++ < kWarmupVisits) {
        counts.fewest = counts.seen == 1 ? live : std::min(counts.fewest, live);
        counts.most = std::max(counts.most, live);
        return;
    }
    // A scene built the same way each time settles with the same count, and any growth fails.
    // One whose count varies by design may vary as much again as it did in its first visits;
    // a steady leak grows past that on the sixth settle, however much it leaks a visit.
    const std::size_t limit = counts.most + (counts.most - counts.fewest);
    if (live > limit) {
        throw RunStop(1, "live nodes grow across scene changes: " + name + " settled with " +
                             std::to_string(live) + " live nodes on its visit " +
                             std::to_string(visit) + ", more than the " + std::to_string(limit) +
                             " its first " + std::to_string(kWarmupVisits) + " visits allow (" +
                             std::to_string(counts.fewest) + " to " + std::to_string(counts.most) +
                             ")");
    }
}

} // namespace

std::string behindScene(const std::string& current,
                        const std::map<std::string, std::int64_t>& events, std::int64_t slack) {
    const auto count = [&events](const std::string& name) {
        const auto it = events.find(name);
        return it != events.end() ? it->second : std::int64_t{0};
    };
    std::string least;
    std::int64_t fewest = 0;
    for (int i = 0; i < sceneCount(); ++i) {
        const std::string name = sceneAt(i).name;
        if (least.empty() || count(name) < fewest) {
            least = name;
            fewest = count(name);
        }
    }
    return least != current && count(current) - fewest > slack ? least : std::string();
}

std::string formatReport(const MonkeyReport& report) {
    std::ostringstream out;
    out << "monkey: " << report.eventsSent << " events sent (seed " << report.seed << "), "
        << report.frames << " frames run, " << report.restarts << " relaunches\n";
    out << "scenes visited:";
    for (const auto& [name, visits] : report.sceneVisits)
        out << " " << name << " " << visits;
    std::int64_t total = 0;
    for (const auto& [name, events] : report.sceneEvents)
        total += events;
    out << "\nevents per scene (" << report.jumps << " jumps):";
    for (const auto& [name, events] : report.sceneEvents) {
        char share[16];
        std::snprintf(share, sizeof share, "%.1f", total > 0 ? 100.0 * events / total : 0.0);
        out << " " << name << " " << events << " (" << share << " %)";
    }
    out << "\nparental gate: " << report.gatesShown << " shown, " << report.gatesPassed
        << " passed, " << report.gatesWrong[0] + report.gatesWrong[1] + report.gatesWrong[2]
        << " wrong answers (" << report.gatesWrong[1] << " after one right digit, "
        << report.gatesWrong[2] << " after two); links out of the game: " << report.linksOut;
    out << "\nlive nodes: peak " << report.peakLiveNodes << ", final " << report.finalLiveNodes
        << "\n";
    return out.str();
}

MonkeyReport runMonkey(const MonkeyConfig& config, std::ostream& out, std::ostream& errors) {
    MonkeyReport report;
    report.seed = config.run.seed;
    auto monkey = std::make_unique<Monkey>(config, report);
    std::string error;
    if (!monkey->openRecord(error)) {
        errors << "earclinic: " << error << "\n";
        report.status = 2;
        return report;
    }
    installSignalReport();
    RunConfig run = config.run;
    run.checkInvariants = true;
    report.status =
        runCommands(*monkey, config.recordPath.empty() ? "monkey" : config.recordPath, run, errors);
    out << formatReport(report);
    return report;
}

} // namespace earclinic::harness
