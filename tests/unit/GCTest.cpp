// The collector: the barrier and remembered sets, roots, dispose methods,
// promotion and the schedule, the collector thread's hand-over, and marking
// of deep and cyclic structures.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "runtime/ScriptObjects/GCHandover.h"
#include "runtime/ScriptObjects/ObjectRuntimeText.h"
#include "tests/unit/ScriptObjectTestSupport.h"

namespace {

class GCTest : public ScriptObjectFixture {};

class GCOffTest : public ScriptObjectFixture {
 protected:
  GCOffTest() { collectorOn_ = false; }
};

// A struct is freed when the collector hands it to the object pool (or, for
// a batch, to the emptied chain): either way it leaves the table.
bool WasFreed(KVObjectBase* object) { return object->tableIndex < 0; }

void CollectYoung(int times = 1) {
  for (int i = 0; i < times; ++i) GC_Collect(0, GCFrame++, true);
}

// ---------------------------------------------------------------------------
// Switch

TEST_F(GCOffTest, EveryOperationDoesNothingWhileOff) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* young = NewStruct();
  WriteBarrier(global, young);
  EXPECT_EQ(GCGenerations[0].rememberedSet->Count(), 0u);
  PushGCOwner(global);
  EXPECT_EQ(CurrentGCOwner(), nullptr);
  PopGCOwner();
  KVObjectBase* garbage = NewStruct();
  GC_FrameStep();
  EXPECT_TRUE(IsRegistered(garbage));
  EXPECT_EQ(GCFrame, 0);
}

// ---------------------------------------------------------------------------
// Reachability

TEST_F(GCTest, AYoungStructKeptOnlyInAGlobalSurvivesYoungCollections) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* kept = NewStruct();
  SetRealMember(kept, "hp", 42.0);
  SetMember(global, "player", kept);
  EXPECT_EQ(GCGenerations[0].rememberedSet->Lookup(kept) != nullptr, true);
  KVObjectBase* garbage = NewStruct();

  CollectYoung(5);
  EXPECT_TRUE(IsRegistered(kept));
  EXPECT_DOUBLE_EQ(RealMember(kept, "hp"), 42.0);
  EXPECT_TRUE(WasFreed(garbage));
}

TEST_F(GCTest, AGenerationOneObjectHeldByTheOldestSurvivesAGenerationTwoCollection) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* middle = NewStruct();
  middle->generation = 1;
  GCGenerations[1].lowestIndex = std::min(GCGenerations[1].lowestIndex, middle->tableIndex);
  GCGenerations[1].highestIndex = std::max(GCGenerations[1].highestIndex, middle->tableIndex);
  SetMember(global, "middle", middle);
  // The owner is remembered by every generation between the two.
  EXPECT_NE(GCGenerations[1].rememberedSet->Lookup(middle), nullptr);
  EXPECT_NE(GCGenerations[2].rememberedSet->Lookup(global), nullptr);
  GlobalScope = nullptr;  // only the barrier's records keep it now
  GC_Collect(2, GCFrame++, true);
  EXPECT_TRUE(IsRegistered(middle));
}

TEST_F(GCTest, StructsInArraysAndMethodScopesAreReached) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* inArray = NewStruct();
  KVObjectBase* inNested = NewStruct();
  KVObjectBase* inScope = NewStruct();
  // global.list = [inArray, [inNested, <the same list again>]]
  ScriptValue* list = global->MemberByName("list");
  *list = MakeUndefinedValue();
  {
    GCOwnerScope owner(global);
    ScriptValue* first = GetArrayElementForWrite(*list, 0);
    CopyValue(*first, MakeObjectValue(inArray));
    ScriptValue* second = GetArrayElementForWrite(*list, 1);
    ScriptValue* nested = GetArrayElementForWrite(*second, 0);
    CopyValue(*nested, MakeObjectValue(inNested));
    CopyValue(*GetArrayElementForWrite(*second, 1), *list);
  }
  ScriptValue method;
  SetValueNewScriptRef(method);
  static_cast<CScriptRef*>(method.object)->scope = MakeObjectValue(inScope);
  SetMember(global, "method", method.object);

  CollectYoung(2);
  // Full collections reach them only through the global object's members.
  for (int i = 0; i < 3; ++i) GC_Collect(3, GCFrame++, true);
  EXPECT_TRUE(IsRegistered(inArray));
  EXPECT_TRUE(IsRegistered(inNested));
  EXPECT_TRUE(IsRegistered(inScope));
  EXPECT_TRUE(IsRegistered(method.object));
  EXPECT_EQ(inNested->generation, 2);
}

const GCRootProvider* ProviderUnderTest = nullptr;
KVObjectBase* ProvidedRoot = nullptr;
void VisitProvidedRoot(GCRootVisit visit, void* context) { visit(ProvidedRoot, context); }
const GCRootProvider TestProvider = {"test instances", VisitProvidedRoot};

TEST_F(GCTest, RegisteredProvidersAndValueRootsKeepTheirObjects) {
  ProvidedRoot = NewStruct();
  KVObjectBase* child = NewStruct();
  SetMember(ProvidedRoot, "child", child);
  GC_RegisterRootProvider(&TestProvider);
  GC_RegisterRootProvider(&TestProvider);  // twice changes nothing
  ScriptValue held = MakeObjectValue(NewStruct());
  GC_AddValueRoot(&held);

  CollectYoung(2);
  EXPECT_TRUE(IsRegistered(ProvidedRoot));
  EXPECT_TRUE(IsRegistered(child));
  EXPECT_TRUE(IsRegistered(held.object));

  GC_UnregisterRootProvider(&TestProvider);
  GC_RemoveValueRoot(&held);
  CollectYoung();
  EXPECT_TRUE(WasFreed(ProvidedRoot));
  EXPECT_TRUE(WasFreed(child));
  EXPECT_TRUE(WasFreed(held.object));
}

KVObjectBase* DsHeld = nullptr;
int DsLockDepth = 0;
bool DsHookSawLock = false;
void DsPushRoots(GCGeneration* generation) {
  DsHookSawLock = DsLockDepth == 1;
  GC_PushValueRoot(MakeObjectValue(DsHeld), generation);
}
void DsMark(uint32_t* bitmap, int32_t bitCount) { GC_MarkValue(MakeObjectValue(DsHeld), bitmap, bitCount); }
void DsLock() { ++DsLockDepth; }
void DsUnlock() { --DsLockDepth; }

TEST_F(GCTest, DataStructureHooksRunUnderTheirLock) {
  DsHeld = NewStruct();
  GC_RegisterDsLock(DsLock, DsUnlock);
  GC_RegisterDsCollectorHooks(1, {DsPushRoots, DsMark});
  CollectYoung();
  EXPECT_TRUE(DsHookSawLock);
  EXPECT_EQ(DsLockDepth, 0);
  EXPECT_TRUE(IsRegistered(DsHeld));
  EXPECT_FALSE(GC_CollectUnreachable(DsHeld));
  GC_RegisterDsCollectorHooks(1, {nullptr, nullptr});
  GC_RegisterDsLock(nullptr, nullptr);
  EXPECT_TRUE(GC_CollectUnreachable(DsHeld));
}

TEST_F(GCTest, CollectUnreachableAtGameEndDisposesWhatNothingHolds) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* kept = NewStruct();
  SetMember(global, "kept", kept);
  KVObjectBase* lost = NewStruct();
  EXPECT_FALSE(GC_CollectUnreachable(kept));
  EXPECT_TRUE(GC_CollectUnreachable(lost));
  EXPECT_TRUE(IsRegistered(lost));  // the question frees nothing
  EXPECT_FALSE(GC_CollectUnreachable(nullptr));
  EXPECT_TRUE(WasFreed(lost));
  EXPECT_TRUE(IsRegistered(kept));
  EXPECT_TRUE(IsRegistered(global));
}

// ---------------------------------------------------------------------------
// Dispose methods

int DisposeCalls = 0;
double ChildValueSeenByDispose = 0.0;
void DisposeReadsChild(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  ++DisposeCalls;
  auto* object = reinterpret_cast<KVObjectBase*>(self);
  const ScriptValue* child = object->FindMemberByName("child");
  ChildValueSeenByDispose = child != nullptr && child->Kind() == KIND_OBJECT ? RealMember(child->object, "x") : -2.0;
  // Allocating while the collector is between sweep and promotion is fine.
  NewStruct();
}

// The child sits at a lower table index than its parent, so a sweep that
// called dispose in place would already have freed it.
KVObjectBase* MakeDisposableParent() {
  KVObjectBase* child = NewStruct();
  SetRealMember(child, "x", 9.0);
  KVObjectBase* parent = NewStruct();
  SetMember(parent, "child", child);
  AddMethod(parent, "dispose", DisposeReadsChild);
  return parent;
}

TEST_F(GCTest, DisposeRunsOnceAfterTheSweepAndTheStructGoesAtTheNextCollection) {
  StartGCThread();
  MultithreadSetting = true;
  KVObjectBase* parent = MakeDisposableParent();
  KVObjectBase* child = parent->FindMemberByName("child")->object;
  DisposeCalls = 0;
  CollectYoung();
  EXPECT_EQ(DisposeCalls, 1);
  EXPECT_DOUBLE_EQ(ChildValueSeenByDispose, 9.0);
  EXPECT_TRUE(IsRegistered(parent));
  EXPECT_TRUE(IsRegistered(child));
  EXPECT_NE(parent->flags & OBJECT_FLAG_DISPOSE_RAN, 0u);

  CollectYoung();
  EXPECT_EQ(DisposeCalls, 1);
  EXPECT_TRUE(WasFreed(parent));
  EXPECT_TRUE(WasFreed(child));
  GC_WaitForBatch();
}

TEST_F(GCTest, AStructReachableAgainMayBeDisposedAgain) {
  StartGCThread();
  MultithreadSetting = true;
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* parent = MakeDisposableParent();
  DisposeCalls = 0;
  CollectYoung();
  EXPECT_EQ(DisposeCalls, 1);
  SetMember(global, "back", parent);
  CollectYoung();
  EXPECT_EQ(parent->flags & OBJECT_FLAG_DISPOSE_RAN, 0u);
  AssignValueUndefined(*global->MemberByName("back"));
  RemoveFromRememberedSets(parent);
  CollectYoung();
  EXPECT_EQ(DisposeCalls, 2);
  EXPECT_TRUE(IsRegistered(parent));
}

TEST_F(GCTest, WithoutTheThreadDisposeAndPoolingHappenInOneCollection) {
  MultithreadSetting = false;
  KVObjectBase* parent = MakeDisposableParent();
  DisposeCalls = 0;
  const int32_t pooled = PooledObjectCount();
  CollectYoung();
  EXPECT_EQ(DisposeCalls, 1);
  EXPECT_DOUBLE_EQ(ChildValueSeenByDispose, 9.0);
  EXPECT_TRUE(WasFreed(parent));
  EXPECT_GE(PooledObjectCount(), pooled + 1);
  CollectYoung();
  EXPECT_EQ(DisposeCalls, 1);
}

TEST_F(GCTest, ShutdownDisposesEverythingWithoutDisposeCalls) {
  MakeDisposableParent();
  MakeGlobalObject();
  DisposeCalls = 0;
  GC_Shutdown();
  EXPECT_EQ(DisposeCalls, 0);
  EXPECT_EQ(ObjectTable::count, 0);
  EXPECT_EQ(GlobalScope, nullptr);
  EXPECT_TRUE(DisposeEnabled);
}

// ---------------------------------------------------------------------------
// Generations and schedule

TEST_F(GCTest, PromotionFollowsTheCollectedGeneration) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* byGeneration[3];
  for (int g = 0; g < 3; ++g) {
    byGeneration[g] = NewStruct();
    SetMember(global, ("g" + std::to_string(g)).c_str(), byGeneration[g]);
  }
  // Bring the structs to generations 0, 1 and 2 through collections.
  GC_Collect(0, GCFrame++, true);
  for (KVObjectBase* object : byGeneration) EXPECT_EQ(object->generation, 0);
  GC_Collect(3, GCFrame++, true);  // 0 -> 1 for all three
  KVObjectBase* fresh = NewStruct();
  SetMember(global, "fresh", fresh);
  GC_Collect(3, GCFrame++, true);
  EXPECT_EQ(byGeneration[0]->generation, 2);
  EXPECT_EQ(fresh->generation, 1);
  GC_Collect(3, GCFrame++, true);
  // A collection of generation 3 leaves generation 2 where it is.
  EXPECT_EQ(byGeneration[0]->generation, 2);
  EXPECT_EQ(fresh->generation, 2);
  EXPECT_EQ(global->generation, 3);
  GC_Collect(2, GCFrame++, true);
  EXPECT_EQ(fresh->generation, 2);

  // After compaction every object sits at its own index, in a dense table.
  for (int32_t i = 0; i < ObjectTable::count; ++i) {
    ASSERT_NE(ObjectTable::items[i], nullptr);
    EXPECT_EQ(ObjectTable::items[i]->tableIndex, i);
  }
  EXPECT_EQ(ObjectTable::freeHint, ObjectTable::count);
}

TEST_F(GCTest, AYoungCollectionNeverPromotes) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* kept = NewStruct();
  SetMember(global, "kept", kept);
  CollectYoung(40);
  EXPECT_EQ(kept->generation, 0);
}

TEST_F(GCTest, FewMarkedObjectsKeepTheScheduleAtGenerationZero) {
  KVObjectBase* global = MakeGlobalObject();
  for (int i = 0; i < 150; ++i) SetMember(global, ("k" + std::to_string(i)).c_str(), NewStruct());
  for (int frame = 0; frame < 20; ++frame) {
    GC_FrameStep();
    EXPECT_EQ(NextGeneration, 0);
  }
  EXPECT_EQ(GCFrame, 20);
}

TEST_F(GCTest, GrowthOfTheLiveSetPromotesTheSchedule) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* list = NewStruct();
  SetMember(global, "list", list);
  int32_t highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 100; ++i) SetMember(list, ("e" + std::to_string(frame * 100 + i)).c_str(), NewStruct());
    GC_FrameStep();
    highest = std::max(highest, NextGeneration);
  }
  EXPECT_GT(highest, 0);
}

// ---------------------------------------------------------------------------
// Marking depth and the owner stack

TEST_F(GCTest, AVeryDeepChainIsMarkedWithoutExhaustingTheStack) {
  KVObjectBase* global = MakeGlobalObject();
  KVObjectBase* head = NewStruct();
  SetMember(global, "head", head);
  KVObjectBase* tail = head;
  constexpr int kDepth = 300000;
  for (int i = 0; i < kDepth; ++i) {
    KVObjectBase* next = NewStruct();
    SetMember(tail, "next", next);
    tail = next;
  }
  const int32_t before = ObjectTable::count;
  CollectYoung();
  EXPECT_EQ(ObjectTable::count, before);
  EXPECT_GE(GCGenerations[0].marked, kDepth);
  AssignValueUndefined(*global->MemberByName("head"));
  RemoveFromRememberedSets(head);
  CollectYoung();
  EXPECT_TRUE(WasFreed(tail));
}

TEST_F(GCTest, OwnerStackNestsAndPopsToEmpty) {
  KVObjectBase* a = NewStruct();
  KVObjectBase* b = NewStruct();
  PushGCOwner(a);
  PushGCOwner(nullptr);
  EXPECT_EQ(CurrentGCOwner(), nullptr);
  PopGCOwner();
  PushGCOwner(b);
  EXPECT_EQ(CurrentGCOwner(), b);
  EXPECT_EQ(PopGCOwner(), 1);
  EXPECT_EQ(CurrentGCOwner(), a);
  PopGCOwner();
  EXPECT_EQ(PopGCOwner(), 0);
  EXPECT_EQ(CurrentGCOwner(), nullptr);
}

TEST_F(GCTest, DeletedObjectsLeaveEveryRememberedSet) {
  KVObjectBase* global = MakeGlobalObject();
  ScriptValue method;
  SetValueNewScriptRef(method);
  SetMember(global, "m", method.object);
  ASSERT_NE(GCGenerations[0].rememberedSet->Lookup(method.object), nullptr);
  AssignValueUndefined(*global->MemberByName("m"));
  DisposeObject(method.object, false);
  EXPECT_EQ(GCGenerations[0].rememberedSet->Lookup(method.object), nullptr);
  CollectYoung();  // would follow a dangling entry otherwise
}

// ---------------------------------------------------------------------------
// The collector thread

int OwnedReleased = 0;
std::thread::id ReleasingThread;
class CountedText : public C_UTF16String {
 public:
  using C_UTF16String::C_UTF16String;
  ~CountedText() override {
    ++OwnedReleased;
    ReleasingThread = std::this_thread::get_id();
  }
};

TEST_F(GCTest, TheThreadEmptiesBatchesAndTheMainThreadPoolsThem) {
  StartGCThread();
  MultithreadSetting = true;
  KVObjectBase* global = MakeGlobalObject();
  (void)global;
  KVObjectBase* lost = NewStruct();
  *lost->MemberByName("text") = MakeOwnedPointerValue(new CountedText("released on the thread"));
  lost->AddString("name", "a string to drop", 7);
  OwnedReleased = 0;
  const int32_t posted = GCHandover_PostedCount();
  const int32_t pooled = PooledObjectCount();
  CollectYoung();
  EXPECT_TRUE(WasFreed(lost));
  EXPECT_EQ(GCHandover_PostedCount(), posted + 1);
  GC_WaitForBatch();
  EXPECT_EQ(GCHandover_DoneCount(), GCHandover_PostedCount());
  EXPECT_EQ(OwnedReleased, 1);
  EXPECT_NE(ReleasingThread, std::this_thread::get_id());
  EXPECT_EQ(PooledObjectCount(), pooled + 1);
  EXPECT_EQ(NewStruct(), lost);
}

TEST_F(GCTest, AnIdleCollectorThreadUsesNoProcessorTime) {
  StartGCThread();
  ASSERT_TRUE(GCHandover_ThreadRunning());
  const std::clock_t before = std::clock();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double cpuMilliseconds = 1000.0 * double(std::clock() - before) / CLOCKS_PER_SEC;
  // A spinning thread would burn about 200 ms of processor time here.
  EXPECT_LT(cpuMilliseconds, 50.0);
  StopGCThread();
  EXPECT_FALSE(GCHandover_ThreadRunning());
}

TEST_F(GCTest, ManyBatchesStayInStepAcrossThreads) {
  StartGCThread();
  MultithreadSetting = true;
  KVObjectBase* global = MakeGlobalObject();
  for (int frame = 0; frame < 200; ++frame) {
    for (int i = 0; i < 50; ++i) {
      KVObjectBase* garbage = NewStruct();
      garbage->AddString("s", "garbage text", 7);
    }
    KVObjectBase* kept = NewStruct();
    SetMember(global, "kept", kept);
    GC_FrameStep();
    ASSERT_TRUE(IsRegistered(kept));
  }
  GC_WaitForBatch();
  EXPECT_EQ(GCHandover_DoneCount(), GCHandover_PostedCount());
}

}  // namespace
