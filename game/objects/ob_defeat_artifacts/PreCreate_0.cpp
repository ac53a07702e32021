// ob_defeat_artifacts, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat_artifacts, PreCreate, 0) {
  event_inherited();
}
