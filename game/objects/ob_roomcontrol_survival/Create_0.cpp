// ob_roomcontrol_survival, Create: hack survival over the ocean: three enemy
// jets, picked by the Step as they appear, carry the hack points; the list
// of picked targets starts with three free slots.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 3}, {ob_enemy1, 3}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy4, 6}, {ob_enemy5, 2}, {ob_enemy7, 1}},
    6,
    10,
    999999,
    30,
    60};
}  // namespace

GAME_EVENT(ob_roomcontrol_survival, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_intro_ocean(1);
  line(3);
  mission::PlayTrack(2, 3);
  line(5);
  mission::CreateObjective("hack_survival", 3);
  line(9);
  self[v::chosen_targets] = ds_list_create();
  ds_list_clear(self[v::chosen_targets]);
  line(11);
  for (self[v::i] = 0; self[v::i] < global[v::objective_goal]; self[v::i] += 1) {
    ds_list_set(self[v::chosen_targets], self[v::i], noone);
  }
  line(14);
  global[v::dialogue_queue] = 24;
  line(15);
  self[v::triggered_end_dialogue] = 0;
  line(16);
  mission::WriteSpawnRules(kSpawns);
  line(35);
  instance_create(0, 0, ob_enemy_spawner);
}
