// ob_roomcontrol_birdwatcher, Create: two waves of jets over the sunset ocean and the hunt platform last; conversation
// 7 follows.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy1, 2}, {ob_enemy0, 3}, {ob_enemy6}}, 0, 0, 0, 360, 2},
    {{{ob_enemy6, 4}, {ob_enemy3}, {ob_enemy5}, {ob_enemy6}}, 0, 40, 60, 120, 2},
    {{{ob_qp_body}}, 0, 10, 30, 120, 3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_birdwatcher, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_ocean_sunset(1);
  line(3);
  sc_set_bgmtrack(2);
  line(4);
  global[v::dialogue_queue] = 7;
  line(5);
  wave::StateDestroyObjective();
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
