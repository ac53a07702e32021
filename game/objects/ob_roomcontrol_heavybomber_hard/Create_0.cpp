// ob_roomcontrol_heavybomber_hard, Create: five waves on the shoreline with six heavy bombers, two tanks and a hacker.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy4}, {ob_enemy1}, {ob_enemy4}}, 1, 0, 0, 60, 2},
    {{{ob_heavybomber},
      {ob_enemy0},
      {ob_enemy1, 2},
      {ob_enemy4},
      {ob_enemy2},
      {ob_enemy4},
      {ob_enemy_tank},
      {ob_enemy5},
      {ob_enemy1}},
     1,
     10,
     30,
     120,
     2},
    {{{ob_enemy0},
      {ob_enemy2},
      {ob_heavybomber},
      {ob_enemy2},
      {ob_enemy3},
      {ob_enemy5},
      {ob_enemy_hacker},
      {ob_heavybomber},
      {ob_enemy6},
      {ob_enemy_tank},
      {ob_enemy4}},
     3,
     60,
     120,
     30,
     3},
    {{{ob_enemy0}, {ob_enemy1}, {ob_enemy2}, {ob_enemy3}, {ob_enemy6}}, 0, 70, 120, 260, 2},
    {{{ob_heavybomber},
      {ob_enemy1},
      {ob_enemy4},
      {ob_enemy2, 2},
      {ob_enemy0},
      {ob_enemy2},
      {ob_heavybomber},
      {ob_enemy4},
      {ob_heavybomber},
      {ob_enemy4},
      {ob_enemy3},
      {ob_enemy4}},
     1,
     60,
     180,
     120,
     4},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_heavybomber_hard, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_backshore(1);
  line(3);
  sc_set_bgmtrack(5);
  line(5);
  wave::StateDestroyObjective();
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
