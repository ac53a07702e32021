// ob_roomcontrol_dominationeasy, Create: hold the air space over the city
// shore; the hint call on entry from another room. New game plus shortens
// the delays once the spawner has drawn its first.
#include "game/objects/CityShoreSpawns.h"

GAME_EVENT(ob_roomcontrol_dominationeasy, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_cityshore(1);
  line(3);
  mission::PlayTrack(1, 2);
  line(5);
  mission::CreateObjective("domination", 5400);
  line(9);
  if (mission::EnteredFromAnotherRoom(self)) sc_run_ingame_dialogue("Dialogue/Ingame/domination_hint.csv", 0, -1);
  line(11);
  mission::WriteSpawnRules(mission::kCityShoreSpawns);
  line(28);
  instance_create(0, 0, ob_enemy_spawner);
  line(29);
  mission::NewGamePlusSpawnPace(80, 150);
}
