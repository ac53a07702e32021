// SEAM: a request list that keeps requests without running them.
#include "runtime/Networking/HttpSeam.h"

#include <cstring>
#include <utility>

namespace {

int32_t NextRequestId = 0;
bool ErrorLogEnabled = false;

int32_t StartRequest(HttpRequest request) {
  request.id = NextRequestId++;
  HttpPendingRequests().push_back(std::move(request));
  return HttpPendingRequests().back().id;
}

}  // namespace

int32_t HttpNextRequestId() { return NextRequestId; }
void HttpEnableErrorLog() { ErrorLogEnabled = true; }
bool HttpErrorLogEnabled() { return ErrorLogEnabled; }

int32_t HttpGetRequest(const char* url, HttpCompletion completion, HttpCleanup cleanup, void* data) {
  return HttpFullRequest(url, "GET", "", nullptr, completion, cleanup, data, -1);
}

int32_t HttpPostRequest(const char* url, const char* body, HttpCompletion completion, HttpCleanup cleanup,
                        void* data) {
  return HttpFullRequest(url, "POST", "", reinterpret_cast<const uint8_t*>(body), completion, cleanup, data, -1);
}

int32_t HttpFullRequest(const char* url, const char* method, const char* headers, const uint8_t* body,
                        HttpCompletion completion, HttpCleanup cleanup, void* data, int64_t bodyLength) {
  HttpRequest request;
  request.url = url != nullptr ? url : "";
  request.method = method != nullptr ? method : "GET";
  request.headers = headers != nullptr ? headers : "";
  request.hasBody = body != nullptr;
  if (request.hasBody) {
    const int64_t length = bodyLength >= 0 ? bodyLength : int64_t(std::strlen(reinterpret_cast<const char*>(body)));
    request.body.assign(body, body + length);
  }
  request.completion = completion;
  request.cleanup = cleanup;
  request.completionData = data;
  return StartRequest(std::move(request));
}

std::vector<HttpRequest>& HttpPendingRequests() {
  static std::vector<HttpRequest> requests;
  return requests;
}

void HttpClearPendingRequests() {
  for (HttpRequest& request : HttpPendingRequests()) {
    if (request.cleanup != nullptr) request.cleanup(request.completionData);
  }
  HttpPendingRequests().clear();
}
