#include "runtime/Path/PathSeam.h"

#include "runtime/Platform/MemoryManager.h"

namespace {

CPath** pathTable = nullptr;
int32_t pathTableLength = 0;

}  // namespace

CPath* GetPath(int32_t index) {
  if (index < 0 || index >= pathTableLength) return nullptr;
  return pathTable[index];
}

void AddPath(int32_t index, CPath* path) {
  if (index < 0) return;
  if (index >= pathTableLength) {
    const int32_t length = index + 1;
    pathTable = static_cast<CPath**>(MEM_REALLOC(pathTable, uint32_t(length) * sizeof(CPath*)));
    for (int32_t i = pathTableLength; i < length; ++i) pathTable[i] = nullptr;
    pathTableLength = length;
  }
  pathTable[index] = path;
}

void ClearPaths() {
  MEM_FREE(pathTable);
  pathTable = nullptr;
  pathTableLength = 0;
}
