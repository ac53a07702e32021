// roomcontrol_capitol_dusk(set_up): the capitol at night, a flat-layer member
// whose horizon and ground quad keep to view 0. On the horizon stands the
// aegis, whose upper part the final boss raises through aegis_y_shift;
// between the ground quad and the near rows lie four night cloud bands, each
// a glow strip and a cloud strip. Once lightswitch goes false the near rows
// and the ground quad take their unlit sprites from the next draw on.
#include "game/scripts/LayeredBackdrop.h"
#include "game/scripts/ParallaxClouds.h"

namespace {
using namespace game;

constexpr int kAegis = 1335, kCloudStrip = 619, kCloudGlow = 620;
constexpr int kLitGround = 1337, kUnlitGround = 1342;
constexpr std::array<int, 3> kLitRows{1336, 1341, 1334}, kUnlitRows{1338, 1340, 1339};

constexpr backdrop::Backdrop kLook{.location = "nightcity",
                                   .skyLow = {35, 46, 78},
                                   .skyHigh = {35, 46, 78},
                                   .sprites = {kLitRows[0], kLitRows[1], kLitRows[2], 1277, 1277, 1277, 1277, 1277},
                                   .groundSprite = kLitGround,
                                   .family = backdrop::Family::kFlatLayer,
                                   .focus = backdrop::Focus::kViewZeroAfterStart,
                                   .placesFarLayers = false,
                                   .roomShift = false,
                                   .clouds = false,
                                   .horizonView = backdrop::HorizonView::kViewZero};

void SetUpExtras(Instance& self) {
  self[v::intro_offset] = 0;
  self[v::cW] = 2000;
  self[v::pX] = 0;
  self[v::vX] = 0;
  for (const Slot band : {v::cX1, v::cX2, v::cX3, v::cX4}) self[band] = 0;
  self[v::aegis_x] = 0;
  self[v::aegis_y] = 0;
  self[v::lightswitch] = 1;
  self[v::aegis_y_shift] = 0;
}

// The aegis near the middle of view 0, drifting 512 pixels against the focus
// across the room; its upper part (frame 1) rises with aegis_y_shift.
void DrawAegis(Instance& self) {
  self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
  self[v::aegis_x] = global[v::xview] + global[v::wview] / 2 + 5 + (self[v::xt] - 0.5) * 512;
  self[v::aegis_y] = self[v::hY];
  DrawSpriteExtDirect(kAegis, 0, self[v::aegis_x], self[v::aegis_y] + 20, 1, 1, 0, 16777215, 1);
  DrawSpriteExtDirect(kAegis, 1, self[v::aegis_x], self[v::aegis_y] + 20 + self[v::aegis_y_shift], 1, 1, 0,
                      16777215, 1);
}

void PlaceClouds(Instance& self) {
  self[v::cW] = 2000;
  clouds::PlaceReference(self);
  if (instance_exists(ob_sys_scroll)) {
    self[v::pX] += self[v::intro_offset] - 2 * ob_sys_scroll[v::scroll_offset];
  } else {
    self[v::pX] += self[v::intro_offset];
  }
  self[v::vX] = __view_get(0, 0) + __view_get(2, 0) / 2;
  self[v::cX1] = self[v::pX] / 6;
  self[v::cX2] = self[v::pX] / 5;
  self[v::cX3] = self[v::pX] / 4;
  self[v::cX4] = self[v::pX] / 3;
  for (const Slot band : {v::cX1, v::cX2, v::cX3, v::cX4}) clouds::Wrap(self[band], self[v::cW]);
}

// Band k: an additive glow on the horizon, then its cloud strip higher up
// the further back the band lies.
void DrawClouds(Instance& self) {
  static constexpr double kStripHeight[] = {0.83, 0.77, 0.65, 0.6};
  static constexpr Slot kOffset[] = {v::cX1, v::cX2, v::cX3, v::cX4};
  clouds::SetFlashShader();
  for (int k = 1; k <= 4; ++k) {
    const Value x = self[v::vX] - self[kOffset[k - 1]];
    draw_set_blend_mode(1);
    draw_cloud_night(kCloudGlow, k, x, self[v::hY]);
    draw_set_blend_mode(0);
    draw_cloud_night(kCloudStrip, k, x, lerp(0, self[v::hY], kStripHeight[k - 1]));
  }
  shader_reset();
}

struct NightExtras : backdrop::NoExtras {
  void AfterFarPass(Instance& self) const { DrawAegis(self); }
  void AfterGround(Instance& self) const {
    clouds::DriftBeforeStart(self);
    PlaceClouds(self);
    DrawClouds(self);
  }
  // The switch shows from the next draw: this one was drawn with the set
  // it began with.
  void AfterNearPass(Instance& self) const {
    const bool lit = bool(self[v::lightswitch]);
    self[v::bgSpr] = lit ? kLitGround : kUnlitGround;
    const std::array<int, 3>& rows = lit ? kLitRows : kUnlitRows;
    for (int k = 1; k <= 3; ++k) self[v::back][k] = rows[k - 1];
  }
};
}  // namespace

GAME_SCRIPT(roomcontrol_capitol_dusk) {
  return backdrop::Run(self, argument, kLook, [&] { SetUpExtras(self); }, NightExtras{});
}
