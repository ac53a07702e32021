#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_bullet, Create, 0) {
  self[v::owner] = 0;
  self[v::damage_source] = "bullet";
  self[v::shot_hit] = 0;
  self[v::drone_shot] = 0;
  self[v::flame_thrower] = 0;
  self[v::flame_thrower_chance] = 10;
  self[v::target_timer] = -1;
  self[v::homing_target] = noone;
  self[v::homing_mult] = 1;
  self[v::low_alpha] = 0;
  self[v::dmg] = 0;
  self[v::dmg_decreased] = 0;
  self[v::lifetime] = 180;
  self[v::alarm][0] = self[v::lifetime];
  self[v::visible] = false;
  self[v::alarm][1] = 1;
  self[v::image_xscale] = 0.4;
  self[v::image_yscale] = 0.2;
  self[v::image_speed] = 0;
  line(2); weapons::MakeStealthNoise(2);
  line(3); if (global[v::current_mode_played] == 2) self[v::alarm][2] = 1;
  line(4); self[v::disable_collision_timer] = 0;
  self[v::sprite_by_lifetime] = 0;
  line(5); if (instance_exists(ob_player) && ob_player[v::gun_type] == 2) {
    if (irandom_range(0, 5) == 5) self[v::image_yscale] = 0.1;
    if (irandom_range(0, 10) == 5) self[v::image_yscale] = 0.3;
  }
  line(6); self[v::create_impact] = 1;
}
