// Stand-in until the shared game library's buffer pixel scripts land: the red byte of a pixel.
#include "game/scripts/PixelByte.h"

GAME_SCRIPT(buffer_getpixel_r) { return PixelByte(argument, 2); }
