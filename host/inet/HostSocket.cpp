#include "host/inet/HostSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

sockaddr_in ToSockaddr(const HostAddress& address) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_addr.s_addr = htonl(address.ip);
  result.sin_port = htons(address.port);
  return result;
}

HostAddress FromSockaddr(const sockaddr_in& address) {
  return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

bool SetOption(int fd, int level, int name, const void* value, socklen_t size) {
  return setsockopt(fd, level, name, value, size) == 0;
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool Wait(int fd, short events, int timeoutMs) {
  pollfd entry{fd, events, 0};
  int result;
  do {
    result = poll(&entry, 1, timeoutMs);
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

}  // namespace

std::string HostAddressText(const HostAddress& address) {
  return std::to_string((address.ip >> 24) & 255) + "." + std::to_string((address.ip >> 16) & 255) + "." +
         std::to_string((address.ip >> 8) & 255) + "." + std::to_string(address.ip & 255);
}

bool HostResolve(const char* host, HostAddress* address) {
  if (host == nullptr || *host == '\0') return false;
  if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
  in_addr parsed{};
  if (inet_pton(AF_INET, host, &parsed) == 1) {
    address->ip = ntohl(parsed.s_addr);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  address->ip = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return true;
}

int HostSocketOpen(bool stream) {
  const int fd = socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
  if (fd >= 0 && !SetNonBlocking(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

void HostSocketClose(int fd) {
  if (fd < 0) return;
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

bool HostSocketSetNoDelay(int fd) {
  const int on = 1;
  return SetOption(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool HostSocketSetLinger(int fd, bool on, int seconds) {
  const linger value{on ? 1 : 0, seconds};
  return SetOption(fd, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

bool HostSocketSetReuseAddress(int fd) {
  const int on = 1;
  return SetOption(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

bool HostSocketSetBroadcast(int fd) {
  const int on = 1;
  return SetOption(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

bool HostSocketSetTimeouts(int fd, int receiveMs, int sendMs) {
  const timeval receive{receiveMs / 1000, (receiveMs % 1000) * 1000};
  const timeval send{sendMs / 1000, (sendMs % 1000) * 1000};
  return SetOption(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive) &&
         SetOption(fd, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
}

bool HostSocketBind(int fd, uint16_t port) {
  const sockaddr_in address = ToSockaddr({INADDR_ANY, port});
  return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool HostSocketListen(int fd, int backlog) { return listen(fd, backlog) == 0; }

uint16_t HostSocketLocalPort(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

int HostSocketAccept(int fd, HostAddress* peer) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const int client = accept4(fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (client >= 0 && peer != nullptr) *peer = FromSockaddr(address);
  return client;
}

int HostSocketConnect(int fd, const HostAddress& address) {
  const sockaddr_in target = ToSockaddr(address);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) return 0;
  return errno == EINPROGRESS || errno == EAGAIN ? 1 : -1;
}

int HostSocketPendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

bool HostSocketPeer(int fd, HostAddress* peer) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  *peer = FromSockaddr(address);
  return true;
}

int HostSocketAvailable(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

bool HostSocketWaitReadable(int fd, int timeoutMs) { return Wait(fd, POLLIN, timeoutMs); }
bool HostSocketWaitWritable(int fd, int timeoutMs) { return Wait(fd, POLLOUT, timeoutMs); }

bool HostSocketPeerClosed(int fd) {
  pollfd entry{fd, POLLRDHUP, 0};
  return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

long HostSocketRead(int fd, void* bytes, size_t size) { return long(recv(fd, bytes, size, 0)); }

long HostSocketReadFrom(int fd, void* bytes, size_t size, HostAddress* sender) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const ssize_t got = recvfrom(fd, bytes, size, 0, reinterpret_cast<sockaddr*>(&address), &length);
  if (got >= 0 && sender != nullptr) *sender = FromSockaddr(address);
  return long(got);
}

long HostSocketWriteAll(int fd, const void* bytes, size_t size, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t sent = 0;
  while (sent < size) {
    const ssize_t wrote = send(fd, static_cast<const char*>(bytes) + sent, size - sent, MSG_NOSIGNAL);
    if (wrote > 0) {
      sent += size_t(wrote);
      continue;
    }
    if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return sent > 0 ? long(sent) : -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Wait(fd, POLLOUT, int(left.count()))) break;
  }
  return long(sent);
}

long HostSocketSendTo(int fd, const HostAddress& address, const void* bytes, size_t size) {
  const sockaddr_in target = ToSockaddr(address);
  return long(sendto(fd, bytes, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target), sizeof target));
}
