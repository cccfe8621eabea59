#ifndef VANTREL_RPCMEMBERNAME_H
#define VANTREL_RPCMEMBERNAME_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The name of a JSON object's member. Objects hold many members and nearly every name is short, so
// a name of up to 15 bytes lies in the name itself and a longer one apart, from the value nodes'
// pool as a container's items are (the heap beyond): 16 bytes in all, where a std::string takes 32,
// which spares a large tree's parsing and freeing much of its memory traffic. Read it as a
// std::string_view; std::string(name) copies it.
class RPCMemberName {
 public:
  // The longest name kept in the name itself.
  static constexpr size_t inlineBytes = 15;
  // Marks a name made from a text of which inlineBytes bytes may be read from its start.
  struct Padded {};
  static constexpr Padded padded{};

  RPCMemberName() : bytes{} {}
  explicit RPCMemberName(std::string_view text) : bytes{} { assign(text); }
  // A text of at most inlineBytes copied as a block of that many bytes, without a call.
  RPCMemberName(const char* text, size_t length, Padded) {
    std::memcpy(bytes, text, inlineBytes);
    bytes[inlineBytes] = static_cast<char>(length);
  }
  RPCMemberName(const RPCMemberName& other) : bytes{} { assign(other.view()); }
  RPCMemberName(RPCMemberName&& other) noexcept {
    std::memcpy(bytes, other.bytes, sizeof bytes);
    other.bytes[inlineBytes] = 0;
  }
  RPCMemberName& operator=(const RPCMemberName& other) {
    if (this != &other) {
      RPCMemberName copy(other);
      swap(copy);
    }
    return *this;
  }
  RPCMemberName& operator=(RPCMemberName&& other) noexcept {
    swap(other);
    return *this;
  }
  ~RPCMemberName() {
    if (apart()) freeText();
  }

  const char* data() const { return apart() ? apartText() : bytes; }
  size_t size() const { return apart() ? apartLength() : static_cast<unsigned char>(bytes[inlineBytes]); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }

  friend bool operator==(const RPCMemberName& name, std::string_view text) { return name.view() == text; }
  friend bool operator==(std::string_view text, const RPCMemberName& name) { return name.view() == text; }
  friend bool operator!=(const RPCMemberName& name, std::string_view text) { return name.view() != text; }
  friend bool operator!=(std::string_view text, const RPCMemberName& name) { return name.view() != text; }

 private:
  // The last byte holds an inline name's length, or this for a name kept apart, whose pointer and
  // length (its low 7 bytes) then lie before it.
  static constexpr char apartMark = static_cast<char>(0xFF);

  bool apart() const { return bytes[inlineBytes] == apartMark; }
  const char* apartText() const {
    const char* text;
    std::memcpy(&text, bytes, sizeof text);
    return text;
  }
  size_t apartLength() const {
    uint64_t length;
    std::memcpy(&length, bytes + sizeof(char*), sizeof length);
    return static_cast<size_t>(length & ((uint64_t{1} << 56) - 1));
  }
  // Into a name that holds nothing apart.
  void assign(std::string_view text);
  void freeText();
  void swap(RPCMemberName& other) noexcept {
    char kept[sizeof bytes];
    std::memcpy(kept, bytes, sizeof bytes);
    std::memcpy(bytes, other.bytes, sizeof bytes);
    std::memcpy(other.bytes, kept, sizeof bytes);
  }

  char bytes[inlineBytes + 1];
};

#endif
