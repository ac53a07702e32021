// ob_roomcontrol_mission0, Step: new game plus places its two boats when the
// player starts; otherwise the rocket tutorial holds the waves while the
// boat floats, pauses 401 steps, then releases them with the swarm lesson.
#include "game/objects/WaveMission.h"
#include "game/objects/WaveTips.h"

namespace {
using namespace game;

void PlaceBoats(Instance& self) {
  if (!(self[v::start_spawn] == 1 && ob_player[v::started] == 1)) return;
  self[v::start_spawn] = 0;
  self[v::boat] = instance_create(0, 0, ob_enemy_boat_big);
  Of(self[v::boat])[v::x] = self[v::room_width] * 0.4;
  self[v::boat] = instance_create(0, 0, ob_enemy_boat_small);
  Of(self[v::boat])[v::x] = self[v::room_width] * 0.6;
  global[v::objective_goal] += 1;
}

void RunRocketTutorial(Instance& self) {
  if (instance_exists(ob_enemy_boat_tutorial)) {
    ob_enemy_spawner[v::no_spawns] = 1;
  } else if (ob_enemy_spawner[v::no_spawns] && self[v::continue_tip] == 0) {
    wave::SetTipEntry(v::tip_goal_progress, 0, 1);
    self[v::continue_tip] = 1;
  }
  if (wave::TipEntryAtLeast(v::tip_complete_t, 0, 3)) remove_tips_all();
  if (self[v::continue_tip]) {
    self[v::continue_timer] -= 1;
    if (self[v::continue_timer] < 0) {
      self[v::continue_tip] = 0;
      ob_enemy_spawner[v::no_spawns] = 0;
      sc_run_ingame_dialogue("Dialogue/Ingame/tutorial_rocket_swarm.csv", 1, -1);
      self[v::tut_tip2] = 1;
    }
  }
  if (self[v::tut_tip1] == 0) {
    self[v::tut_tip1] = 1;
    wave::CreateTip(1, "rocket_single");
  }
  if (self[v::tut_tip2] && !instance_exists(ob_inmission_dialogue)) {
    self[v::tut_tip2] = 0;
    wave::CreateTip(2, "rocket_swarm");
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_mission0, Step, 0) {
  if (global[v::newgameplus]) {
    PlaceBoats(self);
  } else {
    line(12);
    RunRocketTutorial(self);
  }
  line(40);
  roomcontrol_step();
}
