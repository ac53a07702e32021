// ob_ground, collision with the player's wreck: one large splash per room.
#include "game/objects/ob_ground/Splash.h"

GAME_EVENT(ob_ground, Collision, ob_effect_crash_player) {
  if (global[v::location] != "ocean" || !self[v::player_crash_waves]) return;
  line(2); self[v::player_crash_waves] = 0;
  line(3); ground::SplashNoise(other, ground::kLargeSplash);
  line(4); ground::Splash(self, other);
}
