#include "runtime/IO/InputEvents.h"

#include "runtime/IO/Gesture.h"
#include "runtime/IO/Input.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Run/EventPass.h"
#include "runtime/Run/GameHeader.h"

namespace {

// Mouse-event subtypes.
constexpr int32_t ev_no_button = 3;
constexpr int32_t ev_mouse_enter = 10;
constexpr int32_t ev_mouse_leave = 11;
constexpr int32_t ev_global_press = 12;
constexpr int32_t ev_global_release = 13;
constexpr int32_t ev_mouse_wheel_up = 60;
constexpr int32_t ev_mouse_wheel_down = 61;
constexpr int32_t kFirstKeyWithEvents = 8;

// Mouse-over state bits of an instance: 1 over, 2 not over; the two bits
// that changed at the last update sit above them.
constexpr uint16_t kMouseOver = 1;
constexpr uint16_t kMouseNotOver = 2;
constexpr uint16_t kCameOver = 1 << 2;
constexpr uint16_t kWentAway = 2 << 2;

int32_t mouseRoomX = 0, mouseRoomY = 0;
int32_t previousMouseRoomX = 0, previousMouseRoomY = 0;

void PerformOnListed(int32_t type, int32_t subtype) {
  const uint64_t limit = BeginPass();
  ForEachListedInstance(type, subtype, limit, [type, subtype](CInstance* instance) {
    PerformInstanceEvent(instance, instance, type, subtype);
  });
}

bool UnderMouse(CInstance* instance) { return instance->CollidePoint(float(mouseRoomX), float(mouseRoomY), true); }

// Held-button events: every button down (or pressed this step), else the
// no-button event under the mouse.
void HeldButtonEvents() {
  bool any = false;
  for (int32_t button = 1; button <= INPUT_MOUSE_BUTTONS; ++button) {
    if (!IO_MouseButtonDown(button, 0) && !IO_MouseButtonPressed(button, 0)) continue;
    any = true;
    IO_MouseInstanceEvent(button - 1);
    IO_PerformMouseEvent(49 + button);
  }
  if (!any) IO_MouseInstanceEvent(ev_no_button);
}

void UpdateMouseOver(CInstance* instance) {
  const uint16_t old = instance->mouseOverState & 3;
  const uint16_t now = UnderMouse(instance) ? kMouseOver : kMouseNotOver;
  instance->mouseOverState = uint16_t(((old ^ now) << 2) | now);
}

}  // namespace

void IO_PerformKeyboardEvent(int32_t key) { PerformOnListed(ev_keyboard, key); }
void IO_PerformKeyPressEvent(int32_t key) { PerformOnListed(ev_keypress, key); }
void IO_PerformKeyReleaseEvent(int32_t key) { PerformOnListed(ev_keyrelease, key); }
void IO_PerformMouseEvent(int32_t subtype) { PerformOnListed(ev_mouse, subtype); }

void IO_MouseInstanceEvent(int32_t subtype) {
  const uint64_t limit = BeginPass();
  ForEachListedInstance(ev_mouse, subtype, limit, [subtype](CInstance* instance) {
    if (UnderMouse(instance)) PerformInstanceEvent(instance, instance, ev_mouse, subtype);
  });
}

void IO_MouseEnterLeave() {
  // Each instance once, though its object may listen for both events.
  const uint64_t limit = BeginPass();
  const uint64_t updateStamp = BeginPass();
  auto update = [updateStamp](CInstance* instance) {
    if (instance->mouseOverPass == updateStamp) return;
    instance->mouseOverPass = updateStamp;
    UpdateMouseOver(instance);
  };
  ForEachListedInstance(ev_mouse, ev_mouse_enter, limit, update);
  ForEachListedInstance(ev_mouse, ev_mouse_leave, limit, update);

  const uint64_t enterLimit = BeginPass();
  ForEachListedInstance(ev_mouse, ev_mouse_enter, enterLimit, [](CInstance* instance) {
    if ((instance->mouseOverState & kCameOver) && (instance->mouseOverState & kMouseOver)) {
      PerformInstanceEvent(instance, instance, ev_mouse, ev_mouse_enter);
    }
  });
  const uint64_t leaveLimit = BeginPass();
  ForEachListedInstance(ev_mouse, ev_mouse_leave, leaveLimit, [](CInstance* instance) {
    if ((instance->mouseOverState & kWentAway) && (instance->mouseOverState & kMouseNotOver)) {
      PerformInstanceEvent(instance, instance, ev_mouse, ev_mouse_leave);
    }
  });
}

void IO_ProcessKeyboardEvents() {
  bool anyHeld = false, anyPressed = false, anyReleased = false;
  for (int32_t key = kFirstKeyWithEvents; key < INPUT_KEY_COUNT; ++key) {
    const bool pressed = IO_KeyPressed(key);
    if (IO_KeyDown(key) || pressed) {
      IO_PerformKeyboardEvent(key);
      anyHeld = true;
    }
    if (pressed) {
      IO_PerformKeyPressEvent(key);
      anyPressed = true;
    }
    if (IO_KeyReleased(key)) {
      IO_PerformKeyReleaseEvent(key);
      anyReleased = true;
    }
  }
  IO_PerformKeyboardEvent(anyHeld ? 1 : 0);
  IO_PerformKeyPressEvent(anyPressed ? 1 : 0);
  IO_PerformKeyReleaseEvent(anyReleased ? 1 : 0);
}

void IO_ProcessMouseEvents() {
  Gesture_Process();
  previousMouseRoomX = mouseRoomX;
  previousMouseRoomY = mouseRoomY;
  mouseRoomX = int32_t(IO_DeviceMouseRoomX(0));
  mouseRoomY = int32_t(IO_DeviceMouseRoomY(0));
  const bool layerEra = GameHeader.majorVersion >= 2;
  if (!layerEra) HeldButtonEvents();
  for (int32_t button = 1; button <= INPUT_MOUSE_BUTTONS; ++button) {
    if (!IO_MouseButtonPressed(button, 0)) continue;
    IO_MouseInstanceEvent(3 + button);
    IO_PerformMouseEvent(ev_global_press);
    IO_PerformMouseEvent(52 + button);
  }
  if (layerEra) HeldButtonEvents();
  for (int32_t button = 1; button <= INPUT_MOUSE_BUTTONS; ++button) {
    if (!IO_MouseButtonReleased(button, 0)) continue;
    IO_MouseInstanceEvent(6 + button);
    IO_PerformMouseEvent(ev_global_release);
    IO_PerformMouseEvent(55 + button);
  }
  IO_MouseEnterLeave();
  if (IO_WheelUp(0)) IO_PerformMouseEvent(ev_mouse_wheel_up);
  if (IO_WheelDown(0)) IO_PerformMouseEvent(ev_mouse_wheel_down);
}
