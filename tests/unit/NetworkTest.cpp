// Sockets, servers and the network events on the loopback interface: the
// handshake, framed packets cut back out of a stream, raw servers, failed
// connects, and reliable UDP across a relay that drops datagrams.
#include "runtime/Networking/Network.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Networking/ReliableUdp.h"
#include "runtime/Networking/WebSocketFrames.h"
#include "runtime/Networking/kvSocket.h"
#include "runtime/Run/EventMaps.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/ConsoleCaptureSupport.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/LoopbackHttpServer.h"

namespace {

struct NetEvent {
  std::map<std::string, double> numbers;
  std::string ip;
  std::string data;  // the buffer's bytes of a data event
};
std::vector<NetEvent> events;

void Record(int subtype, int32_t index) {
  if (subtype != kAsyncEventNetworking) return;
  NetEvent event;
  FindDsMap(index)->ForEachEntry([&](const MapEntry& entry) {
    if (entry.value.Kind() == KIND_STRING) {
      event.ip = TextOf(entry.value);
    } else {
      event.numbers[TextOf(entry.key)] = entry.value.real;
    }
  });
  if (event.numbers["type"] == 3) {
    IBuffer* buffer = GetBufferByIndex(int32_t(event.numbers["buffer"]));
    event.data.assign(reinterpret_cast<char*>(buffer->data), size_t(event.numbers["size"]));
  }
  events.push_back(event);
}

class NetworkTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    EnsureBuiltinsRegistered();
    int index = -1;
    if (!FindFunctionIndex("network_create_socket", &index)) RegisterNetworkingFunctions();
    Network_Shutdown();
    CallBuiltin("network_set_config", {1, 0});
    CallBuiltin("network_set_config", {0, 50000});
    events.clear();
    SetAsyncEventObserver(Record);
  }
  void TearDown() override {
    Network_Shutdown();
    SetAsyncEventObserver(nullptr);
    Buffer_DeleteAll();
    DsTest::TearDown();
  }
  static int32_t ServerPort(int32_t server) { return NetworkSocketOf(server)->port; }
  // Steps the network until `count` events arrived (or five seconds).
  static void StepUntil(size_t count) {
    for (int i = 0; i < 5000 && events.size() < count; ++i) {
      Network_Update();
      if (events.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static int32_t BufferOf(const std::string& bytes) {
    const int32_t buffer = CreateBuffer(int32_t(bytes.size()), eBuffer_Fixed, 1);
    IBuffer_WriteBytes(GetBufferByIndex(buffer), bytes.data(), 1, int64_t(bytes.size()));
    return buffer;
  }
};

TEST_F(NetworkTest, HandshakeThenFramedPacketsBothWays) {
  const int32_t server = int32_t(CallBuiltin("network_create_server", {0, 0, 4}).Real());
  ASSERT_GE(server, 0);
  const int32_t client = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  // A blocking connect polls the server while it waits, so the connect
  // event is raised inside the call.
  EXPECT_EQ(CallBuiltin("network_connect", {client, "127.0.0.1", ServerPort(server)}).Real(), 0.0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].numbers["type"], 1.0);
  EXPECT_EQ(events[0].numbers["id"], server);
  EXPECT_EQ(events[0].ip, "127.0.0.1");
  const int32_t accepted = int32_t(events[0].numbers["socket"]);

  CallBuiltin("network_send_packet", {client, BufferOf("hello"), 5});
  CallBuiltin("network_send_packet", {client, BufferOf("world!"), 6});
  StepUntil(3);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].numbers["id"], accepted);
  EXPECT_EQ(events[1].data, "hello");
  EXPECT_EQ(events[2].data, "world!");

  EXPECT_EQ(CallBuiltin("network_send_packet", {accepted, BufferOf("back"), 4}).Real(), 16.0);
  StepUntil(4);
  EXPECT_EQ(events[3].numbers["id"], client);
  EXPECT_EQ(events[3].data, "back");
  EXPECT_EQ(AsyncLoadMapId, -1);

  CallBuiltin("network_destroy", {client});
  StepUntil(5);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4].numbers["type"], 2.0);
  EXPECT_EQ(events[4].numbers["socket"], accepted);
}

// A raw peer writing a framed packet in two pieces, and a header that
// claims more than the datagram holds.
TEST_F(NetworkTest, PacketsSplitAcrossReadsAndShortDatagrams) {
  const int32_t server = int32_t(CallBuiltin("network_create_server_raw", {0, 0, 2}).Real());
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(ServerPort(server));
  ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  StepUntil(1);
  ASSERT_EQ(events.size(), 1u);  // raw: announced at once
  EXPECT_EQ(events[0].numbers["type"], 1.0);

  uint8_t packet[112];
  WritePacketHeader(packet, 100);
  for (int i = 0; i < 100; ++i) packet[12 + i] = uint8_t('a' + i % 26);
  send(peer, packet, 50, 0);
  for (int i = 0; i < 20; ++i) Network_Update();
  EXPECT_EQ(events.size(), 1u);  // half a packet is kept, not delivered
  send(peer, packet + 50, 62, 0);
  StepUntil(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].data, std::string(reinterpret_cast<char*>(packet) + 12, 100));
  close(peer);

  // A datagram whose header claims 100 bytes but carries 4.
  const int32_t udp = int32_t(CallBuiltin("network_create_socket_ext", {1, 0}).Real());
  ASSERT_GE(udp, 0);
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  uint8_t shortPacket[16];
  WritePacketHeader(shortPacket, 100);
  std::memcpy(shortPacket + 12, "tiny", 4);
  sockaddr_in local{};
  socklen_t length = sizeof local;
  getsockname(NetworkSocketOf(udp)->handle, reinterpret_cast<sockaddr*>(&local), &length);
  address.sin_port = local.sin_port;
  sendto(sender, shortPacket, sizeof shortPacket, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  sendto(sender, "plain", 5, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  events.clear();
  StepUntil(3);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].data, "tiny");
  EXPECT_EQ(events.back().data, "plain");
  close(sender);
}

TEST_F(NetworkTest, ServersRefuseClientsBeyondTheirMaximum) {
  const int32_t server = int32_t(CallBuiltin("network_create_server", {0, 0, 1}).Real());
  const int32_t first = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  const int32_t second = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  EXPECT_EQ(CallBuiltin("network_connect", {first, "localhost", ServerPort(server)}).Real(), 0.0);
  CallBuiltin("network_set_config", {0, 300});
  EXPECT_EQ(CallBuiltin("network_connect", {second, "localhost", ServerPort(server)}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("network_create_server", {0, 0, 1015}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("network_create_server", {0, 0, 0}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("network_set_config", {9, 0}).Real(), -1.0);
}

TEST_F(NetworkTest, NonBlockingConnectsReportTheirOutcomeAsEvents) {
  const int32_t server = int32_t(CallBuiltin("network_create_server", {0, 0, 4}).Real());
  CallBuiltin("network_set_config", {1, 1});
  const int32_t client = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  EXPECT_EQ(CallBuiltin("network_connect", {client, "127.0.0.1", ServerPort(server)}).Real(), 0.0);
  StepUntil(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].numbers["type"], 1.0);  // the server saw the answer
  EXPECT_EQ(events[1].numbers["type"], 4.0);
  EXPECT_EQ(events[1].numbers["succeeded"], 1.0);

  // Nobody listens: failure after the connect timeout.
  CallBuiltin("network_destroy", {server});
  CallBuiltin("network_set_config", {0, 200});
  const int32_t lonely = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  events.clear();
  EXPECT_EQ(CallBuiltin("network_connect", {lonely, "127.0.0.1", ClosedPort()}).Real(), 0.0);
  StepUntil(1);
  ASSERT_GE(events.size(), 1u);
  EXPECT_EQ(events.back().numbers["type"], 4.0);
  EXPECT_EQ(events.back().numbers["succeeded"], 0.0);
}

// Frames carry their length in the shortest form; a reader joins fragments,
// unmasks, answers pings and stops at a close.
TEST(WebSocketFramesTest, LengthsFragmentsPingsAndCloses) {
  const struct {
    size_t size;
    size_t header;
    uint8_t lengthByte;
  } lengths[] = {{125, 2, 125}, {126, 4, 126}, {65535, 4, 126}, {65536, 10, 127}};
  for (const auto& c : lengths) {
    const std::vector<uint8_t> payload(c.size, 7);
    const std::vector<uint8_t> frame = websocket::EncodeFrame(0x82, payload.data(), payload.size(), nullptr);
    EXPECT_EQ(frame.size(), c.size + c.header) << c.size;
    EXPECT_EQ(frame[1], c.lengthByte) << c.size;
  }

  std::vector<uint8_t> pongs;
  std::string notes;
  websocket::FrameReader reader([&](uint8_t first, const uint8_t* payload, size_t size) {
    pongs.push_back(first);
    pongs.insert(pongs.end(), payload, payload + size);
  }, [&](const std::string& line) { notes += line; });
  const uint8_t key[4] = {1, 2, 3, 4};
  const auto frame = [&](uint8_t first, const char* text) {
    return websocket::EncodeFrame(first, reinterpret_cast<const uint8_t*>(text), std::strlen(text), key);
  };
  std::vector<uint8_t> stream;
  for (const auto& part : {frame(0x01, "one "), frame(0x89, "hi"), frame(0x00, "two "), frame(0x80, "three")})
    stream.insert(stream.end(), part.begin(), part.end());
  // Fed a byte at a time: nothing until the last fragment is complete.
  std::vector<uint8_t> message;
  for (size_t i = 0; i + 1 < stream.size(); ++i) {
    reader.Feed(&stream[i], 1);
    ASSERT_FALSE(reader.Next(&message)) << i;
  }
  reader.Feed(&stream.back(), 1);
  ASSERT_TRUE(reader.Next(&message));
  EXPECT_EQ(std::string(message.begin(), message.end()), "one two three");
  EXPECT_EQ(pongs, (std::vector<uint8_t>{0x8A, 'h', 'i'})) << "the ping is answered with its payload";

  const uint8_t close[] = {0x88, 0x02, 0x03, 0xE8};
  reader.Feed(close, sizeof close);
  EXPECT_FALSE(reader.Next(&message));
  EXPECT_NE(notes.find("Connection closed, error code 1000."), std::string::npos) << notes;
  const uint8_t unknown[] = {0x83, 0x00};
  reader.Feed(unknown, sizeof unknown);
  EXPECT_FALSE(reader.Next(&message));
  EXPECT_NE(notes.find("Unknown WebSocket opcode 3"), std::string::npos);
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(WebSocketFramesTest, UpgradeRequestsAreCheckedHeaderByHeader) {
  EXPECT_EQ(websocket::AcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  const struct {
    const char* request;
    const char* failure;
  } cases[] = {
      {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n", ""},
      {"GET / HTTP/1.1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n",
       "'Upgrade' is not 'websocket'"},
      {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: close\r\nSec-WebSocket-Key: k\r\n\r\n",
       "'Connection' does not contain 'Upgrade'"},
      {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n", "'Sec-WebSocket-Key' was not sent"},
      {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nSec-WebSocket-Key: k\r\n\r\n", "'Connection' was not sent"},
      {"POST / HTTP/1.1\r\n\r\n", "first packet isn't a HTTP request"},
  };
  for (const auto& c : cases) {
    std::string key;
    EXPECT_EQ(websocket::ReadUpgradeRequest(reinterpret_cast<const uint8_t*>(c.request), std::strlen(c.request), &key),
              c.failure)
        << c.request;
  }
  // A client believes only an answer that proves it read the client's key.
  std::string key;
  websocket::UpgradeRequest(&key);
  const std::string good = websocket::UpgradeResponse(key) + "frames";
  size_t header = 0;
  EXPECT_TRUE(websocket::CheckUpgradeResponse(reinterpret_cast<const uint8_t*>(good.data()), good.size(), key, &header));
  EXPECT_EQ(good.substr(header), "frames");
  const std::string forged = websocket::UpgradeResponse("another key");
  EXPECT_FALSE(
      websocket::CheckUpgradeResponse(reinterpret_cast<const uint8_t*>(forged.data()), forged.size(), key, &header));
}

// A WebSocket server and client through the runtime's handshake, blocking
// and not, then packets both ways as frames.
TEST_F(NetworkTest, WebSocketPeersUpgradeShakeHandsAndTradePackets) {
  for (const bool nonBlocking : {false, true}) {
    events.clear();
    CallBuiltin("network_set_config", {1, nonBlocking ? 1 : 0});
    const int32_t server = int32_t(CallBuiltin("network_create_server", {6, 0, 4}).Real());
    ASSERT_GE(server, 0);
    const int32_t client = int32_t(CallBuiltin("network_create_socket", {6}).Real());
    EXPECT_EQ(CallBuiltin("network_connect", {client, "127.0.0.1", ServerPort(server)}).Real(), 0.0);
    StepUntil(nonBlocking ? 2 : 1);
    ASSERT_GE(events.size(), 1u) << nonBlocking;
    EXPECT_EQ(events[0].numbers["type"], 1.0) << "the server announces the client after the answer";
    const int32_t accepted = int32_t(events[0].numbers["socket"]);
    if (nonBlocking) {
      ASSERT_EQ(events.size(), 2u);
      EXPECT_EQ(events[1].numbers["type"], 4.0);
      EXPECT_EQ(events[1].numbers["succeeded"], 1.0);
    }
    const size_t before = events.size();
    CallBuiltin("network_send_packet", {client, BufferOf("hello"), 5});
    EXPECT_EQ(CallBuiltin("network_send_packet", {accepted, BufferOf("back"), 4}).Real(), 16.0);
    StepUntil(before + 2);
    ASSERT_EQ(events.size(), before + 2);
    std::set<std::string> received = {events[before].data, events[before + 1].data};
    EXPECT_EQ(received, (std::set<std::string>{"hello", "back"}));
    CallBuiltin("network_destroy", {client});
    CallBuiltin("network_destroy", {server});
  }
  CallBuiltin("network_set_config", {1, 0});
}

// A peer of our own speaks to a raw WebSocket server: a wrong upgrade is
// dropped, a right one is answered and its fragmented message delivered once.
TEST_F(NetworkTest, WebSocketServerChecksTheUpgradeAndJoinsFragments) {
  const int32_t server = int32_t(CallBuiltin("network_create_server_raw", {6, 0, 4}).Real());
  ASSERT_GE(server, 0);
  RecordingConsole console;
  tagIConsole* saved = DebugConsole;
  DebugConsole = &console;
  const auto connectPeer = [&] {
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(ServerPort(server));
    EXPECT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return peer;
  };
  const int wrong = connectPeer();
  const std::string bad = "GET / HTTP/1.1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n";
  send(wrong, bad.data(), bad.size(), 0);
  for (int i = 0; i < 50; ++i) Network_Update();
  EXPECT_NE(console.All().find("WS handshake failed ('Upgrade' is not 'websocket')"), std::string::npos);
  EXPECT_TRUE(events.empty()) << "a failed upgrade raises no event";

  const int peer = connectPeer();
  const std::string request =
      "GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
  send(peer, request.data(), request.size(), 0);
  StepUntil(1);
  DebugConsole = saved;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].numbers["type"], 1.0);
  char answer[512] = {};
  const long got = recv(peer, answer, sizeof answer - 1, 0);
  ASSERT_GT(got, 0);
  EXPECT_NE(std::string(answer).find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);

  const uint8_t key[4] = {9, 8, 7, 6};
  for (const auto& [first, text] : {std::pair<uint8_t, const char*>{0x01, "ab"}, {0x00, "cd"}, {0x80, "ef"}}) {
    const auto frame = websocket::EncodeFrame(first, reinterpret_cast<const uint8_t*>(text), 2, key);
    send(peer, frame.data(), frame.size(), 0);
  }
  StepUntil(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].data, "abcdef");
  close(wrong);
  close(peer);
}

// A failed socket operation logs its line of the error table.
TEST_F(NetworkTest, ARefusedConnectLogsItsErrorLine) {
  RecordingConsole console;
  tagIConsole* saved = DebugConsole;
  DebugConsole = &console;
  const int32_t lonely = int32_t(CallBuiltin("network_create_socket", {0}).Real());
  EXPECT_LT(CallBuiltin("network_connect_raw", {lonely, "127.0.0.1", ClosedPort()}).Real(), 0.0);
  DebugConsole = saved;
  EXPECT_NE(console.All().find("Error (WSAECONNREFUSED): Connection refused.\n"), std::string::npos) << console.All();
  RecordingConsole quiet;
  DebugConsole = &quiet;
  LogSocketError(ENOENT);
  DebugConsole = saved;
  EXPECT_EQ(quiet.All(), "") << "an error the table does not name logs nothing";
}

// A relay between two reliable sockets that drops every third datagram.
TEST_F(NetworkTest, ReliableUdpDeliversInSpiteOfLoss) {
  SetReliableIntervals(0.01, 0.03);
  const int32_t a = int32_t(CallBuiltin("network_create_socket_ext", {1, 0}).Real());
  const int32_t b = int32_t(CallBuiltin("network_create_socket_ext", {1, 0}).Real());
  CallBuiltin("network_set_config", {2, a});
  CallBuiltin("network_set_config", {2, b});
  auto portOf = [](int32_t id) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    getsockname(NetworkSocketOf(id)->handle, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
  };
  int relayPort = 0;
  const int relay = BoundLoopbackSocket(SOCK_DGRAM, &relayPort);
  int relayed = 0;
  auto pump = [&] {
    char datagram[2048];
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    for (;;) {
      const ssize_t got = recvfrom(relay, datagram, sizeof datagram, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got < 0) return;
      if (++relayed % 3 == 0) continue;  // lost
      sockaddr_in to = from;
      to.sin_port = htons(ntohs(from.sin_port) == portOf(a) ? portOf(b) : portOf(a));
      sendto(relay, datagram, size_t(got), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
  };
  for (int i = 0; i < 6; ++i) {
    const std::string text = "message " + std::to_string(i);
    EXPECT_EQ(CallBuiltin("network_send_udp", {a, "127.0.0.1", relayPort, BufferOf(text), int(text.size())}).Real(),
              double(text.size()));
  }
  // Acknowledgements are acknowledged in turn, so the exchange never falls
  // silent; a while after the last delivery no duplicate may follow.
  int quietSteps = 0;
  for (int i = 0; i < 3000 && quietSteps < 100; ++i) {
    if (events.size() >= 6) ++quietSteps;
    pump();
    Network_Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::set<std::string> received;
  for (const NetEvent& event : events) received.insert(event.data);
  EXPECT_EQ(received.size(), 6u);  // each once, duplicates dropped
  EXPECT_EQ(events.size(), 6u);
  close(relay);
  SetReliableIntervals(1.0, 3.0);
}

}  // namespace
