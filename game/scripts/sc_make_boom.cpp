// sc_make_boom(x, y, size): an explosion's sound by its size ("small",
// "med", "large" or "big"; any other word plays as "med"), with a distant
// echo when the listener is far from it. Room 64 has only the echo.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kQuietRoom = 64;

// Plays a sound of the explosion at its place with the effect volume and a
// slight random pitch, set on the sound after the play as on every voice.
void PlayBoom(const Value& sound, const Value& x, const Value& y, const Value& reference, const Value& most) {
  audio_play_sound_at(sound, x, y, 0, reference, most, 1, false, 1);
  audio_sound_gain(sound, random_range(0.7, 0.75) * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(sound, random_range(0.95, 1.05));
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_make_boom) {
  const Value x = argument[0];
  const Value y = argument[1];
  Value size = argument[2];
  line(2); if (!(size == "small" || size == "med" || size == "large" || size == "big")) size = "med";
  Value distance, sound, echo;
  line(4); if (size == "small") {
    distance = 1000;
    sound = choose(120, 121, 122, 123);
    echo = choose(130, 131, 132, 133);
  } else if (size == "med") {
    line(9); distance = 1500;
    sound = choose(116, 117, 118, 119);
    echo = choose(126, 127, 128, 129);
  } else {
    line(14); distance = 2000;
    sound = choose(114, 115);
    echo = choose(124, 125);
  }
  const bool quietRoom = self[v::room] == kQuietRoom;
  line(19); if (!quietRoom) PlayBoom(sound, x, y, distance / 2, distance);
  line(22); if (instance_exists(ob_listener) &&
                (point_distance(x, y, ob_listener[v::x], ob_listener[v::y]) > distance * 0.8 || quietRoom)) {
    line(23); PlayBoom(echo, x, y, distance / 2.5, distance * 2);
  }
  return 0;
}
