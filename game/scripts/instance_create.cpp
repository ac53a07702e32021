// instance_create(x, y, obj): a new instance at the object's default depth,
// as the older runtime call placed it.
#include "game/lang/Game.h"

GAME_SCRIPT(instance_create) {
  Value depth = object_get_depth(argument[2]);
  line(2); return instance_create_depth(argument[0], argument[1], depth, argument[2]);
}
