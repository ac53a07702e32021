// Game objects with compiled test events that log: a script table of
// handlers that record each call (which handler, the running event as the
// dispatcher set it, self and other) and may run a test's own action, and
// the loading of objects written by the data-file writer.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Code/CCode.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "tests/support/GameDataFixtures.h"

namespace eventtest {

constexpr int kHandlerCount = 16;

struct HandlerCall {
  int handler;  // the code index of the handler that ran
  int type;
  int number;
  int objectIndex;  // event_object while it ran
  CInstance* self;
  CInstance* other;
  bool operator==(const HandlerCall&) const = default;
};

inline std::vector<HandlerCall>& Log() {
  static std::vector<HandlerCall> log;
  return log;
}

// What a handler does after logging itself (nothing when empty).
using HandlerAction = std::function<void(CInstance* self, CInstance* other)>;
inline std::array<HandlerAction, kHandlerCount>& Actions() {
  static std::array<HandlerAction, kHandlerCount> actions;
  return actions;
}

template <int N>
void LoggingHandler(CInstance* self, CInstance* other) {
  Log().push_back({N, CurrentEvent.type, CurrentEvent.number, CurrentEvent.objectIndex, self, other});
  if (Actions()[N]) Actions()[N](self, other);
}

template <int... N>
constexpr std::array<ScriptTableEntry, sizeof...(N)> MakeHandlerTable(std::integer_sequence<int, N...>) {
  return {ScriptTableEntry{"tsl_Object_test_Handler", LoggingHandler<N>}...};
}
// Code index N runs LoggingHandler<N>.
inline constexpr std::array<ScriptTableEntry, kHandlerCount> kHandlerTable =
    MakeHandlerTable(std::make_integer_sequence<int, kHandlerCount>());

// An event owned by the object, running handler `handler`.
inline void AddHandler(CGameObject& object, int32_t type, int32_t subtype, int handler) {
  CEvent* event = new CEvent();
  event->code = new CCode(handler, 0);
  object.AddOwnEvent(type, subtype, event);
}

// The handlers logged since the last Clear, in order.
inline std::vector<int> LoggedHandlers() {
  std::vector<int> handlers;
  for (const HandlerCall& call : Log()) handlers.push_back(call.handler);
  return handlers;
}

// Object tests: the compiled handler table in place, no objects, a clean
// log; everything undone afterwards.
class ObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;
    NewRoomCode = ROOM_NONE;
    SetCompiledScriptTable(kHandlerTable.data(), kHandlerCount);
    Object_Init();
    Log().clear();
    for (HandlerAction& action : Actions()) action = nullptr;
  }
  void TearDown() override {
    Object_Init();
    for (HandlerAction& action : Actions()) action = nullptr;
    Log().clear();
    SetCompiledScriptTable(nullptr, 0);
    ResetGameHeader();
    NewRoomCode = ROOM_NONE;
  }

  // An object at `index`, named, with a parent index (linked later).
  CGameObject& MakeObject(int32_t index, const char* name, int32_t parentIndex = -1) {
    CGameObject* object = new CGameObject(index);
    object->SetName(name);
    object->parentIndex = parentIndex;
    SetObject(object);
    return *object;
  }

  // Writes the objects with the data-file writer (header format `format`)
  // and hands the image's "OBJT" chunk to its reader; answers the reader's
  // result. `edit` may damage the image first (offsets from the payload).
  bool LoadObjects(std::vector<std::optional<datawriter::ObjectDescription>> objects, int format = 17,
                   const std::function<void(std::vector<uint8_t>&, uint32_t payload)>& edit = nullptr) {
    datawriter::GameDescription game = fixtures::MinimalGame();
    game.header->formatVersion = uint8_t(format);
    datawriter::AddObjectChunk(game, std::move(objects));
    image_ = fixtures::WriteImage(game);
    const std::optional<fixtures::ChunkLocation> where = fixtures::FindChunk(image_, "OBJT");
    if (!where) {
      ADD_FAILURE() << "the writer wrote no OBJT chunk";
      return false;
    }
    if (edit) edit(image_, where->payloadOffset);
    GameHeader.formatVersion = format;
    const DataView image(image_.data(), uint32_t(image_.size()));
    Chunk chunk{CHUNK_OBJT, where->payloadOffset, DataView()};
    image.Sub(where->payloadOffset, where->payloadLength, chunk.payload);
    return FindChunkReader(CHUNK_OBJT)(chunk, image);
  }

  std::vector<uint8_t> image_;
};

}  // namespace eventtest
