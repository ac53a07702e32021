// The boss arrow's live picture: a spare view (2 to 7) renders 64 x 64
// pixels around the boss into a surface of its own, shown over the arrow.
#pragma once

#include "game/lang/Game.h"

namespace game::bossarrow {

inline constexpr int kFirstSpareView = 2, kLastView = 7;
inline constexpr int kNoView = -1;
inline constexpr int kPictureMask = 537, kFlashShader = 5;
// Property codes of the older view access.
inline constexpr int kVisible = 10, kPortWidth = 13, kPortHeight = 14, kSurface = 16;

// The first spare view not shown; none when all are taken, and the arrow
// then goes without a picture.
inline Value FreeView() {
  for (int view = kFirstSpareView; view <= kLastView; ++view) {
    if (!__view_get(kVisible, view)) return view;
  }
  return kNoView;
}

inline bool HasView(Instance& self) { return self[v::view_id] != kNoView; }

inline void HideView(Instance& self) {
  if (HasView(self)) __view_set(kVisible, self[v::view_id], 0);
}

inline void ShowPicture(Instance& self, bool shown) {
  if (!HasView(self)) return;
  __view_set(kVisible, self[v::view_id], shown ? 1 : 0);
  if (!shown) {
    __view_set(kSurface, self[v::view_id], -1);
  } else if (surface_exists(self[v::surf])) {
    __view_set(kSurface, self[v::view_id], self[v::surf]);
  }
}

// Destroy, Room End and Game End give the view and the surface back.
inline void Release(Instance& self) {
  ShowPicture(self, false);
  if (surface_exists(self[v::surf])) surface_free(self[v::surf]);
}

}  // namespace game::bossarrow
