// The variable-name tables: registering the names of the game data file and
// of the compiled game, member slots, ids by name and by scope, names by id,
// the local-name tables (including malformed chunks) and operand sizes.
#include "runtime/Variable/VariableNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int32_t kBase = VARIABLE_SLOT_ID_BASE;

bool GetNothing(CInstance*, int32_t, ScriptValue*) { return false; }

KVObjectBase* const kStructA = reinterpret_cast<KVObjectBase*>(uintptr_t{0x100});
KVObjectBase* const kStructB = reinterpret_cast<KVObjectBase*>(uintptr_t{0x200});
KVObjectBase* const kGlobalObject = reinterpret_cast<KVObjectBase*>(uintptr_t{0x300});

class VariableNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBuiltinVariableRegistry();
    AddBuiltinVariable("x", GetNothing, nullptr);         // 0
    AddBuiltinVariable("y", GetNothing, nullptr);         // 1
    AddBuiltinVariable("room", GetNothing, nullptr);      // 2
    ClearVariableNameTables();
    GameByteCodeVersion = 17;
    GameObjectRuntimeOn = false;
    GlobalScope = kGlobalObject;
  }
  void TearDown() override {
    ClearVariableNameTables();
    FreeBuiltinVariables();
    GlobalScope = nullptr;
    GameByteCodeVersion = 0;
    GameObjectRuntimeOn = false;
    SetScriptOfCodeForTesting(nullptr, 0);
    ClearResourceNamesForTesting();
    SetCompiledScriptTable(nullptr, 0);
  }
};

TEST_F(VariableNamesTest, FindVariableIdByNameGivesBuiltinsOrFlatPositions) {
  EXPECT_EQ(FindVariableIdByName("room"), 2);
  const int32_t before = FlatNameCount();
  const int32_t score = FindVariableIdByName("score");
  EXPECT_EQ(score, kBase + before);
  EXPECT_EQ(FindVariableIdByName("health"), kBase + before + 1);
  EXPECT_EQ(FindVariableIdByName("score"), score);  // same text, same id
  EXPECT_EQ(FindVariableIdByName("Score"), kBase + before + 2);  // case matters
  EXPECT_EQ(FlatNameCount(), before + 3);
  EXPECT_EQ(FindVariableIdByName(nullptr), -1);
}

TEST_F(VariableNamesTest, FindVariableIdOfKindRegistersPerScope) {
  InitVariableNameTables(3, 4, 0);
  const struct {
    const char* name;
    int32_t scope;
    int32_t index;
    int32_t id;
  } cases[] = {
      {"g_lives", SCOPE_GLOBAL, 0, kBase + 0},
      {"g_level", SCOPE_GLOBAL, 2, kBase + 2},
      {"g_beyond", SCOPE_GLOBAL, 3, -1},  // outside the global count
      {"g_negative", SCOPE_GLOBAL, -1, -1},
      {"hp", SCOPE_SELF, 1, kBase + 1},
      {"speed_x", SCOPE_SELF, 3, kBase + 3},
      {"arguments", SCOPE_SELF, ARGUMENTS_VARIABLE_INDEX, kBase + ARGUMENTS_VARIABLE_INDEX},
      {"i", SCOPE_LOCAL, 5, kBase + 5},   // nothing stored
      {"j", -3, 6, kBase + 6},            // any other scope: nothing stored
      // Built-in scope only resolves: global, then member, then built-in.
      {"g_level", SCOPE_BUILTIN, -6, kBase + 2},
      {"hp", SCOPE_BUILTIN, -6, kBase + 1},
      {"arguments", SCOPE_BUILTIN, -6, kBase + ARGUMENTS_VARIABLE_INDEX},
      {"y", SCOPE_BUILTIN, -6, 1},
      {"nowhere", SCOPE_BUILTIN, -6, -1},
      {"i", SCOPE_BUILTIN, -6, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindVariableIdOfKind(c.name, c.scope, c.index), c.id) << c.name << " " << c.scope;
  }
  EXPECT_EQ(GlobalNameCount(), 3);
  EXPECT_STREQ(GlobalNameAt(0), "g_lives");
  EXPECT_EQ(GlobalNameAt(1), nullptr);
  EXPECT_STREQ(GlobalNameAt(2), "g_level");
  EXPECT_EQ(InstanceNameCount(), 4);
  EXPECT_STREQ(InstanceNameAt(1), "hp");
  EXPECT_STREQ(InstanceNameAt(3), "speed_x");
  EXPECT_EQ(FindMemberSlot("hp"), 1);
  EXPECT_EQ(FindMemberSlot("arguments"), ARGUMENTS_VARIABLE_INDEX);
  EXPECT_EQ(FindMemberSlot("i"), -1);
  EXPECT_EQ(GlobalVariableCount(), 3);
  EXPECT_EQ(InstanceVariableCount(), 4);
}

TEST_F(VariableNamesTest, ReInitialisingEmptiesListsAndMemberMap) {
  InitVariableNameTables(2, 2, 0);
  FindVariableIdOfKind("a", SCOPE_GLOBAL, 0);
  FindVariableIdOfKind("b", SCOPE_SELF, 0);
  InitVariableNameTables(5, 5, 0);
  EXPECT_EQ(GlobalNameCount(), 0);
  EXPECT_EQ(InstanceNameCount(), 0);
  EXPECT_EQ(FindMemberSlot("b"), -1);
  EXPECT_EQ(FindVariableIdOfKind("a", SCOPE_BUILTIN, -6), -1);
}

TEST_F(VariableNamesTest, MemberSlotsAreSharedByAllObjects) {
  InitVariableNameTables(2, 3, 0);
  FindVariableIdOfKind("hp", SCOPE_SELF, 0);
  FindVariableIdOfKind("mp", SCOPE_SELF, 2);  // position 1 stays empty

  EXPECT_EQ(FindSlotOfMember(kStructA, "hp"), 0);
  // A new member takes the first empty position below the count...
  const int32_t name = FindSlotOfMember(kStructA, "name");
  EXPECT_EQ(name, 1);
  EXPECT_EQ(FindSlotOfMember(kStructB, "name"), name);
  // ...then positions after the last one, growing the list.
  EXPECT_EQ(FindSlotOfMember(kStructB, "colour"), 3);
  EXPECT_EQ(FindSlotOfMember(kStructA, "colour"), 3);
  EXPECT_EQ(FindSlotOfMember(kStructA, "size"), 4);
  EXPECT_STREQ(InstanceNameAt(4), "size");

  EXPECT_EQ(FindSlotOfMemberNoAdd(kStructB, "size"), 4);
  EXPECT_EQ(FindSlotOfMemberNoAdd(kStructB, "weight"), -1);
  EXPECT_EQ(FindMemberSlot("weight"), -1);
  EXPECT_EQ(InstanceNameCount(), 5);
  EXPECT_EQ(FindSlotOfMember(kStructA, nullptr), -1);
}

TEST_F(VariableNamesTest, GlobalObjectNumbersItsOwnMembersWhileObjectRuntimeIsOff) {
  InitVariableNameTables(2, 2, 0);
  FindVariableIdOfKind("lives", SCOPE_GLOBAL, 0);
  FindVariableIdOfKind("hp", SCOPE_SELF, 0);

  EXPECT_EQ(FindSlotOfMember(kGlobalObject, "lives"), 0);
  EXPECT_EQ(FindSlotOfMemberNoAdd(kGlobalObject, "fresh"), -1);
  EXPECT_EQ(FindSlotOfMember(kGlobalObject, "fresh"), 1);
  EXPECT_EQ(FindSlotOfMember(kGlobalObject, "later"), 2);  // list grows
  EXPECT_STREQ(GlobalNameAt(2), "later");
  EXPECT_EQ(FindMemberSlot("fresh"), -1);

  // With the object runtime on, the global object is a struct like any other.
  GameObjectRuntimeOn = true;
  EXPECT_EQ(FindSlotOfMember(kGlobalObject, "hp"), 0);
  EXPECT_EQ(FindSlotOfMemberNoAdd(kGlobalObject, "lives"), -1);
}

TEST_F(VariableNamesTest, FindVariableIdForScopeFollowsTheScopeType) {
  InitVariableNameTables(2, 2, 0);
  FindVariableIdOfKind("both", SCOPE_GLOBAL, 1);
  FindVariableIdOfKind("g_only", SCOPE_GLOBAL, 0);
  FindVariableIdOfKind("both", SCOPE_SELF, 0);
  const struct {
    const char* name;
    int32_t scopeType;
    int32_t id;
  } cases[] = {
      {"x", SCOPE_TYPE_GLOBAL, 0},  // built-ins in every scope
      {"both", SCOPE_TYPE_INSTANCE, kBase + 0},
      {"both", SCOPE_TYPE_GLOBAL, kBase + 1},
      {"both", SCOPE_TYPE_ANY, kBase + 0},  // members before globals
      {"g_only", SCOPE_TYPE_INSTANCE, -1},
      {"g_only", SCOPE_TYPE_ANY, kBase + 0},
      {"both", SCOPE_TYPE_LOCAL, -1},  // no byte code runs
      {"nothing", SCOPE_TYPE_ANY, -1},
      {nullptr, SCOPE_TYPE_ANY, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindVariableIdForScope(c.name, c.scopeType), c.id)
        << (c.name ? c.name : "(null)") << " " << c.scopeType;
  }
}

TEST_F(VariableNamesTest, CompiledGameNamesGetTheirOwnPositions) {
  // The loader's full pass: the first instanceCount names become instance
  // slots, every one of the first globalCount names a global slot, and each
  // link entry is then resolved by name, built-in links included.
  const char* const links[] = {"alpha", "beta", "gamma", "delta"};
  const int32_t globals = 4;
  const int32_t instances = 2;
  InitVariableNameTables(globals, instances, 0);
  for (int32_t i = 0; i < instances; ++i) FindVariableIdOfKind(links[i], SCOPE_SELF, i);
  for (int32_t i = 0; i < globals; ++i) FindSlotOfMember(kGlobalObject, links[i]);
  for (int32_t i = 0; i < globals; ++i) {
    EXPECT_EQ(FindVariableIdByName(links[i]), kBase + i) << links[i];
    EXPECT_STREQ(GlobalNameAt(i), links[i]);
  }
  EXPECT_EQ(FindVariableIdByName("room"), 2);
}

// ---------------------------------------------------------------------------
// Names by id

// A game data image holding a code-locals part and the names it refers to.
class LocalsImage {
 public:
  LocalsImage() { bytes_.resize(4, 0); }
  uint32_t Text(const char* text) {
    const uint32_t at = uint32_t(bytes_.size());
    bytes_.insert(bytes_.end(), text, text + std::strlen(text) + 1);
    return at;
  }
  void U32(std::vector<uint8_t>& part, uint32_t word) {
    for (int i = 0; i < 4; ++i) part.push_back(uint8_t(word >> (8 * i)));
  }
  // Appends a record: the code's name and its locals.
  void AddRecord(const char* codeName, const std::vector<const char*>& locals) {
    ++records_;
    U32(records, uint32_t(locals.size()));
    U32(records, Text(codeName));
    for (size_t i = 0; i < locals.size(); ++i) {
      U32(records, uint32_t(i));
      U32(records, Text(locals[i]));
    }
  }
  std::vector<uint8_t> Part() {
    std::vector<uint8_t> part;
    U32(part, records_);
    part.insert(part.end(), records.begin(), records.end());
    return part;
  }
  const std::vector<uint8_t>& Image() const { return bytes_; }

  std::vector<uint8_t> records;

 private:
  std::vector<uint8_t> bytes_;
  uint32_t records_ = 0;
};

class VariableNameTest : public VariableNamesTest {
 protected:
  void SetUp() override {
    VariableNamesTest::SetUp();
    InitVariableNameTables(2, 3, 0);
    FindVariableIdOfKind("score", SCOPE_GLOBAL, 1);
    FindVariableIdOfKind("hp", SCOPE_SELF, 0);
    FindVariableIdOfKind("arguments", SCOPE_SELF, ARGUMENTS_VARIABLE_INDEX);
    image_.AddRecord("tsl_Script_move", {"dx", "dy"});
    image_.AddRecord("tsl_Script_scr_jump", {"height"});
    part_ = image_.Part();
    ASSERT_TRUE(LoadLocalVariableNames(part_.data(), uint32_t(part_.size()), image_.Image().data(),
                                       uint32_t(image_.Image().size())));
  }
  LocalsImage image_;
  std::vector<uint8_t> part_;
};

TEST_F(VariableNameTest, NamesComeFromTheScopesTable) {
  const struct {
    const char* codeName;
    int32_t scope;
    int32_t id;
    const char* name;
  } cases[] = {
      {"", SCOPE_GLOBAL, 1, "y"},
      {"", SCOPE_GLOBAL, 9999, "<unknown built-in variable>"},
      {"", SCOPE_SELF, -5, "<unknown built-in variable>"},
      {"", SCOPE_GLOBAL, kBase + 1, "score"},
      {"", SCOPE_GLOBAL, kBase + 0, "<unknown variable>"},  // empty entry
      {"", SCOPE_GLOBAL, kBase + 2, "<unknown variable>"},
      {"", SCOPE_SELF, kBase + 0, "hp"},
      {"", SCOPE_INSTANCE_ALT, kBase + 0, "hp"},
      {"", SCOPE_INSTANCE_OTHER, kBase + 0, "hp"},
      {"", 100005, kBase + 0, "hp"},  // an instance id as the scope
      // Only in the member map: found by its value.
      {"", SCOPE_SELF, kBase + ARGUMENTS_VARIABLE_INDEX, "arguments"},
      {"", SCOPE_SELF, kBase + 2, "<unknown variable>"},
      {"tsl_Script_move", SCOPE_LOCAL, kBase + 1, "dy"},
      {"tsl_Script_move", SCOPE_LOCAL_ALT, kBase + 0, "dx"},
      {"tsl_Script_move", SCOPE_LOCAL, kBase + 2, "<unknown variable>"},
      {"tsl_Script_none", SCOPE_LOCAL, kBase + 0, "<unknown variable>"},
      {nullptr, SCOPE_LOCAL, kBase + 0, "<unknown variable>"},
      {"", SCOPE_BUILTIN, kBase + 0, "<unknown variable>"},
      {"", -2, kBase + 0, "<unknown variable>"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(VariableName(c.codeName, c.scope, c.id), c.name)
        << (c.codeName ? c.codeName : "(null)") << " " << c.scope << " " << c.id;
  }
}

TEST_F(VariableNameTest, NewMembersAreNamedAfterTheirSlot) {
  const int32_t slot = FindSlotOfMember(kStructA, "created_later");
  EXPECT_STREQ(VariableName("", SCOPE_SELF, kBase + slot), "created_later");
}

TEST_F(VariableNameTest, ScriptLocalsAreFoundThroughTheScriptWithObjectRuntimeOn) {
  static const ScriptTableEntry table[] = {{"code_of_jump", nullptr}};
  SetCompiledScriptTable(table, 1);
  CCode code(0, 0);
  SetResourceNamesForTesting(ResourceKind::Script, {"scr_other", "scr_jump"});
  SetScriptOfCodeForTesting(&code, 1);

  // Object runtime off: no table carries the code's own name.
  EXPECT_STREQ(VariableName("code_of_jump", SCOPE_LOCAL, kBase), "<unknown variable>");
  GameObjectRuntimeOn = true;
  EXPECT_STREQ(VariableName("code_of_jump", SCOPE_LOCAL, kBase), "height");
  EXPECT_STREQ(VariableName("code_of_jump", SCOPE_LOCAL, kBase + 1), "<unknown variable>");
  EXPECT_STREQ(VariableName("no_such_code", SCOPE_LOCAL, kBase), "<unknown variable>");
}

TEST_F(VariableNameTest, OlderDataFilesNameEveryVariableFromTheFlatList) {
  GameByteCodeVersion = 14;
  const int32_t id = FindVariableIdByName("old_style");
  EXPECT_STREQ(VariableName("", SCOPE_GLOBAL, id), "old_style");
  EXPECT_STREQ(VariableName("", SCOPE_LOCAL, id), "old_style");
  EXPECT_STREQ(VariableName("", SCOPE_SELF, id + 1), "<unknown variable>");
  EXPECT_STREQ(VariableName("", SCOPE_SELF, 0), "x");
}

// ---------------------------------------------------------------------------
// Local-name tables from malformed chunks

TEST_F(VariableNamesTest, MalformedLocalsPartIsRefusedWithoutReadingPastIt) {
  LocalsImage image;
  image.AddRecord("tsl_Script_a", {"first", "second"});
  const std::vector<uint8_t> good = image.Part();
  const std::vector<uint8_t>& bytes = image.Image();
  const uint32_t imageSize = uint32_t(bytes.size());

  struct Case {
    const char* what;
    std::vector<uint8_t> part;
    uint32_t imageSize;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated inside a local", {good.begin(), good.end() - 2}, imageSize});
  cases.push_back({"no record count", {good.begin(), good.begin() + 3}, imageSize});
  std::vector<uint8_t> hugeCount = good;
  hugeCount[0] = 0xFF;
  hugeCount[3] = 0x7F;
  cases.push_back({"record count beyond the part", hugeCount, imageSize});
  std::vector<uint8_t> hugeLocals = good;
  hugeLocals[4] = 0xFF;
  hugeLocals[7] = 0xFF;
  cases.push_back({"local count beyond the part", hugeLocals, imageSize});
  std::vector<uint8_t> nameOutside = good;
  nameOutside[8] = 0xFF;
  nameOutside[9] = 0xFF;
  cases.push_back({"code name outside the image", nameOutside, imageSize});
  // The last local name runs to the end of a shortened image, unterminated.
  cases.push_back({"unterminated name", good, imageSize - 1});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(LoadLocalVariableNames(c.part.data(), uint32_t(c.part.size()), bytes.data(), c.imageSize));
    EXPECT_STREQ(VariableName("tsl_Script_a", SCOPE_LOCAL, kBase), "<unknown variable>");
  }
  EXPECT_FALSE(LoadLocalVariableNames(nullptr, 100, bytes.data(), imageSize));
  ASSERT_TRUE(LoadLocalVariableNames(good.data(), uint32_t(good.size()), bytes.data(), imageSize));
  EXPECT_STREQ(VariableName("tsl_Script_a", SCOPE_LOCAL, kBase + 1), "second");
}

TEST(VMOperandSizeTest, OnlyTheLowFourBitsCount) {
  const struct {
    uint8_t type;
    int32_t size;
  } cases[] = {{0x00, 8}, {0x03, 8}, {0x13, 8}, {0x01, 4}, {0x02, 4}, {0x04, 4}, {0x05, 4},
               {0x06, 4}, {0x14, 4}, {0x07, 0}, {0x08, 0}, {0x0F, 0}, {0xF6, 4}, {0xF7, 0}};
  for (const auto& c : cases) EXPECT_EQ(VMOperandSize(c.type), c.size) << int(c.type);
}

}  // namespace
