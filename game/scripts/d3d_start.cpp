// d3d_start(): 3D mode on; answers whether it was on before.
#include "game/scripts/D3DCompat.h"

GAME_SCRIPT(d3d_start) { return SetD3DMode(true); }
