// The drawings of the pack, one file per scene area; each adds its drawers to the table.
#pragma once

#include "tools/assetgen/art.h"

namespace art {

void addFrontArt(ag::DrawerTable& t);    // title screen and character selection
void addPatientArt(ag::DrawerTable& t);  // faces, eyes, hair, ears
void addFrameArt(ag::DrawerTable& t);    // play-area background, shelf, frame buttons
void addToolArt(ag::DrawerTable& t);     // the tools of phases 1 to 3 and the machine
void addTargetArt(ag::DrawerTable& t);   // dirt, germs, hairs, sores, swellings, tumours
void addMissionArt(ag::DrawerTable& t);  // the inner-ear mission
void addDressArt(ag::DrawerTable& t);    // bandage board and dress-up
void addParticleArt(ag::DrawerTable& t); // particle textures
void addLoadingArt(ag::DrawerTable& t);  // the picture shown while a part of the pack loads
void addGateArt(ag::DrawerTable& t);     // the parental gate's card, glyphs and keys

inline void addAll(ag::DrawerTable& t) {
    addFrontArt(t);
    addPatientArt(t);
    addFrameArt(t);
    addToolArt(t);
    addTargetArt(t);
    addMissionArt(t);
    addDressArt(t);
    addParticleArt(t);
    addLoadingArt(t);
    addGateArt(t);
}

} // namespace art
