// The asynchronous request list: every piece of work that finishes outside
// the game's own code (buffer saves and loads, HTTP transfers, dialogs,
// store callbacks, audio and system notices) reaches the game through it.
// Once per step the asynchronous pass hands each finished request's result
// map to the Other event of the request's subtype through async_load, then
// destroys the map and the request.
//
// Locks: "HttpMutex" guards the list, the links, the id counter and the
// result fields that main-thread producers write; the pass holds it and
// then DsMutex for its whole walk. Both are re-entrant for their holder, so
// an event handler may start requests and make maps while the pass runs.
#pragma once

#include <cstdint>

// Request states. The pass acts on kAsyncStatusDownloading (progress
// events) and kAsyncStatusDone only; every other value means not finished.
constexpr int32_t kAsyncStatusCreated = 1;
constexpr int32_t kAsyncStatusDownloading = 3;
constexpr int32_t kAsyncStatusDone = 7;
// Older name kept by the buffer module.
constexpr int32_t kAsyncRequestDone = kAsyncStatusDone;

// Asynchronous event subtypes (Other event numbers) the pass delivers.
constexpr int kAsyncEventHttp = 62;
constexpr int kAsyncEventDialog = 63;
constexpr int kAsyncEventCloud = 67;
constexpr int kAsyncEventNetworking = 68;
constexpr int kAsyncEventStore = 69;
constexpr int kAsyncEventSaveLoad = 72;
constexpr int kAsyncEventSystem = 75;

// One pending request. Derived records add their own fields and free them
// in their destructors.
class HTTP_REQ_CONTEXT {
 public:
  // Turns a finished request into a result map (its index into *map, or
  // left -1) and answers the event subtype; below 60 runs no event.
  using ProcessCallback = int (*)(HTTP_REQ_CONTEXT* request, void* payload, int32_t* map);
  // Releases what the payload owns after delivery.
  using CleanupCallback = void (*)(HTTP_REQ_CONTEXT* request);
  // Called by every pass while the request is listed.
  using StepCallback = void (*)(HTTP_REQ_CONTEXT* request);

  // Takes the next id and links the request: at the end of the list when
  // `appendAtEnd` is set (posted events), else at the head (HTTP requests,
  // dialogs). A buffer of `bufferSize` bytes (each 0xFF) is made when the
  // size is above 0; a new empty ds map becomes the result map.
  HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, ProcessCallback process, CleanupCallback cleanup,
                   void* payload, bool appendAtEnd);
  // Frees the url and the buffer and destroys the result map. Does not
  // unlink: whoever deletes a listed request unlinks it first.
  virtual ~HTTP_REQ_CONTEXT();
  HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
  HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

  HTTP_REQ_CONTEXT* next = nullptr;
  bool active = true;
  int32_t status = kAsyncStatusCreated;
  ProcessCallback process = nullptr;
  CleanupCallback cleanup = nullptr;
  StepCallback step = nullptr;
  void* payload = nullptr;
  char* url = nullptr;
  int32_t id = -1;
  int32_t httpStatus = 200;
  int32_t resultMap = -1;
  uint8_t* buffer = nullptr;  // memory-manager block, owned
  int32_t bufferCapacity = 0;
  int32_t receivedLength = 0;
  int32_t contentLength = -1;
};

// Posts a ready-made map as an event of the subtype, delivered by the next
// pass after the requests posted before it. Callable from any thread; the
// map belongs to the list from now on.
HTTP_REQ_CONTEXT* PostAsyncEvent(int32_t map, int subtype);
// The same with a buffer that is freed with the request (captured audio).
HTTP_REQ_CONTEXT* PostAsyncEventWithBuffer(int32_t map, int32_t bufferIndex, int subtype);
// Unlinks and deletes a request without any callback or event.
void RemoveHttpRequest(HTTP_REQ_CONTEXT* request);
// Completion by id: writes the result fields of the listed request with
// that id and marks it finished. The buffer (a memory-manager block, or
// null) is taken over. False, taking nothing, when no request has the id.
bool CompleteAsyncRequest(int32_t id, int32_t httpStatus, uint8_t* buffer, int32_t capacity,
                          int32_t receivedLength);

// The id the next request will take (built-ins that start a request answer
// it), and taking one without a request.
int32_t AsyncRequestNextId();
int32_t TakeAsyncRequestId();
// The last listed active request that `match` accepts (the oldest, since
// requests are pushed at the head), or null. Taken under HttpMutex.
HTTP_REQ_CONTEXT* FindLastAsyncRequest(bool (*match)(const HTTP_REQ_CONTEXT& request));
// The listed requests (diagnostics, tests).
int32_t CountAsyncRequests();

// The asynchronous pass of the step.
void ProcessAsyncEvents();
// Stops running HTTP transfers, then empties the list without running any
// callback (shut-down, tests).
void DropAsyncRequests();
// async_load and the networking event's map back to -1 once every data
// structure has been destroyed.
void ForgetAsyncEventMaps();

// Runs the Other event of an asynchronous subtype on every instance that
// has it, with async_load as it stands.
void PerformAsyncOtherEvent(int subtype);
// Sees every event the pass runs (with async_load's map); tests and tools.
using AsyncEventObserver = void (*)(int subtype, int32_t asyncLoadMap);
void SetAsyncEventObserver(AsyncEventObserver observer);
