// The beam where it was fired, pulsing and fading; the shot ends when the
// fade has passed its end.
#include "game/objects/BeamShots.h"

GAME_EVENT(ob_player_railgun, Draw, 0) {
  if (beamshot::DrawBand(self, 0, 0)) instance_destroy();
}
