// buffer_getpixel_r(buffer, x, y, width, height): the byte at offset 2 (blue, in the buffer's red, green, blue, alpha order) of a
// pixel of the image in the buffer; 0 outside the image. The letters name a
// blue, green, red, alpha order, the bytes are read as the callers' masks
// expect.
#include "game/lang/Game.h"
#include "game/scripts/PixelBuffer.h"

GAME_SCRIPT(buffer_getpixel_r) {
  return PixelByte(argument, 2);
}
