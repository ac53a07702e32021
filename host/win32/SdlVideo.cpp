#include "host/win32/SdlVideo.h"

#include <SDL.h>

#include <mutex>

bool HostEnsureSdlVideo() {
  static std::mutex startLock;
  std::lock_guard<std::mutex> hold(startLock);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
