// The extension chunk ("EXTN"): packages of files, each naming the
// functions of an external library that the game calls by name.
//   payload   count, package offsets (0 for an empty slot)
//   package   name, second text, third text, file count, file offsets
//   file      name, finalisation name, initialisation name, kind, function count, function offsets
//   function  name, id, kind, result type, external name, argument count, argument types
// Texts are offsets of texts in the string chunk, 0 for none; type codes
// are 1 string and 2 real.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

constexpr int32_t kExtensionString = 1;
constexpr int32_t kExtensionReal = 2;

struct ExtensionFunctionDescription {
  OptionalText name;
  int32_t id = 0;
  int32_t kind = 11;
  int32_t resultType = kExtensionReal;
  OptionalText externalName;
  std::vector<int32_t> argumentTypes;
};

struct ExtensionFileDescription {
  OptionalText name;
  OptionalText finalFunction;
  OptionalText initFunction;
  int32_t kind = 1;
  std::vector<std::optional<ExtensionFunctionDescription>> functions;
};

struct ExtensionPackageDescription {
  OptionalText name;
  OptionalText secondText;
  OptionalText thirdText;
  std::vector<std::optional<ExtensionFileDescription>> files;
};

void WriteExtensionChunkContent(ImageWriter& writer, const std::vector<std::optional<ExtensionPackageDescription>>& packages);
ChunkDescription ExtensionChunk(std::vector<std::optional<ExtensionPackageDescription>> packages);

}  // namespace datawriter
