// PlayArea_4: the scene object, its stage and panels, and the order of the blocks in each
// handler. What the items do is in scenes/play/dressup_items.cpp.

#include "scenes/PlayArea_4.h"

#include "kit/ZEBButtonImage.h"
#include "kit/ZEBScrollview.h"
#include "scenes/Globals.h"
#include "scenes/play/dressup_layout.h"
#include "scenes/play/kit.h"

#include <string>

namespace {

const TreatmentStyle kStyle = [] {
    TreatmentStyle style = Later_Treatment_Style();
    style.className = "PlayArea_4";
    style.appreciation[0] = "Nice Doing.m4a";
    style.appreciation[1] = "Phenomenal.m4a";
    style.appreciation[2] = "They are beautiful.m4a";
    style.appreciation[3] = "Wow.m4a";
    style.appreciation[4] = "I look Stunning.m4a";
    style.soundOnMusic = 0.5f;
    style.soundOnEffects = 1.0f;
    style.hair[2] = {204.34613f, 113.681725f};
    style.hair[3] = {367.088226f, 437.220764f};
    // The cured ear: smaller, and without the dark canal.
    style.earBig = {381.0f, 439.0f};
    style.earBigScale = 0.5f;
    style.earBigZ = 6;
    style.earInner = {380.0f, 451.0f};
    style.earInnerScale = 0.6f;
    style.hasEarBlackPart = false;
    style.previousAfterSound = true;
    style.tapsCheckVisibility = false;
    return style;
}();

} // namespace

eng::Scene* PlayArea_4::scene() {
    return eng::sceneWith<PlayArea_4>();
}

PlayArea_4* PlayArea_4::create() {
    return eng::createInitialised<PlayArea_4>();
}

PlayArea_4::PlayArea_4() : TreatmentLayer(kStyle) {}

bool PlayArea_4::init() {
    // The frame enables the back key too: here, as in every other treatment scene, it goes
    // back to the shelf at once.
    if (!Init_Frame())
        return false;
    Open_Category = 0;
    Current_Ring = Previous_Ring = -1;
    Current_Tattoo = Previous_Tattoo = -1;
    Current_Ear = Previous_Ear = -1;
    Ring_Used = Ear_Used = Tattoo_Used = false;
    Vocal_Busy = false;
    Single_Touch = false;
    Dragged_Tattoo = -1;
    Create_Sprites();
    Create_Character();
    Initialize_Points();
    Create_Setting_Buttons();
    Create_Particles();
    Schedule_Start_Faces(-1, 2);
    Schedule_Blink(7, 8);
    ZEBTimer::ZEBSchedule(this, &PlayArea_4::PlayVocal);
    Apply_Sound_Image();
    return true;
}

// ---- Stage -------------------------------------------------------------------------------------

namespace {

// A family of sprites filling slots first .. first + count - 1 of an array, numbered as the
// slots are: every one parked at the same place.
template <std::size_t N>
Stage_Sprite Slots(std::array<ZEBImage*, N>& members, std::size_t first, const char* name,
                   const char* file, const eng::Vec2* places, std::size_t count, int z) {
    Stage_Sprite row = Sprite(&members[first], name, file, {}, z);
    row.count = count;
    row.places = places;
    return row;
}

} // namespace

void PlayArea_4::Create_Sprites() {
    using namespace dressup;
    const float ringsX = Character_Selected == 1 ? kRingsButtonAway : kRingsButtonX;
    Build_Stage({
        Sprite(&Background, "Background", "Playarea_Background.png", {384, 512}, 0),
        Sprite(&Shelf, "Shelf", "Shelf.png", {385, 36}, 10),
        Sprite(&Ears_Button, "Ears_Button", "EARS_BTN.png", {576, kCategoryY}, 21),
        Sprite(&Rings_Button, "Rings_Button", "ear-rings_BTN.png", {ringsX, kCategoryY}, 21),
        Sprite(&Tattoo_Button, "Tattoo_Button", "TATTO_BTN.png", {384, kCategoryY}, 21),
        // Flat until a panel opens: no width, so it cannot be hit.
        Sprite(&Close_Button, "Close_Button", "close_BTN.png", kClosePlace, 22).Scaled(0, 1),
        // Hidden until a tattoo is on, and only ever shown with the one-finger setting.
        Sprite(&Tattoo_Bigger, "Tattoo_Bigger", "Tattoo_Bigger.png", kTattooBiggerPlace, 22)
            .Hidden(),
        Sprite(&Tattoo_Smaller, "Tattoo_Smaller", "Tattoo_Smaller.png", kTattooSmallerPlace, 22)
            .Hidden(),
    });
    Ear_Layer = Add_Layer("Ear_Layer", 3);

    // The items wait far above the window; slot 0 of the rings and tattoos has none.
    static const std::array<eng::Vec2, 15> kWaiting = [] {
        std::array<eng::Vec2, 15> places{};
        places.fill(kItemsWaiting);
        return places;
    }();
    Build_Stage({
        Slots(Ear_Rings, 1, "Ear_Rings", "Ear_Ring%d.png", kWaiting.data(), 15, 8),
        Slots(Tattoos, 1, "Tattoos", "Tattoes%d.png", kWaiting.data(), 15, 9)
            .Scaled(kTattooStartScale),
        Sprite(&Ears[0], "Ears", "Ear1.png", kItemsWaiting, 7),
        Slots(Ears, 1, "Ears", "Ear%d.png", kWaiting.data(), 4, 7),
    });
    Ring_Points = kRingPoints;
    Ear_Points = kEarPoints;

    // Ring and tattoo panels: the strips wait hidden far below the window.
    const auto strip = [this](const char* name, const char* menuName, const char* thumbName,
                              const char* pattern, int padding,
                              void (PlayArea_4::*action)(ZEBButtonImage*)) {
        auto* thumbs = new ZEBArray();
        for (int i = 0; i < kStripThumbs; ++i) {
            const std::string file = Numbered(pattern, i);
            ZEBButtonImage* thumb = ZEBButtonImage::imageAdd(file, file, this, action);
            thumb->setName(thumbName);
            thumb->applyTag(i);
            thumbs->setObject(thumb);
        }
        ZEBScroll* made = ZEBScroll::create(thumbs, padding, {0, kStripLine}, SlideHorizontal);
        thumbs->release();
        made->setName(name);
        made->fetchMenu()->setName(menuName); // its x is how far the strip is scrolled
        addChild(made, 20);
        made->setVisible(false);
        made->setPositionY(kStripAway);
        return made;
    };
    Ring_Strip = strip("Ring_Strip", "Ring_Menu", "Ring_Thumbs", "Ear_Ring_Thumb%d.png", 30,
                       &PlayArea_4::EarRingAction);
    Tattoo_Strip = strip("Tattoo_Strip", "Tattoo_Menu", "Tattoo_Thumbs", "Tatto_thumbs%d.png", 10,
                         &PlayArea_4::TattooAction);

    // Ear panel: five thumbnails on a layer waiting below the window.
    Ear_Thumb_Layer = ZEBLayer::layerAdd(this, 0, 0, 0, 0);
    Ear_Thumb_Layer->setName("Ear_Thumb_Layer");
    Ear_Thumb_Layer->applyContentSize(eng::kDesignSize.width, eng::kDesignSize.height);
    Ear_Thumb_Layer->applyPosition(kEarThumbsClosed);
    reorderChild(Ear_Thumb_Layer, 20);
    for (std::size_t i = 0; i < Ear_Thumbs.size(); ++i)
        Ear_Thumbs[i] = Add_Image(Ear_Thumb_Layer, "Ear_Thumbs",
                                  Numbered("Ear_thumbs%d.png", static_cast<int>(i)).c_str(),
                                  kEarThumbPlaces[i].x, kEarThumbPlaces[i].y, 0);
}

void PlayArea_4::Create_Particles() {
    Create_Frame_Particles();
    Build_Particles(
        {Particle(&Blast_Particle, "Blast_Particle", "BlastParticle.plist", {-200, -200}, 27)});
}

// ---- Panels ------------------------------------------------------------------------------------

void PlayArea_4::Slide_Categories(float dy) {
    for (ZEBImage* button : {Rings_Button, Ears_Button, Tattoo_Button}) {
        button->stopAllActions();
        button->applyAction(ZEBMoveBy::applyMove(dressup::kSlideTime, 0, dy));
    }
}

void PlayArea_4::Open_Strip(ZEBScroll* strip, bool used, std::int32_t category) {
    // A strip shows where it was left once something of its kind was put on.
    if (!used)
        strip->moveToPreviousPage();
    Slide_Categories(-dressup::kCategorySlide);
    strip->runAction(ZEBSequence::applySequence(ZEBDelayTime::applyDelayTime(dressup::kSlideTime),
                                                ZEBShow::create(), nullptr));
    strip->setPositionY(dressup::kStripOpenY);
    Close_Button->applyAction(ZEBScaleTo::applyScale(dressup::kSlideTime, 1));
    Open_Category = category;
    Play_Effect("Button.m4a");
}

void PlayArea_4::Close_Strip(ZEBScroll* strip) {
    strip->stopAllActions(); // a show still waiting must not bring it back
    strip->setVisible(false);
    strip->setPositionY(dressup::kStripAway);
}

bool PlayArea_4::Rings_Down() {
    if (Rings_Button->boundingBox().containsPoint(Touch_Point) &&
        Rings_Button->fetchRunAction() == 0)
        Open_Strip(Ring_Strip, Ring_Used, 1);
    return Go_On;
}

bool PlayArea_4::Ears_Down() {
    if (!Ears_Button->boundingBox().containsPoint(Touch_Point) ||
        Ears_Button->fetchRunAction() != 0)
        return Go_On;
    Slide_Categories(-dressup::kCategorySlide);
    Ear_Thumb_Layer->applyAction(
        ZEBMoveBy::applyMove(dressup::kSlideTime, 0, dressup::kEarThumbsRise));
    Close_Button->applyAction(ZEBScaleTo::applyScale(dressup::kSlideTime, 1));
    Open_Category = 2;
    Play_Effect("Button.m4a");
    return Go_On;
}

bool PlayArea_4::Tattoo_Down() {
    if (Tattoo_Button->boundingBox().containsPoint(Touch_Point) &&
        Tattoo_Button->fetchRunAction() == 0)
        Open_Strip(Tattoo_Strip, Tattoo_Used, 3);
    return Go_On;
}

bool PlayArea_4::Close_Down() {
    if (!Close_Button->boundingBox().containsPoint(Touch_Point) ||
        Rings_Button->fetchRunAction() != 0)
        return Go_On;
    using namespace dressup;
    if (Open_Category == 1 || Open_Category == 2 || Open_Category == 3) {
        Slide_Categories(kCategorySlide);
        if (Open_Category == 1)
            Close_Strip(Ring_Strip);
        else if (Open_Category == 3)
            Close_Strip(Tattoo_Strip);
        else
            Ear_Thumb_Layer->applyAction(
                ZEBMoveTo::applyMove(kSlideTime, kEarThumbsClosed.x, kEarThumbsClosed.y));
        Close_Button->applyAction(ZEBScaleTo::applyScale(kSlideTime, 0, 1));
        // Only the ear panel forgets it was open: its thumbnails test Open_Category.
        if (Open_Category == 2)
            Open_Category = 0;
    }
    Play_Effect("Button.m4a");
    return Go_On;
}

// ---- Touch handlers: the blocks in their fixed order -------------------------------------------

void PlayArea_4::onTouchesBegan(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<PlayArea_4>({&PlayArea_4::Frame_Taps, &PlayArea_4::Rings_Down,
                            &PlayArea_4::Ears_Down, &PlayArea_4::Tattoo_Down,
                            &PlayArea_4::Ear_Thumbs_Down, &PlayArea_4::Close_Down,
                            &PlayArea_4::Tattoo_Size_Down, &PlayArea_4::Tattoo_Pick_Down});
}

void PlayArea_4::onTouchesMoved(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<PlayArea_4>({&PlayArea_4::Follow_Finger, &PlayArea_4::Tattoo_Pinch_Or_Drag_Move});
}

void PlayArea_4::onTouchesEnded(const eng::TouchSet& touches) {
    if (!Take_Touch(touches))
        return;
    Run_Blocks<PlayArea_4>({&PlayArea_4::Release_Finger, &PlayArea_4::Log_Ear_Point_Up});
}

void PlayArea_4::onTouchesCancelled(const eng::TouchSet& touches) {
    onTouchesEnded(touches);
}
