/*
 * Tests the way from a Levil device's text lines to flight data. The parser takes one character at
 * a time and reports when a line is complete; the sensor feeds it from a serial port, played here
 * by a pseudo-terminal, and turns accepted $RPYL lines into attitude, heading, turn rate and
 * acceleration. A hand-moved clock decides when the sensor counts as stale, 1100 ms after its last
 * input. The factory tests cover names, types and creation.
 */
#include "LevilOutputParser.h"
#include "LevilSensor.h"
#include "LevilSensorFactory.h"
#include "LoopbackBox.h"
#include "ManualClock.h"
#include "app/PseudoTerminal.h"
#include "mathUtils.h"
#include "matrix.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Angles and turn rate are in tenths, roll and pitch with the sign reversed: 100 is a roll of -10
// degrees, -50 a pitch of 5, 900 a heading of 90 and 30 a turn rate of 3. The 1000 is thousandths
// of g and gives -9.81.
const std::string EXAMPLE = "$RPYL,100,-50,900,0,30,1000,0,\r\n";

// Every line the parser completes, as name and values.
std::vector<std::vector<std::string>> linesOf(const std::string& text) {
  LevilOutputParser parser;
  std::vector<std::vector<std::string>> lines;
  for (char c : text) {
    if (!parser.parse(c)) continue;
    // The texts are copied at once, because the parser reuses its slots for the next line.
    std::vector<std::string> line{parser.getName()};
    for (int i = 0; i < parser.getValueCount(); ++i) line.push_back(parser.getValue(i));
    lines.push_back(line);
  }
  return lines;
}

class LevilSensorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal.isOpen());
    // The third argument is the age in milliseconds from which data counts as stale; the tests
    // step the clock around this 1100.
    sensor = std::make_unique<LevilSensor>(terminal.path(), 256, 1100, 4800);
    ASSERT_TRUE(sensor->isPortOpen());
  }
  // The device sends; updates run until bytes were read (the clock must have made the sensor stale
  // before). The result of that update.
  bool deliver(const std::string& bytes) {
    terminal.write(bytes);
    bool made = false;
    // Update runs inside the condition so that its result can be kept. Being connected ends the
    // loop too, which is why the sensor must be stale beforehand: otherwise the first pass would
    // stop before the bytes had arrived.
    stepUntil([] {}, [&] {
      made = sensor->Update();
      return made || sensor->isConnected();
    });
    // False covers both a line that gave no data and bytes that did not come in time; callers tell
    // them apart by the warning.
    return made;
  }
  double heading() { return static_cast<Heading_Data*>(sensor->getData(ISensorData::HEADING))->heading; }

  ManualClock clock{10.0};
  PseudoTerminal terminal;
  std::unique_ptr<LevilSensor> sensor;
};

}  // namespace

TEST(LevilOutputParser, SplitsLinesIntoNameAndValues) {
  using Lines = std::vector<std::vector<std::string>>;
  // The rows fix what the splitter leaves alone: a carriage return or checksum stays part of the
  // last value, empty values are kept, and a $ inside a line does not start a new one.
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {EXAMPLE, {{"$RPYL", "100", "-50", "900", "0", "30", "1000", "0", "\r"}}},
      {"noise$RPYL,1,2\n", {{"$RPYL", "1", "2"}}},
      {"$X,a$b,c\n", {{"$X", "a$b", "c"}}},
      {"$A,1*7F\r\n$B,,\n", {{"$A", "1*7F\r"}, {"$B", "", ""}}},
      {"$A,1,2,3,4,5,6,7,8,9,10\n", {{"$A", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
      // A line feed inside the name is part of it; the line ends at the first after a comma.
      {"$A\nB,1\n", {{"$A\nB", "1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << c.text;

  // Slots beyond the last line's count keep the texts of an earlier, longer line.
  LevilOutputParser parser;
  // The second line is shorter, so slot 2 still holds "3". Readers must check the count first.
  for (char ch : std::string("$A,1,2,3\n$B,9\n")) parser.parse(ch);
  EXPECT_EQ(parser.getValueCount(), 1);
  EXPECT_EQ(parser.getValue(0), "9");
  EXPECT_EQ(parser.getValue(2), "3");
  // Negative and unfilled indexes give an empty text.
  EXPECT_EQ(parser.getValue(-1), "");
  EXPECT_EQ(parser.getValue(8), "");

  // A device that never ends a line or a value cannot make the parser grow without end.
  LevilOutputParser flooded;
  flooded.parse('$');
  flooded.parse('N');
  flooded.parse(',');
  // Alternating digits and commas offers 50000 values, far more than are kept; the line must still
  // complete, with the count held at the limit.
  for (int i = 0; i < 100000; ++i) flooded.parse(i % 2 ? ',' : '7');
  EXPECT_TRUE(flooded.parse('\n'));
  EXPECT_EQ(flooded.getValueCount(), static_cast<int>(LevilOutputParser::MAX_SLOTS));
  EXPECT_LE(flooded.getValue(static_cast<int>(LevilOutputParser::MAX_SLOTS) - 1).size(),
            LevilOutputParser::MAX_TEXT);
}

TEST_F(LevilSensorTest, AnRPYLLineGivesAttitudeHeadingTurnRateAndAcceleration) {
  EXPECT_EQ(sensor->getName(), "LevilSensor at: " + terminal.path());
  clock.advanceMs(1100);
  // At exactly 1100 ms without input the data is already stale. This also prepares the first
  // deliver().
  EXPECT_EQ(sensor->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
  ASSERT_TRUE(deliver("garbage" + EXAMPLE));
  // Rotations do not commute, so yaw, pitch and roll must be multiplied in this order.
  const Matrix3x3 expected = createYawMatrix(90 / DEGREES_PER_RADIAN) * createPitchMatrix(5 / DEGREES_PER_RADIAN) *
                             createRollMatrix(-10 / DEGREES_PER_RADIAN);
  const Matrix3x3& m = static_cast<Attitude_Data*>(sensor->getData(ISensorData::ATTITUDE))->matrix;
  const double got[] = {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
  const double want[] = {expected.m00, expected.m01, expected.m02, expected.m10, expected.m11,
                         expected.m12, expected.m20, expected.m21, expected.m22};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
  EXPECT_EQ(heading(), 90);
  EXPECT_EQ(static_cast<TurnRate_Data*>(sensor->getData(ISensorData::TURN_RATE))->turnRate, 3);
  const auto* acceleration = static_cast<Acceleration_Data*>(sensor->getData(ISensorData::ACCELERATION));
  EXPECT_NEAR(acceleration->x, 0, 1e-12);
  EXPECT_NEAR(acceleration->y, -9.81, 1e-12);
  EXPECT_EQ(acceleration->z, 0);
  EXPECT_NE(sensor->lastTimeUpdated(ISensorData::HEADING), 0u);
  // Even fresh data is not rated GOOD, since the device gives no means to check it.
  EXPECT_EQ(sensor->getWarning(ISensorData::ATTITUDE), ISensor::MAYBE_WRONG);
  EXPECT_EQ(sensor->getSensorDetails(), L"Warning: Sensor data integrity can not be determined.");
  EXPECT_EQ(sensor->getData(ISensorData::GPS), nullptr);

  // Lines that change nothing still show the device alive.
  const std::string unused[] = {"$RPYL,100,-50,450,0,30,1000,1,\r\n", "$RPYL,100,-50,450,0,30,1000,0\r\n",
                                "$RPYX,100,-50,450,0,30,1000,0,\r\n"};
  for (const std::string& line : unused) {
    // 1200 ms exceeds the limit of 1100, so deliver() really waits for the new bytes.
    clock.advanceMs(1200);
    EXPECT_FALSE(deliver(line)) << line;
    EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::HEADING), 0u);
    EXPECT_EQ(sensor->getWarning(ISensorData::HEADING), ISensor::MAYBE_WRONG);
    EXPECT_EQ(heading(), 90);
  }

  // A line split across reads is assembled; of two lines in one read the later wins.
  clock.advanceMs(1200);
  // The cut falls inside a number: "12" and the "0" of the next read form 120, a heading of 12,
  // which the second line then replaces with 180.
  EXPECT_FALSE(deliver("$RPYL,0,0,12"));
  clock.advanceMs(1200);
  EXPECT_TRUE(deliver("0,0,0,1000,0,\n$RPYL,0,0,1800,0,0,1000,0,\n"));
  EXPECT_EQ(heading(), 180);

  clock.advanceMs(1100);
  EXPECT_EQ(sensor->getWarning(ISensorData::HEADING), ISensor::WRONG);
  EXPECT_EQ(sensor->getSensorDetails(), L"Error: Device not connected.");
}

TEST(LevilSensor, APortThatDoesNotOpenLeavesTheSensorInert) {
  // A failed open does not throw; the object must remain usable and report itself as not
  // connected.
  LevilSensor sensor("/nonexistent/ttyACM9", 256, 1100, 4800);
  EXPECT_FALSE(sensor.Update());
  EXPECT_EQ(sensor.getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
  EXPECT_EQ(sensor.getSensorDetails(), L"Error: Device not connected.");
}

TEST(LevilSensorFactory, NamesItsTypesAndMakesTheSensor) {
  LevilSensorFactory factory(nullptr);
  EXPECT_EQ(factory.getName(), "3rd party LevilSensor (RS232)");
  EXPECT_EQ(factory.getSupportedDataTypes(),
            (std::vector<ISensorData::Type>{ISensorData::ATTITUDE, ISensorData::ACCELERATION, ISensorData::HEADING,
                                            ISensorData::TURN_RATE}));
  EXPECT_TRUE(factory.isDataTypeSupported(ISensorData::TURN_RATE));
  EXPECT_FALSE(factory.isDataTypeSupported(ISensorData::GPS));
  // Create() returns a plain pointer that the caller owns. The name comes from the default path,
  // so no real device is needed.
  std::unique_ptr<ISensor> sensor(factory.Create());
  EXPECT_EQ(sensor->getName(), "LevilSensor at: /dev/ttyUSB0");
}
