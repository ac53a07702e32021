// ob_system, user event 8: stores the accessibility settings.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Other, 18) {
  settings::WithConfigFile([] { settings::WriteAll(settings::kAccessibility); });
}
