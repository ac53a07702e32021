// Script objects: member storage, the object table and pools, disposal,
// method values, the property model and the helper objects, the UTF-16 text
// and the conversions the property model uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/ObjectRuntimeText.h"
#include "tests/unit/ScriptObjectTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

class ScriptObjectTest : public ScriptObjectFixture {};

// ---------------------------------------------------------------------------
// SlotMap

TEST(SlotMapTest, StoresIdsFromZeroAndReplacesWithoutCounting) {
  SlotMap map;
  ScriptValue a{}, b{}, c{};
  map.Insert(0, &a);
  EXPECT_EQ(map.Find(0), &a);
  map.Insert(0, &b);
  EXPECT_EQ(map.Find(0), &b);
  EXPECT_EQ(map.Count(), 1u);
  map.Insert(7, &c);
  EXPECT_EQ(map.Find(7), &c);
  EXPECT_EQ(map.Find(8), nullptr);
}

TEST(SlotMapTest, FiveIdsFitTheFirstCapacityAndTheSixthDoublesIt) {
  SlotMap map;
  ScriptValue values[6] = {};
  EXPECT_EQ(map.Capacity(), 8u);
  EXPECT_EQ(map.GrowThreshold(), 4u);
  for (int id = 0; id < 5; ++id) map.Insert(id * 11, &values[id]);
  EXPECT_EQ(map.Capacity(), 8u);
  map.Insert(55, &values[5]);
  EXPECT_EQ(map.Capacity(), 16u);
  EXPECT_EQ(map.GrowThreshold(), 9u);
  for (int id = 0; id < 6; ++id) EXPECT_EQ(map.Find(id * 11), &values[id]);
}

TEST(SlotMapTest, WalksTakesAndCountsEntries) {
  SlotMap map;
  ScriptValue values[20] = {};
  for (int id = 0; id < 20; ++id) map.Insert(id * 3, &values[id]);

  int32_t id = -1;
  EXPECT_EQ(map.NthUsed(-1), nullptr);
  EXPECT_EQ(map.NthUsed(20), nullptr);
  ASSERT_NE(map.NthUsed(19, &id), nullptr);
  EXPECT_EQ(id % 3, 0);

  uint32_t cursor = 0;
  int walked = 0;
  while (map.Next(&cursor)) ++walked;
  EXPECT_EQ(walked, 20);

  cursor = 0;
  int taken = 0;
  bool seen[20] = {};
  while (ScriptValue* value = map.TakeNext(&cursor, &id)) {
    seen[value - values] = true;
    EXPECT_EQ(value, &values[id / 3]);
    ++taken;
  }
  EXPECT_EQ(taken, 20);
  EXPECT_EQ(map.Count(), 0u);
  for (bool was : seen) EXPECT_TRUE(was);
}

// ---------------------------------------------------------------------------
// Member access

TEST_F(ScriptObjectTest, MembersAreCreatedOnFirstUseWithTheDefaultKind) {
  KVObjectBase* object = AllocObject(10, KIND_UNDEFINED, false);
  EXPECT_EQ(object->FindSlot(3), nullptr);
  ScriptValue* member = object->GetSlot(3);
  EXPECT_EQ(member->Kind(), KIND_UNDEFINED);
  EXPECT_EQ(member->flags, 0u);
  EXPECT_EQ(object->FindSlot(3), member);
  EXPECT_EQ(object->FindOrAddSlot(3), member);
  EXPECT_EQ(object->SlotAt(3), member);
}

TEST_F(ScriptObjectTest, SlotArrayMembersAreNotSeenByHasMember) {
  KVObjectBase* object = AllocObject(4, KIND_UNSET, true);
  ASSERT_NE(object->slots, nullptr);
  EXPECT_EQ(object->slots[2].Kind(), KIND_UNSET);
  const int32_t id = FindSlotOfMember(object, "health");
  ASSERT_GE(id, 0);
  ASSERT_LT(id, 4);
  AssignValueReal(*object->MemberByName("health"), 5.0);
  EXPECT_EQ(object->SlotAt(id), &object->slots[id]);
  EXPECT_FALSE(object->HasMember("health"));

  // An id beyond the slot array is kept in the map instead of past the array.
  ScriptValue* far = object->SlotAt(1000);
  EXPECT_EQ(far, object->FindSlot(1000));
}

TEST_F(ScriptObjectTest, MemberLookupByNameAddsOnlyWhenAsked) {
  KVObjectBase* object = NewStruct();
  EXPECT_EQ(object->FindMemberByName("neverNamedBefore"), nullptr);
  EXPECT_EQ(FindSlotOfMemberNoAdd(object, "neverNamedBefore"), -1);
  AssignValueReal(*object->MemberByName("speed"), 2.5);
  EXPECT_TRUE(object->HasMember("speed"));
  EXPECT_DOUBLE_EQ(object->FindMemberByName("speed")->real, 2.5);
  object->GetSlot(FindSlotOfMember(object, "blank"));  // unset member
  EXPECT_FALSE(object->HasMember("blank"));
}

TEST_F(ScriptObjectTest, AddFamilyWritesKindValueAndAttributes) {
  KVObjectBase* object = NewStruct();
  KVObjectBase* other = NewStruct();
  int marker = 0;
  ScriptValue text;
  SetValueString(text, "copied");
  text.flags = 0;

  object->AddString("s", "hello", 1);
  object->AddValue("v", text, 2);
  object->AddInt("i", -4, 3);
  object->AddReal("r", 0.5, 4);
  object->AddObject("o", other, 5);
  object->AddPointer("p", &marker, 6);
  object->AddBool("b", true, 7);
  FreeValue(text);

  struct Expected {
    const char* name;
    ValueKind kind;
    uint32_t flags;
  } const table[] = {{"s", KIND_STRING, 1}, {"v", KIND_STRING, 2}, {"i", KIND_REAL, 3}, {"r", KIND_REAL, 4},
                     {"o", KIND_OBJECT, 5}, {"p", KIND_PTR, 6},    {"b", KIND_BOOL, 7}};
  for (const Expected& row : table) {
    const ScriptValue* member = object->FindMemberByName(row.name);
    ASSERT_NE(member, nullptr) << row.name;
    EXPECT_EQ(member->Kind(), row.kind) << row.name;
    EXPECT_EQ(member->flags, row.flags) << row.name;
  }
  EXPECT_STREQ(GetValueString(*object->FindMemberByName("s")), "hello");
  EXPECT_STREQ(GetValueString(*object->FindMemberByName("v")), "copied");
  EXPECT_DOUBLE_EQ(object->FindMemberByName("i")->real, -4.0);
  EXPECT_EQ(object->FindMemberByName("o")->object, other);
  EXPECT_EQ(object->FindMemberByName("p")->pointer, &marker);
  EXPECT_DOUBLE_EQ(object->FindMemberByName("b")->real, 1.0);

  // Replacing a string member drops the old reference.
  object->AddString("s", "again", 1);
  EXPECT_STREQ(GetValueString(*object->FindMemberByName("s")), "again");
}

TEST_F(ScriptObjectTest, AddFamilyDoesNothingOnAClosedObject) {
  KVObjectBase* object = NewStruct();
  object->flags &= ~OBJECT_FLAG_EXTENSIBLE;
  object->AddReal("r", 1.0, 7);
  object->AddString("s", "x", 7);
  EXPECT_EQ(object->slotMap, nullptr);
}

TEST_F(ScriptObjectTest, CopySlotMapCopiesEveryMemberWithItsReferences) {
  KVObjectBase* source = NewStruct();
  source->AddString("name", "copy me", 7);
  source->AddReal("n", 3.0, 6);
  KVObjectBase* target = NewStruct();
  target->CopySlotMap(source);
  const ScriptValue* name = target->FindMemberByName("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->string, source->FindMemberByName("name")->string);
  EXPECT_EQ(name->string->refcount.load(), 2);
  EXPECT_EQ(target->FindMemberByName("n")->flags, 6u);
  EXPECT_NE(target->FindMemberByName("n"), source->FindMemberByName("n"));
}

// ---------------------------------------------------------------------------
// Object table and pools

TEST_F(ScriptObjectTest, ObjectTableReusesTheLowestFreedEntryAndGrows) {
  KVObjectBase* a = NewStruct();
  KVObjectBase* b = NewStruct();
  KVObjectBase* c = NewStruct();
  const int32_t indexB = b->tableIndex;
  const int32_t count = ObjectTable::count;
  ObjectTable::Remove(indexB);
  EXPECT_EQ(ObjectTable::count, count - 1);
  EXPECT_EQ(ObjectTable::freeHint, indexB);
  EXPECT_EQ(ObjectTable::Add(b), indexB);
  EXPECT_NE(a->tableIndex, c->tableIndex);

  const int32_t capacity = ObjectTable::capacity;
  std::vector<KVObjectBase*> many;
  while (ObjectTable::count <= capacity) many.push_back(NewStruct());
  EXPECT_EQ(ObjectTable::capacity, capacity + capacity / 2);
  for (KVObjectBase* object : many) EXPECT_TRUE(IsRegistered(object));
}

TEST_F(ScriptObjectTest, DisposedObjectsComeBackFromThePoolWithOrWithoutTheirSmallMap) {
  struct Case {
    bool keepSmallMap;
    bool expectMap;
  } const cases[] = {{true, true}, {false, false}};
  for (const Case& row : cases) {
    KVObjectBase* object = NewStruct();
    object->AddReal("a", 1.0, 7);
    object->getOwnProperty = DefaultGetOwnProperty;
    object->className = "Arguments";
    SlotMap* map = object->slotMap;
    DisposeObject(object, row.keepSmallMap);
    EXPECT_EQ(object->tableIndex, -1);
    KVObjectBase* again = NewStruct();
    ASSERT_EQ(again, object);  // the pool hands out the object just pushed
    EXPECT_EQ(again->slotMap != nullptr, row.expectMap);
    if (row.expectMap) {
      EXPECT_EQ(again->slotMap, map);
      EXPECT_EQ(again->slotMap->Count(), 0u);
    }
    EXPECT_EQ(again->className, nullptr);
    // A recycled object keeps no hook of its previous life.
    EXPECT_EQ(again->getOwnProperty, nullptr);
    EXPECT_EQ(again->flags, OBJECT_FLAG_EXTENSIBLE);
    EXPECT_TRUE(IsRegistered(again));
  }
}

TEST_F(ScriptObjectTest, PooledSlotArraysStartFilledWithTheDefaultKind) {
  KVObjectBase* object = AllocObject(3, KIND_UNSET, true);
  AssignValueReal(object->slots[1], 9.0);
  DisposeObject(object, false);
  KVObjectBase* again = AllocObject(5, KIND_UNSET, true);
  ASSERT_EQ(again, object);
  ASSERT_NE(again->slots, nullptr);
  EXPECT_EQ(again->slotCapacity, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(again->slots[i].Kind(), KIND_UNSET);
}

TEST_F(ScriptObjectTest, ReleasedMemberValuesGoBackToTheValueList) {
  KVObjectBase* object = NewStruct();
  for (int i = 0; i < 10; ++i) object->AddReal(("m" + std::to_string(i)).c_str(), i, 7);
  const int32_t before = PooledValueCount();
  DisposeObject(object, false);
  EXPECT_EQ(PooledValueCount(), before + 10);
  KVObjectBase* other = NewStruct();
  other->AddReal("m0", 1.0, 7);
  EXPECT_EQ(PooledValueCount(), before + 9);
}

// ---------------------------------------------------------------------------
// Disposal and method values

int DisposeCalls = 0;
KVObjectBase* DisposedSelf = nullptr;
void CountDispose(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  ++DisposeCalls;
  DisposedSelf = reinterpret_cast<KVObjectBase*>(self);
  result = MakeRealValue(1.0);
}

TEST_F(ScriptObjectTest, DisposeObjectDeletesMethodValuesAtOnceAndRunsStructDisposeOnce) {
  ScriptValue method;
  SetValueNewScriptRef(method);
  const int32_t count = ObjectTable::count;
  const int32_t pooled = PooledObjectCount();
  DisposeObject(method.object, false);
  EXPECT_EQ(ObjectTable::count, count - 1);
  EXPECT_EQ(PooledObjectCount(), pooled);

  KVObjectBase* object = NewStruct();
  AddMethod(object, "dispose", CountDispose);
  DisposeCalls = 0;
  DisposeObject(object, false);
  EXPECT_EQ(DisposeCalls, 1);
  EXPECT_EQ(DisposedSelf, object);
  EXPECT_EQ(PooledObjectCount(), pooled + 1);
}

TEST_F(ScriptObjectTest, NewStructsAndMethodValuesHaveTheirDefaults) {
  KVObjectBase* object = NewStruct();
  EXPECT_EQ(object->className, nullptr);
  EXPECT_EQ(object->slots, nullptr);
  EXPECT_TRUE(object->AcceptsMembers());
  EXPECT_EQ(object->objectKind, OBJECT_KIND_STRUCT);

  ScriptValue first, second;
  SetValueNewScriptRef(first);
  SetValueNewScriptRef(second);
  EXPECT_NE(first.object->tableIndex, second.object->tableIndex);
  auto* function = static_cast<CScriptRef*>(first.object);
  EXPECT_EQ(function->objectKind, OBJECT_KIND_METHOD);
  EXPECT_EQ(function->scope.Kind(), KIND_UNSET);
  EXPECT_EQ(function->boundSelf.Kind(), KIND_UNSET);
  EXPECT_TRUE(IsMethodValue(function));
}

TEST_F(ScriptObjectTest, LocalsObjectsAreRecycledWithoutMembers) {
  KVObjectBase* locals = CreateLocalsObject(8);
  EXPECT_STREQ(locals->className, "Locals");
  locals->AddReal("i", 1.0, 7);
  RemoveFromRememberedSets(locals);
  DisposeObject(locals, true);
  KVObjectBase* again = CreateLocalsObject(8);
  EXPECT_EQ(again, locals);
  EXPECT_FALSE(again->HasMember("i"));
}

TEST_F(ScriptObjectTest, BoundSelfReplacesTheCallersSelf) {
  KVObjectBase* bound = NewStruct();
  KVObjectBase* caller = NewStruct();
  ScriptValue function;
  NewNativeFunction(function, CountDispose, 0);
  static_cast<CScriptRef*>(function.object)->boundSelf = MakeObjectValue(bound);
  ScriptValue result = MakeUndefinedValue();
  EXPECT_EQ(CallMethodValue(caller, result, function, 0, nullptr), STATUS_NORMAL);
  EXPECT_EQ(DisposedSelf, bound);
  EXPECT_EQ(CallMethodValue(caller, result, MakeRealValue(1), 0, nullptr), STATUS_FAILED);
}

// ---------------------------------------------------------------------------
// Properties

TEST_F(ScriptObjectTest, PropertiesAreFoundAlongThePrototypeChain) {
  KVObjectBase* base = NewStruct();
  KVObjectBase* derived = NewStruct();
  derived->prototype = base;
  base->AddReal("shared", 4.0, PROP_ALL);
  ScriptValue out;
  GetOwnProperty(derived, out, "shared");
  EXPECT_EQ(out.Kind(), KIND_UNSET);
  GetProperty(derived, out, "shared");
  ASSERT_EQ(out.Kind(), KIND_REAL);
  EXPECT_DOUBLE_EQ(out.real, 4.0);
  EXPECT_EQ(out.flags, PROP_ALL);
}

// Accessor routines over a number kept in the test; the context says which.
double AccessorStore[2] = {};
void GetStored(KVObjectBase*, int32_t argc, ScriptValue* values, int32_t context) {
  ASSERT_EQ(argc, 0);
  values[0] = MakeRealValue(AccessorStore[context]);
}
void SetStored(KVObjectBase*, int32_t argc, ScriptValue* values, int32_t context) {
  ASSERT_EQ(argc, 1);
  AccessorStore[context] = values[0].real;
}

TEST_F(ScriptObjectTest, AccessorPairsOverNativeRoutinesGetAndSet) {
  KVObjectBase* object = NewStruct();
  object->AddObject("x", NewAccessorPairFromCpp(GetStored, SetStored, 1), PROP_ENUMERABLE);
  AccessorStore[1] = 12.0;
  ScriptValue out = MakeUnsetValue();
  GetPropertyValue(object, out, "x");
  ASSERT_EQ(out.Kind(), KIND_REAL);
  EXPECT_DOUBLE_EQ(out.real, 12.0);

  EXPECT_EQ(PutProperty(object, MakeRealValue(30.0), "x", false), 1);
  EXPECT_DOUBLE_EQ(AccessorStore[1], 30.0);
  EXPECT_DOUBLE_EQ(AccessorStore[0], 0.0);

  // Assignment through an inherited accessor calls its setter too.
  KVObjectBase* derived = NewStruct();
  derived->prototype = object;
  PutProperty(derived, MakeRealValue(7.0), "x", false);
  EXPECT_DOUBLE_EQ(AccessorStore[1], 7.0);
  EXPECT_FALSE(derived->HasMember("x"));
}

TEST_F(ScriptObjectTest, AnAccessorWithoutGetterReadsUndefined) {
  KVObjectBase* object = NewStruct();
  object->AddObject("w", NewAccessorPairFromCpp(nullptr, SetStored, 0), PROP_ENUMERABLE);
  ScriptValue out = MakeUnsetValue();
  GetPropertyValue(object, out, "w");
  EXPECT_EQ(out.Kind(), KIND_UNDEFINED);
}

TEST_F(ScriptObjectTest, NativeRoutinesAreCalledFromTheirTypedFieldOnly) {
  KVObjectBase* object = NewStruct();
  KVObjectBase* pair = NewAccessorPairFromCpp(GetStored, nullptr, 0);
  object->AddObject("x", pair, PROP_ENUMERABLE);
  // Script code may write any member of the function object, including one
  // under the name that once held the routine; the call is not affected.
  KVObjectBase* getter = pair->FindSlot(0)->object;
  getter->AddPointer("[[Call_Cpp_Builtin]]", reinterpret_cast<void*>(&CountDispose), 0);
  AccessorStore[0] = 3.0;
  DisposeCalls = 0;
  ScriptValue out = MakeUnsetValue();
  GetPropertyValue(object, out, "x");
  EXPECT_DOUBLE_EQ(out.real, 3.0);
  EXPECT_EQ(DisposeCalls, 0);
}

TEST_F(ScriptObjectTest, DefinitionRules) {
  KVObjectBase* object = NewStruct();
  ScriptValue descriptor = MakeRealValue(1.0);

  // An undefined member counts as absent: redefined on an open object,
  // refused on a closed one.
  object->AddValue("u", MakeUndefinedValue(), 0);
  EXPECT_EQ(DefineOwnProperty(object, "u", descriptor, false), 1);
  EXPECT_DOUBLE_EQ(object->FindMemberByName("u")->real, 1.0);
  object->AddValue("v", MakeUndefinedValue(), 0);
  object->flags &= ~OBJECT_FLAG_EXTENSIBLE;
  EXPECT_EQ(DefineOwnProperty(object, "v", descriptor, false), 0);
  EXPECT_EQ(DefineOwnProperty(object, "v", descriptor, true), 2);
  object->flags |= OBJECT_FLAG_EXTENSIBLE;

  // A non-configurable, non-writable data property keeps its value.
  object->AddReal("fixed", 5.0, PROP_ENUMERABLE);
  EXPECT_EQ(DefineOwnProperty(object, "fixed", MakeRealValue(6.0), false), 0);
  EXPECT_FALSE(CanPut(object, "fixed"));
  EXPECT_EQ(PutProperty(object, MakeRealValue(6.0), "fixed", false), 0);
  EXPECT_DOUBLE_EQ(object->FindMemberByName("fixed")->real, 5.0);

  // Inherited non-writable data blocks assignment even on an open object.
  KVObjectBase* derived = NewStruct();
  derived->prototype = object;
  EXPECT_FALSE(CanPut(derived, "fixed"));
  // An inherited writable one becomes an own property with attributes 7.
  object->AddReal("open", 1.0, PROP_WRITABLE);
  EXPECT_EQ(PutProperty(derived, MakeRealValue(2.0), "open", false), 1);
  EXPECT_EQ(derived->FindMemberByName("open")->flags, PROP_ALL);
  EXPECT_DOUBLE_EQ(object->FindMemberByName("open")->real, 1.0);
}

TEST_F(ScriptObjectTest, DeleteRemovesOnlyConfigurableMembers) {
  KVObjectBase* object = NewStruct();
  object->AddReal("keep", 1.0, PROP_WRITABLE);
  object->AddReal("drop", 1.0, PROP_ALL);
  ScriptValue out;
  DefaultDeleteProperty(object, out, "keep", false);
  EXPECT_EQ(out.Kind(), KIND_BOOL);
  EXPECT_EQ(out.real, 0.0);
  EXPECT_TRUE(object->HasMember("keep"));
  DefaultDeleteProperty(object, out, "drop", false);
  EXPECT_EQ(out.real, 1.0);
  EXPECT_FALSE(object->HasMember("drop"));
  DefaultDeleteProperty(object, out, "nothingLikeThis", false);
  EXPECT_EQ(out.real, 1.0);
}

TEST(SameValueTest, ComparesKindAndValue) {
  ScriptValue a, b;
  SetValueString(a, "same");
  SetValueString(b, "same");
  a.flags = b.flags = 0;
  struct Case {
    ScriptValue x, y;
    bool same;
  } const cases[] = {
      {MakeBoolValue(true), MakeBoolValue(true), true},
      {MakeRealValue(1.0), MakeInt32Value(1), false},
      {MakeRealValue(NAN), MakeRealValue(NAN), false},
      {MakeRealValue(0.0), MakeRealValue(-0.0), true},
      {MakeUndefinedValue(), MakeUndefinedValue(), true},
      {a, b, true},
      {MakeInt64Value(5), MakeInt64Value(6), false},
  };
  for (const Case& row : cases) EXPECT_EQ(SameValue(row.x, row.y), row.same);
  FreeValue(a);
  FreeValue(b);
}

// ---------------------------------------------------------------------------
// Conversions

TEST(ObjectConversionTest, ToBooleanOfEveryPrimitive) {
  ScriptValue zeroText, empty;
  SetValueString(zeroText, "0");
  SetValueString(empty, "");
  struct Case {
    ScriptValue value;
    bool truth;
  } const cases[] = {
      {zeroText, true},          {empty, false},
      {MakeInt32Value(0), false}, {MakeInt64Value(2), true},
      {MakeRealValue(NAN), false}, {MakeRealValue(-3.0), true},
      {MakeUndefinedValue(), false}, {MakeBoolValue(false), false},
  };
  for (const Case& row : cases) EXPECT_EQ(JS_ToBoolean(row.value), row.truth);
  FreeValue(zeroText);
  FreeValue(empty);
}

TEST_F(ScriptObjectTest, OnlyFunctionObjectsAreCallable) {
  ScriptValue function;
  SetValueNewScriptRef(function);
  EXPECT_TRUE(JS_IsCallable(function));
  EXPECT_FALSE(JS_IsCallable(MakeObjectValue(NewStruct())));
  EXPECT_FALSE(JS_IsCallable(MakeRealValue(1.0)));
  EXPECT_FALSE(JS_IsCallable(MakeUnsetValue()));
  ScriptErrorCapture capture;
  EXPECT_FALSE(JS_IsCallable(MakePointerValue(nullptr)));
  EXPECT_EQ(capture.Message(), "unhandled type for JS_IsCallable 3");
}

// ---------------------------------------------------------------------------
// UTF-16 text

TEST(Utf16StringTest, ConvertsUtf8ToCodeUnits) {
  struct Case {
    const char* text;
    std::vector<uint16_t> units;
  } const cases[] = {
      {"A\xF0\x9F\x98\x80", {0x0041, 0xD83D, 0xDE00}},
      {"\xD0\x96", {0x0416}},
      {"", {}},
      {"ab\xE2\x82\xAC", {'a', 'b', 0x20AC}},
      {"x\xE2", {'x', 0x0002}},  // cut short by the terminator: nothing read past it
  };
  for (const Case& row : cases) {
    C_UTF16String text(row.text);
    ASSERT_EQ(text.length, int32_t(row.units.size())) << row.text;
    if (row.units.empty()) EXPECT_EQ(text.units, nullptr);
    for (size_t i = 0; i < row.units.size(); ++i) EXPECT_EQ(text.units[i], row.units[i]) << row.text;
  }
}

TEST(Utf16StringTest, IndexOf) {
  struct Case {
    const char* haystack;
    const char* needle;
    int32_t start;
    int32_t found;
  } const cases[] = {
      {"abcd", "", 10, 4}, {"abc", "b", 2, -1}, {"abc", "bcd", 0, -1},
      {"abcabc", "bc", 2, 4}, {"abc", "a", 0, 0}, {"abc", "c", 5, -1},
  };
  for (const Case& row : cases) {
    C_UTF16String haystack(row.haystack);
    C_UTF16String needle(row.needle);
    EXPECT_EQ(haystack.IndexOf(needle, row.start), row.found) << row.haystack << " / " << row.needle;
  }
}

// Counts the owned objects destroyed by member releases.
int OwnedDestroyed = 0;
class CountedText : public C_UTF16String {
 public:
  using C_UTF16String::C_UTF16String;
  ~CountedText() override { ++OwnedDestroyed; }
};

TEST_F(ScriptObjectTest, AnOwnedUtf16CopyIsDeletedWithItsMemberOnce) {
  KVObjectBase* object = NewStruct();
  ScriptValue* member = object->MemberByName("[[PrimitiveValue_UTF16]]");
  *member = MakeOwnedPointerValue(new CountedText("text"));
  // A copy of the member does not own the text.
  KVObjectBase* copy = NewStruct();
  copy->CopySlotMap(object);
  OwnedDestroyed = 0;
  DisposeObject(copy, false);
  EXPECT_EQ(OwnedDestroyed, 0);
  DisposeObject(object, false);
  EXPECT_EQ(OwnedDestroyed, 1);
}

}  // namespace
