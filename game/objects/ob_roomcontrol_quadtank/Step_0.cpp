// ob_roomcontrol_quadtank, Step: the intro cue repeats until the jet has
// started; then the boss-room sky and parallax.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_quadtank, Step, 0) {
  bossroom::RepeatCueUntilStart(self, 189);
  line(5); bossroom::BossRoomStep(self);
}
