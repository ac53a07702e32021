// Asynchronous buffer saves and loads: buffer_save_async, buffer_load_async
// and the named groups around them. Each call (or each group) becomes one
// request of the asynchronous request list; the next asynchronous pass does
// the file work and reports it through the ev_save_load event (Other 72)
// with async_load = {"id", "status", "error"}.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/IO/AsyncRequests.h"

// One file of a request.
struct AsyncSaveLoadNode {
  AsyncSaveLoadNode* next;
  int32_t bufferIndex;  // loads: the buffer that receives the file
  char* fileName;       // as the script gave it
  uint8_t* data;        // saves: the bytes to write, copied at the call
  int32_t size;         // saves: bytes to write; loads: bytes to read (-1 = all)
  int32_t offset;       // saves: where the bytes came from; loads: where they go
};

class ASYNC_SAVE_LOAD_REQ_CONTEXT : public HTTP_REQ_CONTEXT {
 public:
  ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadNode* files, const char* groupName, bool isSave, bool fromGroup);
  ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

  AsyncSaveLoadNode* files;
  char* groupName;
  bool isSave;
  int32_t fileStatus = 1;  // 0 as soon as any file failed
  int32_t error = 0;
  bool fromGroup;
};

// The event subtype of the results (ev_save_load).
constexpr int kEventSaveLoad = 72;

// The built-ins' work; results as the built-ins return them.
int32_t BufferSaveAsync(int32_t buffer, const char* name, int32_t offset, int32_t size);
int32_t BufferLoadAsync(int32_t buffer, const char* name, int32_t offset, int32_t size);
void BufferAsyncGroupBegin(const char* name);
int32_t BufferAsyncGroupEnd();
int BufferAsyncGroupOption(const char* option, ScriptValue* value);

// Takes the list into a new request; -1 when a load group mixes bundle and
// save-area files.
int32_t AsyncSaveLoad_Start(bool isSave, AsyncSaveLoadNode* list, const char* groupName, bool fromGroup);
void AsyncSaveLoad_Run(HTTP_REQ_CONTEXT* request);
int AsyncSaveLoad_Complete(HTTP_REQ_CONTEXT* request, void* payload, int32_t* map);

// Whether a group is open, and the stored group options (nothing on this
// platform reads them but the tests).
bool BufferAsyncGroupOpen();
struct BufferAsyncOptions {
  bool showDialog = true;
  int32_t savePadIndex = -1;
  int32_t saveSlotSize = -1;
  int32_t accountIndex = -1;
  int32_t vitaOutOfSpaceMessage = 0;
};
const BufferAsyncOptions& GetBufferAsyncOptions();
// Closes any open group and drops pending files and options (shut-down,
// tests); pending loads give their buffer uses back.
void BufferAsync_Reset();
