// Shared by the two score scripts: the floating number of an award.
#pragma once

#include "game/lang/Game.h"

namespace game {

// A popup at (x, y) showing `shown` rounded to a whole number, its colour
// warming with the size of the award; its id goes to the earner's
// `score_pop`.
inline void ShowScorePopup(const Instance& earner, const Value& x, const Value& y, const Value& shown,
                           const Value& award) {
  earner[v::score_pop] = instance_create_depth(x, y, -100, ob_score_popup);
  Value popup = earner[v::score_pop];
  popup[v::score_str] = string(round(shown));
  popup[v::color_t] = clamp((award - 120) / 800, 0, 1);
}

}  // namespace game
