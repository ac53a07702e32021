// Network throughput on the loopback interface, through the network
// built-ins and the data events they raise (a map per packet, as a game
// receives them):
//  - framed TCP packets of 1 KB from a client to a raw server;
//  - reliable UDP between two sockets through a relay that loses one
//    datagram in twenty.
// items/s is packets (messages) delivered per second.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Maths.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Networking/Network.h"
#include "runtime/Networking/ReliableUdp.h"
#include "runtime/Networking/kvSocket.h"

namespace {

int64_t delivered = 0;

void CountDataEvents(int subtype, int32_t) {
  if (subtype == kAsyncEventNetworking) ++delivered;
}

double Call(const char* name, std::initializer_list<ScriptValue> arguments) {
  int index = -1;
  if (!FindFunctionIndex(name, &index)) return -1;
  std::vector<ScriptValue> args(arguments);
  ScriptValue result = MakeUndefinedValue();
  CallBuiltinByIndex(index, result, nullptr, nullptr, int32_t(args.size()), args.data());
  const double answer = result.Kind() == KIND_REAL ? result.real : -1;
  FreeValue(result);
  return answer;
}
ScriptValue Real(double x) { return MakeRealValue(x); }
ScriptValue Text(const char* text) {
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, text);
  return value;
}

void Start() {
  int index = -1;
  if (!FindFunctionIndex("abs", &index)) RegisterMathFunctions();
  if (!FindFunctionIndex("network_create_socket", &index)) RegisterNetworkingFunctions();
  Network_Shutdown();
  SetAsyncEventObserver(CountDataEvents);
  delivered = 0;
}

void Stop() {
  Network_Shutdown();
  SetAsyncEventObserver(nullptr);
  Buffer_DeleteAll();
}

void BM_FramedTcpPackets(benchmark::State& state) {
  constexpr int kBatch = 1000;
  Start();
  const double server = Call("network_create_server_raw", {Real(0), Real(0), Real(2)});
  const double client = Call("network_create_socket", {Real(0)});
  ScriptValue loopback = Text("127.0.0.1");
  Call("network_connect_raw", {Real(client), loopback, Real(NetworkSocketOf(int32_t(server))->port)});
  FreeValue(loopback);
  const int32_t buffer = CreateBuffer(1024, 0, 1);
  std::vector<uint8_t> packet(1024, 'x');
  IBuffer_WriteBytes(GetBufferByIndex(buffer), packet.data(), 1, 1024);
  for (int i = 0; i < 100; ++i) Network_Update();  // the connect event
  for (auto _ : state) {
    const int64_t target = delivered + kBatch;
    for (int i = 0; i < kBatch; ++i) {
      Call("network_send_packet", {Real(client), Real(buffer), Real(1024)});
      if (i % 64 == 63) Network_Update();
    }
    while (delivered < target) Network_Update();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * 1024);
  Stop();
}
BENCHMARK(BM_FramedTcpPackets)->Unit(benchmark::kMillisecond);

// A UDP relay on the loopback that passes datagrams between two ports and
// drops every twentieth.
class LossyRelay {
 public:
  LossyRelay() {
    handle_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~LossyRelay() { close(handle_); }
  void Pump(uint16_t a, uint16_t b) {
    char datagram[4096];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    for (;;) {
      const ssize_t got = recvfrom(handle_, datagram, sizeof datagram, MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 0) return;
      if (++relayed_ % 20 == 0) continue;
      from.sin_port = htons(ntohs(from.sin_port) == a ? b : a);
      sendto(handle_, datagram, size_t(got), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
  }
  uint16_t port = 0;

 private:
  int handle_ = -1;
  int64_t relayed_ = 0;
};

uint16_t LocalPort(int32_t socketId) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  getsockname(NetworkSocketOf(socketId)->handle, reinterpret_cast<sockaddr*>(&local), &length);
  return ntohs(local.sin_port);
}

void BM_ReliableUdpWithLoss(benchmark::State& state) {
  constexpr int kBatch = 200;
  Start();
  SetReliableIntervals(0.005, 0.015);
  const int32_t a = int32_t(Call("network_create_socket_ext", {Real(1), Real(0)}));
  const int32_t b = int32_t(Call("network_create_socket_ext", {Real(1), Real(0)}));
  Call("network_set_config", {Real(2), Real(a)});
  Call("network_set_config", {Real(2), Real(b)});
  LossyRelay relay;
  const uint16_t portA = LocalPort(a), portB = LocalPort(b);
  const int32_t buffer = CreateBuffer(512, 0, 1);
  std::vector<uint8_t> message(512, 'y');
  IBuffer_WriteBytes(GetBufferByIndex(buffer), message.data(), 1, 512);
  ScriptValue loopback = Text("127.0.0.1");
  for (auto _ : state) {
    const int64_t target = delivered + kBatch;
    for (int i = 0; i < kBatch; ++i) Call("network_send_udp", {Real(a), loopback, Real(relay.port), Real(buffer), Real(512)});
    while (delivered < target) {
      relay.Pump(portA, portB);
      Network_Update();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  FreeValue(loopback);
  state.SetItemsProcessed(state.iterations() * kBatch);
  SetReliableIntervals(1.0, 3.0);
  Stop();
}
BENCHMARK(BM_ReliableUdpWithLoss)->Unit(benchmark::kMillisecond);

}  // namespace
