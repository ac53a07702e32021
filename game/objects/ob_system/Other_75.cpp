// ob_system, Other 75 (system event): on the console, follows the pads the
// player connects (the newest becomes the active pad, with its controller
// style) and re-applies the display after the operation mode changes.
// Elsewhere the begin step alone picks the pad.
#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kHandheld = 1, kProController = 2, kJoyConPair = 4, kJoyConLeft = 8, kJoyConRight = 16;

void RefreshJoyConPair(Instance& self, const Value& pad) {
  self[v::mJoyCons][0] = switch_controller_joycon_left_connected(pad);
  self[v::mJoyCons][1] = switch_controller_joycon_right_connected(pad);
}

bool IsActiveJoyConPair(Instance& self, const Value& pad, const Value& description) {
  return global[v::gamepadID] == pad && description == "Joy-Con" && self[v::mType] == kJoyConPair;
}

void PadDiscovered(Instance& self, const Value& pad, const Value& description) {
  // The active pair seen again: only its halves are looked at.
  if (IsActiveJoyConPair(self, pad, description)) {
    RefreshJoyConPair(self, pad);
    return;
  }
  global[v::gamepadID] = pad;
  const struct {
    const char* description;
    int style;
  } styles[] = {{"Handheld", kHandheld},
                {"Joy-Con (L)", kJoyConLeft},
                {"Joy-Con (R)", kJoyConRight},
                {"Pro Controller", kProController},
                {"Joy-Con", kJoyConPair}};
  for (const auto& style : styles) {
    if (!(description == style.description)) continue;
    self[v::mType] = style.style;
    if (style.style == kJoyConPair) RefreshJoyConPair(self, pad);
    return;
  }
}

}  // namespace

GAME_EVENT(ob_system, Other, 75) {
  if (global[v::sys_os] != os_console) return;
  line(2); const Value type = ds_map_find_value(self[v::async_load], "event_type");
  line(3); if (type == "operation mode changed") self[v::alarm][7] = 5;
  line(4); if (type == "gamepad discovered" || type == "gamepad lost") {
    const Value pad = ds_map_find_value(self[v::async_load], "pad_index");
    const Value description = gamepad_get_description(pad);
    if (type == "gamepad discovered") {
      PadDiscovered(self, pad, description);
    } else if (IsActiveJoyConPair(self, pad, description)) {
      // A lost half changes neither the active pad nor its style.
      RefreshJoyConPair(self, pad);
    }
  }
}
