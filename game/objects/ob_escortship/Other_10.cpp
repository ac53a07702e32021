// ob_escortship, User Event 0: the mission is lost with the ship.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_escortship, Other, 10) {
  mission::DeathSlowdown(self, other);
  line(20); with (ob_defeat) self[v::message] = lang[v::defeat_protectship];
}
