// ob_system, user event 2: stores the gamepad settings.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Other, 12) {
  settings::WithConfigFile([] { settings::WriteAll(settings::kPadWritten); });
}
