#include "gamedata/tool/BackgroundChunkWriter.h"

#include <stdexcept>

#include "gamedata/tool/TextureChunkWriter.h"

namespace datawriter {

void WriteBackgroundChunkContent(ImageWriter& writer,
                                 const std::vector<std::optional<BackgroundDescription>>& backgrounds) {
  ImageWriter::RecordTable table(writer, uint32_t(backgrounds.size()));
  for (const std::optional<BackgroundDescription>& b : backgrounds) {
    if (!b) {
      table.SkipRecord();
      continue;
    }
    if (b->tileFrames.size() != size_t(b->tileCount) * size_t(b->framesPerTile))
      throw std::invalid_argument("tile frames do not match tile count × frames per tile");
    table.BeginRecord();
    writer.Text(b->name);
    writer.U32(b->transparent);
    writer.U32(b->smooth);
    writer.U32(b->preload);
    if (b->entry) writer.LabelReference(TexturePageEntryLabel(*b->entry));
    else writer.U32(0);
    for (int32_t field : {b->tileSetVersion, b->tileWidth, b->tileHeight, b->outputBorderX, b->outputBorderY,
                          b->tileColumns, b->framesPerTile, b->tileCount, 0})
      writer.I32(field);
    writer.U64(uint64_t(b->frameTimeMicroseconds));
    for (int32_t frame : b->tileFrames) writer.I32(frame);
  }
}

ChunkDescription BackgroundChunk(std::vector<std::optional<BackgroundDescription>> backgrounds) {
  return ChunkDescription{"BGND", [backgrounds = std::move(backgrounds)](ImageWriter& writer) {
                            WriteBackgroundChunkContent(writer, backgrounds);
                          }};
}

}  // namespace datawriter
