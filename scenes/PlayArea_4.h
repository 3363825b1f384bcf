#pragma once
// PlayArea_4: the dress-up scene, the end of the game.
//
// The cured patient is dressed up. Three category buttons stand at the bottom: ear rings, ears
// and tattoos. A tap slides all three out of the window and opens its panel at the bottom edge:
// a paged strip of ring or tattoo thumbnails (ZEBScroll), or five ear thumbnails that glide up.
// The close button at the left brings the category buttons back.
//
//   rings:    a ring thumbnail hangs its ring at that ring's point of the ear (one at a time);
//             thumbnail 0 takes it off
//   ears:     an ear thumbnail puts its replacement ear over the patient's own, which hides;
//             thumbnail 0 brings the own ear back
//   tattoos:  a tattoo thumbnail sticks its tattoo on the face at the tattoo place; several can
//             show at once, one finger drags the top one under it, two fingers resize every one
//             under the first finger; thumbnail 0 clears them all. With the parents'
//             one-finger setting (scenes/Settings.h), a plus and a minus button resize the
//             tattoo last chosen or dragged, within the pinch's limits
//
// Ring and tattoo choices come from the strips' menus when the finger lifts; ear choices and the
// tattoo handling run in the scene's touch handlers:
//
//   down:  frame taps, ring panel, ear panel, tattoo panel, ear thumbnails, close, size buttons,
//          tattoo pick-up
//   move:  eyeball, tattoo pinch (two touches) or drag (one)
//   up:    eyeball, the touch's log line
//
// Every placement bursts and sounds; rings and tattoos add an appreciation line at most every
// 2 s. Once a ring, an ear and a tattoo were each put on, the patient says a closing line, once.
// Patient 1 gets no rings: the ring button lies far right of the window.
//
// The frame has no next button; its panel has previous, home, menu and sound. The back key goes
// back to the shelf at once, as in every other treatment scene.
//
//     ZEBNavigation::presentView(PlayArea_4::scene(), CrossFade, 0.2f);

#include "scenes/play/TreatmentLayer.h"

#include <array>
#include <cstdint>

class ZEBButtonImage;
class ZEBScroll;

class PlayArea_4 : public TreatmentLayer {
public:
    // An empty scene holding one PlayArea_4 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_4* create();

    PlayArea_4();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    void onTouchesCancelled(const eng::TouchSet& touches) override;

    // Builds the stage, the items parked out of sight, the point tables and the three panels;
    // creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems and the placement burst.
    void Create_Particles();

    // A ring thumbnail was tapped (its tag is its number, 0 to 14): puts that ring on, or takes
    // the worn one off with 0. The same thumbnail twice in a row does nothing.
    void EarRingAction(ZEBButtonImage* button);
    // A tattoo thumbnail was tapped: sticks that tattoo on, or clears all with 0.
    void TattooAction(ZEBButtonImage* button);
    // Per frame: the closing line once a ring, an ear and a tattoo were each used; then it
    // unschedules itself.
    void PlayVocal(float dt);
    // 2 s after an appreciation line: the next placement may praise again.
    void reset_vocal(float dt);

    // ---- Panels ------------------------------------------------------------------------------
    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
    ZEBImage* Rings_Button = nullptr;  // opens the ring strip
    ZEBImage* Ears_Button = nullptr;   // opens the ear thumbnails
    ZEBImage* Tattoo_Button = nullptr; // opens the tattoo strip
    ZEBImage* Close_Button = nullptr;  // flat (no width) while no panel is open
    ZEBScroll* Ring_Strip = nullptr;   // 15 ring thumbnails
    ZEBScroll* Tattoo_Strip = nullptr; // 15 tattoo thumbnails
    ZEBLayer* Ear_Thumb_Layer = nullptr;
    std::array<ZEBImage*, 5> Ear_Thumbs{};
    ZEBImage* Tattoo_Bigger = nullptr;  // one-finger size buttons; shown only with the setting,
                                        // once a tattoo is on
    ZEBImage* Tattoo_Smaller = nullptr; //

    // ---- Items (slot 0 of the rings and tattoos does not exist: thumbnail 0 takes off) --------
    std::array<ZEBImage*, 16> Ear_Rings{};
    std::array<ZEBImage*, 16> Tattoos{};
    std::array<ZEBImage*, 5> Ears{};
    std::array<eng::Vec2, 15> Ring_Points{}; // where ring k hangs
    std::array<eng::Vec2, 5> Ear_Points{};   // where replacement ear k goes
    eng::ParticleSystem* Blast_Particle = nullptr;

    // ---- State -------------------------------------------------------------------------------
    std::int32_t Open_Category = 0; // 1 rings, 2 ears, 3 tattoos; 0 at the start and ears closed
    std::int32_t Current_Ring = -1, Previous_Ring = -1;     // thumbnails chosen; -1 none
    std::int32_t Current_Tattoo = -1, Previous_Tattoo = -1; //
    std::int32_t Current_Ear = -1, Previous_Ear = -1;       //
    bool Ring_Used = false;                                 // put on at least once; never cleared
    bool Ear_Used = false;                                  //
    bool Tattoo_Used = false;                               //
    bool Vocal_Busy = false;          // an appreciation line started less than 2 s ago
    bool Single_Touch = false;        // the last touch-down came with exactly one touch
    std::int32_t Dragged_Tattoo = -1; // the slot a one-finger move drags; -1 none

private:
    // Touch-down blocks, in the handler's order.
    bool Rings_Down();
    bool Ears_Down();
    bool Tattoo_Down();
    bool Ear_Thumbs_Down();
    bool Close_Down();
    bool Tattoo_Size_Down();
    bool Tattoo_Pick_Down();
    // Touch-move: a pinch resizes, else a one-finger move drags.
    bool Tattoo_Pinch_Or_Drag_Move();
    // Touch-up: the touch as an ear-point line (in place of the frame's touch log).
    bool Log_Ear_Point_Up();

    // Slides the three category buttons by dy in 0.5 s, stopping what they ran.
    void Slide_Categories(float dy);
    // Opens a strip: back to its start while nothing of its kind was put on, the buttons out,
    // the strip shown 0.5 s later.
    void Open_Strip(ZEBScroll* strip, bool used, std::int32_t category);
    // Hides a strip at once and parks it far below the window.
    void Close_Strip(ZEBScroll* strip);
    // The next appreciation line, unless one started less than 2 s ago.
    void Appreciate();
    // The tattoo the size buttons resize (the one last dragged, else last chosen), or null.
    ZEBImage* Sized_Tattoo() const;
    // Restarts the placement burst at p.
    void Blast_At(eng::Vec2 p);
};
