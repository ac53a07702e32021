// Maps and the map built-ins: the key hash and the bucket order it gives,
// key equality, the add/set/replace rules, ordered walks, nested marks and
// the error frame.
#include "runtime/DataStructures/DsMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/DataStructures/DsList.h"
#include "runtime/Support/Checksum.h"
#include "tests/unit/DsTestSupport.h"

namespace {

class DsMapTest : public DsTest {
 protected:
  CDS_Map& NewMap(int32_t buckets = CDS_Map::kDefaultBuckets, int32_t* index = nullptr) {
    const int32_t created = DsMapTable.Insert(new CDS_Map(buckets));
    if (index != nullptr) *index = created;
    return *FindDsMap(created);
  }
  // The keys in bucket order, printed ("abc" for texts, 1 for numbers).
  static std::vector<std::string> Keys(const CDS_Map& map) {
    std::vector<std::string> keys;
    map.ForEachEntry([&keys](const MapEntry& entry) { keys.push_back(Describe(entry.key)); });
    return keys;
  }
  static std::string Describe(const ScriptValue& value) {
    if (value.Kind() == KIND_STRING) return "\"" + TextOf(value) + "\"";
    if (value.Kind() == KIND_UNDEFINED) return "undefined";
    char text[32];
    snprintf(text, sizeof(text), "%g", ValueToReal(value));
    return text;
  }
};

// ---------------------------------------------------------------------------
// Hash and order

TEST_F(DsMapTest, KeyHashesFollowTheCrcOfTheKey) {
  ScopedValue abc("abc");
  ScopedValue empty("");
  const struct {
    ScriptValue key;
    uint32_t hash;
  } cases[] = {
      {*abc, 0xCADBBE3Du},
      {MakeRealValue(0), 0x9ADD2096u},
      {MakeRealValue(1), 0x3807EC16u},
      {MakeInt32Value(1), 0x3807EC16u},
      {MakeInt64Value(1), 0x3807EC16u},
      {MakeBoolValue(true), 0x3807EC16u},
      {*empty, 0xFFFFFFFFu},
      {MakeUndefinedValue(), 0u},
      {MakeUnsetValue(), 0u},
  };
  for (const auto& c : cases) EXPECT_EQ(CDS_Map_KeyHash(c.key), c.hash) << Describe(c.key);
  EXPECT_EQ(Crc32String("abc"), 0xCADBBE3Du);
  const double one = 1.0;
  EXPECT_EQ(Crc32Update(&one, 8), 0x3807EC16u);
  ScriptValue noText = MakeUndefinedValue();
  noText.kind = KIND_STRING;
  noText.string = nullptr;
  EXPECT_EQ(CDS_Map_KeyHash(noText), 0xFFFFFFFFu);
}

TEST_F(DsMapTest, NumberHashesAreTheCrcOfTheDoublesBytes) {
  uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 2000; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double number;
    memcpy(&number, &bits, sizeof(number));
    ASSERT_EQ(CDS_Map_KeyHash(MakeRealValue(number)), Crc32Update(&number, 8)) << std::hex << bits;
    const double whole = double(int32_t(bits >> 40));
    ASSERT_EQ(CDS_Map_KeyHash(MakeInt32Value(int32_t(bits >> 40))), Crc32Update(&whole, 8));
  }
  std::string text;
  for (int length = 0; length < 40; ++length) {
    ScopedValue key(text.c_str());
    ASSERT_EQ(CDS_Map_KeyHash(*key), Crc32String(text.c_str())) << text;
    text += char(' ' + (length * 37) % 90);
  }
  ScriptValue pointer = MakePointerValue(reinterpret_cast<void*>(uintptr_t(0x123456789ABCull)));
  EXPECT_EQ(CDS_Map_KeyHash(pointer), Crc32Update(&pointer.int64, 8));
}

TEST_F(DsMapTest, IterationFollowsBucketsThenInsertionOrder) {
  ScopedValue abc("abc");
  const struct {
    int32_t buckets;
    std::vector<std::string> order;
  } cases[] = {
      {256, {"1", "\"abc\"", "0"}},  // buckets 22, 61, 150
      {16, {"1", "0", "\"abc\""}},   // buckets 6, 6 (added after 1), 13
  };
  for (const auto& c : cases) {
    CDS_Map& map = NewMap(c.buckets);
    map.Add(*abc, MakeRealValue(0));
    map.Add(MakeRealValue(1), MakeRealValue(0));
    map.Add(MakeRealValue(0), MakeRealValue(0));
    EXPECT_EQ(Keys(map), c.order) << c.buckets;
  }
  CDS_Map& edges = NewMap();
  ScopedValue empty("");
  edges.Add(*empty, MakeRealValue(0));
  edges.Add(MakeUndefinedValue(), MakeRealValue(0));
  EXPECT_EQ(Keys(edges), (std::vector<std::string>{"undefined", "\"\""}));  // buckets 0 and 255
}

// A big map keeps a key index beside its buckets; the walk order must stay
// the bucket order (bucket, then insertion) whatever the index does, through
// additions and deletions, and every key must still be found.
TEST_F(DsMapTest, LargeMapsKeepTheBucketOrderAndFindEveryKey) {
  constexpr int kCount = 100000;
  CDS_Map& map = NewMap();
  std::vector<std::string> texts;
  for (int i = 0; i < kCount; ++i) texts.push_back("k" + std::to_string(i));
  for (int i = 0; i < kCount; ++i) {
    ScopedValue key(texts[i].c_str());
    // Every tenth key is a number, so both hash paths take part.
    if (i % 10 == 0) map.Add(MakeRealValue(i), MakeRealValue(i));
    else map.Add(*key, MakeRealValue(i));
  }
  ASSERT_EQ(map.Size(), kCount);

  auto expectedOrder = [&](auto keep) {
    std::vector<std::pair<uint32_t, int>> order;  // (bucket, insertion)
    for (int i = 0; i < kCount; ++i) {
      if (!keep(i)) continue;
      ScopedValue text(texts[i].c_str());
      const uint32_t hash = i % 10 == 0 ? CDS_Map_KeyHash(MakeRealValue(i)) : CDS_Map_KeyHash(*text);
      order.push_back({hash & 255u, i});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> values;
    for (const auto& entry : order) values.push_back(entry.second);
    return values;
  };
  auto walkedOrder = [&] {
    std::vector<double> values;
    for (MapEntry* entry = map.FirstEntry(); entry != nullptr; entry = map.NextEntry(entry->key))
      values.push_back(entry->value.real);
    return values;
  };
  EXPECT_EQ(walkedOrder(), expectedOrder([](int) { return true; }));

  for (int i = 0; i < kCount; i += 3) {
    ScopedValue key(texts[i].c_str());
    map.Delete(i % 10 == 0 ? MakeRealValue(i) : *key);
  }
  EXPECT_EQ(walkedOrder(), expectedOrder([](int i) { return i % 3 != 0; }));
  for (int i = 0; i < kCount; ++i) {
    ScopedValue key(texts[i].c_str());
    const MapEntry* entry = map.Find(i % 10 == 0 ? MakeRealValue(i) : *key);
    if (i % 3 == 0) {
      EXPECT_EQ(entry, nullptr) << i;
    } else {
      ASSERT_NE(entry, nullptr) << i;
      EXPECT_EQ(entry->value.real, i);
    }
  }
  EXPECT_EQ(map.NextEntry(map.FinalEntry()->key), nullptr);
  EXPECT_EQ(map.PreviousEntry(map.FirstEntry()->key), nullptr);
}

TEST_F(DsMapTest, NumbersOfEveryKindAreOneKeyButTextsAreNot) {
  CDS_Map& map = NewMap();
  EXPECT_TRUE(map.Add(MakeRealValue(1), MakeRealValue(10)));
  EXPECT_FALSE(map.Add(MakeInt32Value(1), MakeRealValue(20)));
  EXPECT_EQ(map.Find(MakeRealValue(1))->value.real, 10);
  map.Set(MakeInt32Value(1), MakeRealValue(30));
  EXPECT_EQ(map.Size(), 1);
  EXPECT_EQ(map.FirstEntry()->key.Kind(), KIND_INT32);
  EXPECT_EQ(map.Find(MakeInt64Value(1))->value.real, 30);

  ScopedValue one("1");
  EXPECT_TRUE(map.Add(*one, MakeRealValue(40)));
  EXPECT_EQ(map.Size(), 2);

  // Within the precision but with other bits: another bucket, another key.
  EXPECT_TRUE(map.Add(MakeRealValue(0.1 + 0.2), MakeRealValue(1)));
  EXPECT_TRUE(map.Add(MakeRealValue(0.3), MakeRealValue(2)));
  EXPECT_EQ(map.Size(), 4);
}

TEST_F(DsMapTest, SetReplaceAndDelete) {
  CDS_Map& map = NewMap();
  ScopedValue out;
  map.Set(MakeRealValue(1), MakeRealValue(5), &out.value);
  EXPECT_EQ(out->real, 5);  // absent: the new value
  map.Set(MakeRealValue(1), MakeRealValue(6), &out.value);
  EXPECT_EQ(out->real, 5);  // present: the old value
  EXPECT_TRUE(map.Replace(MakeRealValue(1), MakeRealValue(7)));
  EXPECT_FALSE(map.Replace(MakeRealValue(2), MakeRealValue(8)));
  EXPECT_EQ(map.Size(), 2);
  map.Delete(MakeRealValue(3));
  map.Delete(MakeRealValue(1));
  EXPECT_EQ(map.Size(), 1);
  EXPECT_FALSE(map.Exists(MakeRealValue(1)));
  EXPECT_EQ(map.Find(MakeRealValue(2))->value.real, 8);
}

TEST_F(DsMapTest, WalksStopAtTheEnds) {
  CDS_Map& map = NewMap();
  ScopedValue abc("abc");
  map.Add(*abc, MakeRealValue(0));
  map.Add(MakeRealValue(1), MakeRealValue(0));
  map.Add(MakeRealValue(0), MakeRealValue(0));
  EXPECT_EQ(Describe(map.FirstEntry()->key), "1");
  EXPECT_EQ(Describe(map.FinalEntry()->key), "0");
  EXPECT_EQ(Describe(map.NextEntry(MakeRealValue(1))->key), "\"abc\"");
  EXPECT_EQ(Describe(map.PreviousEntry(MakeRealValue(0))->key), "\"abc\"");
  EXPECT_EQ(map.NextEntry(MakeRealValue(0)), nullptr);
  EXPECT_EQ(map.PreviousEntry(MakeRealValue(1)), nullptr);
  EXPECT_EQ(map.NextEntry(MakeRealValue(9)), nullptr);
  EXPECT_EQ(map.PreviousEntry(MakeRealValue(9)), nullptr);
  CDS_Map& empty = NewMap();
  EXPECT_EQ(empty.FirstEntry(), nullptr);
  EXPECT_EQ(empty.FinalEntry(), nullptr);
}

TEST_F(DsMapTest, CopyKeepsPairsInTheDestinationsOrder) {
  ScopedValue abc("abc");
  CDS_Map& source = NewMap(256);
  source.Add(*abc, MakeRealValue(3));
  source.Add(MakeRealValue(1), MakeRealValue(1));
  source.Add(MakeRealValue(0), MakeRealValue(0));
  CDS_Map& destination = NewMap(16);
  destination.Add(MakeRealValue(9), MakeRealValue(9));
  destination.Copy(source);
  EXPECT_EQ(Keys(destination), (std::vector<std::string>{"1", "0", "\"abc\""}));
  EXPECT_EQ(destination.Find(*abc)->value.real, 3);
  destination.Copy(destination);  // onto itself: unchanged
  EXPECT_EQ(destination.Size(), 3);
}

// ---------------------------------------------------------------------------
// Nested structures

TEST_F(DsMapTest, ClearDestroysMarkedListsAndDeleteDoesNot) {
  int32_t map = -1;
  NewMap(256, &map);
  const int32_t kept = CreateDsListDirect();
  const int32_t owned = CreateDsListDirect();
  EXPECT_EQ(CallBuiltin("ds_map_add_list", {map, "kept", kept}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_add_list", {map, "owned", owned}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "owned"}).value().kind, KIND_REAL);
  CallBuiltin("ds_map_delete", {map, "kept"});
  CallBuiltin("ds_map_destroy", {map});
  EXPECT_EQ(CallBuiltin("ds_exists", {kept, DS_KIND_LIST}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_exists", {owned, DS_KIND_LIST}).Real(), 0);
}

TEST_F(DsMapTest, MapsThatOwnThemselvesClearAndDestroy) {
  const int32_t map = CreateDsMapDirect();
  EXPECT_EQ(CallBuiltin("ds_map_add_map", {map, "self", map}).Real(), 1);
  CallBuiltin("ds_map_clear", {map});
  EXPECT_EQ(CallBuiltin("ds_map_size", {map}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_exists", {map, DS_KIND_MAP}).Real(), 1);

  const int32_t other = CreateDsMapDirect();
  CallBuiltin("ds_map_add_map", {map, "other", other});
  CallBuiltin("ds_map_add_map", {other, "back", map});
  CallBuiltin("ds_map_add_map", {map, "self", map});
  CallBuiltin("ds_map_destroy", {map});
  EXPECT_EQ(CountDsMaps(), 0);
  EXPECT_FALSE(errors.Raised());
}

// ---------------------------------------------------------------------------
// Built-ins

TEST_F(DsMapTest, AddSetAndReplaceResults) {
  const int32_t map = CreateDsMapDirect();
  EXPECT_EQ(CallBuiltin("ds_map_add", {map, "k", 1}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_add", {map, "k", 2}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "k"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_replace", {map, "k", 3}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_replace", {map, "new", 4}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "new"}).Real(), 4);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "absent"}).Kind(), KIND_UNDEFINED);

  CallBuiltin("ds_map_set", {map, "k", 4});
  EXPECT_EQ(CallBuiltin("ds_map_set_post", {map, "k", 5}).Real(), 4);
  EXPECT_EQ(CallBuiltin("ds_map_set_post", {map, "fresh", 5}).Real(), 5);
  EXPECT_EQ(CallBuiltin("ds_map_set_pre", {map, "k", 6}).Real(), 6);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "k"}).Real(), 6);
  EXPECT_EQ(CallBuiltin("ds_map_exists", {map, "fresh"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_map_exists", {map, 1}).Real(), 0);
  EXPECT_EQ(CallBuiltin("ds_map_size", {map}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_map_empty", {map}).Real(), 0);
}

TEST_F(DsMapTest, NestedIndexChecks) {
  const int32_t map = CreateDsMapDirect();
  const int32_t list = CreateDsListDirect();
  const struct {
    const char* name;
    ScriptValue nested;
    const char* error;
    double result;
  } cases[] = {
      {"ds_map_add_list", MakeInt32Value(list), "Invalid list index for value", 0},
      {"ds_map_add_list", MakeRealValue(list + 1), "Invalid list index for value", 0},
      {"ds_map_add_map", MakeRealValue(map + 1), "Invalid map index for value", 0},
      {"ds_map_replace_map", MakeRealValue(map), "Unable to use same map for replace", 0},
      {"ds_map_replace_list", MakeInt32Value(list), "", 0},  // absent key: added
      {"ds_map_replace_list", MakeInt32Value(list), "", 1},  // now present
  };
  for (const auto& c : cases) {
    errors.Clear();
    EXPECT_EQ(CallBuiltin(c.name, {map, "key", c.nested}).Real(), c.result) << c.name;
    EXPECT_EQ(errors.Message(), c.error) << c.name;
  }
  // The replace form keeps the value's own kind beside the mark.
  const ScriptValue& stored = FindDsMap(map)->Find(Arg("key").value())->value;
  EXPECT_EQ(stored.kind, KIND_INT32 | DS_MARK_LIST);
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "key"}).value().kind, KIND_INT32);
}

TEST_F(DsMapTest, InvalidIndexReportsAndGivesTheFixedResults) {
  const int32_t map = CreateDsMapDirect();
  CallBuiltin("ds_map_destroy", {map});
  const struct {
    const char* name;
    std::vector<Arg> args;
    ValueKind kind;
    double real;
  } cases[] = {
      {"ds_map_add", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_add_list", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_add_map", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_replace", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_replace_list", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_replace_map", {map, 1, 1}, KIND_REAL, 0},
      {"ds_map_set_pre", {map, 1, 7}, KIND_REAL, 7},
      {"ds_map_size", {map}, KIND_UNDEFINED, 0},
      {"ds_map_empty", {map}, KIND_UNDEFINED, 0},
      {"ds_map_exists", {map, 1}, KIND_UNDEFINED, 0},
      {"ds_map_find_value", {map, 1}, KIND_UNDEFINED, 0},
      {"ds_map_find_first", {map}, KIND_UNDEFINED, 0},
      {"ds_map_find_next", {map, 1}, KIND_UNDEFINED, 0},
      {"ds_map_write", {map}, KIND_UNDEFINED, 0},
      {"ds_map_read", {map, "9201000000000000"}, KIND_UNDEFINED, 0},
      {"ds_map_copy", {map, map}, KIND_UNDEFINED, 0},
      {"ds_map_destroy", {-1}, KIND_UNDEFINED, 0},
  };
  for (const auto& c : cases) {
    errors.Clear();
    CallResult result = CallBuiltin(c.name, c.args);
    EXPECT_EQ(errors.Message(), kDsIndexErrorText) << c.name;
    EXPECT_EQ(result.Kind(), c.kind) << c.name;
    if (c.kind == KIND_REAL) EXPECT_EQ(result.Real(), c.real) << c.name;
  }
  errors.Clear();
  CallBuiltin("ds_map_destroy", {map});  // inside the table, already gone: silent
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsMapTest, WalkingWithTheBuiltinsVisitsEveryKeyOnce) {
  const int32_t map = CallBuiltin("ds_map_create", {16}).Real();
  EXPECT_EQ(FindDsMap(map)->BucketCount(), 16);
  for (int i = 0; i < 40; ++i) CallBuiltin("ds_map_add", {map, i, i * 2});
  CallBuiltin("ds_map_add", {map, "text", 1});
  int visited = 0;
  ScopedValue key(CallBuiltin("ds_map_find_first", {map}).value());
  while (key->Kind() != KIND_UNDEFINED) {
    ++visited;
    CallResult next = CallBuiltin("ds_map_find_next", {map, Arg(key.value)});
    CopyValue(key.value, next.value());
  }
  EXPECT_EQ(visited, 41);
  EXPECT_EQ(CallBuiltin("ds_map_find_previous", {map, Arg(CallBuiltin("ds_map_find_first", {map}).value())}).Kind(),
            KIND_UNDEFINED);
  EXPECT_NE(CallBuiltin("ds_map_find_last", {map}).Kind(), KIND_UNDEFINED);
}

TEST_F(DsMapTest, DirectEntryPoints) {
  const int32_t map = CreateDsMapDirect();
  const int32_t list = CreateDsListDirect();
  EXPECT_TRUE(DsMapAddDirect(map, MakeRealValue(1), MakeRealValue(2)));
  EXPECT_FALSE(DsMapAddDirect(map, MakeRealValue(1), MakeRealValue(3)));
  EXPECT_TRUE(DsMapAddReal(map, "real", 1.5));
  EXPECT_TRUE(DsMapAddInt(map, "int", 3));
  EXPECT_TRUE(DsMapAddInt64(map, "int64", -4));
  EXPECT_TRUE(DsMapAddString(map, "text", "value"));
  EXPECT_TRUE(DsMapAddStringLocked(map, "locked", "v"));
  EXPECT_TRUE(DsMapAddRealLocked(map, "lockedReal", 2));
  EXPECT_FALSE(DsMapAddRealLocked(map, "lockedReal", 3));
  EXPECT_TRUE(DsMapAddKeyReal(map, "keyReal", 4));
  EXPECT_FALSE(DsMapAddKeyReal(map, nullptr, 4));
  EXPECT_TRUE(DsMapAddListDirect(map, "list", list));
  CDS_Map& target = *FindDsMap(map);
  EXPECT_EQ(target.Find(Arg("int").value())->value.Kind(), KIND_REAL);
  EXPECT_EQ(target.Find(Arg("int64").value())->value.Kind(), KIND_INT64);
  EXPECT_EQ(TextOf(target.Find(Arg("text").value())->value), "value");
  EXPECT_FALSE(errors.Raised());

  const DsMapPair pairs[] = {{"a", 1, nullptr}, {"b", 0, "two"}, {"a", 3, nullptr}};
  const int32_t built = CreateDsMapFromPairs(3, pairs);
  EXPECT_EQ(FindDsMap(built)->Size(), 2);
  EXPECT_EQ(FindDsMap(built)->Find(Arg("a").value())->value.real, 1);

  DsMapClearDirect(map);
  EXPECT_EQ(FindDsList(list), nullptr);
  DsMapDestroyDirect(map);
  EXPECT_EQ(FindDsMap(map), nullptr);
  EXPECT_FALSE(DsMapAddDirect(map, MakeRealValue(1), MakeRealValue(2)));
  EXPECT_EQ(errors.Message(), "Data structure with index " + std::to_string(map) + ", does not exist");
}

}  // namespace
