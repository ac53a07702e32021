#include "runtime/IO/Joystick.h"

#include "host/input/Joysticks.h"
#include "runtime/IO/InputEvents.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Object/GameObject.h"

namespace {

constexpr uint32_t kLow = 20000;
constexpr uint32_t kHigh = 44000;
constexpr int32_t kButtonsWithEvents = 8;
// Mouse-event subtypes of joystick 1 (left, right, up, down, then buttons
// from 21); joystick 2's start 15 later.
constexpr int32_t kJoystickLeft = 16;
constexpr int32_t kJoystickButton1 = 21;
constexpr int32_t kSecondJoystickOffset = 15;

enum class EventsKnown { Unknown, None, Some };
EventsKnown eventsKnown = EventsKnown::Unknown;
bool detectRequested = true;
bool present[2] = {};

int32_t HostNumber(int32_t id) { return id == 2 ? 1 : 0; }

bool AnyObjectHasJoystickEvent() {
  for (int32_t base : {kJoystickLeft, kJoystickLeft + kSecondJoystickOffset}) {
    for (int32_t subtype = base; subtype < base + 4; ++subtype) {
      if (GetObjectEventList(ev_mouse, subtype).count > 0) return true;
    }
    for (int32_t subtype = base + 5; subtype < base + 5 + kButtonsWithEvents; ++subtype) {
      if (GetObjectEventList(ev_mouse, subtype).count > 0) return true;
    }
  }
  return false;
}

void PerformJoystickEvents(int32_t number, const HostJoystickReading& reading) {
  const int32_t offset = number * kSecondJoystickOffset;
  if (reading.x < kLow) IO_PerformMouseEvent(kJoystickLeft + offset);
  if (reading.x > kHigh) IO_PerformMouseEvent(kJoystickLeft + 1 + offset);
  if (reading.y < kLow) IO_PerformMouseEvent(kJoystickLeft + 2 + offset);
  if (reading.y > kHigh) IO_PerformMouseEvent(kJoystickLeft + 3 + offset);
  for (int32_t k = 1; k <= kButtonsWithEvents; ++k) {
    if ((reading.buttons >> (k - 1)) & 1) IO_PerformMouseEvent(kJoystickButton1 + k - 1 + offset);
  }
}

}  // namespace

int32_t JoystickDirection(int32_t id) {
  HostJoystickReading reading;
  if (!HostJoystick_Read(HostNumber(id), &reading)) return 101;
  const int32_t row = reading.y < kLow ? 6 : reading.y > kHigh ? 0 : 3;
  const int32_t column = reading.x < kLow ? 97 : reading.x > kHigh ? 99 : 98;
  return row + column;
}

float JoystickAxis(int32_t id, int32_t axis) {
  HostJoystickReading reading;
  if (axis < 0 || axis > 5 || !HostJoystick_Read(HostNumber(id), &reading)) return 0.0f;
  const uint32_t values[] = {reading.x, reading.y, reading.z, reading.r, reading.u, reading.v};
  return float(values[axis]) / 32767.0f - 1.0f;
}

void DetectJoysticks() {
  HostJoystickReading reading;
  for (int32_t number = 0; number < 2; ++number) present[number] = HostJoystick_Read(number, &reading);
}

void Joystick_RequestDetect() { detectRequested = true; }

void Joystick_Reset() {
  eventsKnown = EventsKnown::Unknown;
  detectRequested = true;
  present[0] = present[1] = false;
}

void PollJoysticks() {
  if (Settings.noDirectInput) return;
  if (eventsKnown == EventsKnown::Unknown) eventsKnown = AnyObjectHasJoystickEvent() ? EventsKnown::Some : EventsKnown::None;
  if (eventsKnown == EventsKnown::None) return;
  if (detectRequested) {
    detectRequested = false;
    DetectJoysticks();
  }
  for (int32_t number = 0; number < 2; ++number) {
    HostJoystickReading reading;
    if (present[number] && HostJoystick_Read(number, &reading)) PerformJoystickEvents(number, reading);
  }
}
