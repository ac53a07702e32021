// One railgun shot, decided at once: a straight trace along the jet's
// heading (bent onto a close enemy when it strikes nothing), area damage and
// a debris trail where it ends, and the nodes of the beam that Draw shows.
#include "game/objects/BeamShots.h"
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_railgun, Create, 0) {
  self[v::dmg] = 60;
  if (instance_exists(ob_infinitegamecontroller)) self[v::dmg] *= ob_infinitegamecontroller[v::blast_radius];
  line(2); self[v::max_dist] = 12000;
  self[v::angle] = ob_player[v::image_angle];
  self[v::hit_x] = 0;
  self[v::hit_y] = 0;
  Value hit = beamshot::Trace(self);
  line(3); self[v::aim_assist_range] = 12;
  self[v::aim_assist_dist] = 0.05;
  line(4); if (hit[0] == noone.number && self[v::aim_assist_range] > 0) {
    beamshot::AssistAim(self, other, hit, "railgun assist");
  }
  line(5); if (hit[0] != noone.number) {
    self[v::hit_x] = hit[1];
    self[v::hit_y] = hit[2];
    beamshot::HitSound(self, hit[0]);
    self[v::node_base_width] = 1;
    // The blow stops the game a moment; the camera sets the speed again.
    self[v::room_speed] = 10;
  } else {
    self[v::ld_x_miss] = self[v::x] + lengthdir_x(1200, self[v::angle]);
    self[v::ld_y_miss] = self[v::y] + lengthdir_y(1200, self[v::angle]);
    self[v::hit_x] = self[v::ld_x_miss];
    self[v::hit_y] = self[v::ld_y_miss];
    self[v::node_base_width] = 1;
  }
  line(6); beamshot::LeaveBlast(self, other, "railgun");
  line(7); beamshot::LeaveDebris(self, other, irandom_range(400, 450), 60);
  line(8); beamshot::LayOutNodes(self, 24, {0.4, 0.4, 8, 0.14});
  line(9); weapons::MakeStealthNoise(12);
}
