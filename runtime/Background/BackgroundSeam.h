// The background resources, as the built-in variables background_width and
// background_height read them.
//
// Stand-in until the background module arrives: no background exists.
#pragma once

#include <cstdint>

bool Background_Exists(int32_t index);
// The width and height of an existing background's image.
int32_t Background_GetWidth(int32_t index);
int32_t Background_GetHeight(int32_t index);
