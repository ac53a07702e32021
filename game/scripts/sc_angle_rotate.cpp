// sc_angle_rotate(angle, target, step): the angle turned toward the target
// by at most step either way (not wrapped).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_angle_rotate) {
  return argument[0] + median(-Value(argument[2]), argument[2], angle_difference(argument[1], argument[0]));
}
