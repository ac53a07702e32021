// A wreck lets the rocket through, and so does a rolling twin jet; a twin
// jet that does not roll takes four fifths of the blast.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket, Collision, ob_boss_parent) {
  rockets::MeetBoss(self, other, 0.8);
}
