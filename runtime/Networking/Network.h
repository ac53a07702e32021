// The network table (1,024 entries whose index is the id scripts see), the
// per-step network update, the network events (Other event 68, run at once
// with their map in async_load) and the network built-ins.
#pragma once

#include <cstdint>
#include <string>

class kvSocket;
class kvServer;

constexpr int32_t kNetworkTableSize = 1024;

// A free entry made in use, or -1.
int32_t AllocateNetworkEntry();
// Frees the entry holding the socket, destroying the socket.
int32_t FreeEntryOfSocket(kvSocket* socket);
void SetNetworkEntrySocket(int32_t index, kvSocket* socket, bool serverClient);
void DestroyNetworkEntry(int32_t index);
// The socket of an entry, or the listener of its server; null when unknown.
kvSocket* NetworkSocketOf(int32_t id);
bool NetworkIdKnown(int32_t id);

// Lets every server poll once (while a synchronous read waits).
void PollNetworkServers();
// Once per step, right after the Begin Step events.
void Network_Update();
void Network_Shutdown();

int32_t NetworkConnectTimeoutMs();
bool NetworkNonBlockingConnect();
bool NetworkDebugTrace();
void SetNetworkDebugTrace(bool on);

void RaiseConnectEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t peerPort, const std::string& address,
                       bool connected);
void RaiseDataEvent(int32_t socketId, const uint8_t* bytes, size_t size, const std::string& address, int32_t port);
void RaiseConnectResult(int32_t socketId, bool succeeded, const std::string& address, int32_t port);

void RegisterNetworkingFunctions();
