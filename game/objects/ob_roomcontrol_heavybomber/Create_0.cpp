// ob_roomcontrol_heavybomber, Create: four waves on the shoreline with three heavy bombers and a tank, and the bomber
// hint on entry from another room.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0, 2}, {ob_heavybomber}, {ob_enemy0, 2}, {ob_enemy1}, {ob_enemy4}}, 1, 0, 0, 360, 2},
    {{{ob_heavybomber}, {ob_enemy0}, {ob_enemy1}, {ob_enemy2}, {ob_enemy4}, {ob_enemy5}, {ob_enemy1}},
     1,
     10,
     30,
     120,
     2},
    {{{ob_enemy4}, {ob_enemy0, 2}, {ob_enemy2}, {ob_enemy3}, {ob_enemy5}, {ob_enemy6}, {ob_enemy4}}, 1, 10, 30, 120, 3},
    {{{ob_enemy_tank},
      {ob_enemy0},
      {ob_heavybomber},
      {ob_enemy0, 2},
      {ob_enemy2},
      {ob_enemy4, 2},
      {ob_enemy3},
      {ob_enemy4}},
     3,
     10,
     30,
     120,
     3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_heavybomber, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_backshore(1);
  line(3);
  sc_set_bgmtrack(4);
  line(5);
  wave::StateDestroyObjective();
  line(6);
  if (global[v::last_room] != self[v::room]) sc_run_ingame_dialogue("Dialogue/Ingame/bombers_hint.csv", 0, -1);
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
