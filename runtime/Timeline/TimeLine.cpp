#include "runtime/Timeline/TimeLine.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "runtime/Object/EventCode.h"
#include "runtime/Run/GameData.h"

namespace {

constexpr uint32_t kRecordHeaderBytes = 8;
constexpr uint32_t kMomentBytes = 8;
// CEvent::Load reads the first two words of a moment's action list.
constexpr uint32_t kActionListHeadBytes = 8;

struct TimeLineSlot {
  std::unique_ptr<CTimeLine> timeLine;
  std::string name;
};
std::vector<TimeLineSlot> timeLineTable;

bool IsScriptWord(uintptr_t word) { return (word & 1) != 0; }

}  // namespace

CTimeLine::~CTimeLine() { Clear(); }

void CTimeLine::ReleaseWord(uintptr_t word) {
  if (word != 0 && !IsScriptWord(word)) delete reinterpret_cast<CEvent*>(word);
}

bool CTimeLine::Load(const DataView& image, uint32_t offset) {
  Clear();
  int32_t count = 0;
  if (!image.ReadI32(offset + 4ull, count) || count < 0 ||
      !image.Holds(uint64_t(offset) + kRecordHeaderBytes, uint64_t(count) * kMomentBytes)) {
    return false;
  }
  times_.reserve(size_t(count));
  events_.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint64_t at = uint64_t(offset) + kRecordHeaderBytes + uint64_t(i) * kMomentBytes;
    int32_t time = 0;
    uint32_t eventOffset = 0;
    image.ReadI32(at, time);
    image.ReadU32(at + 4, eventOffset);
    if (eventOffset != 0 && !image.Holds(eventOffset, kActionListHeadBytes)) {
      Clear();
      return false;
    }
    uintptr_t word = 0;
    if (eventOffset != 0) {
      CEvent* event = new CEvent();
      event->Load(image.Bytes() + eventOffset);
      word = reinterpret_cast<uintptr_t>(event);
    }
    times_.push_back(time);
    events_.push_back(word);
  }
  return true;
}

void CTimeLine::Clear() {
  for (uintptr_t word : events_) ReleaseWord(word);
  events_.clear();
  times_.clear();
}

bool CTimeLine::Compile() { return true; }  // every event passes the compile test

uintptr_t CTimeLine::GetMomentEvent(int32_t index) const {
  return index >= 0 && index < GetMomentCount() ? events_[size_t(index)] : 0;
}

int32_t CTimeLine::GetMomentTime(int32_t index) const {
  return index >= 0 && index < GetMomentCount() ? times_[size_t(index)] : 0;
}

int32_t CTimeLine::FindMoment(int32_t time) const {
  const auto at = std::find(times_.begin(), times_.end(), time);
  return at == times_.end() ? -1 : int32_t(at - times_.begin());
}

int32_t CTimeLine::FirstMomentFrom(double position) const {
  const auto at = std::lower_bound(times_.begin(), times_.end(), position,
                                   [](int32_t time, double value) { return double(time) < value; });
  return int32_t(at - times_.begin());
}

int32_t CTimeLine::LastMomentUpTo(double position) const {
  const auto at = std::upper_bound(times_.begin(), times_.end(), position,
                                   [](double value, int32_t time) { return value < double(time); });
  return int32_t(at - times_.begin()) - 1;
}

void CTimeLine::AddMoment(int32_t time, int32_t script) {
  if (FindMoment(time) >= 0) return;
  const size_t at = size_t(FirstMomentFrom(double(time)));
  times_.insert(times_.begin() + ptrdiff_t(at), time);
  events_.insert(events_.begin() + ptrdiff_t(at), TimeLineScriptWord(script));
}

void CTimeLine::SetMomentScript(int32_t time, int32_t script) {
  const int32_t index = FindMoment(time);
  if (index < 0) return;
  ReleaseWord(events_[size_t(index)]);
  events_[size_t(index)] = TimeLineScriptWord(script);
}

void CTimeLine::DeleteMoment(int32_t time) {
  if (times_.empty()) return;
  const int32_t index = std::min(FirstMomentFrom(double(time)), GetMomentCount() - 1);
  if (times_[size_t(index)] != time) return;
  ReleaseWord(events_[size_t(index)]);
  times_.erase(times_.begin() + index);
  events_.erase(events_.begin() + index);
}

// ---------------------------------------------------------------------------
// The table

void TimeLine_Init() { TimeLine_FreeAll(); }

bool TimeLine_LoadChunk(const Chunk& chunk, const DataView& image) {
  TimeLine_FreeAll();
  RecordTable records;
  if (!records.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the time-line list runs past the chunk");
    return false;
  }
  timeLineTable.resize(records.Count());
  for (uint32_t i = 0; i < records.Count(); ++i) {
    const uint32_t offset = records.OffsetAt(i);
    if (offset == 0) continue;
    uint32_t nameOffset = 0;
    const char* name = nullptr;
    auto timeLine = std::make_unique<CTimeLine>();
    if (!image.ReadU32(offset, nameOffset) || !ImageText(image, nameOffset, name) || !timeLine->Load(image, offset)) {
      ReportDamagedChunk(chunk, "a time-line record leaves the file");
      TimeLine_FreeAll();
      return false;
    }
    timeLineTable[i] = {std::move(timeLine), name != nullptr ? name : ""};
  }
  return true;
}

int32_t TimeLine_Add() {
  const int32_t index = int32_t(timeLineTable.size());
  char name[40];
  std::snprintf(name, sizeof(name), "__newtimeline%d", index);
  timeLineTable.push_back({std::make_unique<CTimeLine>(), name});
  return index;
}

CTimeLine* GetTimeLine(int32_t index) {
  return index >= 0 && index < int32_t(timeLineTable.size()) ? timeLineTable[size_t(index)].timeLine.get() : nullptr;
}

bool TimeLine_Exists(int32_t index) { return GetTimeLine(index) != nullptr; }

bool TimeLine_Delete(int32_t index) {
  if (!TimeLine_Exists(index)) return false;
  timeLineTable[size_t(index)] = TimeLineSlot();
  return true;
}

int32_t TimeLine_Find(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < timeLineTable.size(); ++i) {
    if (timeLineTable[i].timeLine != nullptr && timeLineTable[i].name == name) return int32_t(i);
  }
  return -1;
}

const char* GetTimeLineName(int index) {
  return TimeLine_Exists(index) ? timeLineTable[size_t(index)].name.c_str() : "<undefined>";
}

int32_t GetTimeLineCount() { return int32_t(timeLineTable.size()); }

int32_t TimeLine_Count() {
  return int32_t(std::count_if(timeLineTable.begin(), timeLineTable.end(),
                               [](const TimeLineSlot& slot) { return slot.timeLine != nullptr; }));
}

bool TimeLine_Prepare() {
  for (const TimeLineSlot& slot : timeLineTable) {
    if (slot.timeLine != nullptr && !slot.timeLine->Compile()) return false;
  }
  return true;
}

void TimeLine_FreeAll() {
  timeLineTable.clear();
  timeLineTable.shrink_to_fit();
}

void TimeLine_SetNamesForTesting(const std::vector<std::string>& names) {
  TimeLine_FreeAll();
  for (const std::string& name : names) {
    timeLineTable.push_back({name.empty() ? nullptr : std::make_unique<CTimeLine>(), name});
  }
}
