// ob_inmission_dialogue, User event 3: the end of the radio dialogue marks
// its story entry as seen for this mode and writes the marks to the save.
#include "game/objects/ob_dialoguesystem/HoldToSkip.h"

GAME_EVENT(ob_inmission_dialogue, Other, 13) {
  if (global[v::dialogue_ingame_queue] >= 0) {
    line(2); global[v::story_dialogue][global[v::dialogue_ingame_queue].Int()][global[v::current_mode_played].Int()] = 1;
    line(3); dialogue::WriteStoryMarks([] {});
  }
  line(12); global[v::dialogue_ingame_queue] = -1;
}
