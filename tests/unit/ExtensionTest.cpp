// Extension packages and external library functions: the "EXTN" chunk (a
// fixture written from the layout tables and a writer round trip),
// preparation, calls of a library the tests build (its functions record
// their calls), init and final functions, and the external_* built-ins.
#include "runtime/Extension/Extension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/tool/ExtensionChunkWriter.h"
#include "gamedata/tool/GameExtensions.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Extension/ExternalLibraries.h"
#include "runtime/Function/Function_Misc.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Run/GameData.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

using datawriter::ExtensionFileDescription;
using datawriter::ExtensionFunctionDescription;
using datawriter::ExtensionPackageDescription;
using datawriter::kExtensionReal;
using datawriter::kExtensionString;

constexpr const char* kLibrary = "recorder_extension.so";

// Loads the chunk of an image as the loader hands it over.
bool LoadExtensionChunk(std::vector<uint8_t>& image) {
  const auto location = fixtures::FindChunk(image, "EXTN");
  EXPECT_TRUE(location.has_value());
  if (!location) return false;
  const DataView whole(image.data(), uint32_t(image.size()));
  Chunk chunk{CHUNK_EXTN, location->payloadOffset, DataView()};
  whole.Sub(location->payloadOffset, location->payloadLength, chunk.payload);
  return Extension_Load(chunk, whole);
}

std::vector<uint8_t> ImageWith(std::vector<std::optional<ExtensionPackageDescription>> packages) {
  datawriter::GameDescription game = fixtures::MinimalGame();
  game.extraChunks.push_back(datawriter::ExtensionChunk(std::move(packages)));
  return fixtures::WriteImage(game);
}

ExtensionFunctionDescription Function(const char* name, int32_t id, const char* external,
                                      std::vector<int32_t> types, int32_t resultType = kExtensionReal) {
  ExtensionFunctionDescription function;
  function.name = name;
  function.id = id;
  function.externalName = external;
  function.argumentTypes = std::move(types);
  function.resultType = resultType;
  return function;
}

ExtensionPackageDescription Package(const char* name, const char* library,
                                    std::vector<std::optional<ExtensionFunctionDescription>> functions,
                                    const char* init = nullptr, const char* final = nullptr) {
  ExtensionFileDescription file;
  file.name = library;
  if (init != nullptr) file.initFunction = init;
  if (final != nullptr) file.finalFunction = final;
  file.functions = std::move(functions);
  ExtensionPackageDescription package;
  package.name = name;
  package.files.push_back(file);
  return package;
}

// The store client's achievement library and the mouse-confinement library
// as the game declares them.
std::vector<std::optional<ExtensionPackageDescription>> GamePackages(const char* library) {
  const int32_t s = kExtensionString;
  const int32_t r = kExtensionReal;
  return {
      Package("StoreClient", library,
              {Function("gog_init", 0, "gog_init", {s, s}), Function("gog_update", 1, "gog_update", {}),
               Function("gog_stats_ready", 2, "gog_stats_ready", {}),
               Function("gog_is_user_logged_on", 3, "gog_is_user_logged_on", {}),
               Function("gog_get_achievement", 4, "gog_get_achievement", {s}),
               Function("gog_set_achievement", 5, "gog_set_achievement", {s})}),
      Package("MouseLock", library,
              {Function("display_mouse_lock", 6, "display_mouse_lock", {r, r, r, r}),
               Function("display_mouse_unlock", 7, "display_mouse_unlock", {})}),
      Package("Recorder", library,
              {Function("rec_add", 8, "rec_add", {r, r}), Function("rec_echo", 9, "rec_echo", {s}, s),
               Function("rec_mixed", 10, "rec_mixed", {r, s, r, s}), Function("rec_log", 11, "rec_log", {}, s),
               Function("rec_reset", 12, "rec_reset", {}), Function("rec_post", 13, "rec_post_event", {r, r}),
               Function("rec_callbacks", 14, "RegisterCallbacks", {}), Function("rec_init", 15, "rec_init", {}),
               Function("rec_final", 16, "rec_final", {})},
              "rec_init", "rec_final"),
  };
}

class ExtensionTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Extension_Reset();
    ExtensionLibraries_Free();
    Settings.extensionsDebug = false;
    std::filesystem::copy_file(std::string(TEST_EXTENSION_DIR) + kLibrary, Bundle() + kLibrary);
  }
  void TearDown() override {
    Extension_Reset();
    ExtensionLibraries_Free();
    Settings.extensionsDebug = false;
    DropAsyncRequests();
    FileTest::TearDown();
  }

  // Loads and prepares the game's packages and clears the recorder's log.
  void PrepareGamePackages(const char* library = kLibrary) {
    std::vector<uint8_t> image = ImageWith(GamePackages(library));
    ASSERT_TRUE(LoadExtensionChunk(image));
    image_ = std::move(image);  // texts of the image stay in use
    ASSERT_TRUE(Extension_Prepare());
    Call("rec_reset", {});
  }

  // Calls an extension function by name the way compiled code does.
  CallResult Call(const char* name, std::vector<Arg> args) {
    int index = -1;
    EXPECT_TRUE(FindFunctionIndex(name, &index)) << name;
    std::vector<ScriptValue*> pointers;
    for (Arg& arg : args) pointers.push_back(const_cast<ScriptValue*>(&arg.value()));
    CallResult result;
    CallExtensionFunction(nullptr, nullptr, result.value(), int32_t(args.size()), index, pointers.data());
    return result;
  }
  std::string Log() { return Call("rec_log", {}).Text(); }

  std::vector<uint8_t> image_;
};

// ---------------------------------------------------------------------------
// The chunk

// One package with one file and one function, laid out by hand from the
// chunk's layout: payload at 8 (count and one offset), package at 16, file
// at 40, function at 68 (17 argument types, the first a string), texts
// from 160.
std::vector<uint8_t> HandWrittenImage() {
  std::vector<uint8_t> image(200, 0);
  auto put = [&](uint32_t at, uint32_t value) { fixtures::WriteU32(image, at, value); };
  auto text = [&](uint32_t at, const char* s) { std::memcpy(image.data() + at, s, std::strlen(s) + 1); };
  put(8, 1);     // package count
  put(12, 16);   // package offset
  put(16, 160);  // name "pkg"
  put(20, 0);    // second text: none
  put(24, 164);  // third text "3rd"
  put(28, 2);    // file count 2; the second slot is 0 and keeps its defaults
  put(32, 40);
  put(36, 0);
  put(40, 168);  // file name "lib.so"
  put(44, 175);  // finalisation "fin"
  put(48, 0);    // no initialisation
  put(52, 7);    // kind
  put(56, 1);    // function count
  put(60, 68);
  put(68, 179);  // name "fn"
  put(72, 42);   // id
  put(76, 12);   // kind
  put(80, 1);    // result type: string
  put(84, 182);  // external name "ext_fn"
  put(88, 17);   // argument count
  for (uint32_t i = 0; i < 17; ++i) put(92 + i * 4, i == 0 ? 1 : 2);
  text(160, "pkg");
  text(164, "3rd");
  text(168, "lib.so");
  text(175, "fin");
  text(179, "fn");
  text(182, "ext_fn");
  return image;
}

Chunk PayloadAt(const DataView& image, uint32_t offset, uint32_t length) {
  Chunk chunk{CHUNK_EXTN, offset, DataView()};
  image.Sub(offset, length, chunk.payload);
  return chunk;
}

}  // namespace

TEST_F(ExtensionTest, ReadsTheChunkLaidOutByHand) {
  std::vector<uint8_t> image = HandWrittenImage();
  const DataView whole(image.data(), uint32_t(image.size()));
  ASSERT_TRUE(Extension_Load(PayloadAt(whole, 8, 8), whole));

  ASSERT_EQ(ExtensionPackages().size(), 1u);
  const CExtensionPackage& package = *ExtensionPackages()[0];
  EXPECT_EQ(package.name, "pkg");
  EXPECT_EQ(package.secondText, "");
  EXPECT_EQ(package.thirdText, "3rd");
  ASSERT_EQ(package.files.size(), 2u);
  const CExtensionFile& file = *package.files[0];
  EXPECT_EQ(file.name, "lib.so");
  EXPECT_EQ(file.finalFunction, "fin");
  EXPECT_EQ(file.initFunction, "");
  EXPECT_EQ(file.kind, 7);
  EXPECT_TRUE(package.files[1]->functions.empty());
  ASSERT_EQ(file.functions.size(), 1u);
  const CExtensionFunction& function = *file.functions[0];
  EXPECT_EQ(function.name, "fn");
  EXPECT_EQ(function.externalName, "ext_fn");
  EXPECT_EQ(function.id, 42);
  EXPECT_EQ(function.kind, 12);
  EXPECT_EQ(function.resultType, kExtensionTypeString);
  EXPECT_EQ(function.argumentCount, 17);
  EXPECT_EQ(function.GetArgumentType(0), kExtensionTypeString);
  EXPECT_EQ(function.GetArgumentType(15), kExtensionTypeReal);
  EXPECT_EQ(function.GetArgumentType(16), kExtensionTypeReal);  // past the 16 kept
  EXPECT_EQ(Extension_FindFunction("fn"), 42);
  EXPECT_EQ(Extension_FindFunction("Fn"), -1);
}

TEST_F(ExtensionTest, RefusesRecordsThatLeaveTheFile) {
  struct Case {
    const char* what;
    uint32_t at, value;
  };
  const Case cases[] = {
      {"package count past the payload", 8, 3},
      {"package offset past the image", 12, 5000},
      {"file count past the image", 28, 0x10000000},
      {"function argument count past the image", 88, 1000},
      {"package name offset past the image", 16, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> image = HandWrittenImage();
    fixtures::WriteU32(image, c.at, c.value);
    const DataView whole(image.data(), uint32_t(image.size()));
    ClearErrors();
    EXPECT_FALSE(Extension_Load(PayloadAt(whole, 8, 8), whole));
    EXPECT_TRUE(ExtensionPackages().empty());
  }
}

TEST_F(ExtensionTest, WriterRoundTripKeepsEveryField) {
  ExtensionPackageDescription package = Package("one", "a.so", {Function("f", 3, "ext_f", {1, 2, 1}, 1)}, "i", "fi");
  package.secondText = "two";
  std::vector<uint8_t> image = ImageWith({std::nullopt, package});
  ASSERT_TRUE(LoadExtensionChunk(image));
  ASSERT_EQ(ExtensionPackages().size(), 2u);
  EXPECT_EQ(ExtensionPackages()[0], nullptr);
  const CExtensionPackage& read = *ExtensionPackages()[1];
  EXPECT_EQ(read.name, "one");
  EXPECT_EQ(read.secondText, "two");
  const CExtensionFile& file = *read.files[0];
  EXPECT_EQ(file.name, "a.so");
  EXPECT_EQ(file.initFunction, "i");
  EXPECT_EQ(file.finalFunction, "fi");
  const CExtensionFunction& function = *file.functions[0];
  EXPECT_EQ(function.name, "f");
  EXPECT_EQ(function.externalName, "ext_f");
  EXPECT_EQ(function.id, 3);
  EXPECT_EQ(function.argumentCount, 3);
  EXPECT_EQ(function.GetArgumentType(2), 1);
  EXPECT_EQ(function.resultType, 1);
}

// ---------------------------------------------------------------------------
// Preparation and calls

TEST_F(ExtensionTest, GameFunctionsReachTheLibraryWithTheirArguments) {
  TextCaptureConsole debug;
  tagIConsole* savedDebug = DebugConsole;
  DebugConsole = &debug;
  PrepareGamePackages();
  EXPECT_EQ(Call("rec_add", {2.5, 4}).Real(), 6.5);
  EXPECT_EQ(Call("rec_echo", {"hi"}).Text(), "echo:hi");
  Call("gog_init", {"12345", "top-secret"});
  EXPECT_EQ(Call("gog_get_achievement", {"ACH_FIRST"}).Real(), 0.0);
  Call("gog_set_achievement", {"ACH_FIRST"});
  EXPECT_EQ(Call("gog_get_achievement", {"ACH_FIRST"}).Real(), 1.0);
  Call("display_mouse_lock", {10, 20, 640, 360});
  Call("display_mouse_unlock", {});
  EXPECT_EQ(Log(),
            "rec_add(2.5,4);rec_echo(\"hi\");gog_init(\"12345\",<secret>);gog_get_achievement(\"ACH_FIRST\");"
            "gog_set_achievement(\"ACH_FIRST\");gog_get_achievement(\"ACH_FIRST\");"
            "display_mouse_lock(10,20,640,360);display_mouse_unlock();");
  EXPECT_EQ(Extension_FindFunction("gog_update"), 1);
  // The client's secret reaches the library and no log.
  DebugConsole = savedDebug;
  EXPECT_EQ(console_.text.find("top-secret"), std::string::npos);
  EXPECT_EQ(debug.text.find("top-secret"), std::string::npos);
}

TEST_F(ExtensionTest, ArgumentsAreConvertedByTheirDeclaredType) {
  PrepareGamePackages();
  // A string slot given a number passes null; a real slot given a string 0.
  EXPECT_EQ(Call("rec_mixed", {"text", 7, 1.5, "x"}).Real(), 1.5);
  EXPECT_EQ(Call("rec_echo", {3}).Kind(), KIND_STRING);  // a null text result stays a string
  // A different argument count calls nothing and answers 0.
  EXPECT_EQ(Call("rec_add", {1}).Real(), 0.0);
  EXPECT_EQ(Log(), "rec_mixed(0,null,1.5,\"x\");rec_echo(null);");
}

TEST_F(ExtensionTest, MissingLibraryIsReportedAndItsFunctionsAnswerZero) {
  PrepareGamePackages("absent.so");
  EXPECT_NE(console_.text.find("LoadLibraryA failed with error code"), std::string::npos);
  ScriptValue result = MakeRealValue(9.0);
  ScriptValue* none = nullptr;
  int index = -1;
  ASSERT_TRUE(FindFunctionIndex("gog_stats_ready", &index));
  CallExtensionFunction(nullptr, nullptr, result, 0, index, &none);
  EXPECT_EQ(result.Kind(), KIND_REAL);
  EXPECT_EQ(result.real, 0.0);
}

TEST_F(ExtensionTest, LibrariesComeOnlyFromTheInstallFolder) {
  std::filesystem::copy_file(Bundle() + kLibrary, Save() + "save_copy.so");
  std::filesystem::copy_file(Bundle() + kLibrary, Outside() + "outside_copy.so");
  const bool noStrings[1] = {false};
  for (const std::string& name : {std::string("save_copy.so"), Outside() + "outside_copy.so",
                                  std::string("../outside/outside_copy.so")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DLL_Define(name.c_str(), "rec_reset", 0, 0, noStrings, false), -1);
  }
  const std::string before = std::filesystem::current_path().string();
  EXPECT_GE(DLL_Define(kLibrary, "rec_reset", 0, 0, noStrings, false), 0);
  EXPECT_EQ(std::filesystem::current_path().string(), before);  // loading never moves the working folder
}

TEST_F(ExtensionTest, DefinitionLimitsOnArgumentsAndTypes) {
  bool types[17] = {};
  EXPECT_EQ(DLL_Define(kLibrary, "rec_sum16", 0, 17, types, false), -1);
  EXPECT_NE(console_.text.find("function rec_sum16 has too many parameters (limit 16) - has 17"), std::string::npos);
  const int32_t sum = DLL_Define(kLibrary, "rec_sum16", 1, 16, types, false);
  ASSERT_GE(sum, 0);
  std::vector<ScriptValue> values;
  for (int i = 1; i <= 16; ++i) values.push_back(MakeRealValue(i));
  ScriptValue result = MakeUndefinedValue();
  DLL_Call(sum, 16, values.data(), &result);
  EXPECT_EQ(result.real, 136.0);

  types[2] = true;
  EXPECT_EQ(DLL_Define(kLibrary, "rec_sum16", 0, 5, types, false), -1);
  EXPECT_NE(console_.text.find("has more than 4 parameters and they are not all numbers"), std::string::npos);
  EXPECT_GE(DLL_Define(kLibrary, "rec_mixed", 0, 4, types, false), 0);
  EXPECT_EQ(DLL_Define(kLibrary, "no_such_symbol", 0, 0, types, false), -1);
}

TEST_F(ExtensionTest, FreedLibraryAnswersZeroAndOnlyItsResolvedPathFreesIt) {
  const bool noStrings[1] = {false};
  const int32_t reset = DLL_Define(kLibrary, "rec_reset", 0, 0, noStrings, false);
  ASSERT_GE(reset, 0);
  ScriptValue result = MakeUndefinedValue();
  DLL_Free(kLibrary);  // not the resolved path
  DLL_Call(reset, 0, nullptr, &result);
  EXPECT_EQ(result.real, 0.0);  // rec_reset answers 0 too; the log shows the call ran
  const std::string resolved = DLL_ResolvedPath(reset);
  EXPECT_EQ(resolved, Bundle() + kLibrary);
  DLL_Free(resolved.c_str());
  const bool oneString[1] = {true};
  // The freed function is disabled; a new definition loads the library again.
  const int32_t echo = DLL_Define(kLibrary, "rec_echo", 0, 1, oneString, true);
  ASSERT_GE(echo, 0);
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, "again");
  DLL_Call(echo, 1, &text, &result);
  EXPECT_STREQ(GetValueString(result), "echo:again");
  DLL_Call(reset, 0, nullptr, &result);
  EXPECT_EQ(result.Kind(), KIND_REAL);
  FreeValue(text);
  FreeValue(result);
}

TEST_F(ExtensionTest, ExternalCallsSwitchedOffAnswerZeroButCallbacksAreStillHandedOver) {
  Settings.extensionsDebug = true;
  PrepareGamePackages();
  EXPECT_EQ(Call("rec_add", {2, 3}).Real(), 0.0);
  Settings.extensionsDebug = false;
  EXPECT_EQ(Log(), "RegisterCallbacks;");
}

TEST_F(ExtensionTest, LibraryCallbacksPostEventsToTheNextAsynchronousPass) {
  PrepareGamePackages();
  static std::string seen;
  seen.clear();
  SetAsyncEventObserver([](int subtype, int32_t map) {
    CDS_Map* found = FindDsMap(map);
    ScriptValue key = Text("event_type");
    const MapEntry* entry = found != nullptr ? found->Find(key) : nullptr;
    FreeValue(key);
    seen = std::to_string(subtype) + ":" + (entry != nullptr ? TextOf(entry->value) : "?");
  });
  EXPECT_GE(Call("rec_post", {kAsyncEventStore, 5}).Real(), 0.0);
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(seen, "69:recorded");
}

TEST_F(ExtensionTest, InitAndFinalFunctionsRunFromTheirOwnPackage) {
  PrepareGamePackages();
  EXPECT_TRUE(Extension_RunInitFunctions());
  EXPECT_TRUE(Extension_RunFinalFunctions());
  EXPECT_EQ(Log(), "rec_init();rec_final();");
}

TEST_F(ExtensionTest, MissingInitFunctionEndsThePass) {
  std::vector<uint8_t> image =
      ImageWith({Package("A", kLibrary, {Function("rec_init", 0, "rec_init", {})}),
                 Package("B", kLibrary, {Function("other", 1, "rec_reset", {})}, "rec_init")});
  ASSERT_TRUE(LoadExtensionChunk(image));
  ASSERT_TRUE(Extension_Prepare());
  // Package B names an init function that only package A has.
  EXPECT_FALSE(Extension_RunInitFunctions());
  EXPECT_NE(std::string(GetLastErrorText()).find("Could not locate initialization function rec_init"),
            std::string::npos);
}

TEST_F(ExtensionTest, PackageOfTheDroppedNameIsNeitherDefinedNorFound) {
  std::vector<uint8_t> image = ImageWith({Package("KivoGames", kLibrary, {Function("kg_fn", 4, "rec_reset", {})}),
                                          Package("Kept", kLibrary, {Function("kept_fn", 2, "rec_reset", {})})});
  ASSERT_TRUE(LoadExtensionChunk(image));
  EXPECT_EQ(Extension_FindFunction("kg_fn"), 4);  // links resolve before preparation
  ASSERT_TRUE(Extension_Prepare());
  EXPECT_EQ(Extension_FindFunction("kg_fn"), -1);
  EXPECT_EQ(Extension_FindFunction("kept_fn"), 2);
  ScriptValue result = MakeRealValue(5.0);
  EXPECT_FALSE(Extension_CallByIndex(4, 0, nullptr, &result));
  EXPECT_TRUE(Extension_CallByIndex(2, 0, nullptr, &result));
}

TEST_F(ExtensionTest, GameDataDeclaresEveryFunctionTheGameCallsThroughExtensions) {
  datawriter::GameDescription game = fixtures::MinimalGame();
  datawriter::DescribeGameExtensions(game);
  std::vector<uint8_t> image = fixtures::WriteImage(game);
  ASSERT_TRUE(LoadExtensionChunk(image));
  ASSERT_TRUE(Extension_Prepare());  // the libraries are absent: reported, functions answer 0
  const struct {
    const char* name;
    std::vector<int32_t> types;
  } calls[] = {
      {"gog_init", {1, 1}},     {"gog_update", {}},          {"gog_stats_ready", {}},
      {"gog_is_user_logged_on", {}}, {"gog_get_achievement", {1}}, {"gog_set_achievement", {1}},
      {"display_mouse_lock", {2, 2, 2, 2}}, {"display_mouse_unlock", {}},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.name);
    int index = -1;
    ASSERT_TRUE(FindFunctionIndex(call.name, &index));
    EXPECT_GE(index, EXTENSION_FUNCTION_BASE);
    const CExtensionFunction* found = nullptr;
    for (const CExtensionPackage* package : ExtensionPackages()) {
      for (const auto& function : package->files[0]->functions) {
        if (function->name == call.name) found = function.get();
      }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, index - EXTENSION_FUNCTION_BASE);
    ASSERT_EQ(found->argumentCount, int32_t(call.types.size()));
    for (size_t i = 0; i < call.types.size(); ++i) EXPECT_EQ(found->GetArgumentType(int32_t(i)), call.types[i]);
  }
}

TEST_F(ExtensionTest, IdsPastTheTableBoundAreRefusedNotAllocated) {
  std::vector<uint8_t> image = ImageWith({Package("P", kLibrary,
                                                  {Function("far", 2000000000, "rec_reset", {}),
                                                   Function("near", 3, "rec_reset", {}),
                                                   Function("negative", -5, "rec_reset", {})})});
  ASSERT_TRUE(LoadExtensionChunk(image));
  ASSERT_TRUE(Extension_Prepare());
  EXPECT_NE(console_.text.find("Extension function far has the id 2000000000"), std::string::npos);
  ScriptValue result = MakeRealValue(7.0);
  EXPECT_FALSE(Extension_CallByIndex(2000000000, 0, nullptr, &result));
  EXPECT_FALSE(Extension_CallByIndex(-5, 0, nullptr, &result));
  EXPECT_TRUE(Extension_CallByIndex(3, 0, nullptr, &result));
}

// ---------------------------------------------------------------------------
// The external_* built-ins

TEST_F(ExtensionTest, ExternalBuiltinsDefineCallAndRefuse) {
  RegisterMiscFunctions();
  const CallResult add = CallBuiltin("external_define", {kLibrary, "rec_add", 0, 0, 2, 0, 0});
  ASSERT_GE(add.Real(), 0.0);
  EXPECT_EQ(CallBuiltin("external_call", {add.Real(), 20, 22}).Real(), 42.0);
  EXPECT_EQ(CallBuiltin("external_call2", {add.Real(), 1, 2}).Real(), 3.0);
  EXPECT_EQ(CallBuiltin("external_call", {-1, 1, 2}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("external_call", {add.Real(), 1}).Real(), 0.0);  // wrong count

  const CallResult echo = CallBuiltin("external_define1", {kLibrary, "rec_echo", 1, 1});
  EXPECT_EQ(CallBuiltin("external_call1", {echo.Real(), "x"}).Text(), "echo:x");

  struct Refusal {
    std::vector<Arg> args;
    const char* message;
  };
  const Refusal refusals[] = {
      {{kLibrary, "rec_sum16", 0, 0, 5, 0, 1, 0, 0, 0},
       "DLL functions with more than 4 arguments cannot have string arguments"},
      {{kLibrary, "rec_add", 0, 0, 3, 0, 0}, "Wrong number of arguments to external_define()"},
      {{kLibrary, "no_symbol", 0, 0, 0}, "Error defining an external function."},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    ClearErrors();
    EXPECT_EQ(CallBuiltin("external_define", refusal.args).Real(), -1.0);
    EXPECT_EQ(LastError(), refusal.message);
  }
  FreeBuiltinFunctions();
}
