/*
 * Tests the path from a firmware container to a programmed loader: parsing the entries, finding
 * the FLARM2 image, checking it and uploading it page by page. Containers are synthesised, so a
 * test can damage one byte or choose odd sizes and addresses. Uploads run against a fake loader
 * over a route of four functions for sending, reading, pausing and waiting, with time coming from
 * a manual clock. The parser checks the structure only; CRC and page size are judged by a separate
 * step.
 */
#include "flarmFirmware.h"

#include "FakeFlarmLoader.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FlarmImage = FlarmContainerBuilder::Image;

FlarmImage flarmImageOf(size_t length, uint32_t pageSize = 128) {
  FlarmImage image;
  image.data = FlarmContainerBuilder::imageData(length);
  image.pageSize = pageSize;
  return image;
}

// An upload of the container's FLARM2 image to the fake loader; pauses move the clock on.
struct FlarmUploadFixture : ::testing::Test {
  ManualClock clock{10.0};
  DiagnosticsCapture diagnostics;
  FakeFlarmLoader loader{128};
  std::vector<bool> controls;
  bool refuseControl = false;
  unsigned pausesBeforeStop = ~0u;
  // The functions capture the fixture and look up its members when called, so a test may replace
  // the loader between uploads and keep the route.
  FlarmLoaderRoute route{[this](const uint8_t* bytes, unsigned count) {
                           loader.take(bytes, count);
                           return true;
                         },
                         [this](uint8_t* buffer, unsigned capacity) { return loader.give(buffer, capacity); },
                         [this](unsigned ms) {
                           clock.advanceMs(ms);
                           // A value of n lets n pauses go on and makes the next one say stop.
                           // Waits for bytes count too, since they go through pause.
                           return pausesBeforeStop-- > 0;
                         },
                         // The loader answers as it takes bytes: a wait for more is a millisecond's pause.
                         [this](unsigned) { return route.pause(1); }};

  bool upload(const std::string& file) {
    std::list<FlarmFirmwareParameter> entries;
    EXPECT_TRUE(parseFLARMFirmware(entries, file));
    const FlarmFirmwareParameter* image = findFLARM2Firmware(entries);
    EXPECT_NE(image, nullptr);
    // EXPECT_NE does not leave the function, and the ASSERT forms cannot be used in one that
    // returns a value, so the null pointer needs its own exit.
    if (!image) return false;
    return executeFlarmUpdate(*image, file,
                              [this](bool on) {
                                // Noted before the answer, so a refused request to switch on is
                                // recorded as well.
                                controls.push_back(on);
                                return !refuseControl;
                              },
                              route);
  }
};

}  // namespace

TEST(FlarmFirmware, ReadsTheImagesOfAContainer) {
  DiagnosticsCapture diagnostics;
  FlarmImage other = flarmImageOf(10);
  other.type = 1;
  FlarmImage first = flarmImageOf(1000);
  first.platform = "flarm2";
  first.useIV = 1;
  FlarmImage second = flarmImageOf(0, 64);
  second.platform = std::string(40, 'P');  // fills its field without a zero byte
  second.version = "8.01";
  const std::string file = FlarmContainerBuilder::build({other, first, second});

  std::list<FlarmFirmwareParameter> entries;
  ASSERT_TRUE(parseFLARMFirmware(entries, file));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(diagnostics.take().find("Warning. Unknown entry type: 1. Currently only supporting 2 => entry omitted.\n"),
            std::string::npos);
  const FlarmFirmwareParameter& a = entries.front();
  EXPECT_EQ(a.entryType, 2);
  // The length counts the 268 bytes of header fields and the 1000 of data, but not the 16 bytes of
  // entry head before them.
  EXPECT_EQ(a.entryLength, 1268u);
  EXPECT_EQ(a.platformDescriptor, "FLARM2") << "kept in upper case";
  EXPECT_EQ(a.version, "7.22");
  EXPECT_EQ(a.extInfo, "synthesised");
  EXPECT_EQ(a.uploadStartAddress, 0x4000u);
  EXPECT_EQ(a.pageSize, 128u);
  EXPECT_EQ(a.useIV, 1u);
  EXPECT_EQ(a.dataLength, 1000u);
  EXPECT_EQ(file.substr(a.dataStartOffset, a.dataLength), first.data);
  EXPECT_TRUE(checkFlarmFirmwareImage(a, file));
  const FlarmFirmwareParameter& b = entries.back();
  EXPECT_EQ(b.platformDescriptor, std::string(32, 'P')) << "clipped to its field";
  EXPECT_EQ(b.dataLength, 0u);
  EXPECT_EQ(findFLARM2Firmware(entries), &a);

  // The name must match as a whole; a longer one that starts with FLARM2 is not taken.
  entries.front().platformDescriptor = "FLARM2X";
  EXPECT_EQ(findFLARM2Firmware(entries), nullptr);
}

TEST(FlarmFirmware, RefusesABrokenContainerWhole) {
  DiagnosticsCapture diagnostics;
  const std::string good = FlarmContainerBuilder::build({flarmImageOf(300)});
  auto withByte = [&good](size_t at, char value) {
    std::string file = good;
    file[at] = value;
    return file;
  };
  struct Case {
    const char* what;
    std::string file;
  };
  // The file has 592 bytes. Byte 3 is the high byte of the entry count, so 0x10 makes it 4097
  // entries, whose table alone needs 16392 bytes. Byte 7 is the top byte of the first offset. Byte
  // 11 belongs to the entry length: 568 is 0x0238, and clearing the 0x02 leaves 56, less than the
  // 268 bytes of header fields.
  const Case cases[] = {
      {"wrong magic", withByte(0, 'X')},
      {"empty", ""},
      {"entry table beyond the end", withByte(3, 0x10)},
      {"entry offset beyond the end", withByte(7, 0x7F)},
      {"image cut off", good.substr(0, good.size() - 1)},
      {"header cut off", good.substr(0, 8 + 200)},
      {"entry length below the header", withByte(11, 0)},
  };
  for (const Case& c : cases) {
    // Starts with one entry, to show that a failed parse leaves the caller's list at its old size.
    std::list<FlarmFirmwareParameter> entries(1);
    EXPECT_FALSE(parseFLARMFirmware(entries, c.file)) << c.what;
    EXPECT_EQ(entries.size(), 1u) << c.what << ": nothing added";
  }
  EXPECT_NE(diagnostics.take().find("Invalid file descriptor.\n"), std::string::npos);
}

TEST(FlarmFirmware, ChecksTheImagesCrcAndPageSize) {
  DiagnosticsCapture diagnostics;
  struct Case {
    const char* what;
    uint32_t pageSize;
    bool wrongCRC;
    bool usable;
  };
  const Case cases[] = {
      {"sound", 128, false, true},      {"largest page", 255, false, true}, {"wrong CRC", 128, true, false},
      {"page size 0", 0, false, false}, {"page size 256", 256, false, false},
  };
  for (const Case& c : cases) {
    FlarmImage image = flarmImageOf(600, c.pageSize);
    image.wrongCRC = c.wrongCRC;
    const std::string file = FlarmContainerBuilder::build({image});
    std::list<FlarmFirmwareParameter> entries;
    // Even the unusable images parse: their structure is sound, and only the check that follows
    // turns them down.
    ASSERT_TRUE(parseFLARMFirmware(entries, file)) << c.what;
    EXPECT_EQ(checkFlarmFirmwareImage(entries.front(), file), c.usable) << c.what;
  }
}

TEST_F(FlarmUploadFixture, SendsTheImagePageByPage) {
  const FlarmImage image = flarmImageOf(1000);
  ASSERT_TRUE(upload(FlarmContainerBuilder::build({image})));
  EXPECT_EQ(controls, (std::vector<bool>{true, false}));
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130, 131, 132, 133, 134, 135}));
  EXPECT_EQ(loader.badFrames, 0u);
  EXPECT_TRUE(loader.ended);
  std::string received;
  for (uint16_t page : loader.order) received += loader.pages[page];
  // Eight pages of 128 are 1024 bytes, 24 more than the image has.
  EXPECT_EQ(received, image.data + std::string(24, '\xFF')) << "the last page: 104 bytes and 24 of padding";
}

TEST_F(FlarmUploadFixture, PageNumbersFollowTheImage) {
  struct Case {
    const char* what;
    size_t length;
    uint32_t startAddress;
    uint32_t useIV;
    std::vector<uint16_t> pages;
  };
  // The initialisation vector travels as page 0xFFFF and takes the first 128 bytes, so the
  // remaining 872 are numbered from 128 again. 0x4010 / 128 is rounded down to 128, and 300 bytes
  // need three pages. Without data the transfer is still ended properly.
  const Case cases[] = {
      {"initialisation vector first", 1000, 0x4000, 1, {0xFFFF, 128, 129, 130, 131, 132, 133, 134}},
      {"start between pages", 300, 0x4010, 0, {128, 129, 130}},
      {"no data: no page", 0, 0x4000, 0, {}},
  };
  for (const Case& c : cases) {
    // A loader stays synchronised after an upload and keeps its list of pages, so each case needs
    // a new one.
    loader = FakeFlarmLoader(128);
    FlarmImage image = flarmImageOf(c.length);
    image.startAddress = c.startAddress;
    image.useIV = c.useIV;
    EXPECT_TRUE(upload(FlarmContainerBuilder::build({image}))) << c.what;
    EXPECT_EQ(loader.order, c.pages) << c.what;
    EXPECT_TRUE(loader.ended) << c.what;
  }
}

TEST_F(FlarmUploadFixture, ARefusedPageEndsTheUploadThere) {
  loader.refused = {130};
  EXPECT_FALSE(upload(FlarmContainerBuilder::build({flarmImageOf(1000)})));
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130})) << "nothing sent after the refusal";
  EXPECT_FALSE(loader.ended);
  EXPECT_NE(diagnostics.take().find("Unexpected return character: E\n"), std::string::npos);
}

TEST_F(FlarmUploadFixture, FailsWithoutALoaderOrWhenStoppedOrRefused) {
  const std::string file = FlarmContainerBuilder::build({flarmImageOf(1000)});
  loader.silent = true;
  const double start = clock.secs();
  EXPECT_FALSE(upload(file));
  // The clock moves only through the route's pauses, so this measures the upload's own waiting and
  // takes no real time.
  EXPECT_LT(clock.secs() - start, flarmloader::SYNC_TIMEOUT_S + 1.0) << "bounded";
  EXPECT_GT(loader.wakes, 0u);
  EXPECT_TRUE(loader.order.empty());

  loader = FakeFlarmLoader(128);
  pausesBeforeStop = 4;  // the pause behind the third page says stop
  EXPECT_FALSE(upload(file));
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130}));
  // A stopped upload does not send the end of transfer, so the loader is not told that the image
  // is complete.
  EXPECT_FALSE(loader.ended);

  loader = FakeFlarmLoader(128);
  pausesBeforeStop = ~0u;
  refuseControl = true;
  controls.clear();
  EXPECT_FALSE(upload(file));
  // A refused switch-on ends the upload at once: no switch-off follows and no wake byte is sent.
  EXPECT_EQ(controls, std::vector<bool>{true});
  EXPECT_EQ(loader.wakes, 0u);
}
