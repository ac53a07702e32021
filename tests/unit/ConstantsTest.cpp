// Built-in constants: the registered list, lookups by name (case-insensitive
// for FindConstant, resources first for asset lookups), declared constants.
#include "runtime/Code/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;  // an invalid declared name must not open a box
    FreeConstants();
    ClearResourceNamesForTesting();
  }
  void TearDown() override {
    FreeConstants();
    ClearResourceNamesForTesting();
    SetConstantDeclarations({});
  }
};

double ConstantValue(const char* name) {
  const ScriptValue* value = FindConstant(name);
  EXPECT_NE(value, nullptr) << name;
  if (value == nullptr) return std::nan("");
  EXPECT_EQ(value->Kind(), KIND_REAL) << name;
  return value->real;
}

double AssetIndex(const char* name) {
  ScriptValue result = MakeUndefinedValue();
  FindResourceIndexByName(name, result);
  EXPECT_EQ(result.Kind(), KIND_REAL) << name;
  return result.real;
}

TEST_F(ConstantsTest, RegistersTheBuiltinListWithItsValues) {
  RegisterConstants();
  // The built-in list, then the 88 platform constants of a first life.
  EXPECT_EQ(Constants.count, 514 + 88);
  EXPECT_STREQ(Constants.names[0], "self");
  EXPECT_STREQ(Constants.names[513], "buffer_surface_copy");

  const struct {
    const char* name;
    double value;
  } samples[] = {
      {"self", -1},           {"local", -7},           {"true", 1},
      {"c_red", 255},         {"c_orange", 4235519},   {"c_silver", 12632256},
      {"bm_inv_dest_colour", 10}, {"vk_enter", 13},    {"vk_ralt", 165},
      {"gp_axisrv", 32788},   {"ev_clean_up", 12},     {"ev_user15", 25},
      {"ev_system_event", 75}, {"cr_size_all", -22},   {"pt_shape_snow", 13},
      {"os_unknown", -1},     {"os_tvos", 20},         {"phy_joint_angle", 8},
      {"ugc_match_ControllerBindings", 11},            {"buffer_text", 13},
      {"timezone_utc", 1},    {"lb_disp_time_ms", 3},  {"matrix_world", 2},
  };
  for (const auto& sample : samples) EXPECT_EQ(ConstantValue(sample.name), sample.value) << sample.name;

  // pi is the single-precision value, not the double nearest to pi.
  EXPECT_EQ(ConstantValue("pi"), 3.1415927410125732);
  EXPECT_EQ(ConstantValue("pi"), double(3.14159265358979323846f));
  EXPECT_NE(ConstantValue("pi"), 3.14159265358979323846);

  EXPECT_EQ(FindConstant("bm_inv_dest_color"), nullptr);
}

TEST_F(ConstantsTest, NewerEntriesHideOlderOnesOfTheSameName) {
  RegisterConstants();
  // The audio group is registered twice; lookups find the second entry.
  const ScriptValue* mono = FindConstant("audio_mono");
  int newest = -1;
  for (int entry = 0; entry < Constants.count; ++entry)
    if (std::string(Constants.names[entry]) == "audio_mono") newest = entry;
  EXPECT_EQ(mono, &Constants.values[newest]);
  EXPECT_GT(newest, 400);

  AddRealConstant("c_red", 7);
  EXPECT_EQ(ConstantValue("c_red"), 7);
  EXPECT_EQ(AssetIndex("c_red"), 7);
}

TEST_F(ConstantsTest, ConstantLookupIgnoresCaseAssetLookupDoesNot) {
  RegisterConstants();
  EXPECT_EQ(ConstantValue("C_RED"), 255);
  EXPECT_EQ(ConstantValue("Vk_Enter"), 13);
  EXPECT_EQ(AssetIndex("c_red"), 255);
  EXPECT_EQ(AssetIndex("C_RED"), -1);
  EXPECT_EQ(AssetIndex("no_such_thing"), -1);
  EXPECT_EQ(AssetIndex(nullptr), -1);
}

TEST_F(ConstantsTest, AssetLookupAsksResourceKindsInOrderBeforeConstants) {
  RegisterConstants();
  SetResourceNamesForTesting(ResourceKind::Shader, {"c_red"});
  EXPECT_EQ(AssetIndex("c_red"), 0) << "a resource named like a constant wins";

  // The same name in several kinds: sprites, sounds, objects, audio,
  // backgrounds, paths, fonts, time lines, scripts, rooms, shaders.
  const ResourceKind order[] = {ResourceKind::Sprite,   ResourceKind::Sound,
                                ResourceKind::Object,   ResourceKind::Audio,
                                ResourceKind::Background, ResourceKind::Path,
                                ResourceKind::Font,     ResourceKind::TimeLine,
                                ResourceKind::Script,   ResourceKind::Room,
                                ResourceKind::Shader};
  // Kind k holds the name at index k + 1; with kinds winner..10 holding it,
  // the answer must come from kind `winner`.
  for (int winner = 10; winner >= 0; --winner) {
    ClearResourceNamesForTesting();
    for (int k = winner; k <= 10; ++k) {
      std::vector<std::string> names(size_t(k + 1), "pad");
      names.push_back("thing");
      SetResourceNamesForTesting(order[k], names);
    }
    EXPECT_EQ(AssetIndex("thing"), winner + 1) << "kind " << winner;
  }
}

TEST_F(ConstantsTest, ConstantNamesFollowTheIdentifierRule) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"_a1", true}, {"abc", true}, {"_", true},    {"A_9_z", true},
      {"1a", false}, {"a-b", false}, {"", false},   {"a b", false},
      {"caf\xC3\xA9", false},        {nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidConstantName(c.text), c.valid) << (c.text ? c.text : "(null)");
}

TEST_F(ConstantsTest, DeclaredConstantsAreTrimmedAndValueZero) {
  EXPECT_TRUE(DefineConstantFromText(" \tMY_LIMIT \r\n"));
  EXPECT_STREQ(Constants.names[Constants.count - 1], "MY_LIMIT");
  EXPECT_EQ(ConstantValue("MY_LIMIT"), 0);
  const int count = Constants.count;
  EXPECT_FALSE(DefineConstantFromText("bad-name"));
  EXPECT_FALSE(DefineConstantFromText("   "));
  EXPECT_EQ(Constants.count, count);
}

TEST_F(ConstantsTest, PrepareDefinesDeclarationsInOrderAndStopsAtTheFirstBadName) {
  SetConstantDeclarations({{"  speed_max ", "12"}, {"label", "\"text\""}});
  EXPECT_TRUE(Code_Constant_Prepare());
  EXPECT_EQ(ConstantValue("speed_max"), 0) << "the value text is not evaluated";
  EXPECT_EQ(ConstantValue("label"), 0);

  FreeConstants();
  SetConstantDeclarations({{"first", "1"}, {"9lives", "9"}, {"never", "3"}});
  EXPECT_FALSE(Code_Constant_Prepare());
  EXPECT_NE(FindConstant("first"), nullptr);
  EXPECT_EQ(FindConstant("never"), nullptr);
  EXPECT_EQ(Constants.count, 1);
}

TEST_F(ConstantsTest, TableHoldsItsOwnReferenceOfAStringValue) {
  ScriptValue greeting = MakeUndefinedValue();
  AssignValueString(greeting, "hello");
  SharedString* record = greeting.string;
  AddConstant("greeting", greeting);
  EXPECT_EQ(record->refcount.load(), 2);
  AddRefSharedString(record);  // watch the record after everyone else lets go
  FreeValue(greeting);

  ScriptValue copy = MakeUndefinedValue();
  FindResourceIndexByName("greeting", copy);
  EXPECT_STREQ(GetValueString(copy), "hello");
  EXPECT_EQ(record->refcount.load(), 3);
  FreeValue(copy);

  FreeConstants();
  EXPECT_EQ(Constants.count, 0);
  EXPECT_EQ(FindConstant("greeting"), nullptr);
  EXPECT_EQ(record->refcount.load(), 1) << "freeing the table dropped its reference";
  UnrefSharedString(record);
}

}  // namespace
