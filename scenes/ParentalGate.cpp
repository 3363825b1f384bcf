#include "scenes/ParentalGate.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "kit/ZEBActionEase.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBImage.h"
#include "kit/ZEBLayer.h"
#include "kit/ZEBSound.h"
#include "kit/ZEBTimer.h"

#include <cctype>

namespace {

// The card, in design units (y up). The panel carries its words; every digit and sign is an
// image of its own (the engine draws no text).
constexpr eng::Vec2 kPanel{384, 512}; // 640 x 880
constexpr float kQuestionY = 745;     // "34 + 27 =", six glyphs
constexpr float kGlyphStep = 70;      // glyphs are 60 x 84
constexpr float kSlotsY = 630;        // the two answer slots, 96 x 112
constexpr std::array<float, 2> kSlotX{328, 440};
// Keys are 104 x 104, as a phone's keypad: 1 2 3 / 4 5 6 / 7 8 9 / cross 0 tick.
constexpr std::array<float, 3> kKeyX{254, 384, 514};
constexpr std::array<float, 4> kKeyY{500, 385, 270, 155};
constexpr std::array<int, 12> kKeypad{
    1, 2, 3, 4, 5, 6, 7, 8, 9, ParentalGate::kCross, 0, ParentalGate::kTick};
// The addends: two-digit numbers whose sum has two digits, 24..98.
constexpr int kLeast = 12;
constexpr int kSpan = 38;
// The dim cover over the scene.
constexpr int kCoverOpacity = 170;
constexpr float kCardIn = 0.25f;
constexpr const char* kKeySound = "Button.m4a";

constexpr const char* kName = "Parental_Gate";

std::string digitImage(int d) {
    return "gate_digit_" + std::to_string(d) + ".png";
}

// A key's word in its node's name ("Gate_Key_Tick") and, in small letters, its image's.
std::string keyWord(int key) {
    return key == ParentalGate::kTick    ? "Tick"
           : key == ParentalGate::kCross ? "Cross"
                                         : std::to_string(key);
}

std::string keyImage(int key) {
    std::string word = keyWord(key);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "gate_key_" + word + ".png";
}

// What the log says of each close.
const char* closeText(ParentalGate::Close how) {
    switch (how) {
    case ParentalGate::Close::Passed:
        return "passed";
    case ParentalGate::Close::WrongAnswer:
        return "wrong answer";
    case ParentalGate::Close::Outside:
        return "closed from outside the card";
    case ParentalGate::Close::BackKey:
        return "closed by the back key";
    case ParentalGate::Close::TimedOut:
        return "timed out";
    }
    return "closed";
}

// The gate in `scene`, showing or resting, or null.
ParentalGate* gateIn(eng::Scene* scene) {
    if (scene == nullptr)
        return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (child->getName() == kName)
            return static_cast<ParentalGate*>(child);
    return nullptr;
}

// Every running node of `node`'s tree but `skip`'s, depth first.
void collectRunning(eng::Node* node, const eng::Node* skip, std::vector<eng::Node*>& out) {
    if (node == skip)
        return;
    if (node->isRunning())
        out.push_back(node);
    for (eng::Node* child : node->getChildren())
        collectRunning(child, skip, out);
}

} // namespace

bool ParentalGate::ask(Passed passed, const std::string& what) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    if (scene == nullptr || director.isInTransition()) {
        eng::log("parental gate: no scene to show over; %s dropped", what.c_str());
        return false;
    }
    if (const ParentalGate* gate = gateIn(scene)) {
        eng::log("parental gate: %s; %s dropped", gate->resting_ ? "resting" : "already showing",
                 what.c_str());
        return false;
    }
    auto* gate = new ParentalGate();
    if (!gate->init()) {
        delete gate;
        return false;
    }
    gate->autorelease();
    gate->setName(kName);
    scene->addChild(gate, kZOrder);
    return gate->open(std::move(passed), what);
}

ParentalGate* ParentalGate::showing() {
    ParentalGate* gate = gateIn(eng::Director::instance().runningScene());
    return gate != nullptr && !gate->resting_ ? gate : nullptr;
}

bool ParentalGate::open(Passed passed, const std::string& what) {
    passed_ = std::move(passed);
    what_ = what;
    eng::Random& random = eng::Director::instance().random();
    const int a = kLeast + static_cast<int>(random.below(kSpan));
    const int b = kLeast + static_cast<int>(random.below(kSpan));
    answer_ = a + b;
    digits_ = {answer_ / 10, answer_ % 10};
    Hold_Scene();
    Build_Card();
    const std::array<int, 6> glyphs{a / 10, a % 10, -1, b / 10, b % 10, -2};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int g = glyphs[i];
        const std::string file = g == -1   ? "gate_plus.png"
                                 : g == -2 ? "gate_equals.png"
                                           : digitImage(g);
        ZEBImage* glyph = ZEBImage::imageAdd(
            Card, file, kPanel.x + (static_cast<float>(i) - 2.5f) * kGlyphStep, kQuestionY);
        glyph->setName("Gate_Question");
    }
    setTouchMode(eng::TouchMode::OneByOne);
    // Before the menus' handlers: nothing under the card sees a touch that began on it.
    setTouchPriority(eng::kMenuTouchPriority - 1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    ZEBTimer::ZEBScheduleOnce(this, &ParentalGate::TimeOut, kTimeout);
    eng::log("parental gate: shown for %s", what_.c_str());
    return true;
}

void ParentalGate::Build_Card() {
    ZEBLayer* cover = ZEBLayer::layerAdd(this, 0, 0, 0, kCoverOpacity);
    cover->setName("Gate_Cover");
    Card = ZEBLayer::layerAdd(this);
    Card->setName("Gate_Card");
    Card_Panel = ZEBImage::imageAdd(Card, "gate_panel.png", kPanel.x, kPanel.y);
    Card_Panel->setName("Gate_Panel");
    for (std::size_t i = 0; i < kSlotX.size(); ++i) {
        ZEBImage::imageAdd(Card, "gate_slot.png", kSlotX[i], kSlotsY)->setName("Gate_Slot");
        Gate_Typed[i] = ZEBImage::imageAdd(Card, digitImage(0), kSlotX[i], kSlotsY);
        Gate_Typed[i]->setName("Gate_Typed");
        Gate_Typed[i]->applyHidden(true);
    }
    for (std::size_t i = 0; i < kKeypad.size(); ++i) {
        const int key = kKeypad[i];
        ZEBImage* k = ZEBImage::imageAdd(Card, keyImage(key), kKeyX[i % 3], kKeyY[i / 3]);
        k->setName("Gate_Key_" + keyWord(key));
        Gate_Keys[static_cast<std::size_t>(key)] = k;
    }
    // The card pops in; it takes keys from the first frame on.
    Card->setScale(0.6f);
    Card->runAction(ZEBEaseBackOut::applyAction(ZEBScaleTo::applyScale(kCardIn, 1.0f)));
}

void ParentalGate::Hold_Scene() {
    std::vector<eng::Node*> nodes;
    collectRunning(getParent(), this, nodes);
    for (eng::Node* node : nodes) {
        node->pauseSchedulerAndActions();
        held_.emplace_back(node);
        auto* layer = dynamic_cast<eng::Layer*>(node);
        if (layer != nullptr && layer->isBackKeyEnabled()) {
            layer->setBackKeyEnabled(false);
            backKeys_.emplace_back(layer);
        }
    }
}

void ParentalGate::Release_Scene() {
    for (const eng::RefPtr<eng::Node>& node : held_)
        if (node->isRunning())
            node->resumeSchedulerAndActions();
    for (const eng::RefPtr<eng::Layer>& layer : backKeys_)
        layer->setBackKeyEnabled(true);
    held_.clear();
    backKeys_.clear();
}

eng::Vec2 ParentalGate::keyCentre(int key) const {
    const ZEBImage* k = Gate_Keys.at(static_cast<std::size_t>(key));
    return Card->convertToWorldSpace(k->getPosition());
}

int ParentalGate::Key_At(eng::Vec2 point) const {
    const eng::Vec2 local = Card->convertToNodeSpace(point);
    for (std::size_t key = 0; key < Gate_Keys.size(); ++key)
        if (Gate_Keys[key]->boundingBox().containsPoint(local))
            return static_cast<int>(key);
    return -1;
}

bool ParentalGate::onTouchBegan(eng::Touch& touch) {
    // Every touch is the card's while it shows; only the first finger presses keys.
    if (resting_ || finger_ != -1)
        return true;
    const eng::Vec2 p = touch.getLocation();
    finger_ = touch.getId();
    // Outside the card the tap closes it when it lifts: claimed till then, so the scene under
    // the card never sees it.
    const bool onCard = Card_Panel->boundingBox().containsPoint(Card->convertToNodeSpace(p));
    pressed_ = onCard ? Key_At(p) : kOutside;
    if (pressed_ >= 0)
        Gate_Keys[static_cast<std::size_t>(pressed_)]->applyScale(0.9f);
    return true;
}

void ParentalGate::onTouchEnded(eng::Touch& touch) {
    if (touch.getId() != finger_)
        return;
    finger_ = -1;
    const int key = pressed_;
    pressed_ = -1;
    if (key == kOutside) {
        Finish(Close::Outside);
        return;
    }
    if (key < 0)
        return;
    Gate_Keys[static_cast<std::size_t>(key)]->applyScale(1.0f);
    // A key counts when the finger lifts on it; sliding off lets it go.
    if (Key_At(touch.getLocation()) == key)
        Press(key);
}

void ParentalGate::onTouchCancelled(eng::Touch& touch) {
    if (touch.getId() != finger_)
        return;
    if (pressed_ >= 0)
        Gate_Keys[static_cast<std::size_t>(pressed_)]->applyScale(1.0f);
    finger_ = -1;
    pressed_ = -1;
}

void ParentalGate::onBackKey() {
    if (!resting_)
        Finish(Close::BackKey);
}

void ParentalGate::Press(int key) {
    ZEBSound::playEffect(kKeySound);
    if (key == kCross) {
        Finish(Close::Outside);
        return;
    }
    if (key == kTick) {
        Finish(typed_ == 2 ? Close::Passed : Close::WrongAnswer);
        return;
    }
    if (typed_ == 2 || key != digits_[static_cast<std::size_t>(typed_)]) {
        Finish(Close::WrongAnswer);
        return;
    }
    ZEBImage* slot = Gate_Typed[static_cast<std::size_t>(typed_)];
    slot->imageChange(digitImage(key));
    slot->applyHidden(false);
    ++typed_;
}

void ParentalGate::TimeOut(float) {
    Finish(Close::TimedOut);
}

void ParentalGate::Finish(Close how) {
    const eng::RefPtr<ParentalGate> keep(this); // the close may drop the scene's last hold on us
    if (how == Close::WrongAnswer) {
        // How near a wrong answer came: the monkey's figures count it.
        eng::log("parental gate: %s (%s), %d right before it", closeText(how), what_.c_str(),
                 typed_);
    } else {
        eng::log("parental gate: %s (%s)", closeText(how), what_.c_str());
    }
    unscheduleAllSelectors();
    setTouchEnabled(false);
    setBackKeyEnabled(false);
    Release_Scene();
    removeAllChildren();
    Card = nullptr;
    Card_Panel = nullptr;
    Gate_Keys = {};
    Gate_Typed = {};
    if (how != Close::Passed) {
        passed_ = nullptr;
        resting_ = true;
        ZEBTimer::ZEBScheduleOnce(this, &ParentalGate::EndRest, kRest);
        return;
    }
    const Passed passed = std::move(passed_);
    passed_ = nullptr;
    removeFromParent();
    if (passed)
        passed();
}

void ParentalGate::onExit() {
    // The scene is leaving the stage with the card still up (replaced, or the game torn down):
    // what waited behind the card goes with it, and so do the holds on the scene's nodes, which
    // would otherwise keep the scene that holds us alive.
    held_.clear();
    backKeys_.clear();
    passed_ = nullptr;
    Layer::onExit();
}

void ParentalGate::EndRest(float) {
    removeFromParent();
}
