// ob_ground, collision with a player bullet: a splash with its small splash sound, in
// every step of overlap with the sea.
#include "game/objects/ob_ground/Splash.h"

GAME_EVENT(ob_ground, Collision, ob_player_bullet) {
  if (global[v::location] != "ocean") return;
  ground::Splash(self, other);
  line(3); ground::SplashNoise(other, {88, 64, 100, 2, 0.4});
}
