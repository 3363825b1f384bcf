#include "scenes/MainScreen.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/texture.h"
#include "kit/ZEBActionGrid.h"
#include "kit/ZEBActionInstant.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBScreen.h"
#include "kit/ZEBSound.h"
#include "kit/ZEBTimer.h"
#include "scenes/Globals.h"
#include "scenes/ParentalGate.h"
#include "scenes/ParentsCorner.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"
#include "scenes/Settings.h"
#include "scenes/ZEBNavigation.h"

#include <array>

namespace {

// Its next scene (the play button) and what is decoded ahead.
const earclinic::SceneRow& Row() {
    return earclinic::sceneRow("MainScreen");
}

// Where the more-games button leads: the store's search for the publisher's other apps.
constexpr const char* kStoreLink = "market://search?q=pub:Brimble";
constexpr const char* kButtonSound = "Button.m4a";

// One sprite of the title screen. Positions are in design units and scale factors are multiples
// of the unit scale (ZEBScreen).
struct SpriteRow {
    ZEBImage* MainScreen::*field;
    const char* name;
    const char* file;
    eng::Vec2 position;
    eng::Vec2 anchor;
    eng::Vec2 scale;
    int z;
};

// The title and the play button start at scale 0 and grow in; the sound and more buttons wait
// below the screen and the title off to the right until their intro actions bring them in.
const std::array<SpriteRow, 9> kSprites{{
    {&MainScreen::Background_Back,
     "Background_Back",
     "background_back.png",
     {384, 521},
     {0.5f, 0.5f},
     {1, 1},
     0},
    {&MainScreen::Background_Front,
     "Background_Front",
     "background_front.png",
     {384, 512},
     {0.5f, 0.5f},
     {1, 1},
     1},
    {&MainScreen::Tree_1, "Tree_1", "tree1.png", {249, 845}, {1, 0}, {1, 1}, 3},
    {&MainScreen::Tree_2, "Tree_2", "tree2.png", {547, 827}, {0, 0}, {1, 1}, 3},
    {&MainScreen::Title, "Title", "title.png", {1124.5f, 673}, {0, 0.5f}, {0, 1}, 1},
    {&MainScreen::Play_Button, "Play_Button", "play.png", {650, 650}, {0.5f, 0.5f}, {0, 0}, 1},
    {&MainScreen::Sound_Button,
     "Sound_Button",
     "soundon.png",
     {688, -130},
     {0.5f, 0.5f},
     {1, 1},
     1},
    {&MainScreen::More_Button, "More_Button", "more.png", {63, -131}, {0.5f, 0.5f}, {1, 1}, 1},
    // The parents' corner waits small in the top corner, over the foliage, out of a child's
    // usual reach; it does not jump in.
    {&MainScreen::Corner_Button,
     "Corner_Button",
     "Corner_Button.png",
     {712, 968},
     {0.5f, 0.5f},
     {1, 1},
     4},
}};

// A uniform number in [0, 1) from the engine's seeded source.
float uniform() {
    return eng::Director::instance().random().uniform();
}

// Scale up by a tenth and back, 0.1 s each way: the feedback of a tapped sprite button.
void pressPulse(ZEBImage* button) {
    const eng::Vec2 s = ZEBScreen::unitScale();
    button->applyAction(
        ZEBSequence::applySequence(ZEBScaleTo::applyScale(0.1f, 1.1f * s.x, 1.1f * s.y),
                                   ZEBScaleTo::applyScale(0.1f, s.x, s.y), nullptr));
}

// A tree sways for ever: it leans by `lean`, widens by a fifth and skews by 5 degrees over
// `half` seconds, then comes back over the same time, each motion in its own loop.
void swayForever(ZEBImage* tree, float half, float lean) {
    const eng::Vec2 s = ZEBScreen::unitScale();
    tree->applyAction(ZEBRepeatForever::applyRepeatForever(
        ZEBSequence::applySequence(ZEBMoveBy::applyMove(half, -lean, -lean),
                                   ZEBMoveBy::applyMove(half, lean, lean), nullptr)));
    tree->applyAction(ZEBRepeatForever::applyRepeatForever(
        ZEBSequence::applySequence(ZEBScaleTo::applyScale(half, 1.2f * s.x, s.y),
                                   ZEBScaleTo::applyScale(half, s.x, s.y), nullptr)));
    tree->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBSkewTo::applySkew(half, 5, 5), ZEBSkewTo::applySkew(half, 0, 0), nullptr)));
}

// After half a second a button jumps in from below the screen in one hop of 200 while it turns
// once.
eng::FiniteTimeAction* jumpIn(eng::Vec2 to, float turn, float turnSeconds, float jumpSeconds) {
    const eng::Vec2 at = ZEBScreen::point(to);
    return ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(0.5f),
        ZEBSpawn::applySpawn(ZEBRotateTo::applyRotate(turnSeconds, turn),
                             ZEBJumpTo::applyJump(jumpSeconds, at.x, at.y, 200, 1), nullptr),
        nullptr);
}

// Every 7 to 11 s (one draw, so the wait stays the same) the button skews one way, then the
// other, while it swells by a fifth and settles.
void wiggleForever(ZEBImage* button) {
    const eng::Vec2 s = ZEBScreen::unitScale();
    const float wait = 7 + 4 * uniform();
    button->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(wait),
        ZEBSpawn::applySpawn(ZEBSkewTo::applySkew(0.2f, 10, 0),
                             ZEBScaleTo::applyScale(0.2f, 1.2f * s.x, 1.2f * s.y), nullptr),
        ZEBSkewTo::applySkew(0.2f, 0, 10), ZEBSkewTo::applySkew(0.2f, 0, 0),
        ZEBScaleTo::applyScale(0.2f, s.x, s.y), nullptr)));
}

} // namespace

MainScreen* MainScreen::create() {
    return eng::createInitialised<MainScreen>();
}

eng::Scene* MainScreen::scene() {
    return eng::sceneWith<MainScreen>();
}

bool MainScreen::init() {
    if (!Layer::init())
        return false;
    // The title is where the player comes back to between games: start from a clean cache,
    // but for the title's own images if they were decoded ahead.
    ScenePlans::clearTexturesFor(Row().name, 0);
    ScenePlans::prepare(Row().ahead, 0);
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    Create_All_Sprites();
    ZEBTimer::ZEBSchedule(this, &MainScreen::LeafParticle, 10 + 5 * uniform());
    // imageChange keeps the size of "soundon.png", with which the button was made.
    Sound_Button->imageChange(Sound_Flag ? "Sound_off.png" : "Sound_on.png");
    // Made with the title, hidden, so that every visit of the title holds the same nodes.
    Corner = ParentsCorner::create([this] { Toggle_Sound(); });
    addChild(Corner, 10);
    return true;
}

void MainScreen::Create_All_Sprites() {
    const eng::Vec2 s = ZEBScreen::unitScale();
    for (const SpriteRow& row : kSprites) {
        const eng::Vec2 at = ZEBScreen::point(row.position);
        ZEBImage* sprite = ZEBImage::imageAdd(this, row.file, at.x, at.y);
        sprite->setName(row.name);
        sprite->applyAnchorPoint(row.anchor.x, row.anchor.y);
        sprite->applyScaleX(row.scale.x * s.x);
        sprite->applyScaleY(row.scale.y * s.y);
        reorderChild(sprite, row.z);
        this->*row.field = sprite;
    }

    Leaf_Particle = eng::ParticleSystem::create("MainScreen.plist");
    Leaf_Particle->setName("Leaf_Particle");
    Leaf_Particle->setPosition(ZEBScreen::point({37.713802f, 988.12323f}));
    Leaf_Particle->setScaleX(s.x);
    Leaf_Particle->setScaleY(s.y);
    Leaf_Particle->stopSystem(); // the first leaves fall when LeafParticle runs
    addChild(Leaf_Particle, 2);

    swayForever(Tree_1, 7, 30);
    swayForever(Tree_2, 5, 15);

    // Title: flies in from the right while growing, squashes once, then tints and spins now
    // and then, each on its own randomly drawn wait.
    const eng::Vec2 titleAt = ZEBScreen::point({25.5f, 673});
    Title->applyAction(ZEBSequence::applySequence(
        ZEBSpawn::applySpawn(ZEBMoveTo::applyMove(0.2f, titleAt.x, titleAt.y),
                             ZEBScaleTo::applyScale(0.2f, s.x, s.y), nullptr),
        ZEBScaleTo::applyScale(0.2f, 0.8f * s.x, 1.1f * s.y),
        ZEBScaleTo::applyScale(0.2f, s.x, s.y), nullptr));
    Title->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(10 + 2 * uniform()), ZEBTintTo::applyTint(1, 255, 200, 200),
        ZEBTintTo::applyTint(1, 255, 255, 255), nullptr)));
    Title->applyAction(ZEBRepeatForever::applyRepeatForever(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(5 + 5 * uniform()),
        ZEBSpawn::applySpawn(ZEBScaleTo::applyScale(0.5f, 0, 0.5f * s.y),
                             ZEBRotateBy::applyRotate(0.5f, 360), nullptr),
        ZEBScaleTo::applyScale(0.5f, s.x, s.y), nullptr)));

    // Play button: grows while it jumps in, then ripples now and then.
    const eng::Vec2 playAt = ZEBScreen::point({356, 373});
    Play_Button->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(0.5f),
        ZEBSpawn::applySpawn(ZEBRotateTo::applyRotate(0.7f, -360),
                             ZEBJumpTo::applyJump(0.7f, playAt.x, playAt.y, 200, 1),
                             ZEBScaleTo::applyScale(0.7f, s.x, s.y), nullptr),
        nullptr));
    Play_Button->applyAction(ZEBRepeatForever::applyRepeatForever(
        ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(5 + 3 * uniform()),
                                   ZEBLiquid::applyLiquid(1, 5, 5, 2, 7), nullptr)));

    Sound_Button->applyAction(jumpIn({588, 130}, -360, 0.5f, 0.7f));
    wiggleForever(Sound_Button);
    More_Button->applyAction(jumpIn({163, 131}, 360, 0.5f, 0.5f));
    wiggleForever(More_Button);
}

void MainScreen::Play_Action(float) {
    earclinic::leave(Row().next);
}

void MainScreen::LeafParticle(float) {
    Leaf_Particle->resetSystem();
}

void MainScreen::onTouchesBegan(const eng::TouchSet& touches) {
    const eng::Touch* touch = touches.anyObject();
    if (touch == nullptr)
        return;
    Touch_Location = touch->getLocation();
    if (Corner->Is_Open()) {
        Corner->Touch_Down(Touch_Location);
        return;
    }

    // Four independent tests: every button under the finger acts.
    if (Play_Button->boundingBox().containsPoint(Touch_Location)) {
        stopAllActions();
        // Nothing more on this screen until it is replaced (0.2 s here plus the cross-fade).
        setTouchEnabled(false);
        pressPulse(Play_Button);
        ZEBSound::playEffect(kButtonSound);
        ZEBTimer::ZEBScheduleOnce(this, &MainScreen::Play_Action, 0.2f);
    }
    if (Sound_Button->boundingBox().containsPoint(Touch_Location)) {
        pressPulse(Sound_Button);
        Toggle_Sound();
    }
    if (More_Button->boundingBox().containsPoint(Touch_Location)) {
        pressPulse(More_Button);
        ZEBSound::playEffect(kButtonSound);
        eng::Director::instance().host().openURL(kStoreLink);
    }
    if (Corner_Button->boundingBox().containsPoint(Touch_Location)) {
        pressPulse(Corner_Button);
        ZEBSound::playEffect(kButtonSound);
        // The corner changes what a parent chose: a grown-up answers the gate first.
        ParentalGate::ask([this] { Open_Corner(); }, "the parents' corner");
    }
}

void MainScreen::Toggle_Sound() {
    Sound_Button->imageChange(Sound_Flag ? "soundon.png" : "soundof.png");
    if (!Sound_Flag) {
        Sound_Flag = true;
        ZEBSound::applyMusicVolume(0);
        ZEBSound::applyEffectsVolume(0);
    } else {
        Sound_Flag = false;
        ZEBSound::applyMusicVolume(0.5f);
        ZEBSound::applyEffectsVolume(1.0f);
    }
    Settings::save(); // remembered for the next start
    // Heard only when sound has just come on: "off" is both volumes at 0.
    ZEBSound::playEffect(kButtonSound);
}

void MainScreen::Open_Corner() {
    Corner->Open();
}

void MainScreen::onTouchesMoved(const eng::TouchSet& touches) {
    if (const eng::Touch* touch = touches.anyObject())
        Touch_Location = touch->getLocation();
}

void MainScreen::onTouchesEnded(const eng::TouchSet& touches) {
    if (const eng::Touch* touch = touches.anyObject()) {
        Touch_Location = touch->getLocation();
        eng::log("POSX*%f,POSY*%f", Touch_Location.x, Touch_Location.y);
    }
}

void MainScreen::onBackKey() {
    ZEBSound::playEffect(kButtonSound);
    if (Corner->Is_Open()) {
        Corner->Close();
        return;
    }
    ZEBNavigation::end();
}
