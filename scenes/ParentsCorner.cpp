/*
 * Draws a settings board over the title and turns a touch point into a settings change. The
 * pictures keep no state of their own: a touch writes to Settings or calls the sound callback
 * handed to create, and Show_Values then redraws the controls from Sound_Flag and Settings. Open
 * or closed is simply the layer's visibility, so Touch_Down ignores points while the panel is
 * hidden.
 */
#include "scenes/ParentsCorner.h"

#include "engine/director.h"
#include "kit/ZEBSound.h"
#include "scenes/Globals.h"
#include "scenes/Settings.h"

#include <utility>

namespace {

// The board's centre, and the controls on its right half, level with their names in the art.
constexpr eng::Vec2 kPanelPlace{384, 540};
constexpr eng::Vec2 kSoundPlace{534, 690};
constexpr float kMusicY = 500;
// The bars stand at x = 444, 504, 564 and 624, which centres the row on 534, the x of both
// switches.
constexpr float kFirstBarX = 444;
constexpr float kBarGap = 60;
constexpr eng::Vec2 kFingerPlace{534, 410};
constexpr eng::Vec2 kClosePlace{640, 836};
// Each bar stands taller than the one before: bar k (from 0) is drawn at this share of the
// art's height, from the same base line.
constexpr float kBarHeights[] = {0.4f, 0.6f, 0.8f, 1.0f};
constexpr eng::Color4B kDimColour{0, 0, 0, 150};
constexpr const char* kClick = "Button.m4a";

ZEBImage* control(eng::Node* parent, const char* name, const char* file, eng::Vec2 at) {
    ZEBImage* image = ZEBImage::imageAdd(parent, file, at.x, at.y);
    image->setName(name);
    return image;
}

const char* switchImage(bool on) {
    return on ? "Corner_On.png" : "Corner_Off.png";
}

} // namespace

ParentsCorner* ParentsCorner::create(std::function<void()> soundSwitched) {
    auto* corner = new ParentsCorner();
    corner->soundSwitched_ = std::move(soundSwitched);
    if (!corner->init()) {
        corner->release();
        return nullptr;
    }
    corner->autorelease();
    return corner;
}

bool ParentsCorner::init() {
    if (!Layer::init())
        return false;
    setName("ParentsCorner");
    Dim = eng::LayerColor::create(kDimColour);
    Dim->setName("Corner_Dim");
    addChild(Dim, 0);
    Panel = control(this, "Corner_Panel", "Corner_Panel.png", kPanelPlace);
    Sound_Switch = control(this, "Corner_Sound", "Corner_On.png", kSoundPlace);
    for (std::size_t k = 0; k < Music_Bars.size(); ++k) {
        const float x = kFirstBarX + kBarGap * static_cast<float>(k);
        ZEBImage* bar = control(this, "Corner_Music", "Corner_Bar_Off.png", {x, kMusicY});
        // With the anchor on the bottom edge, the scale below shortens a bar from the top and
        // leaves its foot at kMusicY.
        bar->applyAnchorPoint(0.5f, 0);
        bar->applyScaleY(kBarHeights[k]);
        Music_Bars[k] = bar;
    }
    Finger_Switch = control(this, "Corner_Finger", "Corner_Off.png", kFingerPlace);
    Close_Button = control(this, "Corner_Close", "close_BTN.png", kClosePlace);
    // Is_Open reads visibility, so hiding the layer here is what makes the panel start closed.
    setVisible(false);
    return true;
}

// The pictures are refreshed before the panel shows, because values may have changed while it was
// hidden.
void ParentsCorner::Open() {
    Show_Values();
    setVisible(true);
}

void ParentsCorner::Close() {
    setVisible(false);
}

void ParentsCorner::Show_Values() {
    // Sound_Flag is true while sound is off, hence the negation.
    Sound_Switch->imageChange(switchImage(!Sound_Flag));
    // Each bar whose step is not above the factor lights, not just the one touched; the 0.001
    // absorbs float rounding.
    const float factor = Settings::musicFactor();
    for (std::size_t k = 0; k < Music_Bars.size(); ++k)
        Music_Bars[k]->imageChange(Settings::kMusicSteps[k] <= factor + 0.001f
                                       ? "Corner_Bar_On.png"
                                       : "Corner_Bar_Off.png");
    Finger_Switch->imageChange(switchImage(Settings::oneFinger()));
}

void ParentsCorner::Touch_Down(eng::Vec2 p) {
    if (!Is_Open())
        return;
    if (Close_Button->boundingBox().containsPoint(p)) {
        ZEBSound::playEffect(kClick);
        Close();
        return;
    }
    // With an empty callback this test fails and the touch goes on to the other controls.
    if (Sound_Switch->boundingBox().containsPoint(p) && soundSwitched_) {
        // The title's switch plays its own click (heard only when sound comes on).
        soundSwitched_();
    } else if (Finger_Switch->boundingBox().containsPoint(p)) {
        Settings::setOneFinger(!Settings::oneFinger());
        ZEBSound::playEffect(kClick);
    } else {
        for (std::size_t k = 0; k < Music_Bars.size(); ++k)
            if (Music_Bars[k]->boundingBox().containsPoint(p)) {
                Settings::setMusicFactor(Settings::kMusicSteps[k]);
                ZEBSound::playEffect(kClick);
                break;
            }
    }
    Show_Values();
}
