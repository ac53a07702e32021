// spawn_friendly_jet(skill, entry_angle, entry_distance, respawn_slot): a
// wingman 1000 units behind the player jet, moved a further distance at the
// entry angle away from straight behind; the wingman flies itself in.
#include "game/lang/Game.h"

namespace game {
namespace {

// The offset is summed in single precision before it is kept, as the
// wingman's entry has always been placed.
Value SingleSum(const Value& a, const Value& b) { return double(float(a.Real()) + float(b.Real())); }

}  // namespace
}  // namespace game

GAME_SCRIPT(spawn_friendly_jet) {
  const Value a = ob_player[v::image_angle];
  line(2); self[v::_off_x] = SingleSum(lengthdir_x(-1000, a), lengthdir_x(argument[2], a + 180 + argument[1]));
  line(3); self[v::_off_y] = SingleSum(lengthdir_y(-1000, a), lengthdir_y(argument[2], a + 180 + argument[1]));
  line(4); self[v::in] = instance_create(ob_player[v::x] + self[v::_off_x], ob_player[v::y] + self[v::_off_y], ob_friendly);
  const Value wingman = self[v::in];
  line(5); wingman[v::aiSkillLevel] = argument[0];
  line(6); wingman[v::intro_dir] = argument[1];
  line(7); wingman[v::direction] = ob_player[v::image_angle] - argument[1] * 0.2;
  line(8); wingman[v::intro_dist] = argument[2];
  line(9); wingman[v::intro] = 1;
  line(10); wingman[v::respawn_id] = argument[3];
  return 0;
}
