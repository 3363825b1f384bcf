/*
 * Defines both shared values once, with constant initialisers that precede all dynamic
 * initialisation.
 */
#include "scenes/Globals.h"

bool Sound_Flag = false;
std::int32_t Character_Selected = 0;
