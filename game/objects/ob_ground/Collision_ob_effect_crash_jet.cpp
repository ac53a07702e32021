// ob_ground, collision with a falling wreck: one large splash per wreck.
#include "game/objects/ob_ground/Splash.h"

GAME_EVENT(ob_ground, Collision, ob_effect_crash_jet) {
  if (global[v::location] != "ocean" || other[v::played_water_splash]) return;
  line(2); other[v::played_water_splash] = 1;
  line(3); ground::SplashNoise(other, ground::kLargeSplash);
  line(4); ground::Splash(self, other);
}
