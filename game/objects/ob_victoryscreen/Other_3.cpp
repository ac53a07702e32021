// ob_victoryscreen, Game End: frees the pause image, silences the screen.
#include "game/objects/ob_victoryscreen/PauseImage.h"

GAME_EVENT(ob_victoryscreen, Other, 3) {
  game::results::FreePauseImage();
  line(2); game::results::StopJingleAndMusic(self);
}
