#include "host/inet/HostHttp.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kAgent = "Tessary HTTP";
constexpr long kMaxRedirects = 8;
constexpr long kConnectTimeoutSeconds = 30;
// A transfer slower than this many bytes per second for this long is given
// up, so that a stalled peer cannot hold a worker for ever.
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 60;

std::mutex authoritiesLock;
std::string trustedAuthorities;

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TransferState {
  const HostHttpTransfer* transfer = nullptr;
  std::string block;
  int32_t status = 0;
  bool reported = false;
};

int64_t ContentLengthOf(const std::string& block) {
  static const char kName[] = "content-length:";
  size_t line = 0;
  while (line < block.size()) {
    size_t end = block.find('\n', line);
    if (end == std::string::npos) end = block.size();
    if (end - line > sizeof kName - 1 && strncasecmp(block.c_str() + line, kName, sizeof kName - 1) == 0) {
      char* stop = nullptr;
      const long long value = std::strtoll(block.c_str() + line + sizeof kName - 1, &stop, 10);
      return value >= 0 ? value : -1;
    }
    line = end + 1;
  }
  return -1;
}

void ReportHeaders(TransferState& state) {
  if (state.reported) return;
  state.reported = true;
  if (state.transfer->onHeaders != nullptr) {
    state.transfer->onHeaders(state.transfer->context, state.status, state.block, ContentLengthOf(state.block));
  }
}

// Each response of a redirect chain starts again with its status line; only
// the last one is reported.
size_t OnHeaderLine(char* bytes, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const size_t length = size * count;
  if (length >= 5 && std::strncmp(bytes, "HTTP/", 5) == 0) {
    state.block.clear();
    const char* space = static_cast<const char*>(std::memchr(bytes, ' ', length));
    state.status = space != nullptr ? std::atoi(space + 1) : 0;
  }
  state.block.append(bytes, length);
  return length;
}

size_t OnBodyBytes(char* bytes, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const size_t length = size * count;
  ReportHeaders(state);
  if (state.transfer->onBody == nullptr) return length;
  return state.transfer->onBody(state.transfer->context, reinterpret_cast<const uint8_t*>(bytes), length) ? length
                                                                                                          : 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& state = *static_cast<TransferState*>(user);
  return state.transfer->shouldStop != nullptr && state.transfer->shouldStop(state.transfer->context) ? 1 : 0;
}

curl_slist* RequestHeaders(const HostHttpTransfer& transfer) {
  curl_slist* list = nullptr;
  if (transfer.acceptAnything) list = curl_slist_append(list, "Accept: */*");
  // libcurl would otherwise wait for "100 Continue" before a large body.
  list = curl_slist_append(list, "Expect:");
  const char* text = transfer.headers != nullptr ? transfer.headers : "";
  while (*text != '\0') {
    const size_t length = std::strcspn(text, "\r\n");
    if (length > 0) list = curl_slist_append(list, std::string(text, length).c_str());
    text += length;
    text += std::strspn(text, "\r\n");
  }
  return list;
}

void ConfigureRequest(CURL* curl, const HostHttpTransfer& transfer, curl_slist* headers, TransferState& state) {
  curl_easy_setopt(curl, CURLOPT_URL, HostHttpEffectiveUrl(transfer.url).c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kAgent);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    std::lock_guard<std::mutex> lock(authoritiesLock);
    if (!trustedAuthorities.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trustedAuthorities.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeaderLine);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBodyBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  const char* verb = transfer.verb != nullptr ? transfer.verb : "GET";
  if (std::strcmp(verb, "GET") == 0 && transfer.body == nullptr) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (std::strcmp(verb, "HEAD") == 0) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    if (transfer.body != nullptr) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.bodyLength));
    }
    if (std::strcmp(verb, "POST") != 0 || transfer.body == nullptr) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb);
  }
}

}  // namespace

bool HostHttpPerform(const HostHttpTransfer& transfer, std::string* error) {
  InitialiseOnce();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    if (error != nullptr) *error = "InternetOpen: the transfer library could not start\n";
    return false;
  }
  TransferState state;
  state.transfer = &transfer;
  curl_slist* headers = RequestHeaders(transfer);
  ConfigureRequest(curl, transfer, headers, state);
  const CURLcode code = curl_easy_perform(curl);
  // Responses without a body still report their status and headers.
  if (state.status > 0) ReportHeaders(state);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code == CURLE_OK) return true;
  if (error != nullptr) {
    const char* operation = code == CURLE_WRITE_ERROR || code == CURLE_RECV_ERROR ? "InternetReadFile"
                            : code == CURLE_SEND_ERROR                            ? "HttpSendRequest"
                                                                                  : "InternetConnect";
    *error = std::string(operation) + ": " + curl_easy_strerror(code) + "\n";
  }
  return false;
}

void HostHttpTrustAuthorities(const char* pemFile) {
  std::lock_guard<std::mutex> lock(authoritiesLock);
  trustedAuthorities = pemFile != nullptr ? pemFile : "";
}

std::string HostHttpEffectiveUrl(const char* url) {
  if (url == nullptr) return "";
  std::string effective = url;
  CURLU* parsed = curl_url();
  char* scheme = nullptr;
  char* port = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &port, 0) == CURLUE_OK && std::string(scheme) == "http" &&
      std::string(port) == "443" && curl_url_set(parsed, CURLUPART_SCHEME, "https", 0) == CURLUE_OK) {
    char* secure = nullptr;
    if (curl_url_get(parsed, CURLUPART_URL, &secure, 0) == CURLUE_OK) effective = secure;
    curl_free(secure);
  }
  curl_free(scheme);
  curl_free(port);
  curl_url_cleanup(parsed);
  return effective;
}
