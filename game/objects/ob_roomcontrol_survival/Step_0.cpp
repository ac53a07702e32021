// ob_roomcontrol_survival, Step: each free target slot takes the first enemy
// (in instance order) that is not a target yet and puts a hack point with
// the slot's number on it; a slot once filled is never looked at again.
// Then the closing call once all three are hacked.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;

// Runs for the enemy, with the controller as other: the point rides on the
// jet, which loses its off-screen arrow and can no longer crash.
void MakeTarget(Instance& self, Instance& other) {
  ds_list_set(other[v::chosen_targets], other[v::i], self[v::id]);
  self[v::inst] = instance_create(self[v::x], self[v::y], ob_hackspot);
  self[v::inst][v::target] = self[v::id];
  self[v::inst][v::num] = other[v::i];
  self[v::inst][v::hack_time] = 6;
  self[v::inst][v::hack_radius] = 400;
  // An enemy kind made without an arrow has none to remove.
  if (is_real(self[v::aoff]) && instance_exists(self[v::aoff])) {
    with (self[v::aoff]) instance_destroy();
  }
  self[v::can_ground_crash] = 0;
}

// One enemy per free slot: marking every free enemy for the same slot would
// leave hack points nobody records, with a number another point has.
void PickTargets(Instance& self, Instance& other) {
  for (self[v::i] = 0; self[v::i] < global[v::objective_goal]; self[v::i] += 1) {
    if (ds_list_find_value(self[v::chosen_targets], self[v::i]) != noone.number) continue;
    with (ob_enemy_papa) {
      if (ds_list_find_index(other[v::chosen_targets], self[v::id]) != -1) continue;
      MakeTarget(self, other);
      break;
    }
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_survival, Step, 0) {
  PickTargets(self, other);
  line(24);
  mission::CloseOnGoal(self, "Dialogue/Ingame/survival_in_mission_end.csv");
  line(30);
  roomcontrol_step();
}
