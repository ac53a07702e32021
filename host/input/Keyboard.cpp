#include "host/input/Keyboard.h"

#include <SDL.h>

#include <array>

#include "host/win32/Window.h"

namespace {

constexpr int32_t kKeyCount = 256;

// Held state by virtual key, from the events this layer has seen.
std::array<bool, kKeyCount> heldKeys{};

// The side-specific code of a modifier scancode, 0 for other keys.
int32_t SidedCode(int32_t scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    default: return 0;
  }
}

// The shared code (16, 17, 18) of a sided one and its partner.
struct SidePair {
  int32_t shared, left, right;
};
constexpr SidePair kSidePairs[] = {{16, 160, 161}, {17, 162, 163}, {18, 164, 165}};

// The first scancode that reports the virtual key, SDL_SCANCODE_UNKNOWN when
// none does.
SDL_Scancode ScancodeOf(int32_t virtualKey) {
  for (int32_t scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (SidedCode(scancode) == virtualKey) return SDL_Scancode(scancode);
  }
  for (int32_t scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    bool extended = false;
    if (ScancodeToVirtualKey(scancode, &extended) == virtualKey) return SDL_Scancode(scancode);
  }
  return SDL_SCANCODE_UNKNOWN;
}

bool HeldBySdl(int32_t virtualKey) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const SDL_Scancode scancode = ScancodeOf(virtualKey);
  return state != nullptr && scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
}

}  // namespace

void HostKeyboard_Track(int32_t scancode, bool down) {
  bool extended = false;
  const int32_t key = ScancodeToVirtualKey(scancode, &extended);
  if (const int32_t sided = SidedCode(scancode)) {
    heldKeys[size_t(sided)] = down;
    for (const SidePair& pair : kSidePairs) {
      if (pair.left == sided || pair.right == sided) {
        heldKeys[size_t(pair.shared)] = heldKeys[size_t(pair.left)] || heldKeys[size_t(pair.right)];
      }
    }
    return;
  }
  if (key > 0 && key < kKeyCount) heldKeys[size_t(key)] = down;
}

void HostKeyboard_ReleaseAll() { heldKeys.fill(false); }

bool HostKeyboard_IsHeld(int32_t virtualKey) {
  if (virtualKey < 0 || virtualKey >= kKeyCount) return false;
  return heldKeys[size_t(virtualKey)] || HeldBySdl(virtualKey);
}

bool HostKeyboard_NumLockOn() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && (SDL_GetModState() & KMOD_NUM) != 0;
}

bool HostKeyboard_Inject(int32_t virtualKey, bool down) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const SDL_Scancode scancode = ScancodeOf(virtualKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  return SDL_PushEvent(&event) == 1;
}
