#pragma once
// ParentsCorner: the parents' settings panel over the title screen.
//
// A board drawn as pack art (its words are in the picture: the engine draws no text) over a
// dimmed title, with four controls:
//
//   Corner_Sound     ON / OFF: the title's sound switch (Sound_Flag), remembered
//   Corner_Music#k   four bars, k = 1..4: the music factor Settings::kMusicSteps[k - 1]
//   Corner_Finger    ON / OFF: taps for the scan's pinch, buttons for a tattoo's size
//   Corner_Close     closes the panel (so does the back key)
//
// Every change is applied at once and written to the host's settings store (scenes/Settings.h).
// The title makes the corner with itself, hidden (so every visit of the title holds the same
// nodes); while the corner is open the title hands it every touch-down and does nothing else
// with it.
//
//     Corner = ParentsCorner::create([this] { Toggle_Sound(); });
//     addChild(Corner, 10);
//     Corner->Open();
//     Corner->Touch_Down(Touch_Location);   // from the title's touch handler

#include "engine/layer.h"
#include "kit/ZEBImage.h"

#include <array>
#include <functional>

class ParentsCorner : public eng::Layer {
public:
    // `soundSwitched` switches sound as the title's own button does (and shows it there).
    static ParentsCorner* create(std::function<void()> soundSwitched);

    const char* className() const override { return "ParentsCorner"; }
    bool init() override;

    // Shows the panel with the values in force / hides it.
    void Open();
    void Close();
    bool Is_Open() const { return isVisible(); }

    // A touch-down at `p` (the title's coordinates, which are the window's) while open.
    void Touch_Down(eng::Vec2 p);

    // The controls' images from the values in force.
    void Show_Values();

    eng::LayerColor* Dim = nullptr; // darkens the title under the board
    ZEBImage* Panel = nullptr;
    ZEBImage* Sound_Switch = nullptr;
    std::array<ZEBImage*, 4> Music_Bars{};
    ZEBImage* Finger_Switch = nullptr;
    ZEBImage* Close_Button = nullptr;

private:
    std::function<void()> soundSwitched_;
};
