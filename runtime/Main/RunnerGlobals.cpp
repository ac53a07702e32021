#include "runtime/Main/RunnerGlobals.h"

#include "runtime/Graphics_API/Window.h"

#include <atomic>
#include <thread>

#include "host/win32/Process.h"
#include "runtime/Run/RunCommands.h"

bool HeadlessMode = false;
bool DisplayErrors = true;
bool EveryErrorAborts = false;
bool NewDataFormat = false;
bool GameChangeActive = false;
bool GameStarted = false;
int ExitCode = 0;
int SleepMargin = 10;
int NewRoomCode = ROOM_NONE;

namespace {
std::atomic<bool> quitPosted{false};
std::thread::id mainThreadId = std::this_thread::get_id();
}  // namespace

// Dispatches the window's pending messages; other threads have none.
void ProcessMessages() {
  Window_ProcessMessages();
}

void send_WM_QUIT() { quitPosted.store(true, std::memory_order_relaxed); }

bool QuitRequested() { return quitPosted.load(std::memory_order_relaxed); }

void ClearQuitRequest() { quitPosted.store(false, std::memory_order_relaxed); }

void SetMainThread() { mainThreadId = std::this_thread::get_id(); }

bool IsMainThread() { return std::this_thread::get_id() == mainThreadId; }

void ExitRunnerProcess(int code) { HostExitProcess(code); }

void FailGameStart() {
  if (GameChangeActive) {
    EndGame(0, 0);
    return;
  }
  ExitCode = 1;
}
