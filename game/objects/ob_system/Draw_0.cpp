// ob_system, Draw: the room picture graded through the colour table of the
// mission's location, then the weather passes laid over it.
#include "game/lang/Game.h"
#include "game/objects/ob_system/ScreenPasses.h"

GAME_EVENT(ob_system, Draw, 0) {
  line(1); game::screen_passes::ChooseColourTable(self);
  line(10); game::screen_passes::ColourGrading(self);
  line(30); game::screen_passes::WeatherPasses(self);
}
