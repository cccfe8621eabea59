/*
 * Tests the byte-level protocol with the loader: CRC, page frames, the wait for an
 * acknowledgement, draining and synchronisation. Frames are caught in a buffer and taken apart
 * again, while the waiting functions talk to a scripted device whose reads are fixed beforehand.
 * Because the script's clock moves only when the code pauses or waits, time-outs can be measured
 * exactly and without delay. What remains in the script afterwards shows how far a function has
 * read.
 */
#include "flarmLoader.h"

#include "FakeFlarmLoader.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using LoaderBytes = std::vector<uint8_t>;

// A route whose device answers from a script, one entry per read; pauses move the clock on, and so
// does a wait for bytes: by a millisecond while the script holds more, else by the whole wait (a
// stop ends it at once).
struct ScriptedFlarmRoute {
  ManualClock clock{10.0};
  std::deque<std::string> reads;
  LoaderBytes sent;
  unsigned sends = 0;
  std::vector<unsigned> awaited;  // the waits for bytes, ms
  bool stop = false;
  // The functions hold a pointer to this object, so a device must be used where it was created and
  // not copied.
  FlarmLoaderRoute route{
      [this](const uint8_t* bytes, unsigned count) {
        ++sends;
        sent.insert(sent.end(), bytes, bytes + count);
        return true;
      },
      [this](uint8_t* buffer, unsigned capacity) { return takeFlarmAnswer(reads, buffer, capacity); },
      [this](unsigned ms) {
        clock.advanceMs(ms);
        return !stop;
      },
      [this](unsigned ms) {
        awaited.push_back(ms);
        if (stop) return false;
        clock.advanceMs(reads.empty() ? ms : 1);
        return true;
      }};
};

LoaderBytes flarmFrameOf(uint16_t page, const LoaderBytes& data, unsigned pageSize) {
  LoaderBytes frame;
  EXPECT_TRUE(sendFlarmPage(page, data.data(), static_cast<unsigned>(data.size()), pageSize,
                            [&frame](const uint8_t* bytes, unsigned count) {
                              // Keeps the last send only, so the comparisons hold only if a frame
                              // goes out in a single call.
                              frame.assign(bytes, bytes + count);
                              return true;
                            }));
  return frame;
}

// The frame's fields without the doubled escape bytes: page (2), data and padding, CRC (2).
LoaderBytes unescapedFlarmFrame(const LoaderBytes& frame) {
  EXPECT_GE(frame.size(), 6u);
  EXPECT_EQ(frame[0], 0x5C);
  EXPECT_EQ(frame[1], 0x62);
  LoaderBytes fields;
  // Starts behind the two start bytes, the one place where 0x5C stands undoubled.
  for (size_t i = 2; i < frame.size(); ++i) {
    if (frame[i] == 0x5C) {
      EXPECT_LT(i + 1, frame.size());
      EXPECT_EQ(frame[i + 1], 0x5C) << "a lone escape byte at " << i;
      ++i;
    }
    fields.push_back(frame[i]);
  }
  return fields;
}

}  // namespace

TEST(FlarmLoader, CrcAndTheWorkedFrame) {
  const std::string digits = "123456789";
  // 0x31C3 is the well-known check value of CRC-16/XMODEM for these nine digits.
  EXPECT_EQ(updateFlarmCRC(0, reinterpret_cast<const uint8_t*>(digits.data()), 9), 0x31C3);
  EXPECT_EQ(updateFlarmCRC(0x1234, nullptr, 0), 0x1234);
  // After the start come page 1 with its low byte first, the three data bytes, one 0xFF of padding
  // and the CRC with its high byte first.
  EXPECT_EQ(flarmFrameOf(1, {'a', 'b', 'c'}, 4), (LoaderBytes{0x5C, 0x62, 0x01, 0x00, 0x61, 0x62, 0x63, 0xFF, 0xDF, 0x44}));
}

TEST(FlarmLoader, EscapesEveryFieldButTheStartAndPadsToThePage) {
  // A page whose CRC has a 0x5C byte, found rather than hard-wired.
  uint16_t crcPage = 0;
  for (; crcPage < 0xFFFF; ++crcPage) {
    const uint8_t number[2] = {static_cast<uint8_t>(crcPage), static_cast<uint8_t>(crcPage >> 8)};
    // The same bytes the frame for this page will cover: the page number and, with no data and a
    // page size of 1, a single padding byte. The CRC can be carried from one call to the next.
    const uint16_t crc = updateFlarmCRC(updateFlarmCRC(0, number, 2), 0xFF);
    // Page numbers containing 0x5C are passed over, so that the escape in this case can come only
    // from the CRC.
    if (number[0] != 0x5C && number[1] != 0x5C && ((crc >> 8) == 0x5C || (crc & 0xFF) == 0x5C)) break;
  }
  struct Case {
    const char* what;
    uint16_t page;
    LoaderBytes data;
    unsigned pageSize;
    size_t escapes;  // at least, in the page number, data and CRC
  };
  const Case cases[] = {
      {"page 0x5C5C", 0x5C5C, {1}, 1, 2},
      {"data byte 0x5C", 2, {0x5C, 0x01}, 3, 1},
      {"full page, no padding", 3, {1, 2, 3, 4}, 4, 0},
      {"no data, padding only", 4, {}, 5, 0},
      {"CRC byte 0x5C", crcPage, {}, 1, 1},
      {"largest page", 0x5C5C, LoaderBytes(255, 0x5C), 255, 2 + 255},
  };
  for (const Case& c : cases) {
    const LoaderBytes frame = flarmFrameOf(c.page, c.data, c.pageSize);
    const LoaderBytes fields = unescapedFlarmFrame(frame);
    ASSERT_EQ(fields.size(), c.pageSize + 4) << c.what;
    const auto doubled = static_cast<size_t>(std::count(fields.begin(), fields.end(), 0x5C));
    // Only a lower bound, as a CRC byte may happen to be 0x5C too.
    EXPECT_GE(doubled, c.escapes) << c.what;
    // The six are the start, the page number and the CRC, two bytes each. The largest case thus
    // has at least 255 + 6 + 257 = 518 bytes.
    EXPECT_EQ(frame.size(), c.pageSize + 6 + doubled) << c.what;
    EXPECT_EQ(fields[0] | (fields[1] << 8), c.page) << c.what;
    EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), fields.begin() + 2)) << c.what;
    EXPECT_TRUE(std::all_of(fields.begin() + 2 + static_cast<long>(c.data.size()), fields.end() - 2,
                            [](uint8_t b) { return b == 0xFF; }))
        << c.what;
    // The CRC covers page number, data and padding as they were before escaping, and not the start
    // bytes.
    EXPECT_EQ(updateFlarmCRC(0, fields.data(), c.pageSize + 2), (fields[c.pageSize + 2] << 8) | fields[c.pageSize + 3])
        << c.what;
  }
}

TEST(FlarmLoader, RefusesPagesThatDoNotFitWithoutSending) {
  bool called = false;
  // The assignment is also the return value: the send would succeed, so a false result must come
  // from the size checks.
  const auto send = [&called](const uint8_t*, unsigned) { return called = true; };
  const LoaderBytes data(256, 0x5C);
  EXPECT_FALSE(sendFlarmPage(1, data.data(), 5, 4, send)) << "more data than the page holds";
  EXPECT_FALSE(sendFlarmPage(1, data.data(), 256, 256, send)) << "a page the frame buffer cannot hold escaped";
  EXPECT_FALSE(called);
  EXPECT_FALSE(sendFlarmPage(1, data.data(), 1, 4, [](const uint8_t*, unsigned) { return false; }))
      << "the route's refusal";
}

TEST(FlarmLoader, PageAcknowledgementIsBoundedAndCancellable) {
  DiagnosticsCapture diagnostics;
  {
    ScriptedFlarmRoute device;
    device.reads = {"x"};
    EXPECT_FALSE(waitForFlarmPageAck(device.route));
    EXPECT_NE(diagnostics.take().find("Unexpected return character: x\n"), std::string::npos);
  }
  {
    ScriptedFlarmRoute device;
    // An empty entry is a read that yields nothing. With more in the script a wait lasts 1 ms, so
    // the silence stays far below the time-out.
    for (int i = 0; i < 200; ++i) device.reads.push_back("");
    device.reads.push_back("!");
    device.reads.push_back("!");
    EXPECT_TRUE(waitForFlarmPageAck(device.route)) << "silence for a while, then the acknowledgement";
    // The second "!" must be left alone, or the acknowledgement of a later page would be lost.
    EXPECT_EQ(device.reads.size(), 1u) << "one byte taken";
  }
  {
    ScriptedFlarmRoute device;
    const double start = device.clock.secs();
    EXPECT_FALSE(waitForFlarmPageAck(device.route)) << "a loader that never answers";
    EXPECT_NEAR(device.clock.secs() - start, flarmloader::ACK_TIMEOUT_S, 0.01);
    ASSERT_EQ(device.awaited.size(), 1u) << "one sleep to the deadline";
    EXPECT_GE(device.awaited[0], 5000u);
  }
  {
    ScriptedFlarmRoute device;
    device.stop = true;
    const double start = device.clock.secs();
    EXPECT_FALSE(waitForFlarmPageAck(device.route));
    EXPECT_LT(device.clock.secs() - start, 0.01) << "the caller's stop ends the wait";
  }
}

TEST(FlarmLoader, DrainEndsAtTheAcknowledgementOrAfterThreeSeconds) {
  ScriptedFlarmRoute device;
  device.reads = {"abc!", "after"};
  readAllFlarmData(device.route);
  // The drain stops behind the "!" and leaves the next read to whoever comes after.
  EXPECT_EQ(device.reads, (std::deque<std::string>{"after"}));

  const double start = device.clock.secs();
  device.awaited.clear();
  readAllFlarmData(device.route);
  EXPECT_TRUE(device.reads.empty());
  EXPECT_NEAR(device.clock.secs() - start, flarmloader::DRAIN_S, 0.01);
  EXPECT_EQ(device.awaited.size(), 2u) << "the rest read at once, then one sleep to the deadline";
}

TEST(FlarmLoader, SynchronisationAnswersEveryPrompt) {
  DiagnosticsCapture diagnostics;
  struct Case {
    const char* what;
    std::deque<std::string> reads;
    LoaderBytes sent;
    size_t left;
  };
  // A 0 is the wake byte and each ">" is answered by one "<". Synchronisation is complete at the
  // first other byte after a prompt, so "rest" stays unread. In the last case the two silent reads
  // before the prompt cause two more wakes, but the silence after ">" causes none, since a run has
  // begun.
  const Case cases[] = {
      {"a prompt run inside one read", {"ab>>>c", "rest"}, {0, '<', '<', '<'}, 1},
      {"no prompt: woken again", {"ab", ">x"}, {0, 0, '<'}, 0},
      {"a run across two reads", {"ab>>", ">c"}, {0, '<', '<', '<'}, 0},
      {"silence is woken again", {"", "", ">", "", "!"}, {0, 0, 0, '<'}, 0},
  };
  for (const Case& c : cases) {
    ScriptedFlarmRoute device;
    device.reads = c.reads;
    EXPECT_TRUE(syncFlarm(device.route)) << c.what;
    EXPECT_EQ(device.sent, c.sent) << c.what;
    EXPECT_EQ(device.sends, c.sent.size()) << c.what << ": one send per byte";
    EXPECT_EQ(device.reads.size(), c.left) << c.what;
  }
  EXPECT_NE(diagnostics.take().find("ab>>>c\nSync finished\n"), std::string::npos);
}

TEST(FlarmLoader, SynchronisationGivesUpOnASilentLoaderOrWhenStopped) {
  {
    ScriptedFlarmRoute device;
    const double start = device.clock.secs();
    EXPECT_FALSE(syncFlarm(device.route));
    EXPECT_NEAR(device.clock.secs() - start, flarmloader::SYNC_TIMEOUT_S, 0.01);
    // The wake byte is repeated at short intervals, so a loader that starts late still meets one.
    EXPECT_GT(device.sent.size(), 1000u) << "woken all the while";
  }
  {
    ScriptedFlarmRoute device;
    // Two prompts with no other byte behind them leave the run open, so the function has to wait
    // and there meets the stop.
    device.reads = {">>"};
    device.stop = true;
    EXPECT_FALSE(syncFlarm(device.route)) << "stopped while waiting for the rest of the run";
  }
}
