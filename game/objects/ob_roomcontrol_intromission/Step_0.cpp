// ob_roomcontrol_intromission, Step: the flight lesson. Stage 0 waits for
// thrust and aim, 1 a waypoint, 2 a triangle of timed targets, 3 a row of
// them with the afterburner, 4 the last waypoint, 5 releases the waves and
// waits for shooting and a rocket, 6 is the rest of the mission. Each stage
// after 0 counts its timer down, runs its entry at exactly 0 and tests for
// completion below 0; a stage that completes lets the next one start on the
// same step.
#include "game/objects/WaveMission.h"
#include "game/objects/WaveTips.h"

namespace {
using namespace game;
using wave::SetTipEntry;
using wave::TipEntryAtLeast;

void NextStage(Instance& self, double timer) {
  self[v::intro_timer] = timer;
  self[v::intro_stage] += 1;
}

// Counts the stage's timer down; true on the step of its entry actions.
bool Entering(Instance& self) {
  self[v::intro_timer] -= 1;
  return bool(self[v::intro_timer] == 0);
}
bool Waiting(Instance& self) { return bool(self[v::intro_timer] < 0); }

Value PlaceWaypoint(const Value& x, Instance& self) {
  const Value waypoint = instance_create(x, self[v::room_height] * 0.5, ob_waypoint);
  Of(waypoint)[v::hack_time] = 0.3;
  Of(waypoint)[v::hack_radius] = 250;
  return waypoint;
}

bool WaypointDone() { return !instance_exists(ob_waypoint) || ob_waypoint[v::destroy] == 1; }

// A timed target's off-screen arrow, when it has one.
void RemoveArrow(Instance& self, Instance& other, const Value& target) {
  const Value arrow = Of(target)[v::arr];
  if (arrow.Kind() != KIND_REAL || arrow < 100000 || !instance_exists(arrow)) return;
  with(arrow) instance_destroy();
}

void PlaceTriangle(Instance& self) {
  self[v::sx] = clamp(ob_player[v::x], 600, self[v::room_width] - 600);
  self[v::sy] = clamp(ob_player[v::y], 600, ob_ground[v::y] - 600);
  self[v::srad] = 400;
  for (int angle : {90, 210, 330}) {
    self[v::wayp] = instance_create(self[v::sx] + lengthdir_x(self[v::srad], angle),
                                    self[v::sy] + lengthdir_y(self[v::srad], angle), ob_waypoint_timer);
    Of(self[v::wayp])[v::hack_radius] = 80;
    Of(self[v::wayp])[v::hacked_timer_max] = 500;
  }
}

void PlaceRow(Instance& self, Instance& other) {
  self[v::sadd] = 250;
  self[v::sx] = ob_player[v::x] + 2500;
  self[v::sy] = clamp(ob_player[v::y], 500, ob_ground[v::y] - 500);
  if (self[v::sx] > self[v::room_width] * 0.75) {
    self[v::sx] = ob_player[v::x] - 2500;
    self[v::sadd] = -abs(self[v::sadd]);
  }
  for (int n = 0; n < 3; ++n) {
    self[v::wayp] = instance_create(self[v::sx] + self[v::sadd] * n, self[v::sy], ob_waypoint_timer);
    Of(self[v::wayp])[v::hack_radius] *= 1.1;
    if (n != 1) RemoveArrow(self, other, self[v::wayp]);  // only the middle target keeps its arrow
  }
}

// Stages 2 to 4 complete once the targets are done and the first tip has
// shown its completion long enough.
bool TargetsDone(Instance& self, bool done, bool bothTips) {
  self[v::next] = done ? 1 : 0;
  if (!done) return false;
  SetTipEntry(v::tip_goal_progress, 0, 1);
  if (bothTips) SetTipEntry(v::tip_goal_progress, 1, 1);
  return TipEntryAtLeast(v::tip_complete_t, 0, 3);
}

// Stage 5 removes its tips one by one as each completes; it is done once a
// HUD's list is empty.
bool ShootingTipsGone(Instance& self, Instance& other) {
  bool empty = false;
  with(ob_gameplay_gui) {
    if (!is_real(self[v::tip_x])) {  // a HUD with no tip lists holds no tips
      empty = true;
      continue;
    }
    for (Value i = ds_list_size(self[v::tip_x]) - 1; i >= 0; i -= 1) {
      if (ds_list_find_value(self[v::tip_complete_t], i) >= 3) remove_tip(i);
    }
    if (ds_list_size(self[v::tip_x]) == 0) empty = true;
  }
  return empty;
}

void RunStage0(Instance& self) {
  if (!(TipEntryAtLeast(v::tip_goal_progress, 0, 1) && TipEntryAtLeast(v::tip_goal_progress, 1, 1))) return;
  self[v::intro_timer] -= 1;
  if (self[v::intro_timer] < 0) {
    remove_tips_all();
    NextStage(self, 60);
  }
}

void RunStage1(Instance& self) {
  if (Entering(self)) {
    wave::CreateTip(5, "");
    self[v::sx] = ob_player[v::x] + 1500;
    if (self[v::sx] > self[v::room_width] * 0.8) self[v::sx] = ob_player[v::x] - 1500;
    self[v::inst] = PlaceWaypoint(self[v::sx], self);
  }
  if (!Waiting(self)) return;
  self[v::next] = WaypointDone() ? 1 : 0;
  if (self[v::next]) {
    SetTipEntry(v::tip_goal_progress, 0, 1);
    remove_tips_all();
    NextStage(self, 180);
  }
}

void RunStage2(Instance& self) {
  if (Entering(self)) {
    wave::CreateTip(12, "");
    PlaceTriangle(self);
  }
  if (Waiting(self) && TargetsDone(self, !instance_exists(ob_waypoint_timer), false)) {
    remove_tips_all();
    NextStage(self, 180);
  }
}

void RunStage3(Instance& self, Instance& other) {
  if (Entering(self)) {
    wave::CreateTip(12, "");
    wave::CreateTip(7, "movement_boost");
    PlaceRow(self, other);
  }
  if (Waiting(self) && TargetsDone(self, !instance_exists(ob_waypoint_timer), true)) {
    remove_tips_all();
    NextStage(self, 180);
  }
}

void RunStage4(Instance& self) {
  if (Entering(self)) {
    wave::CreateTip(8, "");
    self[v::sx] = ob_player[v::x] - 2000;
    if (self[v::sx] < self[v::room_width] * 0.2) self[v::sx] = ob_player[v::x] + 2000;
    self[v::inst] = PlaceWaypoint(self[v::sx], self);
  }
  if (Waiting(self) && TargetsDone(self, WaypointDone(), false)) {
    remove_tips_all();
    NextStage(self, 180);
  }
}

void RunStage5(Instance& self, Instance& other) {
  if (Entering(self)) {
    wave::CreateTip(10, "shoot");
    wave::CreateTip(1, "rocket_any");
    ob_enemy_spawner[v::no_spawns] = 0;
    global[v::bgm_level] = 3;
    show_mission_text(lang[v::ttip_destroyenemies]);
  }
  if (Waiting(self) && ShootingTipsGone(self, other)) NextStage(self, 120);
}

}  // namespace

GAME_EVENT(ob_roomcontrol_intromission, Step, 0) {
  if (!self[v::given_achieve] && global[v::objective_progress] >= global[v::objective_goal]) {
    sc_give_achievement("ach_tutorial");
    self[v::given_achieve] = 1;
  }
  line(5);
  if (!self[v::started_tips]) {
    wave::CreateTip(4, "movement_thrust");
    wave::CreateTip(3, "movement_aim");
    self[v::started_tips] = 1;
  }
  line(10);
  if (self[v::intro_stage] == 0) RunStage0(self);
  if (self[v::intro_stage] == 1) RunStage1(self);
  if (self[v::intro_stage] == 2) RunStage2(self);
  if (self[v::intro_stage] == 3) RunStage3(self, other);
  if (self[v::intro_stage] == 4) RunStage4(self);
  if (self[v::intro_stage] == 5) RunStage5(self, other);
  if (self[v::intro_stage] == 6) self[v::intro_timer] -= 1;
  line(200);
  roomcontrol_step();
}
