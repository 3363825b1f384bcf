#pragma once
// The only values that outlive a scene. Everything else is rebuilt when a scene is shown.

#include <cstdint>

// True while sound is switched off (music and effects volumes at 0). Starts false: sound on.
extern bool Sound_Flag;

// The chosen patient, 1 to 4 (0 until one is chosen), written by the character selection and read
// by every treatment scene.
extern std::int32_t Character_Selected;

// World y of the touch-up of the last tap a scrolling menu accepted; written just before the
// tapped button's callback runs, so the callback can tell where the tap ended.
extern float getposY;
