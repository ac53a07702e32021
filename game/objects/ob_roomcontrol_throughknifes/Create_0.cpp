// ob_roomcontrol_throughknifes, Create: three waves over the sunset ocean, rammers and a stealth jet last; conversation
// 2 follows.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy1}, {ob_enemy6, 2}, {ob_enemy1}}, 0, 0, 0, 360, 2},
    {{{ob_enemy1}, {ob_enemy0}, {ob_enemy3}, {ob_enemy0}, {ob_enemy3}, {ob_enemy0}, {ob_enemy3}}, 0, 20, 60, 120, 2},
    {{{ob_enemy1}, {ob_enemy3, 2}, {ob_enemy0, 2}, {ob_enemy3, 2}, {ob_enemy5}, {ob_enemy3}}, 0, 10, 30, 120, 3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_throughknifes, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_ocean_sunset(1);
  line(3);
  sc_set_bgmtrack(2);
  line(4);
  global[v::dialogue_queue] = 2;
  line(5);
  wave::StateDestroyObjective();
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
