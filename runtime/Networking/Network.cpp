#include "runtime/Networking/Network.h"

#include <algorithm>
#include <array>

#include "host/inet/HostSocket.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Function/Function_DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Networking/ReliableUdp.h"
#include "runtime/Networking/kvServer.h"
#include "runtime/Networking/kvSocket.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Support/Error.h"

namespace {

struct NetworkEntry {
  bool inUse = false;
  bool serverClient = false;
  kvSocket* socket = nullptr;
  kvServer* server = nullptr;
};

std::array<NetworkEntry, kNetworkTableSize> table;
int32_t connectTimeoutMs = 50000;
bool nonBlockingConnect = false;
bool debugTrace = false;
int32_t eventMap = -1;

bool Known(int32_t id) { return id >= 0 && id < kNetworkTableSize && table[size_t(id)].inUse; }

// The event map is reused: cleared for each event, made on first use.
void RaiseEvent(const std::vector<DsMapPair>& pairs) {
  {
    DsMutexLock lock;
    CDS_Map* map = FindDsMap(eventMap);
    if (map == nullptr) {
      eventMap = CreateDsMapDirect();
    } else {
      map->Clear();
    }
  }
  for (const DsMapPair& pair : pairs) {
    if (pair.text != nullptr) {
      DsMapAddStringLocked(eventMap, pair.key, pair.text);
    } else {
      DsMapAddRealLocked(eventMap, pair.key, pair.number);
    }
  }
  const int32_t saved = AsyncLoadMapId;
  AsyncLoadMapId = eventMap;
  PerformAsyncOtherEvent(kAsyncEventNetworking);
  AsyncLoadMapId = saved >= 0 && saved != eventMap ? saved : -1;
}

void ReportError(const char* text) { ReportRuntimeError(text, false); }

// ---------------------------------------------------------------------------
// Built-ins

#define NETWORK_BUILTIN(name) void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, [[maybe_unused]] int32_t argc, ScriptValue* args)

int32_t CreateSocket(int32_t kind, bool bind, int32_t port) {
  if (kind == kSocketBluetooth) {
    ReportError("Error: Bluetooth not yet implemented");
    return -1;
  }
  const int32_t entry = AllocateNetworkEntry();
  if (entry < 0) {
    ReportError("Cannot allocate any more sockets");
    return -1;
  }
  auto* socket = new kvSocket(kind);
  socket->hasReceiveBuffer = true;
  socket->id = entry;
  SetNetworkEntrySocket(entry, socket, false);
  if (kind == kSocketUdp || IsDatagramKind(kind) || bind) {
    socket->handle = HostSocketOpen(!IsDatagramKind(kind));
    if (bind && kind != 3 && (socket->handle < 0 || !socket->Bind(uint16_t(port)))) {
      DestroyNetworkEntry(entry);
      return -1;
    }
    socket->port = bind ? port : 0;
  }
  return entry;
}

NETWORK_BUILTIN(F_NetworkCreateSocket) { AssignValueReal(result, CreateSocket(KVGI32(args, 0), false, 0)); }
NETWORK_BUILTIN(F_NetworkCreateSocketExt) {
  AssignValueReal(result, CreateSocket(KVGI32(args, 0), true, KVGI32(args, 1)));
}

int32_t CreateServer(ScriptValue* args, bool raw) {
  const int32_t kind = KVGI32(args, 0), port = KVGI32(args, 1), maximum = KVGI32(args, 2);
  if (maximum >= 1015) {
    ReportScriptError("Maximum number of clients for server must be less than %d on this platform", 1014);
    return -1;
  }
  if (maximum < 1) {
    ReportError("Maximum number of clients for server cannot be less than 1");
    return -1;
  }
  if (kind == kSocketBluetooth) {
    ReportError("Error: Bluetooth not yet implemented");
    return -1;
  }
  const int32_t entry = AllocateNetworkEntry();
  if (entry < 0) {
    ReportError("Cannot allocate anymore sockets");
    return -1;
  }
  auto* server = new kvServer(raw);
  if (server->Create(kind, port, maximum) != 0) {
    delete server;
    table[size_t(entry)] = NetworkEntry{};
    return -1;
  }
  table[size_t(entry)].server = server;
  server->SetId(entry);
  return entry;
}

NETWORK_BUILTIN(F_NetworkCreateServer) { AssignValueReal(result, CreateServer(args, false)); }
NETWORK_BUILTIN(F_NetworkCreateServerRaw) { AssignValueReal(result, CreateServer(args, true)); }

kvSocket* SocketArgument(ScriptValue* args) {
  const int32_t id = KVGI32(args, 0);
  if (!Known(id) || table[size_t(id)].socket == nullptr) {
    ReportError("Illegal socket index");
    return nullptr;
  }
  return table[size_t(id)].socket;
}

NETWORK_BUILTIN(F_NetworkConnect) {
  if (argc != 3) {
    ReportError("Illegal argument count");
    return;
  }
  kvSocket* socket = SocketArgument(args);
  if (socket != nullptr) AssignValueReal(result, ConnectSocket(socket, KVGS(args, 1), KVGI32(args, 2), true));
}

NETWORK_BUILTIN(F_NetworkConnectRaw) {
  kvSocket* socket = SocketArgument(args);
  if (socket != nullptr) AssignValueReal(result, ConnectSocket(socket, KVGS(args, 1), KVGI32(args, 2), false));
}

// The first `size` bytes of a buffer, bounded by what the buffer holds.
bool BufferBytes(int32_t index, int32_t size, const uint8_t** bytes, size_t* length) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) return false;
  *bytes = buffer->data;
  *length = size_t(std::clamp(size, 0, buffer->size));
  return true;
}

void SendStream(ScriptValue& result, ScriptValue* args, bool framed) {
  kvSocket* socket = NetworkSocketOf(KVGI32(args, 0));
  const uint8_t* bytes = nullptr;
  size_t length = 0;
  if (socket == nullptr || !BufferBytes(KVGI32(args, 1), KVGI32(args, 2), &bytes, &length)) {
    AssignValueReal(result, -1);
    return;
  }
  AssignValueReal(result, double(framed ? socket->SendPacket(bytes, length) : socket->SendRaw(bytes, length)));
}

NETWORK_BUILTIN(F_NetworkSendPacket) { SendStream(result, args, true); }
NETWORK_BUILTIN(F_NetworkSendRaw) { SendStream(result, args, false); }

NETWORK_BUILTIN(F_NetworkSendBroadcast) {
  kvSocket* socket = NetworkSocketOf(KVGI32(args, 0));
  const uint8_t* bytes = nullptr;
  size_t length = 0;
  if (GetBufferByIndex(KVGI32(args, 2)) == nullptr) ReportError("Illegal Buffer ID");
  if (socket == nullptr || !BufferBytes(KVGI32(args, 2), KVGI32(args, 3), &bytes, &length)) {
    AssignValueReal(result, -1);
    return;
  }
  const long sent = socket->Broadcast(KVGI32(args, 1), bytes, length);
  AssignValueReal(result, sent < 0 ? double(sent) : double(length));
}

void SendDatagram(ScriptValue& result, ScriptValue* args, bool withHeader) {
  const int32_t id = KVGI32(args, 0);
  kvSocket* socket = NetworkSocketOf(id);
  const uint8_t* bytes = nullptr;
  size_t length = 0;
  if (socket == nullptr || !BufferBytes(KVGI32(args, 3), KVGI32(args, 4), &bytes, &length)) {
    AssignValueReal(result, -1);
    return;
  }
  const char* host = KVGS(args, 1);
  const int32_t port = KVGI32(args, 2);
  const long sent = withHeader && socket->reliable ? ReliableSend(id, host, port, bytes, length)
                                                   : socket->SendUdp(host, port, bytes, length, withHeader);
  AssignValueReal(result, double(sent));
}

NETWORK_BUILTIN(F_NetworkSendUdp) { SendDatagram(result, args, true); }
NETWORK_BUILTIN(F_NetworkSendUdpRaw) { SendDatagram(result, args, false); }

NETWORK_BUILTIN(F_NetworkResolve) {
  HostAddress address;
  AssignValueString(result, HostResolve(KVGS(args, 0), &address) ? HostAddressText(address).c_str() : "");
}

NETWORK_BUILTIN(F_NetworkDestroy) { DestroyNetworkEntry(KVGI32(args, 0)); }

NETWORK_BUILTIN(F_NetworkSetTimeout) {
  kvSocket* socket = NetworkSocketOf(KVGI32(args, 0));
  AssignValueReal(result, 0);
  if (socket == nullptr) return;
  socket->SetTimeouts(KVGI32(args, 1), KVGI32(args, 2));
  if (socket->handle >= 0 && !HostSocketSetTimeouts(socket->handle, KVGI32(args, 1), KVGI32(args, 2))) {
    AssignValueReal(result, -1);
  }
}

NETWORK_BUILTIN(F_NetworkSetConfig) {
  const int32_t option = KVGI32(args, 0);
  AssignValueReal(result, 0);
  const int32_t id = option >= 2 && option <= 4 ? KVGI32(args, 1) : -1;
  kvSocket* socket = Known(id) ? table[size_t(id)].socket : nullptr;
  switch (option) {
    case 0: connectTimeoutMs = KVGI32(args, 1); break;
    case 1: nonBlockingConnect = KVGR(args, 1) > 0.5; break;
    case 2: if (socket != nullptr) socket->reliable = true; break;
    case 3: if (socket != nullptr) socket->reliable = false; break;
    case 4: if (socket != nullptr && !socket->AvoidTimeWait()) AssignValueReal(result, -1); break;
    default:
      ReportError("network_set_config : unknown parameter");
      AssignValueReal(result, -1);
  }
}

}  // namespace

int32_t AllocateNetworkEntry() {
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].inUse) {
      table[i] = NetworkEntry{true, false, nullptr, nullptr};
      return int32_t(i);
    }
  }
  return -1;
}

void SetNetworkEntrySocket(int32_t index, kvSocket* socket, bool serverClient) {
  table[size_t(index)].socket = socket;
  table[size_t(index)].serverClient = serverClient;
}

int32_t FreeEntryOfSocket(kvSocket* socket) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].inUse && table[i].socket == socket) {
      delete table[i].server;
      delete socket;
      table[i] = NetworkEntry{};
      return int32_t(i);
    }
  }
  return -1;
}

void DestroyNetworkEntry(int32_t index) {
  if (!Known(index)) return;
  const NetworkEntry entry = table[size_t(index)];
  table[size_t(index)] = NetworkEntry{};
  if (entry.server != nullptr) {
    // Accepted clients stay as plain sockets.
    for (NetworkEntry& other : table) {
      if (other.serverClient && other.socket != nullptr && entry.server->RemoveClient(other.socket)) {
        other.serverClient = false;
        other.socket->server = nullptr;
      }
    }
    delete entry.server;
  }
  if (entry.socket != nullptr) {
    for (NetworkEntry& other : table) {
      if (other.server != nullptr) other.server->RemoveClient(entry.socket);
    }
    entry.socket->Close();
    entry.socket->state = kStateClosed;
    delete entry.socket;
  }
}

kvSocket* NetworkSocketOf(int32_t id) {
  if (!Known(id)) return nullptr;
  const NetworkEntry& entry = table[size_t(id)];
  if (entry.socket != nullptr) return entry.socket;
  return entry.server != nullptr ? entry.server->listener : nullptr;
}

bool NetworkIdKnown(int32_t id) { return Known(id); }

void PollNetworkServers() {
  for (NetworkEntry& entry : table) {
    if (entry.inUse && entry.server != nullptr) entry.server->Poll();
  }
}

void Network_Update() {
  for (size_t i = 0; i < table.size(); ++i) {
    NetworkEntry& entry = table[i];
    if (!entry.inUse) continue;
    if (entry.socket != nullptr) PollConnection(entry.socket);
    if (!entry.inUse) continue;
    if (entry.server != nullptr) {
      entry.server->Poll();
      continue;
    }
    kvSocket* socket = entry.socket;
    if (socket == nullptr || socket->handle < 0 || !socket->hasReceiveBuffer || entry.serverClient ||
        socket->connecting || socket->handshakeRunning) {
      continue;
    }
    if (IsDatagramKind(socket->kind)) {
      socket->ReceiveDatagrams();
    } else {
      socket->ReceiveStream(nullptr);
    }
  }
  ReliableUpdate();
}

void Network_Shutdown() {
  for (int32_t i = 0; i < kNetworkTableSize; ++i) DestroyNetworkEntry(i);
  ReliableReset();
  eventMap = -1;
}

int32_t NetworkConnectTimeoutMs() { return connectTimeoutMs; }
bool NetworkNonBlockingConnect() { return nonBlockingConnect; }
bool NetworkDebugTrace() { return debugTrace || Settings.networkDebug; }
void SetNetworkDebugTrace(bool on) { debugTrace = on; }

void RaiseConnectEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t peerPort, const std::string& address,
                       bool connected) {
  RaiseEvent({{"type", connected ? 1.0 : 2.0, nullptr},
              {"id", double(serverId), nullptr},
              {"socket", double(socketId), nullptr},
              {"port", double(port), nullptr},
              {"other_port", double(peerPort), nullptr},
              {"ip", 0, address.c_str()}});
}

void RaiseDataEvent(int32_t socketId, const uint8_t* bytes, size_t size, const std::string& address, int32_t port) {
  const int32_t buffer = CreateBuffer(int32_t(std::max<size_t>(size, 1)), eBuffer_Fixed, 1);
  if (size > 0) IBuffer_WriteBytes(GetBufferByIndex(buffer), bytes, 1, int64_t(size));
  GetBufferByIndex(buffer)->Seek(eBuffer_SeekStart, 0);
  RaiseEvent({{"type", 3.0, nullptr},
              {"id", double(socketId), nullptr},
              {"buffer", double(buffer), nullptr},
              {"size", double(size), nullptr},
              {"ip", 0, address.c_str()},
              {"port", double(port), nullptr}});
  Buffer_Free(buffer);
}

void RaiseConnectResult(int32_t socketId, bool succeeded, const std::string& address, int32_t port) {
  RaiseEvent({{"type", 4.0, nullptr},
              {"socket", double(socketId), nullptr},
              {"id", double(socketId), nullptr},
              {"succeeded", succeeded ? 1.0 : 0.0, nullptr},
              {"ip", 0, address.c_str()},
              {"port", double(port), nullptr}});
}

void RegisterNetworkingFunctions() {
  Network_Shutdown();
  AddBuiltinFunction("network_create_socket", F_NetworkCreateSocket, 1, 0);
  AddBuiltinFunction("network_create_socket_ext", F_NetworkCreateSocketExt, 2, 0);
  AddBuiltinFunction("network_create_server", F_NetworkCreateServer, 3, 0);
  AddBuiltinFunction("network_create_server_raw", F_NetworkCreateServerRaw, 3, 0);
  AddBuiltinFunction("network_connect", F_NetworkConnect, -1, 0);
  AddBuiltinFunction("network_connect_raw", F_NetworkConnectRaw, 3, 0);
  AddBuiltinFunction("network_send_packet", F_NetworkSendPacket, 3, 0);
  AddBuiltinFunction("network_send_raw", F_NetworkSendRaw, 3, 0);
  AddBuiltinFunction("network_send_broadcast", F_NetworkSendBroadcast, 4, 0);
  AddBuiltinFunction("network_send_udp", F_NetworkSendUdp, 5, 0);
  AddBuiltinFunction("network_send_udp_raw", F_NetworkSendUdpRaw, 5, 0);
  AddBuiltinFunction("network_resolve", F_NetworkResolve, 1, 0);
  AddBuiltinFunction("network_destroy", F_NetworkDestroy, 1, 0);
  AddBuiltinFunction("network_set_timeout", F_NetworkSetTimeout, 3, 0);
  AddBuiltinFunction("network_set_config", F_NetworkSetConfig, 2, 0);
}
