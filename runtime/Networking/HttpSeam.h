// The asynchronous HTTP request list as the HTTP built-ins use it.
//
// SEAM: the requests themselves (sending, receiving, the response-header
// map, the asynchronous pass that calls the completions and hands their
// maps to the game) come with the networking module. Until then a started
// request takes its id and waits in the pending list, where nothing runs
// it; tests call the completions with responses of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the request list hands a completion once a response is complete.
struct HttpResponse {
  int32_t id = -1;
  std::string url;
  int32_t httpStatus = 0;
  int32_t responseHeadersMap = -1;  // ds_map of the response headers, -1 for none
  const uint8_t* data = nullptr;    // received bytes
  int64_t length = 0;
  void* completionData = nullptr;
};

// Builds the result map of a complete request; answers the asynchronous
// event subtype and stores the map's index in *map.
using HttpCompletion = int (*)(const HttpResponse& response, int32_t* map);
// Releases the completion data when the request goes away: once, after its
// completion ran or when it is dropped unrun.
using HttpCleanup = void (*)(void* completionData);

struct HttpRequest {
  int32_t id = -1;
  std::string url;
  std::string method;
  std::string headers;
  std::vector<uint8_t> body;
  bool hasBody = false;
  HttpCompletion completion = nullptr;
  HttpCleanup cleanup = nullptr;
  void* completionData = nullptr;
};

// The id the next request started will take.
int32_t HttpNextRequestId();
// Logs "HttpError:%s\n" for failed requests from now on.
void HttpEnableErrorLog();
bool HttpErrorLogEnabled();

// Start requests; each answers the id it took.
int32_t HttpGetRequest(const char* url, HttpCompletion completion, HttpCleanup cleanup, void* data);
int32_t HttpPostRequest(const char* url, const char* body, HttpCompletion completion, HttpCleanup cleanup,
                        void* data);
// A body of `bodyLength` bytes; -1 takes the body as a zero-terminated
// text; no body when body is null.
int32_t HttpFullRequest(const char* url, const char* method, const char* headers, const uint8_t* body,
                        HttpCompletion completion, HttpCleanup cleanup, void* data, int64_t bodyLength);

// The requests started and not yet run, oldest first.
std::vector<HttpRequest>& HttpPendingRequests();
// Drops every pending request, running its clean-up (shut-down, tests).
void HttpClearPendingRequests();
