#include "host/input/Pads.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

struct HostPad {
  SDL_Joystick* joystick = nullptr;
  SDL_GameController* controller = nullptr;
};

namespace {

constexpr uint32_t kRumbleMilliseconds = 100;
constexpr float kAxisScale = 1.0f / 32768.0f;

bool Started() { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }

int32_t SubtypeOf(SDL_JoystickType type) {
  switch (type) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER: return 1;
    case SDL_JOYSTICK_TYPE_WHEEL: return 2;
    case SDL_JOYSTICK_TYPE_ARCADE_STICK: return 3;
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK: return 4;
    case SDL_JOYSTICK_TYPE_DANCE_PAD: return 5;
    case SDL_JOYSTICK_TYPE_GUITAR: return 6;
    case SDL_JOYSTICK_TYPE_DRUM_KIT: return 8;
    case SDL_JOYSTICK_TYPE_ARCADE_PAD: return 19;
    default: return 0;
  }
}

// SDL's stick Y grows downwards; the standard layout's grows upwards.
int16_t Upwards(int16_t sdlValue) { return int16_t(std::clamp(-int32_t(sdlValue), -32768, 32767)); }

// A trigger of 0..32767 as a byte.
uint8_t TriggerByte(int16_t value) { return uint8_t(std::clamp(int32_t(value), 0, 32767) >> 7); }

}  // namespace

bool HostPads_Start() {
  if (Started()) return true;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void HostPads_Stop() {
  if (Started()) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HostPads_Update() {
  if (Started()) SDL_JoystickUpdate();
}

std::vector<HostPadInfo> HostPads_List() {
  std::vector<HostPadInfo> list;
  if (!Started()) return list;
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    HostPadInfo info;
    info.instanceId = SDL_JoystickGetDeviceInstanceID(index);
    info.isController = SDL_IsGameController(index) == SDL_TRUE;
    const char* name = SDL_JoystickNameForIndex(index);
    info.name = name != nullptr ? name : "";
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    std::memcpy(info.guid, guid.data, sizeof(info.guid));
    info.subtype = SubtypeOf(SDL_JoystickGetDeviceType(index));
    if (info.isController && info.subtype == 0) info.subtype = 1;
    list.push_back(info);
  }
  return list;
}

bool HostPads_AddControllerMapping(const char* text) {
  return Started() && text != nullptr && SDL_GameControllerAddMapping(text) >= 0;
}

HostPad* HostPad_Open(int32_t instanceId, bool asController) {
  if (!Started()) return nullptr;
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) != instanceId) continue;
    HostPad* pad = new HostPad;
    if (asController) {
      pad->controller = SDL_GameControllerOpen(index);
      pad->joystick = pad->controller != nullptr ? SDL_GameControllerGetJoystick(pad->controller) : nullptr;
    } else {
      pad->joystick = SDL_JoystickOpen(index);
    }
    if (pad->joystick == nullptr) {
      delete pad;
      return nullptr;
    }
    return pad;
  }
  return nullptr;
}

void HostPad_Close(HostPad* pad) {
  if (pad == nullptr) return;
  if (pad->controller != nullptr) {
    SDL_GameControllerClose(pad->controller);
  } else if (pad->joystick != nullptr) {
    SDL_JoystickClose(pad->joystick);
  }
  delete pad;
}

bool HostPad_Attached(const HostPad* pad) {
  return pad != nullptr && pad->joystick != nullptr && SDL_JoystickGetAttached(pad->joystick) == SDL_TRUE;
}

bool HostPad_ReadController(HostPad* pad, HostControllerState* state) {
  if (!HostPad_Attached(pad) || pad->controller == nullptr) return false;
  SDL_GameController* c = pad->controller;
  static constexpr struct {
    SDL_GameControllerButton button;
    uint16_t bit;
  } kButtons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 1u << 0},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1u << 1},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1u << 2},     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1u << 3},
      {SDL_CONTROLLER_BUTTON_START, 1u << 4},         {SDL_CONTROLLER_BUTTON_BACK, 1u << 5},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 1u << 6},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1u << 7},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1u << 8},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1u << 9},
      {SDL_CONTROLLER_BUTTON_A, 1u << 12},            {SDL_CONTROLLER_BUTTON_B, 1u << 13},
      {SDL_CONTROLLER_BUTTON_X, 1u << 14},            {SDL_CONTROLLER_BUTTON_Y, 1u << 15},
  };
  state->buttons = 0;
  for (const auto& entry : kButtons) {
    if (SDL_GameControllerGetButton(c, entry.button) != 0) state->buttons |= entry.bit;
  }
  state->leftTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state->rightTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state->leftX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  state->leftY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  state->rightX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
  state->rightY = Upwards(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
  return true;
}

int32_t HostPad_ButtonCount(const HostPad* pad) {
  return pad != nullptr && pad->joystick != nullptr ? std::max(0, SDL_JoystickNumButtons(pad->joystick)) : 0;
}

int32_t HostPad_AxisCount(const HostPad* pad) {
  return pad != nullptr && pad->joystick != nullptr ? std::max(0, SDL_JoystickNumAxes(pad->joystick)) : 0;
}

int32_t HostPad_HatCount(const HostPad* pad) {
  return pad != nullptr && pad->joystick != nullptr ? std::max(0, SDL_JoystickNumHats(pad->joystick)) : 0;
}

bool HostPad_ReadRaw(HostPad* pad, float* buttons, float* axes, int32_t* hats) {
  if (!HostPad_Attached(pad)) return false;
  SDL_Joystick* j = pad->joystick;
  for (int32_t i = 0; i < HostPad_ButtonCount(pad); ++i) buttons[i] = SDL_JoystickGetButton(j, i) != 0 ? 1.0f : 0.0f;
  for (int32_t i = 0; i < HostPad_AxisCount(pad); ++i) axes[i] = float(SDL_JoystickGetAxis(j, i)) * kAxisScale;
  // SDL's hat bits are the direction mask the runtime uses.
  for (int32_t i = 0; i < HostPad_HatCount(pad); ++i) hats[i] = int32_t(SDL_JoystickGetHat(j, i) & 0x0F);
  return true;
}

bool HostPad_Rumble(HostPad* pad, uint16_t low, uint16_t high) {
  if (!HostPad_Attached(pad)) return false;
  return SDL_JoystickRumble(pad->joystick, low, high, kRumbleMilliseconds) == 0;
}
