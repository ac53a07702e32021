#include "runtime/Object/EventCode.h"

#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/CCode.h"
#include "runtime/Function/ActionFlags.h"

namespace {

constexpr uint32_t kDataPositionWord = 1;
constexpr uint32_t kCodeIndexWord = 8;

uint32_t ReadWord(const uint8_t* words, uint32_t index) {
  uint32_t word;
  std::memcpy(&word, words + index * sizeof(uint32_t), sizeof word);
  return word;
}

bool GameHasCode() { return CompiledGamePresent() || GameCodeChunk.entryCount > 0; }

// The code index that the event data at `position` holds, or -1 when the
// data does not lie inside the loaded image.
int32_t CodeIndexOfEventData(uint32_t position) {
  const CodeChunk& chunk = GameCodeChunk;
  const uint64_t end = uint64_t(position) + (kCodeIndexWord + 1) * sizeof(uint32_t);
  if (position == 0 || chunk.image == nullptr || end > chunk.imageSize) return -1;
  return int32_t(ReadWord(chunk.image + position, kCodeIndexWord));
}

}  // namespace

CEvent::~CEvent() { delete code; }

bool CEvent::Load(const uint8_t* record) {
  if (record == nullptr || !GameHasCode()) return true;
  const int32_t codeIndex = CodeIndexOfEventData(ReadWord(record, kDataPositionWord));
  if (codeIndex < 0) return true;
  delete code;
  code = new CCode(codeIndex, 0);
  return true;
}

bool CEvent::Execute(CInstance* self, CInstance* other) {
  const bool savedRelative = ActionRelativeFlag;
  ActionRelativeFlag = false;
  ScriptValue result = MakeUndefinedValue();
  const bool answer = ExecuteCodeReportError(self, other, code, &result, 1);
  FreeValue(result);
  ActionRelativeFlag = savedRelative;
  return answer;
}

void IgnoreArgument(void*) {}

bool AnswerTrue() { return true; }
