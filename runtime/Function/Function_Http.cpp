#include "runtime/Function/Function_Http.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// The text of a key or value: a string as it is, anything else printed.
std::string ValueText(const ScriptValue& value) {
  if (value.Kind() == KIND_STRING) return ValueStringOrEmpty(value);
  char* text = ValueToAllocatedText(value);
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

void* BufferIndexAsData(int32_t index) { return reinterpret_cast<void*>(intptr_t(index)); }
int32_t BufferIndexOfData(void* data) { return int32_t(reinterpret_cast<intptr_t>(data)); }

void FreePathData(void* data) { delete static_cast<std::string*>(data); }

// The result map's common part plus what the completion adds.
int32_t MakeResultMap(const HttpResponse& response, const DsMapPair& result, double status,
                      std::initializer_list<DsMapPair> extra) {
  std::vector<DsMapPair> pairs = {
      {"id", double(response.id), nullptr},
      {"url", 0.0, response.url.c_str()},
      result,
      {"http_status", double(response.httpStatus), nullptr},
      {"response_headers", double(response.responseHeadersMap), nullptr},
  };
  pairs.insert(pairs.end(), extra.begin(), extra.end());
  pairs.push_back({"status", status, nullptr});
  return CreateDsMapFromPairs(int32_t(pairs.size()), pairs.data());
}

// The request functions return the id they took, which is the list's next
// id read just before the start.
ScriptValue RequestIdOrRefusal(const char* url, int32_t (*start)(const char* url, void* context), void* context) {
  HttpEnableErrorLog();
  if (!HttpUrlIsAccepted(url)) return MakeRealValue(-1.0);
  return MakeRealValue(double(start(url, context)));
}

// ---------------------------------------------------------------------------
// Built-ins

void F_HttpGet(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = RequestIdOrRefusal(
      KVGS(args, 0), [](const char* url, void*) { return HttpGetRequest(url, HttpResultAsText, nullptr, nullptr); },
      nullptr);
}

void F_HttpGetFile(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* file = KVGS(args, 1);
  result = RequestIdOrRefusal(
      KVGS(args, 0),
      [](const char* url, void* context) {
        auto* path = new std::string(SaveAreaPathOf(static_cast<const char*>(context)));
        CreateParentFolder(path->c_str());
        return HttpGetRequest(url, HttpResultToFile, FreePathData, path);
      },
      const_cast<char*>(file));
}

void F_HttpPostString(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* body = KVGS(args, 1);
  result = RequestIdOrRefusal(
      KVGS(args, 0),
      [](const char* url, void* context) {
        return HttpPostRequest(url, static_cast<const char*>(context), HttpResultAsText, nullptr, nullptr);
      },
      const_cast<char*>(body));
}

struct FullRequest {
  const char* method;
  const ScriptValue* body;
  int32_t headerMap;
};

int32_t StartFullRequest(const char* url, void* context) {
  const FullRequest& request = *static_cast<FullRequest*>(context);
  if (request.body->Kind() == KIND_STRING) {
    const std::string headers = [&] {
      int64_t unused = -1;
      return HeaderMapToText(request.headerMap, &unused);
    }();
    return HttpFullRequest(url, request.method, headers.c_str(),
                           reinterpret_cast<const uint8_t*>(ValueStringOrEmpty(*request.body)), HttpResultAsText,
                           nullptr, nullptr, -1);
  }
  const int32_t index = TruncateToInt32(ValueToReal(*request.body));
  IBuffer* buffer = GetBufferByIndex(index);
  int64_t contentLength = (buffer != nullptr && buffer->usedSize > 0) ? buffer->usedSize : -1;
  const std::string headers = HeaderMapToText(request.headerMap, &contentLength);
  if (buffer == nullptr) {
    // No text and no buffer: nowhere to put the response but a text.
    return HttpFullRequest(url, request.method, headers.c_str(), nullptr, HttpResultAsText, nullptr, nullptr, -1);
  }
  if (buffer->usedSize > 0) {
    const int64_t length = std::min<int64_t>(std::max<int64_t>(contentLength, 0), buffer->usedSize);
    return HttpFullRequest(url, request.method, headers.c_str(), buffer->data, HttpResultAsText, nullptr, nullptr,
                           length);
  }
  return HttpFullRequest(url, request.method, headers.c_str(), nullptr, HttpResultToBuffer, nullptr,
                         BufferIndexAsData(index), -1);
}

void F_HttpRequest(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* url = KVGS(args, 0);
  FullRequest request{KVGS(args, 1), &args[3], KVGI32(args, 2)};
  result = RequestIdOrRefusal(url, StartFullRequest, &request);
}

void F_HttpGetRequestCrossorigin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueString(result, "");
}

void F_HttpSetRequestCrossorigin(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

}  // namespace

bool HttpUrlIsAccepted(const char* url) {
  return url != nullptr && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

std::string HeaderMapToText(int32_t index, int64_t* contentLength) {
  DsMutexLock lock;
  const CDS_Map* map = FindDsMap(index);
  std::string text;
  if (map == nullptr) return text;
  map->ForEachEntry([&](const MapEntry& entry) {
    const std::string key = ValueText(entry.key);
    text += key;
    text += ": ";
    if (key == "Content-Length") {
      // Never announce more than the body holds, nor a negative length.
      const int64_t stated = std::max<int64_t>(ValueToInt64(entry.value), 0);
      if (*contentLength < 0 || stated < *contentLength) *contentLength = stated;
      text += std::to_string(*contentLength);
    } else {
      text += ValueText(entry.value);
    }
    text += "\r\n";
  });
  return text;
}

int HttpResultAsText(const HttpResponse& response, int32_t* map) {
  const std::string received(reinterpret_cast<const char*>(response.data), response.data ? size_t(response.length) : 0);
  *map = MakeResultMap(response, {"result", 0.0, received.c_str()}, response.length > 0 ? 0.0 : -1.0, {});
  return kHttpEventSubtype;
}

int HttpResultToFile(const HttpResponse& response, int32_t* map) {
  const auto* path = static_cast<const std::string*>(response.completionData);
  const std::string target = path != nullptr ? *path : std::string();
  const bool written = !target.empty() && SaveFileDataToPath(target.c_str(), response.data, response.length);
  *map = MakeResultMap(response, {"result", 0.0, target.c_str()}, written ? 0.0 : -1.0, {});
  return kHttpEventSubtype;
}

int HttpResultToBuffer(const HttpResponse& response, int32_t* map) {
  // The buffer is found again by index: the game may have deleted it while
  // the request ran.
  IBuffer* buffer = GetBufferByIndex(BufferIndexOfData(response.completionData));
  double position = -1.0;
  bool stored = false;
  if (buffer != nullptr) {
    position = buffer->position;
    if (response.data != nullptr && response.length > 0) {
      const int64_t end = IBuffer_CopyRange(buffer, response.data, response.length, 0, response.length,
                                            buffer->position, true, buffer->kind == eBuffer_Wrap, false);
      if (end >= 0) {
        buffer->Seek(eBuffer_SeekStart, int32_t(end));
        position = buffer->position;
        stored = true;
      }
    }
  }
  const double received = double(response.length > 0 ? response.length : 0);
  *map = MakeResultMap(response, {"result", position, nullptr}, stored ? 0.0 : -1.0,
                       {{"contentLength", received, nullptr}, {"sizeDownloaded", received, nullptr}});
  return kHttpEventSubtype;
}

void RegisterHttpFunctions() {
  AddBuiltinFunction("http_get", F_HttpGet, 1, 0);
  AddBuiltinFunction("http_get_file", F_HttpGetFile, 2, 0);
  AddBuiltinFunction("http_post_string", F_HttpPostString, 2, 0);
  AddBuiltinFunction("http_request", F_HttpRequest, 4, 0);
  AddBuiltinFunction("http_get_request_crossorigin", F_HttpGetRequestCrossorigin, 0, 0);
  AddBuiltinFunction("http_set_request_crossorigin", F_HttpSetRequestCrossorigin, 1, 0);
}
