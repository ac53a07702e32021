// ob_roomcontrol_infinite, Create: the arcade room's look and base settings;
// the waves, stages and cards belong to the arcade controller. The objective
// object is made while the goal is 12; the goal then stays out of reach.
#include "game/objects/InfiniteBackdrop.h"
#include "game/objects/RandomSpawnRows.h"

GAME_EVENT(ob_roomcontrol_infinite, Create, 0) {
  global[v::boss_id] = noone;
  line(2); roomcontrol_initialize();
  line(3); infinite::RollColourGrade();
  line(7); infinite::RemoveClouds();
  line(9); self[v::background_type_old] = -1;
  self[v::background_type] = irandom_range(0, 9);
  line(11); infinite::SetUpBackdrop(self);
  line(40); global[v::objective] = "infinite";
  global[v::objective_progress] = 0;
  global[v::objective_goal] = 12;
  line(43); instance_create(0, 0, ob_objective);
  line(44); global[v::spawn_type] = 0;
  global[v::objective_goal] = 999999999;
  global[v::spawn_type] = 0;
  line(47); spawnrules::WriteRows({{ob_enemy0, 4}, {ob_enemy1, 3}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy4, 1},
                                  {ob_enemy5, 1}, {ob_enemy6, 1}, {ob_enemy6, 1}});
  line(64); spawnrules::WriteCounts(0, 0, 0, 100, 240);
}
