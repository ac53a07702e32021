// ob_roomcontrol_e3_attract, Create: the attract loop, a demonstration over
// the city with the HUD hidden and an endless stream of jets (at most 16 at
// once); its objective is out of reach.
#include "game/objects/RandomSpawnRows.h"

GAME_EVENT(ob_roomcontrol_e3_attract, Create, 0) {
  roomcontrol_initialize();
  line(2); sc_set_bgmtrack(0);
  line(3); roomcontrol_city_m7(1);
  line(4); global[v::objective] = "destroy";
  global[v::objective_progress] = 0;
  global[v::objective_goal] = 9999999999.0;
  line(7); instance_create(0, 0, ob_objective);
  line(8); global[v::spawn_type] = 0;
  line(9); spawnrules::WriteRows({{ob_enemy0, 3}, {ob_enemy6, 3}, {ob_enemy1, 1}, {ob_enemy5, 1}, {ob_enemy4, 1}});
  line(20); spawnrules::WriteCounts(0, 16, 99999999, 15, 60);
  line(25); instance_create(0, 0, ob_enemy_spawner);
  line(26); global[v::sys_debug_disablehud] = 2;
  line(27); self[v::alpha_draw] = 1;
}
