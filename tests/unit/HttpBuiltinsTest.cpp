// The HTTP built-ins against a real server on the loopback interface: what
// each request carries on the wire, the result maps of the asynchronous HTTP
// event, downloads into the sandbox and buffers, the bound on waiting
// transfers and redirects, and failures.
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Http.h"
#include "runtime/IO/AsyncRequests.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "host/inet/HostHttp.h"
#include "tests/unit/LoopbackHttpServer.h"

namespace {

// A result map as it stood while its event ran.
struct SeenMap {
  std::map<std::string, std::string> texts;
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> responseHeaders;
  std::string Text(const std::string& key) const { return texts.count(key) ? texts.at(key) : "<absent>"; }
  double Number(const std::string& key) const { return numbers.count(key) ? numbers.at(key) : -999.0; }
};
std::vector<SeenMap> seenMaps;

void Snapshot(int32_t index, std::map<std::string, std::string>* texts, std::map<std::string, double>* numbers) {
  const CDS_Map* map = FindDsMap(index);
  if (map == nullptr) return;
  map->ForEachEntry([&](const MapEntry& entry) {
    const std::string key = TextOf(entry.key);
    if (entry.value.Kind() == KIND_STRING) {
      (*texts)[key] = TextOf(entry.value);
    } else if (numbers != nullptr) {
      (*numbers)[key] = entry.value.real;
    }
  });
}

void RecordHttpEvent(int subtype, int32_t map) {
  if (subtype != kHttpEventSubtype) return;
  SeenMap seen;
  Snapshot(map, &seen.texts, &seen.numbers);
  if (seen.numbers.count("status") && seen.numbers["status"] == 1.0) return;  // progress report
  if (seen.numbers.count("response_headers")) {
    Snapshot(int32_t(seen.numbers["response_headers"]), &seen.responseHeaders, nullptr);
  }
  seenMaps.push_back(seen);
}

class HttpBuiltinsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    RegisterDsBuiltinsOnce();
    ResetDsTables();
    int index = -1;
    if (!FindFunctionIndex("http_get", &index)) RegisterHttpFunctions();
    DropAsyncRequests();
    seenMaps.clear();
    SetAsyncEventObserver(RecordHttpEvent);
  }
  void TearDown() override {
    DropAsyncRequests();
    SetAsyncEventObserver(nullptr);
    ResetDsTables();
    Buffer_DeleteAll();
    FileTest::TearDown();
  }

  // Runs asynchronous passes until `count` results arrived (or ten seconds).
  static void WaitForResults(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seenMaps.size() < count && std::chrono::steady_clock::now() < deadline) {
      ProcessAsyncEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(seenMaps.size(), count);
  }
  static const SeenMap& ResultOf(const CallResult& call) {
    WaitForResults(1);
    EXPECT_EQ(seenMaps.back().Number("id"), call.Real());
    return seenMaps.back();
  }

  LoopbackHttpServer server_{[](const RecordedHttpRequest& request) {
    return LoopbackHttpServer::Response(200, "answer to " + request.path,
                                        "X-Twice: first\r\nX-Twice: second\r\n");
  }};
};

// Port 443 speaks TLS whatever scheme the address names.
TEST(HostHttpTest, PlainAddressesOnPort443AreOpenedSecurely) {
  const struct {
    const char* url;
    const char* opened;
  } cases[] = {
      {"http://example.org:443/a?b=1", "https://example.org"},
      {"http://example.org/a", "http://example.org/a"},
      {"https://example.org:8443/a", "https://example.org:8443/a"},
      {"http://example.org:4430/a", "http://example.org:4430/a"},
      {"not an address", "not an address"},
  };
  for (const auto& c : cases) {
    const std::string opened = HostHttpEffectiveUrl(c.url);
    EXPECT_EQ(opened.rfind(c.opened, 0), 0u) << c.url << " -> " << opened;
  }
  EXPECT_NE(HostHttpEffectiveUrl("http://example.org:443/a?b=1").find("/a?b=1"), std::string::npos);
}

TEST_F(HttpBuiltinsTest, OnlyLowerCaseHttpSchemesStartARequest) {
  const std::string host = "127.0.0.1:" + std::to_string(server_.port()) + "/";
  const std::pair<std::string, bool> urls[] = {
      {"http://" + host, true},   {"HTTP://" + host, false}, {"Https://" + host, false},
      {"ftp://" + host, false},   {host, false},             {"", false},
  };
  for (const auto& [url, accepted] : urls) {
    const int32_t next = HttpNextRequestId();
    const double id = CallBuiltin("http_get", {url.c_str()}).Real();
    EXPECT_EQ(id, accepted ? next : -1.0) << url;
    EXPECT_EQ(HttpNextRequestId(), accepted ? next + 1 : next) << url;
  }
  EXPECT_TRUE(HttpErrorLogEnabled());
  EXPECT_EQ(CallBuiltin("http_get_request_crossorigin", {}).Text(), "");
}

TEST_F(HttpBuiltinsTest, GetDeliversTheBodyStatusAndFirstOfRepeatedHeaders) {
  const CallResult call = CallBuiltin("http_get", {server_.Url("/page?x=1").c_str()});
  const SeenMap& result = ResultOf(call);
  EXPECT_EQ(result.Text("url"), server_.Url("/page?x=1"));
  EXPECT_EQ(result.Text("result"), "answer to /page?x=1");
  EXPECT_EQ(result.Number("http_status"), 200.0);
  EXPECT_EQ(result.Number("status"), 0.0);
  EXPECT_EQ(result.responseHeaders.at("X-Twice"), "first");
  EXPECT_EQ(result.responseHeaders.at("Content-Length"), "19");

  const RecordedHttpRequest sent = server_.Requests().at(0);
  EXPECT_EQ(sent.method, "GET");
  EXPECT_NE(sent.headers.find("User-Agent: Tessary HTTP"), std::string::npos);
}

TEST_F(HttpBuiltinsTest, PostStringSendsAFormBody) {
  const CallResult call = CallBuiltin("http_post_string", {server_.Url("/post").c_str(), "a=1&b=2"});
  EXPECT_EQ(ResultOf(call).Text("result"), "answer to /post");
  const RecordedHttpRequest sent = server_.Requests().at(0);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "a=1&b=2");
  EXPECT_NE(sent.headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(HttpBuiltinsTest, GetFileWritesIntoTheSaveAreaOnly) {
  const CallResult inside = CallBuiltin("http_get_file", {server_.Url("/file").c_str(), "downloads/page.html"});
  const std::string path = Save() + "downloads/page.html";
  const SeenMap& written = ResultOf(inside);
  EXPECT_EQ(written.Text("result"), path);
  EXPECT_EQ(written.Number("status"), 0.0);
  EXPECT_EQ(ReadFileBytes(path), "answer to /file");

  const CallResult outside = CallBuiltin("http_get_file", {server_.Url("/x").c_str(), (Outside() + "x.html").c_str()});
  WaitForResults(2);
  EXPECT_EQ(seenMaps.back().Number("status"), -1.0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside" / "x.html"));
}

TEST_F(HttpBuiltinsTest, RequestSendsTheVerbHeadersAndABoundedBufferBody) {
  const int32_t buffer = CreateBuffer(100, eBuffer_Fixed, 1);
  const std::string bytes(100, 'b');
  IBuffer_WriteBytes(GetBufferByIndex(buffer), bytes.data(), 1, 100);
  const int32_t headers = CreateDsMapDirect();
  DsMapAddString(headers, "Content-Length", "10");
  DsMapAddString(headers, "X-Key", "v");
  const CallResult put = CallBuiltin("http_request", {server_.Url("/up").c_str(), "PUT", headers, buffer});
  EXPECT_EQ(ResultOf(put).Text("result"), "answer to /up");
  RecordedHttpRequest sent = server_.Requests().at(0);
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.body, std::string(10, 'b'));
  EXPECT_NE(sent.headers.find("X-Key: v"), std::string::npos);
  EXPECT_NE(sent.headers.find("Accept: */*"), std::string::npos);

  // A stated length beyond the data is lowered to what the buffer holds.
  const int32_t big = CreateDsMapDirect();
  DsMapAddReal(big, "Content-Length", 5000);
  const CallResult post = CallBuiltin("http_request", {server_.Url("/up").c_str(), "POST", big, buffer});
  WaitForResults(2);
  sent = server_.Requests().at(1);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body.size(), 100u);
  EXPECT_NE(sent.headers.find("Content-Length: 100"), std::string::npos);

  const CallResult text = CallBuiltin("http_request", {server_.Url("/t").c_str(), "POST", -1, "{ }"});
  WaitForResults(3);
  EXPECT_EQ(server_.Requests().at(2).body, "{ }");
  EXPECT_EQ(CallBuiltin("http_request", {"gopher://host/", "GET", -1, "x"}).Real(), -1.0);
}

TEST_F(HttpBuiltinsTest, EmptyBuffersReceiveTheResponseAtTheirPosition) {
  const int32_t buffer = CreateBuffer(4, eBuffer_Grow, 1);
  GetBufferByIndex(buffer)->Seek(eBuffer_SeekStart, 2);
  const CallResult call = CallBuiltin("http_request", {server_.Url("/get").c_str(), "GET", -1, buffer});
  const SeenMap& result = ResultOf(call);
  EXPECT_TRUE(server_.Requests().at(0).body.empty());
  IBuffer* target = GetBufferByIndex(buffer);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(target->data) + 2, 14), "answer to /get");
  EXPECT_EQ(target->position, 16);
  EXPECT_EQ(result.Number("result"), 16.0);
  EXPECT_EQ(result.Number("contentLength"), 14.0);
  EXPECT_EQ(result.Number("sizeDownloaded"), 14.0);
  EXPECT_EQ(result.Number("status"), 0.0);

  // The game may delete the buffer while the request runs.
  const int32_t doomed = CreateBuffer(4, eBuffer_Grow, 1);
  const CallResult late = CallBuiltin("http_request", {server_.Url("/get").c_str(), "GET", -1, doomed});
  Buffer_Free(doomed);
  WaitForResults(2);
  EXPECT_EQ(seenMaps.back().Number("status"), -1.0);
  EXPECT_EQ(seenMaps.back().Number("result"), -1.0);
}

TEST_F(HttpBuiltinsTest, ErrorStatusesAndLargeBodiesArriveWhole) {
  LoopbackHttpServer missing([](const RecordedHttpRequest&) {
    return LoopbackHttpServer::Response(404, std::string(300000, 'z'));
  });
  const SeenMap& result = ResultOf(CallBuiltin("http_get", {missing.Url("/nothing").c_str()}));
  EXPECT_EQ(result.Number("http_status"), 404.0);
  EXPECT_EQ(result.Text("result"), std::string(300000, 'z'));
}

TEST_F(HttpBuiltinsTest, UnreachableHostsAndEndlessRedirectsFail) {
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  const SeenMap& refused = ResultOf(CallBuiltin("http_get", {unreachable.c_str()}));
  EXPECT_EQ(refused.Number("http_status"), 200.0);
  EXPECT_EQ(refused.Number("status"), -1.0);
  EXPECT_EQ(refused.Text("result"), "");

  LoopbackHttpServer looping([](const RecordedHttpRequest&) {
    return LoopbackHttpServer::Response(302, "", "Location: /again\r\n");
  });
  CallBuiltin("http_get", {looping.Url("/start").c_str()});
  WaitForResults(2);
  EXPECT_EQ(seenMaps.back().Number("http_status"), 302.0);
  EXPECT_LE(looping.Requests().size(), 9u);
}

TEST_F(HttpBuiltinsTest, ANinthRequestWaitsForAFreeWorker) {
  std::atomic<bool> release{false};
  LoopbackHttpServer slow([&](const RecordedHttpRequest&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return LoopbackHttpServer::Response(200, "late");
  });
  for (int i = 0; i < 9; ++i) CallBuiltin("http_get", {slow.Url("/" + std::to_string(i)).c_str()});
  EXPECT_EQ(HttpRunningTransfers(), 8);
  const HTTP_REQ_CONTEXT* waiting =
      FindLastAsyncRequest([](const HTTP_REQ_CONTEXT& request) { return request.status == kHttpStatusWaitingGet; });
  ASSERT_NE(waiting, nullptr);
  release = true;
  WaitForResults(9);
  EXPECT_EQ(CountAsyncRequests(), 0);
}

// A certificate authority made for the test, a server certificate it
// signed for 127.0.0.1, and a TLS file server using them.
class TlsFileServer {
 public:
  explicit TlsFileServer(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string f = folder.string() + "/";
    const std::string quiet = " >/dev/null 2>&1";
    const bool made =
        std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=TestAuthority -keyout " + f +
                     "ca.key -out " + f + "ca.pem" + quiet).c_str()) == 0 &&
        std::system(("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + f + "server.key -out " +
                     f + "server.csr" + quiet).c_str()) == 0 &&
        std::system(("printf 'subjectAltName=IP:127.0.0.1' > " + f + "san.ext && openssl x509 -req -in " + f +
                     "server.csr -CA " + f + "ca.pem -CAkey " + f + "ca.key -CAcreateserial -days 2 -extfile " + f +
                     "san.ext -out " + f + "server.pem" + quiet).c_str()) == 0;
    if (!made) return;
    std::ofstream(f + "hello.txt") << "secret hello";
    port_ = ClosedPort();
    const std::string accept = std::to_string(port_);
    const std::string cert = f + "server.pem", key = f + "server.key";
    const char* argv[] = {"openssl", "s_server", "-quiet", "-accept", accept.c_str(), "-cert", cert.c_str(),
                          "-key", key.c_str(), "-WWW", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openssl", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    WaitUntilListening();
  }
  ~TlsFileServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool running() const { return pid_ > 0; }
  std::string Authority() const { return (folder_ / "ca.pem").string(); }
  std::string Url(const std::string& file) const { return "https://127.0.0.1:" + std::to_string(port_) + "/" + file; }

 private:
  void WaitUntilListening() {
    for (int attempt = 0; attempt < 500 && pid_ > 0; ++attempt) {
      const int fd = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = LoopbackAddress(port_);
      const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(fd);
      if (up) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

TEST_F(HttpBuiltinsTest, HttpsVerifiesTheServerAgainstTrustedAuthorities) {
  TlsFileServer tls(root_ / "tls");
  ASSERT_TRUE(tls.running());
  // Unknown authority: the transfer is refused.
  const SeenMap& refused = ResultOf(CallBuiltin("http_get", {tls.Url("hello.txt").c_str()}));
  EXPECT_EQ(refused.Number("status"), -1.0);
  EXPECT_EQ(refused.Text("result"), "");

  HostHttpTrustAuthorities(tls.Authority().c_str());
  CallBuiltin("http_get", {tls.Url("hello.txt").c_str()});
  WaitForResults(2);
  HostHttpTrustAuthorities(nullptr);
  EXPECT_EQ(seenMaps.back().Number("status"), 0.0);
  EXPECT_EQ(seenMaps.back().Text("result"), "secret hello");
}

}  // namespace
