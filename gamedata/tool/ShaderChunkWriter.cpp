#include "gamedata/tool/ShaderChunkWriter.h"

#include <cstring>

namespace datawriter {

namespace {

class BlobBytes {
 public:
  void U32(uint32_t value) {
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &value, 4);
  }
  void Patch(size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
  uint32_t Position() const { return uint32_t(bytes.size()); }
  std::vector<uint8_t> bytes;
};

// Writes a zero-terminated text at the end of the blob and patches the
// name word at `field` with its offset.
void PlaceName(BlobBytes& blob, size_t field, const std::string& text) {
  blob.Patch(field, blob.Position());
  blob.bytes.insert(blob.bytes.end(), text.begin(), text.end());
  blob.bytes.push_back(0);
}

void WriteBlob(ImageWriter& writer, const std::vector<uint8_t>& bytes, uint32_t* offset) {
  writer.Align(4);
  *offset = writer.Position();
  writer.Bytes(bytes.data(), bytes.size());
}

void WriteMessage(ImageWriter& writer, const std::string& text, uint32_t* offset) {
  writer.Align(4);
  *offset = writer.Position();
  writer.Bytes(text.c_str(), text.size() + 1);
}

}  // namespace

std::vector<uint8_t> EncodeShaderBlob(const ShaderBlobDescription& d) {
  BlobBytes blob;
  blob.U32(0);
  blob.U32(uint32_t(d.constantBuffers.size()));
  blob.U32(uint32_t(d.variables.size()));
  blob.U32(uint32_t(d.samplers.size()));
  blob.U32(0);  // textures: not read
  blob.U32(uint32_t(d.inputs.size()));
  blob.U32(uint32_t(d.code.size()));
  const size_t offsets = blob.Position();
  for (int i = 0; i < 6; ++i) blob.U32(0);
  std::vector<std::pair<size_t, const std::string*>> names;
  auto table = [&](size_t slot, bool any) {
    if (any) blob.Patch(offsets + 4 * slot, blob.Position());
  };
  table(0, !d.constantBuffers.empty());
  for (const auto& b : d.constantBuffers) {
    names.push_back({blob.Position(), &b.name});
    for (uint32_t w : {0u, b.slot, 0u, 0u, b.size}) blob.U32(w);
  }
  table(1, !d.variables.empty());
  for (const auto& v : d.variables) {
    names.push_back({blob.Position(), &v.name});
    for (uint32_t w : {0u, v.buffer, v.offset, v.size, v.type, v.columns, v.rows, v.elements}) blob.U32(w);
  }
  table(2, !d.samplers.empty());
  for (const auto& s : d.samplers) {
    names.push_back({blob.Position(), &s.name});
    for (uint32_t w : {0u, s.slotOrIndex, 0u}) blob.U32(w);
  }
  table(4, !d.inputs.empty());
  for (const auto& i : d.inputs) {
    names.push_back({blob.Position(), &i.name});
    for (uint32_t w : {0u, i.slotOrIndex, 0u, 0u, 0u}) blob.U32(w);
  }
  for (const auto& [field, text] : names) PlaceName(blob, field, *text);
  blob.Patch(offsets + 20, blob.Position());
  blob.bytes.insert(blob.bytes.end(), d.code.begin(), d.code.end());
  blob.bytes.push_back(0);
  return blob.bytes;
}

void WriteShaderChunkContent(ImageWriter& writer, const std::vector<std::optional<ShaderDescription>>& shaders) {
  ImageWriter::RecordTable table(writer, uint32_t(shaders.size()));
  for (const auto& shader : shaders) {
    if (!shader) {
      table.SkipRecord();
      continue;
    }
    // The blobs go first so that the record can name their offsets.
    uint32_t vertex = 0, pixel = 0;
    if (shader->vertex) WriteBlob(writer, EncodeShaderBlob(*shader->vertex), &vertex);
    else if (shader->vertexError) WriteMessage(writer, *shader->vertexError, &vertex);
    if (shader->pixel) WriteBlob(writer, EncodeShaderBlob(*shader->pixel), &pixel);
    else if (shader->pixelError) WriteMessage(writer, *shader->pixelError, &pixel);
    writer.Align(4);
    table.BeginRecord();
    writer.Text(shader->name);
    writer.U32(shader->type);
    writer.Zeros(6 * 4);
    writer.U32(vertex);
    writer.U32(pixel);
    writer.U32(uint32_t(shader->attributes.size()));
    for (const std::string& attribute : shader->attributes) writer.Text(attribute);
  }
}

ChunkDescription ShaderChunk(std::vector<std::optional<ShaderDescription>> shaders) {
  return ChunkDescription{"SHDR", [shaders = std::move(shaders)](ImageWriter& writer) {
                            WriteShaderChunkContent(writer, shaders);
                          }};
}

}  // namespace datawriter
