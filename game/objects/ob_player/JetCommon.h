// What the jet's events share: the controls read from keyboard and pad
// together, one-shot sounds at the effect volume, the screen flash, and
// writes to other objects that are skipped when none of them exists.
#pragma once

#include "game/lang/Game.h"

namespace game::jet {

inline constexpr int kMouseLeft = 1, kMouseRight = 2;
inline constexpr int kNoInstance = -4;

// Sound assets of the jet.
inline constexpr int kEngineLoop = 0, kHitSound = 1, kAfterburnerLoop = 4, kRollSound = 11, kDashSound = 3;
inline constexpr int kMusicSting = 13, kIgnitionSound = 14, kMegaburstSound = 15, kOverheatAlarm = 16;
inline constexpr int kThrustIgnition = 18, kDeathTrack = 35, kDefeatMusic = 36, kIntroEngine = 184;
inline constexpr int kNearMissCue = 112;

// Sprite assets of the jet.
inline constexpr int kJetMask = 0, kEndingSceneJet = 1015;

inline bool IsNumber(const Value& value) {
  return value.Kind() == KIND_REAL || value.Kind() == KIND_INT32 || value.Kind() == KIND_INT64;
}

// The jet's events work on the state its Create event gave it; an instance
// placed without that event (a test's stand-in target) has none and stays
// still.
inline bool Created(Instance& self) { return IsNumber(self[v::force_thrust_max]); }

// Flags that tell the control tips the player did the action this frame.
inline constexpr Slot kTipFlags[] = {v::tip_thrust,     v::tip_roll,         v::tip_afterburn,
                                     v::tip_shoot,      v::tip_any_rocket,   v::tip_press_rocket,
                                     v::tip_hold_rocket, v::tip_weapon,      v::tip_weapon_charged};

// A control bound to a key and a pad button: held, pressed or released in
// this frame on either device (both are read whatever the controller says).
enum class Edge { Held, Pressed, Released };
inline bool Control(Edge edge, const Value& key, const Value& button) {
  const Value pad = global[v::gamepadID];
  switch (edge) {
    case Edge::Held:
      return keyboard_check(key) > 0.5 || gamepad_button_check(pad, button) > 0.5;
    case Edge::Pressed:
      return keyboard_check_pressed(key) > 0.5 || gamepad_button_check_pressed(pad, button) > 0.5;
    case Edge::Released:
      return keyboard_check_released(key) > 0.5 || gamepad_button_check_released(pad, button) > 0.5;
  }
  return false;
}

// Keyboard steering with the mouse: the mouse buttons fire and roll.
inline bool MouseSteering() { return global[v::controller] == "keyboard" && global[v::sys_key_banktype] == 1; }

// A one-shot sound at `factor` times the effect volume, at once.
inline void PlayOnce(int sound, const Value& factor, int priority = 1) {
  audio_play_sound(sound, priority, false);
  audio_sound_gain(sound, factor * global[v::sys_sfx_volume], 0);
}
inline void PlayOnce(int sound, const Value& factor, int priority, const Value& pitch) {
  PlayOnce(sound, factor, priority);
  audio_sound_pitch(sound, pitch);
}

// A full-screen flash of the given strength; its id.
inline Value NewFlash(Instance& self, const Value& x, const Value& y, const Value& brightness,
                      const Value& blinkSpeed) {
  Value flash = instance_create(x, y, ob_flash);
  self[v::flash] = flash;
  flash[v::brightness] = brightness;
  flash[v::blink_spd] = blinkSpeed;
  return flash;
}

// The running frame's self and other, which `with` switches in place.
inline Instance& FrameSelf() { return static_cast<Frame*>(StackTraceHead)->self; }
inline Instance& FrameOther() { return static_cast<Frame*>(StackTraceHead)->other; }

// A variable of every instance of an object; nothing when there is none
// (a plain write to an object without instances is a script error).
template <typename Target, typename Variable>
inline void SetOnAll(const Target& target, Variable slot, const Value& value) {
  Instance& self = FrameSelf();
  Instance& other = FrameOther();
  with (target) self[slot] = value;
}

// Particles of a system the start-up made; nothing before it has.
inline void Particles(const Value& system, const Value& x, const Value& y, const Value& type, int count) {
  if (IsNumber(system) && IsNumber(type)) part_particles_create(system, x, y, type, count);
}

// The game's hit-stop: the frame rate for a moment (the camera restores it).
inline void HitStop(int framesPerSecond) { game_set_speed(framesPerSecond, 0); }

}  // namespace game::jet
