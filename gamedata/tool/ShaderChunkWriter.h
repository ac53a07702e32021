// The shader chunk ("SHDR"): per shader its name, type, a vertex and a
// pixel blob (reflection tables of constant buffers, variables, samplers and
// inputs, and GLSL source as the byte code) and its vertex attribute names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

struct ShaderBlobDescription {
  struct ConstantBuffer {
    std::string name;
    uint32_t slot = 0, size = 0;
  };
  struct Variable {
    std::string name;
    uint32_t buffer = 0, offset = 0, size = 4, type = 3, columns = 1, rows = 1, elements = 0;
  };
  struct Named {
    std::string name;
    uint32_t slotOrIndex = 0;  // a sampler's register slot, an input's semantic index
  };
  std::vector<ConstantBuffer> constantBuffers;
  std::vector<Variable> variables;
  std::vector<Named> samplers;
  std::vector<Named> inputs;
  std::string code;  // GLSL 330 source
};

struct ShaderDescription {
  std::string name;
  uint32_t type = 0;
  // A blob, or (when the build could not compile that stage) the
  // compiler's message written in its place; both absent: no blob.
  std::optional<ShaderBlobDescription> vertex, pixel;
  std::optional<std::string> vertexError, pixelError;
  std::vector<std::string> attributes;
};

// The blob's bytes: a 52-byte header of counts and offsets, the tables,
// the names and the code; every offset is from the blob's start.
std::vector<uint8_t> EncodeShaderBlob(const ShaderBlobDescription& blob);

// Chunk contents: a count and the record offsets; a record is the name,
// the type, six absent other-target sources, the vertex and pixel blob
// offsets (from the start of the file), the attribute count and names.
// An absent entry (nullopt) leaves its slot 0.
void WriteShaderChunkContent(ImageWriter& writer, const std::vector<std::optional<ShaderDescription>>& shaders);
ChunkDescription ShaderChunk(std::vector<std::optional<ShaderDescription>> shaders);

}  // namespace datawriter
