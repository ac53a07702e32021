// get_tip_button_image(name): what a tip's button shows for a key or pad
// button name: the arrow characters of the button font for the arrow keys,
// the glyph frame of a gamepad button; anything else unchanged.
#include "game/lang/Game.h"

namespace game {
namespace {

const char* const kArrowKeys[][2] = {
    {"LEFT ARROW", "Ɛ"}, {"RIGHT ARROW", "Ƨ"}, {"UP ARROW", "Ƹ"}, {"DOWN ARROW", "€"}};
const char* const kPadGlyphs[] = {"A",  "B",  "X",  "Y",  "LB",         "RB",          "LT",   "RT",    "L",
                                  "R",  "ZL", "ZR", "LEFT STICK", "RIGHT STICK", "LEFT", "RIGHT", "UP", "DOWN"};

}  // namespace
}  // namespace game

GAME_SCRIPT(get_tip_button_image) {
  const Value name = argument[0];
  line(1); if (global[v::controller] == "keyboard") {
    for (const auto& arrow : kArrowKeys) {
      if (name == arrow[0]) return arrow[1];
    }
  } else if (global[v::controller] == "gamepad") {
    line(8); for (int frame = 0; frame < 18; ++frame) {
      if (name == kPadGlyphs[frame]) return frame;
    }
  }
  line(30); return name;
}
