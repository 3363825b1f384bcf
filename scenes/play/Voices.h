#pragma once
// Which of the game's sounds are spoken: the patient's voice lines and exclamations, the
// appreciation lines and the phase-complete lines. Everything else (tool loops, clicks, drops,
// peels) is a tool or effect sound.
//
// Inside a tool handler "stop all sound effects" ends the tool sounds only: a praise line that
// the same step has just started must be heard. The scene exits still stop everything.
//
//     if (!Is_Spoken("Excelent.m4a")) ...   // false: it is spoken

#include <string_view>

// True for a spoken line of the game, by its file name as the scenes play it.
bool Is_Spoken(std::string_view file);
