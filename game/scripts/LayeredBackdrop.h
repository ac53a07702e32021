// The layered parallax backdrop every level environment builds on: eight
// tiled layers numbered from the front (layer 1 drawn last), far layers
// standing on a horizon that slides with the view, a perspective ground quad
// between the far and the near layers, and the start-of-mission slide. All
// state lives in the calling mission-control instance, under the names the
// rest of the game reads (back, back_x, hX1, static_shift ...).
//
// An environment script is a table (its `Backdrop`) plus, for a few, its own
// extras around the passes; the set-up and the draw below walk that table.
#pragma once

#include <array>
#include <optional>

#include "game/lang/Game.h"

namespace game::backdrop {

struct Rgb {
  int r, g, b;
};

// How the far layers take their tile phase: from the horizon's left end
// (flat layers, they slide with the horizon) or from their own back_x.
enum class Family { kFlatLayer, kPerspectiveGround };
// Which view the backdrop follows: view 1 while it shows before the start
// (else view 0), the view being drawn, or the view being drawn only until
// the start and view 0 after it.
enum class Focus { kVisibleViewOne, kCurrentView, kViewZeroAfterStart };
// Which view places the horizon and the ground edge: the focus view, view 0's
// centres with the focus view's half sizes, or view 0 alone.
enum class HorizonView { kFocusView, kViewZeroCentres, kViewZero };

// One layer's parallax: back_x = xFactor × focus_x (or the horizon's left
// end hX1 for a layer that scrolls with it); a near layer stands `lift` above
// the ground line and rises by yFactor × 0.85 of the view's rise.
struct LayerMotion {
  double xFactor, lift, yFactor;
  bool scrollsWithHorizon = false;
};

// The perspective-ground family's layers.
inline constexpr std::array<LayerMotion, 8> kPerspectiveMotion{{{0, 0, 0.1},
                                                                {0.15, 20, 0.35},
                                                                {0.3, 60, 0.575},
                                                                {0.994, 0, 0},
                                                                {0.993, 0, 0},
                                                                {0.992, 0, 0},
                                                                {0.996, 0, 0},
                                                                {0, 0, 0, true}}};

struct Backdrop {
  const char* location;
  Rgb skyLow, skyHigh;
  std::array<int, 8> sprites;  // back[1] .. back[layerCount]
  int groundSprite;            // bgSpr, the ground quad's image
  Family family = Family::kPerspectiveGround;
  Focus focus = Focus::kCurrentView;
  int layerCount = 8;
  int firstFar = 4;                           // the far pass draws firstFar..layerCount on the horizon
  int lastNear = 3;                           // the near pass draws lastNear..1 at their heights
  int farFirstTile = -1, nearFirstTile = -1;  // tiles run from here to 3
  std::array<LayerMotion, 8> motion = kPerspectiveMotion;
  bool placesFarLayers = true;  // flat members that leave the far rows' back_x/back_y alone say so
  bool roomShift = true;    // the start-of-mission slide
  bool slideDecays = true;  // the ocean family keeps its shift for good
  double shiftTimer = 45;   // half the slide's start, in pixels
  bool clouds = true;       // one ob_cloudcontrol at set-up
  double horizonHeight = 240;
  HorizonView horizonView = HorizonView::kFocusView;
  std::optional<double> groundOffset;  // ground-line variant 2: ob_ground.y + this
};

// The room whose slide decays a hundred times more slowly.
inline constexpr int kRoomTwinJets = 62;
inline bool InTwinJetsRoom(Instance& self) { return self[v::room] == kRoomTwinJets; }

// --- set-up -----------------------------------------------------------------

inline void SetUpSky(Instance& self, const Backdrop& look) {
  self[v::back_color_lo] = make_colour_rgb(look.skyLow.r, look.skyLow.g, look.skyLow.b);
  self[v::back_color_hi] = make_colour_rgb(look.skyHigh.r, look.skyHigh.g, look.skyHigh.b);
}

inline void SetUpRoomShift(Instance& self, double shiftTimer) {
  self[v::shift_timer] = shiftTimer;
  self[v::static_shift] = self[v::shift_timer] * 2;
  self[v::static_shift_final] = self[v::static_shift];
}

// Layer sprites and widths, the ground line and the focus reset.
inline void SetUpLayers(Instance& self, const std::array<int, 8>& sprites, int layerCount = 8) {
  for (int k = 1; k <= layerCount; ++k) self[v::back][k] = sprites[k - 1];
  for (int k = 1; k <= layerCount; ++k) self[v::back_width][k] = sprite_get_width(self[v::back][k]);
  self[v::bg_ground_y] = ob_ground[v::y];
  for (int k = 1; k <= layerCount; ++k) self[v::back_y][k] = self[v::bg_ground_y];
  self[v::focus_view] = 0;
  self[v::focus_x] = 0;
  self[v::focus_y] = 0;
}

inline void SetUpGroundPlane(Instance& self, int sprite, double horizonHeight, std::optional<double> groundOffset) {
  self[v::bgSpr] = sprite;
  self[v::minX] = -400;
  self[v::maxX] = self[v::room_width] + 400;
  self[v::minY] = 0;
  self[v::maxY] = self[v::room_height];
  self[v::width] = __view_get(2, 0) * 1.25;
  self[v::horizonWidth] = 1.5;
  self[v::horizonHeight] = horizonHeight;
  self[v::horizonOffset] = 170;
  if (groundOffset) self[v::groundOffset] = ob_ground[v::y] + *groundOffset;
}

// The whole set-up of an eight-layer environment; `extras` runs after the
// room shift (and clouds), where members set their own state.
template <typename Extras>
void SetUp(Instance& self, const Backdrop& look, Extras extras) {
  global[v::location] = look.location;
  if (look.roomShift) SetUpRoomShift(self, look.shiftTimer);
  if (look.clouds) instance_create(0, 0, ob_cloudcontrol);
  extras();
  SetUpSky(self, look);
  SetUpLayers(self, look.sprites, look.layerCount);
  SetUpGroundPlane(self, look.groundSprite, look.horizonHeight, look.groundOffset);
}
inline void SetUp(Instance& self, const Backdrop& look) {
  SetUp(self, look, [] {});
}

// --- draw -------------------------------------------------------------------

inline Value ViewCentreX(const Value& view) { return __view_get(0, view) + __view_get(2, view) / 2; }
inline Value ViewCentreY(const Value& view) { return __view_get(1, view) + __view_get(3, view) / 2; }
inline Value ViewBottom(const Value& view) { return __view_get(1, view) + __view_get(3, view); }

inline void ChooseFocus(Instance& self, Focus rule) {
  if (rule == Focus::kCurrentView) {
    self[v::focus_view] = self[v::view_current];
  } else if (ob_player[v::started] == 1) {
    self[v::focus_view] = 0;
  } else if (rule == Focus::kViewZeroAfterStart) {
    self[v::focus_view] = self[v::view_current];
  } else {
    self[v::focus_view] = __view_get(10, 1) ? 1 : 0;
  }
}

// The slide: decays by `k` of itself per draw call and points the other way
// in views other than 0 unless the room was restarted.
inline void DecayRoomShift(Instance& self, double k) {
  self[v::static_shift_final] = lerp(self[v::static_shift_final], 0, k);
  if (self[v::room] == global[v::last_room] || self[v::view_current] == 0) {
    self[v::static_shift] = self[v::static_shift_final];
  } else {
    self[v::static_shift] = -self[v::static_shift_final];
  }
}

// 1 % per draw call, 0.01 % in the twin-jets room.
inline void DecayRoomShift(Instance& self) { DecayRoomShift(self, InTwinJetsRoom(self) ? 0.0001 : 0.01); }

// The horizon edge (hX1..hX2 at hY) and the ground edge (gX1..gX2 at gY),
// from the centre of `focusView`; t keeps the vertical position.
inline void ComputeHorizon(Instance& self, const Backdrop& look, const Value& focusView) {
  const Value shift = look.roomShift ? Value(self[v::static_shift]) : Value(0);
  // The slide and the vertical position follow `anchor`; the half sizes
  // come from `centreView` (the two differ only for members that anchor
  // their horizon on view 0's centres).
  const Value anchor = look.horizonView == HorizonView::kFocusView ? focusView : Value(0);
  const Value centreView = look.horizonView == HorizonView::kViewZero ? Value(0) : focusView;
  const Value cx = ViewCentreX(anchor);
  const Value left = __view_get(0, anchor) + __view_get(2, centreView) / 2;
  self[v::t] = clamp(map_range(cx + shift, self[v::minX], self[v::maxX], 0, 1), 0, 1);
  self[v::hX1] = left - 680 + self[v::t] * self[v::width] * (1 - self[v::horizonWidth]) + shift;
  self[v::hX2] = self[v::hX1] + self[v::width] * self[v::horizonWidth];
  self[v::gX1] = self[v::hX1] - (cx - self[v::hX1] + shift) * 15;
  self[v::gX2] = self[v::hX2] + (self[v::hX2] - (cx + shift)) * 15;
  self[v::t] = clamp(map_range(ViewCentreY(anchor), self[v::minY], self[v::maxY], 0, 1), 0, 1);
  self[v::vY] = __view_get(1, anchor) + __view_get(3, centreView) / 2 + 270;
  self[v::hY] = self[v::vY] + self[v::horizonOffset] - self[v::t] * self[v::horizonOffset] - self[v::horizonHeight];
  if (look.groundOffset) {
    self[v::gY] = self[v::vY] + self[v::groundOffset] - self[v::t] * self[v::groundOffset];
  } else {
    self[v::gY] = ob_ground[v::y];
  }
}

// Scroll offsets and heights of the layers, after the horizon of this draw
// (layers that scroll with it take hX1).
inline void PlaceLayers(Instance& self, const Backdrop& look) {
  const int placed = look.placesFarLayers ? look.layerCount : look.lastNear;
  for (int k = 1; k <= placed; ++k) {
    const LayerMotion& m = look.motion[k - 1];
    self[v::back_x][k] = m.scrollsWithHorizon ? Value(self[v::hX1]) : self[v::focus_x] * m.xFactor;
  }
  const int lastPlaced = look.family == Family::kPerspectiveGround ? look.lastNear : placed;
  for (int k = 1; k <= lastPlaced; ++k) {
    const LayerMotion& m = look.motion[k - 1];
    self[v::back_y][k] = (self[v::bg_ground_y] - m.lift) + (self[v::focus_y] - self[v::bg_ground_y]) * m.yFactor * 0.85;
  }
  self[v::back_y][1] = min(self[v::back_y][1], self[v::bg_ground_y]);
}

// Five tiles of layer `bg` from one tile left of the start tile, shifted by
// the phase X mod w. `draw` draws one tile (sprite, x, y). A layer of width 0
// has no tiles to lay out and is skipped, where dividing by it would stop.
template <typename DrawTile>
void TileLayer(Instance& self, const Value& scroll, const Value& y, int firstTile, DrawTile draw) {
  const Value w = self[v::back_width][self[v::bg]];
  if (w == 0) return;
  if (self[v::focus_x] < 0) {
    self[v::starti] = -1;
  } else if (self[v::focus_x] > self[v::room_width]) {
    self[v::starti] = div(self[v::room_width] - __view_get(2, self[v::focus_view]), w);
  } else {
    self[v::starti] = div(self[v::focus_x] - __view_get(2, self[v::focus_view]) / 2, w);
  }
  for (self[v::i] = firstTile; self[v::i] < 4; self[v::i] += 1) {
    draw(self[v::back][self[v::bg]], (self[v::starti] + self[v::i]) * w + scroll % w, y);
  }
}
inline void TileLayer(Instance& self, const Value& scroll, const Value& y, int firstTile = -1) {
  TileLayer(self, scroll, y, firstTile,
            [](const Value& sprite, const Value& x, const Value& at) { DrawSpriteDirect(sprite, 0, x, at); });
}

inline void DrawGroundQuad(Instance& self, const Value& sprite) {
  draw_sprite_pos_fixed(sprite, 0, self[v::hX1], self[v::hY], self[v::hX2], self[v::hY], self[v::gX2], self[v::gY],
                        self[v::gX1], self[v::gY], 16777215, 1);
}

// Hooks a member hangs its own drawing on: once the layers are placed,
// around a far layer's tiles, after the far pass and after the ground quad,
// before a near layer's tiles and after the near pass.
struct NoExtras {
  void BeforeDraw(Instance&) const {}
  void AfterPlace(Instance&) const {}
  void BeforeFar(Instance&, int) const {}
  void AfterFar(Instance&, int) const {}
  // A far layer whose place something else takes is not tiled.
  bool TakesFarPlace(int) const { return false; }
  void AfterFarPass(Instance&) const {}
  void AfterGround(Instance&) const {}
  void BeforeNear(Instance&, int) const {}
  void AfterNearPass(Instance&) const {}
  // One tile of a far layer (a member may wrap it in a shader).
  void DrawFarTile(Instance&, const Value& sprite, const Value& x, const Value& y) const {
    DrawSpriteDirect(sprite, 0, x, y);
  }
  void DrawNearTile(Instance&, const Value& sprite, const Value& x, const Value& y) const {
    DrawSpriteDirect(sprite, 0, x, y);
  }
};

// The far pass (firstFar..layerCount on the horizon), the ground quad, the
// near pass (lastNear..1 at their own heights).
template <typename Extras>
void DrawPasses(Instance& self, const Backdrop& look, const Extras& extras) {
  const bool perspective = look.family == Family::kPerspectiveGround;
  for (self[v::bg] = look.firstFar; self[v::bg] <= look.layerCount; self[v::bg] += 1) {
    const int layer = self[v::bg].Int();
    extras.BeforeFar(self, layer);
    if (extras.TakesFarPlace(layer)) continue;
    const Value scroll = perspective ? Value(self[v::back_x][self[v::bg]]) : Value(self[v::hX1]);
    TileLayer(self, scroll, self[v::hY], look.farFirstTile,
              [&](const Value& sprite, const Value& x, const Value& y) { extras.DrawFarTile(self, sprite, x, y); });
    extras.AfterFar(self, layer);
  }
  extras.AfterFarPass(self);
  DrawGroundQuad(self, self[v::bgSpr]);
  extras.AfterGround(self);
  for (self[v::bg] = look.lastNear; self[v::bg] >= 1; self[v::bg] -= 1) {
    extras.BeforeNear(self, self[v::bg].Int());
    TileLayer(self, self[v::back_x][self[v::bg]], self[v::back_y][self[v::bg]], look.nearFirstTile,
              [&](const Value& sprite, const Value& x, const Value& y) { extras.DrawNearTile(self, sprite, x, y); });
  }
  extras.AfterNearPass(self);
}

// The focus and, for the sliding members, the slide, in the order the
// family needs: focus_x carries the slide of the previous draw call.
inline void FocusAndSlide(Instance& self, const Backdrop& look) {
  ChooseFocus(self, look.focus);
  const Value shift = look.roomShift ? Value(self[v::static_shift]) : Value(0);
  self[v::focus_x] = ViewCentreX(self[v::focus_view]) + shift;
  self[v::focus_y] = ViewBottom(self[v::focus_view]);
  if (look.roomShift && look.slideDecays) DecayRoomShift(self);
}

// The whole draw of an eight-layer environment.
template <typename Extras>
void Draw(Instance& self, const Backdrop& look, const Extras& extras) {
  extras.BeforeDraw(self);
  FocusAndSlide(self, look);
  ComputeHorizon(self, look, self[v::focus_view]);
  PlaceLayers(self, look);
  extras.AfterPlace(self);
  DrawPasses(self, look, extras);
}
inline void Draw(Instance& self, const Backdrop& look) { Draw(self, look, NoExtras{}); }

// The protocol of every environment script: a true argument sets up, a
// false one draws.
template <typename Extras = NoExtras, typename SetUpExtras>
Value Run(Instance& self, const Arguments& argument, const Backdrop& look, SetUpExtras setUpExtras,
          const Extras& extras = {}) {
  const Value setUp = argument[0];
  if (setUp) SetUp(self, look, setUpExtras);
  if (!setUp) Draw(self, look, extras);
  return 0;
}
inline Value Run(Instance& self, const Arguments& argument, const Backdrop& look) {
  return Run(self, argument, look, [] {});
}

}  // namespace game::backdrop
