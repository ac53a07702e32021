// ob_roomcontrol_e3_mission, Create: the showcase mission over the city
// shore: four scripted waves held back until the guided flight releases
// them, then the serpent. A restart of the same room skips the flight and
// resumes at the wave and progress the spawner last recorded.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy6, 2}, {ob_enemy0, 4}, {ob_enemy6, 2}, {ob_enemy0}},
     0, 80, 120, 5, 2, "Dialogue/Ingame/showcase_in_mission_1.csv"},
    {{{ob_enemy1}, {ob_enemy0}, {ob_enemy6}, {ob_enemy0, 2}, {ob_enemy6}, {ob_enemy1}, {ob_enemy0}, {ob_enemy1}},
     0, 40, 70, 5, 3, "Dialogue/Ingame/showcase_in_mission_2.csv"},
    {{{ob_enemy1}, {ob_enemy3}, {ob_enemy6}, {ob_enemy2, 2}, {ob_enemy4}, {ob_enemy6}, {ob_enemy0, 3}, {ob_enemy6},
      {ob_enemy0}, {ob_enemy6}, {ob_enemy4}},
     0, 30, 60, 5, 3, "Dialogue/Ingame/showcase_in_mission_3.csv"},
    {{{ob_enemy1}, {ob_enemy3}, {ob_enemy6}, {ob_enemy4}, {ob_enemy0}, {ob_enemy4}, {ob_swarm_controller}, {ob_enemy0},
      {ob_enemy7}, {ob_enemy0}, {ob_enemy6}},
     0, 20, 40, 5, 4},
};

// The boss-warning popup's starting state (its Draw GUI plays it once).
void ResetPopup(Instance& self) {
  const struct {
    Slot field;
    double start;
  } starts[] = {{v::boss_warning, 0},         {v::nm_reg_timer, 0},           {v::new_mission_popup, 0},
                {v::nm_reg_expand, 0},        {v::nm_reg_vertshift, 0},       {v::nm_boss_vertadd, 0},
                {v::nm_boss_vertexpand, 0},   {v::nm_boss_warningalpha, 2},   {v::nm_boss_warningframe, 0},
                {v::nm_boss_warningframeback, 90000}, {v::nm_boss_flash, 0.9}, {v::nm_boss_warning_textframe, 3},
                {v::nm_boss_text, 0}};
  for (const auto& s : starts) self[s.field] = s.start;
}
}  // namespace

GAME_EVENT(ob_roomcontrol_e3_mission, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_cityshore(1);
  line(3); sc_set_bgmtrack(0);
  line(4); global[v::bgm_level] = 2;
  line(5); wave::StateDestroyObjective();
  line(8); instance_create(0, 0, ob_cloudcontrol);
  line(9); self[v::in] = wave::FillWaveTable(self, 0, kWaves);
  line(80); Of(self[v::in])[v::no_spawns] = 1;
  line(81); global[v::objective_goal] += 1;  // the serpent
  line(82); ResetPopup(self);
  line(96); if (global[v::last_room] == self[v::room]) {
    self[v::started_tips] = 1;
    self[v::intro_stage] = 5;
    self[v::intro_timer] = 0;
    line(100); global[v::bgm_level] = 3;
    line(101); with (ob_enemy_spawner) {
      self[v::no_spawns] = 0;
      self[v::cur_w] = global[v::showmode_wave];
    }
    line(105); global[v::objective_progress] = global[v::showmode_progress];
  } else {
    line(107); self[v::started_tips] = 0;
    self[v::intro_stage] = 0;
    self[v::intro_timer] = 180;
    line(110); global[v::showmode_wave] = 0;
    global[v::showmode_progress] = 0;
  }
  line(113); self[v::spawn_boss] = 0;
}
