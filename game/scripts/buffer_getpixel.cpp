// buffer_getpixel(buffer, x, y, width, height): the pixel's colour as
// red * 65536 + green * 256 + blue; 0 outside the image.
#include "game/lang/Game.h"
#include "game/scripts/PixelBuffer.h"

GAME_SCRIPT(buffer_getpixel) {
  return PixelByte(argument, 0) * 65536 + PixelByte(argument, 1) * 256 + PixelByte(argument, 2);
}
