// progress_tip(index): measures the player's progress at one tip's action
// this frame (self is the HUD, whose `i` is the same index). Progress is
// not capped.
#include "game/lang/Game.h"

namespace game {
namespace {

void AddProgress(const Instance& self, const Value& tip, const Value& amount) {
  ds_list_set(self[v::tip_goal_progress], tip, ds_list_find_value(self[v::tip_goal_progress], tip) + amount);
}

}  // namespace
}  // namespace game

GAME_SCRIPT(progress_tip) {
  const Value tip = argument[0];
  line(1); self[v::goal] = ds_list_find_value(self[v::tip_goal], self[v::i]);
  const Value goal = self[v::goal];
  line(2); if (goal == "movement_aim") {
    AddProgress(self, tip, abs(angle_difference(ob_player[v::prev_angle], ob_player[v::image_angle])) / 360);
  } else if (goal == "movement_thrust") {
    if (ob_player[v::tip_thrust]) AddProgress(self, tip, 0.005);
  } else if (goal == "shoot") {
    if (ob_player[v::tip_shoot]) AddProgress(self, tip, 0.1);
  } else if (goal == "rocket") {
    if (ob_player[v::tip_any_rocket]) AddProgress(self, tip, 1);
  } else if (goal == "rocket_any") {
    if (ob_player[v::tip_press_rocket] || ob_player[v::tip_hold_rocket]) AddProgress(self, tip, 1);
  } else if (goal == "rocket_swarm") {
    if (ob_player[v::tip_hold_rocket]) AddProgress(self, tip, 1);
  } else if (goal == "mission_destroy") {
    // No goal set means nothing to measure yet, not a division by zero.
    line(20); const Value needed = global[v::objective_goal];
    const Value progress = needed == 0 ? Value(0) : global[v::objective_progress] / needed;
    ds_list_set(self[v::tip_goal_progress], tip, progress);
    line(22); if (progress >= 1) remove_tip(tip);
  }
  return 0;
}
