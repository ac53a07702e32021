#include "game/objects/ob_player_drone/DroneHits.h"

GAME_EVENT(ob_player_drone, Collision, ob_boss_parent) {
  drone::Ram(self, other, 30);
}
