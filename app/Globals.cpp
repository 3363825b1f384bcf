/*
 * Gives the shared globals their storage and their starting values.
 */
#include "app/Globals.h"

bool Sound_Flag = false;
std::int32_t Character_Selected = 0;
float getposY = 0.0f;
