// What the test-only runners share: the window events a player's keyboard
// and mouse would put into the queue, and the runner's own start with the
// compiled game linked in and a watcher on the step phases.
#pragma once

#include <SDL.h>

#include "game/GameLink.h"
#include "runtime/Main/Startup.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/GameCodeLink.h"

namespace driver {

inline void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

inline void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  SDL_PushEvent(&event);
}

// A motion to (x, y), or a press or release of `button` there.
inline void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

// Runs the runner on the command line with `onPhase` told each step phase.
inline int RunWithPhaseWatcher(int argc, char** argv, void (*onPhase)(const char*)) {
  SetGameCodeLinkFiller(FillGameCodeLink);
  SetStepPhaseObserver(onPhase);
  return RunnerMain(argc, argv);
}

}  // namespace driver
