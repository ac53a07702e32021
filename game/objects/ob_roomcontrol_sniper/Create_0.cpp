// ob_roomcontrol_sniper, Create: four desert waves of snipers, hackers, jet groups, tanks and swarms.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy6, 2}, {ob_enemy7}, {ob_enemy_hacker}}, 0, 0, 0, 60, 2},
    {{{ob_enemy_tank}, {ob_enemy5, 9}, {ob_enemy7, 2}}, 2, 10, 30, 120, 2},
    {{{ob_swarm_controller},
      {ob_enemy_hacker},
      {ob_enemy1},
      {ob_enemy2},
      {ob_enemy7, 2},
      {ob_enemy4, 2},
      {ob_enemy1},
      {ob_enemy6},
      {ob_enemy7},
      {ob_enemy5, 6},
      {ob_enemy4},
      {ob_enemy1},
      {ob_enemy6}},
     0,
     30,
     80,
     120,
     3},
    {{{ob_swarm_controller, 3},
      {ob_enemy_tank, 2},
      {ob_enemy7},
      {ob_enemy4, 2},
      {ob_enemy5, 9},
      {ob_enemy4},
      {ob_enemy1},
      {ob_enemy6}},
     0,
     10,
     30,
     120,
     3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_sniper, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_desert_m7(1);
  line(3);
  sc_set_bgmtrack(6);
  line(5);
  wave::StateDestroyObjective();
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
