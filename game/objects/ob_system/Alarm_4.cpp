// ob_system, alarm 4: the keyboard controls back to the first-run values,
// stored and read back.
#include "game/objects/ob_system/SettingsFile.h"

namespace {

using namespace game;

// The first-run keyboard values, in the reset's order.
constexpr double kDefaults[] = {0, 1, 0, 65, 68, 87, 32, 37, 38, 39, 69, 49, 50, 51, 52};

}  // namespace

GAME_EVENT(ob_system, Alarm, 4) {
  settings::WithConfigFile([] {
    for (int i = 0; i < 3; ++i) ini_write_real("keyboard", settings::kKeyboard[i].key, kDefaults[i]);
    ini_write_real("keyboard", "key_toggle", 0);
    for (int i = 3; i < 15; ++i) ini_write_real("keyboard", settings::kKeyboard[i].key, kDefaults[i]);
    for (const settings::Key& key : settings::kKeyboard) global[key.variable] = ini_read_real("keyboard", key.key, key.startDefault);
  });
}
