// ob_infinitegamecontroller, user event 2: a new stage begins in a new place:
// the room control rolls a colour grade and an environment other than the
// one just shown.
#include "game/objects/InfiniteBackdrop.h"

GAME_EVENT(ob_infinitegamecontroller, Other, 12) {
  with (ob_roomcontrol_infinite) {
    infinite::RollColourGrade();
    line(3); infinite::ChangeBackdrop(self);
  }
}
