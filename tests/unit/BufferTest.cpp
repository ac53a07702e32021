// The data buffer itself: typed access at the position with its alignment
// and end-of-buffer rules per kind, exact-offset access, seeking, resizing,
// half floats, and the range operations.
#include "runtime/Buffer/Buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

struct BufferDeleter {
  void operator()(IBuffer* buffer) const { delete buffer; }
};
using BufferPtr = std::unique_ptr<IBuffer, BufferDeleter>;

BufferPtr Make(int32_t size, int32_t kind, int32_t alignment = 1) {
  return BufferPtr(NewBuffer(size, kind, alignment));
}

std::vector<uint8_t> Bytes(const IBuffer& buffer) { return {buffer.data, buffer.data + buffer.size}; }

// Silences and records the debug console and returning script errors.
class BufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DebugConsole;
    DebugConsole = &console_;
  }
  void TearDown() override { DebugConsole = saved_; }

  ScriptErrorCapture errors_;
  TextCaptureConsole console_;

 private:
  tagIConsole* saved_ = nullptr;
};

// ---------------------------------------------------------------------------
// Kinds and alignment at the ends of the buffer

TEST_F(BufferTest, FixedBufferAlignsWritesAndRefusesWhatDoesNotFit) {
  BufferPtr buffer = Make(10, eBuffer_Fixed, 4);
  EXPECT_EQ(buffer->Write(eBuffer_U8, MakeRealValue(7)), kBufferOk);
  EXPECT_EQ(buffer->Write(eBuffer_U32, MakeRealValue(0x01020304)), kBufferOk);
  EXPECT_EQ(buffer->position, 8);
  EXPECT_EQ(buffer->data[4], 0x04);
  EXPECT_EQ(buffer->Write(eBuffer_U32, MakeRealValue(1)), kBufferNoRoom);
  EXPECT_EQ(buffer->position, 8);
  EXPECT_EQ(buffer->data[8], 0);
  EXPECT_EQ(buffer->usedSize, 8);
}

TEST_F(BufferTest, WrapBufferKeepsAlignmentOfTheRunningStream) {
  BufferPtr buffer = Make(6, eBuffer_Wrap, 4);
  EXPECT_EQ(buffer->Write(eBuffer_U32, MakeRealValue(0x11111111)), kBufferOk);
  EXPECT_EQ(buffer->Write(eBuffer_U32, MakeRealValue(0x44332211)), kBufferOk);
  // Second value: bytes 4, 5, then on from 0.
  EXPECT_EQ(Bytes(*buffer), (std::vector<uint8_t>{0x33, 0x44, 0x11, 0x11, 0x11, 0x22}));
  // Offset 8 of the running stream is byte 2, not the next multiple of 4.
  EXPECT_EQ(buffer->Write(eBuffer_U8, MakeRealValue(0xAB)), kBufferOk);
  EXPECT_EQ(buffer->data[2], 0xAB);
}

TEST_F(BufferTest, GrowBufferDoublesToFitAndZeroFillsGaps) {
  BufferPtr buffer = Make(4, eBuffer_Grow, 1);
  for (int i = 0; i < 5; ++i) buffer->Write(eBuffer_U8, MakeRealValue(i + 1));
  EXPECT_EQ(buffer->size, 8);
  buffer->Seek(eBuffer_SeekStart, 30);
  ScopedValue text("abc");
  EXPECT_EQ(buffer->Write(eBuffer_String, *text), kBufferOk);
  ASSERT_EQ(buffer->size, 64);
  EXPECT_EQ(std::memcmp(buffer->data + 30, "abc", 4), 0);
  for (int i = 5; i < 30; ++i) EXPECT_EQ(buffer->data[i], 0) << i;
  EXPECT_EQ(buffer->usedSize, 34);
}

TEST_F(BufferTest, GrowFromEmptyTakesExactlyTheData) {
  BufferPtr buffer(NewEmptyBuffer());
  ScopedValue text("hello");
  EXPECT_EQ(buffer->Write(eBuffer_Text, *text), kBufferOk);
  EXPECT_EQ(buffer->size, 5);
}

TEST_F(BufferTest, ShortReadGivesTheMarkerAndKeepsThePosition) {
  BufferPtr fixed = Make(6, eBuffer_Fixed, 1);
  fixed->Seek(eBuffer_SeekStart, 4);
  ScopedValue out;
  EXPECT_EQ(fixed->Read(eBuffer_U32, *out), kBufferFailed);
  EXPECT_EQ(out->Kind(), KIND_REAL);
  EXPECT_EQ(out->real, kBufferReadOutside);
  EXPECT_EQ(fixed->position, 4);
  fixed->Seek(eBuffer_SeekStart, 6);
  EXPECT_EQ(fixed->Read(eBuffer_U8, *out), kBufferFailed);
  EXPECT_EQ(out->real, kBufferReadOutside);

  BufferPtr wrap = Make(6, eBuffer_Wrap, 1);
  for (int i = 0; i < 6; ++i) wrap->data[i] = uint8_t(i + 1);
  wrap->Seek(eBuffer_SeekStart, 4);
  EXPECT_EQ(wrap->Read(eBuffer_U32, *out), kBufferOk);
  EXPECT_EQ(out->int64, 0x02010605);  // bytes 4, 5, 0, 1
}

TEST_F(BufferTest, TextWithoutTerminatorReadsToTheEnd) {
  BufferPtr buffer = Make(2, eBuffer_Fixed, 1);
  ScopedValue text("ab");
  EXPECT_EQ(buffer->Write(eBuffer_Text, *text), kBufferOk);
  buffer->Seek(eBuffer_SeekStart, 0);
  ScopedValue out;
  EXPECT_EQ(buffer->Read(eBuffer_String, *out), kBufferOk);
  EXPECT_EQ(TextOf(*out), "ab");
  EXPECT_EQ(buffer->position, 3);
}

// Every data type written and read back: its size, its bytes and the kind
// it reads back as.
TEST_F(BufferTest, EveryTypeRoundTripsWithItsSizeAndKind) {
  struct Case {
    int type;
    double written;
    int size;
    ValueKind kind;
    double readBack;
  } cases[] = {
      {eBuffer_U8, 300, 1, KIND_INT32, 44},           {eBuffer_S8, -2, 1, KIND_INT32, -2},
      {eBuffer_U16, 65535, 2, KIND_INT32, 65535},     {eBuffer_S16, -32768, 2, KIND_INT32, -32768},
      {eBuffer_U32, 4294967295.0, 4, KIND_INT64, 4294967295.0},
      {eBuffer_S32, -5, 4, KIND_INT32, -5},           {eBuffer_F16, -2.5, 2, KIND_REAL, -2.5},
      {eBuffer_F32, 0.25, 4, KIND_REAL, 0.25},        {eBuffer_F64, 1.0 / 3, 8, KIND_REAL, 1.0 / 3},
      {eBuffer_Bool, 0.6, 1, KIND_INT32, 1},          {eBuffer_Bool, 0.5, 1, KIND_INT32, 0},
      {eBuffer_U64, -1, 8, KIND_INT64, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(BufferTypeSize(c.type), c.size);
    BufferPtr buffer = Make(0, eBuffer_Grow, 1);
    ASSERT_EQ(buffer->Write(c.type, MakeRealValue(c.written)), kBufferOk);
    EXPECT_EQ(buffer->size, c.size);
    buffer->Seek(eBuffer_SeekStart, 0);
    ScopedValue out;
    ASSERT_EQ(buffer->Read(c.type, *out), kBufferOk);
    EXPECT_EQ(out->Kind(), c.kind);
    const double got = c.kind == KIND_INT32 ? out->int32 : c.kind == KIND_INT64 ? double(out->int64) : out->real;
    EXPECT_EQ(got, c.readBack);
  }
  // The same four bytes as signed: -1.
  BufferPtr buffer = Make(4, eBuffer_Fixed, 1);
  buffer->Write(eBuffer_U32, MakeRealValue(4294967295.0));
  ScopedValue out;
  buffer->Peek(0, eBuffer_S32, *out);
  EXPECT_EQ(out->int32, -1);
  EXPECT_EQ(BufferTypeSize(eBuffer_String), 0);
  EXPECT_EQ(BufferTypeSize(14), 0);
}

TEST_F(BufferTest, UnknownTypesAndValuesWithoutTextFail) {
  BufferPtr buffer = Make(8, eBuffer_Fixed, 1);
  EXPECT_EQ(buffer->Write(0, MakeRealValue(1)), kBufferFailed);
  EXPECT_EQ(buffer->Write(14, MakeRealValue(1)), kBufferFailed);
  EXPECT_EQ(buffer->Write(eBuffer_String, MakeUndefinedValue()), kBufferFailed);
  ScopedValue out;
  EXPECT_EQ(buffer->Read(99, *out), kBufferFailed);
  EXPECT_EQ(out->real, 0.0);
  // A number becomes its text.
  EXPECT_EQ(buffer->Write(eBuffer_String, MakeRealValue(12)), kBufferOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->data)), "12");
}

TEST_F(BufferTest, SeekBasesAndWrapRelativeSeeks) {
  BufferPtr buffer = Make(4, eBuffer_Fixed, 1);
  EXPECT_EQ(buffer->Seek(eBuffer_SeekEnd, 5), 0);
  EXPECT_EQ(buffer->Seek(eBuffer_SeekEnd, 1), 3);
  EXPECT_EQ(buffer->Seek(7, 2), 3);
  EXPECT_EQ(buffer->Seek(eBuffer_SeekRelative, -10), 0);
  EXPECT_EQ(buffer->Seek(eBuffer_SeekStart, 100), 100);

  BufferPtr wrap = Make(6, eBuffer_Wrap, 4);
  EXPECT_EQ(wrap->Seek(eBuffer_SeekRelative, 14), 2);  // two passes over the end
  EXPECT_EQ(wrap->wrapOffset, 12 % 4);
  EXPECT_EQ(wrap->Seek(eBuffer_SeekRelative, -3), 5);  // one pass back
  EXPECT_EQ(wrap->wrapOffset, (12 - 6 + 8) % 4);
  BufferPtr empty = Make(0, eBuffer_Wrap, 1);
  EXPECT_EQ(empty->Seek(eBuffer_SeekRelative, 5), 0);
  ScopedValue out;
  EXPECT_EQ(empty->Read(eBuffer_U8, *out), kBufferFailed);
  EXPECT_EQ(empty->Write(eBuffer_U8, MakeRealValue(1)), kBufferNoRoom);
}

TEST_F(BufferTest, PeekAndPokeWorkAtExactOffsetsWithinTheBuffer) {
  BufferPtr buffer = Make(8, eBuffer_Fixed, 4);
  buffer->Poke(1, eBuffer_U16, MakeRealValue(0xBEEF));  // no alignment
  EXPECT_EQ(buffer->data[1], 0xEF);
  EXPECT_EQ(buffer->usedSize, 3);
  EXPECT_EQ(buffer->position, 0);
  buffer->Poke(7, eBuffer_U16, MakeRealValue(1));  // would pass the end
  buffer->Poke(-1, eBuffer_U8, MakeRealValue(1));
  EXPECT_EQ(buffer->size, 8);
  EXPECT_EQ(buffer->data[7], 0);

  ScopedValue out(MakeRealValue(42));
  buffer->Peek(7, eBuffer_U16, *out);
  EXPECT_EQ(out->real, 42);  // out of range: untouched
  buffer->Peek(1, eBuffer_U16, *out);
  EXPECT_EQ(out->int32, 0xBEEF);
  buffer->Peek(0, eBuffer_String, *out);
  EXPECT_EQ(out->Kind(), KIND_REAL);

  BufferPtr wrap = Make(4, eBuffer_Wrap, 1);
  wrap->Poke(6, eBuffer_U32, MakeRealValue(0x04030201));  // offset 2, on from 0
  EXPECT_EQ(Bytes(*wrap), (std::vector<uint8_t>{3, 4, 1, 2}));
  wrap->Peek(2, eBuffer_U32, *out);
  EXPECT_EQ(out->int64, 0x04030201);
}

TEST_F(BufferTest, RawWritesGrowOrRefuseAtTheEnd) {
  const uint8_t bytes[4] = {1, 2, 3, 4};
  BufferPtr fixed = Make(4, eBuffer_Fixed, 1);
  EXPECT_EQ(fixed->WriteRaw(2, bytes, 4), kBufferWrongKind);
  EXPECT_EQ(fixed->WriteRaw(1, bytes, 4), kBufferNoRoom);  // reaching the end counts as not fitting
  EXPECT_EQ(fixed->WriteRaw(1, bytes, 3), kBufferOk);
  BufferPtr grow = Make(4, eBuffer_Grow, 1);
  EXPECT_EQ(grow->WriteRaw(1, bytes, 4), kBufferOk);
  EXPECT_EQ(grow->size, 8);
  EXPECT_EQ(grow->usedSize, 4);
}

TEST_F(BufferTest, FastBufferTakesBytesOnly) {
  BufferPtr fast = Make(8, eBuffer_Fast, 64);
  EXPECT_EQ(fast->alignment, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fast->Write(eBuffer_U8, MakeRealValue(i + 250)), kBufferOk);
  EXPECT_EQ(fast->usedSize, 5);
  EXPECT_EQ(fast->Write(eBuffer_U16, MakeRealValue(1)), kBufferWrongKind);
  fast->Seek(eBuffer_SeekStart, 4);
  ScopedValue out;
  EXPECT_EQ(fast->Read(eBuffer_U8, *out), kBufferOk);
  EXPECT_EQ(out->Kind(), KIND_REAL);
  EXPECT_EQ(out->real, 254 % 256);
  fast->Seek(eBuffer_SeekStart, 8);
  EXPECT_EQ(fast->Read(eBuffer_U8, *out), kBufferNoRoom);
}

TEST_F(BufferTest, AlignmentRequestsRoundUpToAPowerOfTwo) {
  const int32_t cases[][2] = {{0, 1}, {1, 1}, {3, 4}, {100, 128}, {511, 512}, {512, 512}, {600, 1024}, {1024, 1024}};
  for (const auto& c : cases) {
    EXPECT_EQ(BufferAlignmentFor(c[0]), c[1]) << c[0];
    BufferPtr buffer = Make(3, eBuffer_Fixed, c[0]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer->data) % uintptr_t(c[1]), 0u);
  }
}

// ---------------------------------------------------------------------------
// Resizing and holders

TEST_F(BufferTest, ResizeKeepsBytesAndMovesAPositionPastTheEnd) {
  BufferPtr buffer = Make(8, eBuffer_Fixed, 1);
  for (int i = 0; i < 8; ++i) buffer->Write(eBuffer_U8, MakeRealValue(i + 1));
  buffer->Resize(4);
  EXPECT_EQ(Bytes(*buffer), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(buffer->position, 0);
  EXPECT_EQ(buffer->usedSize, 4);
  buffer->Resize(6);
  EXPECT_EQ(Bytes(*buffer), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
}

TEST_F(BufferTest, ResizeOfABufferInUseKeepsTheOldBytesAlive) {
  BufferPtr buffer = Make(64, eBuffer_Grow, 1);
  std::memset(buffer->data, 0x5A, 64);
  const uint8_t* held = buffer->data;  // what a buffer sound plays from
  buffer->AddUse();
  buffer->Resize(4096);
  // Fresh allocations of the same size must not land on the held bytes.
  std::vector<void*> others;
  for (int i = 0; i < 16; ++i) {
    others.push_back(MEM_ALLOC(65, false));
    std::memset(others.back(), 0xEE, 65);
  }
  for (int i = 0; i < 64; ++i) ASSERT_EQ(held[i], 0x5A) << i;
  for (void* block : others) MEM_FREE(block);
  EXPECT_TRUE(buffer->ReleaseUse());
  EXPECT_EQ(buffer->useCount, 0);
  EXPECT_TRUE(buffer->ReleaseUse());  // one release too many: logged, count stays 0
  EXPECT_NE(console_.text.find("Decrementing buffer ref count to less than zero\n"), std::string::npos);
  EXPECT_EQ(buffer->useCount, 0);
}

// ---------------------------------------------------------------------------
// Half floats

TEST(BufferHalf, FloatToHalfTable) {
  auto half = [](float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    return FloatToHalf(bits);
  };
  EXPECT_EQ(half(65519.0f), 0x7BFF);
  EXPECT_EQ(half(65520.0f), 0x7C00);
  EXPECT_EQ(half(1e6f), 0x7C00);
  EXPECT_EQ(half(-2.5f), 0xC100);
  EXPECT_EQ(half(std::ldexp(1.0f, -24)), 0x0001);
  EXPECT_EQ(half(3e-8f), 0x0000);
  EXPECT_EQ(half(std::ldexp(1.0f, -46)), 0x0000);
  EXPECT_EQ(half(std::nanf("")), 0x7E00);
  EXPECT_EQ(half(1.0f + std::ldexp(1.0f, -11)), 0x3C01);  // ties away from zero
  EXPECT_EQ(half(-INFINITY), 0xFC00);
}

TEST(BufferHalf, EveryHalfSurvivesARoundTrip) {
  for (uint32_t h = 0; h <= 0xFFFF; ++h) {
    const bool nan = (h & 0x7C00) == 0x7C00 && (h & 0x3FF) != 0;
    if (nan) continue;
    ASSERT_EQ(FloatToHalf(HalfToFloat(uint16_t(h))), h) << std::hex << h;
  }
}

// ---------------------------------------------------------------------------
// Byte helpers

TEST_F(BufferTest, ByteHelpersCutAtTheEndOrWrap) {
  const uint8_t in[6] = {1, 2, 3, 4, 5, 6};
  uint8_t out[6] = {};
  BufferPtr fixed = Make(4, eBuffer_Fixed, 1);
  EXPECT_EQ(IBuffer_WriteBytes(fixed.get(), in, 2, 3), 4);
  EXPECT_EQ(IBuffer_WriteBytes(fixed.get(), in, 1, 1), 0);
  fixed->Seek(eBuffer_SeekStart, 1);
  EXPECT_EQ(IBuffer_ReadBytes(fixed.get(), out, 1, 6), 3);
  EXPECT_EQ(fixed->position, 4);

  BufferPtr wrap = Make(4, eBuffer_Wrap, 1);
  wrap->Seek(eBuffer_SeekStart, 3);
  EXPECT_EQ(IBuffer_WriteBytes(wrap.get(), in, 1, 6), 6);
  EXPECT_EQ(Bytes(*wrap), (std::vector<uint8_t>{6, 3, 4, 5}));
  EXPECT_EQ(wrap->position, 1);
  EXPECT_EQ(IBuffer_ReadBytes(wrap.get(), out, 1, 6), 6);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{3, 4, 5, 6, 3, 4}));

  BufferPtr grow = Make(2, eBuffer_Grow, 1);
  grow->Seek(eBuffer_SeekStart, 3);
  EXPECT_EQ(IBuffer_WriteBytes(grow.get(), in, 1, 2), 2);
  EXPECT_EQ(grow->size, 5);  // exactly position + n
}

TEST_F(BufferTest, StringHelpersRoundTripThroughTheScratchValue) {
  BufferPtr buffer = Make(0, eBuffer_Grow, 1);
  EXPECT_EQ(IBuffer_WriteString(buffer.get(), "one"), kBufferOk);
  EXPECT_EQ(IBuffer_WriteString(buffer.get(), ""), kBufferOk);
  buffer->Seek(eBuffer_SeekStart, 0);
  char* first = IBuffer_ReadString(buffer.get());
  char* second = IBuffer_ReadString(buffer.get());
  EXPECT_STREQ(first, "one");
  EXPECT_STREQ(second, "");
  buffer->Seek(eBuffer_SeekEnd, 0);
  EXPECT_EQ(IBuffer_ReadString(buffer.get()), nullptr);  // past the end
  EXPECT_EQ(buffer->scratch.Kind(), KIND_REAL);
  MEM_FREE(first);
  MEM_FREE(second);
}

// ---------------------------------------------------------------------------
// Range operations

TEST_F(BufferTest, FillWritesWholeElementsAndZeroesTheGaps) {
  struct Case {
    int alignment;
    std::vector<uint8_t> expected;
  } cases[] = {
      {1, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {8, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    BufferPtr buffer = Make(10, eBuffer_Fixed, c.alignment);
    std::memset(buffer->data, 0xFF, 10);
    buffer->Fill(0, 10, eBuffer_U32, MakeRealValue(1), -1, true);
    EXPECT_EQ(Bytes(*buffer), c.expected) << c.alignment;
    EXPECT_EQ(buffer->usedSize, 10);
  }
  // A stride cuts longer elements and leaves gaps alone without zeroing.
  BufferPtr buffer = Make(7, eBuffer_Fixed, 1);
  std::memset(buffer->data, 0xFF, 7);
  buffer->Fill(1, -1, eBuffer_U16, MakeRealValue(0x0201), 3, false);
  EXPECT_EQ(Bytes(*buffer), (std::vector<uint8_t>{0xFF, 1, 2, 0xFF, 1, 2, 0xFF}));
  buffer->Fill(9, 2, eBuffer_U8, MakeRealValue(0), -1, true);  // offset past the end: nothing
  EXPECT_EQ(buffer->data[6], 0xFF);
}

TEST_F(BufferTest, CopyToFollowsWrappingAndGrowingRules) {
  BufferPtr wrap = Make(8, eBuffer_Wrap, 1);
  for (int i = 0; i < 8; ++i) wrap->data[i] = uint8_t(i);
  BufferPtr fixed = Make(4, eBuffer_Fixed, 1);
  wrap->CopyTo(6, 4, fixed.get(), 0);
  EXPECT_EQ(Bytes(*fixed), (std::vector<uint8_t>{6, 7, 0, 1}));
  EXPECT_EQ(fixed->usedSize, 4);
  EXPECT_EQ(fixed->position, 0);

  BufferPtr grow = Make(2, eBuffer_Grow, 1);
  grow->data[0] = grow->data[1] = 9;
  fixed->CopyTo(0, 4, grow.get(), 10);
  EXPECT_EQ(grow->size, 14);
  EXPECT_EQ(Bytes(*grow), (std::vector<uint8_t>{9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 6, 7, 0, 1}));

  // A fixed destination cuts at its end and refuses an offset past it.
  BufferPtr small = Make(3, eBuffer_Fixed, 1);
  fixed->CopyTo(0, -1, small.get(), 1);
  EXPECT_EQ(Bytes(*small), (std::vector<uint8_t>{0, 6, 7}));
  EXPECT_EQ(IBuffer_CopyRange(small.get(), fixed->data, 4, 0, 4, 3, false, false, false), -1);
  EXPECT_EQ(IBuffer_CopyRange(small.get(), nullptr, 4, 0, 4, 0, false, false, false), -1);
}

TEST_F(BufferTest, CopyOutMirrorsTheCopyIntoAPlainBlock) {
  const uint8_t source[5] = {1, 2, 3, 4, 5};
  uint8_t block[4] = {};
  // 4, 5 at the end of the block, then 1, 2 from both starts.
  EXPECT_EQ(IBuffer_CopyOut(block, 4, source, 5, 3, 4, 2, true, true), 2);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 4), (std::vector<uint8_t>{1, 2, 4, 5}));
  EXPECT_EQ(IBuffer_CopyOut(block, 4, source, 5, 0, 9, 4, false, false), -1);
}

TEST_F(BufferTest, UsedRangeNeverReachesPastTheUsedBytes) {
  BufferPtr buffer = Make(16, eBuffer_Fixed, 1);
  for (int i = 0; i < 6; ++i) buffer->Write(eBuffer_U8, MakeRealValue(i));
  uint8_t* block = nullptr;
  int32_t length = 0;
  ASSERT_TRUE(IBuffer_CopyUsedRange(buffer.get(), &block, &length, 4, 6));
  EXPECT_EQ(length, 2);  // 4 and 5, nothing beyond the used size
  MEM_FREE(block);
  ASSERT_TRUE(IBuffer_CopyUsedRange(buffer.get(), &block, &length, 99, -1));
  EXPECT_EQ(length, 1);
  EXPECT_EQ(block[0], 5);
  MEM_FREE(block);
}

TEST_F(BufferTest, DigestsCoverTheClampedRange) {
  BufferPtr buffer = Make(3, eBuffer_Fixed, 1);
  std::memcpy(buffer->data, "abc", 3);
  ScopedValue out;
  buffer->Sha1(*out, 0, -1);
  EXPECT_EQ(TextOf(*out), "a9993e364706816aba3e25717850c26c9cd0d89d");
  buffer->Md5(*out, 0, -1);
  EXPECT_EQ(TextOf(*out), "900150983cd24fb0d6963f7d28e17f72");
  buffer->Md5(*out, 5, -1);  // clamped to the last byte
  EXPECT_EQ(TextOf(*out), "4a8a08f09d37b73795649038408b5f33");  // md5("c")

  BufferPtr wrap = Make(3, eBuffer_Wrap, 1);
  std::memcpy(wrap->data, "cab", 3);
  wrap->Sha1(*out, 1, 3);  // a, b, then c from the start
  EXPECT_EQ(TextOf(*out), "a9993e364706816aba3e25717850c26c9cd0d89d");

  BufferPtr empty = Make(0, eBuffer_Fixed, 1);
  AssignValueReal(*out, 5);
  empty->Md5(*out, 0, -1);
  EXPECT_EQ(out->real, 5);  // untouched
  empty->Sha1(*out, 0, -1);
  EXPECT_EQ(TextOf(*out), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(BufferTest, Base64EncodesUsedBytesAndDecodesIntoTheBuffer) {
  BufferPtr buffer = Make(8, eBuffer_Fixed, 1);
  ScopedValue out;
  buffer->ToBase64(*out, 0, -1);
  EXPECT_EQ(TextOf(*out), "");
  ScopedValue text("abc");
  buffer->Write(eBuffer_Text, *text);
  buffer->ToBase64(*out, 0, -1);
  EXPECT_EQ(TextOf(*out), "YWJj");

  BufferPtr decoded(NewEmptyBuffer());
  EXPECT_TRUE(decoded->FromBase64("aGVsbG8=", 0, -1));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded->data), size_t(decoded->size)), "hello");
  EXPECT_FALSE(decoded->FromBase64("", 0, -1));
  EXPECT_FALSE(decoded->FromBase64(nullptr, 0, -1));
}

TEST_F(BufferTest, CompressThenDecompressGivesTheUsedBytesBack) {
  BufferPtr buffer = Make(4096, eBuffer_Fixed, 1);
  for (int i = 0; i < 3000; ++i) buffer->Write(eBuffer_U8, MakeRealValue((i * 7) % 13));
  int32_t packedLength = 0;
  uint8_t* packed = buffer->Compress(0, -1, &packedLength);
  ASSERT_NE(packed, nullptr);
  EXPECT_LT(packedLength, 3000);
  EXPECT_EQ(packed[0], 0x78);  // a zlib stream
  BufferPtr zipped(NewBufferOnData(packed, packedLength, eBuffer_Fixed, 1, true));
  zipped->usedSize = packedLength;
  int32_t length = 0;
  uint8_t* unpacked = zipped->Decompress(&length);
  ASSERT_EQ(length, 3000);
  EXPECT_EQ(std::memcmp(unpacked, buffer->data, 3000), 0);
  MEM_FREE(unpacked);

  // Incompressible bytes still compress (into a slightly larger stream).
  BufferPtr noise = Make(1000, eBuffer_Fixed, 1);
  uint32_t seed = 12345;
  for (int i = 0; i < 1000; ++i) noise->data[i] = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
  noise->usedSize = 1000;
  uint8_t* packedNoise = noise->Compress(0, -1, &packedLength);
  ASSERT_NE(packedNoise, nullptr);
  MEM_FREE(packedNoise);
}

TEST_F(BufferTest, DecompressRefusesDamagedStreamsWithAConsoleLine) {
  BufferPtr junk = Make(16, eBuffer_Fixed, 1);
  ScopedValue text("not a zlib stream");
  junk->Write(eBuffer_Text, *text);
  int32_t length = -1;
  EXPECT_EQ(junk->Decompress(&length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_NE(console_.text.find("inflate failed with error:"), std::string::npos);

  // A stream cut short never ends: failure, not a partial success.
  BufferPtr source = Make(100, eBuffer_Fixed, 1);
  source->usedSize = 100;
  int32_t packedLength = 0;
  uint8_t* packed = source->Compress(0, -1, &packedLength);
  BufferPtr cut(NewBufferOnData(packed, packedLength, eBuffer_Fixed, 1, true));
  cut->usedSize = packedLength - 3;
  EXPECT_EQ(cut->Decompress(&length), nullptr);
}

TEST_F(BufferTest, LoadFromAWebAddressFailsAtOnce) {
  BufferPtr buffer(NewEmptyBuffer());
  EXPECT_FALSE(buffer->LoadFromFile("https://example.invalid/x.bin", 0, -1, 0));
  EXPECT_FALSE(buffer->LoadFromFile("http://example.invalid/x.bin", 0, -1, 0));
  EXPECT_EQ(buffer->size, 0);
}

}  // namespace
