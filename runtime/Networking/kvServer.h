// The runtime's listening server: accepts clients up to a limit, runs the
// connection handshake unless it is raw (greeting, answer, confirmation),
// polls its clients once per step and announces connections,
// disconnections and data as network events. Also the client side of
// connecting, blocking or not, with the same handshake.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Networking/kvSocket.h"

class kvServer {
 public:
  explicit kvServer(bool raw);
  ~kvServer();
  kvServer(const kvServer&) = delete;
  kvServer& operator=(const kvServer&) = delete;

  // 0, or a negative error.
  int Create(int32_t kind, int32_t port, int32_t maximumClients);
  void SetId(int32_t id);
  void Poll();
  void OnData(kvSocket* client, const uint8_t* bytes, size_t size);
  bool RemoveClient(kvSocket* client);

  kvSocket* listener = nullptr;
  int32_t id = -1;
  bool raw;
  int32_t kind = 0;
  int32_t maximumClients = 1014;
  int32_t clientCount = 0;

 private:
  void PollStream();
  void PollDatagrams();
  void Accept();
  void Disconnect(kvSocket* client);
  void Refuse(kvSocket* client);
  void Upgrade(kvSocket* client, const uint8_t* bytes, size_t size);
  std::vector<kvSocket*> clients_;
};

// The body of network_connect (with the handshake) and network_connect_raw.
int ConnectSocket(kvSocket* socket, const char* host, int32_t port, bool runtimeHandshake);
// Per step for every client socket: completes non-blocking connects and
// runs the asynchronous handshake.
void PollConnection(kvSocket* socket);

// The handshake messages.
extern const uint8_t kHandshakeGreeting[18];
constexpr uint32_t kClientWord1 = 0xCA11AB1Eu, kClientWord2 = 0x5EEDF00Du;
constexpr uint32_t kServerWord1 = 0xACCE55EDu, kServerWord2 = 0x600DBEEFu;
