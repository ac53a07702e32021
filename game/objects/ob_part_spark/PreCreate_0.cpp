// ob_part_spark, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_part_spark, PreCreate, 0) {
  event_inherited();
}
