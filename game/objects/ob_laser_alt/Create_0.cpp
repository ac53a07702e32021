// One shot of the alternative laser, hit-scan: the trace (with the aim
// assist for gamepads and the first keyboard steering), a quiet invisible
// blast, debris, sound and hit marker where it struck, and the beam's nodes.
#include "game/objects/BeamShots.h"
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_laser_alt, Create, 0) {
  self[v::dmg] = 10 * global[v::alt_weapon_damage];
  self[v::owner] = 0;
  self[v::max_dist] = 1000;
  self[v::angle] = ob_player[v::image_angle] + global[v::alt_weapon_angle];
  self[v::parent] = noone;
  line(2); self[v::start_x] = self[v::x] - lengthdir_x(26, self[v::angle]);
  self[v::start_y] = self[v::y] - lengthdir_y(26, self[v::angle]);
  self[v::off_x] = 0;
  self[v::off_y] = 0;
  line(3); self[v::hit_x] = 0;
  self[v::hit_y] = 0;
  self[v::shot_hit] = 0;
  line(4); Value hit = beamshot::Trace(self);
  line(5); self[v::aim_assist_dist] = 0.5;
  const bool assisted = global[v::controller] == "gamepad" ||
                        (global[v::controller] == "keyboard" && global[v::sys_key_banktype] == 0);
  self[v::aim_assist_range] = assisted ? 5 : 0;
  line(6); if (hit[0] == noone.number && self[v::aim_assist_range] > 0) {
    beamshot::AssistAim(self, other, hit, "laser aim assist");
  }
  line(7); if (hit[0] != noone.number) {
    self[v::hit_x] = hit[1];
    self[v::hit_y] = hit[2];
    beamshot::HitSound(self, hit[0]);
    self[v::node_base_width] = 1;
    self[v::hit_something] = 1;
    self[v::shot_hit] = 1;
    ob_system[v::reticle_timer] = 8;
  } else {
    self[v::ld_x_miss] = self[v::x] + lengthdir_x(1200, self[v::angle]);
    self[v::ld_y_miss] = self[v::y] + lengthdir_y(1200, self[v::angle]);
    self[v::hit_x] = self[v::ld_x_miss];
    self[v::hit_y] = self[v::ld_y_miss];
    self[v::node_base_width] = 1;
    self[v::hit_something] = 0;
  }
  line(8); if (self[v::hit_something] == 1) {
    // The blast is made without its shake and sound.
    global[v::aoe_cam_shake] = 0;
    global[v::aoe_cam_sound] = 0;
    beamshot::LeaveBlast(self, other, "bullet");
    global[v::aoe_cam_shake] = 1;
    global[v::aoe_cam_sound] = 1;
    beamshot::LeaveDebris(self, other, irandom_range(100, 150), 15);
  }
  // A long shot loses a little of what the arcade's bonus blast sees.
  line(9); self[v::dist] = point_distance(self[v::x], self[v::y], self[v::hit_x], self[v::hit_y]);
  if (self[v::dist] > 900) self[v::dmg] = self[v::dmg] - self[v::dist] / self[v::max_dist];
  line(10); beamshot::LayOutNodes(self, global[v::sys_effects] == 0 ? 40 : 32, {0.8, 0.2, 6, 0.15});
  line(11); weapons::MakeStealthNoise(12);
}
