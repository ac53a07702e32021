// The platform-services built-ins: what the family registers, the OS
// variables and constants, the achievement built-ins' checks, URL opening,
// digests and Base64, the display, GUI-layer and pointer built-ins, and the
// fixed answers of other platforms' built-ins.
#include "runtime/Function/Function_Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/Code/Constants.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

class PlatformBuiltinsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    FreeBuiltinFunctions();
    RegisterMathFunctions();  // so that EnsureBuiltinsRegistered leaves the table alone
    RegisterKivoFunctions();
    RegisterWin8Functions();
    RegisterPushFunctions();
    savedDebug_ = DebugConsole;
    DebugConsole = &debug_;
    GuiLayer() = GuiLayerSettings();
    AppSurfaceSwitches() = ApplicationSurfaceSwitches();
    VirtualKey_AllocTable();
  }
  void TearDown() override {
    VirtualKey_FreeTable();
    IO_SetDevicePosition(0, 0, 0);
    GuiLayer() = GuiLayerSettings();
    DebugConsole = savedDebug_;
    FreeBuiltinFunctions();
    ResetDsTables();
    FileTest::TearDown();
  }

  static BuiltinFunction HandlerOf(const char* name) {
    int index = -1;
    EXPECT_TRUE(FindFunctionIndex(name, &index)) << name;
    BuiltinFunction handler = nullptr;
    GetBuiltinFunction(index, nullptr, &handler, nullptr);
    return handler;
  }
  static int ArgcOf(const char* name) {
    int index = -1;
    int argc = -2;
    FindFunctionIndex(name, &index);
    GetBuiltinFunction(index, nullptr, nullptr, &argc);
    return argc;
  }

  TextCaptureConsole debug_;
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(PlatformBuiltinsTest, FamiliesRegisterTheirNamesAndAliasesShareHandlers) {
  FreeBuiltinFunctions();
  RegisterKivoFunctions();
  // 498 names, of which one is longer than a built-in name may be (63
  // characters) and is refused by the registry, then the object runtime's 26
  // hidden built-ins.
  EXPECT_EQ(BuiltinFunctionCount(), 497 + 26);
  int index = -1;
  EXPECT_FALSE(FindFunctionIndex("switch_irsensor_moment_config_set_preprocess_intensity_threshold", &index));
  RegisterWin8Functions();
  EXPECT_EQ(BuiltinFunctionCount(), 497 + 26 + 54);
  RegisterPushFunctions();
  EXPECT_EQ(BuiltinFunctionCount(), 497 + 26 + 54 + 6);

  const std::pair<const char*, const char*> aliases[] = {
      {"display_set_gui_maximise", "display_set_gui_maximize"}, {"achievement_post", "Kivo_PostAchievement"},
      {"url_open", "url_open_full"},                            {"os_is_paused", "Kivo_OSPauseEvent"},
      {"device_mouse_raw_x", "Kivo_MouseXRaw"},                 {"virtual_key_add", "Kivo_AddVirtualKey"},
      {"ads_disable", "Kivo_DisableAds"},
  };
  for (const auto& [name, alias] : aliases) EXPECT_EQ(HandlerOf(name), HandlerOf(alias)) << alias;
  const std::pair<const char*, int> counts[] = {
      {"switch_controller_angle", -1},  {"xboxone_fire_event", -1}, {"achievement_show", 2},
      {"kvg_player_run", 4},            {"url_get_domain", 1},     {"Kivo_DisableAds", 0},
      {"switch_save_data_mount", 1},    {"winphone_tile_cycle_images", -1},
  };
  for (const auto& [name, argc] : counts) EXPECT_EQ(ArgcOf(name), argc) << name;
}

TEST_F(PlatformBuiltinsTest, OsVariablesAndPlatformConstantsKeepTheirValues) {
  FreeBuiltinVariables();
  RegisterKivoVariables();
  const std::pair<const char*, double> variables[] = {{"os_type", 0}, {"os_device", -1}, {"os_browser", -1}};
  for (const auto& [name, value] : variables) {
    const BuiltinVariableRecord* record = GetBuiltinVariableRecord(FindBuiltinVariable(name));
    ASSERT_NE(record, nullptr) << name;
    ScriptValue result = MakeUndefinedValue();
    record->getter(nullptr, ARRAY_INDEX_NONE, &result);
    EXPECT_EQ(result.real, value) << name;
    EXPECT_EQ(record->setter, nullptr);
  }
  FreeBuiltinVariables();

  const bool savedFormat = NewDataFormat;
  for (bool newFormat : {false, true}) {
    SCOPED_TRACE(newFormat);
    NewDataFormat = newFormat;
    FreeConstants();
    RegisterKivoConstants();
    EXPECT_EQ(Constants.count, newFormat ? 110 : 88);
    EXPECT_EQ(FindConstant("os_psp") != nullptr, !newFormat);
    EXPECT_EQ(FindConstant("kbv_type_url") != nullptr, newFormat);
    EXPECT_EQ(FindConstant("os_windows")->real, 0.0);
    EXPECT_EQ(FindConstant("os_win32")->real, 0.0);
    EXPECT_EQ(FindConstant("browser_not_a_browser")->real, -1.0);
    EXPECT_EQ(FindConstant("achievement_stat_event")->real, 1015.0);
    EXPECT_EQ(FindConstant("device_tablet")->real, 2.0);
  }
  FreeConstants();
  NewDataFormat = savedFormat;
}

TEST_F(PlatformBuiltinsTest, AchievementPostChecksItsArgumentsAndPostsNothingHere) {
  const struct {
    std::vector<Arg> args;
    const char* error;
  } cases[] = {
      {{"ach", 1}, ""},
      {{"ach"}, "Illegal argument count"},
      {{5, 1}, "Illegal argument type"},
      {{"ach", "x"}, "Illegal argument type"},
  };
  for (const auto& c : cases) {
    ClearErrors();
    const CallResult result = CallBuiltin("achievement_post", c.args);
    EXPECT_EQ(result.Kind(), KIND_REAL);
    EXPECT_EQ(result.Real(), 0.0);
    EXPECT_EQ(LastError(), c.error);
  }
  EXPECT_EQ(CallBuiltin("achievement_available", {}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("achievement_login", {}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("openfeint_accept_challenge", {}).Text(), "");
  EXPECT_FALSE(std::filesystem::exists(Save() + "playerachievementcache.dat"));
}

TEST_F(PlatformBuiltinsTest, UrlOpenFindsFilesAndRefusesWhatItMustNotLaunch) {
  const struct {
    std::vector<Arg> args;
    const char* builtin;
    const char* error;
  } cases[] = {
      {{"nowhere.txt"}, "url_open",
       "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or included file."},
      {{"FILE://c/x"}, "url_open", "file URI protocol not support."},
      {{"nowhere.txt", "_blank"}, "url_open_ext",
       "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or included file."},
      {{42}, "url_open", "Illegal argument type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ClearErrors();
    EXPECT_EQ(CallBuiltin(c.builtin, c.args).Real(), 0.0);
    EXPECT_EQ(LastError(), c.error);
  }
  EXPECT_EQ(CallBuiltin("url_get_domain", {0}).Text(), "localhost");
}

TEST_F(PlatformBuiltinsTest, DigestsAndBase64) {
  const struct {
    const char* builtin;
    const char* text;
    const char* expected;
  } cases[] = {
      {"md5_string_utf8", "", "d41d8cd98f00b204e9800998ecf8427e"},
      {"md5_string_utf8", "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"sha1_string_utf8", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      // "abc" as 16-bit units: 61 00 62 00 63 00.
      {"md5_string_unicode", "abc", "ce1473cf80c6b3fda8e3dfc006adc315"},
      {"base64_encode", "hello", "aGVsbG8="},
      {"base64_encode", "", ""},
      {"base64_decode", "aGVsbG8=", "hello"},
      {"base64_decode", "aGVs bG8=", "hel"},
      {"base64_decode", "aGk", "hi"},
      {"base64_decode", "=aGVs", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallBuiltin(c.builtin, {c.text}).Text(), c.expected) << c.builtin << "(" << c.text << ")";
  }
  // U+1F600 adds its low 16 bits and then its high bits: 00 F6 01 00.
  EXPECT_EQ(CallBuiltin("md5_string_unicode", {"\xF0\x9F\x98\x80"}).Text(), "3a027bf5e5541e10f98dc576cc42b991");
}

TEST_F(PlatformBuiltinsTest, FileDigestsPreferTheSaveArea) {
  fixtures::WriteTextFile(Bundle() + "both.txt", "bundle");
  fixtures::WriteTextFile(Save() + "both.txt", "abc");
  fixtures::WriteTextFile(Bundle() + "bundled.txt", "abc");
  EXPECT_EQ(CallBuiltin("md5_file", {"both.txt"}).Text(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CallBuiltin("sha1_file", {"bundled.txt"}).Text(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(CallBuiltin("md5_file", {"missing.txt"}).Text(), "");
  EXPECT_FALSE(GameErrorOccurred);
}

TEST_F(PlatformBuiltinsTest, GuiSizeFollowsTheWindowUntilSetAndMaximiseResetsIt) {
  const double windowWidth = Window_GetClientWidth();
  EXPECT_EQ(CallBuiltin("display_get_gui_width", {}).Real(), windowWidth);
  EXPECT_EQ(CallBuiltin("display_set_gui_size", {480, 270}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("display_get_gui_width", {}).Real(), 480.0);
  EXPECT_EQ(CallBuiltin("display_get_gui_height", {}).Real(), 270.0);
  CallBuiltin("display_set_gui_maximize", {2, 3});
  EXPECT_EQ(CallBuiltin("display_get_gui_width", {}).Real(), windowWidth);
  EXPECT_TRUE(GuiLayer().maximise);
  EXPECT_EQ(GuiLayer().xScale, 2.0f);
  EXPECT_EQ(GuiLayer().yScale, 3.0f);
  EXPECT_EQ(GuiLayer().xOffset, kGuiOffsetUnset);
}

TEST_F(PlatformBuiltinsTest, PointerPositionsInGuiCoordinates) {
  IO_SetDevicePosition(0, 30, 40);
  EXPECT_EQ(CallBuiltin("device_mouse_raw_x", {0}).Real(), 30.0);
  EXPECT_EQ(CallBuiltin("device_mouse_raw_x", {10}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("device_mouse_raw_y", {-1}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("device_mouse_x_to_gui", {10}).Kind(), KIND_UNDEFINED);
  // Maximise mode with scale 2 and an offset of 10: GUI x = (x - 10) / 2.
  CallBuiltin("display_set_gui_maximise", {2, 2, 10, 0});
  EXPECT_EQ(CallBuiltin("device_mouse_x_to_gui", {0}).Real(), 10.0);
  EXPECT_EQ(CallBuiltin("device_mouse_y_to_gui", {0}).Real(), 20.0);
}

TEST_F(PlatformBuiltinsTest, PointerButtonsReadTheInputStateOfTheirDevice) {
  const size_t leftOfDevice2 = 2 * INPUT_MOUSE_BUTTONS;
  Input.mouseDown[leftOfDevice2] = 1;
  Input.mouseReleased[leftOfDevice2 + 2] = 1;
  const struct {
    const char* name;
    int device, button;
    double expected;
  } cases[] = {
      {"device_mouse_check_button", 2, 1, 1.0},           {"device_mouse_check_button", 2, -1, 1.0},
      {"device_mouse_check_button", 2, 0, 0.0},           {"device_mouse_check_button", 2, 2, 0.0},
      {"device_mouse_check_button", 1, 1, 0.0},           {"device_mouse_check_button", 10, 1, 0.0},
      {"device_mouse_check_button_pressed", 2, -1, 0.0},  {"device_mouse_check_button_released", 2, 3, 1.0},
      {"Kivo_MouseCheckButtonReleased", 2, 1, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallBuiltin(c.name, {c.device, c.button}).Real(), c.expected)
        << c.name << "(" << c.device << ", " << c.button << ")";
  }
  Input.mouseDown[leftOfDevice2] = 0;
  Input.mouseReleased[leftOfDevice2 + 2] = 0;
}

TEST_F(PlatformBuiltinsTest, VirtualKeysTakeTheFirstFreeEntry) {
  EXPECT_EQ(CallBuiltin("virtual_key_add", {0, 0, 10, 10, 65}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("virtual_key_add", {5, 5, 10, 10, 66}).Real(), 2.0);
  EXPECT_EQ(VirtualKey_Table()[1].x2, 15);
  EXPECT_EQ(VirtualKey_Table()[1].key, 66);
  CallBuiltin("virtual_key_show", {2});
  EXPECT_EQ(VirtualKey_Table()[1].flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN);
  CallBuiltin("virtual_key_delete", {1});
  EXPECT_EQ(CallBuiltin("virtual_key_add", {0, 0, 1, 1, 67}).Real(), 1.0);
  ClearErrors();
  CallBuiltin("virtual_key_show", {0});
  EXPECT_EQ(LastError(), "Illegal virtual key handle");
}

TEST_F(PlatformBuiltinsTest, ApplicationSurfaceSwitchesAndPosition) {
  EXPECT_EQ(CallBuiltin("application_surface_is_enabled", {}).Real(), 1.0);
  CallBuiltin("application_surface_enable", {0});
  EXPECT_EQ(CallBuiltin("application_surface_is_enabled", {}).Real(), 0.0);
  CallBuiltin("application_surface_draw_enable", {0});
  EXPECT_FALSE(AppSurfaceSwitches().autoDraw);
  CallResult position = CallBuiltin("application_get_position", {});
  ASSERT_EQ(ArrayRowLength(position.value(), 0), 4);
  EXPECT_EQ(GetArrayElementPointer(position.value(), 2)->real, double(Window_GetClientWidth()));
}

TEST_F(PlatformBuiltinsTest, OtherPlatformsAnswerTheirFixedResults) {
  const struct {
    const char* builtin;
    std::vector<Arg> args;
    double result;  // NaN: no result
    const char* line;
  } cases[] = {
      {"psn_tick", {}, -1, ""},
      {"xboxone_get_user_count", {}, -1, ""},
      {"uwp_is_suspending", {}, -1, ""},
      {"win8_search_enable", {1}, 0, "Windows8 functionality not supported\n"},
      {"uwp_livetile_tile_clear", {}, 0, "Windows UWP functionality not supported\n"},
      {"winphone_tile_title", {"t"}, 0, "Windows Phone functionality not supported on this platform\n"},
      {"winphone_tile_title", {3}, 0, "incorrect arguments to winphone_tile_title( title )\n"},
      {"push_local_notification", {1, 2, 3, 4}, 0,
       "Push notification functionality not supported on this platform\n"},
      {"push_get_first_local_notification", {0}, -1, ""},
      {"os_lock_orientation", {1}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builtin);
    debug_.text.clear();
    const CallResult result = CallBuiltin(c.builtin, c.args);
    EXPECT_EQ(result.Real(), c.result);
    EXPECT_EQ(debug_.text, c.line);
  }
}

TEST_F(PlatformBuiltinsTest, StubArgumentChecks) {
  ClearErrors();
  CallBuiltin("ads_disable", {5});
  EXPECT_EQ(LastError(), "Illegal advertising slot number");
  ClearErrors();
  CallBuiltin("ads_disable", {4});
  EXPECT_EQ(LastError(), "");
  CallBuiltin("Kivo_DisableAds", {});
  EXPECT_EQ(LastError(), "");

  ClearErrors();
  CallBuiltin("analytics_event_ext", {"name", "key"});
  EXPECT_FALSE(GameErrorOccurred);
  CallBuiltin("analytics_event_ext", {"name", 1, 2});
  EXPECT_NE(console_.text.find("malformed analytics parameter must be string, number pair"), std::string::npos);

  // Cloud saving makes no request: two calls answer the same next id.
  const double next = AsyncRequestNextId();
  EXPECT_EQ(CallBuiltin("cloud_string_save", {"data", "description"}).Real(), next);
  EXPECT_EQ(CallBuiltin("cloud_string_save", {"data", "description"}).Real(), next);
  debug_.text.clear();
  EXPECT_EQ(CallBuiltin("cloud_file_save", {"missing.sav", "d"}).Real(), 0.0);
  EXPECT_EQ(debug_.text, "ERROR!!! :: Failed to open file: missing.sav\n");
}

TEST_F(PlatformBuiltinsTest, CloudCompletionSplitsDescriptionFromData) {
  for (int32_t status : {0, -3}) {
    SCOPED_TRACE(status);
    auto* request = new HTTP_REQ_CONTEXT(nullptr, 0, CloudFuncAsync, nullptr, nullptr, false);
    const char text[] = "saved gamedata-bytes";
    auto* bytes = static_cast<uint8_t*>(MEM_ALLOC(sizeof(text) - 1, false));
    std::memcpy(bytes, text, sizeof(text) - 1);
    ASSERT_TRUE(CompleteAsyncRequest(request->id, status, bytes, int32_t(sizeof(text) - 1), 5));
    static std::map<std::string, std::string> seen;
    seen.clear();
    SetAsyncEventObserver([](int subtype, int32_t map) {
      seen["subtype"] = std::to_string(subtype);
      FindDsMap(map)->ForEachEntry([](const MapEntry& entry) {
        seen[TextOf(entry.key)] = entry.value.Kind() == KIND_STRING ? TextOf(entry.value)
                                                                    : std::to_string(int(entry.value.real));
      });
    });
    ProcessAsyncEvents();
    SetAsyncEventObserver(nullptr);
    EXPECT_EQ(seen["subtype"], "67");
    EXPECT_EQ(seen["description"], "saved");
    EXPECT_EQ(seen[status == 0 ? "resultString" : "errorString"], " gamedata-bytes");
    EXPECT_EQ(seen.count(status == 0 ? "errorString" : "resultString"), 0u);
    EXPECT_EQ(seen["status"], std::to_string(status));
  }
}

TEST_F(PlatformBuiltinsTest, SystemQueries) {
  const CallResult info = CallBuiltin("os_get_info", {});
  CDS_Map* map = FindDsMap(int32_t(info.Real()));
  ASSERT_NE(map, nullptr);
  ScriptValue key = Text("udid");
  EXPECT_NE(map->Find(key), nullptr);
  FreeValue(key);
  EXPECT_NE(CallBuiltin("os_get_info", {}).Real(), info.Real());
  EXPECT_EQ(CallBuiltin("code_is_compiled", {}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("Kivo_GetDevice", {}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("os_is_paused", {}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("extension_stubfunc_string", {}).Text(), "");
  const std::string language = CallBuiltin("os_get_language", {}).Text();
  EXPECT_TRUE(language == "--" || language.size() >= 2) << language;
}

}  // namespace
