// ob_roomcontrol_mission0, Create: three waves over the sunset ocean, opened
// by the rocket tutorial (a boat to sink) or, in new game plus, by two boats
// placed once the player starts. The first boat counts towards the goal.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy6, 2}, {ob_enemy0, 2}}, 0, 0, 0, 360, 2},
    {{{ob_enemy1}, {ob_enemy0}, {ob_enemy6}, {ob_enemy0, 2}}, 0, 20, 40, 220, 2},
    {{{ob_enemy0}, {ob_enemy6, 2}, {ob_enemy0, 3}}, 0, 10, 30, 120, 3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_mission0, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_ocean_sunset(1);
  line(3);
  sc_set_bgmtrack(0);
  line(4);
  wave::StateDestroyObjective();
  line(6);
  if (global[v::newgameplus]) {
    self[v::start_spawn] = 1;
  } else {
    line(9);
    self[v::tut_boat] = instance_create(0, 0, ob_enemy_boat_tutorial);
    Of(self[v::tut_boat])[v::x] = self[v::room_width] * 0.5;
    line(11);
    sc_run_ingame_dialogue("Dialogue/Ingame/tutorial_rocket.csv", 0, -1);
    line(12);
    self[v::tut_tip1] = 0;
    self[v::tut_tip2] = 0;
    self[v::continue_tip] = 0;
    self[v::continue_timer] = 400;
  }
  line(20);
  wave::FillWaveTable(self, 1, kWaves);
}
