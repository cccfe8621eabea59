/*
 * Sends data through compressing ZSockets joined by in-memory pipes and checks that it comes out
 * unchanged. In a Link, the sender deflates into its pipe, which passes the bytes to the
 * receiver's pipe, where the receiver inflates them. Both ends keep their zlib stream from one
 * message to the next, so they must start together and see the same bytes in order. The pipes also
 * count calls, fail on request and tell when they are destroyed, which lets the tests check
 * errors, buffering and ownership.
 */
#include "DiagnosticsCapture.h"
#include "MemoryPipe.h"
#include "ZSocket.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Small on purpose of the tests: messages of a few kilobytes already exceed it several times over,
// so sending and receiving need more than one round.
const unsigned bufferSize = 256;

// The pipes are declared before the sockets that hold pointers to them, so they are constructed
// first and destroyed last.
struct Link {
  MemoryPipe senderPipe, receiverPipe;
  ZSocket sender{&senderPipe, bufferSize, bufferSize, 9, false};
  ZSocket receiver{&receiverPipe, bufferSize, bufferSize, 9, false};
  Link() { senderPipe.connectTo(&receiverPipe); }

  // Everything the receiver can inflate now, read with the given buffer size.
  std::string drain(unsigned chunk) {
    std::string out;
    std::vector<char> buffer(chunk);
    // Gives up only after three receives in a row without data, as a single one is not taken as
    // the end; any data starts the count again.
    for (int idle = 0; idle < 3;) {
      const int n = receiver.recv(buffer.data(), chunk);
      if (n > 0) {
        out.append(buffer.data(), n);
        idle = 0;
      } else {
        ++idle;
      }
    }
    return out;
  }
};

// The fixed seed makes each run use the same bytes. Random data hardly compresses, so the
// compressed form stays about as long as the message.
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

}  // namespace

TEST(ZSocket, DeliversEveryMessageExactlyAndAtOnce) {
  Link link;
  const std::vector<std::string> messages{"x", "{\"jsonrpc\": \"2.0\"}\n", std::string(5000, 'a'),
                                          randomBytes(3 * bufferSize + 17, 1), randomBytes(20 * bufferSize, 2)};
  // The same link carries all the messages, so each one after the first continues a stream already
  // in use.
  for (const std::string& m : messages) {
    ASSERT_TRUE(link.sender.send(m.data(), static_cast<unsigned>(m.size())));
    // A sync flush after every send: nothing waits for later traffic.
    EXPECT_EQ(link.drain(4096), m) << m.size();
  }
}

TEST(ZSocket, LargeMessageComesOutInPiecesFromBufferedInput) {
  Link link;
  const std::string message(4 * bufferSize, 'z');  // compresses to far less than one read
  link.sender.send(message.data(), static_cast<unsigned>(message.size()));
  char piece[100];
  ASSERT_EQ(link.receiver.recv(piece, sizeof(piece)), 100);
  const int readsAfterFirst = link.receiverPipe.recvCalls;
  std::string rest(piece, 100);
  // With the first piece these make 1000 of the 1024 bytes, so every receive can be filled and 24
  // bytes are left for drain.
  for (int i = 0; i < 9; ++i) {
    const int n = link.receiver.recv(piece, sizeof(piece));
    ASSERT_GT(n, 0);
    rest.append(piece, n);
  }
  EXPECT_EQ(link.receiverPipe.recvCalls, readsAfterFirst);  // no new reads while input was buffered
  rest += link.drain(100);
  EXPECT_EQ(rest, message);
}

TEST(ZSocket, EmptySendTouchesNothing) {
  Link link;
  EXPECT_TRUE(link.sender.send("", 0));
  // Not even a stream header or a flush marker may go out for an empty message.
  EXPECT_EQ(link.senderPipe.sendCalls, 0);
  link.sender.send("a", 1);
  EXPECT_EQ(link.drain(16), "a");
}

TEST(ZSocket, FailingInnerSendIsReported) {
  Link link;
  link.senderPipe.failSends = true;
  EXPECT_FALSE(link.sender.send("abc", 3));
}

TEST(ZSocket, CompressionThatCannotStartIsReported) {
  MemoryPipe pipe;
  ZSocket socket(&pipe, bufferSize, bufferSize, 42, false);  // a level zlib refuses
  EXPECT_FALSE(socket.send("abc", 3));
  // When compression fails, the plain bytes must not be sent in its place.
  EXPECT_EQ(pipe.sent, "");
}

TEST(ZSocket, TinySendBuffersStillDeliverEverything) {
  // Covers buffers too small for the compressed form of 100 random bytes, down to size 0, so the
  // output has to leave in many small parts.
  for (unsigned size = 0; size <= 8; ++size) {
    MemoryPipe senderPipe, receiverPipe;
    senderPipe.connectTo(&receiverPipe);
    ZSocket sender(&senderPipe, size, size, 9, false);
    const std::string message = randomBytes(100, size);
    ASSERT_TRUE(sender.send(message.data(), static_cast<unsigned>(message.size()))) << size;
    ZSocket receiver(&receiverPipe, bufferSize, bufferSize, 9, false);
    char out[256];
    // One receive must yield the whole message: the length it returns sets the length of the
    // string compared.
    EXPECT_EQ(std::string(out, receiver.recv(out, sizeof(out))), message) << size;
  }
}

TEST(ZSocket, InnerReceiveResultsPassThrough) {
  // The inner socket's 0 and -1 must stay distinct for the caller, so neither is turned into the
  // other.
  for (int result : {0, -1}) {
    MemoryPipe pipe;
    pipe.emptyResult = result;
    ZSocket socket(&pipe, bufferSize, bufferSize, 9, false);
    char buffer[16];
    EXPECT_EQ(socket.recv(buffer, sizeof(buffer)), result);
  }
}

TEST(ZSocket, GarbageIsReportedAndTheStreamStartsOver) {
  Link link;
  // A zlib header read as a 16-bit number must be divisible by 31. Here 'n' and 'o' give 110 * 256
  // + 111 = 28271, which leaves 30, so inflate fails with -3, zlib's data error.
  link.receiverPipe.inbox.assign({'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'});
  char buffer[64];
  DiagnosticsCapture captured;
  EXPECT_EQ(link.receiver.recv(buffer, sizeof(buffer)), 0);
  EXPECT_EQ(captured.take(), "ERROR: zlib inflate error: -3\n");

  // A sender that starts its stream now is understood by the fresh inflate stream.
  MemoryPipe freshPipe;
  freshPipe.connectTo(&link.receiverPipe);
  ZSocket freshSender(&freshPipe, bufferSize, bufferSize, 9, false);
  freshSender.send("again", 5);
  EXPECT_EQ(link.drain(64), "again");
}

TEST(ZSocket, OwnsInnerOnlyWhenAsked) {
  bool destroyed = false;
  delete new ZSocket(new MemoryPipe(&destroyed), 64, 64, 9, true);
  EXPECT_TRUE(destroyed);

  destroyed = false;
  // This pipe lives on the stack, so the socket must not delete it. Its own destructor sets the
  // flag only at the end of the test, after the check.
  MemoryPipe kept(&destroyed);
  delete new ZSocket(&kept, 64, 64, 9, false);
  EXPECT_FALSE(destroyed);
}
