#pragma once
// PlayArea_2: phase 2 of the treatment, germs, injection and bandage.
//
// For now the scene shows the patient on the play-area frame (gear and panel, next and previous,
// back key, voice lines); the phase's stage and tools come with their own work.
//
//     ZEBNavigation::presentView(PlayArea_2::scene(), CrossFade, 0.2f);

#include "scenes/play/TreatmentLayer.h"

class PlayArea_2 : public TreatmentLayer {
public:
    // An empty scene holding one PlayArea_2 (null inside when it could not be built).
    static eng::Scene* scene();
    // A new, initialised, autoreleased layer; null when the initialiser fails.
    static PlayArea_2* create();

    PlayArea_2();
    bool init() override;

    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;

    // Builds the stage; creates Ear_Layer, which the patient needs, so it runs first.
    void Create_Sprites();
    // The frame's particle systems.
    void Create_Particles();
    // The opening line, 2.5 s after the start.
    void Play_Start_Vocal(float);

    ZEBImage* Background = nullptr;
    ZEBImage* Shelf = nullptr;
};
