// The room and game run commands and their built-ins.
#include "runtime/Run/RunCommands.h"

#include <cstdio>
#include <memory>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/GameSave.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/GlobalVariables.h"

bool DebuggerRestartUnderWay = false;

namespace {

constexpr int kMessageSize = 96;
constexpr int32_t kDebugMessageGameFlow = 2;

bool gameEndScriptsRunning = false;
bool gameEndScriptsDone = false;

void StopWithFatalError(const char* text) {
  ShowErrorMessage(text, true);
  NewRoomCode = ROOM_STOP_RUN;
}

#define RUN_BUILTIN(name)                                                                             \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                   \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int32_t argc, [[maybe_unused]] ScriptValue* args)

RUN_BUILTIN(F_RoomGoto) { RoomGoto(KVGI32(args, 0)); }
RUN_BUILTIN(F_RoomGotoNext) { RoomGotoNext(); }
RUN_BUILTIN(F_RoomGotoPrevious) { RoomGotoPrevious(); }
RUN_BUILTIN(F_RoomRestart) { RoomRestart(); }
RUN_BUILTIN(F_RoomNext) { AssignValueReal(result, RoomNextOf(KVGI32(args, 0))); }
RUN_BUILTIN(F_RoomPrevious) { AssignValueReal(result, RoomPreviousOf(KVGI32(args, 0))); }
RUN_BUILTIN(F_GameRestart) { GameRestart(); }

RUN_BUILTIN(F_GameEnd) {
  if (argc >= 1) ExitCode = KVGI32(args, 0);
  if (!gameEndScriptsRunning) EndGame(0, 0);
}

RUN_BUILTIN(F_GameSave) { SaveGame(KVGS(args, 0)); }
RUN_BUILTIN(F_GameLoad) { LoadGame(KVGS(args, 0)); }
RUN_BUILTIN(F_GameSaveBuffer) { SaveGameToBuffer(KVGI32(args, 0)); }
RUN_BUILTIN(F_GameLoadBuffer) { QueueGameLoad(KVGI32(args, 0)); }

#undef RUN_BUILTIN

}  // namespace

void RoomGoto(int32_t roomIndex) {
  TransitionKind = 0;
  if (!RoomExists(roomIndex)) {
    char text[kMessageSize];
    std::snprintf(text, sizeof(text), "Unexisting room number: %d", roomIndex);
    StopWithFatalError(text);
    return;
  }
  NewRoomCode = roomIndex;
}

void RoomRestart() { RoomGoto(CurrentRoomIndex); }

void RoomGotoNext() {
  if (CurrentRoomIndex == GetLastRoom()) {
    TransitionKind = 0;
    StopWithFatalError("Moving to next room after the last room.");
    return;
  }
  RoomGoto(NextRoomInOrder(CurrentRoomIndex));
}

void RoomGotoPrevious() {
  if (CurrentRoomIndex == GetFirstRoom()) {
    TransitionKind = 0;
    StopWithFatalError("Moving to previous room before the first room.");
    return;
  }
  RoomGoto(PreviousRoomInOrder(CurrentRoomIndex));
}

void QueueGameFlowDebugMessage(const char* text) {
  if (NewDataFormat && !GameHeader.debugOff) Debug_QueueMessage(kDebugMessageGameFlow, text);
}

void GameRestart() {
  NewRoomCode = ROOM_RESTART;
  QueueGameFlowDebugMessage("Game restarted");
}

// Each script runs in the global scope (no self or other, as the global
// scripts do); an error in one is reported and the next still runs.
void RunGameEndScripts() {
  if (DebuggerRestartUnderWay) return;
  gameEndScriptsRunning = true;
  const CodeIndexList& list = GameEndScriptList();
  for (uint32_t i = 0; !gameEndScriptsDone && i < list.count; ++i) {
    auto code = std::make_unique<CCode>(list.indices[i], 0);
    ScriptValue result = MakeUndefinedValue();
    ExecuteCodeReportError(nullptr, nullptr, code.get(), &result, 0);
    FreeValue(result);
  }
  gameEndScriptsDone = true;
  gameEndScriptsRunning = false;
  NewRoomCode = ROOM_END_GAME;
}

void EndGame(int, int) {
  if (gameEndScriptsRunning) return;
  RunGameEndScripts();
}

bool GameEndScriptsRunning() { return gameEndScriptsRunning; }

int32_t RoomNextOf(int32_t roomIndex) {
  if (!RoomExists(roomIndex) || roomIndex == GetLastRoom()) return -1;
  return NextRoomInOrder(roomIndex);
}

int32_t RoomPreviousOf(int32_t roomIndex) {
  if (!RoomExists(roomIndex) || roomIndex == GetFirstRoom()) return -1;
  return PreviousRoomInOrder(roomIndex);
}

void RegisterRunCommandFunctions() {
  AddBuiltinFunction("room_goto", F_RoomGoto, 1, 0);
  AddBuiltinFunction("room_goto_next", F_RoomGotoNext, 0, 0);
  AddBuiltinFunction("room_goto_previous", F_RoomGotoPrevious, 0, 0);
  AddBuiltinFunction("room_restart", F_RoomRestart, 0, 0);
  AddBuiltinFunction("room_next", F_RoomNext, 1, 0);
  AddBuiltinFunction("room_previous", F_RoomPrevious, 1, 0);
  AddBuiltinFunction("game_end", F_GameEnd, -1, 0);
  AddBuiltinFunction("game_restart", F_GameRestart, 0, 0);
  AddBuiltinFunction("game_save", F_GameSave, 1, 0);
  AddBuiltinFunction("game_load", F_GameLoad, 1, 0);
  AddBuiltinFunction("game_save_buffer", F_GameSaveBuffer, 1, 0);
  AddBuiltinFunction("game_load_buffer", F_GameLoadBuffer, 1, 0);
}
