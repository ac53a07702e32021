// The resource family: script_execute's argument passing, asset lookups by
// name across tables, and object parents with their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Code/ScriptArguments.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Script/Script.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

// What the probe script saw on its last call.
struct Seen {
  int32_t argc = -1;
  int32_t argumentCount = -1;
  std::vector<double> values;
};
Seen seen;

ScriptValue& ProbeScript(CInstance*, CInstance*, ScriptValue& result, int32_t argc, ScriptValue** args) {
  seen.argc = argc;
  seen.argumentCount = CurrentArgumentCount;
  seen.values.clear();
  for (int32_t i = 0; i < argc; ++i) seen.values.push_back(args[i]->real);
  result = MakeRealValue(double(argc) * 10.0);
  return result;
}

const ScriptTableEntry kProbe{"tsl_Script_scr_probe", nullptr, ProbeScript};

class ResourceBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugConsole = &console_;
    OutputConsole = &console_;
    HeadlessMode = true;
    EnsureResourceFamily();
    Script_SetNamesForTesting({"scr_probe", "", "spr_ship"});
    GetScript(0)->compiled = &kProbe;
    Object_Init();
  }
  void TearDown() override {
    ClearSprites();
    Object_Init();
    Script_SetNamesForTesting({});
    ClearResourceNamesForTesting();
    DebugConsole = saved_;
    OutputConsole = saved_;
  }
  static void EnsureResourceFamily() {
    int index = -1;
    EnsureBuiltinsRegistered();
    if (!FindFunctionIndex("asset_get_type", &index)) RegisterResourceFunctions();
  }
  CGameObject& MakeObject(int32_t index, const char* name, int32_t parent = -1) {
    CGameObject* object = new CGameObject(index);
    object->SetName(name);
    object->parentIndex = parent;
    SetObject(object);
    return *object;
  }

  RecordingConsole console_;
  tagIConsole* saved_ = DebugConsole;
};

TEST_F(ResourceBuiltinsTest, ScriptExecutePassesAtMostFifteenArgumentsAndRestoresTheCount) {
  struct Case {
    int32_t given;  // arguments after the script
    int32_t passed;
  };
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{15, 15}, Case{20, 15}}) {
    SCOPED_TRACE(c.given);
    std::vector<Arg> args{Arg(0)};
    for (int32_t i = 1; i <= c.given; ++i) args.emplace_back(i);
    const int32_t before = CurrentArgumentCount;
    CallResult result = CallBuiltin("script_execute", args);
    EXPECT_EQ(seen.argc, c.passed);
    EXPECT_EQ(seen.argumentCount, c.passed);
    ASSERT_EQ(seen.values.size(), size_t(c.passed));
    for (int32_t i = 0; i < c.passed; ++i) EXPECT_EQ(seen.values[size_t(i)], double(i + 1));
    EXPECT_EQ(result.Real(), c.passed * 10.0);
    EXPECT_EQ(CurrentArgumentCount, before);
  }
  CallResult missing = CallBuiltin("script_execute", {Arg(1)});
  EXPECT_TRUE(console_.Contains("Trying to execute non-existing script."));
}

TEST_F(ResourceBuiltinsTest, AssetLookupsPreferTheirOwnTableOrder) {
  SetResourceNamesForTesting(ResourceKind::Sprite, {"spr_a", "spr_b", "ob_clash"});
  MakeObject(0, "ob_first");
  MakeObject(1, "ob_clash");
  struct Case {
    const char* name;
    double index;
    double type;
  };
  const Case cases[] = {
      {"ob_clash", 2, 0},   // a sprite and an object: the sprite's index, the object's kind
      {"ob_first", 0, 0},   // object
      {"spr_b", 1, 1},      // sprite
      {"spr_ship", 2, 6},   // a script, whatever its name looks like
      {"scr_probe", 0, 6},  // script
      {"nothing", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CallBuiltin("asset_get_index", {Arg(c.name)}).Real(), c.index);
    EXPECT_EQ(CallBuiltin("asset_get_type", {Arg(c.name)}).Real(), c.type);
  }
  EXPECT_EQ(CallBuiltin("script_exists", {Arg(0)}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("script_exists", {Arg(1)}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("script_get_name", {Arg(-1)}).Text(), "<undefined>");
  EXPECT_EQ(CallBuiltin("script_get_name", {Arg(0)}).Text(), "scr_probe");
}

TEST_F(ResourceBuiltinsTest, ObjectParentsRefuseCyclesAndMissingParents) {
  MakeObject(0, "ob_base");
  MakeObject(1, "ob_middle", 0);
  MakeObject(2, "ob_leaf", 1);
  LinkObjectParents();
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(2)}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(7)}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("object_is_ancestor", {Arg(2), Arg(0)}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("object_is_ancestor", {Arg(0), Arg(2)}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("object_is_ancestor", {Arg(0), Arg(-1)}).Real(), 1.0) << "-1 is compared first";

  CallBuiltin("object_set_parent", {Arg(0), Arg(2)});
  EXPECT_TRUE(console_.Contains("Creating a cycle in the parent relation."));
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(0)}).Real(), -1.0);

  CallBuiltin("object_set_parent", {Arg(2), Arg(9)});
  EXPECT_TRUE(console_.Contains("Setting a non-existing parent."));
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(2)}).Real(), 1.0);

  const size_t before = console_.text.size();
  CallBuiltin("object_set_parent", {Arg(1), Arg(1)});
  EXPECT_EQ(console_.text.size(), before) << "its own parent: nothing, silently";
  CallBuiltin("object_set_parent", {Arg(2), Arg(-1)});
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(2)}).Real(), -1.0);
  CallBuiltin("object_set_parent", {Arg(2), Arg(0)});
  EXPECT_EQ(CallBuiltin("object_get_parent", {Arg(2)}).Real(), 0.0);
}

TEST_F(ResourceBuiltinsTest, SpriteQueriesAnswerTheFieldsOrMinusOneForAMissingSprite) {
  CSprite sprite;
  sprite.number = 3;
  sprite.width = 24;
  sprite.height = 16;
  sprite.xoffset = 12;
  sprite.bbox_right = 20;
  sprite.smooth = true;
  sprite.speed = 15.0f;
  AddSprite(2, &sprite);
  struct Case {
    const char* name;
    double present;
  };
  const Case cases[] = {{"sprite_get_number", 3},    {"sprite_get_width", 24},  {"sprite_get_height", 16},
                        {"sprite_get_xoffset", 12},  {"sprite_get_bbox_right", 20}, {"sprite_get_smooth", 1},
                        {"sprite_get_speed", 15},    {"sprite_exists", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CallBuiltin(c.name, {Arg(2)}).Real(), c.present);
    EXPECT_EQ(CallBuiltin(c.name, {Arg(40)}).Real(), std::string(c.name) == "sprite_exists" ? 0.0 : -1.0);
  }
  EXPECT_TRUE(console_.Contains("Sprite id 40 not found"));
  CallBuiltin("sprite_set_offset", {Arg(2), Arg(5), Arg(6)});
  EXPECT_EQ(sprite.xoffset, 5);
  EXPECT_EQ(sprite.yoffset, 6);
  EXPECT_EQ(CallBuiltin("sprite_flush", {Arg(40)}).Real(), 0.0);
  EXPECT_TRUE(console_.Contains("sprite_flush: Sprite id 40 not found"));

  // The array forms walk every entry and report the ones they cannot take.
  ScriptValue list = MakeUndefinedValue();
  const double ids[] = {2, 40};
  AssignRealArray(list, 2, ids);
  *GetArrayElementForWrite(list, 2) = MakeUndefinedValue();
  EXPECT_EQ(CallBuiltin("sprite_prefetch_multi", {Arg(list)}).Real(), 0.0);
  EXPECT_TRUE(console_.Contains("sprite_prefetch_multi: Sprite id 40 not found"));
  EXPECT_TRUE(console_.Contains("sprite_prefetch_multi: array entry 2 has wrong type"));
  FreeValue(list);
  EXPECT_EQ(CallBuiltin("background_flush_multi", {Arg(3)}).Real(), -1.0);
  EXPECT_TRUE(console_.Contains("background_flush_multi: parameter should be array of sprite indices"));
  EXPECT_EQ(CallBuiltin("background_prefetch", {Arg(9)}).Real(), 0.0);
  EXPECT_TRUE(console_.Contains("background_prefetch: Background id 9 not found"));
  EXPECT_EQ(CallBuiltin("texture_prefetch", {Arg("no_group")}).Real(), -1.0);
  EXPECT_TRUE(console_.Contains("texture_prefetch(): Texture group no_group not found"));
  EXPECT_EQ(CallBuiltin("texture_is_ready", {Arg(12345)}).Real(), 0.0);
  CallResult none = CallBuiltin("texturegroup_get_sprites", {Arg("no_group")});
  EXPECT_EQ(none.Kind(), KIND_ARRAY) << "a missing group gives an empty array";
  CallResult wrong = CallBuiltin("texturegroup_get_fonts", {});
  EXPECT_EQ(wrong.Real(), -1.0);
  EXPECT_TRUE(console_.Contains("texturegroup_get_fonts() - needs the name of the texture group"));
}

TEST_F(ResourceBuiltinsTest, BackgroundAndFontQueriesAndTheSpriteFontRefusals) {
  const int32_t background = Background_AddNew();
  Background_FromIndex(background)->CreateColour(12, 6, 0xFF00FF00u, false);
  EXPECT_EQ(CallBuiltin("background_exists", {Arg(background)}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("background_get_width", {Arg(background)}).Real(), 12.0);
  EXPECT_EQ(CallBuiltin("background_get_height", {Arg(background)}).Real(), 6.0);
  EXPECT_EQ(CallBuiltin("background_get_width", {Arg(background + 9)}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("background_get_name", {Arg(background + 9)}).Text(), "<undefined>");
  Background_FreeAll();

  EXPECT_EQ(CallBuiltin("font_exists", {Arg(3)}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("font_get_size", {Arg(3)}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("font_get_first", {Arg(3)}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("font_get_fontname", {Arg(3)}).Text(), "");
  EXPECT_EQ(CallBuiltin("font_replace_sprite_ext", {Arg(3), Arg(7), Arg("ABC"), Arg(1), Arg(0)}).Real(), 0.0);
  EXPECT_TRUE(console_.Contains("Trying to replace non-existing font."));
  EXPECT_TRUE(console_.Contains("Trying to replace font from non-existing sprite."));
  EXPECT_EQ(CallBuiltin("font_add_sprite", {Arg(7), Arg(32), Arg(1), Arg(0)}).Real(), -1.0);
  EXPECT_TRUE(console_.Contains("Trying to create font from non-existing sprite."));
  EXPECT_EQ(CallBuiltin("font_delete", {Arg(3)}).Real(), 0.0);
  EXPECT_TRUE(console_.Contains("Trying to delete non-existing font."));
}

}  // namespace
