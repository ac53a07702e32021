// dev_logmessage(text): a new line at the top of the controller's developer
// log (30 lines kept; the oldest drops out) and the log shown again.
#include "game/lang/Game.h"

GAME_SCRIPT(dev_logmessage) {
  for (self[v::i] = 29; self[v::i] > 0; self[v::i] -= 1) {
    line(2); self[v::devlog_entry][self[v::i]] = self[v::devlog_entry][self[v::i] - 1];
  }
  line(3); self[v::devlog_entry][0] = argument[0];
  self[v::devlog_timer] = 3;
  return 0;
}
