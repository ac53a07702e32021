// Animated GIF files recorded from 32-bit pictures: an open animation per
// slot of a table, frames quantised to a palette of their own or mapped to
// the fixed 3-3-2 palette shared by the file, and the finished file in a
// data buffer. The container and its compression are giflib's.
#pragma once

#include <cstdint>

// The fixed-palette index of a colour (red in the low byte).
uint8_t Gif_FixedPaletteIndex(uint32_t colour);

// A slot index, or -1 when the writer cannot be opened or the size is
// beyond 16384 on a side or 2^26 pixels. The background colour gives the
// background index through the fixed palette.
int32_t Gif_Open(int32_t width, int32_t height, bool hasBackground, uint32_t background);
bool Gif_IsOpen(int32_t slot);
// A frame of the animation's size from a picture (red in the low byte,
// rows from the top) read from (x, y) on; pixels outside the picture are 0
// (quantised) or the background (fixed palette). delay in hundredths of a
// second. 0, or -1 for a slot that is not open or a quantised frame too
// small to learn from ("Gif too small").
int32_t Gif_AddFrame(int32_t slot, const uint32_t* pixels, int32_t pictureWidth, int32_t pictureHeight, int32_t delay,
                     int32_t x, int32_t y, bool quantised);
// Writes the whole file into the slot's buffer and empties the slot; the
// buffer's index, or -1 for a slot that is not open.
int32_t Gif_Finish(int32_t slot);
