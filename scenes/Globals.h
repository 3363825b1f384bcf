#pragma once
// The game's process-wide values: with the kit's getposY, the only values that outlive a scene.
// Everything else is rebuilt when a scene is shown.

#include <cstdint>

// True while sound is switched off (music and effects volumes at 0). Starts false: sound on.
extern bool Sound_Flag;

// The chosen patient, 1 to 4 (0 until one is chosen), written by the character selection and read
// by every treatment scene.
extern std::int32_t Character_Selected;

// The patients the shelf offers.
inline constexpr std::int32_t kFirstPatient = 1;
inline constexpr std::int32_t kLastPatient = 4;
