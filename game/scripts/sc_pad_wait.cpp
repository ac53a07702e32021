// Stand-in until the issue-32b lands: sc_pad_wait, the wait of a rebinding, which
// takes the pressed key or button; here it takes nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_pad_wait) { return 0; }
