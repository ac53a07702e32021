// The HTTP built-ins: which URLs start a request, what the request carries,
// and the result maps their completions build.
#include <filesystem>
#include <string>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Http.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

class HttpBuiltinsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    RegisterDsBuiltinsOnce();
    ResetDsTables();
    int index = -1;
    if (!FindFunctionIndex("http_get", &index)) RegisterHttpFunctions();
    HttpClearPendingRequests();
  }
  void TearDown() override {
    HttpClearPendingRequests();
    ResetDsTables();
    Buffer_DeleteAll();
    FileTest::TearDown();
  }

  static const HttpRequest& LastRequest() { return HttpPendingRequests().back(); }

  // Runs the last request's completion on a response of the given bytes.
  static int32_t Complete(const std::string& bytes) {
    const HttpRequest& request = LastRequest();
    HttpResponse response;
    response.id = request.id;
    response.url = request.url;
    response.httpStatus = 200;
    response.data = reinterpret_cast<const uint8_t*>(bytes.data());
    response.length = int64_t(bytes.size());
    response.completionData = request.completionData;
    int32_t map = -1;
    EXPECT_EQ(request.completion(response, &map), kHttpEventSubtype);
    return map;
  }
  static const ScriptValue* Field(int32_t map, const char* key) {
    ScopedValue name(key);
    const MapEntry* entry = FindDsMap(map)->Find(name.value);
    return entry != nullptr ? &entry->value : nullptr;
  }
  static double Number(int32_t map, const char* key) {
    const ScriptValue* value = Field(map, key);
    return value != nullptr ? value->real : -999.0;
  }
  static std::string Text(int32_t map, const char* key) {
    const ScriptValue* value = Field(map, key);
    return value != nullptr ? TextOf(*value) : "<absent>";
  }
};

TEST_F(HttpBuiltinsTest, OnlyLowerCaseHttpSchemesStartARequest) {
  const std::pair<const char*, bool> urls[] = {
      {"http://example.com/", true}, {"https://example.com/a?b=c", true}, {"HTTP://example.com/", false},
      {"Https://example.com/", false}, {"ftp://example.com/", false}, {"example.com", false}, {"", false},
  };
  for (const auto& [url, accepted] : urls) {
    const int32_t next = HttpNextRequestId();
    const double id = CallBuiltin("http_get", {url}).Real();
    EXPECT_EQ(id, accepted ? next : -1.0) << url;
    EXPECT_EQ(HttpNextRequestId(), accepted ? next + 1 : next) << url;
  }
  EXPECT_TRUE(HttpErrorLogEnabled());
  EXPECT_EQ(CallBuiltin("http_get_request_crossorigin", {}).Text(), "");
}

TEST_F(HttpBuiltinsTest, TextResultsCarryTheReceivedTextAndStatus) {
  CallBuiltin("http_post_string", {"http://host/post", "a=1&b=2"});
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(std::string(LastRequest().body.begin(), LastRequest().body.end()), "a=1&b=2");

  const int32_t map = Complete("hello");
  EXPECT_EQ(Number(map, "id"), LastRequest().id);
  EXPECT_EQ(Text(map, "url"), "http://host/post");
  EXPECT_EQ(Text(map, "result"), "hello");
  EXPECT_EQ(Number(map, "http_status"), 200.0);
  EXPECT_EQ(Number(map, "status"), 0.0);
  EXPECT_EQ(Number(Complete(""), "status"), -1.0);
}

TEST_F(HttpBuiltinsTest, GetFileWritesIntoTheSaveArea) {
  CallBuiltin("http_get_file", {"http://host/file", "downloads/page.html"});
  const std::string path = Save() + "downloads/page.html";
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "save" / "downloads"));
  const int32_t map = Complete("<html/>");
  EXPECT_EQ(Text(map, "result"), path);
  EXPECT_EQ(Number(map, "status"), 0.0);
  EXPECT_EQ(ReadFileBytes(path), "<html/>");

  CallBuiltin("http_get_file", {"http://host/file", (Outside() + "x.html").c_str()});
  EXPECT_EQ(Number(Complete("data"), "status"), -1.0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "x.html"));
}

TEST_F(HttpBuiltinsTest, ContentLengthHeaderBoundsTheBufferBody) {
  const int32_t buffer = CreateBuffer(100, eBuffer_Fixed, 1);
  const std::string bytes(100, 'b');
  IBuffer_WriteBytes(GetBufferByIndex(buffer), bytes.data(), 1, 100);
  const int32_t headers = CreateDsMapDirect();
  DsMapAddString(headers, "Content-Length", "10");
  CallBuiltin("http_request", {"https://host/up", "PUT", headers, buffer});
  EXPECT_EQ(LastRequest().method, "PUT");
  EXPECT_EQ(LastRequest().headers, "Content-Length: 10\r\n");
  EXPECT_EQ(LastRequest().body.size(), 10u);

  // A stated length beyond the data is lowered to what the buffer holds.
  const int32_t big = CreateDsMapDirect();
  DsMapAddReal(big, "Content-Length", 5000);
  DsMapAddString(big, "X-Key", "v");
  CallBuiltin("http_request", {"https://host/up", "POST", big, buffer});
  EXPECT_NE(LastRequest().headers.find("Content-Length: 100\r\n"), std::string::npos);
  EXPECT_NE(LastRequest().headers.find("X-Key: v\r\n"), std::string::npos);
  EXPECT_EQ(LastRequest().body.size(), 100u);
}

TEST_F(HttpBuiltinsTest, TextBodiesAndInvalidHeaderMaps) {
  CallBuiltin("http_request", {"http://host/", "POST", -1, "{ }"});
  EXPECT_EQ(LastRequest().headers, "");
  EXPECT_EQ(std::string(LastRequest().body.begin(), LastRequest().body.end()), "{ }");
  EXPECT_EQ(Text(Complete("ok"), "result"), "ok");
  EXPECT_EQ(CallBuiltin("http_request", {"gopher://host/", "GET", -1, "x"}).Real(), -1.0);
}

TEST_F(HttpBuiltinsTest, EmptyBuffersReceiveTheResponseAtTheirPosition) {
  const int32_t buffer = CreateBuffer(4, eBuffer_Grow, 1);
  GetBufferByIndex(buffer)->Seek(eBuffer_SeekStart, 2);
  CallBuiltin("http_request", {"http://host/get", "GET", -1, buffer});
  EXPECT_FALSE(LastRequest().hasBody);
  const int32_t map = Complete("abcdef");
  IBuffer* target = GetBufferByIndex(buffer);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(target->data) + 2, 6), "abcdef");
  EXPECT_EQ(target->position, 8);
  EXPECT_EQ(Number(map, "result"), 8.0);
  EXPECT_EQ(Number(map, "contentLength"), 6.0);
  EXPECT_EQ(Number(map, "sizeDownloaded"), 6.0);
  EXPECT_EQ(Number(map, "status"), 0.0);
}

TEST_F(HttpBuiltinsTest, ABufferDeletedDuringTheRequestIsNotWritten) {
  const int32_t buffer = CreateBuffer(4, eBuffer_Grow, 1);
  CallBuiltin("http_request", {"http://host/get", "GET", -1, buffer});
  Buffer_Free(buffer);
  const int32_t map = Complete("late bytes");
  EXPECT_EQ(Number(map, "status"), -1.0);
  EXPECT_EQ(Number(map, "result"), -1.0);
}

}  // namespace
