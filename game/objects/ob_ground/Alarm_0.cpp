// ob_ground, Alarm 0: the city biomes have their own land tile.
#include "game/lang/Game.h"

GAME_EVENT(ob_ground, Alarm, 0) {
  if (global[v::location] == "nightcity") self[v::groundtype] = 548;
  line(2); if (global[v::location] == "favela") self[v::groundtype] = 548;
}
