// ob_system, user event 7: the accessibility settings back to their
// defaults, stored at once.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Other, 17) {
  for (const settings::Key& key : settings::kAccessibility) global[key.variable] = key.startDefault;
  line(2); event_user(8);
}
