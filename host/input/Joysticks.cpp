#include "host/input/Joysticks.h"

#include <SDL.h>

namespace {

constexpr int32_t kJoystickCount = 2;
SDL_Joystick* opened[kJoystickCount] = {};

uint32_t Position(SDL_Joystick* joystick, int axis) {
  if (axis >= SDL_JoystickNumAxes(joystick)) return 32767;
  return uint32_t(int32_t(SDL_JoystickGetAxis(joystick, axis)) + 32768);
}

// The point of view of a hat, in hundredths of a degree clockwise from up.
uint32_t PovOf(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 65535;
  }
}

// The joystick, opened on first use and reopened when it was unplugged.
SDL_Joystick* Open(int32_t number) {
  if (number < 0 || number >= kJoystickCount || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return nullptr;
  SDL_JoystickUpdate();
  SDL_Joystick*& joystick = opened[number];
  if (joystick != nullptr && SDL_JoystickGetAttached(joystick) == SDL_TRUE) return joystick;
  if (joystick != nullptr) SDL_JoystickClose(joystick);
  joystick = number < SDL_NumJoysticks() ? SDL_JoystickOpen(number) : nullptr;
  return joystick;
}

}  // namespace

bool HostJoystick_Read(int32_t number, HostJoystickReading* reading) {
  SDL_Joystick* joystick = Open(number);
  if (joystick == nullptr) return false;
  uint32_t* positions[] = {&reading->x, &reading->y, &reading->z, &reading->r, &reading->u, &reading->v};
  for (int axis = 0; axis < 6; ++axis) *positions[axis] = Position(joystick, axis);
  reading->buttons = 0;
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int b = 0; b < buttons && b < 32; ++b) {
    if (SDL_JoystickGetButton(joystick, b) != 0) reading->buttons |= 1u << b;
  }
  reading->pov = SDL_JoystickNumHats(joystick) > 0 ? PovOf(SDL_JoystickGetHat(joystick, 0)) : 65535;
  return true;
}

bool HostJoystick_Caps(int32_t number, HostJoystickCaps* caps) {
  SDL_Joystick* joystick = Open(number);
  if (joystick == nullptr) return false;
  const char* name = SDL_JoystickName(joystick);
  caps->name = name != nullptr ? name : "";
  caps->buttons = SDL_JoystickNumButtons(joystick);
  caps->axes = SDL_JoystickNumAxes(joystick);
  caps->hasPov = SDL_JoystickNumHats(joystick) > 0;
  return true;
}

void HostJoystick_CloseAll() {
  for (SDL_Joystick*& joystick : opened) {
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(joystick);
    joystick = nullptr;
  }
}
