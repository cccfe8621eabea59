// The CAN messages of a profile: how a frame's bytes become a value, which lane's frame counts,
// and the stored form of a message.

#include "CanMessageList.h"
#include "ManualClock.h"
#include "standardProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The value lies in bytes 4 to 7, highest byte first: 0x0000012C puts 0x01 in byte 6 and 0x2C in
// byte 7. A changed stamp marks a new frame, and a length of 4 leaves the value out.
CAN_Data::Data frame(uint32_t bytes4to7, uint32_t stamp = 1, uint8_t length = 8) {
  CAN_Data::Data data;
  data.length = length;
  data.data[4] = static_cast<uint8_t>(bytes4to7 >> 24);
  data.data[5] = static_cast<uint8_t>(bytes4to7 >> 16);
  data.data[6] = static_cast<uint8_t>(bytes4to7 >> 8);
  data.data[7] = static_cast<uint8_t>(bytes4to7);
  data.timeStamp = stamp;
  return data;
}

uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The index picks the message's section in the standard set: 0 is the engine speed, 3 the oil
// pressure, 4 the oil temperature and 20 the engine status.
CanMessage standardMessage(int i) { return CanMessage(standardEngineSensorSet(), "CAN" + std::to_string(i)); }

TEST(CanMessage, ScalesTheFourDataBytes) {
  CanMessage ulong;
  ulong.type = CanMessage::ULONG;
  const struct {
    const char* name;
    CanMessage message;
    CAN_Data::Data frame;
    double expected;
  } cases[] = {
      {"the oil temperature in kelvin", standardMessage(4), frame(bitsOf(363.15f)), 90.0},
      {"the oil pressure in millibar", standardMessage(3), frame(bitsOf(4500.0f)), 4.5},
      {"an unsigned 300", ulong, frame(0x0000012C), 300.0},
      // Read as an integer: through a float the low bit would be lost.
      {"an unsigned above 2^24", ulong, frame(16777217), 16777217.0},
      {"an unsigned of all ones", ulong, frame(0xFFFFFFFF), 4294967295.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.message.valueOf(c.frame), c.expected, 1e-3) << c.name;
  // A length of four does not reach the value bytes, so there is no value, although bytes 6 and 7
  // are filled.
  EXPECT_TRUE(std::isnan(ulong.valueOf(frame(300, 1, 4))));
}

TEST(CanMessage, ReadsItsSectionWithTheDefaultsOfAMissingKey) {
  IniFile ini;
  ini.setFromString("[m]\nname = Oil\nid = 536\ntype = DOUBLE\niv0 = 0\nov0 = 0\n"
                    "[same]\niv0 = 3\niv1 = 3\nov1 = 9\n");
  CanMessage message;
  message.type = CanMessage::ULONG;
  message.load(ini, "m");
  EXPECT_EQ(message.name, "Oil");
  EXPECT_EQ(message.wideName, L"Oil");
  EXPECT_EQ(message.indicatedName, "n/A");
  EXPECT_EQ(message.altId, -1);
  EXPECT_EQ(message.timeout, 2.0);
  // An unknown type text keeps the type it had.
  EXPECT_EQ(message.type, CanMessage::ULONG);
  EXPECT_EQ(message.iv1, 10.0);
  // The output range over the input range, here 10 / 10. Where iv0 equals iv1, as in the section
  // "same", that would divide by zero, and the factor is 1 instead.
  EXPECT_EQ(message.factor, 1.0);
  EXPECT_EQ(CanMessage(ini, "same").factor, 1.0);

  CanMessage stored = standardMessage(20);
  // Above the signed 32-bit range, so the id has to be stored and read back as unsigned.
  stored.id = 0x80000001u;
  stored.iv1 = 2.5;
  IniFile written;
  stored.save(written, "x");
  const CanMessage back(written, "x");
  EXPECT_EQ(back.name, "Rotax/Engine-Status");
  EXPECT_EQ(back.indicatedName, "Engine Status");
  EXPECT_EQ(back.id, 0x80000001u);
  EXPECT_EQ(back.altId, 620);
  EXPECT_EQ(back.type, CanMessage::ULONG);
  EXPECT_EQ(back.iv1, 2.5);
  // Follows from the changed iv1: an output range of 1 over an input range of 2.5 gives 0.4.
  EXPECT_EQ(back.factor, 1.0 / 2.5);
}

class CanMessageListTest : public ::testing::Test {
 protected:
  CanMessageListTest() {
    for (int i : {0, 4}) list.append(standardMessage(i));
    CanMessage single = standardMessage(4);
    single.setName("single lane");
    single.altId = -1;
    list.append(single);
  }

  double value(const std::string& name) { return list.getValue(&data, name, nullptr); }

  ManualClock clock{10.0};
  CanMessageList list;
  CAN_Data data;
};

// First seen at 10.0, the frame still counts at 12.0, exactly at the time-out of 2 seconds, and is
// lost at 12.5. The stamp decides, not the content: the same bytes with stamp 8 instead of 7 are a
// new frame.
TEST_F(CanMessageListTest, AValueIsLostOnceItsFrameStandsStillPastTheTimeOut) {
  data.frames[536] = frame(bitsOf(363.15f), 7);
  const std::wstring* shown = nullptr;
  EXPECT_NEAR(list.getValue(&data, "Rotax/Oil-Temperature", &shown), 90.0, 1e-3);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(*shown, L"Oil Temp");
  clock.advanceSecs(2.0);
  EXPECT_NEAR(value("Rotax/Oil-Temperature"), 90.0, 1e-3);
  clock.advanceSecs(0.5);
  EXPECT_TRUE(std::isnan(value("Rotax/Oil-Temperature")));
  // The other lane stands in while it is fresh.
  data.frames[600] = frame(bitsOf(373.15f), 1);
  EXPECT_NEAR(value("Rotax/Oil-Temperature"), 100.0, 1e-3);
  // A new frame on the first lane counts again at once.
  data.frames[536] = frame(bitsOf(363.15f), 8);
  EXPECT_NEAR(value("Rotax/Oil-Temperature"), 90.0, 1e-3);

  // Without another lane a lost frame has no value.
  clock.advanceSecs(3.0);
  // This message is asked for the first time here and still has no value: the age of a frame
  // counts from when the list first saw its stamp, through whichever message, and that was 3
  // seconds ago.
  EXPECT_TRUE(std::isnan(value("single lane")));
  EXPECT_TRUE(std::isnan(list.getValue(nullptr, "single lane", nullptr)));
  EXPECT_TRUE(std::isnan(value("no such message")));
  EXPECT_TRUE(std::isnan(value("Rotax/EngineSpeed")));
}

TEST_F(CanMessageListTest, RenamingKeepsThePlaceAndTheNameFindsTheLastSaved) {
  CanMessage renamed = *list.find("Rotax/EngineSpeed");
  renamed.setName("RPM");
  list.replace("Rotax/EngineSpeed", renamed);
  EXPECT_EQ(list.find("Rotax/EngineSpeed"), nullptr);
  EXPECT_EQ(list.getMessages().front().name, "RPM");
  data.frames[500] = frame(bitsOf(5000.0f));
  EXPECT_EQ(value("RPM"), 5000.0);

  CanMessage twin = standardMessage(0);
  twin.setName("RPM");
  twin.iv1 = 2;
  // No message is called "new", so this one is appended. Two messages now share the name RPM, and
  // both find and remove take the later one, which is why the front still bears that name at the
  // end.
  list.replace("new", twin);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list.find("RPM"), &list.getMessages().back());

  EXPECT_FALSE(list.remove("unknown"));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.remove("RPM"));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.getMessages().front().name, "RPM");
}

}  // namespace

namespace {

TEST(CanMessageList, ANewMessageTakesTheFirstFreeName) {
  CanMessageList list;
  EXPECT_EQ(list.freeName(), "new");
  for (const char* name : {"new", "new2", "new4"}) {
    CanMessage message;
    message.setName(name);
    list.append(message);
  }
  // The names run new, new2, new3, without a new1. The first gap is filled, so the answer is not
  // new5.
  EXPECT_EQ(list.freeName(), "new3");
}

}  // namespace
