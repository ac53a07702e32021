// Protected map saves: the header, the file layout, round trips through
// files and buffers, and data that must not load.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "host/win32/MachineId.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/JsonMap.h"
#include "runtime/IO/SecureSave.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/fuzz/SecureLoadFuzz.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

constexpr const char* kMachine = "3f2a9c0e5b7d41e8a6c4f0b19d2e7a55";

class SecureSaveTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    RegisterDsBuiltinsOnce();
    ResetDsTables();
    SetSecureSaveMachineId(kMachine);
  }
  void TearDown() override {
    SetSecureSaveMachineId(nullptr);
    ResetDsTables();
    Buffer_DeleteAll();
    FileTest::TearDown();
  }

  // { "name": "ace", "score": 12.5, "list": [ 1, { "deep": "yes" } ], "map": { "k": 3 } }
  static int32_t SampleMap() {
    const int32_t map = JsonToDsMap(
        "{ \"name\": \"ace\", \"score\": 12.5, \"list\": [ 1, { \"deep\": \"yes\" } ], \"map\": { \"k\": 3 } }", -1);
    EXPECT_GE(map, 0);
    return map;
  }
  static std::string Encode(int32_t map) {
    char* text = EncodeDsMapAsJson(map);
    std::string copy = text != nullptr ? text : "<none>";
    MEM_FREE(text);
    return copy;
  }
  static int32_t Load(const char* name) { return int32_t(CallBuiltin("ds_map_secure_load", {name}).Real()); }
  static double Save(int32_t map, const char* name) {
    return CallBuiltin("ds_map_secure_save", {map, name}).Real();
  }
};

bool IsLowerHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }
bool IsBase64(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='; }

TEST_F(SecureSaveTest, HeaderIsEightyHexDigitsOfThisMachineOnly) {
  const std::string header = ComputeSecureHeader(kMachine);
  ASSERT_EQ(header.size(), kSecureHeaderLength);
  for (char c : header) EXPECT_TRUE(IsLowerHex(c)) << header;
  EXPECT_EQ(ComputeSecureHeader(kMachine), header);
  EXPECT_NE(ComputeSecureHeader("3f2a9c0e5b7d41e8a6c4f0b19d2e7a56"), header);
  // An empty identifier stands for an unreadable one.
  EXPECT_EQ(ComputeSecureHeader(""), ComputeSecureHeader("NOT SUPPORTED"));
  for (const char* machine : {"x", "ab", "\xff\x80\xfe"}) EXPECT_EQ(ComputeSecureHeader(machine).size(), 80u);
}

TEST_F(SecureSaveTest, MachineIdComesFromTheFileOrIsNotSupported) {
  WriteFileBytes(root_ / "outside" / "id", "  4b1c0e\n\nsecond line\n");
  WriteFileBytes(root_ / "outside" / "blank", "\n");
  EXPECT_EQ(ReadMachineGuidFrom((Outside() + "id").c_str()), "4b1c0e");
  EXPECT_EQ(ReadMachineGuidFrom((Outside() + "blank").c_str()), "NOT SUPPORTED");
  EXPECT_EQ(ReadMachineGuidFrom((Outside() + "missing").c_str()), "NOT SUPPORTED");
  EXPECT_FALSE(ReadMachineGuid().empty());
}

TEST_F(SecureSaveTest, FileHoldsTheHeaderThenTheBase64OfTheTerminatedJson) {
  const int32_t map = SampleMap();
  EXPECT_EQ(Save(map, "arcade.dat"), 0.0);
  const std::string bytes = ReadFileBytes(root_ / "save" / "arcade.dat");
  const size_t jsonLength = Encode(map).size();
  EXPECT_EQ(bytes.size(), 80 + 4 * ((jsonLength + 1 + 2) / 3));
  EXPECT_EQ(bytes.substr(0, 80), ComputeSecureHeader(kMachine));
  for (size_t i = 80; i < bytes.size(); ++i) EXPECT_TRUE(IsBase64(bytes[i])) << i;
}

TEST_F(SecureSaveTest, NestedMapsAndListsComeBackUnderANewIndex) {
  const int32_t map = SampleMap();
  ASSERT_EQ(Save(map, "sub/ach.map"), 0.0);
  const int32_t loaded = Load("sub/ach.map");
  ASSERT_GE(loaded, 0);
  EXPECT_NE(loaded, map);
  EXPECT_EQ(Encode(loaded), Encode(map));
  EXPECT_EQ(Encode(map), Encode(SampleMap()));  // saving left the map alone
}

TEST_F(SecureSaveTest, AChangedHeaderCharacterAnywhereRefusesTheData) {
  ASSERT_EQ(Save(SampleMap(), "arcade.dat"), 0.0);
  const std::string original = ReadFileBytes(root_ / "save" / "arcade.dat");
  const int32_t maps = CountDsMaps();
  for (size_t position : {size_t(0), size_t(7), size_t(8), size_t(43), size_t(79)}) {
    std::string changed = original;
    changed[position] = changed[position] == '0' ? '1' : '0';
    WriteFileBytes(root_ / "save" / "changed.dat", changed);
    EXPECT_EQ(Load("changed.dat"), -1) << position;
  }
  EXPECT_EQ(CountDsMaps(), maps);  // failed loads create nothing
}

TEST_F(SecureSaveTest, DataOfAnotherMachineDoesNotLoad) {
  ASSERT_EQ(Save(SampleMap(), "arcade.dat"), 0.0);
  SetSecureSaveMachineId("another machine");
  EXPECT_EQ(Load("arcade.dat"), -1);
  SetSecureSaveMachineId(kMachine);
  EXPECT_GE(Load("arcade.dat"), 0);
}

TEST_F(SecureSaveTest, BadFilesGiveMinusOne) {
  const std::string header = ComputeSecureHeader(kMachine);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"short", header.substr(0, 79)},
      {"header only", header},
      {"not json", header + "bm90IGpzb24A"},             // "not json\0"
      {"json array", header + "WzEsMl0A"},               // "[1,2]\0"
      {"not base64", header + "!!!!"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(root_ / "save" / "bad.dat", c.bytes);
    EXPECT_EQ(Load("bad.dat"), -1) << c.name;
  }
  EXPECT_EQ(Load("missing.dat"), -1);
  EXPECT_EQ(Load((Outside() + "x.dat").c_str()), -1);
  EXPECT_EQ(CountDsMaps(), 0);
}

TEST_F(SecureSaveTest, AnInvalidMapSavesAnEmptyObject) {
  EXPECT_EQ(Save(99, "none.dat"), 0.0);
  const std::string bytes = ReadFileBytes(root_ / "save" / "none.dat");
  EXPECT_EQ(bytes.substr(80), "eyB9AA==");  // "{ }" and its zero byte
  const int32_t loaded = Load("none.dat");
  ASSERT_GE(loaded, 0);
  EXPECT_EQ(FindDsMap(loaded)->Size(), 0);
}

TEST_F(SecureSaveTest, AFailedWriteIsNotAnsweredWithSuccess) {
  EXPECT_EQ(Save(SampleMap(), (Outside() + "escape.dat").c_str()), -1.0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "escape.dat"));
  // A folder where the file should go cannot be replaced.
  std::filesystem::create_directories(root_ / "save" / "taken.dat");
  EXPECT_EQ(Save(SampleMap(), "taken.dat"), -1.0);
}

TEST_F(SecureSaveTest, BuffersRoundTripFromTheirPosition) {
  for (int32_t kind : {eBuffer_Grow, eBuffer_Fixed, eBuffer_Wrap}) {
    const int32_t map = SampleMap();
    const int32_t size = int32_t(BuildSecureMapData(map).size());
    const int32_t buffer = CreateBuffer(kind == eBuffer_Grow ? 1 : size, kind, 1);
    EXPECT_EQ(CallBuiltin("ds_map_secure_save_buffer", {map, buffer}).Real(), 0.0) << kind;
    GetBufferByIndex(buffer)->Seek(eBuffer_SeekStart, 0);
    const int32_t loaded = int32_t(CallBuiltin("ds_map_secure_load_buffer", {buffer}).Real());
    ASSERT_GE(loaded, 0) << kind;
    EXPECT_EQ(Encode(loaded), Encode(map)) << kind;
  }
}

TEST_F(SecureSaveTest, BufferWithMoreBytesThanTheDataStillLoads) {
  const int32_t map = SampleMap();
  const int32_t buffer = CreateBuffer(4096, eBuffer_Fixed, 1);
  ASSERT_EQ(SecureSaveDsMapToBuffer(map, buffer), 0);
  GetBufferByIndex(buffer)->Seek(eBuffer_SeekStart, 0);
  const int32_t loaded = SecureLoadDsMapFromBuffer(buffer);
  ASSERT_GE(loaded, 0);
  EXPECT_EQ(Encode(loaded), Encode(map));
}

TEST_F(SecureSaveTest, InvalidBuffers) {
  EXPECT_EQ(CallBuiltin("ds_map_secure_load_buffer", {55}).Real(), -1.0);
  EXPECT_FALSE(GameErrorOccurred);
  EXPECT_EQ(CallBuiltin("ds_map_secure_save_buffer", {SampleMap(), 55}).Real(), -1.0);
  EXPECT_EQ(LastError(), "Illegal Buffer Index 55");
  // A buffer too short for the header.
  const int32_t small = CreateBuffer(10, eBuffer_Fixed, 1);
  EXPECT_EQ(SecureLoadDsMapFromBuffer(small), -1);
}

TEST_F(SecureSaveTest, FuzzBodySurvivesHandMadeBadInputs) {
  const std::string inputs[] = {
      "",
      "\x01",
      "\x01" "eyB9AA==",                     // valid: { }
      "\x01" "e",                            // one base64 character
      "\x01" "eyAiYSI6IFsgWyBbIA==",         // "{ \"a\": [ [ [ " cut short
      std::string("\x01") + std::string(4000, 'W'),
      std::string("\x02") + std::string(200, '='),
      std::string(80, 'f') + "eyB9AA==",
  };
  for (const std::string& input : inputs) {
    RunSecureLoadInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  EXPECT_EQ(CountDsMaps(), 0);
  EXPECT_EQ(CountDsLists(), 0);
}

}  // namespace
