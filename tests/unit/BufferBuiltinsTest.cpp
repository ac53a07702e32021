// The buffer table and the buffer built-ins as scripts call them: indices,
// errors, files, compression, surfaces and vertex buffers.
#include "runtime/Function/Function_Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/VertexBufferSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/fuzz/BufferLoadFuzz.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

void RegisterBufferBuiltinsOnce() {
  int index = -1;
  if (!FindFunctionIndex("buffer_create", &index)) RegisterBufferFunctions();
}

// Script errors return, both consoles are recorded, and every test starts
// and ends with an empty buffer table.
class BufferBuiltinsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    RegisterBufferBuiltinsOnce();
    Buffer_DeleteAll();
    savedDebug_ = DebugConsole;
    DebugConsole = &console_;
  }
  void TearDown() override {
    Buffer_DeleteAll();
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  static int Create(int size, int kind, int alignment = 1) {
    return int(CallBuiltin("buffer_create", {size, kind, alignment}).Real());
  }

 private:
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(BufferBuiltinsTest, IndicesAreTheLowestFreeSlots) {
  EXPECT_EQ(Create(4, eBuffer_Fixed), 0);
  EXPECT_EQ(Create(4, eBuffer_Fixed), 1);
  EXPECT_EQ(Create(4, eBuffer_Fixed), 2);
  CallBuiltin("buffer_delete", {1});
  EXPECT_EQ(Create(4, eBuffer_Fixed), 1);
  EXPECT_EQ(BufferTableCapacity(), 32);
  for (int i = 3; i < 33; ++i) Create(0, eBuffer_Grow);
  EXPECT_EQ(CountBuffers(), 33);
  EXPECT_EQ(BufferTableCapacity(), 64);
}

TEST_F(BufferBuiltinsTest, CreateChecksSizeAlignmentAndKind) {
  EXPECT_EQ(Create(0, eBuffer_Grow), 0);
  struct Case {
    int size, kind, alignment;
    const char* message;
  } cases[] = {
      {16, eBuffer_Fixed, 0, "buffer_create: Illegal alignment size 0"},
      {16, eBuffer_Fixed, 1025, "buffer_create: Illegal alignment size 1025"},
      {-1, eBuffer_Fixed, 1, "buffer_create: Illegal size -1"},
      {16, 7, 1,
       "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
       "buffer_vbuffer"},
  };
  for (const Case& c : cases) {
    ClearErrors();
    EXPECT_EQ(Create(c.size, c.kind, c.alignment), -1);
    EXPECT_EQ(LastError(), c.message);
  }
  EXPECT_EQ(CountBuffers(), 1);
  EXPECT_EQ(GetBufferByIndex(1), nullptr);
}

TEST_F(BufferBuiltinsTest, IllegalIndicesAreFatalExceptWhereQuiet) {
  const int buffer = Create(8, eBuffer_Fixed);
  const std::vector<std::pair<const char*, std::vector<Arg>>> loud = {
      {"buffer_write", {5, eBuffer_U8, 1}}, {"buffer_read", {5, eBuffer_U8}}, {"buffer_tell", {-1}},
      {"buffer_seek", {9, 0, 0}},           {"buffer_get_size", {40}},        {"buffer_md5", {5, 0, -1}},
  };
  for (const auto& [name, args] : loud) {
    ClearErrors();
    CallBuiltin(name, args);
    EXPECT_EQ(LastError().rfind("Illegal Buffer Index ", 0), 0u) << name;
  }
  ClearErrors();
  EXPECT_EQ(CallBuiltin("buffer_get_type", {5}).Real(), -1);
  EXPECT_EQ(CallBuiltin("buffer_get_alignment", {MakeUndefinedValue()}).Real(), -1);
  CallBuiltin("buffer_delete", {5});
  EXPECT_FALSE(GameErrorOccurred);
  EXPECT_EQ(CallBuiltin("buffer_get_type", {buffer}).Real(), eBuffer_Fixed);

  CallBuiltin("buffer_copy", {7, 0, -1, buffer, 0});
  EXPECT_EQ(LastError(), "Illegal Source Buffer Index 7");
  ClearErrors();
  CallBuiltin("buffer_copy", {buffer, 0, -1, 7, 0});
  EXPECT_EQ(LastError(), "Illegal Destination Buffer Index 7");
  ClearErrors();
  CallBuiltin("buffer_copy", {buffer, 0, -1, buffer, 0});
  EXPECT_EQ(LastError(), "Source and Destination buffers can't be the same");
  ClearErrors();
  EXPECT_EQ(CallBuiltin("buffer_compress", {9, 0, -1}).Real(), -1);
  EXPECT_EQ(LastError(), "Error in buffer_compress(): Illegal Buffer Index");
}

TEST_F(BufferBuiltinsTest, ExistsAcceptsNumbersTextsAndBoolsOnly) {
  Create(4, eBuffer_Fixed);
  CallResult array = MakeNumberArray({0});
  EXPECT_EQ(CallBuiltin("buffer_exists", {MakeUndefinedValue()}).Kind(), KIND_BOOL);
  EXPECT_EQ(CallBuiltin("buffer_exists", {MakeUndefinedValue()}).Real(), 0);
  EXPECT_EQ(CallBuiltin("buffer_exists", {array.value()}).Real(), 0);
  EXPECT_EQ(CallBuiltin("buffer_exists", {"0"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("buffer_exists", {MakeBoolValue(false)}).Real(), 1);
  CallBuiltin("buffer_delete", {0});
  EXPECT_EQ(CallBuiltin("buffer_exists", {0}).Real(), 0);
  EXPECT_FALSE(GameErrorOccurred);
}

TEST_F(BufferBuiltinsTest, ReadPastTheEndIsAnErrorOnlyWithoutWrapping) {
  const int fixed = Create(1, eBuffer_Fixed);
  CallBuiltin("buffer_write", {fixed, eBuffer_U8, 200});
  CallResult value = CallBuiltin("buffer_read", {fixed, eBuffer_U8});
  EXPECT_EQ(LastError(), "Attempting to read from outside the buffer, returning 0");
  EXPECT_EQ(value.Kind(), KIND_REAL);
  EXPECT_EQ(value.Real(), 0);

  ClearErrors();
  const int wrap = Create(1, eBuffer_Wrap);
  CallBuiltin("buffer_write", {wrap, eBuffer_U8, 200});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CallBuiltin("buffer_read", {wrap, eBuffer_U8}).value().int32, 200);
  EXPECT_FALSE(GameErrorOccurred);
  // A write result reaches the script unchanged.
  EXPECT_EQ(CallBuiltin("buffer_write", {fixed, eBuffer_U8, 1}).Real(), kBufferNoRoom);
  EXPECT_EQ(CallBuiltin("buffer_seek", {fixed, eBuffer_SeekStart, 0}).Real(), 0);
  EXPECT_EQ(CallBuiltin("buffer_peek", {fixed, 5, eBuffer_U8}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("buffer_sizeof", {eBuffer_F64}).Real(), 8);
}

TEST_F(BufferBuiltinsTest, DeleteRefusesABufferInUse) {
  const int buffer = Create(4, eBuffer_Fixed);
  GetBufferByIndex(buffer)->AddUse();
  CallBuiltin("buffer_delete", {buffer});
  EXPECT_EQ(LastError(), "Cannot delete buffer, it's in use by 1 others");
  EXPECT_NE(GetBufferByIndex(buffer), nullptr);

  // Freed by its owner while in use: it goes with the last holder.
  Buffer_Free(buffer);
  ASSERT_NE(GetBufferByIndex(buffer), nullptr);
  Buffer_ReleaseUseByIndex(buffer);
  EXPECT_EQ(GetBufferByIndex(buffer), nullptr);
  EXPECT_EQ(Create(4, eBuffer_Fixed), buffer);

  Buffer_ReleaseUseByIndex(-3);
  Buffer_ReleaseUseByIndex(20);
  EXPECT_TRUE(console_.Contains("Attempting to dec buffer ref count on buffer with invalid index -3\n"));
}

TEST_F(BufferBuiltinsTest, SaveWritesTheUsedBytesAndLoadReadsTheWholeFile) {
  const int buffer = Create(64, eBuffer_Fixed);
  CallBuiltin("buffer_write", {buffer, eBuffer_Text, "saved bytes"});
  EXPECT_EQ(CallBuiltin("buffer_save", {buffer, "out/data.bin"}).Real(), 0);
  EXPECT_EQ(ReadFileBytes(Save() + "out/data.bin"), "saved bytes");
  CallBuiltin("buffer_save_ext", {buffer, "part.bin", 6, 3});
  EXPECT_EQ(ReadFileBytes(Save() + "part.bin"), "byt");

  const int loaded = int(CallBuiltin("buffer_load", {"out/data.bin"}).Real());
  IBuffer* copy = GetBufferByIndex(loaded);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->size, 11);
  EXPECT_EQ(copy->kind, eBuffer_Grow);
  EXPECT_EQ(copy->alignment, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(copy->data), 11), "saved bytes");

  // Partial loads into an existing buffer; a shipped file when the save area has none.
  WriteFileBytes(root_ / "game" / "shipped.bin", "0123456789");
  CallBuiltin("buffer_load_partial", {buffer, "shipped.bin", 2, 3, 60});
  EXPECT_EQ(std::string(reinterpret_cast<char*>(GetBufferByIndex(buffer)->data) + 60, 3), "234");
}

TEST_F(BufferBuiltinsTest, FailedLoadsAndSavesLeaveNoBufferAndSaySo) {
  const int before = CountBuffers();
  EXPECT_EQ(CallBuiltin("buffer_load", {"missing.bin"}).Real(), -1);
  EXPECT_EQ(CallBuiltin("buffer_load", {"http://example.invalid/a"}).Real(), -1);
  EXPECT_EQ(CountBuffers(), before);
  EXPECT_TRUE(console_.Contains("ERROR!!! :: Failed to open file: missing.bin for buffer_load()\n"));

  const int buffer = Create(4, eBuffer_Fixed);
  CallBuiltin("buffer_write", {buffer, eBuffer_U8, 1});
  EXPECT_EQ(CallBuiltin("buffer_save", {buffer, (Outside() + "escape.bin").c_str()}).Real(), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "escape.bin"));
  EXPECT_TRUE(console_.Contains("buffer_save: unable to write"));
}

TEST_F(BufferBuiltinsTest, CompressThenDecompressGivesTheSameBytes) {
  const int buffer = Create(0, eBuffer_Grow);
  for (int i = 0; i < 500; ++i) CallBuiltin("buffer_write", {buffer, eBuffer_U16, i % 37});
  const int packed = int(CallBuiltin("buffer_compress", {buffer, 0, -1}).Real());
  ASSERT_GE(packed, 0);
  EXPECT_EQ(GetBufferByIndex(packed)->kind, eBuffer_Fixed);
  const int unpacked = int(CallBuiltin("buffer_decompress", {packed}).Real());
  ASSERT_GE(unpacked, 0);
  const IBuffer* original = GetBufferByIndex(buffer);
  const IBuffer* result = GetBufferByIndex(unpacked);
  ASSERT_EQ(result->size, original->usedSize);
  EXPECT_EQ(result->usedSize, result->size);
  EXPECT_EQ(std::memcmp(result->data, original->data, size_t(result->size)), 0);
  EXPECT_EQ(CallBuiltin("buffer_decompress", {buffer}).Real(), -1);  // not a zlib stream
}

TEST_F(BufferBuiltinsTest, TextBuiltinsDigestAndEncode) {
  const int buffer = Create(3, eBuffer_Fixed);
  CallBuiltin("buffer_write", {buffer, eBuffer_Text, "abc"});
  EXPECT_EQ(CallBuiltin("buffer_sha1", {buffer, 0, -1}).Text(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(CallBuiltin("buffer_base64_encode", {buffer, 0, -1}).Text(), "YWJj");
  const int decoded = int(CallBuiltin("buffer_base64_decode", {"YWJj"}).Real());
  EXPECT_EQ(CallBuiltin("buffer_md5", {decoded, 0, -1}).Text(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CallBuiltin("buffer_base64_decode", {""}).Real(), -1);
  CallBuiltin("buffer_base64_decode_ext", {buffer, "eg==", 1});
  EXPECT_EQ(std::string(reinterpret_cast<char*>(GetBufferByIndex(buffer)->data), 3), "azc");
}

TEST_F(BufferBuiltinsTest, ResizeFillAndAddress) {
  const int buffer = Create(4, eBuffer_Fixed, 4);
  CallBuiltin("buffer_resize", {buffer, 12});
  CallBuiltin("buffer_resize", {buffer, -3});
  EXPECT_EQ(CallBuiltin("buffer_get_size", {buffer}).Real(), 12);
  CallBuiltin("buffer_fill", {buffer, 0, eBuffer_U16, 0x0101, 12});
  const std::vector<uint8_t> expected = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
  IBuffer* b = GetBufferByIndex(buffer);
  EXPECT_EQ(std::vector<uint8_t>(b->data, b->data + 12), expected);
  CallResult address = CallBuiltin("buffer_get_address", {buffer});
  EXPECT_EQ(address.Kind(), KIND_PTR);
  EXPECT_EQ(address.value().pointer, b->data);
}

TEST_F(BufferBuiltinsTest, BuiltinsAreRegisteredInOrderWithTheirArgumentCounts) {
  const std::pair<const char*, int> expected[] = {
      {"buffer_create", 3}, {"buffer_delete", 1}, {"buffer_write", 3}, {"buffer_read", 2},
      {"buffer_poke", 4}, {"buffer_peek", 3}, {"buffer_seek", 3}, {"buffer_save", 2}, {"buffer_save_ext", 4},
      {"buffer_load", 1}, {"buffer_load_ext", 3}, {"buffer_load_partial", 5}, {"buffer_save_async", 4},
      {"buffer_load_async", 4}, {"buffer_async_group_begin", 1}, {"buffer_async_group_end", 0},
      {"buffer_async_group_option", 2}, {"buffer_copy", 5}, {"buffer_exists", 1}, {"buffer_get_type", 1},
      {"buffer_get_alignment", 1}, {"buffer_fill", 5}, {"buffer_get_size", 1}, {"buffer_tell", 1},
      {"buffer_resize", 2}, {"buffer_md5", 3}, {"buffer_sha1", 3}, {"buffer_base64_encode", 3},
      {"buffer_base64_decode", 1}, {"buffer_base64_decode_ext", 3}, {"buffer_sizeof", 1},
      {"buffer_get_address", 1}, {"buffer_get_surface", 5}, {"buffer_set_surface", 5},
      {"buffer_create_from_vertex_buffer", 3}, {"buffer_create_from_vertex_buffer_ext", 5},
      {"buffer_copy_from_vertex_buffer", 5}, {"buffer_compress", 3}, {"buffer_decompress", 1},
  };
  int first = -1;
  ASSERT_TRUE(FindFunctionIndex("buffer_create", &first));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const BuiltinFunctionRecord& record = BuiltinFunctionAt(first + int(i));
    EXPECT_STREQ(record.name, expected[i].first);
    EXPECT_EQ(record.argc, expected[i].second) << expected[i].first;
  }
}

// ---------------------------------------------------------------------------
// Surfaces

// One real surface of 16 x 8 pixels whose pixel (x, y) is (x, y, 7, 255).
class BufferSurfaceTest : public BufferBuiltinsTest {
 protected:
  void SetUp() override {
    BufferBuiltinsTest::SetUp();
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    surface_ = Surface_Create(16, 8, -1);
    ASSERT_GE(surface_, 0);
    std::vector<uint8_t> pixels(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        uint8_t* p = pixels.data() + 4 * (x + y * 16);
        p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
      }
    Surface_WritePixels(surface_, pixels.data(), 0, 0, 16, 8);
  }
  void TearDown() override {
    device_.Close();
    BufferBuiltinsTest::TearDown();
  }
  std::vector<uint8_t> SurfaceBytes() {
    uint8_t* bytes = Surface_ReadPixels(surface_, 0, 0, 16, 8);
    std::vector<uint8_t> copy(bytes, bytes + 16 * 8 * 4);
    MEM_FREE(bytes);
    return copy;
  }
  RuntimeDevice device_;
  int surface_ = -1;
};

TEST_F(BufferSurfaceTest, GetSurfaceCopiesRowsOnlyWhenAllFit) {
  struct Case {
    int size, offset, rowGap;
    bool copied;
  } cases[] = {
      {512, 0, 0, true},   {512, 4, 0, false},  {544, 4, 4, true},  {543, 4, 4, false},
      {512, -4, 0, false},  // a negative offset never writes before the data
      {512, 448, -64, true}, {512, 4, -128, false},  // rows that run backwards stay inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const int buffer = Create(c.size, eBuffer_Fixed);
    IBuffer* b = GetBufferByIndex(buffer);
    CallBuiltin("buffer_get_surface", {buffer, surface_, eBuffer_SurfaceCopy, c.offset, c.rowGap});
    bool any = false;
    for (int i = 0; i < c.size; ++i) any = any || b->data[i] != 0;
    EXPECT_EQ(any, c.copied);
    EXPECT_EQ(b->usedSize, 0);
    EXPECT_EQ(b->position, 0);
    CallBuiltin("buffer_delete", {buffer});
  }
  const int buffer = Create(512, eBuffer_Fixed);
  CallBuiltin("buffer_get_surface", {buffer, surface_, 0, 0, 0});
  const int x = 5, y = 6;
  EXPECT_EQ(CallBuiltin("buffer_peek", {buffer, 4 * (x + y * 16) + 0, eBuffer_U8}).value().int32, x);
  EXPECT_EQ(CallBuiltin("buffer_peek", {buffer, 4 * (x + y * 16) + 1, eBuffer_U8}).value().int32, y);
  EXPECT_EQ(CallBuiltin("buffer_peek", {buffer, 4 * (x + y * 16) + 3, eBuffer_U8}).value().int32, 255);
  EXPECT_FALSE(GameErrorOccurred);
  CallBuiltin("buffer_get_surface", {buffer, surface_ + 1, 0, 0, 0});
  EXPECT_EQ(LastError(), "surface does not exist " + std::to_string(surface_ + 1));
}

TEST_F(BufferSurfaceTest, SetSurfaceWritesPackedRowsFromTheOffset) {
  const int buffer = Create(520, eBuffer_Fixed);
  GetBufferByIndex(buffer)->data[8] = 99;
  CallBuiltin("buffer_set_surface", {buffer, surface_, 0, 8, 0});
  EXPECT_EQ(SurfaceBytes()[0], 99);
  // Offsets whose rows would leave the data write nothing.
  GetBufferByIndex(buffer)->data[9] = 42;
  CallBuiltin("buffer_set_surface", {buffer, surface_, 0, 9, 0});
  CallBuiltin("buffer_set_surface", {buffer, surface_, 0, -1, 0});
  EXPECT_EQ(SurfaceBytes()[0], 99);
}

// ---------------------------------------------------------------------------
// Vertex buffers

class FakeVertexBuffers : public VertexBufferAccess {
 public:
  VertexBufferRecord* Get(int index) override {
    auto found = records.find(index);
    return found == records.end() ? nullptr : &found->second;
  }
  VertexFormat* FindFormat(int id) override { return id == 1 ? &format : nullptr; }
  std::map<int, VertexBufferRecord> records;
  VertexFormat format{4};
};

class BufferVertexTest : public BufferBuiltinsTest {
 protected:
  void SetUp() override {
    BufferBuiltinsTest::SetUp();
    for (int i = 0; i < 20; ++i) bytes_[i] = uint8_t(i);
    vertices_.records[0] = {bytes_, 5, false, 1};
    vertices_.records[1] = {bytes_, 5, true, 1};
    vertices_.records[2] = {bytes_, 0, false, 1};
    vertices_.records[3] = {bytes_, 5, false, 9};
    SetVertexBufferAccess(&vertices_);
  }
  void TearDown() override {
    SetVertexBufferAccess(nullptr);
    BufferBuiltinsTest::TearDown();
  }
  uint8_t bytes_[20];
  FakeVertexBuffers vertices_;
};

TEST_F(BufferVertexTest, CreateFromVertexBufferCopiesTheVertices) {
  const int whole = int(CallBuiltin("buffer_create_from_vertex_buffer", {0, eBuffer_Fixed, 1}).Real());
  ASSERT_GE(whole, 0);
  EXPECT_EQ(GetBufferByIndex(whole)->size, 20);
  EXPECT_EQ(GetBufferByIndex(whole)->data[19], 19);

  const int tail = int(CallBuiltin("buffer_create_from_vertex_buffer_ext", {0, eBuffer_Fixed, 1, 2, 10}).Real());
  ASSERT_GE(tail, 0);
  IBuffer* b = GetBufferByIndex(tail);
  EXPECT_EQ(b->size, 12);  // three vertices from the third on
  EXPECT_EQ(b->data[0], 8);
}

TEST_F(BufferVertexTest, RefusalsAreReportedInOrder) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  } cases[] = {
      {"buffer_create_from_vertex_buffer", {9, 0, 1},
       "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."},
      {"buffer_create_from_vertex_buffer", {1, 0, 1},
       "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer."},
      {"buffer_create_from_vertex_buffer", {2, 0, 1},
       "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."},
      {"buffer_create_from_vertex_buffer", {0, 0, 2000},
       "buffer_create_from_vertex_buffer: Illegal alignment size"},
      {"buffer_create_from_vertex_buffer_ext", {0, 0, 1, 0, 0},
       "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid."},
      {"buffer_create_from_vertex_buffer_ext", {0, 0, 1, 5, 1},
       "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."},
      {"buffer_create_from_vertex_buffer_ext", {3, 0, 1, 0, 1},
       "buffer_create_from_vertex_buffer_ext: vertex format is invalid."},
      {"buffer_copy_from_vertex_buffer", {1, 0, 1, 0, 0},
       "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer."},
      {"buffer_copy_from_vertex_buffer", {0, 0, 1, 8, 0},
       "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index"},
  };
  for (const Case& c : cases) {
    ClearErrors();
    CallResult result = CallBuiltin(c.name, c.args);
    EXPECT_EQ(LastError(), c.message);
  }
  EXPECT_EQ(CountBuffers(), 0);
  EXPECT_EQ(CallBuiltin("buffer_create_from_vertex_buffer", {3, 0, 1}).Real(), -1);  // unknown format: quiet
}

TEST_F(BufferVertexTest, CopyIntoAnEmptyGrowBufferSizesItExactly) {
  const int buffer = Create(0, eBuffer_Grow);
  CallBuiltin("buffer_copy_from_vertex_buffer", {0, 3, 9, buffer, 0});
  IBuffer* b = GetBufferByIndex(buffer);
  EXPECT_EQ(b->size, 8);  // two vertices were left
  EXPECT_EQ(b->data[0], 12);
  EXPECT_EQ(b->usedSize, 8);
}

// ---------------------------------------------------------------------------
// The load fuzz body over hand-made bad inputs

TEST_F(BufferBuiltinsTest, LoadFuzzBodySurvivesBadInputs) {
  const std::vector<std::string> inputs = {
      "",
      std::string(1, '\0'),
      "\x78\x9c\xff\xff",                                  // a zlib header and junk
      "\x02\x07\xff\xff\xff\x7f\x0b\x0b\x0b",              // wrap, big alignment, huge seeks
      "====////AAAA",                                       // base64 edge text
      std::string("\x01\x00\x00\x00\x80", 5) + std::string(300, '\x0d'),
      std::string(2048, '\xff'),
  };
  for (const std::string& input : inputs)
    EXPECT_TRUE(RunBufferLoadInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
}

}  // namespace
