// The byte image of a game data file as it is being written: chunks one
// after another, little-endian numbers, and references to texts that are
// resolved once the string chunk has placed every text.
//
// Every text the writer references lives in the string chunk, which is
// written last: a record {u32 byte length, the bytes, a zero byte}, padded
// to four bytes. A reference to a text is the image offset of its first
// byte (so the text is zero-terminated in place); the string chunk's table
// holds the offsets of the records themselves (their length words).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace datawriter {

// A text field that may be absent: absent texts are written as offset 0.
using OptionalText = std::optional<std::string>;

class ImageWriter {
 public:
  ImageWriter();

  // The offset the next byte will have, from the start of the image.
  uint32_t Position() const { return uint32_t(bytes_.size()); }

  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value);
  void U32(uint32_t value);
  void I32(int32_t value) { U32(uint32_t(value)); }
  void U64(uint64_t value);
  void F32(float value);
  void Bytes(const void* data, size_t size);
  void Zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }
  // Zero bytes up to the next multiple of `alignment`.
  void Align(uint32_t alignment);

  // A u32 reference to the text (pooled once per distinct text).
  void Text(std::string_view text);
  void Text(const std::string& text) { Text(std::string_view(text)); }
  void Text(const char* text) { Text(std::string_view(text)); }
  // A u32 reference, or 0 when the text is absent.
  void Text(const OptionalText& text);

  // Writes a u32 placeholder and answers its position, for PatchU32.
  uint32_t Reserve32();
  // Writes over bytes already written (fixed-layout records are zero-filled
  // first and then filled field by field).
  void PatchU8(uint32_t position, uint8_t value);
  void PatchU32(uint32_t position, uint32_t value);
  void PatchU64(uint32_t position, uint64_t value);
  void PatchF32(uint32_t position, float value);
  // A text reference (or 0 for an absent text) at a position already written.
  void PatchText(uint32_t position, const OptionalText& text);

  // Records that refer to records of a later chunk (a background to its
  // texture-page entry, written in "TPAG" after it): a u32 placeholder for
  // the file offset of whatever is labelled `label`, filled by Finish.
  void LabelReference(const std::string& label);
  // Gives the writer's position the label (once per label).
  void DefineLabel(const std::string& label);

  // A resource table: a u32 count and that many record offsets, to be filled
  // as the records are written after it.
  class RecordTable {
   public:
    RecordTable(ImageWriter& writer, uint32_t count);
    // The next record starts at the writer's position now.
    void BeginRecord();
    // The next slot stays empty (offset 0).
    void SkipRecord();

   private:
    ImageWriter& writer_;
    uint32_t firstSlot_;
    uint32_t count_;
    uint32_t next_ = 0;
  };

  // Chunks: the tag (four characters) and a length word that EndChunk fills.
  void BeginChunk(std::string_view tag);
  void EndChunk();

  // The string chunk ("STRG") with every text referenced so far, then every
  // reference patched. Texts referenced afterwards would stay unresolved,
  // so this is the last chunk the writer emits.
  void WriteStringChunk();

  // Fills the container's length word and hands the image over.
  std::vector<uint8_t> Finish();

 private:
  uint32_t PoolText(std::string_view text);

  struct TextReference {
    uint32_t position;
    uint32_t textIndex;
  };

  std::vector<uint8_t> bytes_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, uint32_t> textIndices_;
  std::vector<TextReference> references_;
  std::unordered_map<std::string, uint32_t> labels_;
  std::vector<std::pair<uint32_t, std::string>> labelReferences_;
  uint32_t chunkStart_ = 0;
  bool inChunk_ = false;
};

}  // namespace datawriter
