#include "runtime/Support/Stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/IO/FileSeam.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

std::string HexOf(const CStream& stream) {
  char* text = stream.ToHex();
  if (text == nullptr) return "<null>";
  std::string result(text);
  MEM_FREE(text);
  return result;
}

std::vector<uint8_t> BytesOf(const CStream& stream) {
  return std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

TEST(Stream, WritesGrowByDoublingAndShowAsHex) {
  CStream two;
  two.WriteInt32(1);
  two.WriteInt32(2);
  EXPECT_EQ(two.GetSize(), 8);
  EXPECT_EQ(HexOf(two), "0100000002000000");

  CStream three;
  three.WriteInt32(1);
  EXPECT_EQ(three.GetSize(), 4);
  three.WriteInt32(2);
  EXPECT_EQ(three.GetSize(), 8);
  three.WriteInt32(3);
  EXPECT_EQ(three.GetSize(), 16);
  EXPECT_EQ(three.GetPosition(), 12);
  EXPECT_EQ(HexOf(three), "01000000020000000300000000000000");

  CStream empty;
  EXPECT_EQ(empty.ToHex(), nullptr);
}

TEST(Stream, ValuesAreLittleEndian) {
  CStream stream;
  stream.WriteInt32(0x01020304);
  stream.WriteDouble(1.0);
  stream.WriteInt64(-2);
  const std::vector<uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                         0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_GE(stream.GetSize(), 20);
  EXPECT_EQ(std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + 20), expected);
}

TEST(Stream, HexTextRoundTripsValues) {
  CStream out;
  out.WriteInt32(-123456);
  out.WriteDouble(3.25);
  out.WriteString("h\xC3\xA9llo, world");
  out.WriteInt64(0x0123456789ABCDEFll);
  const std::string hex = HexOf(out);

  CStream in;
  in.ReadHex(hex.c_str());
  EXPECT_EQ(in.GetSize(), out.GetSize());
  EXPECT_EQ(in.ReadInt32(), -123456);
  EXPECT_EQ(in.ReadDouble(), 3.25);
  char* text = in.ReadString();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "h\xC3\xA9llo, world");
  MEM_FREE(text);
  EXPECT_EQ(in.ReadInt64(), 0x0123456789ABCDEFll);
  EXPECT_EQ(HexOf(in), hex);
}

TEST(Stream, ReadHexTakesTheLeadingRunOfPairs) {
  CStream stream;
  stream.ReadHex("0aFf7");  // the lone 7 is ignored
  EXPECT_EQ(BytesOf(stream), (std::vector<uint8_t>{0x0A, 0xFF}));
  EXPECT_EQ(stream.GetPosition(), 0);

  stream.ReadHex("");  // changes nothing
  EXPECT_EQ(BytesOf(stream), (std::vector<uint8_t>{0x0A, 0xFF}));

  stream.ReadHex("12 34");
  EXPECT_EQ(BytesOf(stream), (std::vector<uint8_t>{0x12}));

  stream.ReadHex("zz");
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.ToHex(), nullptr);
}

TEST(Stream, ReadsStopAtTheEnd) {
  CStream stream;
  stream.WriteInt32(7);
  stream.WriteBytes("abc", 3);
  stream.SetPosition(0);
  EXPECT_EQ(stream.GetSize(), 8);  // grown to 4, then to exactly 7 rounded up by doubling
  EXPECT_EQ(stream.ReadInt32(), 7);
  stream.SetPosition(6);
  EXPECT_EQ(stream.ReadInt32(), 0);
  EXPECT_EQ(stream.ReadInt64(), 0);
  EXPECT_EQ(stream.ReadDouble(), 0.0);
  EXPECT_EQ(stream.GetPosition(), 6);
  char bytes[8] = {};
  EXPECT_EQ(stream.Read(bytes, 8), 2);
  EXPECT_EQ(stream.GetPosition(), 8);
  EXPECT_EQ(stream.Read(bytes, 8), 0);
  EXPECT_EQ(stream.Read(nullptr, 8), 0);
  stream.SetPosition(100);
  EXPECT_EQ(stream.Read(bytes, 8), 0);
  EXPECT_EQ(stream.ReadString(), nullptr);
}

TEST(Stream, StringsRoundTripAndBadLengthsAreRefused) {
  CStream stream;
  stream.WriteString("first");
  stream.WriteString("");
  stream.WriteString(nullptr);
  stream.WriteString("last");
  stream.SetPosition(0);
  char* text = stream.ReadString();
  EXPECT_STREQ(text, "first");
  MEM_FREE(text);
  EXPECT_EQ(stream.ReadString(), nullptr);
  EXPECT_EQ(stream.ReadString(), nullptr);
  text = stream.ReadString();
  EXPECT_STREQ(text, "last");
  MEM_FREE(text);

  // A length beyond the bytes left: refused, nothing taken.
  for (uint32_t length : {5u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    CStream cut(7);
    cut.WriteInt32(static_cast<int32_t>(length));
    cut.WriteBytes("abc", 3);
    ASSERT_EQ(cut.GetSize(), 7);
    cut.SetPosition(0);
    EXPECT_EQ(cut.ReadString(), nullptr) << length;
    EXPECT_EQ(cut.GetPosition(), 0) << length;
  }
}

TEST(Stream, SeekOrigins) {
  CStream stream(16);
  const struct {
    int64_t offset;
    int origin;
    int64_t position;
  } steps[] = {
      {-4, 2, 12}, {3, 1, 15}, {5, 0, 5}, {9, 7, 5}, {-100, 1, 0}, {-20, 2, 0}, {4, 2, 20},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(stream.Seek(s.offset, s.origin), s.position) << s.offset << "," << s.origin;
    EXPECT_EQ(stream.GetPosition(), s.position);
  }
}

TEST(Stream, CopyFromWholeAndPartsAndViews) {
  CStream source;
  source.WriteBytes("0123456789", 10);  // size 10 exactly
  ASSERT_EQ(source.GetSize(), 10);

  source.SetPosition(3);
  CStream whole;
  EXPECT_EQ(whole.CopyFrom(&source, 0, false), 10);
  EXPECT_EQ(source.GetPosition(), 10);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(whole.GetBuffer()), 10), "0123456789");

  source.SetPosition(6);
  CStream part;
  EXPECT_EQ(part.CopyFrom(&source, 100, false), 4);  // only what is left
  EXPECT_EQ(source.GetPosition(), 10);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(part.GetBuffer()), 4), "6789");

  source.SetPosition(2);
  CStream view;
  EXPECT_EQ(view.CopyFrom(&source, 3, true), 3);
  EXPECT_TRUE(view.IsBorrowed());
  EXPECT_EQ(view.GetBuffer(), source.GetBuffer() + 2);
  EXPECT_EQ(view.GetSize(), 3);
  EXPECT_EQ(view.GetPosition(), 3);
  EXPECT_EQ(source.GetPosition(), 5);

  CStream longView;
  EXPECT_EQ(longView.CopyFrom(&source, 100, true), 5);  // never beyond the source
  EXPECT_EQ(longView.GetSize(), 5);
  EXPECT_EQ(source.GetPosition(), 10);
}

TEST(Stream, GrowingABorrowedBufferMovesToItsOwn) {
  CStream source;
  source.WriteBytes("abcdef", 6);
  source.SetPosition(0);
  CStream view;
  view.CopyFrom(&source, 4, true);
  view.WriteBytes("XY", 2);  // past the view's end
  EXPECT_FALSE(view.IsBorrowed());
  EXPECT_NE(view.GetBuffer(), source.GetBuffer());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(view.GetBuffer()), 6), "abcdXY");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(source.GetBuffer()), 6), "abcdef");

  uint8_t onStack[4] = {1, 2, 3, 4};
  CStream attached;
  attached.Attach(onStack, 4);
  attached.SetBorrowed(true);
  attached.ReadHex("A0B0C0D0E0");  // more than fits: a new block, not a resize
  EXPECT_NE(attached.GetBuffer(), onStack);
  EXPECT_EQ(onStack[0], 1);
  EXPECT_EQ(attached.GetSize(), 5);
}  // the destructors must not free onStack

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
  uLongf length = compressBound(data.size());
  std::vector<uint8_t> out(length);
  EXPECT_EQ(compress(out.data(), &length, data.data(), data.size()), Z_OK);
  out.resize(length);
  return out;
}

std::vector<uint8_t> SampleData(size_t n) {
  std::vector<uint8_t> data(n);
  uint32_t x = 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = static_cast<uint8_t>((i % 97 < 60) ? 'a' + i % 7 : x >> 24);
  }
  return data;
}

TEST(Stream, CompressedBlocksInflate) {
  for (size_t n : {size_t{1}, size_t{1000}, size_t{100000}}) {
    const std::vector<uint8_t> data = SampleData(n);
    const std::vector<uint8_t> packed = Compress(data);
    CStream source;
    source.WriteInt32(42);
    source.WriteInt32(static_cast<int32_t>(packed.size()));
    source.WriteBytes(packed.data(), static_cast<int64_t>(packed.size()));
    source.WriteInt32(99);
    source.SetPosition(4);

    std::unique_ptr<CStream> out(ZDecompressStream(&source));
    ASSERT_NE(out, nullptr) << n;
    EXPECT_EQ(out->GetPosition(), 0);
    ASSERT_GE(out->GetSize(), static_cast<int64_t>(n));
    EXPECT_EQ(std::memcmp(out->GetBuffer(), data.data(), n), 0);
    for (int64_t i = static_cast<int64_t>(n); i < out->GetSize(); ++i) ASSERT_EQ(out->GetBuffer()[i], 0);
    EXPECT_EQ(source.ReadInt32(), 99) << "the source continues after the block";
  }
}

TEST(Stream, LengthZeroInflatesTheWholeSource) {
  const std::vector<uint8_t> data = SampleData(5000);
  const std::vector<uint8_t> packed = Compress(data);
  CStream exact(static_cast<int64_t>(packed.size()));
  exact.WriteBytes(packed.data(), static_cast<int64_t>(packed.size()));  // position at the end
  std::unique_ptr<CStream> out(ZDecompressStream(&exact));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::memcmp(out->GetBuffer(), data.data(), data.size()), 0);
}

TEST(Stream, BadCompressedBlocksAreRefused) {
  const std::vector<uint8_t> packed = Compress(SampleData(3000));
  ASSERT_GT(packed.size(), 100u);
  auto blockOf = [](uint32_t length, const uint8_t* bytes, size_t n) {
    auto stream = std::make_unique<CStream>(static_cast<int64_t>(4 + n));
    stream->WriteInt32(static_cast<int32_t>(length));
    stream->WriteBytes(bytes, static_cast<int64_t>(n));
    stream->SetPosition(0);
    return stream;
  };
  // A length beyond the data left.
  auto overlong = blockOf(100, packed.data(), 50);
  EXPECT_EQ(ZDecompressStream(overlong.get()), nullptr);
  auto huge = blockOf(0xFFFFFFFFu, packed.data(), 50);
  EXPECT_EQ(ZDecompressStream(huge.get()), nullptr);
  // Complete length, but the compressed data stops short.
  auto cut = blockOf(50, packed.data(), 50);
  EXPECT_EQ(ZDecompressStream(cut.get()), nullptr);
  // Not zlib data at all.
  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto junk = blockOf(8, garbage, 8);
  EXPECT_EQ(ZDecompressStream(junk.get()), nullptr);
  // Damaged in the middle.
  std::vector<uint8_t> damaged = packed;
  for (size_t i = 10; i < 40; ++i) damaged[i] ^= 0x5A;
  auto broken = blockOf(static_cast<uint32_t>(damaged.size()), damaged.data(), damaged.size());
  EXPECT_EQ(ZDecompressStream(broken.get()), nullptr);
  // An empty source.
  CStream empty;
  EXPECT_EQ(ZDecompressStream(&empty), nullptr);
}

TEST(Stream, ScrambleIsAPermutationUndoneByDescramble) {
  CStream stream(256);
  for (int i = 0; i < 256; ++i) stream.GetBuffer()[i] = static_cast<uint8_t>(i);
  stream.Scramble(0xC0FFEE, 0, 0);
  std::vector<bool> seen(256, false);
  int moved = 0;
  for (int i = 0; i < 256; ++i) {
    const uint8_t b = stream.GetBuffer()[i];
    EXPECT_FALSE(seen[b]);
    seen[b] = true;
    moved += b != i;
  }
  EXPECT_GT(moved, 128);
  stream.Descramble(0xC0FFEE, 0, -1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(stream.GetBuffer()[i], i);

  // A range: bytes outside it stay as they are; another key gives another mapping.
  CStream a(64), b(64);
  std::memset(a.GetBuffer(), 'q', 64);
  std::memset(b.GetBuffer(), 'q', 64);
  a.Scramble(1, 10, 20);
  b.Scramble(2, 10, 20);
  EXPECT_EQ(a.GetBuffer()[9], 'q');
  EXPECT_EQ(a.GetBuffer()[30], 'q');
  EXPECT_NE(a.GetBuffer()[10], b.GetBuffer()[10]);
  a.Descramble(1, 10, 20);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(a.GetBuffer()[i], 'q');
  a.Descramble(1, 1000, 5);  // beyond the end: nothing
  a.Descramble(1, -5, 0);    // a negative start counts from 0
  a.Scramble(1, 0, 0);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(a.GetBuffer()[i], 'q');
}

class StreamFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("stream_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "save");
    std::filesystem::create_directories(root_ / "bundle");
    SetSaveAreaFolder((root_ / "save").c_str());
    SetBundleFolder((root_ / "bundle").c_str());
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::remove_all(root_);
  }
  void Write(const char* area, const char* name, const std::string& bytes) {
    std::ofstream(root_ / area / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

TEST_F(StreamFileTest, LoadsFromSaveAreaFirstThenBundle) {
  Write("bundle", "model.bin", "HEADbundle");
  CStream stream(8);
  stream.LoadFile("model.bin", 4);
  EXPECT_EQ(stream.GetSize(), 6);
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(stream.GetBuffer()), 6), "bundle");

  Write("save", "model.bin", "saved");
  stream.LoadFile("model.bin", 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(stream.GetBuffer()), stream.GetSize()), "saved");

  stream.LoadFile("model.bin", 50);  // skipping past the end leaves nothing
  EXPECT_EQ(stream.GetSize(), 0);
  stream.LoadFile("missing.bin", 0);
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.GetBuffer(), nullptr);
}

}  // namespace
