#include "runtime/IO/VirtualKey.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Code/Constants.h"
#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/IniFile.h"
#include "runtime/IO/Input.h"

namespace {

std::vector<VirtualKey> table;
// Keys touched in the previous step, one bit per key. 128 bits, so that
// every key can report a touch.
uint64_t previousTouch[2] = {};
std::string textureName;

bool InUse(const VirtualKey& key) { return (key.flags & VIRTUAL_KEY_IN_USE) != 0; }

bool Bit(const uint64_t (&mask)[2], int32_t i) { return ((mask[i >> 6] >> (i & 63)) & 1) != 0; }
void SetBit(uint64_t (&mask)[2], int32_t i) { mask[i >> 6] |= uint64_t(1) << (i & 63); }

// The flags of the key code, or of the mouse button of device 0, that a
// virtual key reports; null when it reports nothing.
struct FlagTargets {
  uint8_t* pressed;
  uint8_t* down;
  uint8_t* released;
};
bool TargetsOf(const VirtualKey& key, FlagTargets* out) {
  if (key.key > 0 && key.key < INPUT_KEY_COUNT) {
    *out = {&Input.keyPressed[key.key], &Input.keyDown[key.key], &Input.keyReleased[key.key]};
    return true;
  }
  if (key.key == 0 && key.button >= 1 && key.button <= INPUT_MOUSE_BUTTONS) {
    const size_t slot = size_t(key.button - 1);
    *out = {&Input.mousePressed[slot], &Input.mouseDown[slot], &Input.mouseReleased[slot]};
    return true;
  }
  return false;
}

void CollectTouches(uint64_t (&touched)[2]) {
  for (PointerRecord& pointer : PointerTableCopy) {
    if (pointer.state >= 0) continue;
    float gx = 0.0f, gy = 0.0f;
    TransformToGuiCoords(float(pointer.x), float(pointer.y), &gx, &gy);
    const int32_t x = int32_t(gx), y = int32_t(gy);
    for (size_t i = 0; i < table.size(); ++i) {
      const VirtualKey& key = table[i];
      if (InUse(key) && key.x1 <= x && x < key.x2 && key.y1 <= y && y < key.y2) SetBit(touched, int32_t(i));
    }
    pointer.state = 0;
  }
}

// A key named in the options file: "VK_..." by constant, "MB_..." none, a
// leading blank none, anything else its first character; the low byte kept.
int32_t ParseIniKey(const char* text) {
  if (text == nullptr) return 0;
  if (std::strncmp(text, "VK_", 3) == 0) {
    const ScriptValue* value = FindConstant(text);
    return value != nullptr ? int32_t(ValueToReal(*value)) & 0xFF : 0;
  }
  if (std::strncmp(text, "MB_", 3) == 0 || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
  return static_cast<unsigned char>(text[0]);
}

int32_t ParseIniButton(const char* text) {
  if (text == nullptr || std::strncmp(text, "MB_", 3) != 0) return 0;
  const ScriptValue* value = FindConstant(text);
  return value != nullptr ? int32_t(ValueToReal(*value)) & 0xFF : 0;
}

void WriteInt(IBuffer& buffer, int type, int32_t value) { buffer.Write(type, MakeRealValue(value)); }

bool ReadInt(IBuffer& buffer, int type, int32_t* value) {
  ScriptValue read = MakeRealValue(0);
  if (buffer.Read(type, read) != kBufferOk) return false;
  *value = int32_t(ValueToReal(read));
  return true;
}

}  // namespace

VirtualKey* VirtualKey_Table() { return table.empty() ? nullptr : table.data(); }

void VirtualKey_AllocTable() {
  table.assign(VIRTUAL_KEY_COUNT, VirtualKey{});
  for (int32_t i = 0; i < VIRTUAL_KEY_COUNT; ++i) table[size_t(i)].id = int16_t(i);
  previousTouch[0] = previousTouch[1] = 0;
}

void VirtualKey_FreeTable() {
  table.clear();
  table.shrink_to_fit();
}

VirtualKey* VirtualKey_AllocSlot() {
  for (VirtualKey& key : table) {
    if (key.flags == 0) return &key;
  }
  return nullptr;
}

void VirtualKey_Delete(int32_t index) {
  if (index >= 0 && size_t(index) < table.size()) table[size_t(index)].flags = 0;
}

void VirtualKey_ClearAll() {
  for (VirtualKey& key : table) key.flags = 0;
}

void VirtualKey_Update() {
  if (table.empty()) return;
  uint64_t touched[2] = {};
  CollectTouches(touched);
  const uint64_t changed[2] = {touched[0] ^ previousTouch[0], touched[1] ^ previousTouch[1]};
  for (size_t i = 0; i < table.size(); ++i) {
    FlagTargets targets;
    if (!InUse(table[i]) || !TargetsOf(table[i], &targets)) continue;
    const bool now = Bit(touched, int32_t(i));
    const bool fresh = Bit(changed, int32_t(i));
    *targets.pressed |= uint8_t(now && fresh);
    *targets.down |= uint8_t(now && !fresh);
    *targets.released |= uint8_t(!now && fresh);
  }
  previousTouch[0] = touched[0];
  previousTouch[1] = touched[1];
}

std::vector<OverlayRectangle> VirtualKey_ShownRectangles() {
  std::vector<OverlayRectangle> rectangles;
  const bool anyShown =
      std::any_of(table.begin(), table.end(), [](const VirtualKey& key) { return (key.flags & VIRTUAL_KEY_SHOWN) != 0; });
  if (!anyShown) return rectangles;
  int32_t windowW = 0, windowH = 0;
  Window_GetSize(&windowW, &windowH);
  // The GUI layer spans the window until the game sizes it.
  const float guiW = float(windowW > 0 ? windowW : 1), guiH = float(windowH > 0 ? windowH : 1);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  Display_GetLetterbox(&left, &top, &right, &bottom);
  const float ox = float(left), oy = float(top);
  const float spanX = float(windowW) - 2.0f * ox, spanY = float(windowH) - 2.0f * oy;
  for (const VirtualKey& key : table) {
    if ((key.flags & VIRTUAL_KEY_SHOWN) == 0) continue;
    rectangles.push_back({float(key.x1) / guiW * spanX + ox, float(key.y1) / guiH * spanY + oy,
                          float(key.x2) / guiW * spanX + ox, float(key.y2) / guiH * spanY + oy});
  }
  return rectangles;
}

void VirtualKey_DrawAll() {
  const std::vector<OverlayRectangle> rectangles = VirtualKey_ShownRectangles();
  if (!rectangles.empty()) DebugOverlay_FillRectangles(rectangles, 0xFFFFFFFFu);
}

void VirtualKey_LoadFromIni(IniFile* ini) {
  if (ini == nullptr) return;
  const int32_t count = IniFile_ReadInt(ini, "IO_VIRTUAL_BUTTONS", "NUM_BUTTONS", 0);
  if (const char* texture = IniFile_ReadString(ini, "IO_VIRTUAL_BUTTONS", "TEXTURE", nullptr)) textureName = texture;
  // More keys than the table holds cannot find a slot: stop there.
  for (int32_t i = 0; i < count && i < VIRTUAL_KEY_COUNT; ++i) {
    const std::string section = "IO_BUTTON_" + std::to_string(i);
    VirtualKey* key = VirtualKey_AllocSlot();
    if (key == nullptr) break;
    key->x1 = IniFile_ReadInt(ini, section.c_str(), "X", 0);
    key->y1 = IniFile_ReadInt(ini, section.c_str(), "Y", 0);
    key->w = IniFile_ReadInt(ini, section.c_str(), "W", 0);
    key->h = IniFile_ReadInt(ini, section.c_str(), "H", 0);
    key->u = IniFile_ReadInt(ini, section.c_str(), "U", 0);
    key->v = IniFile_ReadInt(ini, section.c_str(), "V", 0);
    key->x2 = key->x1 + key->w;
    key->y2 = key->y1 + key->h;
    key->key = ParseIniKey(IniFile_ReadString(ini, section.c_str(), "KEY", nullptr));
    key->button = ParseIniButton(IniFile_ReadString(ini, section.c_str(), "BUTTON", nullptr));
    key->flags = VIRTUAL_KEY_IN_USE;
  }
}

void VirtualKey_Save(IBuffer& buffer) {
  WriteInt(buffer, eBuffer_S32, VIRTUAL_KEY_SAVE_TAG);
  WriteInt(buffer, eBuffer_S32, int32_t(table.size()));
  for (const VirtualKey& key : table) {
    WriteInt(buffer, eBuffer_S16, key.flags);
    WriteInt(buffer, eBuffer_S16, key.id);
    for (int32_t field : {key.x1, key.y1, key.x2, key.y2, key.w, key.h, key.u, key.v, key.key, key.button}) {
      WriteInt(buffer, eBuffer_S32, field);
    }
  }
}

bool VirtualKey_Load(IBuffer& buffer) {
  int32_t tag = 0, count = 0;
  if (!ReadInt(buffer, eBuffer_S32, &tag) || tag != VIRTUAL_KEY_SAVE_TAG) return false;
  // The saved count names records of this table; more than it holds cannot
  // be real.
  if (!ReadInt(buffer, eBuffer_S32, &count) || count < 0 || count > VIRTUAL_KEY_COUNT) return false;
  std::vector<VirtualKey> loaded(VIRTUAL_KEY_COUNT, VirtualKey{});
  for (int32_t i = 0; i < VIRTUAL_KEY_COUNT; ++i) loaded[size_t(i)].id = int16_t(i);
  for (int32_t i = 0; i < count; ++i) {
    VirtualKey& key = loaded[size_t(i)];
    int32_t flags = 0, id = 0;
    int32_t* fields[] = {&key.x1, &key.y1, &key.x2, &key.y2, &key.w, &key.h, &key.u, &key.v, &key.key, &key.button};
    if (!ReadInt(buffer, eBuffer_S16, &flags) || !ReadInt(buffer, eBuffer_S16, &id)) return false;
    for (int32_t* field : fields) {
      if (!ReadInt(buffer, eBuffer_S32, field)) return false;
    }
    key.flags = int16_t(flags);
    key.id = int16_t(i);
  }
  table = std::move(loaded);
  return true;
}
