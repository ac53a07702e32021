// ob_roomcontrol_friendly, Step: the roll lesson. Rockets come at the jet
// one at a time until a perfect evasion roll (in new game plus one salvo of
// four passes it); then the allies banner at 340 steps, four wingmen at 400
// and the waves at 900.
#include "game/objects/WaveMission.h"
#include "game/objects/WaveTips.h"

namespace {
using namespace game;

// One lesson rocket `distance` from the jet, ahead of it while it flies
// right, aimed back at it.
void FireLessonRocket(Instance& self, const Value& distance) {
  self[v::_dir] = random_range(-30, 30) + choose(0, 180) * (0.5 - sign(ob_player[v::hspeed]) * 0.5);
  self[v::bul] = instance_create(ob_player[v::x] + lengthdir_x(distance, self[v::_dir]),
                                 ob_player[v::y] + lengthdir_y(distance, self[v::_dir]), ob_enemy1_rocket);
  Of(self[v::bul])[v::spd] = 3;
  Of(self[v::bul])[v::dmg] = 5;
  Of(self[v::bul])[v::aoe] = 50;
  Of(self[v::bul])[v::direction] = self[v::_dir] + 180;
}

struct Wingman {
  double skill, dir, dist, respawn;
};
constexpr Wingman kWingmen[] = {{0.5, -45, 80, 0}, {0.3, -40, 160, 1}, {0.5, 45, 80, 2}, {0.3, 40, 160, 3}};

void AfterLesson(Instance& self) {
  self[v::continue_timer] += 1;
  if (self[v::continue_timer] == 340) show_mission_text(lang[v::allies_arriving]);
  if (self[v::continue_timer] == 400) {
    for (const Wingman& w : kWingmen) spawn_friendly_jet(w.skill, w.dir, w.dist, w.respawn);
  }
  if (self[v::continue_timer] == 900) {
    ob_enemy_spawner[v::no_spawns] = 0;
    show_mission_text(lang[v::ttip_destroyenemies]);
  }
}

void NewGamePlusSalvo(Instance& self) {
  self[v::rocket_timer] += 1;
  if (self[v::rocket_timer] <= 120) return;
  self[v::rocket_timer] = 0;
  for (int n = 0; n < 4; ++n) {
    self[v::_dist] = irandom_range(1000, 1500);
    FireLessonRocket(self, self[v::_dist]);
  }
  self[v::evaded_rocket] = 1;
}

void RollLesson(Instance& self) {
  if (ob_player[v::tutorial_perfect_evasion] == 1) {
    wave::SetTipEntry(v::tip_goal_progress, 0, 1);
    self[v::evaded_rocket] = 1;
  }
  if (self[v::evaded_rocket] != 0) return;
  if (instance_exists(ob_enemy1_rocket)) {
    self[v::in] = instance_nearest(ob_player[v::x], ob_player[v::y], ob_enemy1_rocket);
    if (point_distance(ob_player[v::x], ob_player[v::y], Of(self[v::in])[v::x], Of(self[v::in])[v::y]) < 200) {
      ob_camera[v::roomspeed_mod] = 0.75;  // slow motion while a rocket is close
    }
  } else {
    self[v::rocket_timer] += 1;
    if (self[v::rocket_timer] > 300) {
      self[v::rocket_timer] = 0;
      FireLessonRocket(self, 1000);
    }
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_friendly, Step, 0) {
  if (self[v::tut_tip] == 0) {
    self[v::tut_tip] = 1;
    ob_enemy_spawner[v::no_spawns] = 1;
    if (!global[v::newgameplus]) wave::CreateTip(0, "movement_roll");
  }
  line(7);
  if (self[v::evaded_rocket] == 1) {
    AfterLesson(self);
  } else if (ob_player[v::started] == 1) {
    if (global[v::newgameplus]) {
      NewGamePlusSalvo(self);
    } else {
      RollLesson(self);
    }
  }
  line(30);
  if (wave::TipEntryAtLeast(v::tip_complete_t, 0, 3)) remove_tips_all();
  line(31);
  roomcontrol_step();
}
