#include "runtime/Buffer/BufferAsync.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// Pending state: the open group and the files queued in it (newest first).
char* groupName = nullptr;
AsyncSaveLoadNode* pendingSaves = nullptr;
AsyncSaveLoadNode* pendingLoads = nullptr;
BufferAsyncOptions options;
char* subtitle = nullptr;
char* slotTitle = nullptr;

void FreeNodes(AsyncSaveLoadNode* node) {
  while (node != nullptr) {
    AsyncSaveLoadNode* next = node->next;
    MEM_FREE(node->fileName);
    MEM_FREE(node->data);
    delete node;
    node = next;
  }
}

// A refused load group, or a reset, gives its buffers' uses back so that
// they can be deleted again.
void ReleaseLoadUses(const AsyncSaveLoadNode* node) {
  for (; node != nullptr; node = node->next) Buffer_ReleaseUseByIndex(node->bufferIndex);
}

void Push(AsyncSaveLoadNode*& list, AsyncSaveLoadNode* node) {
  node->next = list;
  list = node;
}

int32_t CountNodes(const AsyncSaveLoadNode* node) {
  int32_t count = 0;
  for (; node != nullptr; node = node->next) ++count;
  return count;
}

void CloseGroup() {
  options.accountIndex = -1;
  MEM_FREE(groupName);
  groupName = nullptr;
}

// The bytes of a save, copied now so that later changes to the buffer do
// not reach the file. The range is clipped to the buffer's bytes: a size
// or offset from the script never reads outside them.
AsyncSaveLoadNode* NewSaveNode(const IBuffer& buffer, const char* name, int32_t offset, int32_t size) {
  const int64_t start = std::clamp<int64_t>(offset, 0, buffer.size);
  const int64_t end = std::clamp<int64_t>(int64_t(offset) + std::max(size, 0), start, buffer.size);
  auto* node = new AsyncSaveLoadNode{nullptr, -1, DuplicateString(name), nullptr, int32_t(end - start), offset};
  if (node->size > 0) {
    node->data = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(node->size), false));
    std::memcpy(node->data, buffer.data + start, size_t(node->size));
  }
  return node;
}

// Loads a file of a request: the group's folder first (save area, then
// bundle), then the bare name. Null when it loads nowhere.
uint8_t* LoadRequestFile(const char* group, const char* name, int64_t* length) {
  const std::string path = std::string(group) + "/" + name;
  uint8_t* bytes = FileExistsInSaveArea(path.c_str()) ? LoadFileFromSaveArea(path.c_str(), length)
                                                      : LoadFileFromBundle(path.c_str(), length);
  if (bytes != nullptr) return bytes;
  return FileExistsInSaveArea(name) ? LoadFileFromSaveArea(name, length) : LoadFileFromBundle(name, length);
}

void RunSave(ASYNC_SAVE_LOAD_REQ_CONTEXT* request) {
  for (const AsyncSaveLoadNode* node = request->files; node != nullptr; node = node->next) {
    // Re-resolved as a whole, so a file name cannot climb out of the save area.
    const std::string path = std::string(request->groupName) + "/" + node->fileName;
    static const uint8_t kNothing = 0;
    if (!SaveFileData(path.c_str(), node->data != nullptr ? node->data : &kNothing, node->size))
      request->fileStatus = 0;
  }
}

void RunLoad(ASYNC_SAVE_LOAD_REQ_CONTEXT* request) {
  for (const AsyncSaveLoadNode* node = request->files; node != nullptr; node = node->next) {
    int64_t length = 0;
    uint8_t* bytes = LoadRequestFile(request->groupName, node->fileName, &length);
    if (bytes == nullptr) {
      request->fileStatus = 0;
      continue;
    }
    IBuffer* buffer = GetBufferByIndex(node->bufferIndex);
    if (buffer != nullptr) IBuffer_CopyRange(buffer, bytes, length, 0, node->size, node->offset, true, false, false);
    MEM_FREE(bytes);
  }
}

// Counts the files of a load group that the bundle holds (only checked for
// two or more files, as a single file cannot mix).
int32_t CountBundleFiles(const AsyncSaveLoadNode* list, int32_t fileCount) {
  if (fileCount < 2) return 0;
  int32_t inBundle = 0;
  for (const AsyncSaveLoadNode* node = list; node != nullptr; node = node->next) {
    DebugConsole->Output("LOAD: checking file %s\n", node->fileName);
    if (FileExistsInBundle(node->fileName)) ++inBundle;
  }
  return inBundle;
}

}  // namespace

// ---------------------------------------------------------------------------
// The request

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadNode* files, const char* group,
                                                         bool isSave, bool fromGroup)
    : HTTP_REQ_CONTEXT(nullptr, 0, AsyncSaveLoad_Complete, nullptr, nullptr, false),
      files(files),
      groupName(DuplicateString(group)),
      isSave(isSave),
      fromGroup(fromGroup) {
  step = AsyncSaveLoad_Run;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT() {
  FreeNodes(files);
  MEM_FREE(groupName);
}

int32_t AsyncSaveLoad_Start(bool isSave, AsyncSaveLoadNode* list, const char* group, bool fromGroup) {
  // The other list can only hold files after a "mixing" error the game
  // chose to ignore; they are dropped rather than lost.
  AsyncSaveLoadNode* other = isSave ? pendingLoads : pendingSaves;
  if (other == list) other = nullptr;
  if (isSave) ReleaseLoadUses(other);
  FreeNodes(other);
  pendingSaves = nullptr;
  pendingLoads = nullptr;
  if (!isSave) {
    const int32_t fileCount = CountNodes(list);
    const int32_t inBundle = CountBundleFiles(list, fileCount);
    DebugConsole->Output("LOAD: numFiles %d, numBundleFiles %d\n", fileCount, inBundle);
    if (inBundle > 0 && inBundle < fileCount) {
      ReportScriptError("Do not mix buffer loads from bundle and savedata in one group.");
      ReleaseLoadUses(list);
      FreeNodes(list);
      return -1;
    }
  }
  auto* request = new ASYNC_SAVE_LOAD_REQ_CONTEXT(list, group, isSave, fromGroup);
  return request->id;
}

void AsyncSaveLoad_Run(HTTP_REQ_CONTEXT* base) {
  if (base->status == kAsyncRequestDone) return;
  auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
  if (request->isSave) {
    RunSave(request);
  } else {
    RunLoad(request);
  }
  request->status = kAsyncRequestDone;
}

int AsyncSaveLoad_Complete(HTTP_REQ_CONTEXT* base, void*, int32_t* map) {
  auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
  if (!request->isSave) ReleaseLoadUses(request->files);
  const DsMapPair pairs[] = {
      {"id", double(request->id), nullptr},
      {"status", double(request->fileStatus), nullptr},
      {"error", double(request->error), nullptr},
  };
  *map = CreateDsMapFromPairs(3, pairs);
  return kEventSaveLoad;
}

// ---------------------------------------------------------------------------
// The built-ins' work

int32_t BufferSaveAsync(int32_t index, const char* name, int32_t offset, int32_t size) {
  if (pendingLoads != nullptr) ReportScriptError("mixing async save and loads in the same group");
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    ReportScriptError("Illegal Buffer Index %d", index);
    return -1;
  }
  Push(pendingSaves, NewSaveNode(*buffer, name, offset, size));
  if (groupName != nullptr) return -1;
  return AsyncSaveLoad_Start(true, pendingSaves, "default", false);
}

int32_t BufferLoadAsync(int32_t index, const char* name, int32_t offset, int32_t size) {
  if (pendingSaves != nullptr) {
    ReportScriptError("mixing async save and loads in the same group");
    return -1;
  }
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    ReportScriptError("Illegal Buffer Index %d", index);
    return -1;
  }
  buffer->AddUse();
  Push(pendingLoads, new AsyncSaveLoadNode{nullptr, index, DuplicateString(name), nullptr, size, offset});
  if (groupName != nullptr) return -1;
  return AsyncSaveLoad_Start(false, pendingLoads, "default", false);
}

void BufferAsyncGroupBegin(const char* name) {
  if (groupName != nullptr) {
    ReportScriptError("only one buffer group at a time");
    return;
  }
  if (name == nullptr || std::strpbrk(name, " \t\r\n\\/") != nullptr) {
    ReportScriptError("Group name should not contain whitespace or slash characters.");
    return;
  }
  groupName = DuplicateString(name);
}

int32_t BufferAsyncGroupEnd() {
  if (groupName == nullptr) {
    ReportScriptError("no matching buffer_group_begin");
    return -1;
  }
  int32_t id = -1;
  if (pendingLoads != nullptr) {
    id = AsyncSaveLoad_Start(false, pendingLoads, groupName, true);
  } else if (pendingSaves != nullptr) {
    id = AsyncSaveLoad_Start(true, pendingSaves, groupName, true);
  } else {
    ReportScriptError("no content in group to save");
  }
  CloseGroup();
  return id;
}

int BufferAsyncGroupOption(const char* option, ScriptValue* value) {
  auto storeText = [&](char*& place) {
    MEM_FREE(place);
    place = DuplicateString(KVGS(value, 0));
  };
  if (std::strcmp(option, "subtitle") == 0) {
    storeText(subtitle);
    return 1;
  }
  if (std::strcmp(option, "slottitle") == 0) {
    storeText(slotTitle);
    return 1;
  }
  if (std::strcmp(option, "showdialog") == 0) {
    options.showDialog = KVGB(value, 0);
    return 1;
  }
  if (std::strcmp(option, "temprloc") == 0) {
    // Only a folder inside the save area is admitted: script code never
    // widens the sandbox.
    AllowList_AddFromScript(SaveAreaAllowList, KVGS(value, 0), true);
  } else if (std::strcmp(option, "savepadindex") == 0) {
    options.savePadIndex = KVGI32(value, 0);
  } else if (std::strcmp(option, "saveslotsize") == 0) {
    options.saveSlotSize = KVGI32(value, 0);
  } else if (std::strcmp(option, "vita_outofspace_msg") == 0) {
    options.vitaOutOfSpaceMessage = KVGI32(value, 0);
  } else if (std::strcmp(option, "accountindex") == 0) {
    options.accountIndex = KVGI32(value, 0);
  } else {
    DebugConsole->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option);
  }
  return 0;
}

bool BufferAsyncGroupOpen() { return groupName != nullptr; }

const BufferAsyncOptions& GetBufferAsyncOptions() { return options; }

void BufferAsync_Reset() {
  ReleaseLoadUses(pendingLoads);
  FreeNodes(pendingLoads);
  FreeNodes(pendingSaves);
  pendingLoads = nullptr;
  pendingSaves = nullptr;
  MEM_FREE(groupName);
  MEM_FREE(subtitle);
  MEM_FREE(slotTitle);
  groupName = subtitle = slotTitle = nullptr;
  options = BufferAsyncOptions();
}
