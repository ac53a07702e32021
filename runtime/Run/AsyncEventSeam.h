// The asynchronous request list and its pass: work that finishes later
// (buffer saves and loads, and in time the networking requests) reaches the
// game as an asynchronous Other event with async_load holding a result map.
//
// SEAM: the request list, the asynchronous pass of each step and the event
// dispatch belong to the networking and frame-loop modules. Until they land
// this file keeps the smallest working list: requests join it, and
// ProcessAsyncEvents (which the frame loop will call once per step) runs
// them; PerformAsyncOtherEvent only hands the event to an observer that
// tests install.
#pragma once

#include <cstdint>

// Sets the map index of the current asynchronous event (the value of
// async_load) and the networking event's reusable map index to -1; called
// once every data structure has been destroyed at shut-down.
void ForgetAsyncEventMaps();

// Status of a request whose work is done.
constexpr int32_t kAsyncRequestDone = 7;

// One asynchronous request. The constructor, under "HttpMutex", puts it at
// the head of the list with status 1 and the next request id.
class HTTP_REQ_CONTEXT {
 public:
  // Called every pass while the request is listed.
  using Worker = void (*)(HTTP_REQ_CONTEXT* request);
  // Called once the status is kAsyncRequestDone: builds the result map
  // (its index into *map) and answers the event subtype (60 or more runs an
  // asynchronous event).
  using Completion = int (*)(HTTP_REQ_CONTEXT* request, void* payload, int32_t* map);

  HTTP_REQ_CONTEXT(Worker worker, Completion completion);
  virtual ~HTTP_REQ_CONTEXT();
  HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
  HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

  HTTP_REQ_CONTEXT* next = nullptr;
  int32_t status = 1;
  int32_t id = -1;
  int32_t bufferIndex = -1;  // a buffer the pass deletes after the event; -1 for none
  Worker worker = nullptr;
  Completion completion = nullptr;
  void* payload = nullptr;
};

// Queues a ready result map: the next asynchronous pass runs the Other
// event of the subtype (75 for system events such as a gamepad found or
// lost) with async_load holding the map, then destroys the map.
void PostAsyncEvent(int32_t map, int32_t subtype);

// The id the next request will take.
int32_t AsyncRequestNextId();
// The requests in the list, newest first.
int32_t CountAsyncRequests();

// The asynchronous pass: under "HttpMutex" and then "DsMutex", runs every
// listed request's worker; a request that is done is unlinked, its
// completion builds the result map, the event runs with async_load set to
// the map, then the map is destroyed, a buffer the request carries is
// deleted and the request is deleted.
void ProcessAsyncEvents();
// Deletes every request unrun (shut-down, tests).
void DropAsyncRequests();

// Runs the Other event of the subtype (72 ev_save_load, ...) on the
// instances that define it; async_load holds the result map meanwhile.
void PerformAsyncOtherEvent(int subtype);
// Until the event dispatch lands: sees every event PerformAsyncOtherEvent
// runs, with the map index of async_load. Null for none.
using AsyncEventObserver = void (*)(int subtype, int32_t asyncLoadMap);
void SetAsyncEventObserver(AsyncEventObserver observer);
