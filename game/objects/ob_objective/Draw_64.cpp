// ob_objective, Draw GUI: leaves the text settings as the HUD expects them.
#include "game/lang/Game.h"

namespace {
// The text alignments by their runtime numbers.
constexpr int kAlignLeftOrTop = 0, kAlignCentre = 1;
}  // namespace

GAME_EVENT(ob_objective, Draw, 64) {
  if (ob_system[v::paused] == 0 && !global[v::won]) {
    draw_set_alpha(1);
    draw_set_valign(kAlignLeftOrTop);
    draw_set_halign(kAlignCentre);
    draw_set_halign(kAlignLeftOrTop);
  }
}
