// The code record of one object event or one time-line moment: the object
// and time-line loaders make one per event of the game data file, and the
// event dispatcher and the time-line runner run it.
#pragma once

#include <cstdint>

class CCode;
class CInstance;

class CEvent {
 public:
  CEvent() = default;
  // The event owns the code it made.
  ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  // `record` is the event's entry in the loaded game data image; its second
  // word is the position of the event's data in the image (0 for none).
  // When the game runs compiled code or the data file has a code chunk, the
  // code of the index held in the data's ninth word is made. Data that lies
  // outside the image names no code and leaves the event without one.
  // Always answers true.
  bool Load(const uint8_t* record);
  // Runs the code for (self, other) with the drag-and-drop relative flag off,
  // restoring the caller's flag afterwards; a failed run is reported as a
  // non-fatal runtime error. Answers what the run answered.
  bool Execute(CInstance* self, CInstance* other);

  CCode* code = nullptr;
  // The object whose handler this is (an inherited entry of another object's
  // map still names its owner); -1 for a time-line moment.
  int32_t ownerIndex = -1;
};

// Default operations that records of other modules install where a routine
// is required but nothing is to be done.
void IgnoreArgument(void* argument);
bool AnswerTrue();
