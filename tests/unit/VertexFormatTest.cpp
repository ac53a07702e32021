// Vertex formats and user vertex buffers: declaring formats, filling
// buffers through the checked and fast writers, and submitting them to the
// batch.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Function/Function_Buffer.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBuffer.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

void RegisterVertexFunctions();
void RegisterVertexFormatFunctions();
void VertexFunctions_SelectHandlers(bool fast);

namespace {

class VertexFormatTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("vertex_begin", &index)) {
      RegisterVertexFunctions();
      RegisterVertexFormatFunctions();
    }
    if (!FindFunctionIndex("buffer_create", &index)) RegisterBufferFunctions();
    DebugConsole = &debug_;
    Batch_Flush();
  }
  void TearDown() override {
    VertexFunctions_SelectHandlers(false);
    Batch_Flush();
    VertexBuffer_DeleteAll();
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }
  static double Call(const char* name, std::initializer_list<Arg> args = {}) {
    return CallBuiltin(name, args).Real();
  }
  // position_3d, colour, texcoord.
  static int32_t MakeTexturedFormat() {
    Call("vertex_format_begin");
    Call("vertex_format_add_position_3d");
    Call("vertex_format_add_colour");
    Call("vertex_format_add_texcoord");
    return int32_t(Call("vertex_format_end"));
  }
  static int32_t MakeFormat(std::initializer_list<const char*> adders) {
    Call("vertex_format_begin");
    for (const char* adder : adders) Call(adder);
    return int32_t(Call("vertex_format_end"));
  }
  RecordingConsole debug_;
  tagIConsole* savedDebug_ = DebugConsole;
};

TEST_F(VertexFormatTest, FormatsGetFreshIdsStridesAndUsageMasks) {
  const int32_t first = MakeTexturedFormat();
  const int32_t second = MakeFormat({"vertex_format_add_position", "vertex_format_add_color"});
  EXPECT_EQ(second, first + 1);
  EXPECT_TRUE(IsUserVertexFormat(first));
  const VertexFormat* format = VertexFormat_Lookup(first);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->stride, 24);
  EXPECT_EQ(format->usageMask, 0x16u);
  EXPECT_EQ(format->elements[1].offset, 12);
  EXPECT_EQ(VertexFormat_Lookup(second)->stride, 12);

  Call("vertex_format_delete", {first});
  EXPECT_EQ(VertexFormat_Lookup(first), nullptr);
  EXPECT_EQ(MakeTexturedFormat(), second + 1) << "ids are never reused";
}

TEST_F(VertexFormatTest, LayoutCountsSemanticIndicesPerUsage) {
  Call("vertex_format_begin");
  Call("vertex_format_add_texcoord");
  Call("vertex_format_add_custom", {eType_Float4, eUsage_BlendWeight});
  Call("vertex_format_add_custom", {eType_UByte4, eUsage_Colour});
  const VertexFormat* format = VertexFormat_Lookup(int32_t(Call("vertex_format_end")));
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->elements[1].usage, eUsage_Texcoord) << "blend weights are carried as texture coordinates";
  EXPECT_EQ(format->layout[1].semanticIndex, 1);
  EXPECT_EQ(format->layout[2].semanticIndex, 0);
  EXPECT_EQ(format->layout[2].format, eElementFormat_R8G8B8A8_UInt);
}

TEST_F(VertexFormatTest, DeclarationMistakesAreReported) {
  struct Case {
    std::vector<const char*> calls;
    const char* message;
  } cases[] = {
      {{"vertex_format_add_normal"}, "vertex_format_add_normal(): haven't started a new format."},
      {{"vertex_format_add_color"}, "vertex_format_add_colour(): haven't started a new format."},
      {{"vertex_format_end"}, "vertex_format_end(): Can't end format, you haven't started one yet."},
      {{"vertex_format_begin", "vertex_format_begin"},
       "vertex_format_begin(): Can't start a new format, still creating another one."},
  };
  for (const Case& c : cases) {
    ClearErrors();
    for (const char* call : c.calls) Call(call);
    EXPECT_EQ(LastError(), c.message);
    if (VertexFormat_IsBuilding()) Call("vertex_format_end");
  }
  ClearErrors();
  Call("vertex_format_begin");
  for (int i = 0; i < 32; ++i) Call("vertex_format_add_position");
  EXPECT_EQ(LastError(), "");
  Call("vertex_format_add_position");
  EXPECT_EQ(LastError(), "vertex_format_add_position(): Too many elements");
  Call("vertex_format_end");
  struct Custom {
    int type, usage;
    const char* message;
  } customs[] = {{0, 1, "vertex_format_add_custom(): illegal types"},
                 {7, 1, "vertex_format_add_custom(): illegal types"},
                 {1, 0, "vertex_format_add_custom(): illegal usage"},
                 {1, 15, "vertex_format_add_custom(): illegal usage"}};
  Call("vertex_format_begin");
  for (const Custom& c : customs) {
    ClearErrors();
    Call("vertex_format_add_custom", {c.type, c.usage});
    EXPECT_EQ(LastError(), c.message);
  }
  Call("vertex_format_end");
}

TEST_F(VertexFormatTest, CheckedWritersStoreInDeclaredPlaces) {
  const int32_t format = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
  const int buffer = int(Call("vertex_create_buffer"));
  Call("vertex_begin", {buffer, format});
  Call("vertex_colour", {buffer, 0x332211, 1.0});
  EXPECT_EQ(debug_.text,
            "warning - vertex_colour - vertex buffer is being filled out of order, should be filled in same order "
            "as format declaration\n");
  Call("vertex_position", {buffer, 1.5, -2.0});
  Call("vertex_position", {buffer, 3.0, 4.0});
  Call("vertex_argb", {buffer, double(0x80AABBCCu)});
  Call("vertex_end", {buffer});
  EXPECT_EQ(LastError(), "");
  EXPECT_EQ(Call("vertex_get_number", {buffer}), 2);
  const VertexBuffer* vb = VertexBuffer_FromIndex(buffer);
  float xy[2];
  uint32_t colour;
  std::memcpy(xy, vb->bytes, 8);
  std::memcpy(&colour, vb->bytes + 8, 4);
  EXPECT_EQ(xy[0], 1.5f);
  EXPECT_EQ(xy[1], -2.0f);
  EXPECT_EQ(colour, 0xFF332211u);
  std::memcpy(&colour, vb->bytes + 20, 4);
  EXPECT_EQ(colour, 0x80AABBCCu);
}

TEST_F(VertexFormatTest, CheckedWriterRefusals) {
  const int32_t format = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
  const int buffer = int(Call("vertex_create_buffer"));
  struct Case {
    const char* name;
    std::vector<Arg> args;
    bool begin;
    const char* message;
  } cases[] = {
      {"vertex_position", {buffer, 1, 2}, false, "VERTEX BUILDER: Must use vertex_begin() before writing to buffer"},
      {"vertex_position", {buffer, 1}, true, "VERTEX BUILDER: Illegal argument count"},
      {"vertex_position", {99, 1, 2}, true, "VERTEX BUILDER: Illegal vertex buffer specified."},
      {"vertex_normal", {buffer, 1, 2, 3}, true, "VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
  };
  for (const Case& c : cases) {
    ClearErrors();
    if (c.begin) Call("vertex_begin", {buffer, format});
    CallBuiltin(c.name, c.args);
    EXPECT_EQ(GetLastErrorText() != nullptr && std::string(GetLastErrorText()).find(c.message) != std::string::npos,
              true)
        << c.message << " | " << GetLastErrorText();
  }
  ClearErrors();
  Call("vertex_begin", {buffer, format});
  Call("vertex_position", {buffer, 1, 2});
  Call("vertex_position", {buffer, 1, 2});
  EXPECT_NE(std::string(GetLastErrorText()).find("VERTEX BUILDER: element already written, must write the whole "
                                                 "vertex first"),
            std::string::npos);
  ClearErrors();
  Call("vertex_end", {buffer});
  EXPECT_NE(std::string(GetLastErrorText()).find("Must finish writing vertex before end."), std::string::npos);
}

TEST_F(VertexFormatTest, DirectAndFastWritersWriteInDeclarationOrder) {
  const int32_t format = MakeTexturedFormat();
  const int buffer = int(Call("vertex_create_buffer_ext", {16}));
  EXPECT_EQ(Call("vertex_get_buffer_size", {buffer}), 256) << "at least 256 bytes";
  VertexBuffer_Begin(buffer, format);
  for (int i = 0; i < 20; ++i) {
    VertexBuffer_WritePosition3D(buffer, float(i), 0, 0);
    VertexBuffer_WriteColour(buffer, 0x0000FF, 2.0);
    VertexBuffer_WriteTexcoord(buffer, 0.5f, 0.25f);
  }
  // Outside the table: nothing happens.
  VertexBuffer_WritePosition(-1, 0, 0);
  VertexBuffer_WritePosition(1 << 20, 0, 0);
  VertexBuffer_End(buffer);
  const VertexBuffer* vb = VertexBuffer_FromIndex(buffer);
  EXPECT_EQ(vb->vertexCount, 20);
  EXPECT_GE(vb->capacity, 20u * 24u) << "the bytes grow as vertices are written";
  float x;
  uint32_t colour;
  std::memcpy(&x, vb->bytes + 19 * 24, 4);
  std::memcpy(&colour, vb->bytes + 19 * 24 + 12, 4);
  EXPECT_EQ(x, 19.0f);
  EXPECT_EQ(colour, 0xFF0000FFu) << "alpha clamped to 255";

  VertexFunctions_SelectHandlers(true);
  Call("vertex_begin", {buffer, format});
  Call("vertex_position_3d", {buffer, 7, 8, 9});
  Call("vertex_color", {buffer, 0x00FF00, 0.5});
  Call("vertex_texcoord", {buffer, 1, 1});
  Call("vertex_end", {buffer});
  EXPECT_EQ(vb->vertexCount, 1);
  std::memcpy(&colour, vb->bytes + 12, 4);
  EXPECT_EQ(colour, 0x7F00FF00u);
}

TEST_F(VertexFormatTest, SubmitDrawsThroughTheBatch) {
  const int32_t format = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
  const int buffer = int(Call("vertex_create_buffer"));
  Call("vertex_begin", {buffer, format});
  for (int i = 0; i < 6; ++i) {
    Call("vertex_position", {buffer, i, i});
    Call("vertex_colour", {buffer, 0xFFFFFF, 1});
  }
  Call("vertex_end", {buffer});
  const uint32_t before = Batch_GetCounters().drawCalls;
  Call("vertex_submit", {buffer, ePrim_TriangleFan, -1});
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().drawCalls, before + 1);
  EXPECT_EQ(Batch_GetCounters().lastDrawCount, 12);

  ClearErrors();
  Call("vertex_submit", {buffer, 7, -1});
  EXPECT_NE(std::string(GetLastErrorText()).find("vertex_submit: Primitive type error."), std::string::npos);

  const int32_t noColour = MakeFormat({"vertex_format_add_position"});
  const int other = int(Call("vertex_create_buffer"));
  Call("vertex_begin", {other, noColour});
  Call("vertex_position", {other, 0, 0});
  Call("vertex_end", {other});
  ClearErrors();
  Call("vertex_submit", {other, ePrim_PointList, -1});
  EXPECT_NE(std::string(GetLastErrorText()).find("at a minimum you need position and colour"), std::string::npos);
}

TEST_F(VertexFormatTest, LargeListsAreDrawnInPiecesAndLargeStripsNotAtAll) {
  const int32_t format = MakeTexturedFormat();
  const int buffer = int(Call("vertex_create_buffer"));
  VertexBuffer_Begin(buffer, format);
  for (int i = 0; i < 20000; ++i) {
    VertexBuffer_WritePosition3D(buffer, 0, 0, 0);
    VertexBuffer_WriteColour(buffer, 0, 1);
    VertexBuffer_WriteTexcoord(buffer, 0, 0);
  }
  VertexBuffer_End(buffer);
  // Reserved in two pieces (16,383 and 3,617 vertices), which the batch
  // may then draw together.
  const uint32_t allocs = Batch_GetCounters().allocCalls;
  Call("vertex_submit", {buffer, ePrim_TriangleList, -1});
  EXPECT_EQ(Batch_GetCounters().allocCalls, allocs + 2);
  EXPECT_EQ(Batch_PendingVertexCount(), 20000);
  Batch_Flush();
  const uint32_t before = Batch_GetCounters().drawCalls;
  Call("vertex_submit", {buffer, ePrim_TriangleStrip, -1});
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().drawCalls, before);
}

TEST_F(VertexFormatTest, BufferFromDataBufferAndTheBufferBuiltinsSeeIt) {
  const int32_t format = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
  const int data = int(CallBuiltin("buffer_create", {36, eBuffer_Fixed, 1}).Real());
  for (int i = 0; i < 9; ++i) CallBuiltin("buffer_write", {data, eBuffer_U32, i});
  const int vertices = int(Call("vertex_create_buffer_from_buffer", {data, format}));
  ASSERT_GE(vertices, 0);
  EXPECT_EQ(Call("vertex_get_number", {vertices}), 3);
  const VertexBufferRecord* record = VertexBuffer_Get(vertices);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->formatId, format);
  EXPECT_EQ(VertexFormat_Find(format)->stride, 12);
  const int ext = int(Call("vertex_create_buffer_from_buffer_ext", {data, format, 12, 2}));
  uint32_t word;
  std::memcpy(&word, VertexBuffer_FromIndex(ext)->bytes, 4);
  EXPECT_EQ(word, 3u);
  ClearErrors();
  Call("vertex_create_buffer_from_buffer", {data, 12345});
  EXPECT_NE(std::string(GetLastErrorText()).find("vertex_create_buffer_from_buffer: specified vertex format doesn't "
                                                 "exist"),
            std::string::npos);
  CallBuiltin("buffer_delete", {data});
}

TEST_F(VertexFormatTest, FrozenBuffersDropTheirBytesAndDrawOnTheirOwn) {
  const int32_t format = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
  const int buffer = int(Call("vertex_create_buffer"));
  Call("vertex_begin", {buffer, format});
  for (int i = 0; i < 3; ++i) {
    Call("vertex_position", {buffer, i, 0});
    Call("vertex_colour", {buffer, 0xFFFFFF, 1});
  }
  ClearErrors();
  Call("vertex_freeze", {buffer});
  EXPECT_NE(std::string(GetLastErrorText()).find("vertex_freeze: must end the vertex builder first"), std::string::npos);
  Call("vertex_end", {buffer});
  Call("vertex_freeze", {buffer});
  const VertexBuffer* vb = VertexBuffer_FromIndex(buffer);
  EXPECT_TRUE(vb->frozen);
  EXPECT_EQ(vb->bytes, nullptr);
  const uint32_t before = Batch_GetCounters().drawCalls;
  Call("vertex_submit", {buffer, ePrim_TriangleList, -1});
  EXPECT_EQ(Batch_GetCounters().drawCalls, before + 1);
  ClearErrors();
  Call("vertex_submit", {buffer, ePrim_TriangleFan, -1});
  EXPECT_NE(std::string(GetLastErrorText()).find("vertex_submit: Primitive type error."), std::string::npos)
      << "a frozen buffer has no bytes to expand a fan from";
  ClearErrors();
  Call("vertex_position", {buffer, 0, 0});
  EXPECT_NE(std::string(GetLastErrorText()).find("VERTEX BUILDER: Illegal vertex buffer specified."), std::string::npos);
  // The fast handlers ignore a frozen buffer.
  VertexFunctions_SelectHandlers(true);
  Call("vertex_position", {buffer, 0, 0});
  Call("vertex_freeze", {buffer});
  Call("vertex_delete_buffer", {buffer});
  EXPECT_EQ(VertexBuffer_FromIndex(buffer), nullptr);
}

}  // namespace
