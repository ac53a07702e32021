// The graphics built-in family: registration and the small routines that
// several graphics built-ins share.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class CInstance;
class CSprite;

// Registers every graphics built-in (and the camera and view built-ins
// through their own registration).
void RegisterGraphicsFunctions();
// The camera_ and view_ built-ins; registered in every mode.
void RegisterCameraFunctions();

// The result becomes a texture handle (a pointer-kind value).
void SetResultTextureRef(ScriptValue& result, int64_t handle);
// The sprite and frame arguments of the sprite-drawing built-ins: argument
// 1 as the frame (a negative one replaced by floor of the instance's image
// index), argument 0 as the sprite. False after "Trying to draw
// non-existing sprite." when there is no such sprite.
bool GetSpriteDrawArgs(CInstance* instance, ScriptValue* args, CSprite** sprite, int32_t* frame);
// Exchanges the first and third byte of each 4-byte pixel.
void SwapRedBlue(uint8_t* pixels, int32_t width, int32_t rows);
// Sets the alpha byte of every pixel to 255.
void SetPixelsOpaque(uint8_t* pixels, int32_t width, int32_t height);
