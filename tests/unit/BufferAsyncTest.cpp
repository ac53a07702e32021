// Asynchronous buffer saves and loads: requests, groups, the work of the
// asynchronous pass and the ev_save_load event it raises.
#include "runtime/Buffer/BufferAsync.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Buffer.h"
#include "runtime/IO/AsyncRequests.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

// One event the asynchronous pass ran: its subtype and async_load's map
// read while the event ran.
struct SeenEvent {
  int subtype;
  double id, status, error;
};
std::vector<SeenEvent> seenEvents;

double MapNumber(int32_t map, const char* key) {
  CDS_Map* found = FindDsMap(map);
  if (found == nullptr) return -99;
  ScriptValue name = MakeUndefinedValue();
  AssignValueString(name, key);
  const MapEntry* entry = found->Find(name);
  FreeValue(name);
  return entry != nullptr ? entry->value.real : -99;
}

void RecordEvent(int subtype, int32_t map) {
  seenEvents.push_back({subtype, MapNumber(map, "id"), MapNumber(map, "status"), MapNumber(map, "error")});
}

class BufferAsyncTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("buffer_create", &index)) RegisterBufferFunctions();
    Buffer_DeleteAll();
    BufferAsync_Reset();
    DropAsyncRequests();
    seenEvents.clear();
    SetAsyncEventObserver(RecordEvent);
    savedDebug_ = DebugConsole;
    DebugConsole = &console_;
  }
  void TearDown() override {
    DropAsyncRequests();
    BufferAsync_Reset();
    Buffer_DeleteAll();
    ResetDsTables();
    SetAsyncEventObserver(nullptr);
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  // A fixed buffer holding the text.
  static int BufferWith(const char* text) {
    const int buffer = int(CallBuiltin("buffer_create", {int(std::strlen(text)), eBuffer_Fixed, 1}).Real());
    CallBuiltin("buffer_write", {buffer, eBuffer_Text, text});
    return buffer;
  }
  static std::string Contents(int buffer) {
    const IBuffer* b = GetBufferByIndex(buffer);
    return std::string(reinterpret_cast<const char*>(b->data), size_t(b->size));
  }

 private:
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(BufferAsyncTest, SaveOutsideAGroupLandsAtTheNextPass) {
  const int buffer = BufferWith("0123456789abcdef");
  const int id = int(CallBuiltin("buffer_save_async", {buffer, "slot.sav", 0, 16}).Real());
  EXPECT_GE(id, 0);
  // Later changes to the buffer do not reach the file.
  CallBuiltin("buffer_poke", {buffer, 0, eBuffer_U8, 'X'});
  EXPECT_FALSE(std::filesystem::exists(Save() + "default/slot.sav"));
  ProcessAsyncEvents();
  EXPECT_EQ(ReadFileBytes(Save() + "default/slot.sav"), "0123456789abcdef");
  ASSERT_EQ(seenEvents.size(), 1u);
  EXPECT_EQ(seenEvents[0].subtype, kEventSaveLoad);
  EXPECT_EQ(seenEvents[0].id, id);
  EXPECT_EQ(seenEvents[0].status, 1);
  EXPECT_EQ(seenEvents[0].error, 0);
  EXPECT_EQ(CountAsyncRequests(), 0);
  EXPECT_EQ(CountDsMaps(), 0);  // the result map went with the event
}

TEST_F(BufferAsyncTest, AGroupSavesItsFilesTogetherInItsFolder) {
  const int first = BufferWith("first");
  const int second = BufferWith("second");
  CallBuiltin("buffer_async_group_begin", {"slot1"});
  EXPECT_EQ(CallBuiltin("buffer_save_async", {first, "a.dat", 0, 5}).Real(), -1);
  EXPECT_EQ(CallBuiltin("buffer_save_async", {second, "b.dat", 0, 6}).Real(), -1);
  const int id = int(CallBuiltin("buffer_async_group_end", {}).Real());
  EXPECT_GE(id, 0);
  EXPECT_FALSE(BufferAsyncGroupOpen());
  ProcessAsyncEvents();
  EXPECT_EQ(ReadFileBytes(Save() + "slot1/a.dat"), "first");
  EXPECT_EQ(ReadFileBytes(Save() + "slot1/b.dat"), "second");
  ASSERT_EQ(seenEvents.size(), 1u);
  EXPECT_EQ(seenEvents[0].id, id);
}

TEST_F(BufferAsyncTest, GroupFilesAreDoneInReverseCallOrder) {
  WriteFileBytes(root_ / "save" / "order" / "one", "first call");
  WriteFileBytes(root_ / "save" / "order" / "two", "second");
  const int target = int(CallBuiltin("buffer_create", {0, eBuffer_Grow, 1}).Real());
  CallBuiltin("buffer_async_group_begin", {"order"});
  CallBuiltin("buffer_load_async", {target, "one", 0, -1});
  CallBuiltin("buffer_load_async", {target, "two", 0, -1});
  CallBuiltin("buffer_async_group_end", {});
  EXPECT_EQ(CountAsyncRequests(), 1);
  ProcessAsyncEvents();
  // "two" went in first, then "one" over it.
  EXPECT_EQ(Contents(target), "first call");
  EXPECT_EQ(GetBufferByIndex(target)->useCount, 0);
}

TEST_F(BufferAsyncTest, SaveRangesAreClippedToTheBuffer) {
  const int buffer = BufferWith("abcd");
  CallBuiltin("buffer_save_async", {buffer, "long.sav", 2, 1000});
  CallBuiltin("buffer_save_async", {buffer, "minus.sav", 0, -1});
  CallBuiltin("buffer_save_async", {buffer, "before.sav", -2, 4});
  ProcessAsyncEvents();
  EXPECT_EQ(ReadFileBytes(Save() + "default/long.sav"), "cd");
  EXPECT_EQ(ReadFileBytes(Save() + "default/minus.sav"), "");
  EXPECT_EQ(ReadFileBytes(Save() + "default/before.sav"), "ab");
}

TEST_F(BufferAsyncTest, LoadFindsTheGroupFolderOrTheBareName) {
  WriteFileBytes(root_ / "save" / "plain.dat", "plain file");
  WriteFileBytes(root_ / "save" / "default" / "grouped.dat", "in the folder");
  const int target = int(CallBuiltin("buffer_create", {0, eBuffer_Grow, 1}).Real());
  const int id = int(CallBuiltin("buffer_load_async", {target, "plain.dat", 0, -1}).Real());
  EXPECT_GE(id, 0);
  EXPECT_EQ(GetBufferByIndex(target)->useCount, 1);
  ProcessAsyncEvents();
  EXPECT_EQ(Contents(target), "plain file");
  EXPECT_EQ(GetBufferByIndex(target)->useCount, 0);
  EXPECT_EQ(seenEvents.back().status, 1);

  const int other = int(CallBuiltin("buffer_create", {0, eBuffer_Grow, 1}).Real());
  CallBuiltin("buffer_load_async", {other, "grouped.dat", 0, -1});
  ProcessAsyncEvents();
  EXPECT_EQ(Contents(other), "in the folder");
}

TEST_F(BufferAsyncTest, LoadIntoASmallFixedBufferTakesWhatFits) {
  WriteFileBytes(root_ / "save" / "big.dat", "0123456789");
  const int target = int(CallBuiltin("buffer_create", {4, eBuffer_Fixed, 1}).Real());
  CallBuiltin("buffer_load_async", {target, "big.dat", 1, -1});
  ProcessAsyncEvents();
  EXPECT_EQ(Contents(target), std::string("\0" "012", 4));
  EXPECT_EQ(seenEvents.back().status, 1);
}

TEST_F(BufferAsyncTest, AMissingFileFailsAndGivesTheBufferBack) {
  const int target = int(CallBuiltin("buffer_create", {4, eBuffer_Fixed, 1}).Real());
  CallBuiltin("buffer_load_async", {target, "missing.dat", 0, -1});
  CallBuiltin("buffer_delete", {target});
  EXPECT_EQ(LastError(), "Cannot delete buffer, it's in use by 1 others");
  ProcessAsyncEvents();
  EXPECT_EQ(seenEvents.back().status, 0);
  EXPECT_EQ(GetBufferByIndex(target)->useCount, 0);
  CallBuiltin("buffer_delete", {target});
  EXPECT_EQ(GetBufferByIndex(target), nullptr);
}

TEST_F(BufferAsyncTest, GroupRulesAreEnforced) {
  struct Step {
    const char* name;
    std::vector<Arg> args;
  };
  struct Case {
    std::vector<Step> steps;
    const char* message;
  } cases[] = {
      {{{"buffer_async_group_begin", {"has space"}}}, "Group name should not contain whitespace or slash characters."},
      {{{"buffer_async_group_begin", {"a/b"}}}, "Group name should not contain whitespace or slash characters."},
      {{{"buffer_async_group_begin", {"one"}}, {"buffer_async_group_begin", {"two"}}},
       "only one buffer group at a time"},
      {{{"buffer_async_group_end", {}}}, "no matching buffer_group_begin"},
      {{{"buffer_async_group_begin", {"empty"}}, {"buffer_async_group_end", {}}}, "no content in group to save"},
      {{{"buffer_save_async", {99, "x", 0, 1}}}, "Illegal Buffer Index 99"},
  };
  for (const Case& c : cases) {
    BufferAsync_Reset();
    ClearErrors();
    for (const Step& step : c.steps) CallBuiltin(step.name, step.args);
    EXPECT_EQ(LastError(), c.message);
  }
  // The empty group was closed all the same.
  BufferAsync_Reset();
  CallBuiltin("buffer_async_group_begin", {"empty"});
  CallBuiltin("buffer_async_group_end", {});
  EXPECT_FALSE(BufferAsyncGroupOpen());
}

TEST_F(BufferAsyncTest, SavesAndLoadsDoNotMixInAGroup) {
  const int buffer = BufferWith("data");
  CallBuiltin("buffer_async_group_begin", {"mixed"});
  CallBuiltin("buffer_save_async", {buffer, "a", 0, 4});
  EXPECT_EQ(CallBuiltin("buffer_load_async", {buffer, "b", 0, -1}).Real(), -1);
  EXPECT_EQ(LastError(), "mixing async save and loads in the same group");
  EXPECT_EQ(GetBufferByIndex(buffer)->useCount, 0);  // nothing was queued
}

TEST_F(BufferAsyncTest, ALoadGroupMayNotMixBundleAndSaveAreaFiles) {
  WriteFileBytes(root_ / "game" / "shipped1.dat", "s1");
  WriteFileBytes(root_ / "game" / "shipped2.dat", "s2");
  WriteFileBytes(root_ / "save" / "saved.dat", "sv");
  const int a = int(CallBuiltin("buffer_create", {0, eBuffer_Grow, 1}).Real());
  const int b = int(CallBuiltin("buffer_create", {0, eBuffer_Grow, 1}).Real());

  CallBuiltin("buffer_async_group_begin", {"g"});
  CallBuiltin("buffer_load_async", {a, "shipped1.dat", 0, -1});
  CallBuiltin("buffer_load_async", {b, "saved.dat", 0, -1});
  EXPECT_EQ(CallBuiltin("buffer_async_group_end", {}).Real(), -1);
  EXPECT_EQ(LastError(), "Do not mix buffer loads from bundle and savedata in one group.");
  EXPECT_TRUE(console_.Contains("LOAD: numFiles 2, numBundleFiles 1\n"));
  EXPECT_EQ(GetBufferByIndex(a)->useCount, 0);  // the refused loads gave their buffers back
  EXPECT_EQ(CountAsyncRequests(), 0);

  ClearErrors();
  CallBuiltin("buffer_async_group_begin", {"g"});
  CallBuiltin("buffer_load_async", {a, "shipped1.dat", 0, -1});
  CallBuiltin("buffer_load_async", {b, "shipped2.dat", 0, -1});
  EXPECT_GE(CallBuiltin("buffer_async_group_end", {}).Real(), 0);
  ProcessAsyncEvents();
  EXPECT_EQ(Contents(a), "s1");
  EXPECT_EQ(Contents(b), "s2");
  EXPECT_EQ(seenEvents.back().status, 1);
}

TEST_F(BufferAsyncTest, FileNamesCannotClimbOutOfTheSaveArea) {
  const int buffer = BufferWith("evil");
  CallBuiltin("buffer_save_async", {buffer, "../../outside/evil.dat", 0, 4});
  ProcessAsyncEvents();
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "evil.dat"));
  EXPECT_EQ(seenEvents.back().status, 0);
}

TEST_F(BufferAsyncTest, GroupOptions) {
  EXPECT_EQ(CallBuiltin("buffer_async_group_option", {"showdialog", MakeBoolValue(false)}).Real(), 1);
  EXPECT_FALSE(GetBufferAsyncOptions().showDialog);
  EXPECT_EQ(CallBuiltin("buffer_async_group_option", {"subtitle", "Slot"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("buffer_async_group_option", {"savepadindex", 2}).Real(), 0);
  EXPECT_EQ(GetBufferAsyncOptions().savePadIndex, 2);
  EXPECT_EQ(CallBuiltin("buffer_async_group_option", {"ShowDialog", 1}).Real(), 0);
  EXPECT_TRUE(console_.Contains("unknown option ShowDialog passed to F_BUFFER_Async_Group_Option\n"));

  // accountindex lasts until the next group ends.
  CallBuiltin("buffer_async_group_option", {"accountindex", 3});
  const int buffer = BufferWith("z");
  CallBuiltin("buffer_async_group_begin", {"acc"});
  CallBuiltin("buffer_save_async", {buffer, "z", 0, 1});
  CallBuiltin("buffer_async_group_end", {});
  EXPECT_EQ(GetBufferAsyncOptions().accountIndex, -1);

  // A folder outside the save area is never admitted.
  CallBuiltin("buffer_async_group_option", {"temprloc", Outside().c_str()});
  EXPECT_FALSE(AllowList_Contains(SaveAreaAllowList, (Outside() + "x.dat").c_str()));
}

}  // namespace
