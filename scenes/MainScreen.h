#pragma once
// MainScreen: the title screen, first scene of the game and the target of every "home".
//
// A layered background with two swaying trees, a title that flies in and now and then tints and
// spins, three buttons that jump in from below the screen (play, sound, more games) and falling
// leaves. The buttons are plain sprites hit-tested with their bounding boxes on touch-down:
//
//   play   -> the character selection, 0.2 s after the tap (touches are off meanwhile);
//   sound  -> switches all game audio off or on for the whole process (Sound_Flag);
//   more   -> asks the host to open the publisher's page in the store app;
//   corner -> the parents' corner (ParentsCorner): sound, music volume, one-finger pinches.
//
// The back key ends the game, or closes the corner when it is open. While the corner is open it
// takes every touch-down and the title's buttons do nothing.
//
//     eng::Director::instance().runWithScene(MainScreen::scene());

#include "engine/layer.h"
#include "engine/scene.h"
#include "kit/ZEBImage.h"

class ParentsCorner;

namespace eng {
class ParticleSystem;
}

class MainScreen : public eng::Layer {
public:
    // An empty scene holding one MainScreen.
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static MainScreen* create();

    const char* className() const override { return "MainScreen"; }
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // Builds every sprite of the screen and starts their animations.
    void Create_All_Sprites();
    // Replaces the scene with the character selection (cross-fade, 0.5 s).
    void Play_Action(float dt);
    // Lets the leaves fall once more.
    void LeafParticle(float dt);
    // Switches all sound off or on (Sound_Flag), shows it on the sound button and remembers it.
    void Toggle_Sound();
    // Shows the parents' corner.
    void Open_Corner();

    eng::Vec2 Touch_Location; // last touch, world coordinates

    ZEBImage* Background_Back = nullptr;
    ZEBImage* Background_Front = nullptr;
    ZEBImage* Tree_1 = nullptr;
    ZEBImage* Tree_2 = nullptr;
    ZEBImage* Title = nullptr;
    ZEBImage* Play_Button = nullptr;
    ZEBImage* Sound_Button = nullptr;
    ZEBImage* More_Button = nullptr;
    ZEBImage* Corner_Button = nullptr; // the parents' corner
    ParentsCorner* Corner = nullptr;   // made when first opened
    eng::ParticleSystem* Leaf_Particle = nullptr;
};
