// ob_ground, collision with an enemy bullet: a splash with its small splash sound, in
// every step of overlap with the sea.
#include "game/objects/ob_ground/Splash.h"

GAME_EVENT(ob_ground, Collision, ob_bullet_papa) {
  if (global[v::location] != "ocean") return;
  ground::SplashNoise(other, {88, 10, 100, 1, 1});
  line(3); ground::Splash(self, other);
}
