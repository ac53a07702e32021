// Virtual keys: up to 128 rectangles on the GUI layer that act as keyboard
// keys or mouse buttons while a pointer is down inside them. Once per live
// step, right after the input state was taken, the pointers are tested and
// the result is ORed into the current key and mouse flags.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Debug/DebugOverlay.h"

class IBuffer;
struct IniFile;

constexpr int32_t VIRTUAL_KEY_COUNT = 128;
constexpr int16_t VIRTUAL_KEY_IN_USE = 1;
constexpr int16_t VIRTUAL_KEY_SHOWN = 2;
// The tag that opens the virtual keys' part of a saved game.
constexpr int32_t VIRTUAL_KEY_SAVE_TAG = 852;

struct VirtualKey {
  int16_t flags;  // VIRTUAL_KEY_IN_USE, VIRTUAL_KEY_SHOWN
  int16_t id;     // the record's own index
  int32_t x1, y1, x2, y2;  // GUI coordinates; x2, y2 exclusive
  int32_t w, h;
  int32_t u, v;            // texture coordinates of the options file (kept, not drawn)
  int32_t key;             // keyboard key reported while touched, 0 for none
  int32_t button;          // mouse button of device 0 reported when key is 0
};

// The table, null before IO_Init and after IO_Shutdown.
VirtualKey* VirtualKey_Table();
void VirtualKey_AllocTable();
void VirtualKey_FreeTable();

// The first record whose flags are 0, or null.
VirtualKey* VirtualKey_AllocSlot();
void VirtualKey_Delete(int32_t index);
// Every key deleted (room end).
void VirtualKey_ClearAll();
// Tests the pointer-table copy against the keys in use and ORs the result
// into the current input state.
void VirtualKey_Update();
// Draws the shown keys as white rectangles over the game (after the step);
// nothing at all when no key is shown.
void VirtualKey_DrawAll();
// The window rectangles of the shown keys: GUI coordinates scaled into the
// part of the window that shows the application surface.
std::vector<OverlayRectangle> VirtualKey_ShownRectangles();
// The "IO_VIRTUAL_BUTTONS" and "IO_BUTTON_<n>" sections of options.ini.
void VirtualKey_LoadFromIni(IniFile* ini);
void VirtualKey_Save(IBuffer& buffer);
// False, changing nothing, for a buffer that does not start with the tag or
// whose records do not fit the table.
bool VirtualKey_Load(IBuffer& buffer);
