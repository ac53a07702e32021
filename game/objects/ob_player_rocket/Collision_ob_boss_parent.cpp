// A wreck lets the rocket through, and so does a rolling twin jet; a twin
// jet that does not roll takes four fifths of the blast.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket, Collision, ob_boss_parent) {
  if (other[v::destroyed]) return;
  line(2); Value name = object_get_name(other[v::object_index]);
  line(3); if (name == "ob_twin_1" || name == "ob_twin_2") {
    if (other[v::roll_mode] == 0) {
      self[v::dmg] *= 0.8;
      instance_destroy();
    }
  } else {
    line(8); instance_destroy();
  }
}
