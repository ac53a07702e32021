// PNG decoding for textures made from PNG data.
//
// SEAM: the image module's PNG reader (with its scale-down factor of
// texture_global_scale) belongs to the 2D drawing share. Until it lands,
// this small reader over libpng stands in; the scale factor is 1.
#pragma once

#include <cstddef>
#include <cstdint>

// Size from the PNG header; false when the data is no readable PNG.
bool Png_ReadSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
// Decodes to 32-bit pixels (red, green, blue, alpha bytes; rows from the
// top) in a memory-manager block the caller frees; null on failure.
uint32_t* Png_Decode(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
// How many times a PNG texture is halved (texture_global_scale); 0 here.
int32_t Png_GlobalScaleHalvings();
