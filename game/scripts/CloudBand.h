// The cloud scripts' shared loop: copies of one sprite frame side by side,
// cW apart (read afresh for each copy from its owner), the caller's i
// counting them as the copy index.
#pragma once

#include "game/lang/Game.h"

namespace game {

template <typename CopyWidth>
void DrawCloudBand(Instance& self, const Arguments& argument, int first, int last, CopyWidth copyWidth) {
  line(2); for (self[v::i] = first; self[v::i] <= last; self[v::i] += 1) {
    const Value width = copyWidth();
    line(3); DrawSpriteDirect(argument[0], argument[1], argument[2] + self[v::i] * width - width / 2, argument[3]);
  }
}

}  // namespace game
