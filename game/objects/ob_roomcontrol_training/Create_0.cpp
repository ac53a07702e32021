// ob_roomcontrol_training, Create: the training room over the city shore. Its
// objective is no kind the objective object ends, and it makes no spawner:
// the spawn rules serve one the room itself holds.
#include "game/objects/CityShoreSpawns.h"

GAME_EVENT(ob_roomcontrol_training, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_cityshore(1);
  line(3);
  mission::PlayTrack(1, 2);
  line(5);
  mission::CreateObjective("trainingroom", 9000);
  line(9);
  mission::WriteSpawnRules(mission::kCityShoreSpawns);
  line(26);
  mission::NewGamePlusSpawnPace(80, 150);
}
