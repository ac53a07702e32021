#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/Platform/Hash.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/OpenHashMap.h"
#include "runtime/Platform/SLinkedList.h"
#include "runtime/Platform/TextAccumulator.h"
#include "runtime/Platform/cArray.h"

namespace {

// A record that counts its destructions; large enough to be a heap block, so
// that the memory manager's statistics show whether it was released.
struct Tracked {
  static int destroyed;
  int id = 0;
  char payload[1000] = {};
  explicit Tracked(int id) : id(id) {}
  ~Tracked() { ++destroyed; }
};
int Tracked::destroyed = 0;

Tracked* NewManagedTracked(int id) {
  void* storage = MEM_ALLOC(sizeof(Tracked), true);
  return new (storage) Tracked(id);
}

// ---------------------------------------------------------------- Hash

TEST(Hash, KeysOfOneBucketAreChainedAndFoundPastEachOther) {
  Hash<int> table(512);
  int five = 5, other = 517;
  table.Insert(5, &five);
  table.Insert(517, &other);  // 517 & 0x1FF == 5
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.Find(517), &other);
  EXPECT_EQ(table.Find(5), &five);
  EXPECT_EQ(table.Find(1029), nullptr);
  Hash<int>::Node* head = table.BucketHead(5);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->key, 5);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->next->key, 517);
  EXPECT_EQ(table.BucketHead(6), nullptr);
}

TEST(Hash, DuplicateKeysAreKeptAndTheOlderGoesFirst) {
  Hash<int> table(16);
  int older = 1, newer = 2;
  table.Insert(7, &older);
  table.Insert(7, &newer);
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.Find(7), &older);
  EXPECT_TRUE(table.Delete(7, HASH_KEEP));
  EXPECT_EQ(table.Find(7), &newer);
  EXPECT_TRUE(table.Delete(7, HASH_KEEP));
  EXPECT_FALSE(table.Delete(7, HASH_KEEP));
  EXPECT_EQ(table.Count(), 0u);
}

TEST(Hash, NegativeKeysAndOddBucketCountsWork) {
  Hash<int> table(100);  // rounded up to 128 buckets
  EXPECT_EQ(table.BucketCount(), 128u);
  int values[3] = {};
  table.Insert(-1, &values[0]);
  table.Insert(-129, &values[1]);
  table.Insert(127, &values[2]);
  EXPECT_EQ(table.Find(-1), &values[0]);
  EXPECT_EQ(table.Find(-129), &values[1]);
  EXPECT_EQ(table.Find(127), &values[2]);
  std::vector<int> visited;
  table.ForEach([&](int32_t key, int*) { visited.push_back(key); });
  EXPECT_EQ(visited.size(), 3u);
}

TEST(Hash, ClearKeepsValuesAliveInModeZero) {
  Tracked::destroyed = 0;
  Tracked a(1), b(2);
  {
    Hash<Tracked> table(8);
    table.Insert(1, &a);
    table.Insert(9, &b);
    table.Clear(HASH_KEEP);
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find(1), nullptr);
    table.Insert(3, &a);  // the bucket array stays usable
    EXPECT_EQ(table.Find(3), &a);
  }
  EXPECT_EQ(Tracked::destroyed, 0);
}

TEST(Hash, DisposalModesReleaseValuesAsAsked) {
  struct ModeCase {
    int mode;
    bool managed;        // value made by the memory manager (else by new)
    int destructorRuns;  // expected
    bool released;       // expected: the managed block went back
  };
  const ModeCase cases[] = {
      {HASH_DELETE, false, 1, false},
      {HASH_FREE, true, 0, true},
      {HASH_DESTROY_AND_FREE, true, 1, true},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    for (bool byClear : {false, true}) {
      Hash<Tracked> table(8);
      const uint32_t bytes = MemoryManager::BytesInUse();
      Tracked* value = c.managed ? NewManagedTracked(4) : new Tracked(4);
      table.Insert(4, value);
      Tracked::destroyed = 0;
      if (byClear) table.Clear(c.mode);
      else EXPECT_TRUE(table.Delete(4, c.mode));
      EXPECT_EQ(Tracked::destroyed, c.destructorRuns);
      if (c.managed) {
        EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
      }
    }
  }
}

TEST(Hash, DestructorDisposesByItsTeardownMode) {
  Tracked::destroyed = 0;
  {
    Hash<Tracked> table(512, HASH_DELETE);
    for (int id = 0; id < 10; ++id) table.Insert(id, new Tracked(id));
  }
  EXPECT_EQ(Tracked::destroyed, 10);
}

// ---------------------------------------------------------------- OpenHashMap

TEST(OpenHashMap, GrowsByDoublingOnceTheCountPassesTheThreshold) {
  OpenHashMap<int32_t, int> map(8);
  EXPECT_EQ(map.Capacity(), 8u);
  EXPECT_EQ(map.GrowThreshold(), 4u);
  for (int key = 0; key < 5; ++key) EXPECT_TRUE(map.Insert(key, key * 10));
  EXPECT_EQ(map.Capacity(), 8u);
  EXPECT_TRUE(map.Insert(5, 50));  // count 5 > 4: grows first
  EXPECT_EQ(map.Capacity(), 16u);
  EXPECT_EQ(map.GrowThreshold(), 9u);
  for (int key = 0; key < 6; ++key) {
    ASSERT_NE(map.Lookup(key), nullptr);
    EXPECT_EQ(*map.Lookup(key), key * 10);
  }
}

TEST(OpenHashMap, InsertingAnExistingKeyReplacesItsValue) {
  OpenHashMap<int32_t, int> map(8);
  map.Insert(42, 1);
  map.Insert(42, 2);
  EXPECT_EQ(map.Count(), 1u);
  EXPECT_EQ(*map.Lookup(42), 2);
}

TEST(OpenHashMap, KeysWhoseHashWouldBeZeroAreStillKept) {
  OpenHashMap<int32_t, int> map(8);
  EXPECT_EQ(map.Find(-1), -1) << "a key never stored is not found";
  map.Insert(0, 100);  // hash 1
  EXPECT_EQ(map.Find(-1), -1);
  map.Insert(-1, 200);         // (-1 + 1) & 0x7FFFFFFF == 0
  map.Insert(0x7FFFFFFF, 300); // wraps to 0 as well
  EXPECT_EQ(*map.Lookup(0), 100);
  EXPECT_EQ(*map.Lookup(-1), 200);
  EXPECT_EQ(*map.Lookup(0x7FFFFFFF), 300);
}

TEST(OpenHashMap, PointerKeysThatShareA31BitHashStayApart) {
  OpenHashMap<const void*, int> map(8);
  const auto* low = reinterpret_cast<const void*>(uintptr_t{0x1000});
  const auto* high = reinterpret_cast<const void*>(uintptr_t{0x7f0000001000});
  ASSERT_EQ(decltype(map)::StoredHash(low), decltype(map)::StoredHash(high));
  map.Insert(low, 1);
  map.Insert(high, 2);
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_EQ(*map.Lookup(low), 1);
  EXPECT_EQ(*map.Lookup(high), 2);
  EXPECT_TRUE(map.Remove(low));
  EXPECT_EQ(map.Lookup(low), nullptr);
  EXPECT_EQ(*map.Lookup(high), 2);
}

// Crowds keys onto few home slots so that probing, displacement and the
// backward shift of removals are exercised hard.
struct CrowdingHash {
  static uint32_t Hash(const int32_t& key) { return static_cast<uint32_t>(key) / 8 + 1; }
  static bool Equal(const int32_t& a, const int32_t& b) { return a == b; }
};

TEST(OpenHashMap, AgreesWithAReferenceMapUnderRandomChanges) {
  OpenHashMap<int32_t, int32_t, CrowdingHash> map(4);
  std::map<int32_t, int32_t> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const int32_t key = static_cast<int32_t>(random() % 600);
    if (random() % 3 == 0) {
      EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
    } else {
      const int32_t value = static_cast<int32_t>(random());
      ASSERT_TRUE(map.Insert(key, value));
      reference[key] = value;
    }
    ASSERT_EQ(map.Count(), reference.size());
  }
  for (int32_t key = 0; key < 600; ++key) {
    auto found = reference.find(key);
    int32_t* value = map.Lookup(key);
    if (found == reference.end()) {
      EXPECT_EQ(value, nullptr) << key;
    } else {
      ASSERT_NE(value, nullptr) << key;
      EXPECT_EQ(*value, found->second);
    }
  }
  // Robin Hood order: an entry away from its home slot follows a used slot
  // whose entry is at most one step nearer to its own home.
  const uint32_t mask = map.Capacity() - 1;
  auto distance = [&](uint32_t index) { return (index - (map.SlotAt(index).hash & mask)) & mask; };
  uint32_t used = 0;
  for (uint32_t index = 0; index < map.Capacity(); ++index) {
    if (!map.IsUsed(index)) continue;
    ++used;
    if (distance(index) == 0) continue;
    const uint32_t previous = (index - 1) & mask;
    ASSERT_TRUE(map.IsUsed(previous)) << index;
    EXPECT_GE(distance(previous) + 1, distance(index)) << index;
  }
  EXPECT_EQ(used, map.Count());
}

TEST(OpenHashMap, ClearAndInitEmptyTheMap) {
  OpenHashMap<int32_t, int> map(8);
  for (int key = 0; key < 20; ++key) map.Insert(key, key);
  map.Clear();
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_EQ(map.Find(3), -1);
  map.Insert(3, 33);
  map.Init(4);
  EXPECT_EQ(map.Capacity(), 4u);
  EXPECT_EQ(map.Find(3), -1);
}

// ---------------------------------------------------------------- SLinkedList

std::vector<int> Values(const SLinkedList<int>& list) {
  std::vector<int> values;
  for (int value : list) values.push_back(value);
  return values;
}

TEST(SLinkedList, AppendsAtTheTailAndUnlinksAnywhere) {
  SLinkedList<int> list;
  for (int value = 1; value <= 5; ++value) ASSERT_NE(list.Add(value), nullptr);
  EXPECT_EQ(list.Count(), 5u);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(list.RemoveData(3));  // middle
  EXPECT_TRUE(list.RemoveData(1));  // head
  EXPECT_TRUE(list.RemoveData(5));  // tail
  EXPECT_FALSE(list.RemoveData(9));
  EXPECT_EQ(Values(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(list.Head()->data, 2);
  EXPECT_EQ(list.Tail()->data, 4);
  EXPECT_EQ(list.Tail()->previous, list.Head());
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  list.Add(8);
  EXPECT_EQ(Values(list), (std::vector<int>{8}));
}

// ---------------------------------------------------------------- growable arrays

TEST(cArray, ClassArrayDeletesOnlyItsNonNullElementsAtLengthZero) {
  Tracked::destroyed = 0;
  cARRAY_CLASS<Tracked> array;
  ASSERT_TRUE(array.SetLength(4));
  array[0] = new Tracked(0);
  array[2] = new Tracked(2);
  EXPECT_EQ(array[1], nullptr);
  ASSERT_TRUE(array.SetLength(0));
  EXPECT_EQ(Tracked::destroyed, 2);
  EXPECT_EQ(array.Length(), 0u);
  EXPECT_EQ(array.Items(), nullptr);
}

TEST(cArray, NoDeleteArrayOnlyClears) {
  Tracked::destroyed = 0;
  Tracked kept(1);
  {
    cARRAY_CLASS_NO_DELETE<Tracked> array;
    array.SetLength(2);
    array[1] = &kept;
    array.SetLength(0);
    array.SetLength(2);
    EXPECT_EQ(array[1], nullptr);
  }
  EXPECT_EQ(Tracked::destroyed, 0);
}

TEST(cArray, NewElementsAreZeroEvenWhenTheBlockIsKept) {
  // Shrinking keeps the items block (the manager never shrinks); growing back
  // must not bring the dropped elements back.
  int a = 1, b = 2;
  cARRAY_CLASS_NO_DELETE<int> array;
  array.SetLength(10);
  array[8] = &a;
  array[9] = &b;
  int** block = array.Items();
  array.SetLength(5);
  EXPECT_EQ(array.Items(), block);
  array.SetLength(10);
  EXPECT_EQ(array.Items(), block);
  EXPECT_EQ(array[8], nullptr);
  EXPECT_EQ(array[9], nullptr);
  array.SetLength(1000);  // moves: the first ten are copied
  EXPECT_NE(array.Items(), block);
  for (uint32_t i = 0; i < 1000; ++i) EXPECT_EQ(array[i], nullptr);
  array.SetLength(0);
}

TEST(cArray, NameListGrowsByItsStepAndReusesEmptySlots) {
  cARRAY_CLASS<Tracked> names(8, 8);
  EXPECT_EQ(names.Capacity(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(names.Add(new Tracked(i)), i);
  EXPECT_EQ(names.Capacity(), 8u);
  EXPECT_EQ(names.Add(new Tracked(8)), 8);  // the ninth name
  EXPECT_EQ(names.Capacity(), 16u);
  EXPECT_EQ(names.Count(), 9u);
  delete names[3];
  names[3] = nullptr;
  EXPECT_EQ(names.Add(new Tracked(30)), 3);
  EXPECT_EQ(names.Count(), 9u);
}

TEST(cArray, AddWithoutAGrowStepStillGrows) {
  cARRAY_CLASS<Tracked> list(2, 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list.Add(new Tracked(i)), i);
  EXPECT_EQ(list.Count(), 20u);
  EXPECT_GE(list.Capacity(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list[i]->id, i);
}

TEST(cArray, MemoryArrayFreesManagedBlocksAndLeavesLoadedDataAlone) {
  static char loadedData[64] = "a name inside the loaded file image";
  const uint32_t bytes = MemoryManager::BytesInUse();
  cARRAY_MEMORY<char> names;
  names.SetLength(3);
  names[0] = static_cast<char*>(MEM_ALLOC(2000, true));
  names[1] = loadedData + 2;
  names[2] = nullptr;
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes + 2000);
  names.FreeAll();
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  EXPECT_EQ(names.Length(), 0u);
  EXPECT_STREQ(loadedData, "a name inside the loaded file image");
}

TEST(cArray, StructureArrayKeepsRecordsAcrossGrowth) {
  struct Record {
    int32_t a;
    double b;
  };
  cARRAY_STRUCTURE<Record> records;
  records.SetLength(3);
  for (uint32_t i = 0; i < 3; ++i) records[i] = Record{static_cast<int32_t>(i), i * 0.5};
  records.SetLength(300);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].a, static_cast<int32_t>(i));
    EXPECT_EQ(records[i].b, i * 0.5);
  }
  for (uint32_t i = 3; i < 300; ++i) EXPECT_EQ(records[i].a, 0);
  records.SetLength(0);
  EXPECT_EQ(records.Items(), nullptr);
}

TEST(cArray, OversizedLengthIsRefusedAndChangesNothing) {
  cARRAY_STRUCTURE<double> records;
  records.SetLength(4);
  EXPECT_FALSE(records.SetLength(0x40000000));  // 8 GB does not fit a 32-bit size
  EXPECT_EQ(records.Length(), 4u);
}

TEST(cArray, FreeArrayStorageEmptiesTheRecord) {
  struct {
    int* items;
    int count;
    int capacity;
  } array{static_cast<int*>(MEM_ALLOC(40, true)), 3, 10};
  FreeArrayStorage(array);
  EXPECT_EQ(array.items, nullptr);
  EXPECT_EQ(array.count, 0);
  EXPECT_EQ(array.capacity, 0);
  FreeArrayStorage(array);  // empty again: nothing to free
}

// ---------------------------------------------------------------- text accumulator

TEST(TextAccumulator, GrowsByHalfAgainOrToWhatTheAppendNeeds) {
  TextAccumulator text;
  EXPECT_STREQ(text.Text(), "");
  struct Step {
    size_t appended;
    size_t capacityAfter;
  };
  // 10 into nothing: 10 * 3 / 2 = 15; 10 more need 21: 15 * 3 / 2 = 22;
  // 100 more need 121, more than 33: 121 * 3 / 2 = 181.
  const Step steps[] = {{10, 15}, {10, 22}, {100, 181}, {5, 181}};
  std::string expected;
  char fill = 'a';
  for (const Step& step : steps) {
    const std::string chunk(step.appended, fill++);
    ASSERT_TRUE(text.Append(chunk.data(), chunk.size()));
    expected += chunk;
    EXPECT_EQ(text.Capacity(), step.capacityAfter);
  }
  EXPECT_EQ(std::string(text.Text()), expected);
  EXPECT_EQ(text.Length(), expected.size());
}

}  // namespace
