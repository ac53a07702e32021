#include "runtime/IO/GamepadMapping.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "host/input/Pads.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/PlatformHelpers.h"
#include "runtime/Support/Console.h"

namespace {

#include "runtime/IO/GamepadMappingDatabase.inc"

constexpr const char* kTargetNames[GAMEPAD_MAPPING_TARGETS] = {
    "a", "b", "x", "y", "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger", "guide", "start", "leftstick",
    "rightstick", "dpup", "dpdown", "dpleft", "dpright", "leftx", "lefty", "rightx", "righty", "back"};
constexpr int32_t kFirstAxisTarget = 16;
constexpr int32_t kBackTarget = 20;
constexpr int32_t kStandardButtons = 17;
constexpr int32_t kStandardAxes = 4;
// Raw indices beyond this cannot belong to any device (the pool pads hold
// 128 buttons and 40 axes); larger numbers are refused as unparsable.
constexpr int32_t kHighestRawIndex = 0xFFFF;

// Newest last; the head of the list is the back.
std::vector<std::unique_ptr<GamepadMapping>> database;

bool EqualsNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

int32_t PlatformCode(const std::string& value) {
  if (EqualsNoCase(value, "mac os x")) return MAPPING_PLATFORM_MAC;
  if (EqualsNoCase(value, "linux")) return MAPPING_PLATFORM_LINUX;
  if (EqualsNoCase(value, "android")) return MAPPING_PLATFORM_ANDROID;
  return MAPPING_PLATFORM_WINDOWS;
}

const char* PlatformName(int32_t code) {
  switch (code) {
    case MAPPING_PLATFORM_MAC: return "Mac OS X";
    case MAPPING_PLATFORM_ANDROID: return "android";
    case MAPPING_PLATFORM_LINUX: return "linux";
    default: return "Windows";
  }
}

// A decimal number at the cursor, at most kHighestRawIndex; false when
// there is none or it is too large.
bool ReadNumber(const char*& cursor, int32_t* value) {
  if (!std::isdigit(static_cast<unsigned char>(*cursor))) return false;
  int64_t number = 0;
  while (std::isdigit(static_cast<unsigned char>(*cursor))) {
    number = number * 10 + (*cursor++ - '0');
    if (number > kHighestRawIndex) return false;
  }
  *value = int32_t(number);
  return true;
}

bool ParseValue(const std::string& value, GamepadMappingEntry* entry) {
  const char* cursor = value.c_str();
  int32_t marks = 0;
  if (*cursor == '+' || *cursor == '-') marks = *cursor++;
  GamepadMappingEntry parsed;
  parsed.axisMarks = marks;
  const char kind = *cursor++;
  if (kind == 'a' && ReadNumber(cursor, &parsed.index)) {
    if (*cursor == '~') ++cursor;
    parsed.kind = MAPPING_AXIS;
  } else if (kind == 'b' && ReadNumber(cursor, &parsed.index)) {
    parsed.kind = MAPPING_BUTTON;
  } else if (kind == 'h' && std::isdigit(static_cast<unsigned char>(cursor[0])) && cursor[1] == '.') {
    parsed.index = cursor[0] - '0';
    cursor += 2;
    if (!ReadNumber(cursor, &parsed.hatMask)) parsed.kind = MAPPING_NONE;
    else parsed.kind = MAPPING_HAT;
  }
  if (parsed.kind == MAPPING_NONE) {
    DebugConsole->Output("Unable to parse gamepad mapping value - %s", value.c_str());
    return false;
  }
  *entry = parsed;
  return true;
}

void ApplyElement(GamepadMapping& mapping, const std::string& key, const std::string& value) {
  if (EqualsNoCase(key, "platform")) {
    mapping.platform = PlatformCode(value);
    return;
  }
  if (value.empty()) return;
  for (int32_t target = 0; target < GAMEPAD_MAPPING_TARGETS; ++target) {
    if (EqualsNoCase(key, kTargetNames[target])) {
      ParseValue(value, &mapping.entries[target]);
      return;
    }
  }
}

void LinkAtHead(std::unique_ptr<GamepadMapping> mapping) {
  mapping->inDatabase = true;
  database.push_back(std::move(mapping));
}

// One raw reading of a mapping entry: a button, an axis or a hat direction.
struct RawInput {
  const float* buttons;
  int32_t buttonCount;
  const float* axes;
  int32_t axisCount;
  const int32_t* hats;
  int32_t hatCount;
  std::bitset<GAMEPAD_POOL_BUTTONS> buttonUsed;
  std::bitset<GAMEPAD_POOL_AXES> axisUsed;
};

float HatReading(const RawInput& raw, const GamepadMappingEntry& entry) {
  if (entry.index >= raw.hatCount || raw.hats == nullptr) return 0.0f;
  return (raw.hats[entry.index] & entry.hatMask) != 0 ? 1.0f : 0.0f;
}

// A standard button: buttons are taken (and marked used), an axis is read
// as a trigger (-1..1 becomes 0..1, not marked).
float ButtonTarget(RawInput& raw, const GamepadMappingEntry& entry) {
  switch (entry.kind) {
    case MAPPING_BUTTON:
      if (entry.index >= raw.buttonCount) return 0.0f;
      raw.buttonUsed.set(size_t(entry.index));
      return raw.buttons[entry.index];
    case MAPPING_AXIS:
      return entry.index < raw.axisCount ? (raw.axes[entry.index] + 1.0f) * 0.5f : 0.0f;
    case MAPPING_HAT:
      return HatReading(raw, entry);
    default:
      return 0.0f;
  }
}

// A standard axis: axes are taken (and marked used), a button gives its
// value.
float AxisTarget(RawInput& raw, const GamepadMappingEntry& entry) {
  switch (entry.kind) {
    case MAPPING_AXIS:
      if (entry.index >= raw.axisCount) return 0.0f;
      raw.axisUsed.set(size_t(entry.index));
      return raw.axes[entry.index];
    case MAPPING_BUTTON:
      return entry.index < raw.buttonCount ? raw.buttons[entry.index] : 0.0f;
    case MAPPING_HAT:
      return HatReading(raw, entry);
    default:
      return 0.0f;
  }
}

// Offers the lines of a mapping text to the host's controller layer.
void OfferToHost(const char* text, size_t length) {
  std::string line;
  for (size_t i = 0; i <= length; ++i) {
    const char c = i < length ? text[i] : '\n';
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (!line.empty() && line[0] != '#') HostPads_AddControllerMapping(line.c_str());
    line.clear();
  }
}

}  // namespace

std::string GamepadMapping_GuidText(const uint8_t (&guid)[16]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : guid) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

GamepadMapping* GamepadMapping_Parse(const char* text) {
  if (text == nullptr) return nullptr;
  const std::string copy = text;
  const size_t guidEnd = copy.find(',');
  if (guidEnd == std::string::npos) return nullptr;
  const size_t nameEnd = copy.find(',', guidEnd + 1);
  if (nameEnd == std::string::npos) return nullptr;
  auto mapping = std::make_unique<GamepadMapping>();
  mapping->guidText = copy.substr(0, guidEnd);
  mapping->name = copy.substr(guidEnd + 1, nameEnd - guidEnd - 1);
  size_t start = nameEnd + 1;
  while (start <= copy.size()) {
    size_t end = copy.find(',', start);
    if (end == std::string::npos) end = copy.size();
    const std::string element = copy.substr(start, end - start);
    const size_t colon = element.find(':');
    if (colon == std::string::npos) break;
    ApplyElement(*mapping, element.substr(0, colon), element.substr(colon + 1));
    start = end + 1;
  }
  return mapping.release();
}

int32_t GamepadMapping_ParseText(const char* text, size_t length) {
  if (text == nullptr) return 0;
  const std::string copy(text, length);
  int32_t added = 0;
  size_t start = 0;
  while (start < copy.size()) {
    size_t end = copy.find_first_of("\r\n", start);
    if (end == std::string::npos) end = copy.size();
    const std::string line = copy.substr(start, end - start);
    start = copy.find_first_not_of("\r\n", end);
    if (start == std::string::npos) start = copy.size();
    if (line.empty() || line[0] == '#') continue;
    if (GamepadMapping* mapping = GamepadMapping_Parse(line.c_str())) {
      LinkAtHead(std::unique_ptr<GamepadMapping>(mapping));
      ++added;
    } else {
      DebugConsole->Output("Unable to parse mapping string - %s\n", line.c_str());
    }
  }
  return added;
}

int32_t GamepadMapping_LoadFile(const char* name) {
  if (name == nullptr) return 0;
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(name) ? LoadFileFromSaveArea(name, &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(name)) bytes = LoadFileFromBundle(name, &size);
  if (bytes == nullptr) return 0;
  const char* text = reinterpret_cast<const char*>(bytes);
  OfferToHost(text, size_t(size));
  const int32_t added = GamepadMapping_ParseText(text, size_t(size));
  MEM_FREE(bytes);
  return added;
}

void GamepadMapping_Add(const char* text) {
  GamepadMapping* mapping = GamepadMapping_Parse(text);
  if (mapping == nullptr) {
    DebugConsole->Output("Unable to parse mapping string - %s\n", text != nullptr ? text : "");
    return;
  }
  if (text != nullptr) HostPads_AddControllerMapping(text);
  LinkAtHead(std::unique_ptr<GamepadMapping>(mapping));
}

GamepadMapping* GamepadMapping_FindText(const std::string& guidText) {
  for (auto it = database.rbegin(); it != database.rend(); ++it) {
    GamepadMapping& mapping = **it;
    if (mapping.platform == MAPPING_CURRENT_PLATFORM && EqualsNoCase(mapping.guidText, guidText.c_str())) {
      return &mapping;
    }
  }
  return nullptr;
}

GamepadMapping* GamepadMapping_Find(const uint8_t (&guid)[16]) {
  return GamepadMapping_FindText(GamepadMapping_GuidText(guid));
}

std::string GamepadMapping_ToString(const GamepadMapping& mapping) {
  std::string text = mapping.guidText + "," + mapping.name + ",platform:" + PlatformName(mapping.platform) + ",";
  for (int32_t target = 0; target < GAMEPAD_MAPPING_TARGETS; ++target) {
    const GamepadMappingEntry& entry = mapping.entries[target];
    if (entry.kind == MAPPING_NONE) continue;
    text += kTargetNames[target];
    text += ':';
    if (entry.kind == MAPPING_AXIS) text += "a" + std::to_string(entry.index);
    if (entry.kind == MAPPING_BUTTON) text += "b" + std::to_string(entry.index);
    if (entry.kind == MAPPING_HAT) text += "h" + std::to_string(entry.index) + "." + std::to_string(entry.hatMask);
    text += ',';
  }
  return text;
}

std::string GamepadMapping_ListAll() {
  std::string text;
  for (auto it = database.rbegin(); it != database.rend(); ++it) text += GamepadMapping_ToString(**it) + "\n";
  return text;
}

void GamepadMapping_LoadAll() {
  GamepadMapping_ParseText(kBuiltinMappings, sizeof(kBuiltinMappings) - 1);
  GamepadMapping_LoadFile("gamecontrollerdb.txt");
  if (char* extra = GetEnvironmentVariableUTF8("SDL_GAMECONTROLLERCONFIG")) {
    GamepadMapping_Add(extra);
    MEM_FREE(extra);
  }
}

void GamepadMapping_Clear() { database.clear(); }

void GamepadMapping_Apply(Gamepad& pad, const float* buttons, int32_t buttonCount, const float* axes,
                          int32_t axisCount, const int32_t* hats, int32_t hatCount) {
  if (pad.mapping == nullptr) {
    pad.StoreValues(buttons, buttonCount, axes, axisCount, hats, hatCount);
    return;
  }
  // A pad holds at most the pool's raw inputs; polling allocates nothing.
  buttonCount = std::min(buttonCount, GAMEPAD_POOL_BUTTONS);
  axisCount = std::min(axisCount, GAMEPAD_POOL_AXES);
  RawInput raw{buttons, buttonCount, axes, axisCount, hats, hatCount, {}, {}};
  std::array<float, kStandardButtons + GAMEPAD_POOL_BUTTONS> outButtons{};
  std::array<float, kStandardAxes + GAMEPAD_POOL_AXES> outAxes{};
  for (int32_t b = 0; b < kStandardButtons - 1; ++b) outButtons[size_t(b)] = ButtonTarget(raw, pad.mapping->entries[b]);
  outButtons[kStandardButtons - 1] = ButtonTarget(raw, pad.mapping->entries[kBackTarget]);
  for (int32_t a = 0; a < kStandardAxes; ++a) {
    outAxes[size_t(a)] = AxisTarget(raw, pad.mapping->entries[kFirstAxisTarget + a]);
  }
  size_t buttonTotal = kStandardButtons, axisTotal = kStandardAxes;
  for (int32_t b = 0; b < buttonCount; ++b) {
    if (!raw.buttonUsed.test(size_t(b))) outButtons[buttonTotal++] = buttons[b];
  }
  for (int32_t a = 0; a < axisCount; ++a) {
    if (!raw.axisUsed.test(size_t(a))) outAxes[axisTotal++] = axes[a];
  }
  // Hats are folded into the standard buttons; the pad keeps none.
  pad.StoreValues(outButtons.data(), int32_t(buttonTotal), outAxes.data(), int32_t(axisTotal), nullptr, 0);
}
