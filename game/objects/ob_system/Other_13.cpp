// ob_system, user event 3: stores the keyboard settings.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Other, 13) {
  settings::WithConfigFile([] { settings::WriteAll(settings::kKeyboardWritten); });
}
