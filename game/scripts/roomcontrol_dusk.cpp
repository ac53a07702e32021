// roomcontrol_dusk(set_up): the final boss's dusk and the climb into space.
// No layer rows: a strip along the bottom of the view, a 3 × 3 field of sky
// tiles that scrolls down as the jet climbs, the mid pair, four cloud bands
// and, in the climb room, the earth rising into view. Outside the climb room
// the tower's upper part stands where the caller lifts it. Between the slide
// and the drawing the backdrop flies the jet (DuskClimb.h).
#include "game/scripts/DuskClimb.h"
#include "game/scripts/LayeredBackdrop.h"
#include "game/scripts/ParallaxClouds.h"

namespace {
using namespace game;

constexpr int kEarth = 603, kEarthGlow = 604, kSkyTile = 605, kCloudBands = 607, kMidFront = 608, kMidBack = 609,
              kBottomStrip = 610, kTowerTop = 611;

void SetUp(Instance& self) {
  global[v::location] = "dusk";
  self[v::aegis_y_shift] = 0;
  self[v::shift_timer] = 0;
  self[v::static_shift] = self[v::shift_timer] * 2;
  self[v::static_shift_final] = self[v::static_shift];
  self[v::back_color_lo] = make_colour_rgb(136, 118, 93);
  self[v::back_color_hi] = make_colour_rgb(136, 118, 93);
  for (const Slot zero : {v::focus_view, v::focus_x, v::focus_y, v::intro_offset, v::cW, v::pX, v::vX, v::yFac, v::cX1,
                          v::cX2, v::cX3, v::cX4, v::dusk_y_off}) {
    self[zero] = 0;
  }
  self[v::dusk_t] = 1;
  self[v::draw_earth] = 0;
  self[v::draw_earth_y] = 500;
  self[v::player_target_spd] = 6;
  self[v::player_thrust] = 0;
  self[v::player_boost] = 0;
  self[v::speedline_alpha] = 1;
  self[v::bg_spd] = 0.1;
  self[v::pspd_mult] = 1;
  self[v::pspd_add] = 1;
  self[v::fire_timer] = 0;
}

void FocusAndSlide(Instance& self) {
  backdrop::ChooseFocus(self, backdrop::Focus::kCurrentView);
  self[v::focus_x] = backdrop::ViewCentreX(self[v::focus_view]) + self[v::static_shift];
  self[v::focus_y] = backdrop::ViewBottom(self[v::focus_view]);
  backdrop::DecayRoomShift(self, 0.002);
}

bool Started() { return ob_player[v::started] == 1; }

void DrawBottomStrip(Instance& self) {
  DrawSpriteExtDirect(kBottomStrip, 0, global[v::xview] - 1,
                      global[v::yview] + global[v::hview] + 400 * self[v::yt] + self[v::dusk_y_off], 4, 1, 0, c_white, 1);
  if (Started()) return;
  // Before the start view 1 gets a strip of its own.
  DrawSpriteExtDirect(kBottomStrip, 0, __view_get(0, 1) - 1,
                      __view_get(1, 1) + __view_get(3, 1) / 2 + 270 + 400 * self[v::yt], 4, 1, 0, c_white, 1);
}

void DrawSkyTiles(Instance& self) {
  for (self[v::xx] = -1; self[v::xx] <= 1; self[v::xx] += 1) {
    for (self[v::yy] = -1; self[v::yy] <= 1; self[v::yy] += 1) {
      DrawSpriteDirect(kSkyTile, 0,
                       global[v::xview] + global[v::wview] / 2 - 480 + 921 * self[v::xx] + 20 * self[v::xt],
                       global[v::yview] + global[v::hview] / 2 - 270 + 426 * self[v::yy] + 20 * self[v::yt] +
                           self[v::dusk_y_off] % 426);
    }
  }
  if (Started()) return;
  for (self[v::xx] = -1; self[v::xx] <= 1; self[v::xx] += 1) {
    for (self[v::yy] = -1; self[v::yy] <= 1; self[v::yy] += 1) {
      DrawSpriteDirect(kSkyTile, 0, __view_get(0, 1) + 921 * self[v::xx] + 20 * self[v::xt],
                       __view_get(1, 1) + 426 * self[v::yy] + 20 * self[v::yt]);
    }
  }
}

// The earth rises from below the view's lower right corner during the climb.
void DrawEarth(Instance& self) {
  if (!(self[v::room] == dusk::kClimbRoom && Started() && self[v::draw_earth])) return;
  self[v::_xview] = __view_get(0, self[v::focus_view]);
  self[v::_yview] = __view_get(1, self[v::focus_view]);
  self[v::eX] = max(self[v::_xview] + global[v::wview] / 2 + 540 + 5 + 128 * self[v::xt] - 96,
                    self[v::_xview] + global[v::wview] + 1);
  self[v::eY] = max(self[v::_yview] + global[v::hview] / 2 + 270 + 5 + 128 * self[v::yt] - 96,
                    self[v::_yview] + global[v::hview] + 1);
  const Value y = self[v::eY] + self[v::draw_earth_y] + 32;
  DrawSpriteDirect(kEarthGlow, 0, self[v::eX], y);
  DrawSpriteDirect(kEarth, 0, self[v::eX], y);
}

void PlaceClouds(Instance& self) {
  self[v::cW] = 960;
  clouds::PlaceReference(self);
  self[v::pX] += self[v::intro_offset];
  self[v::vX] = __view_get(0, 0) + __view_get(2, 0) / 2;
  // Without a jet the bands keep the height they had.
  if (instance_exists(ob_player)) self[v::yFac] = ob_player[v::y] / self[v::room_height];
  static constexpr double kDivisor[] = {4, 3, 2.25, 1.75};
  static constexpr Slot kOffset[] = {v::cX1, v::cX2, v::cX3, v::cX4};
  for (int k = 0; k < 4; ++k) self[kOffset[k]] = self[v::pX] / kDivisor[k] * 1.25;
  for (const Slot band : kOffset) clouds::Wrap(self[band], self[v::cW]);
}

// The mid pair near the middle of view 0, and outside the climb room the
// tower's upper part, both lower the higher the jet flies.
void DrawMidPair(Instance& self) {
  const Value centreY = global[v::yview] + global[v::hview] / 2 + 270;
  self[v::eX] = global[v::xview] + global[v::wview] / 2 + 5 + (self[v::xt] - 0.5) * 512;
  self[v::eY] = centreY + lerp(760, 300, self[v::yFac]) - 500;
  DrawSpriteDirect(kMidBack, 0, self[v::eX], self[v::eY] + self[v::dusk_y_off]);
  DrawSpriteDirect(kMidFront, 0, self[v::eX], self[v::eY] + self[v::dusk_y_off]);
  if (self[v::room] == dusk::kClimbRoom) return;
  self[v::eY] = centreY + lerp(660, 300, self[v::yFac]) - 500;
  DrawSpriteDirect(kTowerTop, 0, self[v::eX], self[v::eY] + self[v::aegis_y_shift]);
}

// Back to front; the later bands move less with the jet's height and faster
// sideways.
void DrawCloudBands(Instance& self) {
  static constexpr Slot kOffset[] = {v::cX1, v::cX2, v::cX3, v::cX4};
  static constexpr double kLow[] = {720, 680, 640, 600}, kHigh[] = {300, 280, 260, 240};
  clouds::SetFlashShader();
  for (int k = 0; k < 4; ++k) {
    draw_cloud_self(kCloudBands, k, self[v::vX] - self[kOffset[k]],
                    global[v::yview] + global[v::hview] / 2 + 270 + lerp(kLow[k], kHigh[k], self[v::yFac]) +
                        self[v::dusk_y_off]);
  }
  shader_reset();
}

void Draw(Instance& self, Instance& other) {
  FocusAndSlide(self);
  dusk::Fly(self, other);
  self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
  self[v::yt] = 1 - self[v::focus_y] / self[v::room_height];
  DrawBottomStrip(self);
  DrawSkyTiles(self);
  DrawEarth(self);
  clouds::DriftBeforeStart(self);
  PlaceClouds(self);
  DrawMidPair(self);
  DrawCloudBands(self);
}
}  // namespace

GAME_SCRIPT(roomcontrol_dusk) {
  const Value setUp = argument[0];
  if (setUp) SetUp(self);
  if (!setUp) Draw(self, other);
  return 0;
}
