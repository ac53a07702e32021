// ob_roomcontrol_mission_ace, Create: five waves in the valley, three cleared with enemies still about; conversation 17
// follows.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy1, 2}, {ob_enemy0, 2}, {ob_enemy4, 3}}, 0, 0, 0, 360, 2},
    {{{ob_enemy1},
      {ob_enemy0},
      {ob_enemy6},
      {ob_enemy1},
      {ob_enemy0},
      {ob_enemy4},
      {ob_enemy1},
      {ob_enemy0, 2},
      {ob_enemy4, 3},
      {ob_enemy0}},
     0,
     30,
     60,
     120,
     3},
    {{{ob_enemy1, 2}, {ob_enemy6}, {ob_enemy4}, {ob_qp_body}, {ob_enemy4}, {ob_enemy6, 2}, {ob_enemy1}, {ob_enemy4, 2}},
     2,
     20,
     30,
     120,
     3},
    {{{ob_enemy2, 2}, {ob_enemy3}, {ob_swarm_controller}, {ob_enemy2}, {ob_enemy4}, {ob_enemy6}, {ob_enemy4, 2}},
     1,
     10,
     30,
     120,
     2},
    {{{ob_enemy6, 2},
      {ob_enemy_tank},
      {ob_enemy3},
      {ob_enemy2},
      {ob_enemy4},
      {ob_enemy6, 2},
      {ob_enemy1, 2},
      {ob_enemy4}},
     5,
     30,
     70,
     120,
     3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_mission_ace, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_valley_m7(1);
  line(3);
  sc_set_bgmtrack(4);
  line(5);
  wave::StateDestroyObjective();
  line(6);
  global[v::dialogue_queue] = 17;
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
