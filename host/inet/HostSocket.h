// IPv4 sockets of the host over POSIX: every socket is non-blocking; waits
// go through poll with a time-out and sends never raise SIGPIPE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HostAddress {
  uint32_t ip = 0;  // host byte order
  uint16_t port = 0;
};

// "a.b.c.d" of the address.
std::string HostAddressText(const HostAddress& address);
// "localhost" is 127.0.0.1, a dotted address is taken as it is, any other
// name is looked up and its first IPv4 address used. False when none.
bool HostResolve(const char* host, HostAddress* address);

// A new non-blocking socket (stream or datagram), or -1.
int HostSocketOpen(bool stream);
void HostSocketClose(int fd);
bool HostSocketSetNoDelay(int fd);
// Linger on with the given seconds, or off.
bool HostSocketSetLinger(int fd, bool on, int seconds);
bool HostSocketSetReuseAddress(int fd);
bool HostSocketSetBroadcast(int fd);
bool HostSocketSetTimeouts(int fd, int receiveMs, int sendMs);
// Binds to every local address at the port (0 picks one).
bool HostSocketBind(int fd, uint16_t port);
bool HostSocketListen(int fd, int backlog);
// The port the socket is bound to.
uint16_t HostSocketLocalPort(int fd);
// A new non-blocking socket of a waiting client, or -1.
int HostSocketAccept(int fd, HostAddress* peer);
// 0 connected, 1 under way, -1 refused at once.
int HostSocketConnect(int fd, const HostAddress& address);
// The error a finished connect left (0 for none).
int HostSocketPendingError(int fd);
bool HostSocketPeer(int fd, HostAddress* peer);
// Bytes waiting to be read.
int HostSocketAvailable(int fd);
// Readable (or writable) within the time; 0 ms only asks.
bool HostSocketWaitReadable(int fd, int timeoutMs);
bool HostSocketWaitWritable(int fd, int timeoutMs);
// The peer has shut its side (no more bytes will come than wait now).
bool HostSocketPeerClosed(int fd);
// recv: bytes read, 0 when the peer closed, -1 on error or nothing waiting.
long HostSocketRead(int fd, void* bytes, size_t size);
long HostSocketReadFrom(int fd, void* bytes, size_t size, HostAddress* sender);
// Sends all bytes, waiting for room at most timeoutMs in all; answers the
// bytes sent (fewer on time-out), or -1 when the socket failed first.
long HostSocketWriteAll(int fd, const void* bytes, size_t size, int timeoutMs);
long HostSocketSendTo(int fd, const HostAddress& address, const void* bytes, size_t size);
