// ob_roomcontrol_friendly, Create: four waves over the empty ocean, held
// until the roll lesson is passed and the wingmen have arrived.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy6, 2}, {ob_enemy0, 2}, {ob_enemy6, 3}}, 0, 0, 0, 60, 2},
    {{{ob_enemy0, 2}, {ob_enemy1, 2}, {ob_enemy6}}, 0, 30, 60, 120, 2},
    {{{ob_enemy0, 2}, {ob_enemy6, 2}, {ob_enemy1, 2}}, 0, 10, 30, 60, 3},
    {{{ob_enemy0, 2}, {ob_enemy1}, {ob_enemy_boat_small}}, 0, 50, 60, 120, 3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_friendly, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_ocean_empty(1);
  line(3);
  sc_set_bgmtrack(0);
  line(4);
  wave::StateDestroyObjective();
  line(6);
  sc_run_ingame_dialogue("Dialogue/Ingame/tutorial_roll.csv", 0, -1);
  line(7);
  self[v::tut_tip] = 0;
  self[v::evaded_rocket] = 0;
  self[v::continue_timer] = -1;
  self[v::rocket_timer] = 0;
  line(11);
  wave::FillWaveTable(self, 0, kWaves);
}
