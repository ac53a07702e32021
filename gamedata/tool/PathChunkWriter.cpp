#include "gamedata/tool/PathChunkWriter.h"

#include <utility>

namespace datawriter {

void WritePathChunk(ImageWriter& writer, const std::vector<std::optional<PathDescription>>& paths) {
  ImageWriter::RecordTable table(writer, uint32_t(paths.size()));
  for (const std::optional<PathDescription>& path : paths) {
    if (!path) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    writer.Text(path->name);
    writer.I32(path->kind);
    writer.U32(path->closed ? 1 : 0);
    writer.I32(path->precision);
    writer.U32(uint32_t(path->points.size()));
    for (const PathPointDescription& point : path->points) {
      writer.F32(point.x);
      writer.F32(point.y);
      writer.F32(point.speed);
    }
  }
}

void AddPathChunk(GameDescription& game, std::vector<std::optional<PathDescription>> paths) {
  game.extraChunks.push_back(
      {"PATH", [paths = std::move(paths)](ImageWriter& writer) { WritePathChunk(writer, paths); }});
}

}  // namespace datawriter
