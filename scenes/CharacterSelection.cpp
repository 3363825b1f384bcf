#include "scenes/CharacterSelection.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "kit/ZEBActionInstant.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBFrameAnimation.h"
#include "kit/ZEBScreen.h"
#include "kit/ZEBScrollview.h"
#include "kit/ZEBSound.h"
#include "kit/ZEBString.h"
#include "kit/ZEBTimer.h"
#include "scenes/Globals.h"
#include "scenes/MainScreen.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"
#include "scenes/ZEBNavigation.h"

#include <string>

namespace {

// Its next scene (the patient's tap), its previous (the home button) and what is decoded ahead.
const earclinic::SceneRow& Row() {
    return earclinic::sceneRow("CharacterSelection");
}

constexpr const char* kButtonSound = "Button.m4a";
constexpr const char* kFootstepSound = "Footstep.m4a";

// A thumbnail tap that ends on or below the shelf line does not count.
constexpr float kShelfLine = 322;
// The patient waits off screen to the left and walks in to this x.
constexpr float kPatientWaitX = -218.5f;
constexpr float kPatientArriveX = 150;
constexpr float kPatientWalkY = 580;
// The footsteps last as long as the walk.
constexpr float kWalkSeconds = 3;
// The thumbnail strip.
constexpr int kThumbnailCount = 5;
constexpr float kStripPadding = 20;
constexpr eng::Vec2 kStripPosition{630, 200};
constexpr float kStripLift = 2000;  // out of sight above before it slides in
constexpr float kStripSlide = 1750; // ...and comes to rest 250 above its creation place

// One particle system of the screen, created stopped.
struct ParticleRow {
    eng::ParticleSystem* CharacterSelection::*field;
    const char* name;
    const char* file;
    eng::Vec2 position;
};

const ParticleRow kParticles[] = {
    {&CharacterSelection::Selected_Particle,
     "Selected_Particle",
     "CharacterSelectedParticle.plist",
     {138.5f, 835.5f}},
    {&CharacterSelection::Star_Particle,
     "Star_Particle",
     "CharacterStarParticles.plist",
     {175, 525}},
};

} // namespace

CharacterSelection* CharacterSelection::create() {
    return eng::createInitialised<CharacterSelection>();
}

eng::Scene* CharacterSelection::scene() {
    return eng::sceneWith<CharacterSelection>();
}

CharacterSelection::~CharacterSelection() {
    for (ZEBArray* frames : Walk_Frames) {
        if (frames != nullptr)
            frames->release();
    }
}

bool CharacterSelection::init() {
    if (!Layer::init())
        return false;
    Selected = -1;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    Create_Sprites();
    // The patient waiting when nothing is chosen is the first thumbnail's.
    ScenePlans::prepare(Row().ahead, PatientForThumbnail(1));
    return true;
}

int CharacterSelection::PatientForThumbnail(int thumbnail) {
    // The treatment scenes number patients 2 and 4 the other way round from the shelf.
    return thumbnail == 2 ? 4 : thumbnail == 4 ? 2 : thumbnail;
}

void CharacterSelection::Create_Sprites() {
    const eng::Vec2 s = ZEBScreen::unitScale();

    const eng::Vec2 centre = ZEBScreen::point({384, 512});
    Background = ZEBImage::imageAdd(this, "CharacterSelection_bg.png", centre.x, centre.y);
    Background->setName("Background");
    Background->applyScaleX(s.x);
    Background->applyScaleY(s.y);

    Shelf_Button = ZEBButtonImage::imageAdd("Shelf_char_sel.png", "Shelf_char_sel.png", this,
                                            &CharacterSelection::Shelf_Click);
    Shelf_Button->setName("Shelf_Button");
    Shelf_Button->applyScaleX(s.x);
    Shelf_Button->applyScaleY(s.y);
    const eng::Vec2 shelfAt = ZEBScreen::point({384, 161});
    Shelf_Menu = ZEBButton::btnAdd(Shelf_Button, this, shelfAt.x, shelfAt.y, nullptr);
    Shelf_Menu->setName("Shelf_Menu");
    reorderChild(Shelf_Menu, 5);

    const eng::Vec2 waitAt = ZEBScreen::point({kPatientWaitX, 540});
    Patient = ZEBImage::imageAdd(this, "Character_1.png", waitAt.x, waitAt.y);
    Patient->setName("Patient");
    Patient->applyScaleX(s.x);
    Patient->applyScaleY(s.y);
    reorderChild(Patient, 1);

    const eng::Vec2 homeAt = ZEBScreen::point({400, 870});
    Home_Button = ZEBImage::imageAdd(this, "Previous.png", homeAt.x, homeAt.y);
    Home_Button->setName("Home_Button");
    Home_Button->applyScale(0);
    reorderChild(Home_Button, 1);

    auto* thumbs = new ZEBArray();
    for (int n = 0; n < kThumbnailCount; ++n) {
        const std::string file = ZEBString::format("Character_%d_thumb.png", n);
        ZEBButtonImage* thumb =
            ZEBButtonImage::imageAdd(file, file, this, &CharacterSelection::Scroll_Click_Action);
        thumb->setName("Thumb");
        thumb->applyTag(n);
        thumbs->setObject(thumb);
        Thumb[static_cast<std::size_t>(n)] = thumb;
    }
    Strip = ZEBScroll::create(thumbs, static_cast<int>(kStripPadding * s.y),
                              ZEBScreen::point(kStripPosition), SlideVertical);
    thumbs->release();
    Strip->setName("Strip");
    addChild(Strip, 0);
    // The strip slides down from out of sight; its touch logic keeps its unmoved numbers.
    Strip->setPositionY(Strip->getPositionY() + kStripLift * s.y);
    Strip->runAction(ZEBMoveBy::applyMove(1.5f, 0, -kStripSlide * s.y));
    Strip->setScale(0.9f * ZEBScreen::meanScale());

    for (const ParticleRow& row : kParticles) {
        eng::ParticleSystem* particle = eng::ParticleSystem::create(row.file);
        particle->setName(row.name);
        particle->setPosition(ZEBScreen::point(row.position));
        particle->setScaleX(s.x);
        particle->setScaleY(s.y);
        particle->stopSystem();
        addChild(particle, 5);
        this->*row.field = particle;
    }

    // Home button: flies in to the top-left corner, overshooting in size, then settles.
    const eng::Vec2 homeTo = ZEBScreen::point({86, 870});
    Home_Button->applyAction(ZEBSequence::applySequence(
        ZEBDelayTime::applyDelayTime(0.4f),
        ZEBSpawn::applySpawn(ZEBMoveTo::applyMove(0.3f, homeTo.x, homeTo.y),
                             ZEBScaleTo::applyScale(0.3f, 1.3f * s.x, 1.3f * s.y), nullptr),
        ZEBScaleTo::applyScale(0.5f, s.x, s.y), nullptr));

    for (int patient = 1; patient <= 4; ++patient) {
        auto* frames = new ZEBArray();
        frames->setObject(ZEBString::stringWithFormat("Character_%d.png", patient));
        frames->setObject(ZEBString::stringWithFormat("Character_%d_2.png", patient));
        Walk_Frames[static_cast<std::size_t>(patient - 1)] = frames;
    }
}

void CharacterSelection::Scroll_Click_Action(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (button == nullptr)
        return;
    const int n = button->getTag();
    // The top thumbnail (tag 0) is the shelf's sign and never reacts.
    if (n > 4 || n <= 0 || n == Selected)
        return;
    const eng::Vec2 s = ZEBScreen::unitScale();
    if (!(getposY > kShelfLine * s.y))
        return;

    Selected_Particle->setPosition(591 * s.x, getposY);
    Selected_Particle->resetSystem();
    ZEBSound::stopAllEffects();
    ZEBSound::playEffect(kButtonSound);
    Selected = n;
    ScenePlans::prepare(Row().ahead, PatientForThumbnail(n));

    const eng::Vec2 waitAt = ZEBScreen::point({kPatientWaitX, kPatientWalkY});
    Patient->applyPosition(waitAt.x, waitAt.y);
    Patient->imageChange(ZEBString::format("Character_%d.png", n));
    Patient->stopAllActions();

    const eng::Vec2 arriveAt = ZEBScreen::point({kPatientArriveX, kPatientWalkY});
    // Negative hops dip the patient downwards: the bob of a walk.
    Patient->applyAction(ZEBSequence::applySequence(
        ZEBJumpTo::applyJump(kWalkSeconds, arriveAt.x, arriveAt.y, -30 * s.y, 5),
        ZEBCallFunc::create(this, &CharacterSelection::Start_Star_Particle), nullptr));
    Patient->applyAction(ZEBRepeatForever::applyRepeatForever(
        ZEBFrameAnimation::applyFrame(1.0f, Walk_Frames[static_cast<std::size_t>(n - 1)])));

    ZEBSound::playEffect(kFootstepSound, true);
    // A one-shot cannot be pushed back by scheduling it again: cancel it first, so a quick
    // re-selection still gets its full three seconds of footsteps.
    ZEBTimer::ZEBUnschedule(this, &CharacterSelection::StopFootStep);
    ZEBTimer::ZEBScheduleOnce(this, &CharacterSelection::StopFootStep, kWalkSeconds);
}

void CharacterSelection::Shelf_Click(eng::Ref*) {
    eng::log("SHELF CLICKED");
}

void CharacterSelection::StopFootStep(float) {
    ZEBSound::stopAllEffects();
}

void CharacterSelection::Start_Star_Particle() {
    Star_Particle->stopSystem();
    Star_Particle->resetSystem();
}

void CharacterSelection::onTouchesBegan(const eng::TouchSet& touches) {
    const eng::Touch* touch = touches.anyObject();
    if (touch == nullptr)
        return;
    Touch_Location = touch->getLocation();

    if (Home_Button->boundingBox().containsPoint(Touch_Location)) {
        ZEBSound::stopAllEffects();
        ZEBSound::playEffect(kButtonSound);
        const eng::Vec2 s = ZEBScreen::unitScale();
        Home_Button->applyAction(
            ZEBSequence::applySequence(ZEBScaleTo::applyScale(0.05f, 1.1f * s.x, 1.1f * s.y),
                                       ZEBScaleTo::applyScale(0.05f, s.x, s.y), nullptr));
        earclinic::leave(Row().previous);
    } else if (Patient->boundingBox().containsPoint(Touch_Location)) {
        ZEBSound::stopAllEffects();
        ZEBSound::playEffect(kButtonSound);
        setTouchEnabled(false);
        Start_Star_Particle();
        const int thumbnail = Selected == -1 ? 1 : Selected;
        Character_Selected = PatientForThumbnail(thumbnail);
        eng::log("CHARACTER SELECTED %d", Character_Selected);
        earclinic::leave(Row().next);
    }
}

void CharacterSelection::onTouchesMoved(const eng::TouchSet& touches) {
    if (const eng::Touch* touch = touches.anyObject())
        Touch_Location = touch->getLocation();
}

void CharacterSelection::onTouchesEnded(const eng::TouchSet& touches) {
    if (const eng::Touch* touch = touches.anyObject()) {
        Touch_Location = touch->getLocation();
        eng::log("POSX*%f,POSY*%f", Touch_Location.x, Touch_Location.y);
    }
}

void CharacterSelection::onBackKey() {
    // The footstep loop's stop timer dies with this scene, so end the loop here; otherwise it
    // would go on playing over the title.
    ZEBSound::stopAllEffects();
    ZEBSound::playEffect(kButtonSound);
    ZEBNavigation::presentView(MainScreen::scene());
}
