// The "TMLN" chunk: a slot table of time-line records, each a name and its
// moments, every moment a time in steps and an action list running one
// code entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

struct MomentDescription {
  int32_t time = 0;
  int32_t codeIndex = -1;
};

struct TimelineDescription {
  std::string name;
  std::vector<MomentDescription> moments;  // written in the order given
};

// An absent entry is an empty slot.
void WriteTimelineChunk(ImageWriter& writer, const std::vector<std::optional<TimelineDescription>>& timelines);
void AddTimelineChunk(GameDescription& game, std::vector<std::optional<TimelineDescription>> timelines);

}  // namespace datawriter
