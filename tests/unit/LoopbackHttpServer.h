// A tiny HTTP/1.1 server on the loopback interface for the HTTP client's
// tests: one connection at a time, one request per connection, answered by
// a function of the test and then closed. Every request is recorded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// 127.0.0.1 at the port (0: any).
inline sockaddr_in LoopbackAddress(int port = 0) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(uint16_t(port));
  return address;
}

// A socket of the kind bound to a free loopback port; its port in *port.
inline int BoundLoopbackSocket(int type, int* port) {
  const int fd = socket(AF_INET, type, 0);
  sockaddr_in address = LoopbackAddress();
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// A port with nobody listening: bound, then closed.
inline int ClosedPort() {
  int port = 0;
  close(BoundLoopbackSocket(SOCK_STREAM, &port));
  return port;
}

struct RecordedHttpRequest {
  std::string method;
  std::string path;
  std::string headers;  // every header line, CR LF separated
  std::string body;
};

class LoopbackHttpServer {
 public:
  // The whole response text, status line to body.
  using Responder = std::function<std::string(const RecordedHttpRequest&)>;

  static std::string Response(int status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  }

  explicit LoopbackHttpServer(Responder responder) : responder_(std::move(responder)) {
    listener_ = BoundLoopbackSocket(SOCK_STREAM, &port_);
    listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<RecordedHttpRequest> Requests() {
    std::lock_guard<std::mutex> lock(lock_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      RecordedHttpRequest request;
      if (ReadRequest(client, &request)) {
        std::string answer;
        {
          std::lock_guard<std::mutex> lock(lock_);
          requests_.push_back(request);
        }
        answer = responder_(request);
        size_t sent = 0;
        while (sent < answer.size()) {
          const ssize_t wrote = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
          if (wrote <= 0) break;
          sent += size_t(wrote);
        }
      }
      shutdown(client, SHUT_RDWR);
      close(client);
    }
  }

  static bool ReadRequest(int client, RecordedHttpRequest* request) {
    std::string text;
    char chunk[4096];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = text.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      text.append(chunk, size_t(got));
    }
    const size_t firstSpace = text.find(' ');
    const size_t secondSpace = text.find(' ', firstSpace + 1);
    const size_t lineEnd = text.find("\r\n");
    request->method = text.substr(0, firstSpace);
    request->path = text.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request->headers = text.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    size_t length = 0;
    const size_t at = Lower(request->headers).find("content-length: ");
    if (at != std::string::npos) length = std::strtoul(request->headers.c_str() + at + 16, nullptr, 10);
    request->body = text.substr(headerEnd + 4);
    while (request->body.size() < length) {
      const ssize_t got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      request->body.append(chunk, size_t(got));
    }
    return true;
  }
  static std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  Responder responder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex lock_;
  std::vector<RecordedHttpRequest> requests_;
};
