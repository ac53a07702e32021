#include "runtime/Run/AsyncEventSeam.h"

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Run/AsyncEventMapsSeam.h"

namespace {

HTTP_REQ_CONTEXT* requestList = nullptr;
int32_t nextRequestId = 0;
AsyncEventObserver eventObserver = nullptr;

Mutex& HttpMutex() {
  static Mutex lock("HttpMutex");
  return lock;
}

void Unlink(HTTP_REQ_CONTEXT* request) {
  for (HTTP_REQ_CONTEXT** link = &requestList; *link != nullptr; link = &(*link)->next) {
    if (*link == request) {
      *link = request->next;
      return;
    }
  }
}

// Completion, event and clean-up of a request that is done.
void FinishRequest(HTTP_REQ_CONTEXT* request) {
  Unlink(request);
  int32_t map = -1;
  const int subtype = request->completion != nullptr ? request->completion(request, request->payload, &map) : 0;
  if (subtype >= 60) {
    AsyncLoadMapId = map;
    PerformAsyncOtherEvent(subtype);
    AsyncLoadMapId = -1;
  }
  if (map >= 0) DsMapTable.Destroy(map);
  if (request->bufferIndex >= 0) Buffer_Free(request->bufferIndex);
  delete request;
}

// A result that is ready when posted.
struct PostedEvent final : HTTP_REQ_CONTEXT {
  PostedEvent(int32_t map, int32_t subtype) : HTTP_REQ_CONTEXT(nullptr, Complete), map(map), subtype(subtype) {
    status = kAsyncRequestDone;
  }
  static int Complete(HTTP_REQ_CONTEXT* request, void*, int32_t* map) {
    const PostedEvent* posted = static_cast<PostedEvent*>(request);
    *map = posted->map;
    return posted->subtype;
  }
  int32_t map;
  int32_t subtype;
};

}  // namespace

void ForgetAsyncEventMaps() {}

// Posted results form a queue: each goes to the tail of the list (which the
// pass walks from the head), so two posted in one step run in that order.
void PostAsyncEvent(int32_t map, int32_t subtype) {
  PostedEvent* posted = new PostedEvent(map, subtype);
  MutexLock lock(HttpMutex());
  Unlink(posted);
  HTTP_REQ_CONTEXT** tail = &requestList;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = posted;
  posted->next = nullptr;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(Worker worker, Completion completion)
    : worker(worker), completion(completion) {
  MutexLock lock(HttpMutex());
  id = nextRequestId++;
  next = requestList;
  requestList = this;
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() = default;

int32_t AsyncRequestNextId() { return nextRequestId; }

int32_t CountAsyncRequests() {
  int32_t count = 0;
  for (HTTP_REQ_CONTEXT* request = requestList; request != nullptr; request = request->next) ++count;
  return count;
}

void ProcessAsyncEvents() {
  MutexLock httpLock(HttpMutex());
  DsMutexLock dsLock;
  HTTP_REQ_CONTEXT* request = requestList;
  while (request != nullptr) {
    HTTP_REQ_CONTEXT* following = request->next;
    if (request->worker != nullptr) request->worker(request);
    if (request->status == kAsyncRequestDone) FinishRequest(request);
    request = following;
  }
}

void DropAsyncRequests() {
  MutexLock lock(HttpMutex());
  while (requestList != nullptr) {
    HTTP_REQ_CONTEXT* request = requestList;
    requestList = request->next;
    delete request;
  }
}

void PerformAsyncOtherEvent(int subtype) {
  if (eventObserver != nullptr) eventObserver(subtype, AsyncLoadMapId);
}

void SetAsyncEventObserver(AsyncEventObserver observer) { eventObserver = observer; }
