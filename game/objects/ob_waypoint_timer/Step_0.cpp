// ob_waypoint_timer, Step: when every timed ring is lit at once the group is
// complete and collapses; otherwise a lit ring counts down its light. The
// jet inside a ring lights it (again).
#include "game/objects/SoftRing.h"

namespace {
// The collapse after completion: the rim shrinks, the radius dips and then
// bursts outward while the ring fades; at the end it goes with its arrow.
void Collapse(game::Instance& self, game::Instance& other) {
  using namespace game;
  for (Value k = 0; k < self[v::vertex_num]; ++k) {
    self[v::vertex_spd][k] *= 0.9;
    self[v::vertex_len][k] *= 0.9;
  }
  self[v::hack_radius] += self[v::start_hack_radius] * self[v::hack_radius_spd];
  self[v::hack_radius_spd] += 0.02;
  self[v::hack_radius_spd] *= 1.025;
  self[v::alpha] *= 0.975;
  self[v::alpha] -= 0.025;
  if (self[v::alpha] <= 0) {
    if (instance_exists(self[v::arr])) {
      with (self[v::arr]) instance_destroy();
    }
    instance_destroy();
  }
}
}  // namespace

GAME_EVENT(ob_waypoint_timer, Step, 0) {
  if (self[v::first_frame] == 1) {
    self[v::start_hack_radius] = self[v::hack_radius];
    self[v::first_frame] = 0;
  }
  line(5); self[v::all_hacked] = 1;
  with (ob_waypoint_timer) {
    if (self[v::hacked_timer] <= 0) other[v::all_hacked] = 0;
  }
  line(9); if (self[v::all_hacked] == 1) {
    if (self[v::played_sound] == 0) {
      with (ob_waypoint_timer) self[v::played_sound] = 1;
      ring::Chime();
    }
    self[v::finished] = 1;
    self[v::finished_timer] -= 1;
    if (self[v::finished_timer] < 0) Collapse(self, other);
    self[v::activate_alpha] *= 0.9;
    self[v::entry_alpha] *= 0.75;
  } else {
    line(20); self[v::extra_wait_timer] -= 1;
    if (self[v::extra_wait_timer] < 0) self[v::hacked_timer] -= 1;
  }
  line(23); if (instance_exists(ob_player) && ob_player[v::dead] == 0) {
    self[v::pDist] = point_distance(ob_player[v::x], ob_player[v::y], self[v::x], self[v::y]);
    if (self[v::pDist] <= self[v::hack_radius]) {
      self[v::hacked_timer] = self[v::hacked_timer_max];
      if (ob_player[v::tip_afterburn] == 1) self[v::extra_wait_timer] = 10;
    }
  }
}
