// Game controllers and raw joysticks over SDL's joystick and game-controller
// subsystems.
//
// Two kinds of device reach the runtime: controllers whose layout SDL knows
// (its own mapping database plus the mappings added here), read in the
// standard pad layout of the first four gamepad slots; and every other
// joystick, read raw (buttons, axes, hats in the device's own order) for
// the pool slots, which rearrange them with the runtime's own mappings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts SDL's controller subsystem (idempotent); false when it cannot
// start. Joystick events are taken in the background as well, so a pad is
// read while the window has no focus.
bool HostPads_Start();
void HostPads_Stop();
// Brings every opened device's state up to date (the window's event pump
// does it too; this serves runs without a window).
void HostPads_Update();

struct HostPadInfo {
  int32_t instanceId = -1;  // stays the same while the device is attached
  bool isController = false;
  std::string name;
  uint8_t guid[16] = {};
  // The kind of controller: 1 gamepad, 2 wheel, 3 arcade stick, 4 flight
  // stick, 5 dance pad, 6 guitar, 8 drum kit, 19 arcade pad, 0 unknown.
  int32_t subtype = 0;
};
// The devices attached now, in SDL's device order.
std::vector<HostPadInfo> HostPads_List();

// Adds one mapping in SDL's text form to SDL's own database; false when SDL
// refuses it.
bool HostPads_AddControllerMapping(const char* text);

struct HostPad;
// Opens an attached device (as a controller when it is one); null when it
// cannot be opened.
HostPad* HostPad_Open(int32_t instanceId, bool asController);
void HostPad_Close(HostPad* pad);
bool HostPad_Attached(const HostPad* pad);

// The standard layout: button bits 0 up, 1 down, 2 left, 3 right, 4 start,
// 5 back, 6 left stick, 7 right stick, 8 left shoulder, 9 right shoulder,
// 12 A, 13 B, 14 X, 15 Y; triggers 0..255; sticks with up and right
// positive (SDL reports down as positive; it is turned round here).
struct HostControllerState {
  uint16_t buttons = 0;
  uint8_t leftTrigger = 0, rightTrigger = 0;
  int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};
bool HostPad_ReadController(HostPad* pad, HostControllerState* state);

// Raw reading: counts, then buttons (0 or 1), axes (-1..1, up negative as
// SDL reports it) and hat direction masks (1 up, 2 right, 4 down, 8 left).
int32_t HostPad_ButtonCount(const HostPad* pad);
int32_t HostPad_AxisCount(const HostPad* pad);
int32_t HostPad_HatCount(const HostPad* pad);
bool HostPad_ReadRaw(HostPad* pad, float* buttons, float* axes, int32_t* hats);

// Motor speeds 0..65535; false when the device has no motors.
bool HostPad_Rumble(HostPad* pad, uint16_t low, uint16_t high);
