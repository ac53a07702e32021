// Stand-in until the shared game library's buffer pixel scripts land: the green byte of a pixel.
#include "game/scripts/PixelByte.h"

GAME_SCRIPT(buffer_getpixel_g) { return PixelByte(argument, 1); }
