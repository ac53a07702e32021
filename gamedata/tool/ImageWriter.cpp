#include "gamedata/tool/ImageWriter.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace datawriter {

namespace {

// Offsets and lengths of the format are 32-bit.
constexpr uint64_t kLargestImage = std::numeric_limits<uint32_t>::max();

}  // namespace

ImageWriter::ImageWriter() {
  Bytes("FORM", 4);
  U32(0);  // the length of the rest, filled by Finish
}

void ImageWriter::U16(uint16_t value) {
  U8(uint8_t(value));
  U8(uint8_t(value >> 8));
}

void ImageWriter::U32(uint32_t value) {
  U16(uint16_t(value));
  U16(uint16_t(value >> 16));
}

void ImageWriter::U64(uint64_t value) {
  U32(uint32_t(value));
  U32(uint32_t(value >> 32));
}

void ImageWriter::F32(float value) {
  uint32_t word;
  std::memcpy(&word, &value, 4);
  U32(word);
}

void ImageWriter::Bytes(const void* data, size_t size) {
  const auto* first = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), first, first + size);
}

void ImageWriter::Align(uint32_t alignment) {
  while (bytes_.size() % alignment != 0) U8(0);
}

uint32_t ImageWriter::PoolText(std::string_view text) {
  auto [entry, added] = textIndices_.try_emplace(std::string(text), uint32_t(texts_.size()));
  if (added) texts_.push_back(entry->first);
  return entry->second;
}

void ImageWriter::Text(std::string_view text) {
  references_.push_back({Position(), PoolText(text)});
  U32(0);
}

void ImageWriter::Text(const OptionalText& text) {
  if (text.has_value()) {
    Text(std::string_view(*text));
  } else {
    U32(0);
  }
}

uint32_t ImageWriter::Reserve32() {
  const uint32_t position = Position();
  U32(0);
  return position;
}

void ImageWriter::PatchU8(uint32_t position, uint8_t value) {
  if (position >= bytes_.size()) throw std::out_of_range("patch outside the image");
  bytes_[position] = value;
}

void ImageWriter::PatchU32(uint32_t position, uint32_t value) {
  if (uint64_t(position) + 4 > bytes_.size()) throw std::out_of_range("patch outside the image");
  for (int i = 0; i < 4; ++i) bytes_[position + i] = uint8_t(value >> (8 * i));
}

void ImageWriter::PatchU64(uint32_t position, uint64_t value) {
  PatchU32(position, uint32_t(value));
  PatchU32(position + 4, uint32_t(value >> 32));
}

void ImageWriter::PatchF32(uint32_t position, float value) {
  uint32_t word;
  std::memcpy(&word, &value, 4);
  PatchU32(position, word);
}

void ImageWriter::PatchText(uint32_t position, const OptionalText& text) {
  PatchU32(position, 0);
  if (text.has_value()) references_.push_back({position, PoolText(*text)});
}

ImageWriter::RecordTable::RecordTable(ImageWriter& writer, uint32_t count)
    : writer_(writer), count_(count) {
  writer.U32(count);
  firstSlot_ = writer.Position();
  writer.Zeros(size_t(count) * 4);
}

void ImageWriter::RecordTable::BeginRecord() {
  if (next_ >= count_) throw std::logic_error("more records than the table counts");
  writer_.PatchU32(firstSlot_ + 4 * next_++, writer_.Position());
}

void ImageWriter::RecordTable::SkipRecord() {
  if (next_ >= count_) throw std::logic_error("more records than the table counts");
  ++next_;
}

void ImageWriter::BeginChunk(std::string_view tag) {
  if (tag.size() != 4) throw std::invalid_argument("a chunk tag has four characters");
  if (inChunk_) throw std::logic_error("chunks do not nest");
  Bytes(tag.data(), 4);
  U32(0);
  chunkStart_ = Position();
  inChunk_ = true;
}

void ImageWriter::EndChunk() {
  if (!inChunk_) throw std::logic_error("no chunk is open");
  PatchU32(chunkStart_ - 4, Position() - chunkStart_);
  inChunk_ = false;
}

void ImageWriter::WriteStringChunk() {
  BeginChunk("STRG");
  RecordTable table(*this, uint32_t(texts_.size()));
  std::vector<uint32_t> textOffsets(texts_.size());
  for (size_t i = 0; i < texts_.size(); ++i) {
    const std::string& text = texts_[i];
    table.BeginRecord();
    U32(uint32_t(text.size()));
    textOffsets[i] = Position();
    Bytes(text.data(), text.size());
    U8(0);
    Align(4);
  }
  EndChunk();
  for (const TextReference& reference : references_) {
    PatchU32(reference.position, textOffsets[reference.textIndex]);
  }
  references_.clear();
}

void ImageWriter::LabelReference(const std::string& label) { labelReferences_.emplace_back(Reserve32(), label); }

void ImageWriter::DefineLabel(const std::string& label) {
  if (!labels_.emplace(label, Position()).second) throw std::logic_error("label defined twice: " + label);
}

std::vector<uint8_t> ImageWriter::Finish() {
  if (inChunk_) throw std::logic_error("a chunk is still open");
  for (const auto& [position, label] : labelReferences_) {
    const auto found = labels_.find(label);
    if (found == labels_.end()) throw std::logic_error("reference to a label never defined: " + label);
    PatchU32(position, found->second);
  }
  if (!references_.empty()) throw std::logic_error("texts referenced after the string chunk");
  if (bytes_.size() > kLargestImage) throw std::length_error("the image exceeds 4 GiB");
  PatchU32(4, uint32_t(bytes_.size() - 8));
  return std::move(bytes_);
}

}  // namespace datawriter
