// buffer_getpixel_a(buffer, x, y, width, height): the alpha byte of a
// pixel of the image in the buffer; 0 outside the image. The letters name a
// blue, green, red, alpha order, the bytes are read as the callers' masks
// expect.
#include "game/lang/Game.h"
#include "game/scripts/PixelBuffer.h"

GAME_SCRIPT(buffer_getpixel_a) {
  return PixelByte(argument, 3);
}
