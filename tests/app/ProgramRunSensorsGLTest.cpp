// The program test of the sensors and receivers: traffic of Mode S and UAT recordings, the mission
// computer, the unit's calibration and a simulator port that another program holds.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The fixture of the cases of this area.
class ProgramRunSensors : public ProgramRun {
 protected:
  // The unit's calibration from the menu bar in a window of that size; see the tests below.
  void expectUnitCalibration(s32 width, s32 height, const std::string& name);
};

// A mission computer of the test on the loopback interface at the fixed ports: it takes the
// program's compressed JSON-RPC connection and says that the searchlight is on, and sends the
// flight data and its radar's obstacles to the multicast group ten times a second, from 127.0.0.1.
class LoopbackMissionComputer {
 public:
  LoopbackMissionComputer(std::string flightData, std::string radar)
      : flightData(std::move(flightData)), radar(std::move(radar)) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(missiondata::RPC_PORT);
    const bool listening = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener, 4) == 0;
    address.sin_port = 0;
    const in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    ready = listening && bind(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            setsockopt(sender, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface) == 0;
    if (ready) worker = std::thread([this] { serve(); });
  }
  ~LoopbackMissionComputer() {
    stop = true;
    if (worker.joinable()) worker.join();
    close(listener);
    close(sender);
  }
  LoopbackMissionComputer(const LoopbackMissionComputer&) = delete;
  LoopbackMissionComputer& operator=(const LoopbackMissionComputer&) = delete;

  bool ready = false;
  std::atomic<bool> connected{false};

 private:
  void serve() {
    JSONRPC2Client peer(false, false);
    auto lastSent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    while (!stop) {
      if (!connected) accept(peer);
      peer.update();
      if (std::chrono::steady_clock::now() - lastSent >= std::chrono::milliseconds(100)) {
        lastSent = std::chrono::steady_clock::now();
        send(flightData, missiondata::FLIGHT_DATA_PORT);
        send(radar, missiondata::RADAR_PORT);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    peer.disconnect();
  }
  void accept(JSONRPC2Client& peer) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 0) != 1) return;
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    if (!peer.useSocket(new ZSocket(new IPv4TCPSocket(connection), 1048576, 1048576, 9, true), 60000, UINT_MAX)) return;
    peer.callRemoteProcedure("setLightInState", {new IntegerValue(2)}, nullptr, 0, true);
    connected = true;
  }
  void send(const std::string& datagram, unsigned short port) const {
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(port);
    inet_pton(AF_INET, missiondata::MULTICAST_GROUP, &group.sin_addr);
    sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&group), sizeof group);
  }

  const std::string flightData;
  const std::string radar;
  int listener = -1;
  int sender = -1;
  std::atomic<bool> stop{false};
  std::thread worker;
};

// A helicopter's mission computer is the stored sensor (the mission data kind, at 127.0.0.1): the
// 3D view on the first page draws its radar's obstacle ahead as a band, and the bar's ninth key
// (calibrate) opens the searchlight's control screen at the lower right, above the bar, its light
// button lit as the computer says. The client joins the computer's multicast group, so this runs
// only in the network namespace of the program test's CTest entry, which has nothing but loopback.
TEST_F(ProgramRunSensors, TheMissionComputersRadarAndControlScreenShow) {
  if (!std::getenv("VANTREL_ISOLATED_NETWORK"))
    GTEST_SKIP() << "runs only in its own network namespace (ctest -R '^app_gl$')";
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "10");
  config.set("S1", "FactoryName", "MissionData");
  config.set("S1", "ipAddress", "127.0.0.1");
  for (int type : {0, 1, 2, 4, 5, 6, 7, 8, 24}) config.set("", "D" + std::to_string(type), "1");
  ASSERT_TRUE(config.save(configPath));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());
  LoopbackMissionComputer computer(
      R"({"longitude": -122.25, "latitude": 37.6, "altitude": 300.0, "satCount": 9, "warningLevel": 0})",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [0, 0, 0], "obstacles": [{"pos": [0, 0, 40], )"
      R"("standardDeviation": [10, 5, 1], "radialVelocity": 0, "power": 40}]}])");
  ASSERT_TRUE(computer.ready) << "the mission computer's ports cannot be bound";

  MakeRun run(shared->installation, "mission", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return computer.connected.load(); }, programDeadline));
  const core::rect<s32> view = views.front();
  // The obstacle 40 m ahead, 60 degrees wide and 30 high, is a translucent green band over the
  // sky and the ground (nothing else in the view is that green).
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-mission-radar.png",
      [&](video::IImage* now) {
        run.window.pressKey(handle, XK_Return);
        const size_t green = pixelsWhere(now, view, [](video::SColor c) {
                               return c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 30;
                             }).size();
        return green > static_cast<size_t>(view.getArea() / 10);
      },
      programDeadline))
      << "see program-mission-radar.png";
  video::IImage* radar = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(radar);
  run.window.click(handle, 1280 * 17 / 20, 720 - (720 - menuBarTop()) / 2);
  const s32 side = static_cast<s32>(0.4 * std::sqrt(1280.0 * 720.0));
  const core::rect<s32> control(1280 - side, menuBarTop() - side, 1280, menuBarTop());
  EXPECT_TRUE(changesFrom(run, handle, radar, control, "program-mission-control.png", 0.5))
      << "see program-mission-control.png";
  radar->drop();
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
}

// The RTL-SDR sensor a pilot adds in the sensor set-up as the third sensor, receiving from a
// recording in a loop, and the default page that shows the map.
void useRtlSdrRecording(IniFile& config, const std::string& recording) {
  config.set("", "SensorCount", "3");
  config.set("S2", "FactoryIndex", "11");
  config.set("S2", "FactoryName", "RTL-SDR Receiver");
  config.set("S2", "iqRecording", recording);
  config.set("S2", "loopRecording", "1");
  config.set("", "D15", "2");
}

// The traffic symbol: the white arrowhead tinted 0x87a3ff.
bool isTrafficBlue(video::SColor c) {
  return std::abs(static_cast<int>(c.getRed()) - 0x87) < 24 && std::abs(static_cast<int>(c.getGreen()) - 0xa3) < 24 &&
         c.getBlue() > 225;
}

// A dongle-less radio replays a Mode S recording made south of Sicily, looped, as the RTL-SDR sensor
// a pilot adds in the sensor set-up. Its one aircraft descends on a south-south-easterly track from
// 37.07 N 13.80 E to 36.97 N 13.85 E (the recording holds replies from over a minute of its flight, so
// each loop shows it along that way); the test's GDL90 receiver puts the own aircraft at 36.85 N
// 13.85 E. The default page's map, north up about the own aircraft, draws the decoded aircraft in
// the traffic symbol's blue above it.
TEST_F(ProgramRunSensors, TheMapShowsTheAircraftOfAReplayedModeSRecording) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string storedConfig = TempDir::read(configPath);
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  IniFile config(configPath);
  useRtlSdrRecording(config, sourceDir() + "/tests/sensorunit/fixtures/modes1.bin");
  ASSERT_TRUE(config.save(configPath));
  const Gdl90Ownship receiver(gdl90Port);

  MakeRun run(shared->installation, "modes-traffic", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The traffic symbol on the map in the right half of the page area.
  const std::string picture = "program-modes-traffic.png";
  std::vector<core::vector2d<s32>> symbol;
  EXPECT_TRUE(keepsUntil(
      run, handle, picture,
      [&](video::IImage* image) {
        symbol = pixelsWhere(image, {640, 0, 1280, 673}, isTrafficBlue);
        return symbol.size() > 40;
      },
      programDeadline, [&] { receiver.sendSecond(36.85, 13.85); }))
      << symbol.size() << " pixels of the traffic symbol; see " << picture;
  // The map's middle (960, 336) is the own position; a degree of latitude is about 960 pixels:
  // the aircraft's way lies 115 to 215 pixels above it and up to 40 pixels to the left.
  if (!symbol.empty()) {
    core::vector2d<s32> sum;
    for (const core::vector2d<s32>& p : symbol) sum += p;
    const core::vector2d<s32> middle = sum / static_cast<s32>(symbol.size());
    EXPECT_NEAR(middle.X, 960 - 20, 35) << "see " << picture;
    EXPECT_NEAR(middle.Y, 336 - 165, 65) << "see " << picture;
  }
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << storedConfig;
}

// A 978 MHz recording made here: two aircraft near the own position, one 0.1 degree north and one
// 0.15 degree east of it at 3500 ft, and a ground uplink with a METAR; about half a second of I/Q
// (two samples a bit, unsigned 8-bit) that the radio replays in a loop.
// An aircraft's message block at 3500 ft, airborne, with velocity magnitudes (knots + 1); a long one
// (payload type 1) also says it is a light aircraft called UAT1.
std::vector<uint8_t> uatAircraftBlock(int payloadType, uint32_t address, double latitude, double longitude,
                                      uint32_t north, uint32_t east) {
  const auto code = [](double degrees) { return static_cast<uint32_t>(std::lround(degrees / 360.0 * 16777216.0)); };
  uplinkbuilder::BitWriter block;
  block.put(static_cast<uint32_t>(payloadType), 5).put(0, 3).put(address, 24);
  block.put(code(latitude), 23).put(code(longitude), 24).put(0, 1).put(181, 12).put(8, 4);
  block.put(0, 2).put(0, 1).put(0, 1).put(north, 10).put(0, 1).put(east, 10);
  if (payloadType == 1) {
    // Base 40 digits from byte 17: the emitter category 1, then "UAT1    "; byte 26 tells a call sign.
    block.put(0, 17 * 8 - block.bits).put(1 * 1600 + 30 * 40 + 10, 16).put(29 * 1600 + 1 * 40 + 36, 16);
    block.put(36 * 1600 + 36 * 40 + 36, 16).put(0, 24).put(0x02, 8);
  }
  block.bytes.resize(payloadType == 0 ? 18 : 34);
  return block.bytes;
}

void writeUatRecording(const std::string& path) {
  const std::vector<uint8_t> north = uatAircraftBlock(1, 0xA0B0C1, 36.95, 13.85, 101, 1);
  const std::vector<uint8_t> east = uatAircraftBlock(0, 0xA0B0C2, 36.85, 14.0, 1, 91);
  UATUplinkPackage uplink = uplinkbuilder::uplinkPackage(
      {{0, uplinkbuilder::textFrame(413, "METAR LICC 151550Z 27010KT CAVOK 18/10 Q1015=")}});
  uplink.data.resize(432);
  uatsynth::UatSignal signal(7);
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::ADSB_SYNC, uatsynth::withParity(north, 14));
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::ADSB_SYNC, uatsynth::withParity(east, 12));
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::UPLINK_SYNC, uatsynth::uplinkFrame(uplink.data));
  signal.idle(200000);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(signal.iq.data()),
                                              static_cast<std::streamsize>(signal.iq.size()));
}

// The RTL-SDR sensor receives from a 978 MHz recording but starts on 1090 MHz, as a dongle does, where
// the recording gives nothing: the pilot opens the radio-mode window with F6, picks "ADS-B 978 Mhz"
// and confirms with OK. Then both aircraft show in the traffic symbol's blue where they are, north
// and east of the own aircraft in the map's middle, and the log holds the dumps of the decoded
// messages the sensor's settings ask for, the uplink's METAR report among them.
TEST_F(ProgramRunSensors, TheMapShowsUATTrafficOnceThePilotSwitchesTheRadioTo978MHz) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string storedConfig = TempDir::read(configPath);
  const std::string recording = shared->installation.userHome() + "/uat978.bin";
  writeUatRecording(recording);
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  IniFile config(configPath);
  useRtlSdrRecording(config, recording);
  config.set("S2", "describeUATFrames", "1");
  ASSERT_TRUE(config.save(configPath));
  const Gdl90Ownship receiver(gdl90Port);

  MakeRun run(shared->installation, "uat-traffic", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The map's middle (960, 336) is the own position, a degree of latitude about 960 pixels: the
  // northern aircraft lies about 96 pixels above it, the eastern one about 115 to its right.
  const core::rect<s32> northArea(900, 190, 1020, 290), eastArea(1030, 286, 1130, 386);
  const auto blueIn = [&](video::IImage* image, const core::rect<s32>& area) {
    return pixelsWhere(image, area, isTrafficBlue).size();
  };
  // F6, the fourth use in the list ("ADS-B 978 Mhz"), OK. The window keeps the layout's 1.6:1 in the
  // 1280 x 673 above the bar, its list starts 13 % down and 3 % in, its rows are as high as the bar's
  // buttons (47 pixels); OK lies at the bottom right.
  run.window.pressKey(handle, XK_F6);
  const s32 windowLeft = (1280 - 1077) / 2;
  const core::position2di uatRow(windowLeft + static_cast<s32>(0.25 * 1077), static_cast<s32>(0.13 * 673) + 3 * 47 + 23);
  const core::position2di ok(windowLeft + static_cast<s32>(0.835 * 1077), static_cast<s32>(0.93 * 673));
  // OK is drawn in the confirmation colour.
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        receiver.sendSecond(36.85, 13.85);
        const video::SColor shown = run.window.pixel(handle, ok.X, ok.Y);
        return shown.getBlue() > shown.getRed() + 40;
      },
      programDeadline))
      << "see program-uat-radio-modes.png";
  if (video::IImage* radioModes = run.window.grab(handle, null->getVideoDriver())) {
    null->getVideoDriver()->writeImageToFile(radioModes, (artefactDir() + "/program-uat-radio-modes.png").c_str());
    radioModes->drop();
  }
  // The row shows as chosen before OK is tapped.
  const core::rect<s32> uatRowArea(windowLeft, uatRow.Y - 23, windowLeft + 1077 / 2, uatRow.Y + 24);
  ASSERT_TRUE(clickShows(run, handle, uatRow, uatRowArea, "program-uat-radio-mode-chosen.png"))
      << "see program-uat-radio-mode-chosen.png";
  run.window.click(handle, ok.X, ok.Y);

  const std::string picture = "program-uat-traffic.png";
  size_t northPixels = 0, eastPixels = 0;
  EXPECT_TRUE(keepsUntil(
      run, handle, picture,
      [&](video::IImage* image) {
        northPixels = blueIn(image, northArea);
        eastPixels = blueIn(image, eastArea);
        return northPixels > 40 && eastPixels > 40;
      },
      programDeadline, [&] { receiver.sendSecond(36.85, 13.85); }))
      << northPixels << " and " << eastPixels << " pixels of the traffic symbols; see " << picture;
  run.closeCleanly(handle);
  const std::string log = logWithoutTimes(shared->logs + "log.txt");
  EXPECT_NE(log.find("Address:           A0B0C1 (ICAO address via ADS-B)"), std::string::npos);
  EXPECT_NE(log.find(" Callsign:          UAT1\n"), std::string::npos);
  EXPECT_NE(log.find(" Report type:       METAR\n Report location:   LICC\n"), std::string::npos);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << storedConfig;
}

// The colours of the calibration screen's pictures: the cockpit's sky, the model's screen with its
// horizon and the yellow aircraft symbol in its middle.
bool isCalibrationSky(video::SColor c) { return c.getBlue() > c.getRed() + 40; }
bool isCalibrationEarth(video::SColor c) { return c.getRed() > c.getBlue() + 50 && c.getGreen() > c.getBlue(); }
bool isCalibrationSymbol(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 140 && c.getBlue() < 90; }

// The second-generation sensor unit stored in its slot, with no unit plugged in: a pilot opens
// the attitude calibration with the menu bar's Calib. button. The screen shows the device's model,
// level, over the cockpit picture (media/GUI/calibration.gui and calibration_portrait.gui place it
// at the top left, or across the top in portrait); Cancel leaves it for the page.
void ProgramRunSensors::expectUnitCalibration(s32 width, s32 height, const std::string& name) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  IniFile config(app() + "data/config.ini");
  config.set("S1", "FactoryIndex", "9");
  config.set("S1", "FactoryName", "VOZ Azezade / Brimolith 2");
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  MakeRun run(shared->installation, "calibration-" + name, {std::to_string(width), std::to_string(height)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  const bool portrait = height > width;
  const core::rect<double> share = portrait ? core::rect<double>(0.02, 0.005, 0.98, 0.22)
                                            : core::rect<double>(0.01, 0.01, 0.45, 0.55);
  const core::rect<s32> tablet(static_cast<s32>(share.UpperLeftCorner.X * width), static_cast<s32>(share.UpperLeftCorner.Y * height),
                               static_cast<s32>(share.LowerRightCorner.X * width), static_cast<s32>(share.LowerRightCorner.Y * height));
  const auto at = [&](video::IImage* image, double x, double y) {
    return image->getPixel(static_cast<u32>(tablet.UpperLeftCorner.X + x * tablet.getWidth()),
                           static_cast<u32>(tablet.UpperLeftCorner.Y + y * tablet.getHeight()));
  };
  const auto showsTheModel = [&](video::IImage* image) {
    return isCalibrationSky(at(image, 0.85, 0.12)) && isCalibrationSymbol(at(image, 0.5, 0.5)) &&
           isCalibrationSky(at(image, 0.5, 0.4)) && isCalibrationEarth(at(image, 0.5, 0.6));
  };
  // The bar's ninth key: the fourth of the lower row in portrait.
  const s32 bar = ScreenSizes::of(width, height).buttonHeight;
  run.window.click(handle, portrait ? width * 7 / 10 : width * 17 / 20, height - bar / 2);
  const std::string picture = "program-calibration-" + name + ".png";
  EXPECT_TRUE(keepsUntil(run, handle, picture, showsTheModel)) << "see " << picture;
  // Cancel: the middle button of the last row.
  run.window.click(handle, portrait ? width / 2 : width * 73 / 100, portrait ? height * 96 / 100 : height * 94 / 100);
  EXPECT_TRUE(keepsUntil(run, handle, "program-calibration-" + name + "-left.png",
                         [&](video::IImage* image) { return !isCalibrationSymbol(at(image, 0.5, 0.5)); }))
      << "Cancel leaves it: see program-calibration-" << name << "-left.png";
  page->drop();
  run.closeCleanly(handle);
}

TEST_F(ProgramRunSensors, TheUnitsCalibrationOpensFromTheMenuBarInLandscape) { expectUnitCalibration(1280, 720, "landscape"); }

TEST_F(ProgramRunSensors, TheUnitsCalibrationOpensFromTheMenuBarInPortrait) { expectUnitCalibration(720, 1280, "portrait"); }

// The simulator sensor's message box across the middle of a 1280 x 720 page: a band of even dark
// grey over the instruments.
bool showsSimulatorNotice(video::IImage* image) {
  const std::vector<core::vector2d<s32>> grey = pixelsWhere(image, {200, 248, 1080, 252}, [](video::SColor c) {
    return c.getLuminance() > 30 && c.getLuminance() < 100 &&
           std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12;
  });
  return grey.size() > 880 * 4 * 9 / 10;
}

// Another program (as another installation's copy of this one did) holds the simulator's port,
// offering to share it: the FlightGear sensor does not take the port and tells the pilot, naming
// it; the other program keeps every datagram sent to the port.
TEST_F(ProgramRunSensors, ASimulatorPortAnotherProgramHoldsIsRefusedWithANoticeNamingIt) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // The other program's socket, closed however the test ends: the later starts need the port.
  struct OtherProgramsSocket {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    ~OtherProgramsSocket() { close(handle); }
  } other;
  const int holder = other.handle;
  const int one = 1;
  setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_port = htons(6789);
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0) << "port 6789 is in use here";
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));

  MakeRun run(shared->installation, "port-taken", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const std::string log = shared->logs + "log.txt";
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] { return TempDir::read(log).find("UDP port 6789 cannot be bound: Address already in use") != std::string::npos; },
      programDeadline))
      << TempDir::read(log);
  // The sensor's notice, now with the port, covers the middle of the page.
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken.png", showsSimulatorNotice)) << "see program-port-taken.png";
  const int simulator = socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in to = RecordedTurn::simulatorPort();
  const std::vector<char> sent(FlightGearData::SIZE, 0);
  for (int i = 0; i < 20; ++i)
    sendto(simulator, sent.data(), sent.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  int kept = 0;
  std::vector<char> datagram(512);
  for (pollfd wait{holder, POLLIN, 0}; kept < 20 && poll(&wait, 1, 2000) == 1; ++kept)
    recv(holder, datagram.data(), datagram.size(), 0);
  EXPECT_EQ(kept, 20) << "the holder of the port keeps its datagrams";
  close(simulator);

  // The pilot loads the sensors again (the menu window's Sensors, then "Use Last Settings" at the
  // foot of the chooser): the port is still taken, and the new sensor's notice no longer names it.
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        video::IImage* now = run.window.grab(handle, null->getVideoDriver());
        const bool gone = now && !showsSimulatorNotice(now);
        if (now) now->drop();
        return gone;
      },
      15))
      << "Return closes the notice";
  video::IImage* page = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(page);
  run.window.pressKey(handle, XK_F10);
  EXPECT_TRUE(changesFrom(run, handle, page, menuWindowArea(), "program-port-taken-menu.png"))
      << "see program-port-taken-menu.png";
  const core::position2di sensors = menuWindowButton(1, 0);
  run.window.click(handle, sensors.X, sensors.Y);
  const s32 buttonHeight = ScreenSizes::of(menuTestWidth, menuTestHeight).buttonHeight;
  const core::rect<s32> lastSettings(menuTestWidth / 10, menuTestHeight - 10 - buttonHeight, 2 * menuTestWidth / 5,
                                     menuTestHeight - 10);
  // After "Please wait..." (black) the chooser shows, its button in the grey of buttons.
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken-chooser.png", [&](video::IImage* now) {
    const s32 middle = lastSettings.getCenter().Y;
    return isUpdateBoxGrey(now, lastSettings.UpperLeftCorner.X + 20, middle, 85, 110) &&
           isUpdateBoxGrey(now, lastSettings.LowerRightCorner.X - 20, middle, 85, 110);
  })) << "see program-port-taken-chooser.png";
  page->drop();
  const auto bindFailures = [&] {
    const std::string text = TempDir::read(log);
    size_t count = 0;
    for (size_t at = text.find("UDP port 6789 cannot be bound"); at != std::string::npos;
         at = text.find("UDP port 6789 cannot be bound", at + 1))
      ++count;
    return count;
  };
  const size_t failuresBefore = bindFailures();
  run.window.click(handle, lastSettings.getCenter().X, lastSettings.getCenter().Y);
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return bindFailures() > failuresBefore; }, programDeadline))
      << TempDir::read(log);
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        return TempDir::read(log).find("UDP port 6789 is still taken; the pilot was told so before.\n") !=
               std::string::npos;
      },
      30))
      << TempDir::read(log);
  // The notice that the simulator is in use comes with the new sensor, without the port's lines:
  // its box is that much shorter, its top (an even dark grey band) lower, and the first box's top
  // band is the page's again.
  const auto showsTheShorterNotice = [](video::IImage* image) {
    const core::rect<s32> top(300, 288, 980, 292);
    const std::vector<core::vector2d<s32>> grey = pixelsWhere(image, top, [](video::SColor c) {
      return c.getLuminance() > 30 && c.getLuminance() < 100 &&
             std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12;
    });
    return grey.size() > static_cast<size_t>(top.getArea()) * 9 / 10 && !showsSimulatorNotice(image);
  };
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken-reload.png", showsTheShorterNotice))
      << "see program-port-taken.png and program-port-taken-reload.png";
  run.closeCleanly(handle);
}

// The stored sensor of the configuration file is the position simulation, as the "Flight Planning
// Mode" profile stores it; false when the file could not be written.
bool storeThePositionSimulation(const std::string& path) {
  IniFile config(path);
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "7");
  config.set("S1", "FactoryName", "Position Simulation");
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type) config.set("", "D" + std::to_string(type), "1");
  return config.save(path);
}

// Types the text into the box at the point as the pilot does: a tap, the old text deleted, the keys,
// and a wait until the box shows them, however slow the program's frames. Only a tap the dialog did
// not take at all (the box still as in the picture until the deadline) is made again: typing again
// over keys still on their way would type them twice.
bool typeIntoBox(MakeRun& run, Window handle, video::IVideoDriver* driver, video::IImage* before, core::position2di at,
                 size_t oldLength, const std::string& text) {
  const core::rect<s32> box(at.X - 40, at.Y - 12, at.X + 40, at.Y + 12);
  for (int attempt = 0; attempt < 2; ++attempt) {
    run.window.click(handle, at.X, at.Y);
    run.window.pressKey(handle, XK_End);
    for (size_t i = 0; i < oldLength; ++i) run.window.pressKey(handle, XK_BackSpace);
    for (const char c : text) run.window.pressKey(handle, static_cast<KeySym>(c));
    const bool typed = ProgramWindow::waitFor(
        [&] {
          video::IImage* now = run.window.grab(handle, driver);
          const bool changed = now && changedPixels(before, now, box) > 20;
          if (now) now->drop();
          return changed;
        },
        programDeadline);
    if (typed) return true;
  }
  return false;
}

// The name box lies clear of the input method's change button, which stands in the screen's top-left
// corner in a light grey while a box has the focus: none of its grey on the box's row, left of the
// box's middle.
bool nameBoxFree(video::IImage* image, const LocationDialogWindow& dialog) {
  const core::position2di name = dialog.name();
  for (s32 x = 0; x < name.X / 2; ++x) {
    const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(name.Y));
    if (c.getRed() > 185 && c.getGreen() > 185 && c.getBlue() > 185) return false;
  }
  return true;
}

// Most of the dialog's box around the point: its text stands at either end.
core::rect<s32> boxAround(const LocationDialogWindow& dialog, core::position2di at) {
  return {at.X - dialog.width / 10, at.Y - 12, at.X + dialog.width / 10, at.Y + 12};
}

// Where the sky of a 3D view ends in the column: the first row from the top that is not sky blue.
s32 horizonRow(video::IImage* image, s32 x, s32 top, s32 bottom) {
  for (s32 y = top; y < bottom; ++y) {
    const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (!(c.getBlue() > c.getRed() + 30)) return y;
  }
  return bottom;
}

// Where the attitude dial's brown ground begins in the column, searched down the middle two thirds
// of its square; the square's bottom without brown.
s32 attitudeGroundRow(video::IImage* image, const core::rect<s32>& square, s32 x) {
  const s32 third = square.getHeight() / 3;
  for (s32 y = square.getCenter().Y - third; y < square.getCenter().Y + third; ++y) {
    const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (c.getRed() > c.getBlue() + 40) return y;
  }
  return square.LowerRightCorner.Y;
}

// Flight Planning Mode over the sample airports: at the start its location dialog opens by
// itself, its name box clear of the input method's change button; the pilot types heading 280 and
// 1500 ft, finds KSFO by name and presses Enter in the name box. The dialog is gone, the map shows
// the airports around San Francisco Bay, the 3D view stands level with the sky above its middle,
// and on the page of dials the speed shows the current profile's Vno as ground speed, with the
// attitude, the altimeter and the compass unflagged. "Location" opens the dialog again as the pilot
// left it; an altitude of 1,000,000,000 ft is held to 60,000 ft, which the box then shows.
TEST_F(ProgramRunSensors, TheLocationDialogPlacesTheAircraftAtThePickedAirport) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  ASSERT_TRUE(storeThePositionSimulation(app() + "data/config.ini"));
  const IniFile profiles(app() + "data/aircrafts.ini");
  const std::string profile = "A" + std::to_string(getFromIniSection(profiles, "", "currentAircraft", -1));
  ASSERT_TRUE(profiles.isSectionAvailable(profile));
  const int vno = getFromIniSection(profiles, profile, "Vno", 0);

  MakeRun run(shared->installation, "location", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  const LocationDialogWindow dialog(menuTestWidth, menuTestHeight);
  ASSERT_TRUE(keepsUntil(run, handle, "program-location-landscape.png",
                         [&](video::IImage* image) { return dialog.shows(image); }))
      << "see program-location-landscape.png";
  video::IImage* opened = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(opened);
  EXPECT_TRUE(nameBoxFree(opened, dialog)) << "see program-location-landscape.png";
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.heading(), 2, "280"));
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.altitude(), 2, "1500"));
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.name(), 30, "KSFO"));
  // The search lists what it found below the name box.
  EXPECT_TRUE(changesFrom(run, handle, opened, dialog.found(), "program-location-found.png", 0.05))
      << "see program-location-found.png";
  video::IImage* typed = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(typed);
  EXPECT_TRUE(nameBoxFree(typed, dialog)) << "see program-location-found.png";
  run.window.pressKey(handle, XK_Return);
  const core::rect<u32> map(640, 0, 1280, 673);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-placed.png", [&](video::IImage* image) {
    return !dialog.shows(image) && showsTheDefaultPage(image, false) && labelBoxPixels(image, map) > 3000;
  })) << "the airports around the bay: see program-location-placed.png";
  video::IImage* placed = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(placed);
  // The sky ends near the middle of the 3D view on both sides of its attitude symbols (its haze
  // shades the sky by direction: the attitude dial below tells level exactly).
  const s32 left = horizonRow(placed, 195, 70, 673);
  const s32 right = horizonRow(placed, 445, 70, 673);
  EXPECT_LE(std::abs(left - right), 25) << left << " " << right << "; see program-location-placed.png";
  EXPECT_GT(left, 673 / 4) << "see program-location-placed.png";
  EXPECT_LT(left, 673 * 3 / 4) << "see program-location-placed.png";

  // The dials' page, five pages on.
  const IniFile stored(app() + "data/config.ini");
  const std::vector<core::rect<s32>> speed = panelSquares(stored, 5, 9);
  ASSERT_FALSE(speed.empty());
  for (int page = 1; page <= 5; ++page) {
    run.window.pressKey(handle, XK_F8);
    changesFrom(run, handle, placed, {0, 0, menuTestWidth, 673}, "program-location-dials.png", 0.05);
    placed->drop();
    placed = run.window.grab(handle, null->getVideoDriver());
    ASSERT_TRUE(placed);
  }
  placed->drop();
  const std::string speedSection = panelSections(stored, 5, 9).front();
  const double fallOff = getFromIniSection(stored, speedSection, "speedFallOff", 1.0);
  VSpeeds speeds;
  speeds.vso = getFromIniSection(profiles, profile, "Vso", 0);
  speeds.vne = getFromIniSection(profiles, profile, "Vne", 0);
  const SpeedScale scale = speedScaleInUnit(speedScaleOfProfile(&speeds), 1.0);
  const double expected = speedAngle(vno, scale.scaleMin, scale.scaleMax, fallOff);
  const core::rect<s32> attitude = panelSquares(stored, 5, 0).front();
  const s32 fifth = attitude.getWidth() / 5;
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-dials.png", [&](video::IImage* image) {
    bool flagged = false;
    for (int factory : {9, 0, 4, 5}) flagged = flagged || showsFailureFlag(image, panelSquares(stored, 5, factory).front());
    // Level: the dial's ground begins at its middle, at the same height left and right.
    const s32 left = attitudeGroundRow(image, attitude, attitude.getCenter().X - fifth);
    const s32 right = attitudeGroundRow(image, attitude, attitude.getCenter().X + fifth);
    const bool level = std::abs(left - right) <= 3 && std::abs(left - attitude.getCenter().Y) <= fifth / 4;
    return !flagged && level && withinRange(needleAngle(image, speed.front(), 0.1, 0, 360), {expected}, 3);
  }, programDeadline)) << "the speed at Vno (" << vno << " kt), level, no flag; see program-location-dials.png";
  // The bar's "Location" opens the dialog again as the pilot left it: the list of what was found, the
  // heading and the altitude as typed, the name no longer the prompt.
  const auto openAgain = [&](const std::string& picture) {
    run.window.click(handle, 1088, (menuBarTop() + menuTestHeight) / 2);
    return keepsUntil(run, handle, picture, [&](video::IImage* image) { return dialog.shows(image); });
  };
  EXPECT_TRUE(openAgain("program-location-again.png")) << "see program-location-again.png";
  video::IImage* again = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(again);
  const core::rect<s32> list = dialog.found();
  EXPECT_GT(changedPixels(opened, again, list), list.getArea() / 20) << "see program-location-again.png";
  for (const core::position2di& at : {dialog.heading(), dialog.altitude()})
    EXPECT_LT(changedPixels(typed, again, boxAround(dialog, at)), 20) << "see program-location-again.png";
  EXPECT_GT(changedPixels(opened, again, boxAround(dialog, dialog.name())), 20) << "see program-location-again.png";
  EXPECT_TRUE(nameBoxFree(again, dialog)) << "see program-location-again.png";
  typed->drop();
  opened->drop();
  // An altitude no aircraft flies is held: the panels say so, and the box shows what was taken.
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), again, dialog.altitude(), 4, "1000000000"));
  run.window.click(handle, dialog.start().X, dialog.start().Y);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-held.png", [&](video::IImage* image) { return !dialog.shows(image); }))
      << "see program-location-held.png";
  EXPECT_TRUE(openAgain("program-location-held-again.png")) << "see program-location-held-again.png";
  video::IImage* held = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(held);
  EXPECT_GT(changedPixels(again, held, boxAround(dialog, dialog.altitude())), 20) << "see program-location-held-again.png";
  held->drop();
  again->drop();
  // Cancel leaves it.
  run.window.click(handle, dialog.cancel().X, dialog.cancel().Y);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-left.png", [&](video::IImage* image) { return !dialog.shows(image); }))
      << "see program-location-left.png";
  run.closeCleanly(handle);
}

// An upright start of Flight Planning Mode opens the location dialog from its upright layout, its
// name box clear of the input method's change button; Cancel leaves it.
TEST_F(ProgramRunSensors, TheLocationDialogOpensUprightAtAnUprightStart) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  ASSERT_TRUE(storeThePositionSimulation(app() + "data/config.ini"));
  MakeRun run(shared->installation, "location-portrait", {std::to_string(menuTestHeight), std::to_string(menuTestWidth)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  const LocationDialogWindow dialog(menuTestHeight, menuTestWidth);
  ASSERT_TRUE(keepsUntil(run, handle, "program-location-portrait.png",
                         [&](video::IImage* image) { return dialog.shows(image) && nameBoxFree(image, dialog); }))
      << "see program-location-portrait.png";
  run.window.click(handle, dialog.cancel().X, dialog.cancel().Y);
  EXPECT_TRUE(run.mainLoopRuns(handle)) << "Cancel leaves the dialog";
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-portrait-left.png",
                         [&](video::IImage* image) { return !dialog.shows(image); }));
  run.closeCleanly(handle);
}

}  // namespace
