// ob_victoryscreen, Room Start: frees the pause image.
#include "game/objects/ob_victoryscreen/PauseImage.h"

GAME_EVENT(ob_victoryscreen, Other, 4) { game::results::FreePauseImage(); }
