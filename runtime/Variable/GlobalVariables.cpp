// The global built-in variables. Each row is a getter and, unless read-only,
// a setter; the registration order at the end is the order of their indices.
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Variable/GlobalVariables.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "host/win32/Process.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Utf8.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/CompiledCodeHelpers.h"
#include "runtime/Code/ScriptArguments.h"
#include "runtime/Function/ActionFlags.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Function/Function_DateTime.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariableRules.h"
#include "runtime/Variable/BuiltinVariables.h"

GameScoreRecord GameScore = {0, 0, 0.0, true, false, false, false, nullptr, nullptr, nullptr};
int32_t CursorSprite = -1;
int32_t TransitionKind = 0;
int32_t FontTexturePageSize = 1024;

namespace {

using Getter = BuiltinVariableGetter;
using Setter = BuiltinVariableSetter;

constexpr int32_t kNamedArgumentCount = 16;
constexpr int32_t kNoOne = -4;
constexpr int32_t kOtherEvent = 7;
constexpr int32_t kOtherNoMoreLives = 6;
constexpr int32_t kOtherNoMoreHealth = 9;

std::string workingDirectory;
bool workingDirectoryComputed = false;

double NumberOf(const ScriptValue* value) { return BuiltinValueAsNumber(*value); }

bool AnswerText(ScriptValue* result, const char* text) {
  AssignValueString(*result, text != nullptr ? text : "");
  return true;
}

bool AnswerDirectory(ScriptValue* result, const char* text) {
  SetValueDirectoryText(*result, text);
  return true;
}

bool AnswerPointer(ScriptValue* result, void* pointer) {
  FreeValue(*result);
  *result = MakePointerValue(pointer);
  return true;
}

// Stores a written number by the type of the field it goes to: flags are on
// when round(v) >= 1, integer fields take round(v), float fields v in single
// precision.
void StoreNumber(bool& field, double v) { field = BuiltinFlagFromRounded(v); }
void StoreNumber(int32_t& field, double v) { field = BuiltinRound(v); }
void StoreNumber(uint32_t& field, double v) { field = uint32_t(BuiltinRound(v)); }
void StoreNumber(float& field, double v) { field = float(v); }

// ---------------------------------------------------------------------------
// Arguments of the running script

bool GetArgumentRelative(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, ActionRelativeFlag ? 1.0 : 0.0);
}

// The argument a write may reach; null when the script was not given it
// (writes past the given arguments would land in whatever follows them).
ScriptValue* GivenArgument(int32_t index) {
  if (CurrentArguments == nullptr || index < 0 || index >= CurrentArgumentCount) return nullptr;
  return &CurrentArguments[index];
}

bool GetArgumentArray(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  ScriptValue* argument = GivenArgument(arrayIndex);
  if (argument == nullptr) {
    ReportRuntimeError("illegal access of argument, argument is not provided to script", true);
    AssignValueUndefined(*result);
    return true;
  }
  CopyValue(*result, *argument);
  return true;
}

bool SetArgumentArray(CInstance*, int32_t arrayIndex, ScriptValue* value) {
  if (ScriptValue* argument = GivenArgument(BuiltinElementIndex(arrayIndex, kNamedArgumentCount))) {
    WriteVariableSlot(*argument, *value, ARRAY_INDEX_NONE);
  }
  return true;
}

template <int N>
bool GetArgumentN(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  AssignValueUndefined(*result);
  if (ScriptValue* argument = GivenArgument(N)) ReadVariableSlot(*result, *argument, arrayIndex);
  return true;
}

template <int N>
bool SetArgumentN(CInstance*, int32_t arrayIndex, ScriptValue* value) {
  if (ScriptValue* argument = GivenArgument(N)) WriteVariableSlot(*argument, *value, arrayIndex);
  return true;
}

bool GetArgumentCount(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, CurrentArgumentCount);
}

// ---------------------------------------------------------------------------
// Constants

bool GetDebugMode(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, GameDebugOff ? 0.0 : 1.0);
}
bool GetPointerInvalid(CInstance*, int32_t, ScriptValue* result) {
  return AnswerPointer(result, reinterpret_cast<void*>(intptr_t(-1)));
}
bool GetPointerNull(CInstance*, int32_t, ScriptValue* result) { return AnswerPointer(result, nullptr); }
bool GetUndefined(CInstance*, int32_t, ScriptValue* result) {
  AssignValueUndefined(*result);
  return true;
}
bool GetNaN(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, std::bit_cast<double>(uint64_t{0xFFF8000000000000}));
}
bool GetInfinity(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, std::bit_cast<double>(uint64_t{0x7FF0000000000000}));
}
bool GetZero(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, 0.0); }
bool IgnoreWrite(CInstance*, int32_t, ScriptValue*) { return true; }

// ---------------------------------------------------------------------------
// Rooms

bool GetRoom(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, CurrentRoomIndex); }
bool SetRoom(CInstance*, int32_t, ScriptValue* value) {
  RoomGoto(BuiltinRound(NumberOf(value)));
  return true;
}
bool GetRoomFirst(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GetFirstRoom()); }
bool GetRoomLast(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GetLastRoom()); }

bool GetTransitionKind(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, TransitionKind);
}
bool SetTransitionKind(CInstance*, int32_t, ScriptValue* value) {
  TransitionKind = BuiltinRound(NumberOf(value));
  DebugConsole->Output(
      "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
  TransitionKind = 0;
  return true;
}

// A field of the current room record; reads answer 0 and writes change
// nothing while no room runs.
template <auto Field>
bool GetRoomField(CInstance*, int32_t, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  return BuiltinAnswerNumber(result, room != nullptr ? double(room->*Field) : 0.0);
}
template <auto Field>
bool SetRoomField(CInstance*, int32_t, ScriptValue* value) {
  const double v = NumberOf(value);
  if (CRoom* room = CurrentRoom()) StoreNumber(room->*Field, v);
  return true;
}

bool GetRoomCaption(CInstance*, int32_t, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  return AnswerText(result, room != nullptr ? room->caption.c_str() : nullptr);
}
bool SetRoomCaption(CInstance*, int32_t, ScriptValue* value) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return true;
  const char* text = GetValueString(*value);
  room->caption = text != nullptr ? text : "";
  return true;
}

bool GetRoomSpeed(CInstance*, int32_t, ScriptValue* result) {
  if (NewDataFormat) return BuiltinAnswerNumber(result, FrameRate_Get());
  CRoom* room = CurrentRoom();
  return BuiltinAnswerNumber(result, room != nullptr ? room->speed : 0);
}
bool SetRoomSpeed(CInstance*, int32_t, ScriptValue* value) {
  const double v = NumberOf(value);
  if (BuiltinRound(v) < 1) {
    ReportRuntimeError("Trying to set the room speed to a value <= 0.", false);
    return false;
  }
  if (NewDataFormat) {
    FrameRate_SetFPS(v);
  } else if (CRoom* room = CurrentRoom()) {
    room->speed = BuiltinTruncate(v);
  }
  return true;
}

bool GetInstanceCount(CInstance*, int32_t, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  return BuiltinAnswerNumber(result, room != nullptr ? room->activeInstances.count : 0);
}
bool GetInstanceId(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  const int32_t index = arrayIndex == ARRAY_INDEX_NONE ? 0 : arrayIndex;
  if (room == nullptr || index < 0 || index >= room->activeInstances.count) return BuiltinAnswerNumber(result, kNoOne);
  CInstance* instance = room->activeInstances.first;
  for (int32_t i = 0; i < index && instance != nullptr; ++i) instance = instance->roomNext;
  return BuiltinAnswerNumber(result, instance != nullptr ? instance->id : kNoOne);
}

// ---------------------------------------------------------------------------
// Backgrounds and views of the current room

template <auto Field>
bool GetBackgroundField(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return BuiltinAnswerNumber(result, 0.0);
  const RoomBackground& background = room->backgrounds[BuiltinElementIndex(arrayIndex, ROOM_BACKGROUND_COUNT)];
  return BuiltinAnswerNumber(result, double(background.*Field));
}
template <auto Field>
bool SetBackgroundField(CInstance*, int32_t arrayIndex, ScriptValue* value) {
  const double v = NumberOf(value);
  if (CRoom* room = CurrentRoom()) {
    StoreNumber(room->backgrounds[BuiltinElementIndex(arrayIndex, ROOM_BACKGROUND_COUNT)].*Field, v);
  }
  return true;
}

template <int32_t (*Measure)(int32_t)>
bool GetBackgroundSize(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return BuiltinAnswerNumber(result, 0.0);
  const int32_t index = room->backgrounds[BuiltinElementIndex(arrayIndex, ROOM_BACKGROUND_COUNT)].index;
  return BuiltinAnswerNumber(result, Background_Exists(index) ? Measure(index) : 0);
}

template <auto Field>
bool GetViewField(CInstance*, int32_t arrayIndex, ScriptValue* result) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return BuiltinAnswerNumber(result, 0.0);
  return BuiltinAnswerNumber(result, double(room->views[BuiltinElementIndex(arrayIndex, ROOM_VIEW_COUNT)].*Field));
}
// View fields that shape the drawing mark the render state dirty.
template <auto Field, bool MarksRenderState = false>
bool SetViewField(CInstance*, int32_t arrayIndex, ScriptValue* value) {
  const double v = NumberOf(value);
  if (CRoom* room = CurrentRoom()) StoreNumber(room->views[BuiltinElementIndex(arrayIndex, ROOM_VIEW_COUNT)].*Field, v);
  if (MarksRenderState) MarkRenderStateDirty();
  return true;
}

bool GetViewCurrent(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, DrawState.viewCurrent);
}

// ---------------------------------------------------------------------------
// Input

bool GetMouseX(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, IO_DeviceMouseRoomX(0)); }
bool GetMouseY(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, IO_DeviceMouseRoomY(0)); }

template <int32_t (*Read)()>
bool GetInput(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, Read());
}
template <void (*Write)(int32_t)>
bool SetInput(CInstance*, int32_t, ScriptValue* value) {
  Write(BuiltinRound(NumberOf(value)));
  return true;
}

int32_t MouseLastButtonOfDevice0() { return IO_GetMouseLastButton(0); }
void SetMouseLastButtonOfDevice0(int32_t value) { IO_SetMouseLastButton(value, 0); }
int32_t MouseButtonOfDevice0() { return IO_GetMouseButton(0); }
void SetMouseButtonOfDevice0(int32_t value) { IO_SetMouseButton(value, 0); }

bool GetKeyboardLastChar(CInstance*, int32_t, ScriptValue* result) {
  char text[8] = {};
  char* cursor = text;
  EncodeUtf8Char(&cursor, uint32_t(IO_GetLastChar()));
  return AnswerText(result, text);
}
bool SetKeyboardLastChar(CInstance*, int32_t, ScriptValue* value) {
  if (const char* text = GetValueString(*value)) IO_SetLastChar(static_cast<unsigned char>(text[0]));
  return true;
}
bool GetKeyboardString(CInstance*, int32_t, ScriptValue* result) { return AnswerText(result, IO_GetKeyboardString()); }
bool SetKeyboardString(CInstance*, int32_t, ScriptValue* value) {
  IO_SetKeyboardString(GetValueString(*value));
  return true;
}

// ---------------------------------------------------------------------------
// Score, lives, health and their display

bool GetScore(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GameScore.score); }
bool SetScore(CInstance*, int32_t, ScriptValue* value) {
  GameScore.score = BuiltinRound(NumberOf(value));
  return true;
}
bool GetLives(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GameScore.lives); }
bool SetLives(CInstance*, int32_t, ScriptValue* value) {
  const int32_t old = GameScore.lives;
  GameScore.lives = BuiltinRound(NumberOf(value));
  if (old > 0 && GameScore.lives < 1) PerformEventAll(kOtherEvent, kOtherNoMoreLives);
  return true;
}
bool GetHealth(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GameScore.health); }
bool SetHealth(CInstance*, int32_t, ScriptValue* value) {
  const double old = GameScore.health;
  GameScore.health = NumberOf(value);
  if (old > 0.0 && GameScore.health <= 0.0) PerformEventAll(kOtherEvent, kOtherNoMoreHealth);
  return true;
}

template <bool GameScoreRecord::*Flag>
bool GetShowFlag(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, GameScore.*Flag ? 1.0 : 0.0);
}
template <bool GameScoreRecord::*Flag>
bool SetShowFlag(CInstance*, int32_t, ScriptValue* value) {
  StoreNumber(GameScore.*Flag, NumberOf(value));
  return true;
}
bool SetShowScore(CInstance* instance, int32_t arrayIndex, ScriptValue* value) {
  GameScore.scoreDisplayMarker = true;
  return SetShowFlag<&GameScoreRecord::showScore>(instance, arrayIndex, value);
}

template <SharedString* GameScoreRecord::*Caption>
bool GetCaption(CInstance*, int32_t, ScriptValue* result) {
  SetValueSharedString(*result, GameScore.*Caption);
  return true;
}
// A string value's shared text is kept (one more reference); other kinds
// leave the caption as it was.
template <SharedString* GameScoreRecord::*Caption>
bool SetCaption(CInstance*, int32_t, ScriptValue* value) {
  if (value->Kind() != KIND_STRING) return true;
  AddRefSharedString(value->string);
  UnrefSharedString(GameScore.*Caption);
  GameScore.*Caption = value->string;
  return true;
}

bool GetCursorSprite(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, CursorSprite); }
bool SetCursorSprite(CInstance*, int32_t, ScriptValue* value) {
  CursorSprite = BuiltinRound(NumberOf(value));
  return true;
}

// ---------------------------------------------------------------------------
// Game identity and folders

bool GetGameId(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, GameId); }
bool GetGameGuid(CInstance*, int32_t, ScriptValue* result) { return AnswerText(result, ""); }
bool GetGameDisplayName(CInstance*, int32_t, ScriptValue* result) { return AnswerText(result, GameDisplayName); }
bool GetGameProjectName(CInstance*, int32_t, ScriptValue* result) { return AnswerText(result, GameProjectName); }
bool GetGameSaveId(CInstance*, int32_t, ScriptValue* result) { return AnswerDirectory(result, GetSaveDirectory()); }
bool GetWorkingDirectory(CInstance*, int32_t, ScriptValue* result) {
  return AnswerDirectory(result, WorkingDirectory());
}
bool GetTempDirectory(CInstance*, int32_t, ScriptValue* result) { return AnswerDirectory(result, TempDirectory()); }
bool GetProgramDirectory(CInstance*, int32_t, ScriptValue* result) {
  return AnswerDirectory(result, HostFolderOf(HostExecutablePath()).c_str());
}

// ---------------------------------------------------------------------------
// Time and events

bool GetFps(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, FrameStatistics.fps); }
bool GetFpsReal(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, FrameStatistics.fpsReal);
}
bool GetCurrentTime(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, double(GetTimeMicroseconds() / 1000));
}

// A field of the broken-down current time, plus an offset (tm counts years
// from 1900 and months from 0).
template <int std::tm::*Field, int Offset = 0>
bool GetTimeField(CInstance*, int32_t, ScriptValue* result) {
  const std::tm now = CurrentBrokenDownTime();
  return BuiltinAnswerNumber(result, now.*Field + Offset);
}

template <int EventRecord::*Field>
bool GetEventField(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, CurrentEvent.*Field);
}

// ---------------------------------------------------------------------------
// Errors and drawing

bool GetErrorOccurred(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, GameErrorOccurred ? 1.0 : 0.0);
}
bool SetErrorOccurred(CInstance*, int32_t, ScriptValue* value) {
  GameErrorOccurred = NumberOf(value) >= 0.5;
  return true;
}
bool GetErrorLast(CInstance*, int32_t, ScriptValue* result) { return AnswerText(result, GetLastErrorText()); }
bool SetErrorLast(CInstance*, int32_t, ScriptValue* value) {
  if (value->Kind() == KIND_STRING) SetLastErrorText(GetValueString(*value));
  return true;
}

bool GetApplicationSurface(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, ApplicationSurface.id);
}
bool GetFontTexturePageSize(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, FontTexturePageSize);
}
bool SetFontTexturePageSize(CInstance*, int32_t, ScriptValue* value) {
  FontTexturePageSize = KVGI32(value, 0);
  return true;
}

// ---------------------------------------------------------------------------
// Registration

struct Row {
  const char* name;
  Getter getter;
  Setter setter;
};

template <int N>
constexpr Row ArgumentRow(const char* name) {
  return {name, GetArgumentN<N>, SetArgumentN<N>};
}

const Row kRows[] = {
    {"argument_relative", GetArgumentRelative, nullptr},
    {"argument", GetArgumentArray, SetArgumentArray},
    ArgumentRow<0>("argument0"),
    ArgumentRow<1>("argument1"),
    ArgumentRow<2>("argument2"),
    ArgumentRow<3>("argument3"),
    ArgumentRow<4>("argument4"),
    ArgumentRow<5>("argument5"),
    ArgumentRow<6>("argument6"),
    ArgumentRow<7>("argument7"),
    ArgumentRow<8>("argument8"),
    ArgumentRow<9>("argument9"),
    ArgumentRow<10>("argument10"),
    ArgumentRow<11>("argument11"),
    ArgumentRow<12>("argument12"),
    ArgumentRow<13>("argument13"),
    ArgumentRow<14>("argument14"),
    ArgumentRow<15>("argument15"),
    {"argument_count", GetArgumentCount, nullptr},
    {"debug_mode", GetDebugMode, nullptr},
    {"pointer_invalid", GetPointerInvalid, nullptr},
    {"pointer_null", GetPointerNull, nullptr},
    {"undefined", GetUndefined, nullptr},
    {"NaN", GetNaN, nullptr},
    {"infinity", GetInfinity, nullptr},
    {"room", GetRoom, SetRoom},
    {"room_first", GetRoomFirst, nullptr},
    {"room_last", GetRoomLast, nullptr},
    {"transition_kind", GetTransitionKind, SetTransitionKind},
    {"transition_steps", GetZero, IgnoreWrite},
    {"score", GetScore, SetScore},
    {"lives", GetLives, SetLives},
    {"health", GetHealth, SetHealth},
    {"game_id", GetGameId, nullptr},
    {"game_guid", GetGameGuid, nullptr},
    {"game_display_name", GetGameDisplayName, nullptr},
    {"game_project_name", GetGameProjectName, nullptr},
    {"game_save_id", GetGameSaveId, nullptr},
    {"working_directory", GetWorkingDirectory, nullptr},
    {"temp_directory", GetTempDirectory, nullptr},
    {"program_directory", GetProgramDirectory, nullptr},
    {"instance_count", GetInstanceCount, nullptr},
    {"instance_id", GetInstanceId, nullptr},
    {"room_width", GetRoomField<&CRoom::width>, SetRoomField<&CRoom::width>},
    {"room_height", GetRoomField<&CRoom::height>, SetRoomField<&CRoom::height>},
    {"room_caption", GetRoomCaption, SetRoomCaption},
    {"room_speed", GetRoomSpeed, SetRoomSpeed},
    {"room_persistent", GetRoomField<&CRoom::persistent>, SetRoomField<&CRoom::persistent>},
    {"background_color", GetRoomField<&CRoom::backgroundColour>, SetRoomField<&CRoom::backgroundColour>},
    {"background_colour", GetRoomField<&CRoom::backgroundColour>, SetRoomField<&CRoom::backgroundColour>},
    {"background_showcolor", GetRoomField<&CRoom::showBackgroundColour>, SetRoomField<&CRoom::showBackgroundColour>},
    {"background_showcolour", GetRoomField<&CRoom::showBackgroundColour>, SetRoomField<&CRoom::showBackgroundColour>},
    {"background_visible", GetBackgroundField<&RoomBackground::visible>, SetBackgroundField<&RoomBackground::visible>},
    {"background_foreground", GetBackgroundField<&RoomBackground::foreground>,
     SetBackgroundField<&RoomBackground::foreground>},
    {"background_index", GetBackgroundField<&RoomBackground::index>, SetBackgroundField<&RoomBackground::index>},
    {"background_x", GetBackgroundField<&RoomBackground::x>, SetBackgroundField<&RoomBackground::x>},
    {"background_y", GetBackgroundField<&RoomBackground::y>, SetBackgroundField<&RoomBackground::y>},
    {"background_width", GetBackgroundSize<Background_GetWidth>, nullptr},
    {"background_height", GetBackgroundSize<Background_GetHeight>, nullptr},
    {"background_htiled", GetBackgroundField<&RoomBackground::htiled>, SetBackgroundField<&RoomBackground::htiled>},
    {"background_vtiled", GetBackgroundField<&RoomBackground::vtiled>, SetBackgroundField<&RoomBackground::vtiled>},
    {"background_xscale", GetBackgroundField<&RoomBackground::xscale>, SetBackgroundField<&RoomBackground::xscale>},
    {"background_yscale", GetBackgroundField<&RoomBackground::yscale>, SetBackgroundField<&RoomBackground::yscale>},
    {"background_hspeed", GetBackgroundField<&RoomBackground::hspeed>, SetBackgroundField<&RoomBackground::hspeed>},
    {"background_vspeed", GetBackgroundField<&RoomBackground::vspeed>, SetBackgroundField<&RoomBackground::vspeed>},
    {"background_blend", GetBackgroundField<&RoomBackground::blend>, SetBackgroundField<&RoomBackground::blend>},
    {"background_alpha", GetBackgroundField<&RoomBackground::alpha>, SetBackgroundField<&RoomBackground::alpha>},
    {"view_enabled", GetRoomField<&CRoom::viewsEnabled>, SetRoomField<&CRoom::viewsEnabled>},
    {"view_current", GetViewCurrent, nullptr},
    {"view_visible", GetViewField<&RoomView::visible>, SetViewField<&RoomView::visible>},
    {"view_xview", GetViewField<&RoomView::xview>, SetViewField<&RoomView::xview, true>},
    {"view_yview", GetViewField<&RoomView::yview>, SetViewField<&RoomView::yview, true>},
    {"view_wview", GetViewField<&RoomView::wview>, SetViewField<&RoomView::wview, true>},
    {"view_hview", GetViewField<&RoomView::hview>, SetViewField<&RoomView::hview, true>},
    {"view_xport", GetViewField<&RoomView::xport>, SetViewField<&RoomView::xport, true>},
    {"view_yport", GetViewField<&RoomView::yport>, SetViewField<&RoomView::yport, true>},
    {"view_wport", GetViewField<&RoomView::wport>, SetViewField<&RoomView::wport, true>},
    {"view_hport", GetViewField<&RoomView::hport>, SetViewField<&RoomView::hport, true>},
    {"view_angle", GetViewField<&RoomView::angle>, SetViewField<&RoomView::angle, true>},
    {"view_hborder", GetViewField<&RoomView::hborder>, SetViewField<&RoomView::hborder>},
    {"view_vborder", GetViewField<&RoomView::vborder>, SetViewField<&RoomView::vborder>},
    {"view_hspeed", GetViewField<&RoomView::hspeed>, SetViewField<&RoomView::hspeed>},
    {"view_vspeed", GetViewField<&RoomView::vspeed>, SetViewField<&RoomView::vspeed>},
    {"view_object", GetViewField<&RoomView::object>, SetViewField<&RoomView::object>},
    {"view_surface_id", GetViewField<&RoomView::surfaceId>, SetViewField<&RoomView::surfaceId>},
    {"view_camera", GetViewField<&RoomView::camera>, SetViewField<&RoomView::camera>},
    {"mouse_x", GetMouseX, nullptr},
    {"mouse_y", GetMouseY, nullptr},
    {"mouse_button", GetInput<MouseLastButtonOfDevice0>, SetInput<SetMouseLastButtonOfDevice0>},
    {"mouse_lastbutton", GetInput<MouseButtonOfDevice0>, SetInput<SetMouseButtonOfDevice0>},
    {"keyboard_key", GetInput<IO_GetKey>, SetInput<IO_SetKey>},
    {"keyboard_lastkey", GetInput<IO_GetLastKey>, SetInput<IO_SetLastKey>},
    {"keyboard_lastchar", GetKeyboardLastChar, SetKeyboardLastChar},
    {"keyboard_string", GetKeyboardString, SetKeyboardString},
    {"cursor_sprite", GetCursorSprite, SetCursorSprite},
    {"show_score", GetShowFlag<&GameScoreRecord::showScore>, SetShowScore},
    {"show_lives", GetShowFlag<&GameScoreRecord::showLives>, SetShowFlag<&GameScoreRecord::showLives>},
    {"show_health", GetShowFlag<&GameScoreRecord::showHealth>, SetShowFlag<&GameScoreRecord::showHealth>},
    {"caption_score", GetCaption<&GameScoreRecord::captionScore>, SetCaption<&GameScoreRecord::captionScore>},
    {"caption_lives", GetCaption<&GameScoreRecord::captionLives>, SetCaption<&GameScoreRecord::captionLives>},
    {"caption_health", GetCaption<&GameScoreRecord::captionHealth>, SetCaption<&GameScoreRecord::captionHealth>},
    {"fps", GetFps, nullptr},
    {"fps_real", GetFpsReal, nullptr},
    {"current_time", GetCurrentTime, nullptr},
    {"current_year", GetTimeField<&std::tm::tm_year, 1900>, nullptr},
    {"current_month", GetTimeField<&std::tm::tm_mon, 1>, nullptr},
    {"current_day", GetTimeField<&std::tm::tm_mday>, nullptr},
    {"current_weekday", GetTimeField<&std::tm::tm_wday>, nullptr},
    {"current_hour", GetTimeField<&std::tm::tm_hour>, nullptr},
    {"current_minute", GetTimeField<&std::tm::tm_min>, nullptr},
    {"current_second", GetTimeField<&std::tm::tm_sec>, nullptr},
    {"event_type", GetEventField<&EventRecord::type>, nullptr},
    {"event_number", GetEventField<&EventRecord::number>, nullptr},
    {"event_object", GetEventField<&EventRecord::objectIndex>, nullptr},
    {"event_action", GetEventField<&EventRecord::actionIndex>, nullptr},
    {"secure_mode", GetZero, nullptr},
    {"error_occurred", GetErrorOccurred, SetErrorOccurred},
    {"error_last", GetErrorLast, SetErrorLast},
    {"application_surface", GetApplicationSurface, nullptr},
    {"font_texture_page_size", GetFontTexturePageSize, SetFontTexturePageSize},
};

}  // namespace

void RegisterGlobalBuiltinVariables() {
  FirstGlobalBuiltinVariable = BuiltinVariableCount();
  for (const Row& row : kRows) AddBuiltinVariable(row.name, row.getter, row.setter);
  RegisterKivoVariables();
}

void ResetGameScore() {
  UnrefSharedString(GameScore.captionScore);
  UnrefSharedString(GameScore.captionLives);
  UnrefSharedString(GameScore.captionHealth);
  GameScore = GameScoreRecord{0, 0, 0.0, true, false, false, false, nullptr, nullptr, nullptr};
}

// ---------------------------------------------------------------------------
// Folders

void ComputeWorkingDirectory(const char* dataFilePath) {
  if (workingDirectoryComputed) return;
  workingDirectoryComputed = true;
  const std::string path = dataFilePath != nullptr ? dataFilePath : "";
  size_t separator = path.rfind('/');
  if (separator == std::string::npos) separator = path.rfind('\\');
  if (separator == std::string::npos) {
    workingDirectory.clear();
    return;
  }
  workingDirectory = path.substr(0, separator + 1);
  static const char kRule[] = "#########################################################################";
  DebugConsole->Output("%s\n", kRule);
  DebugConsole->Output("####!!!!$$$$$$ pwd - %s\n", workingDirectory.c_str());
  DebugConsole->Output("%s\n", kRule);
}

const char* WorkingDirectory() { return workingDirectory.c_str(); }

void SetValueDirectoryText(ScriptValue& value, const char* text) {
  std::string directory = text != nullptr ? text : "";
  if (directory.empty() || (directory.back() != '/' && directory.back() != '\\')) directory += '\\';
  AssignValueString(value, directory.c_str());
}
