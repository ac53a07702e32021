#include "game/objects/ob_player_drone/DroneHits.h"

GAME_EVENT(ob_player_drone, Collision, ob_enemy_rocket_papa) {
  drone::TakeShot(self, other);
}
