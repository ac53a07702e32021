#include "gamedata/tool/TimelineChunkWriter.h"

#include <utility>

#include "gamedata/tool/ObjectChunkWriter.h"

namespace datawriter {

void WriteTimelineChunk(ImageWriter& writer, const std::vector<std::optional<TimelineDescription>>& timelines) {
  ImageWriter::RecordTable table(writer, uint32_t(timelines.size()));
  for (const std::optional<TimelineDescription>& timeline : timelines) {
    if (!timeline) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    writer.Text(timeline->name);
    writer.U32(uint32_t(timeline->moments.size()));
    std::vector<uint32_t> eventSlots;
    for (const MomentDescription& moment : timeline->moments) {
      writer.I32(moment.time);
      eventSlots.push_back(writer.Reserve32());
    }
    // Each moment's action list follows the record.
    for (size_t i = 0; i < eventSlots.size(); ++i) {
      writer.PatchU32(eventSlots[i], writer.Position());
      WriteActionList(writer, timeline->moments[i].codeIndex);
    }
  }
}

void AddTimelineChunk(GameDescription& game, std::vector<std::optional<TimelineDescription>> timelines) {
  game.extraChunks.push_back({"TMLN", [timelines = std::move(timelines)](ImageWriter& writer) {
                                WriteTimelineChunk(writer, timelines);
                              }});
}

}  // namespace datawriter
