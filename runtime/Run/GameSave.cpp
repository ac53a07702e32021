// Saved games: writing the snapshot, queueing a load, and applying it in
// two phases: every block is first read into staged state (rooms built
// aside, globals held, the camera and virtual-key blocks checked), and only
// a snapshot that read whole replaces the running game.
#include "runtime/Run/GameSave.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/Buffer/IBuffer.h"
#include "runtime/Buffer/SaveFields.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/GlobalVariables.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int32_t kSaveBufferSize = 0x20000;
constexpr const char* kDefaultHealthCaption = "Health: ";

// The load queue: the buffer to load and the one to free after loading.
int32_t pendingLoadBuffer = -1;
int32_t temporaryLoadBuffer = -1;

struct RunState {
  int32_t gameId = 0;
  int32_t room = -1;
  int32_t roomChangeCode = ROOM_NONE;
  int32_t transitionKind = 0;
  int32_t score = 0;
  bool showScore = false;
  bool scoreMarker = false;
  std::string captionScore;
  int32_t lives = 0;
  bool showLives = false;
  std::string captionLives;
  double health = 0.0;
  bool showHealth = false;
  std::string captionHealth;
  int32_t cursorSprite = -1;
  int32_t stepCounter = 0;
  bool drawingEnabled = true;
};

const char* CaptionText(const SharedString* caption, const char* none) {
  return caption != nullptr && caption->text != nullptr ? caption->text : none;
}

void WriteRunState(IBuffer& out) {
  WriteSaveS32(out, GAME_SAVE_MARKER);
  WriteSaveS32(out, GameId);
  WriteSaveS32(out, CurrentRoomIndex);
  WriteSaveS32(out, NewRoomCode);
  WriteSaveS32(out, TransitionKind);
  WriteSaveS32(out, GameScore.score);
  WriteSaveFlag(out, GameScore.showScore);
  WriteSaveFlag(out, GameScore.scoreDisplayMarker);
  WriteSaveString(out, CaptionText(GameScore.captionScore, ""));
  WriteSaveS32(out, GameScore.lives);
  WriteSaveFlag(out, GameScore.showLives);
  WriteSaveString(out, CaptionText(GameScore.captionLives, ""));
  WriteSaveF64(out, GameScore.health);
  WriteSaveFlag(out, GameScore.showHealth);
  WriteSaveString(out, CaptionText(GameScore.captionHealth, kDefaultHealthCaption));
  WriteSaveS32(out, CursorSprite);
  WriteSaveS32(out, Step.stepCounter);
  WriteSaveFlag(out, Step.drawingEnabled);
}

bool ReadRunState(IBuffer& in, RunState& state) {
  int32_t marker = 0;
  if (!ReadSaveS32(in, marker) || marker != GAME_SAVE_MARKER) return false;
  return ReadSaveS32(in, state.gameId) && ReadSaveS32(in, state.room) && ReadSaveS32(in, state.roomChangeCode) &&
         ReadSaveS32(in, state.transitionKind) && ReadSaveS32(in, state.score) && ReadSaveFlag(in, state.showScore) &&
         ReadSaveFlag(in, state.scoreMarker) && ReadSaveString(in, state.captionScore) &&
         ReadSaveS32(in, state.lives) && ReadSaveFlag(in, state.showLives) &&
         ReadSaveString(in, state.captionLives) && ReadSaveF64(in, state.health) &&
         ReadSaveFlag(in, state.showHealth) && ReadSaveString(in, state.captionHealth) &&
         ReadSaveS32(in, state.cursorSprite) && ReadSaveS32(in, state.stepCounter) &&
         ReadSaveFlag(in, state.drawingEnabled);
}

void ReplaceCaption(SharedString*& caption, const std::string& text) {
  UnrefSharedString(caption);
  caption = SharedString_Create(text.c_str());
}

void ApplyRunState(const RunState& state) {
  NewRoomCode = state.roomChangeCode;
  TransitionKind = state.transitionKind;
  GameScore.score = state.score;
  GameScore.showScore = state.showScore;
  GameScore.scoreDisplayMarker = state.scoreMarker;
  ReplaceCaption(GameScore.captionScore, state.captionScore);
  GameScore.lives = state.lives;
  GameScore.showLives = state.showLives;
  ReplaceCaption(GameScore.captionLives, state.captionLives);
  GameScore.health = state.health;
  GameScore.showHealth = state.showHealth;
  ReplaceCaption(GameScore.captionHealth, state.captionHealth);
  CursorSprite = state.cursorSprite;
  Step.stepCounter = state.stepCounter;
  Step.drawingEnabled = state.drawingEnabled;
}

// The running rooms of a snapshot, built aside; freed without events when
// the load is abandoned.
struct StagedRooms {
  std::vector<CRoom*> slots;
  int32_t lastInstanceId = 0;
  int32_t lastTileId = 0;

  StagedRooms() = default;
  StagedRooms(const StagedRooms&) = delete;
  StagedRooms& operator=(const StagedRooms&) = delete;
  ~StagedRooms() {
    for (CRoom* room : slots) DiscardRoom(room);
  }
  static void DiscardRoom(CRoom* room) {
    if (room == nullptr) return;
    room->Clear();
    delete room;
  }
  std::vector<CRoom*> Release() { return std::move(slots); }
};

// The tile id counter moves while tiles are read; it is put back after
// every room (and finally set from the snapshot when the load applies).
bool ReadRooms(IBuffer& in, int32_t currentRoom, StagedRooms& staged) {
  int32_t count = 0;
  if (!ReadSaveS32(in, count) || count < 0 || int64_t(count) > in.BytesLeft() / 4) return false;
  if (!ReadSaveS32(in, staged.lastInstanceId) || !ReadSaveS32(in, staged.lastTileId)) return false;
  staged.slots.assign(size_t(count), nullptr);
  const int32_t liveTileId = LastTileId;
  for (int32_t slot = 0; slot < count; ++slot) {
    bool present = false;
    if (!ReadSaveFlag(in, present)) return false;
    if (!present) continue;
    staged.slots[size_t(slot)] = new CRoom();
    const bool whole = staged.slots[size_t(slot)]->ReadState(in, slot == currentRoom);
    LastTileId = liveTileId;
    if (!whole) return false;
  }
  return currentRoom >= 0 && currentRoom < count && staged.slots[size_t(currentRoom)] != nullptr;
}

bool AnyRoomUsesPhysics() {
  for (int32_t slot = 0; slot < RunningRoomSlotCount(); ++slot) {
    const CRoom* room = RunningRoom(slot);
    if (room != nullptr && room->RoomUsesPhysics()) return true;
  }
  return false;
}

int32_t Position(IBuffer& buffer) { return buffer.Seek(eBuffer_SeekRelative, 0); }

// The bytes one saved camera takes, measured once from the camera's own
// writer.
int64_t SavedCameraBytes() {
  static const int64_t bytes = [] {
    std::unique_ptr<IBuffer> scratch(NewBuffer(512, eBuffer_Grow, 1));
    Camera camera;
    Camera_Write(&camera, scratch.get());
    return int64_t(scratch->usedSize);
  }();
  return bytes;
}

// Reads past the camera block without touching the cameras; false when it
// is cut short or its count cannot be right.
bool SkipSavedCameras(IBuffer& in) {
  int32_t count = 0;
  if (!ReadSaveS32(in, count) || count < 0 || int64_t(count) > in.BytesLeft() / 4) return false;
  for (int32_t slot = 0; slot < count; ++slot) {
    bool present = false;
    if (!ReadSaveFlag(in, present)) return false;
    if (!present) continue;
    if (in.BytesLeft() < SavedCameraBytes()) return false;
    Camera scratch;
    Camera_Read(&scratch, &in);
  }
  return true;
}

// Reads past the virtual-key block (its tag, a count, and records of two
// 16-bit and ten 32-bit values) without touching the keys.
bool SkipSavedVirtualKeys(IBuffer& in) {
  constexpr int32_t kShorts = 2, kWords = 10;
  constexpr int64_t kRecordBytes = kShorts * 2 + kWords * 4;
  int32_t tag = 0, count = 0;
  if (!ReadSaveS32(in, tag) || tag != GAME_SAVE_MARKER || !ReadSaveS32(in, count)) return false;
  if (count < 0 || int64_t(count) > in.BytesLeft() / kRecordBytes) return false;
  double skipped = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    for (int s = 0; s < kShorts; ++s) {
      if (!ReadSaveNumber(in, eBuffer_S16, skipped)) return false;
    }
    for (int w = 0; w < kWords; ++w) {
      if (!ReadSaveNumber(in, eBuffer_S32, skipped)) return false;
    }
  }
  return true;
}

void FreeTemporaryBuffer() {
  if (temporaryLoadBuffer >= 0) Buffer_Free(temporaryLoadBuffer);
  temporaryLoadBuffer = -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Saving

bool WriteGameSnapshot(IBuffer& out) {
  if (AnyRoomUsesPhysics()) {
    ShowErrorMessage("ERROR: game_save unavailable for rooms using physics", true);
    return false;
  }
  WriteRunState(out);
  WriteGlobalsToSave(out);
  CameraManager_Write(&out);
  const int32_t slots = RunningRoomSlotCount();
  WriteSaveS32(out, slots);
  WriteSaveS32(out, LastInstanceId);
  WriteSaveS32(out, LastTileId);
  for (int32_t slot = 0; slot < slots; ++slot) {
    CRoom* room = RunningRoom(slot);
    WriteSaveFlag(out, room != nullptr);
    if (room != nullptr) room->WriteState(out);
  }
  VirtualKey_Save(out);
  QueueGameFlowDebugMessage("Save game");
  return true;
}

bool SaveGameToBuffer(int32_t bufferIndex) {
  IBuffer* buffer = GetBufferByIndex(bufferIndex);
  return buffer != nullptr && WriteGameSnapshot(*buffer);
}

bool SaveGame(const char* name) {
  IBuffer* buffer = NewBuffer(kSaveBufferSize, eBuffer_Grow, 1);
  bool saved = WriteGameSnapshot(*buffer);
  if (saved && !SaveFileData(name, buffer->data, buffer->usedSize)) {
    OutputConsole->Output("WARNING: Game save failed, could not write %s\n", name != nullptr ? name : "");
    saved = false;
  }
  delete buffer;
  return saved;
}

// ---------------------------------------------------------------------------
// Loading

void LoadGame(const char* name) {
  if (name == nullptr) {
    OutputConsole->Output("WARNING: Game load failed, null filename passed\n");
    return;
  }
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(name) ? LoadFileFromSaveArea(name, &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(name)) bytes = LoadFileFromBundle(name, &size);
  if (bytes == nullptr || size > kBufferMaxSize) {
    MEM_FREE(bytes);
    OutputConsole->Output("WARNING: Game load failed, %s not found\n", SaveAreaPathOf(name).c_str());
    return;
  }
  const int32_t index = CreateBufferFromMemory(bytes, int32_t(size), true);
  if (!QueueGameLoad(index)) {
    Buffer_Free(index);
    return;
  }
  temporaryLoadBuffer = index;
}

bool QueueGameLoad(int32_t bufferIndex) {
  if (temporaryLoadBuffer >= 0 || pendingLoadBuffer >= 0) {
    OutputConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
    return false;
  }
  if (GetBufferByIndex(bufferIndex) == nullptr) {
    OutputConsole->Output("WARNING: No buffer available for %d\n", bufferIndex);
    return false;
  }
  pendingLoadBuffer = bufferIndex;
  QueueGameFlowDebugMessage("Load game");
  return true;
}

bool ApplyPendingGameLoad() {
  if (pendingLoadBuffer < 0) return false;
  const int32_t index = pendingLoadBuffer;
  pendingLoadBuffer = -1;
  IBuffer* buffer = GetBufferByIndex(index);
  const bool loaded = buffer != nullptr && ApplyGameSnapshot(*buffer);
  FreeTemporaryBuffer();
  return loaded;
}

void LoadPendingGame() {}

bool ApplyGameSnapshot(IBuffer& in) {
  // Phase 1: read everything aside.
  RunState state;
  PendingGlobals globals;
  StagedRooms rooms;
  int32_t cameraBlock = 0;
  int32_t virtualKeyBlock = 0;
  const bool whole = ReadRunState(in, state) && globals.Read(in) && (cameraBlock = Position(in), true) &&
                     SkipSavedCameras(in) && ReadRooms(in, state.room, rooms) &&
                     (virtualKeyBlock = Position(in), true) && SkipSavedVirtualKeys(in);
  if (!whole) {
    OutputConsole->Output("WARNING: Game load failed, the saved game is damaged or cut short\n");
    return false;
  }

  // Phase 2: replace the running game.
  globals.Apply();
  in.Seek(eBuffer_SeekStart, cameraBlock);
  CameraManager_Read(&in);
  CarriedInstances_Free();
  ReplaceRunningRooms(rooms.Release(), state.room);
  SetLastInstanceId(rooms.lastInstanceId);
  SetLastTileId(rooms.lastTileId);
  ResizeWindowToRoom(CurrentRoom());
  ApplyRunState(state);
  in.Seek(eBuffer_SeekStart, virtualKeyBlock);
  VirtualKey_Load(in);
  return true;
}
