#include "host/win32/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/win32/SdlVideo.h"

namespace {

// One box at a time: SDL's box implementations are not re-entrant.
std::mutex& BoxLock() {
  static std::mutex lock;
  return lock;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

bool HasValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL can only show a box through an X11 or Wayland display; without one,
// starting its video subsystem would only be slow and noisy.
bool CanShowBox() {
  return (HasValue("DISPLAY") || HasValue("WAYLAND_DISPLAY")) && HostEnsureSdlVideo();
}

void WriteBoxToStderr(const char* title, const char* text) {
  if (*title != '\0') {
    std::fputs(title, stderr);
    std::fputs(": ", stderr);
  }
  std::fputs(text, stderr);
  size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

void HostShowMessageBox(const char* title, const char* text) {
  title = OrEmpty(title);
  text = OrEmpty(text);
  std::lock_guard<std::mutex> hold(BoxLock());
  // SDL2 has no top-most flag; a box without a parent window is raised by
  // the window manager as a new top-level window.
  if (CanShowBox() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr) == 0) {
    return;
  }
  WriteBoxToStderr(title, text);
}

int HostShowButtonsBox(const char* title, const char* text, const char* const* buttons, int count) {
  if (buttons == nullptr || count <= 0) return -1;
  std::vector<SDL_MessageBoxButtonData> buttonData(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index) {
    buttonData[index].flags = 0;
    buttonData[index].buttonid = index;
    buttonData[index].text = OrEmpty(buttons[index]);
  }
  buttonData[0].flags =
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = nullptr;
  box.title = OrEmpty(title);
  box.message = OrEmpty(text);
  box.numbuttons = count;
  box.buttons = buttonData.data();
  box.colorScheme = nullptr;

  std::lock_guard<std::mutex> hold(BoxLock());
  if (!CanShowBox()) return -1;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return -1;
  // A box closed by its window frame reports no button.
  return pressed >= 0 && pressed < count ? pressed : 0;
}
