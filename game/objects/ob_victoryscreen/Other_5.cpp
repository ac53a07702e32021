// ob_victoryscreen, Room End: frees the pause image, resets the pitch of
// sound 43 and silences the screen.
#include "game/objects/ob_victoryscreen/PauseImage.h"

GAME_EVENT(ob_victoryscreen, Other, 5) {
  game::results::FreePauseImage();
  line(2); audio_sound_pitch(43, 1);
  line(3); game::results::StopJingleAndMusic(self);
}
