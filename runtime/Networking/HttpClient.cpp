#include "runtime/Networking/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "host/inet/HostHttp.h"
#include "host/win32/HostThread.h"
#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

// Neither an announced length nor the bytes that arrive may make the
// buffer grow without bound: an announced length only sizes the buffer up
// to this, and a body past the largest size ends the transfer.
constexpr int64_t kLargestAnnouncedPreallocation = 64 << 20;
constexpr int64_t kLargestBody = int64_t(1) << 30;

enum class RequestKind { Get, FormPost, Full };

class HttpRequestContext final : public HTTP_REQ_CONTEXT {
 public:
  HttpRequestContext(const char* url, RequestKind kind, HttpCompletion completion, HttpCleanup cleanup, void* data)
      : HTTP_REQ_CONTEXT(url, kHttpInitialBuffer, Process, nullptr, nullptr, false),
        kind(kind), completion(completion), cleanupData(cleanup), completionData(data) {}
  // Runs the completion data's clean-up however the request goes: delivered
  // or dropped unrun.
  ~HttpRequestContext() override {
    if (cleanupData != nullptr) cleanupData(completionData);
  }

  const RequestKind kind;
  std::string verb = "GET";
  std::string headers;
  // The body to send, kept apart from the receive buffer: a server may
  // answer before it has read the whole body.
  std::vector<uint8_t> body;
  bool hasBody = false;
  std::string errorText;
  HttpCompletion completion;
  HttpCleanup cleanupData;
  void* completionData;
  std::atomic<bool> ended{false};
  std::atomic<bool> stop{false};

 private:
  static int Process(HTTP_REQ_CONTEXT* base, void*, int32_t* map) {
    auto* request = static_cast<HttpRequestContext*>(base);
    if (request->completion == nullptr) return 0;
    HttpResponse response;
    response.id = request->id;
    response.url = request->url != nullptr ? request->url : "";
    response.httpStatus = request->httpStatus;
    response.responseHeadersMap = request->resultMap;
    response.data = request->buffer;
    response.length = request->receivedLength;
    response.completionData = request->completionData;
    return request->completion(response, map);
  }
};

struct WorkerSlot {
  HostThread* thread;
  HttpRequestContext* request;
};

WorkerSlot workers[kHttpMaxWorkers];
int workerCount = 0;
std::atomic<bool> errorLogEnabled{false};

// The worker writes these while the main thread reads them for progress.
void Publish(int32_t& field, int32_t value) { std::atomic_ref<int32_t>(field).store(value, std::memory_order_release); }

void AddHeaderPair(int32_t mapIndex, const std::string& key, const std::string& value) {
  ScriptValue keyValue = MakeUndefinedValue();
  ScriptValue valueValue = MakeUndefinedValue();
  AssignValueString(keyValue, key.c_str());
  AssignValueString(valueValue, value.c_str());
  {
    DsMutexLock lock;
    if (CDS_Map* map = FindDsMap(mapIndex)) map->Add(keyValue, valueValue);
  }
  FreeValue(keyValue);
  FreeValue(valueValue);
}

// Lines split at runs of CR and LF; "Key: value" lines go into the result
// map, the first of a repeated key kept; the status line has no ": ".
void ParseResponseHeaders(HTTP_REQ_CONTEXT& request, const std::string& block) {
  size_t start = 0;
  while (start < block.size()) {
    const size_t end = std::min(block.find_first_of("\r\n", start), block.size());
    const std::string line = block.substr(start, end - start);
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) AddHeaderPair(request.resultMap, line.substr(0, colon), line.substr(colon + 2));
    start = block.find_first_not_of("\r\n", end);
    if (start == std::string::npos) break;
  }
}

bool GrowBuffer(HTTP_REQ_CONTEXT& request, int64_t capacity) {
  if (capacity <= request.bufferCapacity) return true;
  if (capacity > kLargestBody + 1) return false;
  void* grown = MEM_REALLOC(request.buffer, uint32_t(capacity));
  if (grown == nullptr) return false;
  request.buffer = static_cast<uint8_t*>(grown);
  request.bufferCapacity = int32_t(capacity);
  return true;
}

void OnHeaders(void* context, int32_t status, const std::string& block, int64_t contentLength) {
  auto& request = *static_cast<HttpRequestContext*>(context);
  request.httpStatus = status;
  ParseResponseHeaders(request, block);
  Publish(request.contentLength, int32_t(std::min<int64_t>(contentLength, INT32_MAX)));
  Publish(request.status, kAsyncStatusDownloading);
  if (contentLength > request.bufferCapacity) {
    GrowBuffer(request, std::min(contentLength, kLargestAnnouncedPreallocation) + 1);
  }
}

bool OnBody(void* context, const uint8_t* bytes, size_t size) {
  auto& request = *static_cast<HttpRequestContext*>(context);
  if (request.stop.load()) return false;
  const int64_t needed = int64_t(request.receivedLength) + int64_t(size);
  if (needed > kLargestBody) {
    request.errorText = "InternetReadFile: the response is larger than the runtime accepts\n";
    return false;
  }
  if (request.bufferCapacity - request.receivedLength < int64_t(size)) {
    const int64_t grown = std::max<int64_t>(int64_t(request.bufferCapacity) * 3 / 2, needed);
    if (!GrowBuffer(request, std::min(grown, kLargestBody + 1))) return false;
  }
  std::memcpy(request.buffer + request.receivedLength, bytes, size);
  Publish(request.receivedLength, int32_t(needed));
  return true;
}

// The opened state a request shows while it runs.
void MarkOpened(HttpRequestContext& request) {
  if (request.kind != RequestKind::Full) {
    Publish(request.status, kHttpStatusOpened);
  } else if (request.verb == "POST") {
    Publish(request.status, kHttpStatusOpenedPost);
  } else if (request.verb == "GET") {
    Publish(request.status, kHttpStatusOpened);
  }
}

int Worker(void* argument) {
  auto& request = *static_cast<HttpRequestContext*>(argument);
  MarkOpened(request);
  HostHttpTransfer transfer;
  transfer.url = request.url;
  transfer.verb = request.verb.c_str();
  transfer.headers = request.headers.c_str();
  transfer.body = request.hasBody ? request.body.data() : nullptr;
  transfer.bodyLength = request.body.size();
  transfer.acceptAnything = request.kind != RequestKind::Get && request.status != kHttpStatusOpened;
  transfer.context = &request;
  transfer.onHeaders = OnHeaders;
  transfer.onBody = OnBody;
  transfer.shouldStop = [](void* context) { return static_cast<HttpRequestContext*>(context)->stop.load(); };
  std::string error;
  const bool succeeded = HostHttpPerform(transfer, &error);
  if (!succeeded && request.errorText.empty()) request.errorText = error;
  request.ended.store(true, std::memory_order_release);
  return succeeded ? 0 : -1;
}

int32_t WaitingStatusOf(RequestKind kind) {
  switch (kind) {
    case RequestKind::FormPost: return kHttpStatusWaitingPost;
    case RequestKind::Full: return kHttpStatusWaitingFull;
    case RequestKind::Get: break;
  }
  return kHttpStatusWaitingGet;
}

// False when every slot is busy. A thread that cannot be made drops its
// request (no event follows) and still answers true.
bool StartHttpWorker(HttpRequestContext* request) {
  if (workerCount >= kHttpMaxWorkers) return false;
  int error = 0;
  bool priorityApplied = false;
  HostThread* thread = HostThreadCreate(Worker, request, HostThreadPriority::Default, &error, &priorityApplied);
  if (thread == nullptr) {
    DebugConsole->Output("Create Http Thread: %s\n", std::strerror(error));
    RemoveHttpRequest(request);
    return true;
  }
  workers[workerCount++] = {thread, request};
  return true;
}

int32_t Start(HttpRequestContext* request) {
  const int32_t id = request->id;
  if (!StartHttpWorker(request)) Publish(request->status, WaitingStatusOf(request->kind));
  return id;
}

bool IsWaiting(const HTTP_REQ_CONTEXT& request) {
  return request.status == kHttpStatusWaitingPost || request.status == kHttpStatusWaitingGet ||
         request.status == kHttpStatusWaitingFull;
}

// Requests are pushed at the head, so the last waiting one is the oldest.
void StartWaitingHttpRequest() {
  auto* request = static_cast<HttpRequestContext*>(FindLastAsyncRequest(IsWaiting));
  if (request == nullptr) return;
  request->status = kAsyncStatusCreated;
  StartHttpWorker(request);
}

void FinishSlot(int slot) {
  HttpRequestContext* request = workers[slot].request;
  int exitCode = 0;
  HostThreadJoin(workers[slot].thread, &exitCode);
  HostThreadRelease(workers[slot].thread);
  if (!request->errorText.empty() && errorLogEnabled.load()) {
    DebugConsole->Output("HttpError:%s\n", request->errorText.c_str());
  }
  Publish(request->status, kAsyncStatusDone);
  const bool wasFull = workerCount == kHttpMaxWorkers;
  workers[slot] = workers[--workerCount];
  if (wasFull) StartWaitingHttpRequest();
}

}  // namespace

int32_t HttpNextRequestId() { return AsyncRequestNextId(); }
void HttpEnableErrorLog() { errorLogEnabled.store(true); }
bool HttpErrorLogEnabled() { return errorLogEnabled.load(); }

int32_t HttpGetRequest(const char* url, HttpCompletion completion, HttpCleanup cleanup, void* data) {
  return Start(new HttpRequestContext(url, RequestKind::Get, completion, cleanup, data));
}

int32_t HttpPostRequest(const char* url, const char* body, HttpCompletion completion, HttpCleanup cleanup,
                        void* data) {
  auto* request = new HttpRequestContext(url, RequestKind::FormPost, completion, cleanup, data);
  request->verb = "POST";
  request->headers = "Content-Type: application/x-www-form-urlencoded";
  const char* text = body != nullptr ? body : "";
  request->body.assign(text, text + std::strlen(text));
  request->hasBody = true;
  return Start(request);
}

int32_t HttpFullRequest(const char* url, const char* method, const char* headers, const uint8_t* body,
                        HttpCompletion completion, HttpCleanup cleanup, void* data, int64_t bodyLength) {
  auto* request = new HttpRequestContext(url, RequestKind::Full, completion, cleanup, data);
  request->verb = method != nullptr ? method : "GET";
  request->headers = headers != nullptr ? headers : "";
  if (body != nullptr) {
    const int64_t length = bodyLength >= 0 ? bodyLength : int64_t(std::strlen(reinterpret_cast<const char*>(body)));
    request->body.assign(body, body + length);
    request->hasBody = true;
  }
  return Start(request);
}

void ReapHttpThreads() {
  int slot = 0;
  while (slot < workerCount) {
    if (workers[slot].request->ended.load(std::memory_order_acquire)) {
      FinishSlot(slot);  // the last slot moved here is looked at next
    } else {
      ++slot;
    }
  }
}

int HttpRunningTransfers() { return workerCount; }

void HttpStopTransfers() {
  for (int slot = 0; slot < workerCount; ++slot) workers[slot].request->stop.store(true);
  while (workerCount > 0) {
    WorkerSlot& last = workers[workerCount - 1];
    int exitCode = 0;
    HostThreadJoin(last.thread, &exitCode);
    HostThreadRelease(last.thread);
    Publish(last.request->status, kAsyncStatusDone);
    --workerCount;
  }
}
