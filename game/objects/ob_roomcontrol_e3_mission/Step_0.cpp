// ob_roomcontrol_e3_mission, Step: the guided flight (stage 0 aim and
// thrust, 1-3 a waypoint each, 4 shooting and rockets, 5 over), the boss
// bar held back until the serpent is there, the boss warning once only the
// serpent is left, and the end once the serpent is dead. Each waypoint stage
// counts its timer down, runs its entry at exactly 0 and tests for
// completion below 0; a stage that completes lets the next start this step.
#include "game/objects/WaveTips.h"

namespace {
using namespace game;
using wave::CreateTip;
using wave::SetTipEntry;
using wave::TipEntryAtLeast;

struct WaypointStage {
  int tipText;
  const char* goalTip;  // the second tip's goal action, or none
  int goalTipText;
  double distance;  // toward the right first; a negative one toward the left
  double nextTimer;
  bool waitForTips;  // both tips must have shown their completion
};
const WaypointStage kWaypointStages[] = {
    {5, nullptr, 0, 1500, 240, false},
    {6, "movement_boost", 7, 2000, 120, true},
    {8, "movement_roll", 9, -1500, 120, true},
};
constexpr int kLastWaypointStage = 3;

void NextStage(Instance& self, double timer) {
  self[v::intro_timer] = timer;
  self[v::intro_stage] += 1;
}

// The waypoint goes `distance` from the jet, or as far the other way when
// that lies in the outer fifth of the room on its side.
Value WaypointX(Instance& self, double distance) {
  Value x = ob_player[v::x] + distance;
  const bool outside = distance > 0 ? bool(x > self[v::room_width] * 0.8) : bool(x < self[v::room_width] * 0.2);
  if (outside) x = ob_player[v::x] - distance;
  return x;
}

void PlaceWaypoint(Instance& self, double distance) {
  self[v::sx] = WaypointX(self, distance);
  self[v::inst] = instance_create(self[v::sx], self[v::room_height] * 0.5, ob_waypoint);
  Of(self[v::inst])[v::hack_time] = 0.3;
  Of(self[v::inst])[v::hack_radius] = 250;
}

void RunAimAndThrust(Instance& self) {
  if (!(TipEntryAtLeast(v::tip_goal_progress, 0, 1) && TipEntryAtLeast(v::tip_goal_progress, 1, 1))) return;
  self[v::intro_timer] -= 1;
  if (self[v::intro_timer] < 0) {
    remove_tips_all();
    NextStage(self, 60);
  }
}

void RunWaypointStage(Instance& self, const WaypointStage& stage) {
  self[v::intro_timer] -= 1;
  if (self[v::intro_timer] == 0) {
    CreateTip(stage.tipText, "");
    if (stage.goalTip != nullptr) CreateTip(stage.goalTipText, stage.goalTip);
    PlaceWaypoint(self, stage.distance);
  }
  if (!(self[v::intro_timer] < 0)) return;
  // A waypoint gone for any reason counts as reached.
  self[v::next] = !instance_exists(ob_waypoint) || ob_waypoint[v::destroy] ? 1 : 0;
  if (!self[v::next]) return;
  SetTipEntry(v::tip_goal_progress, 0, 1);
  if (stage.waitForTips &&
      !(TipEntryAtLeast(v::tip_complete_t, 0, 3) && TipEntryAtLeast(v::tip_complete_t, 1, 3))) {
    return;
  }
  remove_tips_all();
  const bool lastWaypoint = self[v::intro_stage] == kLastWaypointStage;
  NextStage(self, stage.nextTimer);
  if (lastWaypoint) ob_enemy_spawner[v::no_spawns] = 0;
}

// Every tip goes as soon as the fight is on: the spawner past its first
// wave, or a radio call playing.
void ClearTipsForTheFight() {
  if (ob_enemy_spawner[v::cur_w] > 0) remove_tips_all_forced();
  if (instance_exists(ob_inmission_dialogue)) remove_tips_all_forced();
}

// Stage 4: shooting and rockets; each tip leaves once it has shown its
// completion, and the flight is over when the HUD holds none.
void RunWeaponsStage(Instance& self, Instance& other) {
  self[v::intro_timer] -= 1;
  if (self[v::intro_timer] == 0) {
    CreateTip(10, "shoot");
    CreateTip(1, "rocket_single");
    CreateTip(2, "rocket_swarm");
    global[v::bgm_level] = 3;
  }
  if (!(self[v::intro_timer] < 0)) return;
  with (ob_gameplay_gui) {
    if (!is_real(self[v::tip_x])) continue;  // a HUD without tip lists has nothing to clear
    for (Value i = ds_list_size(self[v::tip_x]) - 1; i >= 0; i -= 1) {
      if (ds_list_find_value(self[v::tip_complete_t], i) >= 3) remove_tip(i);
    }
    if (ds_list_size(self[v::tip_x]) <= 0) NextStage(other, 120);
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_e3_mission, Step, 0) {
  if (!self[v::started_tips]) {
    CreateTip(3, "movement_aim");
    CreateTip(4, "movement_thrust");
    self[v::started_tips] = 1;
  }
  line(6); if (self[v::intro_stage] == 0) RunAimAndThrust(self);
  line(14); if (self[v::intro_stage] == 1) RunWaypointStage(self, kWaypointStages[0]);
  line(40); if (self[v::intro_stage] == 2) RunWaypointStage(self, kWaypointStages[1]);
  line(70); ClearTipsForTheFight();
  line(76); if (self[v::intro_stage] == 3) RunWaypointStage(self, kWaypointStages[2]);
  line(105); if (self[v::intro_stage] == 4) RunWeaponsStage(self, other);
  line(125); roomcontrol_step();
  line(127); ob_gameplay_gui[v::stagger_boss_healthbar] = self[v::spawn_boss] == 0 ? 1 : 0;
  line(129); if (global[v::objective_progress] == global[v::objective_goal] - 1 && self[v::boss_warning] == 0) {
    self[v::boss_warning] = 1;
    line(131); self[v::alarm][1] = 360;
    line(132); self[v::new_mission_popup] = 1;
  }
  line(135); if (instance_exists(ob_serpent) && ob_serpent[v::dead] == 1) {
    global[v::objective_progress] = 999;
    line(137); global[v::showmode_wave] = 0;
    global[v::showmode_progress] = 0;
  }
}
