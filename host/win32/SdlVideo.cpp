#include "host/win32/SdlVideo.h"

#include <SDL.h>

#include <mutex>

#include "host/win32/DriverLeakScope.h"

bool HostEnsureSdlVideo() {
  static std::mutex startLock;
  std::lock_guard<std::mutex> hold(startLock);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  DriverLeakScope driverLoading;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
