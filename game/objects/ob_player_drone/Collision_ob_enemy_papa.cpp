#include "game/objects/ob_player_drone/DroneHits.h"

GAME_EVENT(ob_player_drone, Collision, ob_enemy_papa) {
  drone::Ram(self, other, 15);
}
