// buffer_getpixel_ext(buffer, x, y, width, height): the pixel as
// alpha * 16777216 + red * 65536 + green * 256 + blue; 0 outside the image.
#include "game/lang/Game.h"
#include "game/scripts/PixelBuffer.h"

GAME_SCRIPT(buffer_getpixel_ext) {
  const Value red = PixelByte(argument, 0), green = PixelByte(argument, 1), blue = PixelByte(argument, 2);
  line(2); return PixelByte(argument, 3) * 16777216 + red * 65536 + green * 256 + blue;
}
