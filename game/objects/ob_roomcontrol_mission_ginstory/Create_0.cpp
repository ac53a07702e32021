// ob_roomcontrol_mission_ginstory, Create: seven waves over the sunset ocean while the side story is told; the opening
// conversation plays once per visit, never on a restart; conversation 25 follows.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy6, 5}}, 0, 0, 0, 360, 2, "Dialogue/ginstory/gin_story_in_mission_0.csv"},
    {{{ob_enemy1}, {ob_enemy6, 3}, {ob_enemy0, 3}}, 0, 20, 40, 220, 2, "Dialogue/ginstory/gin_story_in_mission_1.csv"},
    {{{ob_enemy6}, {ob_enemy3}, {ob_enemy6}, {ob_swarm_controller, 2}, {ob_enemy0, 2}, {ob_enemy1}},
     0,
     10,
     30,
     120,
     2,
     "Dialogue/ginstory/gin_story_in_mission_2.csv"},
    {{{ob_enemy1}, {ob_enemy0}, {ob_enemy1}, {ob_swarm_controller, 3}},
     0,
     10,
     20,
     120,
     2,
     "Dialogue/ginstory/gin_story_in_mission_3.csv"},
    {{{ob_enemy4, 2}, {ob_enemy0, 5}, {ob_enemy7}}, 0, 10, 30, 120, 2, "Dialogue/ginstory/gin_story_in_mission_4.csv"},
    {{{ob_enemy1}, {ob_enemy3}, {ob_enemy4}, {ob_enemy5}, {ob_enemy0, 2}},
     0,
     10,
     30,
     120,
     3,
     "Dialogue/ginstory/gin_story_in_mission_5.csv"},
    {{{ob_enemy5, 2}, {ob_enemy4, 2}, {ob_enemy0, 2}, {ob_enemy7}},
     0,
     10,
     30,
     120,
     4,
     "Dialogue/ginstory/gin_story_in_mission_6.csv"},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_mission_ginstory, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_ocean_sunset(1);
  line(3);
  sc_set_bgmtrack(0);
  line(5);
  wave::StateDestroyObjective();
  line(6);
  if (global[v::last_room] != self[v::room] && global[v::gin_story_num] < -1) {
    sc_run_ingame_dialogue("Dialogue/ginstory/gin_story_in_mission_start.csv", 0, -1);
    line(8);
    global[v::gin_story_num] = -1;
  }
  line(10);
  global[v::dialogue_queue] = 25;
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
