// d3d_end(): 3D mode off; answers whether it was on before.
#include "game/scripts/D3DCompat.h"

GAME_SCRIPT(d3d_end) { return SetD3DMode(false); }
