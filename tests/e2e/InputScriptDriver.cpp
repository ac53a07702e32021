// A test-only runner that plays the part of a player: before chosen steps it
// puts key, text and mouse events into the window's event queue (as a
// keyboard and mouse would), and after each step's input was taken it
// prints the step's input state. Run once with "-record" and once with
// "-playback", the printed states must agree step for step.
#include <cstdio>
#include <string>

#include "runtime/IO/Input.h"
#include "tests/e2e/DriverSupport.h"

namespace {

using driver::PushKey;
using driver::PushMouse;
using driver::PushText;

int step = 0;

// The player's script, by step.
void Play(int at) {
  switch (at) {
    case 5: PushKey(SDL_SCANCODE_A, true); PushText("a"); break;
    case 8: PushKey(SDL_SCANCODE_B, true); PushText("b"); break;
    case 12: PushKey(SDL_SCANCODE_B, false); break;
    case 15: PushKey(SDL_SCANCODE_A, false); break;
    case 20: PushKey(SDL_SCANCODE_LSHIFT, true); break;
    case 22: PushKey(SDL_SCANCODE_LSHIFT, false); break;
    case 25: PushKey(SDL_SCANCODE_C, true); PushKey(SDL_SCANCODE_C, false); break;
    case 30: PushMouse(SDL_MOUSEMOTION, 40, 50); PushMouse(SDL_MOUSEBUTTONDOWN, 40, 50); break;
    case 33: PushMouse(SDL_MOUSEBUTTONUP, 40, 50); break;
    default: break;
  }
}

std::string Flags(int32_t key) {
  return std::string(IO_KeyDown(key) ? "d" : "-") + (IO_KeyPressed(key) ? "p" : "-") + (IO_KeyReleased(key) ? "r" : "-");
}

void PrintState() {
  std::printf("input %d: key %d last %d A %s B %s C %s shift %s lshift %s mouse %d%d%d at %d,%d text '%s'\n", step,
              IO_GetKey(), IO_GetLastKey(), Flags('A').c_str(), Flags('B').c_str(), Flags('C').c_str(),
              Flags(16).c_str(), Flags(160).c_str(), IO_MouseButtonDown(1, 0), IO_MouseButtonPressed(1, 0),
              IO_MouseButtonReleased(1, 0), GetDeviceRawX(0), GetDeviceRawY(0), IO_GetKeyboardString());
  std::fflush(stdout);
}

void OnPhase(const char* phase) {
  const std::string name = phase;
  if (name == "Garbage Collector") Play(++step);
  if (name == "Update") PrintState();
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWithPhaseWatcher(argc, argv, OnPhase); }
