#include "host/win32/Clipboard.h"

#include <SDL.h>

#include "host/win32/SdlVideo.h"

bool HostSetClipboardText(const char* text) {
  if (text == nullptr || !HostEnsureSdlVideo()) return false;
  return SDL_SetClipboardText(text) == 0;
}

std::string HostGetClipboardText() {
  if (!HostEnsureSdlVideo()) return "";
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return "";
  std::string copy(text);
  SDL_free(text);
  return copy;
}

bool HostClipboardHasText() { return HostEnsureSdlVideo() && SDL_HasClipboardText() == SDL_TRUE; }
