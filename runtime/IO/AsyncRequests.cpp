#include "runtime/IO/AsyncRequests.h"

#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Networking/HttpClient.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Run/EventMaps.h"

namespace {

HTTP_REQ_CONTEXT* requestList = nullptr;
int32_t nextRequestId = 0;
AsyncEventObserver eventObserver = nullptr;

// Created by whichever operation needs it first; never destroyed, so that a
// producer thread posting during shut-down still finds it.
Mutex& HttpMutex() {
  static Mutex* lock = new Mutex("HttpMutex");
  return *lock;
}

// What a posted event carries to its callbacks; kept inside the request so
// that a request dropped unrun frees it too.
struct PostedEvent {
  int32_t map;
  int32_t subtype;
  int32_t bufferIndex;  // -1 for none
};

class PostedEventRequest final : public HTTP_REQ_CONTEXT {
 public:
  PostedEventRequest(const PostedEvent& event, ProcessCallback process, CleanupCallback cleanup)
      : HTTP_REQ_CONTEXT(nullptr, 0, process, cleanup, &posted_, true), posted_(event) {}

 private:
  PostedEvent posted_;
};

int ProcessPostedEvent(HTTP_REQ_CONTEXT*, void* payload, int32_t* map) {
  const auto* posted = static_cast<const PostedEvent*>(payload);
  *map = posted->map;
  return posted->subtype;
}

void CleanupPostedEvent(HTTP_REQ_CONTEXT* request) {
  auto* posted = static_cast<PostedEvent*>(request->payload);
  // Destroying an empty slot does nothing: the pass destroys the map it
  // delivered and empties that slot first.
  DsMapTable.Destroy(posted->map);
  if (posted->bufferIndex >= 0) Buffer_Free(posted->bufferIndex);
}

// Under HttpMutex.
void Unlink(HTTP_REQ_CONTEXT* request) {
  for (HTTP_REQ_CONTEXT** link = &requestList; *link != nullptr; link = &(*link)->next) {
    if (*link == request) {
      *link = request->next;
      request->next = nullptr;
      return;
    }
  }
}

HTTP_REQ_CONTEXT* FindById(int32_t id) {
  for (HTTP_REQ_CONTEXT* request = requestList; request != nullptr; request = request->next) {
    if (request->id == id) return request;
  }
  return nullptr;
}

// Subtypes the dispatcher runs; 65, 68 (network events never pass through
// the list) and anything above 75 are dropped.
bool DeliveredSubtype(int subtype) {
  return (subtype >= 60 && subtype <= 64) || subtype == 66 || subtype == 67 || (subtype >= 69 && subtype <= 75);
}

void RunEvent(int subtype) {
  if (DeliveredSubtype(subtype)) PerformAsyncOtherEvent(subtype);
}

// A downloading HTTP request reports its progress every pass and stays.
void ReportProgress(const HTTP_REQ_CONTEXT& request) {
  AsyncLoadMapId = -1;
  const DsMapPair pairs[] = {
      {"id", double(request.id), nullptr},
      {"status", 1.0, nullptr},
      {"url", 0.0, request.url != nullptr ? request.url : ""},
      {"contentLength", double(request.contentLength), nullptr},
      {"sizeDownloaded", double(request.receivedLength), nullptr},
  };
  const int32_t map = CreateDsMapFromPairs(int32_t(std::size(pairs)), pairs);
  AsyncLoadMapId = map;
  RunEvent(kAsyncEventHttp);
  DsMapTable.Destroy(map);
  AsyncLoadMapId = -1;
}

// Delivers a finished request that is already unlinked, then deletes it.
void Deliver(HTTP_REQ_CONTEXT* request) {
  AsyncLoadMapId = -1;
  if (request->process != nullptr) {
    const int subtype = request->process(request, request->payload, &AsyncLoadMapId);
    if (subtype >= 60) RunEvent(subtype);
  }
  if (AsyncLoadMapId >= 0) DsMapTable.Destroy(AsyncLoadMapId);
  AsyncLoadMapId = -1;
  if (request->cleanup != nullptr) request->cleanup(request);
  delete request;
}

}  // namespace

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* requestUrl, int32_t bufferSize, ProcessCallback processCallback,
                                   CleanupCallback cleanupCallback, void* requestPayload, bool appendAtEnd)
    : process(processCallback), cleanup(cleanupCallback), payload(requestPayload) {
  MutexLock httpLock(HttpMutex());
  DsMutexLock dsLock;
  if (bufferSize > 0) {
    buffer = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(bufferSize), false));
    std::memset(buffer, 0xFF, size_t(bufferSize));
    bufferCapacity = bufferSize;
  }
  if (requestUrl != nullptr) {
    const size_t length = std::strlen(requestUrl);
    url = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
    std::memcpy(url, requestUrl, length + 1);
  }
  id = nextRequestId++;
  resultMap = CreateDsMapDirect();
  if (appendAtEnd && requestList != nullptr) {
    HTTP_REQ_CONTEXT* last = requestList;
    while (last->next != nullptr) last = last->next;
    last->next = this;
  } else {
    next = requestList;
    requestList = this;
  }
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
  MutexLock httpLock(HttpMutex());
  MEM_FREE(buffer);
  MEM_FREE(url);
  if (resultMap != -1) {
    DsMutexLock dsLock;
    DsMapTable.Destroy(resultMap);
  }
}

HTTP_REQ_CONTEXT* PostAsyncEventWithBuffer(int32_t map, int32_t bufferIndex, int subtype) {
  auto* request = new PostedEventRequest({map, subtype, bufferIndex}, ProcessPostedEvent, CleanupPostedEvent);
  // Set after the constructor released the lock: a pass that runs in
  // between sees status 1 and delivers the event one frame later.
  MutexLock lock(HttpMutex());
  request->status = kAsyncStatusDone;
  return request;
}

HTTP_REQ_CONTEXT* PostAsyncEvent(int32_t map, int subtype) { return PostAsyncEventWithBuffer(map, -1, subtype); }

void RemoveHttpRequest(HTTP_REQ_CONTEXT* request) {
  MutexLock lock(HttpMutex());
  Unlink(request);
  delete request;
}

bool CompleteAsyncRequest(int32_t id, int32_t httpStatus, uint8_t* buffer, int32_t capacity, int32_t receivedLength) {
  MutexLock lock(HttpMutex());
  HTTP_REQ_CONTEXT* request = FindById(id);
  if (request == nullptr) return false;
  request->httpStatus = httpStatus;
  if (request->buffer != buffer) MEM_FREE(request->buffer);
  request->buffer = buffer;
  request->bufferCapacity = capacity;
  request->receivedLength = receivedLength;
  request->status = kAsyncStatusDone;
  return true;
}

int32_t AsyncRequestNextId() {
  MutexLock lock(HttpMutex());
  return nextRequestId;
}

int32_t TakeAsyncRequestId() {
  MutexLock lock(HttpMutex());
  return nextRequestId++;
}

HTTP_REQ_CONTEXT* FindLastAsyncRequest(bool (*match)(const HTTP_REQ_CONTEXT& request)) {
  MutexLock lock(HttpMutex());
  HTTP_REQ_CONTEXT* found = nullptr;
  for (HTTP_REQ_CONTEXT* request = requestList; request != nullptr; request = request->next) {
    if (request->active && match(*request)) found = request;
  }
  return found;
}

int32_t CountAsyncRequests() {
  MutexLock lock(HttpMutex());
  int32_t count = 0;
  for (HTTP_REQ_CONTEXT* request = requestList; request != nullptr; request = request->next) ++count;
  return count;
}

void ProcessAsyncEvents() {
  // Before any lock: reaping marks requests finished and may start one.
  ReapHttpThreads();
  MutexLock httpLock(HttpMutex());
  DsMutexLock dsLock;
  HTTP_REQ_CONTEXT* previous = nullptr;
  HTTP_REQ_CONTEXT* request = requestList;
  while (request != nullptr) {
    HTTP_REQ_CONTEXT* following = request->next;
    if (!request->active) {
      previous = request;
      request = following;
      continue;
    }
    if (request->step != nullptr) request->step(request);
    if (request->status == kAsyncStatusDownloading && request->process != nullptr) {
      ReportProgress(*request);
    } else if (request->status == kAsyncStatusDone) {
      if (previous != nullptr) {
        previous->next = request->next;
      } else {
        requestList = request->next;
      }
      request->next = nullptr;
      Deliver(request);
      // A handler may have changed the list: start again at the head.
      previous = nullptr;
      request = requestList;
      continue;
    }
    previous = request;
    request = following;
  }
}

void DropAsyncRequests() {
  HttpStopTransfers();
  MutexLock lock(HttpMutex());
  while (requestList != nullptr) {
    HTTP_REQ_CONTEXT* request = requestList;
    requestList = request->next;
    delete request;
  }
}

void ForgetAsyncEventMaps() { AsyncLoadMapId = -1; }

void PerformAsyncOtherEvent(int subtype) {
  if (eventObserver != nullptr) eventObserver(subtype, AsyncLoadMapId);
  PerformEventAll(ev_other, subtype);
}

void SetAsyncEventObserver(AsyncEventObserver observer) { eventObserver = observer; }
