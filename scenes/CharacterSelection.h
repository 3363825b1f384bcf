#pragma once
// CharacterSelection: the patient shelf between the title and the first treatment.
//
// A shelf stands at the bottom, a column of patient thumbnails slides in on the right and a home
// button flies in at the top left. Tapping a thumbnail makes that patient walk in from the left
// with footsteps and sparkles; tapping the patient starts phase 1 with that patient, stored in
// Character_Selected. The home button and the back key return to the title.
//
// Thumbnail numbers and patient numbers differ: thumbnail 2 is patient 4 and thumbnail 4 is
// patient 2 (1 and 3 are the same), which is how the treatment scenes' images are numbered.
//
//     ZEBNavigation::presentView(CharacterSelection::scene(), CrossFade, 0.5f);

#include "engine/layer.h"
#include "engine/scene.h"
#include "kit/ZEBArray.h"
#include "kit/ZEBButton.h"
#include "kit/ZEBButtonImage.h"
#include "kit/ZEBImage.h"

#include <array>

namespace eng {
class ParticleSystem;
}
class ZEBScroll;

class CharacterSelection : public eng::Layer {
public:
    // An empty scene holding one CharacterSelection.
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static CharacterSelection* create();

    ~CharacterSelection() override;
    const char* className() const override { return "CharacterSelection"; }
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // Builds the screen: background, shelf, patient, home button, the strip, particles and
    // the walk frames.
    void Create_Sprites();
    // Callback of every thumbnail: the chosen patient walks in.
    void Scroll_Click_Action(eng::Ref* sender);
    // Callback of the shelf button.
    void Shelf_Click(eng::Ref* sender);
    // Ends the footstep loop (by stopping every effect).
    void StopFootStep(float dt);
    // Sparkles around the patient.
    void Start_Star_Particle();

    // Patient number stored for a thumbnail number: 2 and 4 exchanged.
    static int PatientForThumbnail(int thumbnail);

    eng::Vec2 Touch_Location; // last touch, world coordinates
    int Selected = -1;        // thumbnail of the patient on screen; -1 until one is chosen

    ZEBImage* Background = nullptr;
    ZEBImage* Patient = nullptr;
    ZEBImage* Home_Button = nullptr;
    ZEBButtonImage* Shelf_Button = nullptr;
    ZEBButton* Shelf_Menu = nullptr;
    std::array<ZEBButtonImage*, 5> Thumb{}; // tags 0 to 4, top to bottom
    ZEBScroll* Strip = nullptr;
    eng::ParticleSystem* Selected_Particle = nullptr;
    eng::ParticleSystem* Star_Particle = nullptr;
    std::array<ZEBArray*, 4> Walk_Frames{}; // two image names each, patients 1 to 4; owned
};
