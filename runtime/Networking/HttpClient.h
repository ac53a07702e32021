// The HTTP client: requests run on worker threads (at most eight at once,
// the rest wait listed), each an entry of the asynchronous request list
// whose buffer collects the body, whose result map collects the response
// headers and whose status tells the asynchronous pass when it is done.
#pragma once

#include <cstdint>
#include <string>

// What a finished request hands its completion.
struct HttpResponse {
  int32_t id = -1;
  std::string url;
  int32_t httpStatus = 0;
  int32_t responseHeadersMap = -1;  // ds_map of the response headers, -1 for none
  const uint8_t* data = nullptr;    // received bytes
  int64_t length = 0;
  void* completionData = nullptr;
};

// Builds the result map of a finished request; answers the asynchronous
// event subtype and stores the map's index in *map.
using HttpCompletion = int (*)(const HttpResponse& response, int32_t* map);
// Releases the completion data once, when the request goes away.
using HttpCleanup = void (*)(void* completionData);

// Request states beyond the list's own: opened (5, 6 for a general POST)
// and waiting for a worker (8 form post, 9 GET, 10 general request).
constexpr int32_t kHttpStatusOpened = 5;
constexpr int32_t kHttpStatusOpenedPost = 6;
constexpr int32_t kHttpStatusWaitingPost = 8;
constexpr int32_t kHttpStatusWaitingGet = 9;
constexpr int32_t kHttpStatusWaitingFull = 10;
constexpr int kHttpMaxWorkers = 8;
constexpr int32_t kHttpInitialBuffer = 131072;

// The id the next request started will take.
int32_t HttpNextRequestId();
// Logs "HttpError:%s\n" for failed requests from now on.
void HttpEnableErrorLog();
bool HttpErrorLogEnabled();

// Start requests; each answers the id it took.
int32_t HttpGetRequest(const char* url, HttpCompletion completion, HttpCleanup cleanup, void* data);
// A form post of a text body.
int32_t HttpPostRequest(const char* url, const char* body, HttpCompletion completion, HttpCleanup cleanup,
                        void* data);
// Any verb with header lines ("Name: value\r\n" each) and a body of
// `bodyLength` bytes; -1 takes the body as a zero-terminated text; no body
// when body is null.
int32_t HttpFullRequest(const char* url, const char* method, const char* headers, const uint8_t* body,
                        HttpCompletion completion, HttpCleanup cleanup, void* data, int64_t bodyLength);

// Called at the start of every asynchronous pass: marks the requests of
// ended workers finished and starts the oldest waiting request when a
// worker slot frees.
void ReapHttpThreads();
// Workers running now.
int HttpRunningTransfers();
// Stops every running transfer at once and waits for its worker (shut-down
// and tests); the requests stay listed.
void HttpStopTransfers();
