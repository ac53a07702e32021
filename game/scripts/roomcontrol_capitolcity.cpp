// roomcontrol_capitolcity(set_up): the capitol city by day, a perspective-
// ground member whose sixth far row gives way to the aegis tower. Once
// another object sets aegis_activated the tower plays its activation, one
// step per draw call: a flickering beam with a flash (stage -1), blinking
// lights that speed up (0), a second flash and the sonic boom (1), the rise
// (2) and a last run of lights (3), then stands risen (4).
#include "game/scripts/LayeredBackdrop.h"

namespace {
using namespace game;

constexpr int kAegisBody = 614, kAegisBase = 615, kAegisLights = 616, kAegisBlink = 617, kSonicBoom = 618;
constexpr double kLastBoomFrame = 59.5;

void SetUpAegis(Instance& self) {
  self[v::aegis_y_shift] = -128;
  self[v::aegis_y_shift_default] = self[v::aegis_y_shift];
  self[v::aegis_unactive_lights] = 0;
  self[v::aegis_lights_speed] = 0.1;
  self[v::aegis_active_lights] = 0;
  self[v::aegis_sonicboom] = 0;
  self[v::aegis_frame] = 0;
  self[v::aegis_light_tick] = 0;
  self[v::aegis_boom_alpha] = 2;
  self[v::aegis_staticshift] = 0;
  self[v::aegis_activated] = 0;
  self[v::aegis_timer] = 0;
  self[v::aegis_stage] = -1;
  self[v::aegis_beam] = 10;
}

void Flash(Instance& self, double brightness, double blinkSpeed) {
  self[v::flash] = instance_create(0, 0, ob_flash);
  Of(self[v::flash])[v::brightness] = brightness;
  Of(self[v::flash])[v::blink_spd] = blinkSpeed;
}

void DrawAegisSprite(int sprite, const Value& frame, const Value& x, const Value& y, const Value& alpha) {
  DrawSpriteExtDirect(sprite, frame, x, y, 1, 1, 0, 16777215, alpha);
}

void DrawAegis(Instance& self) {
  self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
  self[v::aegis_x] = global[v::xview] + global[v::wview] / 2 + 5 + (self[v::xt] - 0.5) * 512;
  const Value x = self[v::aegis_x], top = self[v::hY] + self[v::aegis_y_shift];
  if (self[v::aegis_beam] > 0.1 && self[v::aegis_activated] && self[v::aegis_stage] == -1) {
    draw_rectangle(x + irandom_range(0, self[v::aegis_beam]), -500, x + irandom_range(-self[v::aegis_beam], 0),
                   self[v::hY], false);
  }
  DrawAegisSprite(kAegisBody, self[v::aegis_frame], x, top + self[v::aegis_staticshift], 1);
  if (self[v::aegis_unactive_lights] > 0) DrawAegisSprite(kAegisBlink, self[v::aegis_unactive_lights], x, top, 1);
  if (self[v::aegis_active_lights] > 0) DrawAegisSprite(kAegisLights, self[v::aegis_active_lights], x, top, 1);
  const Value boom = self[v::aegis_sonicboom];
  if (boom > 0 && boom < kLastBoomFrame) DrawAegisSprite(kSonicBoom, boom, x, top - 220, 1);
  if (boom >= kLastBoomFrame && self[v::aegis_boom_alpha] > 0.01) {
    DrawAegisSprite(kSonicBoom, boom, x, self[v::hY] + self[v::aegis_y_shift_default] - 220, self[v::aegis_boom_alpha]);
  }
  DrawAegisSprite(kAegisBase, 0, x, self[v::hY], 1);
}

// One call's step of the activation; a stage entered here is acted on by
// the later tests of the same call.
void AdvanceAegis(Instance& self) {
  if (!self[v::aegis_activated]) return;
  if (self[v::aegis_sonicboom] >= kLastBoomFrame) {
    self[v::aegis_boom_alpha] = lerp(self[v::aegis_boom_alpha], 0, 0.01);
    self[v::aegis_y_shift_default] += 0.001;
  }
  if (self[v::aegis_stage] == -1) {
    if (self[v::aegis_timer] == 0) {
      sc_camera_set_shake(4, 14);
      Flash(self, 200, 30);
    }
    self[v::aegis_timer] += 1;
    self[v::aegis_beam] = lerp(self[v::aegis_beam], 0, 0.05);
    if (self[v::aegis_timer] > 60) {
      self[v::aegis_timer] = 0;
      self[v::aegis_stage] = 0;
    }
  }
  if (self[v::aegis_stage] == 0) {
    self[v::aegis_unactive_lights] += self[v::aegis_lights_speed];
    if (self[v::aegis_unactive_lights] > 14) {
      self[v::aegis_unactive_lights] = 0;
      self[v::aegis_lights_speed] += 0.15;
      self[v::aegis_light_tick] += 1;
    }
    if (self[v::aegis_light_tick] > 3) self[v::aegis_stage] = 1;
  }
  if (self[v::aegis_stage] == 1) {
    self[v::aegis_timer] += 1;
    if (self[v::aegis_timer] == 30) {
      sc_camera_set_shake(5, 18);
      Flash(self, 250, 10);
    }
    if (self[v::aegis_timer] > 40) {
      if (self[v::aegis_sonicboom] < kLastBoomFrame) self[v::aegis_sonicboom] += 0.1;
      if (self[v::aegis_sonicboom] < 18) self[v::aegis_sonicboom] += 0.03;
    }
    if (self[v::aegis_sonicboom] >= kLastBoomFrame) {
      self[v::aegis_stage] = 2;
      self[v::aegis_timer] = 0;
    }
  }
  if (self[v::aegis_stage] == 2) {
    self[v::aegis_y_shift] = lerp(self[v::aegis_y_shift], -210, 0.005);
    if (self[v::aegis_y_shift] < -170) self[v::aegis_frame] += 0.05;
    if (self[v::aegis_frame] > 10.5) self[v::aegis_stage] = 3;
  }
  if (self[v::aegis_stage] == 3) {
    if (self[v::aegis_active_lights] < 26.5) self[v::aegis_active_lights] += 0.12;
    if (self[v::aegis_active_lights] >= 26.5) {
      self[v::aegis_active_lights] = 0;
      self[v::aegis_stage] = 4;
    }
  }
}

struct AegisExtras : backdrop::NoExtras {
  bool TakesFarPlace(int layer) const { return layer == 6; }
  void BeforeFar(Instance& self, int layer) const {
    if (layer == 6) DrawAegis(self);
  }
  void AfterFarPass(Instance& self) const { AdvanceAegis(self); }
};

}  // namespace

GAME_SCRIPT(roomcontrol_capitolcity) {
  static const backdrop::Backdrop kLook{.location = "favela",
                                        .skyLow = {32, 177, 255},
                                        .skyHigh = {32, 177, 255},
                                        .sprites = {556, 557, 552, 579, 580, 1277, 577, 576},
                                        .groundSprite = 560};
  return backdrop::Run(self, argument, kLook, [&] { SetUpAegis(self); }, AegisExtras{});
}
