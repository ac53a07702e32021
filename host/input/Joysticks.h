// The two legacy joysticks, read at the moment of the call: the system's
// first and second joystick, positions 0..65535 per axis (Y growing
// downwards), a button mask, and the point of view in hundredths of a
// degree (65535 centred).
#pragma once

#include <cstdint>
#include <string>

struct HostJoystickReading {
  uint32_t x = 0, y = 0, z = 0, r = 0, u = 0, v = 0;
  uint32_t buttons = 0;  // bit k - 1 for button k
  uint32_t pov = 65535;
};

struct HostJoystickCaps {
  std::string name;
  int32_t buttons = 0;
  int32_t axes = 0;
  bool hasPov = false;
};

// `number` 0 is the first joystick, 1 the second; false when it is not
// attached.
bool HostJoystick_Read(int32_t number, HostJoystickReading* reading);
bool HostJoystick_Caps(int32_t number, HostJoystickCaps* caps);
// Closes the joysticks opened for reading (shut-down).
void HostJoystick_CloseAll();
