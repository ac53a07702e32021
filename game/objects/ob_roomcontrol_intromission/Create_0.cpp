// ob_roomcontrol_intromission, Create: the intro mission's two waves, held
// back from the start until the flight lesson releases the spawner; the goal
// is summed over the table's waves.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0, 4}}, 0, 120, 220, 5, 2},
    {{{ob_enemy6, 3}, {ob_enemy0, 3}}, 0, 40, 70, 5, 3},
};
}  // namespace

GAME_EVENT(ob_roomcontrol_intromission, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_intro_ocean(1);
  line(3);
  sc_set_bgmtrack(3);
  line(4);
  self[v::started_tips] = 0;
  self[v::intro_stage] = 0;
  self[v::intro_timer] = 180;
  self[v::given_achieve] = 0;
  line(8);
  wave::StateDestroyObjective();
  line(10);
  instance_create(0, 0, ob_cloudcontrol);
  line(11);
  self[v::in] = wave::FillWaveTable(self, 0, kWaves);
  line(12);
  Of(self[v::in])[v::no_spawns] = 1;  // the lesson comes first
  line(14);
  self[v::owrd_goal] = 0;
  self[v::owrd_waves] = global[v::swave_wavecount];
  while (self[v::owrd_waves] >= 0) {
    self[v::owrd_goal] += 1 + global[v::swave_amount][self[v::owrd_waves]];
    self[v::owrd_waves] -= 1;
  }
  line(19);
  global[v::objective_goal] = self[v::owrd_goal];
}
