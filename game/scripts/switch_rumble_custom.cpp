// switch_rumble_custom(name, t, left, right, step): one frame of a named
// two-band rumble pattern for the console's motors; answers the pattern's
// next time, 99999 (idle) once it is over. The working values stay in the
// caller's variables. Only the console platform has such motors.
#include <cmath>
#include <string_view>

#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr double kPi = 3.14159265358979;
constexpr double kIdle = 99999;

struct Pattern {
  const char* name;
  int length;
};
constexpr Pattern kPatterns[] = {{"menu_move", 5}, {"menu_press", 4}, {"heartbeat", 60}, {"unlock", 40}, {"tick", 3}};

double Squared(double value) { return value * value; }

// Shape, amplitude and frequency of each pattern at progress u (0 to 1).
void ShapeFrame(Instance& self, std::string_view name, double u) {
  double shaped = 0, amp = 0, freq = 0, lowFreqFactor = 0.25;
  const double wobble = Squared(1 - u) * (1 - 0.25 * std::sin(8 * kPi * u));
  if (name == "menu_move") {
    shaped = u - u * u;
    amp = 0.25 * shaped;
    freq = 25 + 50 * Squared(shaped);
  } else if (name == "menu_press") {
    shaped = wobble;
    amp = 0.25 * shaped;
    freq = 25 + 50 * Squared(shaped);
  } else if (name == "heartbeat") {
    shaped = wobble;
    amp = 0.5 * shaped;
    freq = 25 + 25 * Squared(shaped);
  } else if (name == "unlock") {
    shaped = Squared(1 - u);
    amp = 0.3 * (1 - shaped);
    freq = 25 + 500 * Squared(shaped);
  } else if (name == "tick") {
    shaped = u - u * u;
    amp = 0.3 * shaped;
    freq = 100 + 50 * Squared(shaped);
    lowFreqFactor = 0.5;
  } else {
    return;
  }
  self[v::_t] = shaped;
  self[v::_amp] = amp;
  self[v::_freq] = freq;
  self[v::amplitudeLow] = 0.25 * amp;
  self[v::frequencyLow] = lowFreqFactor * freq;
  self[v::amplitudeHigh] = amp;
  self[v::frequencyHigh] = freq;
}

}  // namespace

GAME_SCRIPT(switch_rumble_custom) {
  std::string_view name;
  line(2); for (const Pattern& pattern : kPatterns) {
    if (argument[0] == pattern.name) {
      self[v::_len] = pattern.length;
      name = pattern.name;
    }
  }
  const Value t = argument[1];
  line(3); if (t > self[v::_len]) return kIdle;
  line(4); if (t < 0) return t + argument[4];
  line(5); ShapeFrame(self, name, (t / self[v::_len]).Real());
  line(6); if (global[v::sys_os] == os_console) {
    const Value left = argument[2], right = argument[3];
    switch_controller_vibrate_hd(global[v::gamepadID], 0, self[v::amplitudeLow] * left, self[v::frequencyLow],
                                 self[v::amplitudeHigh] * left, self[v::frequencyHigh]);
    switch_controller_vibrate_hd(global[v::gamepadID], 1, self[v::amplitudeLow] * right, self[v::frequencyLow],
                                 self[v::amplitudeHigh] * right, self[v::frequencyHigh]);
  }
  return t + argument[4];
}
