// ob_roomcontrol_mission_arrowhead, Create: four short waves at the city shore at sunset, the music before the
// backdrop; conversation 1 follows.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy3}, {ob_enemy6}, {ob_enemy0}, {ob_enemy1}}, 0, 0, 0, 5, 2},
    {{{ob_enemy1, 2}, {ob_enemy6}, {ob_enemy0, 2}, {ob_enemy6}, {ob_enemy1, 2}}, 2, 50, 80, 5, 2},
    {{{ob_enemy1, 2}, {ob_enemy5, 5}}, 0, 10, 30, 60, 3},
    {{{ob_enemy1}, {ob_enemy6, 2}, {ob_enemy0}, {ob_enemy6, 4}}, 0, 50, 80, 360, 2},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_mission_arrowhead, Create, 0) {
  roomcontrol_initialize();
  line(2);
  sc_set_bgmtrack(1);
  line(3);
  roomcontrol_cityshore_sunset(1);
  line(4);
  global[v::dialogue_queue] = 1;
  line(5);
  wave::StateDestroyObjective();
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
