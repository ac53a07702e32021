// Time lines: moments, each a time in steps with the actions that run on an
// instance when its time-line position passes that time, and the table of
// time lines by index ("TMLN" chunk, or made at run time).
//
// Moments are kept in increasing time. A moment's word is a CEvent pointer
// (its actions, loaded from the data file) or script index x 2 + 1 (odd: a
// script added at run time); 0 means none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEvent;
class DataView;
struct Chunk;

class CTimeLine {
 public:
  CTimeLine() = default;
  virtual ~CTimeLine();
  CTimeLine(const CTimeLine&) = delete;
  CTimeLine& operator=(const CTimeLine&) = delete;

  // Fills the time line from a TMLN record at `offset`; false when the
  // record or a moment's action list leaves the image.
  bool Load(const DataView& image, uint32_t offset);
  void Clear();
  // Every moment's actions pass the compile test.
  bool Compile();

  int32_t GetMomentCount() const { return int32_t(times_.size()); }
  uintptr_t GetMomentEvent(int32_t index) const;
  int32_t GetMomentTime(int32_t index) const;
  int32_t FindMoment(int32_t time) const;
  // The first moment at or after the position; the count when past the end.
  int32_t FirstMomentFrom(double position) const;
  // The last moment at or before the position; -1 before the first.
  int32_t LastMomentUpTo(double position) const;
  void AddMoment(int32_t time, int32_t script);
  void SetMomentScript(int32_t time, int32_t script);
  void DeleteMoment(int32_t time);

 private:
  static void ReleaseWord(uintptr_t word);

  std::vector<uintptr_t> events_;
  std::vector<int32_t> times_;
};

// The word of a script moment.
constexpr uintptr_t TimeLineScriptWord(int32_t script) { return uintptr_t(script) * 2 + 1; }

void TimeLine_Init();
// The "TMLN" chunk: a slot count and one record offset per slot (0 empty).
// False, after a damaged-chunk report, when a record leaves the file.
bool TimeLine_LoadChunk(const Chunk& chunk, const DataView& image);
int32_t TimeLine_Add();
CTimeLine* GetTimeLine(int32_t index);
bool TimeLine_Exists(int32_t index);
// Deletes the time line and empties its slot; indices stay stable.
bool TimeLine_Delete(int32_t index);
int32_t TimeLine_Find(const char* name);
// The name, "<undefined>" when out of range or empty.
const char* GetTimeLineName(int index);
int32_t GetTimeLineCount();
int32_t TimeLine_Count();
bool TimeLine_Prepare();
void TimeLine_FreeAll();
// Test hook: the table becomes one empty time line per name ("" leaves a slot).
void TimeLine_SetNamesForTesting(const std::vector<std::string>& names);
