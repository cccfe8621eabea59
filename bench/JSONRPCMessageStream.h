#ifndef VANTREL_JSONRPCMESSAGESTREAM_H
#define VANTREL_JSONRPCMESSAGESTREAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A made-up but realistic stream of JSON-RPC 2.0 traffic: requests, answers, error answers and
// notifications, one per line, each 100 to 400 bytes, with escapes and \u sequences in strings,
// integers, doubles and nested parameters. The same count and seed always give the same bytes,
// so figures from different builds compare.
class JSONRPCMessageStream {
 public:
  struct Message {
    size_t offset;
    size_t length;
  };

  explicit JSONRPCMessageStream(size_t count, uint64_t seed = 1);

  // All messages, each followed by a line feed.
  const std::string& text() const { return bytes; }
  const std::vector<Message>& messages() const { return spans; }
  // The bytes of the messages alone, without the line feeds.
  size_t messageBytes() const { return bytes.size() - spans.size(); }

 private:
  uint64_t nextRandom();
  int below(int n);

  std::string makeMessage(long id);
  void appendParams(std::string& out);
  void appendValue(std::string& out, int depth);
  void appendObject(std::string& out, int depth);
  void appendArray(std::string& out, int depth);
  void appendString(std::string& out);
  void appendInteger(std::string& out);
  void appendDouble(std::string& out);

  uint64_t randomState;
  std::string bytes;
  std::vector<Message> spans;
};

#endif
