// The cloud bands that the dusk backdrops draw themselves: a reference x
// from view 0's centre, eased in at the room's ends, that the jet's thrust
// drifts on before the start; band offsets wrapped to half a copy's width;
// the white-black flash's shaders around them.
#pragma once

#include "game/lang/Game.h"

namespace game::clouds {

inline constexpr int kWhiteShader = 3, kBlackShader = 4;

// Before the start the clouds drift by the jet's full thrust per draw call
// (a tenth of it in the cutscene's slow motion).
inline void DriftBeforeStart(Instance& self) {
  if (ob_player[v::started] == 1) return;
  self[v::fac] = ob_player[v::cutscene_slowmo] ? 0.1 : 1;
  self[v::intro_offset] += ob_player[v::force_thrust_max] * self[v::fac];
}

// pX: view 0's centre, drawn 85 % of the way towards the centre a view
// inside the room would have where the view reaches past a room end.
inline void PlaceReference(Instance& self) {
  const Value halfWidth = __view_get(2, 0) / 2;
  self[v::pX] = __view_get(0, 0) + halfWidth;
  if (self[v::pX] < halfWidth) self[v::pX] = lerp(self[v::pX], halfWidth, 0.85);
  if (self[v::pX] > self[v::room_width] - halfWidth) {
    self[v::pX] = lerp(self[v::pX], self[v::room_width] - halfWidth, 0.85);
  }
}

// A band's offset brought within half a copy's width of 0, one copy at a
// time, so that its copies always cover the view.
inline void Wrap(const Ref& offset, const Value& copyWidth) {
  while (abs(offset) - copyWidth / 2 > 0) offset -= sign(offset) * copyWidth;
}

// The white or black silhouette while the screen flashes; none otherwise.
inline void SetFlashShader() {
  const Value flash = round(global[v::white_black_screen]);
  if (flash == 1) shader_set(kWhiteShader);
  if (flash == 0) shader_set(kBlackShader);
}

}  // namespace game::clouds
