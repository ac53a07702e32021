// ob_system, Step 0: stands in until the pause menu's code lands; it carries
// only the rebinding control of the keyboard and pad settings pages.
#include "game/objects/ob_system/RebindingControl.h"

GAME_EVENT(ob_system, Step, 0) {
  line(1); system_control::RunRebinding(self);
}
