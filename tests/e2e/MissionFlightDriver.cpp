// A test-only runner that plays the pilot of a mission: once the start-up
// room has handed over it enters the first campaign mission's room, then
// before chosen steps it puts the pilot's keys and mouse buttons into the
// window's event queue (thrust, the gun, a rocket, the afterburner, a roll),
// and after each step it prints the jet's state. Run once with "-record" and
// once with "-playback" (where the pilot keeps his hands off: the record
// alone flies the jet), the printed flights must agree step for step.
#include <cstdio>
#include <string>

#include "game/lang/Game.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/RunCommands.h"
#include "tests/e2e/DriverSupport.h"

namespace {

using namespace game;

constexpr int kMissionRoom = 20;  // the first campaign mission
constexpr int kEnterAt = 12;      // the start-up room leaves after ten steps
constexpr int kLastStep = 480;

int step = 0;

// Under playback the record alone flies the jet: the pilot keeps his hands
// off the keys and the mouse.
void PushKey(SDL_Scancode scancode, bool down) {
  if (!Settings.playback) driver::PushKey(scancode, down);
}
void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  if (!Settings.playback) driver::PushMouse(type, x, y, button);
}

// The pilot, by step. A first run's settings steer with the mouse: its left
// button fires the gun and its right one rolls; W thrusts, space burns and
// E is the weapon button (a tap fires a rocket, a hold charges the special
// weapon).
void Fly(int at) {
  constexpr int kAimX = 760, kAimY = 250;  // ahead and a little up
  constexpr int kDiveX = 470, kDiveY = 539;
  switch (at) {
    case kEnterAt: RoomGoto(kMissionRoom); break;
    case kEnterAt + 2: PushMouse(SDL_MOUSEMOTION, kAimX, kAimY); break;
    case 200: PushKey(SDL_SCANCODE_W, true); break;
    case 240: PushMouse(SDL_MOUSEBUTTONDOWN, kAimX, kAimY); break;
    case 300: PushMouse(SDL_MOUSEBUTTONUP, kAimX, kAimY); break;
    case 310: PushKey(SDL_SCANCODE_E, true); break;
    case 312: PushKey(SDL_SCANCODE_E, false); break;
    case 320: PushKey(SDL_SCANCODE_E, true); break;
    case 330: PushKey(SDL_SCANCODE_SPACE, true); break;
    case 360: PushKey(SDL_SCANCODE_SPACE, false); break;
    case 370: PushMouse(SDL_MOUSEBUTTONDOWN, kAimX, kAimY, SDL_BUTTON_RIGHT); break;
    case 372: PushMouse(SDL_MOUSEBUTTONUP, kAimX, kAimY, SDL_BUTTON_RIGHT); break;
    case 400: PushKey(SDL_SCANCODE_E, false); break;
    case 410: PushMouse(SDL_MOUSEMOTION, kDiveX, kDiveY); break;  // nose down to the ground
    case kLastStep: EndGame(0, 0); break;
    default: break;
  }
}

CInstance* FindJet() {
  if (CurrentRoom() == nullptr) return nullptr;
  for (CInstance* instance = CurrentRoom()->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (instance->objectIndex == ob_player.Number()) return instance;
  }
  return nullptr;
}

int Count(Object object) { return int(instance_number(object).Real()); }

void PrintJet() {
  CInstance* jet = FindJet();
  if (jet == nullptr) return;
  Frame frame("flight", jet, jet);
  Instance& self = frame.self;
  std::printf(
      "jet %d: at %.3f,%.3f speed %.3f heading %.3f hp %g started %g thrust %.3f burn %g roll %g cooldown %g "
      "charge %g bullets %d rockets %d swarm %d dead %g\n",
      step, self[v::x].Real(), self[v::y].Real(), self[v::speed].Real(), self[v::image_angle].Real(),
      self[v::hp].Real(), self[v::started].Real(), self[v::force_thrust].Real(), self[v::aftrbrn_mode].Real(),
      self[v::roll_mode].Real(), self[v::rocket_cooldown].Real(), self[v::weapon_holdtimer].Real(),
      Count(ob_player_bullet), Count(ob_player_rocket), Count(ob_player_rhive), self[v::dead].Real());
}

void OnPhase(const char* phase) {
  const std::string name = phase;
  if (name == "Garbage Collector") Fly(++step);
  if (name == "Update") PrintJet();
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWithPhaseWatcher(argc, argv, OnPhase); }
