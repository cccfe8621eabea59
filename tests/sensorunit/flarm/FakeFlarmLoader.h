#ifndef VANTREL_TEST_FAKEFLARMLOADER_H
#define VANTREL_TEST_FAKEFLARMLOADER_H

#include "flarmLoader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// Takes at most capacity bytes of the first queued answer; an answer emptied leaves the queue.
inline unsigned takeFlarmAnswer(std::deque<std::string>& answers, uint8_t* buffer, unsigned capacity) {
  if (answers.empty()) return 0;
  std::string& next = answers.front();
  const unsigned count = std::min<unsigned>(capacity, static_cast<unsigned>(next.size()));
  std::copy(next.begin(), next.begin() + count, buffer);
  next.erase(0, count);
  if (next.empty()) answers.pop_front();
  return count;
}

// A FLARM device's firmware loader at the far end of a byte route: it prompts with ">>>" for every
// wake byte until answered with three "<", says "\r\n" and "!", then takes page frames of its page
// size, checking escapes and CRC, and acknowledges each with "!" (or "E" for a refused page or a bad
// CRC) until the end of the transfer. What it sends comes out one answer per read.
class FakeFlarmLoader {
 public:
  explicit FakeFlarmLoader(unsigned pageSize_) : pageSize(pageSize_) {}

  // Bytes from the program.
  void take(const uint8_t* bytes, unsigned count) {
    for (unsigned i = 0; i < count; ++i) takeByte(bytes[i]);
  }
  // Bytes to the program: at most one queued answer per read.
  unsigned give(uint8_t* buffer, unsigned capacity) {
    return capacity == 0 ? 0 : takeFlarmAnswer(answers, buffer, capacity);
  }

  bool silent = false;            // never prompts
  std::set<uint16_t> refused;     // pages answered "E"
  std::map<uint16_t, std::string> pages;  // data as received, padding included
  std::vector<uint16_t> order;    // page numbers in arrival order
  unsigned wakes = 0;
  unsigned promptAnswers = 0;
  unsigned badFrames = 0;
  bool ended = false;

 private:
  void takeByte(uint8_t byte) {
    if (!synced) return takePromptAnswer(byte);
    if (escapePending) {
      escapePending = false;
      if (byte == flarmloader::ESCAPE) return frameByte(byte);
      if (byte == flarmloader::PAGE_START) {
        frame.clear();
        inFrame = true;
      } else if (byte == flarmloader::TRANSFER_END) {
        ended = true;
      }
      return;
    }
    if (byte == flarmloader::ESCAPE) {
      escapePending = true;
      return;
    }
    frameByte(byte);
  }
  void takePromptAnswer(uint8_t byte) {
    if (byte == flarmloader::WAKE) {
      ++wakes;
      if (!silent) answers.push_back(">>>");
      return;
    }
    if (byte != flarmloader::PROMPT_ANSWER || ++promptAnswers < 3) return;
    synced = true;
    answers.push_back("\r\n");
    answers.push_back("!");
  }
  void frameByte(uint8_t byte) {
    if (!inFrame) return;
    frame.push_back(static_cast<char>(byte));
    if (frame.size() < pageSize + 4u) return;
    inFrame = false;
    const auto* raw = reinterpret_cast<const uint8_t*>(frame.data());
    const uint16_t page = static_cast<uint16_t>(raw[0] | (raw[1] << 8));
    const uint16_t crc = static_cast<uint16_t>((raw[pageSize + 2] << 8) | raw[pageSize + 3]);
    if (updateFlarmCRC(0, raw, pageSize + 2) != crc) {
      ++badFrames;
      answers.push_back("E");
      return;
    }
    order.push_back(page);
    pages[page] = frame.substr(2, pageSize);
    answers.push_back(refused.count(page) ? "E" : "!");
  }

  unsigned pageSize;
  bool synced = false;
  bool escapePending = false;
  bool inFrame = false;
  std::string frame;
  std::deque<std::string> answers;
};

// Container files as the loader's maker ships them: the entries' bytes behind the table.
class FlarmContainerBuilder {
 public:
  struct Image {
    uint16_t type = 2;
    std::string platform = "FLARM2";
    std::string version = "7.22";
    std::string data;
    uint32_t startAddress = 0x4000;
    uint32_t pageSize = 128;
    uint32_t useIV = 0;
    bool wrongCRC = false;
  };

  static std::string build(const std::vector<Image>& images) {
    std::string file = {'\xAB', '\x23'};
    appendNumber(file, static_cast<uint16_t>(images.size()));
    size_t offset = 4 + 4 * images.size();
    std::string entries;
    for (const Image& image : images) {
      appendNumber(file, static_cast<uint32_t>(offset + entries.size()));
      entries += entry(image);
    }
    return file + entries;
  }
  static std::string imageData(size_t length) {
    std::string data;
    for (size_t i = 0; i < length; ++i) data += static_cast<char>((i * 7 + 0x5C) & 0xFF);
    return data;
  }

 private:
  static std::string entry(const Image& image) {
    std::string counted(268, '\0');
    counted.replace(0, std::min<size_t>(image.platform.size(), 32), image.platform.substr(0, 32));
    counted.replace(32, std::min<size_t>(image.version.size(), 32), image.version.substr(0, 32));
    counted.replace(64, 11, "synthesised");
    std::string numbers;
    appendNumber(numbers, image.startAddress);
    appendNumber(numbers, image.pageSize);
    appendNumber(numbers, image.useIV);
    counted.replace(192, numbers.size(), numbers);
    counted += image.data;
    uint16_t crc = updateFlarmCRC(0, reinterpret_cast<const uint8_t*>(counted.data()),
                                  static_cast<unsigned>(counted.size()));
    if (image.wrongCRC) crc ^= 1;
    std::string head;
    appendNumber(head, image.type);
    appendNumber(head, static_cast<uint32_t>(counted.size()));
    appendNumber(head, crc);
    head += std::string(8, '\0');
    return head + counted;
  }
  template <typename T>
  static void appendNumber(std::string& out, T value) {
    for (unsigned i = 0; i < sizeof value; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
};

#endif
