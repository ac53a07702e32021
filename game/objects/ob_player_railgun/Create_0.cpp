// One railgun shot, decided at once: a straight trace along the jet's
// heading (bent onto a close enemy when it strikes nothing), area damage and
// a debris trail where it ends, and the nodes of the beam that Draw shows.
#include "game/objects/PlayerWeapons.h"

namespace {

using namespace game;

Value Trace(Instance& self) {
  self[v::ld_x] = self[v::x] + lengthdir_x(self[v::max_dist], self[v::angle]);
  self[v::ld_y] = self[v::y] + lengthdir_y(self[v::max_dist], self[v::angle]);
  return collision_line_point(self[v::x], self[v::y], self[v::ld_x], self[v::ld_y], ob_sys_maincollision, true, true);
}

// The first enemy (in visiting order) within reach and a few degrees of the
// beam turns it.
void AssistAim(Instance& self, Instance& other, Value& hit) {
  self[v::new_angle] = self[v::angle];
  with (ob_enemy_papa) {
    if (point_distance(self[v::x], self[v::y], other[v::x], other[v::y]) <
        other[v::max_dist] * other[v::aim_assist_dist]) {
      Value aimX = self[v::x] + lengthdir_x(6, self[v::image_angle]);
      Value aimY = self[v::y] + lengthdir_y(6, self[v::image_angle]);
      Value dir = point_direction(other[v::x], other[v::y], aimX, aimY);
      if (abs(angle_difference(other[v::angle], dir)) < other[v::aim_assist_range]) {
        other[v::new_angle] = dir;
        show_debug_message("railgun assist");
        break;
      }
    }
  }
  if (self[v::angle] != self[v::new_angle]) {
    self[v::angle] = self[v::new_angle];
    hit = Trace(self);
  }
}

void LayOutBeam(Instance& self) {
  self[v::node_len] = 24;
  self[v::pulse_spd] = 0.4;
  self[v::pulse_accel] = 1.25;
  self[v::pulse_wavelen] = 0.4;
  self[v::pulse_amplitude] = 8;
  self[v::fade_start] = -1;
  self[v::fade_spd] = 0.14;
  self[v::fade_wavelen] = 0.5;
  self[v::pulse_t] = 0;
  self[v::fade_t] = self[v::fade_start];
  self[v::targ_x] = self[v::hit_x];
  self[v::targ_y] = self[v::hit_y];
  self[v::targ_dir] = point_direction(self[v::x], self[v::y], self[v::targ_x], self[v::targ_y]);
  self[v::targ_dist] = point_distance(self[v::x], self[v::y], self[v::targ_x], self[v::targ_y]);
  self[v::node_num] = max(round(self[v::targ_dist] / self[v::node_len]), 4);
  for (self[v::i] = 0; self[v::i] <= self[v::node_num]; self[v::i] += 1) {
    Value i = self[v::i];
    self[v::node_dist][i] = self[v::node_base_width];
    self[v::pos] = self[v::targ_dist] * (i / self[v::node_num]);
    self[v::node_x][i] = self[v::x] + lengthdir_x(self[v::pos], self[v::targ_dir]);
    self[v::node_y][i] = self[v::y] + lengthdir_y(self[v::pos], self[v::targ_dir]);
  }
}

}  // namespace

GAME_EVENT(ob_player_railgun, Create, 0) {
  self[v::dmg] = 60;
  if (instance_exists(ob_infinitegamecontroller)) self[v::dmg] *= ob_infinitegamecontroller[v::blast_radius];
  line(2); self[v::max_dist] = 12000;
  self[v::angle] = ob_player[v::image_angle];
  self[v::hit_x] = 0;
  self[v::hit_y] = 0;
  Value hit = Trace(self);
  line(3); self[v::aim_assist_range] = 12;
  self[v::aim_assist_dist] = 0.05;
  line(4); if (hit[0] == noone.number && self[v::aim_assist_range] > 0) AssistAim(self, other, hit);
  line(5); if (hit[0] != noone.number) {
    self[v::hit_x] = hit[1];
    self[v::hit_y] = hit[2];
    if (Value(hit[0])[v::object_index] != ob_ground.number) {
      audio_play_sound_at(12, self[v::x], self[v::y], 0, 500, 1000, 1, false, 1);
      audio_sound_gain(12, global[v::sys_sfx_volume], 0);
    }
    self[v::node_base_width] = 1;
    self[v::room_speed] = 10;
  } else {
    self[v::ld_x_miss] = self[v::x] + lengthdir_x(1200, self[v::angle]);
    self[v::ld_y_miss] = self[v::y] + lengthdir_y(1200, self[v::angle]);
    self[v::hit_x] = self[v::ld_x_miss];
    self[v::hit_y] = self[v::ld_y_miss];
    self[v::node_base_width] = 1;
  }
  line(6); self[v::aoeob] = instance_create(self[v::hit_x], self[v::hit_y], ob_player_weapon_aoe_radius);
  self[v::aoeob][v::papa] = self.Number();
  with (self[v::aoeob]) {
    self[v::aoe] = 35;
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::eff] = 0;
    self[v::image_xscale] = 0.35;
    self[v::image_yscale] = 0.35;
    self[v::eff_circle] = 0;
    self[v::damage_source] = "railgun";
  }
  line(7); self[v::trace] = instance_create(self[v::hit_x], self[v::hit_y], ob_particle_explosiontrace);
  with (self[v::trace]) {
    self[v::trace_angle] = other[v::angle];
    self[v::trace_lenght] = irandom_range(400, 450);
    self[v::trace_amount] = 60;
    self[v::basic_size] = choose(0.5, 0.55, 0.6, 0.65);
    event_user(0);
  }
  line(8); LayOutBeam(self);
  line(9); weapons::MakeStealthNoise(12);
}
