#include "runtime/IO/Gamepad.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "host/input/Pads.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/GamepadMapping.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Support/Console.h"

namespace {

constexpr int32_t kStandardButtons = 16;
constexpr int32_t kStandardAxes = 4;
// The header's feature bit that lets the standard pads be read.
constexpr uint64_t kFeatureStandardPads = 4;
constexpr float kStickScale = 1.0f / 32768.0f;
constexpr float kTriggerScale = 1.0f / 256.0f;
constexpr int32_t kLeftTriggerButton = 10;
constexpr int32_t kRightTriggerButton = 11;

std::vector<std::unique_ptr<Gamepad>> slots;
// Pool pads without a device; the next device takes the one at the back.
std::vector<Gamepad*> freePool;
bool poolInUse = false;
bool standardLoaded = false;
bool missingReported = false;

const char* const kDescriptions[] = {"XInput device", "XInput STANDARD GAMEPAD", "XInput WHEEL",
                                     "XInput ARCADE STICK", "XInput FLIGHT STICK", "XInput DANCE PAD",
                                     "XInput GUITAR"};

std::string StandardDescription(int32_t subtype) {
  if (subtype >= 1 && subtype <= 6) return kDescriptions[subtype];
  if (subtype == 7 || subtype == 11) return "XInput GUITAR";
  if (subtype == 8) return "XInput DRUM KIT";
  if (subtype == 19) return "XInput ARCADE PAD";
  return kDescriptions[0];
}

bool StandardPadsReadable() { return standardLoaded && (GameHeader.featureFlags & kFeatureStandardPads) != 0; }

bool IsStandardSlot(int32_t slot) { return slot >= 0 && slot < GAMEPAD_STANDARD_SLOTS; }

void ReleaseDevice(Gamepad& pad) {
  HostPad_Close(pad.device);
  pad.device = nullptr;
  pad.deviceInstance = -1;
}

bool SlotHasDevice(int32_t instanceId) {
  return std::any_of(slots.begin(), slots.end(), [instanceId](const auto& pad) {
    return pad->device != nullptr && pad->deviceInstance == instanceId;
  });
}

void UpdateStandardPad(Gamepad& pad, const HostControllerState& state) {
  float buttons[kStandardButtons];
  for (int32_t i = 0; i < kStandardButtons; ++i) buttons[i] = ((state.buttons >> i) & 1) != 0 ? 1.0f : 0.0f;
  buttons[kLeftTriggerButton] = float(state.leftTrigger) * kTriggerScale;
  buttons[kRightTriggerButton] = float(state.rightTrigger) * kTriggerScale;
  const float axes[kStandardAxes] = {float(state.leftX) * kStickScale, float(state.leftY) * kStickScale,
                                     float(state.rightX) * kStickScale, float(state.rightY) * kStickScale};
  pad.StoreValues(buttons, kStandardButtons, axes, kStandardAxes, nullptr, 0);
  HostPad_Rumble(pad.device, uint16_t(pad.vibrationLeft * 65535.0f), uint16_t(pad.vibrationRight * 65535.0f));
}

void DisconnectStandard(Gamepad& pad) {
  pad.description.clear();
  pad.SetConnected(false);
  ReleaseDevice(pad);
}

// The connection test of the standard slots: pads whose device left are
// lost; controllers not yet in a slot take the first free one.
void CheckStandardPads() {
  if (!StandardPadsReadable() || slots.size() < size_t(GAMEPAD_STANDARD_SLOTS)) return;
  for (int32_t slot = 0; slot < GAMEPAD_STANDARD_SLOTS; ++slot) {
    Gamepad& pad = *slots[size_t(slot)];
    if (pad.device != nullptr && !HostPad_Attached(pad.device)) DisconnectStandard(pad);
  }
  for (const HostPadInfo& info : HostPads_List()) {
    if (!info.isController || SlotHasDevice(info.instanceId)) continue;
    for (int32_t slot = 0; slot < GAMEPAD_STANDARD_SLOTS; ++slot) {
      Gamepad& pad = *slots[size_t(slot)];
      if (pad.device != nullptr) continue;
      pad.device = HostPad_Open(info.instanceId, true);
      if (pad.device == nullptr) break;
      pad.deviceInstance = info.instanceId;
      pad.description = StandardDescription(info.subtype);
      pad.SetConnected(true);
      break;
    }
  }
}

void GivePoolPad(const HostPadInfo& info) {
  if (freePool.empty()) return;  // the device stays without a pad
  HostPad* device = HostPad_Open(info.instanceId, false);
  if (device == nullptr) return;
  Gamepad* pad = freePool.back();
  freePool.pop_back();
  pad->device = device;
  pad->deviceInstance = info.instanceId;
  pad->productName = info.name;
  pad->SetGUID(info.guid);
  pad->SetDescription(pad->mapping != nullptr ? pad->mapping->name : info.name);
}

// The raw devices attached now take pool pads; pads whose device left are
// lost and go back to the free stack.
void RescanPool() {
  if (!poolInUse) return;
  const std::vector<HostPadInfo> devices = HostPads_List();
  for (size_t slot = GAMEPAD_STANDARD_SLOTS; slot < slots.size(); ++slot) {
    Gamepad& pad = *slots[slot];
    if (pad.device == nullptr) continue;
    const bool present = HostPad_Attached(pad.device) &&
                         std::any_of(devices.begin(), devices.end(),
                                     [&pad](const HostPadInfo& info) { return info.instanceId == pad.deviceInstance; });
    if (present) continue;
    pad.SetConnected(false);
    pad.description.clear();
    ReleaseDevice(pad);
    freePool.push_back(&pad);
  }
  for (const HostPadInfo& info : devices) {
    if (!info.isController && !SlotHasDevice(info.instanceId)) GivePoolPad(info);
  }
}

void PollPoolPad(Gamepad& pad) {
  if (pad.device == nullptr) return;
  if (!HostPad_Attached(pad.device)) {
    if (pad.connected) DebugConsole->Output("Lost device -> %s - %08x\n", pad.productName.c_str(), 0x8007001Eu);
    pad.SetConnected(false);
    return;
  }
  const int32_t buttonCount = std::min(HostPad_ButtonCount(pad.device), GAMEPAD_POOL_BUTTONS);
  const int32_t axisCount = std::min(HostPad_AxisCount(pad.device), GAMEPAD_POOL_AXES);
  const int32_t hatCount = std::min(HostPad_HatCount(pad.device), 4);
  float buttons[GAMEPAD_POOL_BUTTONS] = {};
  float axes[GAMEPAD_POOL_AXES] = {};
  int32_t hats[4] = {};
  if (HostPad_ButtonCount(pad.device) > GAMEPAD_POOL_BUTTONS || HostPad_AxisCount(pad.device) > GAMEPAD_POOL_AXES ||
      HostPad_HatCount(pad.device) > 4) {
    return;  // more inputs than a pad holds: not read rather than read past the arrays
  }
  HostPad_ReadRaw(pad.device, buttons, axes, hats);
  GamepadMapping_Apply(pad, buttons, buttonCount, axes, axisCount, hats, hatCount);
  pad.SetConnected(true);
}

}  // namespace

// --- Gamepad --------------------------------------------------------------------

Gamepad::Gamepad(int32_t buttonCount, int32_t axisCount, int32_t hatCount)
    : buttons(size_t(buttonCount)), previousButtons(size_t(buttonCount)), axes(size_t(axisCount)),
      previousAxes(size_t(axisCount)), hats(size_t(hatCount)), previousHats(size_t(hatCount)) {}

Gamepad::~Gamepad() {
  RemoveMapping();
  HostPad_Close(device);
}

float Gamepad::AxisValue(int32_t axis) const {
  if (axis < 0) return 0.0f;
  if ((axis & GAMEPAD_BUTTON_AS_AXIS) != 0) {
    const int32_t button = axis - GAMEPAD_BUTTON_AS_AXIS;
    return button >= 0 && size_t(button) < buttons.size() ? buttons[size_t(button)] : 0.0f;
  }
  float sign = 1.0f;
  if ((axis & GAMEPAD_AXIS_INVERT) != 0) {
    sign = -1.0f;
    axis &= ~GAMEPAD_AXIS_INVERT;
  }
  if (size_t(axis) >= axes.size()) return 0.0f;
  const float v = axes[size_t(axis)];
  const float d = axisDeadZone;
  float result = v;
  if (d > 0.0f) {
    const float magnitude = v < 0.0f ? -v : v;
    const float direction = v < 0.0f ? -1.0f : 1.0f;
    if (magnitude < d) result = 0.0f;
    else if (d >= 1.0f) result = direction;
    else result = direction * (magnitude - d) / (1.0f - d);
  }
  return result * sign;
}

float Gamepad::ButtonReading(int32_t button, bool previous) const {
  if (button >= 0 && (button & GAMEPAD_BUTTON_AS_AXIS) != 0) {
    const bool negativeHalf = (button & GAMEPAD_AXIS_NEGATIVE_HALF) != 0;
    const int32_t axis = button & ~(GAMEPAD_BUTTON_AS_AXIS | GAMEPAD_AXIS_HALF_MARK | GAMEPAD_AXIS_NEGATIVE_HALF);
    const std::vector<float>& values = previous ? previousAxes : axes;
    if (size_t(axis) >= values.size()) return 0.0f;
    const float v = values[size_t(axis)];
    if (negativeHalf) return v < -axisDeadZone ? -v : 0.0f;
    return v > axisDeadZone ? v : 0.0f;
  }
  const std::vector<float>& values = previous ? previousButtons : buttons;
  return button >= 0 && size_t(button) < values.size() ? values[size_t(button)] : 0.0f;
}

bool Gamepad::ButtonDown(int32_t button) const {
  if (button < 0) return false;
  const bool known = (button & GAMEPAD_BUTTON_AS_AXIS) != 0 || size_t(button) < buttons.size();
  return known && ButtonReading(button, false) >= buttonThreshold;
}

bool Gamepad::ButtonPressed(int32_t button) const {
  return ButtonDown(button) && ButtonReading(button, true) < buttonThreshold;
}

bool Gamepad::ButtonReleased(int32_t button) const {
  if (button < 0) return false;
  const bool known = (button & GAMEPAD_BUTTON_AS_AXIS) != 0 || size_t(button) < buttons.size();
  return known && ButtonReading(button, false) < buttonThreshold && ButtonReading(button, true) >= buttonThreshold;
}

float Gamepad::ButtonValue(int32_t button) const { return ButtonReading(button, false); }

int32_t Gamepad::HatValue(int32_t hat) const {
  return hat >= 0 && size_t(hat) < hats.size() ? hats[size_t(hat)] : 0;
}

void Gamepad::SetVibration(float left, float right) {
  vibrationLeft = std::clamp(left, 0.0f, 1.0f);
  vibrationRight = std::clamp(right, 0.0f, 1.0f);
}

void Gamepad::Reset() {
  std::fill(buttons.begin(), buttons.end(), 0.0f);
  std::fill(previousButtons.begin(), previousButtons.end(), 0.0f);
  std::fill(axes.begin(), axes.end(), 0.0f);
  std::fill(previousAxes.begin(), previousAxes.end(), 0.0f);
  std::fill(hats.begin(), hats.end(), 0);
  std::fill(previousHats.begin(), previousHats.end(), 0);
  for (auto& option : options) AssignValueUndefined(option.second);
  options.clear();
}

void Gamepad::SetConnected(bool state) {
  if (state == connected) return;
  connected = state;
  const DsMapPair pairs[] = {{"event_type", 0, state ? "gamepad discovered" : "gamepad lost"},
                             {"pad_index", double(Gamepad_IndexOf(this)), nullptr}};
  PostAsyncEvent(CreateDsMapFromPairs(2, pairs), kAsyncEventSystem);
  if (!connected) Reset();
}

void Gamepad::SetGUID(const uint8_t (&guid)[16]) {
  RemoveMapping();
  guidText = GamepadMapping_GuidText(guid);
  mapping = GamepadMapping_Find(guid);
  ownsMapping = false;
}

void Gamepad::SetMapping(const char* text) {
  RemoveMapping();
  mapping = GamepadMapping_Parse(text);
  ownsMapping = mapping != nullptr;
}

void Gamepad::RemoveMapping() {
  if (ownsMapping) delete mapping;
  mapping = nullptr;
  ownsMapping = false;
}

void Gamepad::StoreValues(const float* newButtons, int32_t buttonCount, const float* newAxes, int32_t axisCount,
                          const int32_t* newHats, int32_t hatCount) {
  buttons.resize(size_t(buttonCount));
  axes.resize(size_t(axisCount));
  hats.resize(size_t(hatCount));
  previousButtons = buttons;
  previousAxes = axes;
  previousHats = hats;
  std::copy(newButtons, newButtons + buttonCount, buttons.begin());
  std::copy(newAxes, newAxes + axisCount, axes.begin());
  if (newHats != nullptr) std::copy(newHats, newHats + hatCount, hats.begin());
}

ScriptValue* Gamepad::FindOption(const char* name) {
  for (auto& option : options) {
    if (name != nullptr && strcasecmp(option.first.c_str(), name) == 0) return &option.second;
  }
  return nullptr;
}

// --- The slot table ------------------------------------------------------------

int32_t Gamepad_Count() { return int32_t(slots.size()); }

Gamepad* Gamepad_Get(int32_t slot) {
  return slot >= 0 && size_t(slot) < slots.size() ? slots[size_t(slot)].get() : nullptr;
}

int32_t Gamepad_IndexOf(const Gamepad* pad) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].get() == pad) return int32_t(i);
  }
  return -1;
}

void Gamepad_CreateSlots(int32_t poolSize) {
  Gamepad_Shutdown();
  DebugConsole->Output("Attempting to set gamepadcount to %d\n", poolSize + GAMEPAD_STANDARD_SLOTS);
  for (int32_t i = 0; i < GAMEPAD_STANDARD_SLOTS; ++i) {
    slots.push_back(std::make_unique<Gamepad>(kStandardButtons, kStandardAxes, 0));
  }
  poolInUse = poolSize > 0;
  for (int32_t i = 0; i < poolSize; ++i) {
    slots.push_back(std::make_unique<Gamepad>(GAMEPAD_POOL_BUTTONS, GAMEPAD_POOL_AXES, 0));
  }
  // The first pool pad is on top of the free stack.
  for (size_t i = slots.size(); i > size_t(GAMEPAD_STANDARD_SLOTS); --i) freePool.push_back(slots[i - 1].get());
  RescanPool();
  CheckStandardPads();
}

int32_t Gamepad_Startup() {
  if (Settings.noDirectInput) {
    Gamepad_CreateSlots(0);
    return -1;
  }
  Gamepad_CreateSlots(GAMEPAD_POOL_SLOTS);
  return GAMEPAD_POOL_SLOTS - int32_t(freePool.size());
}

void Gamepad_Poll() {
  HostPads_Update();
  if (!Settings.noDirectInput) {
    for (size_t slot = GAMEPAD_STANDARD_SLOTS; slot < slots.size(); ++slot) PollPoolPad(*slots[slot]);
  }
  if (!StandardPadsReadable() || !Window_IsActive()) return;
  for (int32_t slot = 0; slot < GAMEPAD_STANDARD_SLOTS && size_t(slot) < slots.size(); ++slot) {
    Gamepad& pad = *slots[size_t(slot)];
    if (!pad.connected) continue;
    HostControllerState state;
    if (HostPad_ReadController(pad.device, &state)) {
      UpdateStandardPad(pad, state);
    } else {
      DisconnectStandard(pad);
    }
  }
}

void Gamepad_CheckConnections() {
  HostPads_Update();
  CheckStandardPads();
  if (!Settings.noDirectInput) RescanPool();
}

void Gamepad_ReportConnected() {
  for (const auto& pad : slots) {
    if (!pad->connected) continue;
    const DsMapPair pairs[] = {{"event_type", 0, "gamepad discovered"},
                               {"pad_index", double(Gamepad_IndexOf(pad.get())), nullptr}};
    PostAsyncEvent(CreateDsMapFromPairs(2, pairs), kAsyncEventSystem);
  }
}

void Gamepad_Shutdown() {
  slots.clear();
  freePool.clear();
  poolInUse = false;
}

bool IsXInputLoaded() { return standardLoaded; }

void XInput_Load() { standardLoaded = HostPads_Start(); }

void XInput_Unload() {
  standardLoaded = false;
  HostPads_Stop();
}

void XInput_ReportMissing() {
  if (missingReported) return;
  missingReported = true;
  DebugConsole->Output("!!!!! %s not found. Gamepad support disabled", "xinput1_3.dll");
}

int32_t Gamepad_TranslateButton(int32_t slot, int32_t button) {
  if (button < 32768) return button;
  if (IsStandardSlot(slot)) {
    static constexpr int32_t kStandard[] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
    return button >= gp_face1 && button <= gp_padr ? kStandard[button - gp_face1] : 0;
  }
  return button >= gp_face1 && button <= gp_padr ? button - gp_face1 : button;
}

int32_t Gamepad_TranslateAxis(int32_t slot, int32_t axis) {
  if (axis < 32768) return axis;
  if (IsStandardSlot(slot)) {
    if (axis == gp_axislv) return 1 | GAMEPAD_AXIS_INVERT;
    if (axis == gp_axisrh) return 2;
    if (axis == gp_axisrv) return 3 | GAMEPAD_AXIS_INVERT;
    return 0;
  }
  return axis >= gp_axislh && axis <= gp_axisrv ? axis - gp_axislh : axis;
}
