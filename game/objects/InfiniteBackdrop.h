// The arcade room's backdrop: one of ten level environments, with its cloud
// layer and colour grade, chosen when the room starts and again at every new
// stage (the arcade controller runs the same rules on the room control).
#pragma once

#include <iterator>

#include "game/lang/Game.h"

namespace game::infinite {

struct Backdrop {
  ScriptFunction environment;
  bool night;  // the night cloud layer instead of the day one
};

// By `background_type`.
inline const Backdrop kBackdrops[] = {
    {tsl_Script_roomcontrol_dam, false},          {tsl_Script_roomcontrol_backshore, false},
    {tsl_Script_roomcontrol_spacelift, false},    {tsl_Script_roomcontrol_capitol_dusk, true},
    {tsl_Script_roomcontrol_desert_m7, false},    {tsl_Script_roomcontrol_capitolcity, false},
    {tsl_Script_roomcontrol_valley_m7, false},    {tsl_Script_roomcontrol_spacelift_far, false},
    {tsl_Script_roomcontrol_cityshore, false},    {tsl_Script_roomcontrol_cityshore_sunset, false},
};
constexpr int kDesert = 4;

// The backdrop of a type, or none outside 0 to 9.
inline const Backdrop* BackdropOf(const Value& type) {
  for (int n = 0; n < int(std::size(kBackdrops)); ++n) {
    if (type == n) return &kBackdrops[n];
  }
  return nullptr;
}

// "neutral", or, arcade_lut_chance percent of the time, one of the arcade
// grades; the environment may replace it (sunset, warm) when it is set up.
inline void RollColourGrade() {
  global[v::lut_override] = "neutral";
  if (random(100) < global[v::arcade_lut_chance]) {
    global[v::lut_override] = choose("warm", "outskirts", "sunset_arcade1", "sunset_arcade2");
  }
}

inline void RemoveClouds() {
  instance_destroy(ob_cloudcontrol, true);
  instance_destroy(ob_cloudcontrol_night, true);
}

// Exactly one cloud layer, of the backdrop's kind: an environment whose
// set-up makes its own day clouds keeps them rather than getting a second
// layer drawing every cloud twice.
inline void KeepOneCloudLayer(bool night) {
  const Object kept = night ? ob_cloudcontrol_night : ob_cloudcontrol;
  instance_destroy(night ? ob_cloudcontrol : ob_cloudcontrol_night, true);
  if (instance_exists(kept)) return;
  if (night) {
    instance_create_depth(0, 0, 500, ob_cloudcontrol_night);
  } else {
    instance_create(0, 0, ob_cloudcontrol);
  }
}

// The set-up branch of the chosen environment and its cloud layer; the
// desert gets a plain or a sunset grade only.
inline void SetUpBackdrop(Instance& self) {
  if (const Backdrop* backdrop = BackdropOf(self[v::background_type])) {
    CallScript(backdrop->environment, 1);
    KeepOneCloudLayer(backdrop->night);
  }
  if (self[v::background_type] == kDesert) global[v::lut_override] = choose("neutral", "sunset");
}

inline void DrawBackdrop(Instance& self) {
  if (const Backdrop* backdrop = BackdropOf(self[v::background_type])) CallScript(backdrop->environment, 0);
}

// A new stage's backdrop: never the one just shown.
inline void ChangeBackdrop(Instance& self) {
  RemoveClouds();
  self[v::background_type_old] = self[v::background_type];
  do {
    self[v::background_type] = irandom_range(0, 9);
  } while (self[v::background_type] == self[v::background_type_old]);
  SetUpBackdrop(self);
}

}  // namespace game::infinite
