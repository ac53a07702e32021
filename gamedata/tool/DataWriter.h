// Writes a complete game data file from a GameDescription: the container,
// the described chunks in the order the format keeps them, the further
// chunks of the description and, last, the string chunk.
//
// Chunk order: header, "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT",
// "BGND", "PATH", "SCPT", "GLOB", "GMEN", "SHDR", "FONT", "TMLN", "OBJT",
// "ROOM", "DAFL", "EMBI", "TPAG", "TGIN", "CODE", "VARI", "FUNC", "TXTR",
// "AUDO", then chunks of other tags, then "STRG".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// The whole image. Throws std::invalid_argument for a description that
// cannot be written (a tag that is not four characters) and
// std::length_error for an image past the format's 4 GiB.
std::vector<uint8_t> WriteGameData(const GameDescription& game);

// Writes the image to `path`. False, with the reason in `error`, when the
// file cannot be written or the description not turned into an image.
bool WriteGameDataFile(const GameDescription& game, const std::string& path, std::string* error);

// The chunk writers, each writing one whole chunk (tag, length, payload).
void WriteHeaderChunk(ImageWriter& writer, const HeaderDescription& header);
void WriteOptionsChunk(ImageWriter& writer, const OptionsDescription& options);
void WriteLanguageChunk(ImageWriter& writer, const LanguageTableDescription& language);
void WriteScriptChunk(ImageWriter& writer, const std::vector<std::optional<ScriptDescription>>& scripts);
// "GLOB" and "GMEN": a count and that many code indices.
void WriteCodeIndexChunk(ImageWriter& writer, const char* tag, const std::vector<int32_t>& indices);
// The code-table chunks take the layout of the header's format version
// (15 and later, or older).
void WriteCodeChunk(ImageWriter& writer, const std::vector<CodeEntryDescription>& code,
                    int formatVersion);
void WriteVariableChunk(ImageWriter& writer, const VariableTableDescription& variables,
                        int formatVersion);
void WriteFunctionChunk(ImageWriter& writer, const FunctionTableDescription& functions,
                        int formatVersion);

}  // namespace datawriter
