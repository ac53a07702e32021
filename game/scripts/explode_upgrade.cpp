// explode_upgrade(x, y): the arcade mode's random bonus blast where a shot
// ended: one chance in minigun_explode_chance + 1, an area blast of the
// shot's owner at five times its damage. The blast is made with the camera
// shake and sound of its Create switched off.
#include "game/lang/Game.h"

namespace game {
namespace {
constexpr int kArcadeMode = 2;
}
}  // namespace game

GAME_SCRIPT(explode_upgrade) {
  line(2); if (!(global[v::current_mode_played] == kArcadeMode && instance_exists(ob_infinitegamecontroller) &&
                 ob_infinitegamecontroller[v::minigun_explode_chance] > 0 &&
                 irandom_range(0, floor(ob_infinitegamecontroller[v::minigun_explode_chance])) == 0)) {
    return 0;
  }
  line(3); global[v::aoe_cam_shake] = 0;
  line(4); self[v::aoeob] = instance_create(argument[0], argument[1], ob_player_weapon_aoe_radius);
  line(5); self[v::aoeob][v::papa] = self[v::id];
  line(6); global[v::aoe_cam_shake] = 1;
  line(7); with (self[v::aoeob]) {
    self[v::owner] = self[v::papa][v::owner];
    self[v::aoe] = 80 * ob_infinitegamecontroller[v::blast_radius];
    self[v::dmg] = 5 * self[v::papa][v::dmg];
    self[v::image_xscale] = 0.8;
    self[v::image_yscale] = 0.8;
  }
  return 0;
}
