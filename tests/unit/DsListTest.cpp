// Lists, the registry they live in and the list built-ins: index reuse,
// storage growth, the place rules of set/insert/delete, sorting, marks that
// make a list own nested structures, and the error frame of the built-ins.
#include "runtime/DataStructures/DsList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Base/Random.h"
#include "runtime/DataStructures/DsMap.h"
#include "tests/unit/DsTestSupport.h"

namespace {

class DsListTest : public DsTest {
 protected:
  CDS_List& NewList(int32_t* index = nullptr) {
    const int32_t created = CreateDsListDirect();
    if (index != nullptr) *index = created;
    return *FindDsList(created);
  }
  static std::vector<double> Reals(const CDS_List& list) {
    std::vector<double> reals;
    for (int32_t i = 0; i < list.Count(); ++i) reals.push_back(list.GetItem(i)->real);
    return reals;
  }
};

// ---------------------------------------------------------------------------
// Registry

TEST_F(DsListTest, IndicesAreReusedLowestFirstAndKindsHaveTheirOwnTables) {
  EXPECT_EQ(CallBuiltin("ds_list_create", {}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_list_create", {}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_list_create", {}).Real(), 2);
  CallBuiltin("ds_list_destroy", {1});
  EXPECT_EQ(CallBuiltin("ds_exists", {1, DS_KIND_LIST}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_list_create", {}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_list_create", {}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_map_create", {}).Real(), 0);
  EXPECT_EQ(DsListTable.Used(), 4);
  EXPECT_EQ(CountDsLists(), 4);
  EXPECT_EQ(CountDsMaps(), 1);
}

TEST_F(DsListTest, TableGrowsBySixteenAndKeepsEarlierIndices) {
  for (int i = 0; i < 16; ++i) FindDsList(CreateDsListDirect())->Add(MakeRealValue(i));
  EXPECT_EQ(DsListTable.Capacity(), 16);
  EXPECT_EQ(CreateDsListDirect(), 16);
  EXPECT_EQ(DsListTable.Capacity(), 32);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(FindDsList(i)->GetItem(0)->real, i);
}

TEST_F(DsListTest, ExistsChecksKindAndIndexWithoutErrors) {
  const int32_t list = CreateDsListDirect();
  const struct {
    int index, kind;
    double expected;
  } cases[] = {{list, DS_KIND_LIST, 1}, {list, DS_KIND_MAP, 0}, {-1, DS_KIND_LIST, 0},
               {5, DS_KIND_LIST, 0},    {0, 7, 0},                {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CallBuiltin("ds_exists", {c.index, c.kind}).Real(), c.expected);
  EXPECT_FALSE(errors.Raised());
}

// ---------------------------------------------------------------------------
// Storage and places

TEST_F(DsListTest, CapacityGrowsBySixteenThenByAnEighth) {
  CDS_List& list = NewList();
  for (int i = 0; i < 17; ++i) list.Add(MakeRealValue(i));
  EXPECT_EQ(list.Capacity(), 32);

  // A read sets the capacity to the count: a full list of 256 places.
  CDS_List& full = NewList();
  std::string text = "2E01000000010000";  // 256 undefined items
  for (int i = 0; i < 256; ++i) text += "05000000";
  ASSERT_TRUE(full.Read(text.c_str(), false));
  EXPECT_EQ(full.Capacity(), 256);
  full.Add(MakeRealValue(1));
  EXPECT_EQ(full.Capacity(), 288);
}

TEST_F(DsListTest, HundredThousandAddsKeepEveryValueInOrder) {
  CDS_List& list = NewList();
  for (int i = 0; i < 100000; ++i) list.Add(MakeRealValue(i));
  ASSERT_EQ(list.Count(), 100000);
  for (int i = 0; i < 100000; i += 1009) EXPECT_EQ(list.GetItem(i)->real, i);
  EXPECT_EQ(list.GetItem(99999)->real, 99999);
}

TEST_F(DsListTest, InsertDeleteAndReplaceRespectTheirRanges) {
  CDS_List& list = NewList();
  list.Insert(0, MakeRealValue(2));
  list.Insert(list.Count(), MakeRealValue(3));   // appends
  list.Insert(list.Count() + 1, MakeRealValue(9));  // nothing
  list.Insert(-1, MakeRealValue(9));              // nothing
  list.Insert(0, MakeRealValue(1));
  EXPECT_EQ(Reals(list), (std::vector<double>{1, 2, 3}));
  list.Replace(1, MakeRealValue(20));
  list.Replace(3, MakeRealValue(9));
  list.Delete(3);
  list.Delete(-1);
  EXPECT_EQ(Reals(list), (std::vector<double>{1, 20, 3}));
  list.Delete(0);
  EXPECT_EQ(Reals(list), (std::vector<double>{20, 3}));
  EXPECT_EQ(list.GetItem(2), nullptr);
  EXPECT_EQ(list.GetItem(-1), nullptr);
}

TEST_F(DsListTest, SetGrowsTheListAndTheGapShowsWhatTheStorageHolds) {
  CDS_List& fresh = NewList();
  fresh.Set(5, MakeRealValue(7));
  ASSERT_EQ(fresh.Count(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh.GetItem(i)->Kind(), KIND_REAL) << i;

  CDS_List& cleared = NewList();
  for (int i = 0; i < 6; ++i) cleared.Add(MakeRealValue(i));
  cleared.Clear();
  cleared.Set(5, MakeRealValue(7));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cleared.GetItem(i)->Kind(), KIND_UNDEFINED) << i;

  CDS_List& deleted = NewList();
  ScopedValue text("x");
  deleted.Add(*text);
  deleted.Add(*text);
  deleted.Delete(1);
  deleted.Set(2, MakeRealValue(1));
  EXPECT_EQ(deleted.GetItem(1)->Kind(), KIND_REAL);
  EXPECT_EQ(deleted.GetItem(1)->real, 0.0);
}

TEST_F(DsListTest, SetWithANegativeIndexRaisesTheListError) {
  CDS_List& list = NewList();
  list.Set(-2, MakeRealValue(1));
  EXPECT_EQ(errors.Message(), "DS_LIST index is negative (-2)");
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(DsListTest, FindIndexUsesThePrecision) {
  CDS_List& list = NewList();
  list.Add(MakeRealValue(0.3));
  list.Add(MakeRealValue(1.0));
  EXPECT_EQ(list.FindIndex(MakeRealValue(0.1 + 0.2)), 0);
  SetDsPrecision(-0.5);
  EXPECT_EQ(DsPrecision, 0.5);
  EXPECT_EQ(list.FindIndex(MakeRealValue(1.4)), 1);
  EXPECT_EQ(list.FindIndex(MakeRealValue(1.6)), -1);
  SetDsPrecision(0.0);
  EXPECT_EQ(list.FindIndex(MakeRealValue(0.1 + 0.2)), -1);
}

TEST_F(DsListTest, SortIsStableAscendingAndReversesEqualsDescending) {
  const double oneA = 1.0, oneB = 1.0 + 1e-9;  // equal under the precision
  CDS_List& list = NewList();
  for (double x : {2.0, oneA, oneB}) list.Add(MakeRealValue(x));
  list.Sort(true);
  EXPECT_EQ(Reals(list), (std::vector<double>{oneA, oneB, 2.0}));
  CDS_List& other = NewList();
  for (double x : {2.0, oneA, oneB}) other.Add(MakeRealValue(x));
  other.Sort(false);
  EXPECT_EQ(Reals(other), (std::vector<double>{2.0, oneB, oneA}));
}

TEST_F(DsListTest, ShuffleFollowsTheRandomSeed) {
  CDS_List& single = NewList();
  single.Add(MakeRealValue(4));
  single.Shuffle();
  EXPECT_EQ(Reals(single), (std::vector<double>{4}));

  std::vector<double> orders[2];
  for (auto& order : orders) {
    SeedRandom(1234);
    CDS_List& list = NewList();
    for (int i = 0; i < 10; ++i) list.Add(MakeRealValue(i));
    list.Shuffle();
    order = Reals(list);
  }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_NE(orders[0], (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(DsListTest, CopyTakesEveryPlaceAndReleasesWhatItDrops) {
  CDS_List& source = NewList();
  ScopedValue text("shared");
  source.Add(*text);
  source.Add(MakeRealValue(2));
  CDS_List& destination = NewList();
  for (int i = 0; i < 40; ++i) destination.Add(*text);  // capacity 48, beyond the source's 16
  destination.Copy(&source);
  EXPECT_EQ(destination.Count(), 2);
  EXPECT_EQ(destination.Capacity(), 16);
  EXPECT_EQ(TextOf(*destination.GetItem(0)), "shared");
  // Only the two lists' items (and the local) hold the text now.
  EXPECT_EQ(text->string->refcount.load(), 3);
  destination.Copy(nullptr);
  EXPECT_EQ(destination.Count(), 0);
}

// ---------------------------------------------------------------------------
// Nested structures

TEST_F(DsListTest, ClearingDestroysMarkedStructuresOnce) {
  int32_t listIndex = -1;
  CDS_List& list = NewList(&listIndex);
  const int32_t map = CreateDsMapDirect();
  list.Add(MakeRealValue(map));
  EXPECT_EQ(CallBuiltin("ds_list_mark_as_map", {listIndex, 0}).Real(), map);
  ASSERT_EQ(list.GetItem(0)->kind, KIND_REAL | DS_MARK_MAP);

  int32_t copyIndex = -1;
  CDS_List& copy = NewList(&copyIndex);
  copy.Copy(&list);
  list.Clear();
  EXPECT_EQ(CallBuiltin("ds_exists", {map, DS_KIND_MAP}).Real(), 0);
  copy.Clear();  // finds the slot empty
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(CountDsMaps(), 0);
}

TEST_F(DsListTest, BothMarksCountAsAMap) {
  int32_t listIndex = -1;
  CDS_List& list = NewList(&listIndex);
  const int32_t nested = CreateDsListDirect();  // index 1 as a list
  const int32_t map0 = CreateDsMapDirect();
  const int32_t map1 = CreateDsMapDirect();  // index 1 as a map
  ASSERT_EQ(map1, nested);
  list.Add(MakeRealValue(nested));
  CallBuiltin("ds_list_mark_as_map", {listIndex, 0});
  CallBuiltin("ds_list_mark_as_list", {listIndex, 0});
  list.Clear();
  EXPECT_EQ(FindDsMap(map1), nullptr);
  EXPECT_NE(FindDsList(nested), nullptr);
  EXPECT_NE(FindDsMap(map0), nullptr);
}

TEST_F(DsListTest, StructuresThatOwnThemselvesClearAndDestroy) {
  // A list marking itself, and a list and a map marking each other.
  int32_t selfIndex = -1;
  CDS_List& self = NewList(&selfIndex);
  self.Add(MakeRealValue(selfIndex));
  CallBuiltin("ds_list_mark_as_list", {selfIndex, 0});
  self.Add(MakeRealValue(5));
  CallBuiltin("ds_list_clear", {selfIndex});
  EXPECT_EQ(self.Count(), 0);
  EXPECT_NE(FindDsList(selfIndex), nullptr);
  self.Add(MakeRealValue(selfIndex));
  CallBuiltin("ds_list_mark_as_list", {selfIndex, 0});
  CallBuiltin("ds_list_destroy", {selfIndex});
  EXPECT_EQ(FindDsList(selfIndex), nullptr);

  int32_t listIndex = -1;
  CDS_List& list = NewList(&listIndex);
  const int32_t map = CreateDsMapDirect();
  CallBuiltin("ds_map_add_list", {map, "list", listIndex});
  list.Add(MakeRealValue(map));
  CallBuiltin("ds_list_mark_as_map", {listIndex, 0});
  CallBuiltin("ds_map_destroy", {map});
  EXPECT_EQ(CountDsMaps(), 0);
  EXPECT_EQ(CountDsLists(), 0);
  EXPECT_FALSE(errors.Raised());
}

// ---------------------------------------------------------------------------
// Built-ins

TEST_F(DsListTest, InvalidIndexReportsAndGivesTheFixedResults) {
  const int32_t list = CreateDsListDirect();
  CallBuiltin("ds_list_destroy", {list});
  const struct {
    const char* name;
    std::vector<Arg> args;
    ValueKind kind;
    double real;
  } cases[] = {
      {"ds_list_size", {list}, KIND_REAL, 0},
      {"ds_list_mark_as_list", {list, 0}, KIND_REAL, -1},
      {"ds_list_mark_as_map", {list, 0}, KIND_REAL, -1},
      {"ds_list_empty", {list}, KIND_UNDEFINED, 0},
      {"ds_list_find_value", {list, 0}, KIND_UNDEFINED, 0},
      {"ds_list_find_index", {list, 1}, KIND_UNDEFINED, 0},
      {"ds_list_write", {list}, KIND_UNDEFINED, 0},
      {"ds_list_clear", {list + 5}, KIND_UNDEFINED, 0},
      {"ds_list_destroy", {-1}, KIND_UNDEFINED, 0},
      {"ds_list_add", {list, 1}, KIND_UNDEFINED, 0},
      {"ds_list_copy", {list, list}, KIND_UNDEFINED, 0},
      {"ds_list_read", {list, "2E01000000000000"}, KIND_UNDEFINED, 0},
      {"ds_list_set_pre", {list, 0, 5}, KIND_UNDEFINED, 0},
  };
  for (const auto& c : cases) {
    errors.Clear();
    CallResult result = CallBuiltin(c.name, c.args);
    EXPECT_EQ(errors.Message(), kDsIndexErrorText) << c.name;
    EXPECT_EQ(result.Kind(), c.kind) << c.name;
    if (c.kind == KIND_REAL) EXPECT_EQ(result.Real(), c.real) << c.name;
  }
  errors.Clear();
  CallBuiltin("ds_list_destroy", {list});  // inside the table, already gone: silent
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsListTest, AddNeedsAValueAndAppendsEveryArgument) {
  const int32_t list = CreateDsListDirect();
  CallBuiltin("ds_list_add", {list});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  errors.Clear();
  CallBuiltin("ds_list_add", {list, 1, "two", 3});
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(CallBuiltin("ds_list_size", {list}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 1}).Text(), "two");
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 3}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, -1}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("ds_list_find_index", {list, 3}).Real(), 2);
  EXPECT_EQ(CallBuiltin("ds_list_find_index", {list, 4}).Real(), -1);
}

TEST_F(DsListTest, SetFormsAndTheNegativeIndexLine) {
  const int32_t list = CreateDsListDirect();
  CallBuiltin("ds_list_add", {list, 4, 4});
  CallBuiltin("ds_list_set", {list, 5, 1});
  EXPECT_EQ(CallBuiltin("ds_list_size", {list}).Real(), 6);
  CallBuiltin("ds_list_set", {list, -1, 1});
  EXPECT_EQ(debugOutput.text, "LIST " + std::to_string(list) + " index is negative (-1)\n");
  EXPECT_EQ(CallBuiltin("ds_list_size", {list}).Real(), 6);
  EXPECT_FALSE(errors.Raised());

  EXPECT_EQ(CallBuiltin("ds_list_set_post", {list, 0, 5}).Real(), 4);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 0}).Real(), 5);
  EXPECT_EQ(CallBuiltin("ds_list_set_pre", {list, 1, 5}).Real(), 5);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 1}).Real(), 5);

  CallResult pre = CallBuiltin("ds_list_set_pre", {list, -3, 8});
  EXPECT_EQ(errors.Message(), "DS_LIST index is negative (-3)");
  EXPECT_EQ(pre.Real(), 8);
}

TEST_F(DsListTest, MarkBuiltinsHandBackPlainNumbers) {
  const int32_t list = CreateDsListDirect();
  const int32_t map = CreateDsMapDirect();
  CallBuiltin("ds_list_add", {list, map, 1, 2});
  EXPECT_EQ(CallBuiltin("ds_list_mark_as_map", {list, 10}).Real(), -1);
  CallResult marked = CallBuiltin("ds_list_mark_as_map", {list, 0});
  EXPECT_EQ(marked.value().kind, KIND_REAL);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 0}).value().kind, KIND_REAL);
  CallBuiltin("ds_list_clear", {list});
  EXPECT_EQ(CallBuiltin("ds_exists", {map, DS_KIND_MAP}).Real(), 0);
}

TEST_F(DsListTest, DirectEntryPoints) {
  const int32_t list = CreateDsListDirect();
  const int32_t map = CreateDsMapDirect();
  DsListAddInt64(list, -5);
  DsListAddMapIndex(list, map);
  CDS_List* target = FindDsList(list);
  EXPECT_EQ(target->GetItem(0)->Kind(), KIND_INT64);
  EXPECT_EQ(target->GetItem(1)->kind, KIND_REAL | DS_MARK_MAP);
  DsListClearDirect(list);
  EXPECT_EQ(FindDsMap(map), nullptr);
  DsListAddInt64(list + 3, 1);
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

TEST_F(DsListTest, ShutDownDestroysEverything) {
  CreateDsListDirect();
  CreateDsMapDirect();
  DestroyAllDataStructures();
  EXPECT_EQ(CountDsLists(), 0);
  EXPECT_EQ(CountDsMaps(), 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// The collector

#include "tests/unit/ScriptObjectTestSupport.h"

namespace {

class DsCollectorTest : public ScriptObjectFixture {
 protected:
  void SetUp() override {
    ScriptObjectFixture::SetUp();
    ResetDsTables();
  }
  void TearDown() override {
    ResetDsTables();
    ScriptObjectFixture::TearDown();
  }
  void CollectAll() { GC_Collect(GC_OLDEST_GENERATION, ++frame_, true); }

 private:
  int32_t frame_ = 100;
};

TEST_F(DsCollectorTest, ObjectsHeldByStructuresSurviveCollections) {
  CDS_List& list = *FindDsList(CreateDsListDirect());
  CDS_Map& map = *FindDsMap(CreateDsMapDirect());
  KVObjectBase* inList = NewStruct();
  KVObjectBase* asKey = NewStruct();
  KVObjectBase* loose = NewStruct();
  list.Add(MakeRealValue(1));
  list.Add(MakeObjectValue(inList));
  map.Add(MakeObjectValue(asKey), MakeRealValue(1));
  CollectAll();
  EXPECT_TRUE(IsRegistered(inList));
  EXPECT_TRUE(IsRegistered(asKey));
  EXPECT_FALSE(IsRegistered(loose));

  list.Delete(1);
  CollectAll();
  EXPECT_FALSE(IsRegistered(inList));
  EXPECT_TRUE(IsRegistered(asKey));
  EXPECT_FALSE(GC_CollectUnreachable(asKey));
}

}  // namespace
