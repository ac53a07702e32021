#include "runtime/Networking/kvServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host/inet/HostSocket.h"
#include "runtime/Networking/Network.h"
#include "runtime/Support/Console.h"

const uint8_t kHandshakeGreeting[18] = {'T', 'S', ':', 'O', 'r', 'b', 'a', 'l', 't', '-',
                                        'C', 'o', 'n', 'n', 'e', 'c', 't', 0};

namespace {

constexpr int kSyncHandshakeMs = 5000;
const uint8_t kRefusal[6] = {'T', 'S', ':', 'B', 'Y', 'E'};

bool IsAnswer(const uint8_t* bytes, size_t size) {
  return size >= 12 && GetWord(bytes) == kClientWord1 && GetWord(bytes + 4) == kClientWord2 && GetWord(bytes + 8) == 16;
}
bool IsConfirmation(const std::vector<uint8_t>& bytes) {
  return bytes.size() == 12 && GetWord(&bytes[0]) == kServerWord1 && GetWord(&bytes[4]) == kServerWord2 &&
         GetWord(&bytes[8]) == 12;
}

long SendAnswer(kvSocket* socket) {
  uint8_t answer[16];
  PutWord(answer, kClientWord1);
  PutWord(answer + 4, kClientWord2);
  PutWord(answer + 8, 16);
  PutWord(answer + 12, 0);
  return socket->SendRaw(answer, sizeof answer);
}

bool IsGreeting(const std::vector<uint8_t>& bytes) {
  return bytes.size() == sizeof kHandshakeGreeting && std::memcmp(bytes.data(), kHandshakeGreeting, bytes.size()) == 0;
}

void Fail(kvSocket* socket) {
  socket->Close();
  socket->handshakeRunning = false;
  RaiseConnectResult(socket->id, false, socket->addressText, socket->port);
}

// Reads the server's answer to our upgrade request (up to 64 KB, within
// the time-out). Frames that follow the answer's header in the same read
// are the first messages: the runtime's greeting, answered here when it
// may follow, else data delivered at once. 0 failed, 1 upgraded, 2
// upgraded and the greeting answered.
int ReadUpgradeResponse(kvSocket* socket, int32_t timeoutMs, bool greetingMayFollow) {
  const int32_t savedStep = socket->handshakeStep;
  socket->handshakeStep = kHandshakeStepUpgrade;  // raw bytes, not frames, for ReadSync
  std::vector<uint8_t> answer;
  const int64_t start = NetworkNowMicros();
  size_t headerLength = 0;
  bool upgraded = false;
  for (;;) {
    std::vector<uint8_t> more;
    const int waiting = socket->Available();
    if (waiting > 0 && socket->ReadSync(0, std::min<size_t>(size_t(waiting), 65536 - answer.size()), &more)) {
      answer.insert(answer.end(), more.begin(), more.end());
    }
    const std::string_view text(reinterpret_cast<const char*>(answer.data()), answer.size());
    if (text.find("\r\n\r\n") != std::string_view::npos || answer.size() >= 65536) {
      upgraded = websocket::CheckUpgradeResponse(answer.data(), answer.size(), socket->upgradeKey, &headerLength);
      break;
    }
    if (socket->handle < 0 || NetworkNowMicros() - start > int64_t(timeoutMs) * 1000) break;
    PollNetworkServers();  // the server answering may be our own
    HostSocketWaitReadable(socket->handle, 1);
  }
  socket->handshakeStep = savedStep;
  if (!upgraded) {
    socket->Close();
    return 0;
  }
  socket->FeedFrames(answer.data() + headerLength, answer.size() - headerLength);
  std::vector<uint8_t> message;
  if (greetingMayFollow) {
    if (!socket->TakeMessage(&message)) return 1;
    if (!IsGreeting(message)) return 1;
    return SendAnswer(socket) == 16 ? 2 : 1;
  }
  while (socket->TakeMessage(&message)) socket->DeliverPacket(message.data(), message.size());
  return 1;
}

void SendUpgradeRequest(kvSocket* socket) {
  const std::string request = websocket::UpgradeRequest(&socket->upgradeKey);
  socket->SendUnframed(reinterpret_cast<const uint8_t*>(request.data()), request.size());
}

bool TimedOut(const kvSocket* socket, int64_t now) {
  return now - socket->handshakeStart > int64_t(NetworkConnectTimeoutMs()) * 1000;
}

// 0 failed, 1 waiting, 2 done.
int HandshakeStep(kvSocket* socket) {
  const int64_t now = NetworkNowMicros();
  switch (socket->handshakeStep) {
    case 0:
      socket->handshakeStart = now;
      if (socket->kind == kSocketWebSocket) {
        DebugConsole->Output("Starting WebSocket handshake for socket(%d) at t=%lld\n", socket->id, (long long)now);
        SendUpgradeRequest(socket);
        socket->handshakeStep = kHandshakeStepUpgrade;
        return 1;
      }
      if (!socket->runtimeHandshake) return 2;
      DebugConsole->Output("Starting TSS handshake for socket(%d) at t=%lld\n", socket->id, (long long)now);
      socket->handshakeStep = 1;
      return 1;
    case 1:
    case 3: {
      const bool greeting = socket->handshakeStep == 1;
      const int need = greeting ? int(sizeof kHandshakeGreeting) : 12;
      const int stepNumber = greeting ? 1 : 2;
      const int have = socket->Available();
      DebugConsole->Output("Socket(%d): Waiting for handshake step %d (have %d, need %d)\n", socket->id, stepNumber,
                           have, need);
      if (have < need) {
        if (!TimedOut(socket, now)) return 1;
        DebugConsole->Output("Socket(%d): Handshake step %d timed out (start=%lld, now=%lld).\n", socket->id,
                             stepNumber, (long long)socket->handshakeStart, (long long)now);
        return 0;
      }
      std::vector<uint8_t> bytes;
      const bool read = socket->ReadSync(0, size_t(need), &bytes);
      if (!read || (greeting ? !IsGreeting(bytes) : !IsConfirmation(bytes))) {
        DebugConsole->Output("Socket(%d): Handshake step %d failed (format mismatch).\n", socket->id, stepNumber);
        return 0;
      }
      if (!greeting) {
        DebugConsole->Output("Socket(%d): Handshake completed.\n", socket->id);
        return 2;
      }
      SendAnswer(socket);
      DebugConsole->Output("Socket(%d): Handshake step 1 completed.\n", socket->id);
      socket->handshakeStart = now;
      socket->handshakeStep = 3;
      return 1;
    }
    case kHandshakeStepUpgrade: {
      constexpr int kShortestAnswer = 13;
      const int have = socket->Available();
      DebugConsole->Output("Socket(%d): Waiting for websocket handshake (have %d, need %d)\n", socket->id, have,
                           kShortestAnswer);
      if (have < kShortestAnswer) {
        if (!TimedOut(socket, now)) return 1;
        DebugConsole->Output("Socket(%d): WebSocket handshake expired (start=%lld, now=%lld).\n", socket->id,
                             (long long)socket->handshakeStart, (long long)now);
        socket->Close();
        return 0;
      }
      const int upgraded = ReadUpgradeResponse(socket, 0, socket->runtimeHandshake);
      if (upgraded == 0) return 0;
      DebugConsole->Output("Socket(%d): WebSocket handshake completed.\n", socket->id);
      if (!socket->runtimeHandshake) return 2;
      socket->handshakeStart = now;
      socket->handshakeStep = upgraded == 2 ? 3 : 1;
      if (upgraded == 2) {
        DebugConsole->Output("Socket(%d): Handshake step 1 completed (was after WS handshake).\n", socket->id);
      }
      return 1;
    }
    default:
      return 1;
  }
}

}  // namespace

kvServer::kvServer(bool isRaw) : raw(isRaw) {}

kvServer::~kvServer() { delete listener; }

int kvServer::Create(int32_t serverKind, int32_t serverPort, int32_t maximum) {
  if (!IsStreamKind(serverKind) && !IsDatagramKind(serverKind)) return -1;
  delete listener;
  kind = serverKind;
  maximumClients = maximum;
  listener = new kvSocket(serverKind);
  if (!listener->Open()) {
    DebugConsole->Output("Error: Can't open main server socket\n");
    delete listener;
    listener = nullptr;
    return -1;
  }
  if (!listener->Bind(uint16_t(serverPort))) {
    DebugConsole->Output("cannot bind port ");
    delete listener;
    listener = nullptr;
    return -1;
  }
  if (IsStreamKind(serverKind) && !HostSocketListen(listener->handle, 5)) {
    DebugConsole->Output("cannot listen on selected port");
    delete listener;
    listener = nullptr;
    return -1;
  }
  listener->port = serverPort != 0 ? serverPort : HostSocketLocalPort(listener->handle);
  listener->server = this;
  clients_.clear();
  return 0;
}

void kvServer::SetId(int32_t serverId) {
  id = serverId;
  if (listener != nullptr) listener->id = serverId;
}

void kvServer::Poll() {
  if (listener == nullptr) return;
  if (IsStreamKind(kind)) {
    PollStream();
  } else {
    PollDatagrams();
  }
}

void kvServer::PollStream() {
  while (HostSocketWaitReadable(listener->handle, 0)) {
    const size_t before = size_t(clientCount);
    Accept();
    if (size_t(clientCount) == before && !HostSocketWaitReadable(listener->handle, 0)) break;
  }
  // A copy: events and disconnections change the set while it is walked.
  const std::vector<kvSocket*> walk = clients_;
  for (kvSocket* client : walk) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) continue;
    if (client->handle < 0 || !HostSocketWaitReadable(client->handle, 0)) continue;
    if (!client->ReceiveStream(this)) Disconnect(client);
  }
}

void kvServer::PollDatagrams() {
  kvSocket* socket = listener;
  while (socket->Available() > 0) {
    std::vector<uint8_t> datagram(size_t(socket->Available()) + 32768);
    HostAddress sender;
    const long got = HostSocketReadFrom(socket->handle, datagram.data(), datagram.size(), &sender);
    if (got <= 0) break;
    socket->addressText = HostAddressText(sender);
    socket->port = sender.port;
    socket->peerPort = sender.port;
    OnData(socket, datagram.data(), size_t(got));
  }
}

void kvServer::Refuse(kvSocket* client) {
  client->ReadPeerName();
  DebugConsole->Output("Client Refused: %s\n", client->addressText.c_str());
  if (client->SendRaw(kRefusal, sizeof kRefusal) < long(sizeof kRefusal)) DebugConsole->Output("send error");
  delete client;
}

void kvServer::Accept() {
  const int handle = HostSocketAccept(listener->handle, nullptr);
  if (handle < 0) return;
  auto* client = new kvSocket(handle, kind);
  client->server = this;
  HostSocketSetNoDelay(handle);
  if (clientCount >= maximumClients) return Refuse(client);
  const int32_t entry = AllocateNetworkEntry();
  if (entry < 0) return Refuse(client);
  SetNetworkEntrySocket(entry, client, true);
  ++clientCount;
  clients_.push_back(client);
  client->ReadPeerName();
  DebugConsole->Output("Client(%d) Connected: %s\n", entry, client->addressText.c_str());
  client->port = listener->port;
  client->id = entry;
  if (kind == kSocketWebSocket) {
    client->state = kStateAwaitingUpgrade;  // greeted, or announced, once upgraded
    return;
  }
  if (raw) {
    client->state = kStateConnected;
    RaiseConnectEvent(id, entry, client->port, client->peerPort, client->addressText, true);
    return;
  }
  client->state = kStateAwaitingAnswer;
  if (client->SendRaw(kHandshakeGreeting, sizeof kHandshakeGreeting) < long(sizeof kHandshakeGreeting)) {
    // The client would wait for ever: it is let go at once.
    DebugConsole->Output("send error");
    RemoveClient(client);
    FreeEntryOfSocket(client);
  }
}

void kvServer::Disconnect(kvSocket* client) {
  DebugConsole->Output("Client(%d) Disconnected: %s\n", client->id, client->addressText.c_str());
  const int32_t formerId = client->id, clientPort = client->port, clientPeerPort = client->peerPort;
  const std::string address = client->addressText;
  const bool announced = client->state >= kStateConnected;
  RemoveClient(client);
  client->Close();
  client->state = kStateClosed;
  FreeEntryOfSocket(client);
  if (announced) RaiseConnectEvent(id, formerId, clientPort, clientPeerPort, address, false);
}

// The server side of the WebSocket upgrade; a failed one drops the client.
void kvServer::Upgrade(kvSocket* client, const uint8_t* bytes, size_t size) {
  std::string key;
  const std::string failure = websocket::ReadUpgradeRequest(bytes, size, &key);
  if (!failure.empty()) {
    DebugConsole->Output("Socket(%d): WS handshake failed (%s).\n", client->id, failure.c_str());
    if (failure == "first packet isn't a HTTP request") {
      std::string dump = "Request data:";
      char piece[8];
      for (size_t i = 0; i < size; ++i) {
        std::snprintf(piece, sizeof piece, bytes[i] >= 32 && bytes[i] <= 127 ? " %c" : " %02x", bytes[i]);
        dump += piece;
      }
      DebugConsole->Output("%s\n", dump.c_str());
    }
    RemoveClient(client);
    FreeEntryOfSocket(client);
    return;
  }
  const std::string response = websocket::UpgradeResponse(key);
  client->SendUnframed(reinterpret_cast<const uint8_t*>(response.data()), response.size());
  DebugConsole->Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n", client->id);
  if (raw) {
    client->state = kStateConnected;
    RaiseConnectEvent(id, client->id, client->port, client->peerPort, client->addressText, true);
    return;
  }
  client->state = kStateAwaitingAnswer;
  client->SendRaw(kHandshakeGreeting, sizeof kHandshakeGreeting);
}

void kvServer::OnData(kvSocket* client, const uint8_t* bytes, size_t size) {
  if (client->state == kStateAwaitingUpgrade && client != listener) return Upgrade(client, bytes, size);
  if (client->state == kStateAwaitingAnswer && client != listener) {
    if (!IsAnswer(bytes, size)) {
      DebugConsole->Output("ERROR: login failed\n");
      RemoveClient(client);
      FreeEntryOfSocket(client);
      return;
    }
    uint8_t confirmation[12];
    PutWord(confirmation, kServerWord1);
    PutWord(confirmation + 4, kServerWord2);
    PutWord(confirmation + 8, 12);
    client->SendRaw(confirmation, sizeof confirmation);
    client->state = kStateConnected;
    RaiseConnectEvent(id, client->id, client->port, client->peerPort, client->addressText, true);
    return;
  }
  if (client->state == kStateConnected || client == listener) client->DeliverPacket(bytes, size);
}

bool kvServer::RemoveClient(kvSocket* client) {
  const auto found = std::find(clients_.begin(), clients_.end(), client);
  if (found == clients_.end()) return false;
  clients_.erase(found);
  --clientCount;
  return true;
}

int ConnectSocket(kvSocket* socket, const char* host, int32_t port, bool runtimeHandshake) {
  HostAddress address;
  if (!HostResolve(host, &address)) return -1;
  address.port = uint16_t(port);
  socket->addressText = HostAddressText(address);
  socket->port = port;
  if (socket->handle < 0) socket->handle = HostSocketOpen(true);
  if (socket->handle < 0) return -1;
  HostSocketSetNoDelay(socket->handle);
  if (HostSocketConnect(socket->handle, address) < 0) {
    LogSocketError(errno);
    socket->Close();
    return -1;
  }
  socket->runtimeHandshake = runtimeHandshake;
  if (NetworkNonBlockingConnect()) {
    socket->connecting = true;
    socket->connectStart = NetworkNowMicros();
    socket->handshakeAfterConnect = true;
    return 0;
  }
  // A refused connect is a failure at once, not a handshake that times out.
  const bool writable = HostSocketWaitWritable(socket->handle, NetworkConnectTimeoutMs());
  const int pendingError = writable ? HostSocketPendingError(socket->handle) : ETIMEDOUT;
  if (pendingError != 0) {
    LogSocketError(pendingError);
    DebugConsole->Output("Socket timeout connecting\n");
    socket->Close();
    return -1;
  }
  int upgraded = 0;
  if (socket->kind == kSocketWebSocket) {
    SendUpgradeRequest(socket);
    upgraded = ReadUpgradeResponse(socket, kSyncHandshakeMs, runtimeHandshake);
    if (upgraded == 0) {
      DebugConsole->Output("Socket(%d): synchronous WebSocket handshake failed.\n", socket->id);
      return -1;
    }
    DebugConsole->Output("Socket(%d): synchronous WebSocket handshake completed.\n", socket->id);
  }
  if (!runtimeHandshake) return 0;
  std::vector<uint8_t> bytes;
  if (upgraded != 2 &&
      (!socket->ReadSync(kSyncHandshakeMs, sizeof kHandshakeGreeting, &bytes) || !IsGreeting(bytes) ||
       SendAnswer(socket) != 16)) {
    DebugConsole->Output("Socket(%d): synchronous handshake step 1 failed.\n", socket->id);
    socket->Close();
    return -1;
  }
  DebugConsole->Output("Socket(%d): synchronous handshake step 1 completed.\n", socket->id);
  if (!socket->ReadSync(kSyncHandshakeMs, 12, &bytes) || !IsConfirmation(bytes)) {
    DebugConsole->Output("Socket(%d): synchronous handshake step 2 failed.\n", socket->id);
    socket->Close();
    return -1;
  }
  DebugConsole->Output("Socket(%d): synchronous handshake step 2 completed.\n", socket->id);
  return 0;
}

void PollConnection(kvSocket* socket) {
  if (socket->connecting) {
    if (socket->handle >= 0 && HostSocketWaitWritable(socket->handle, 0)) {
      if (HostSocketPendingError(socket->handle) == 0) {
        socket->connecting = false;
        if (socket->handshakeAfterConnect) {
          socket->handshakeStep = 0;
          socket->handshakeRunning = true;
        } else {
          RaiseConnectResult(socket->id, true, socket->addressText, socket->port);
        }
        return;
      }
    }
    if (NetworkNowMicros() - socket->connectStart > int64_t(NetworkConnectTimeoutMs()) * 1000) {
      socket->connecting = false;
      Fail(socket);
    }
    return;
  }
  if (!socket->handshakeRunning) return;
  const int result = HandshakeStep(socket);
  if (result == 0) {
    Fail(socket);
  } else if (result == 2) {
    socket->handshakeRunning = false;
    RaiseConnectResult(socket->id, true, socket->addressText, socket->port);
  }
}
