// The program test of the instruments, the flight display, the 3D view, the side view and glide
// information and the video panel, fed by replayed, recorded or simulated flights.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The same squares, each shrunk to its middle half so that edges and frames stay out.
std::vector<core::rect<s32>> instrumentSquares(const IniFile& config, int page, int factoryIndex) {
  std::vector<core::rect<s32>> squares;
  for (const core::rect<s32>& square : panelSquares(config, page, factoryIndex)) {
    const core::vector2d<s32> c = square.getCenter();
    const s32 quarter = square.getWidth() / 4;
    squares.emplace_back(c.X - quarter, c.Y - quarter, c.X + quarter, c.Y + quarter);
  }
  return squares;
}

// The fixture of the cases of this area.
class ProgramRunInstruments : public ProgramRun {
 protected:
  // Presses Return (which confirms the replay's notice, that may cover the panels at first) until
  // a picture and one taken up to 5 s later differ as `moved` says; `before` and `after` are the
  // last two pictures, each to be dropped by the caller.
  bool pressReturnUntilMoving(MakeRun& replay, Window handle,
                              const std::function<bool(video::IImage*, video::IImage*)>& moved,
                              video::IImage*& before, video::IImage*& after);
};

// The instruments follow a replayed flight (a recording written by the program's own recorder):
// on the page of dials, shown first, the attitude indicators,
// compasses and altimeters change between two pictures, and none of them shows its failure flag.
// The replay's notice is confirmed with the Return key first.
TEST_F(ProgramRunInstruments, InstrumentsFollowAReplayedFlight) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));
  std::vector<core::rect<s32>> squares;
  for (int factory : {0, 4, 5}) {
    const std::vector<core::rect<s32>> found = instrumentSquares(config, 5, factory);
    EXPECT_FALSE(found.empty()) << factory;
    squares.insert(squares.end(), found.begin(), found.end());
  }

  MakeRun replay(shared->installation, "instruments", {"1280", "720"});
  Window replayHandle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(replay, replayHandle));
  // The notice comes with the replay in the first frames and covers instruments until Return
  // confirms it (without it, Return does nothing).
  video::IImage* before = nullptr;
  video::IImage* after = nullptr;
  const bool moving = pressReturnUntilMoving(replay, replayHandle, [&](video::IImage* a, video::IImage* b) {
    return std::all_of(squares.begin(), squares.end(), [&](const core::rect<s32>& square) {
      return changedPixels(a, b, square) > square.getArea() / 50;
    });
  }, before, after);
  ASSERT_TRUE(before && after);
  null->getVideoDriver()->writeImageToFile(before, (artefactDir() + "/program-instruments-1.png").c_str());
  null->getVideoDriver()->writeImageToFile(after, (artefactDir() + "/program-instruments-2.png").c_str());
  EXPECT_TRUE(moving) << "see program-instruments-1.png and -2.png";
  for (const core::rect<s32>& square : squares)
    EXPECT_FALSE(showsFailureFlag(after, square)) << square.UpperLeftCorner.X << "," << square.UpperLeftCorner.Y;
  before->drop();
  after->drop();
  replay.closeCleanly(replayHandle);
}

bool ProgramRunInstruments::pressReturnUntilMoving(MakeRun& replay, Window handle,
                                        const std::function<bool(video::IImage*, video::IImage*)>& moved,
                                        video::IImage*& before, video::IImage*& after) {
  const auto grab = [&](video::IImage*& image) {
    if (image) image->drop();
    image = replay.window.grab(handle, null->getVideoDriver());
    return image != nullptr;
  };
  // The instruments run on under the notice, so moving alone does not say that Return has
  // confirmed it.
  return ProgramWindow::waitFor(
      [&] {
        replay.window.pressKey(handle, XK_Return);
        return grab(before) && !noticeCovers(before) &&
               ProgramWindow::waitFor([&] { return grab(after) && moved(before, after); }, 5);
      },
      programDeadline);
}

// The same flight replayed on the first page of the standard configuration: the 3D view follows
// the aircraft, so two of its pictures a few seconds apart differ.
TEST_F(ProgramRunInstruments, TheThreeDViewFollowsAReplayedFlight) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());

  MakeRun replay(shared->installation, "map3d", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(replay, handle));
  video::IImage* before = nullptr;
  video::IImage* after = nullptr;
  const bool moving = pressReturnUntilMoving(replay, handle, [&](video::IImage* a, video::IImage* b) {
    return changedPixels(a, b, views.front()) > views.front().getArea() / 20;
  }, before, after);
  ASSERT_TRUE(before && after);
  null->getVideoDriver()->writeImageToFile(before, (artefactDir() + "/program-3d-view-1.png").c_str());
  null->getVideoDriver()->writeImageToFile(after, (artefactDir() + "/program-3d-view-2.png").c_str());
  EXPECT_TRUE(moving) << "see program-3d-view-1.png and -2.png";
  before->drop();
  after->drop();
  replay.closeCleanly(handle);
}

// A camera mounted looking ahead (data/videoConfig.ini gives its field of view and angles), shown
// by a small video panel on the first page: the 3D view of the replayed flight draws its picture
// over the scenery in the middle of the view. The layout and the camera settings are put back.
TEST_F(ProgramRunInstruments, TheThreeDViewShowsACameraWhereItIsMounted) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  const std::string id = "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0";
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string section = "P" + std::to_string(count);
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"FactoryIndex", "21"}, {"FactoryName", "VideoPanel"}, {"Page", "0"}, {"Portrait", "0"},
           {"ViewPortSX", "0.9"}, {"ViewPortSY", "0.0"}, {"ViewPortTX", "1.0"}, {"ViewPortTY", "0.1"},
           {"defaultStreamID", id}})
    config.set(section, key, value);
  config.set("", "PanelCount", std::to_string(count + 1));
  ASSERT_TRUE(config.save(configPath));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  IniFile cameras;
  for (const char* angle : {"pitch", "yaw", "roll"}) cameras.set(id, angle, "0");
  cameras.set(id, "hfov", "30");
  ASSERT_TRUE(cameras.save(app() + "data/videoConfig.ini"));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xff20e0e0 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=15/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);

  MakeRun run(shared->installation, "projection", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // Most of a box between the middle of the view and its aircraft symbol shows the camera.
  const core::position2di middle = views.front().getCenter();
  const core::rect<s32> box(middle.X + 8, middle.Y - 30, middle.X + 40, middle.Y - 10);
  const auto cyan = [](video::SColor c) { return c.getRed() < 80 && c.getGreen() > 190 && c.getBlue() > 190; };
  video::IImage* shot = nullptr;
  const bool shown = ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        if (shot) shot->drop();
        shot = run.window.grab(handle, null->getVideoDriver());
        return shot && static_cast<s32>(pixelsWhere(shot, box, cyan).size()) > box.getArea() / 2;
      },
      programDeadline);
  ASSERT_TRUE(shot);
  null->getVideoDriver()->writeImageToFile(shot, (artefactDir() + "/program-3d-view-camera.png").c_str());
  EXPECT_TRUE(shown) << "see program-3d-view-camera.png";
  shot->drop();
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
  std::filesystem::remove(app() + "data/videoConfig.ini");
}

// The flight instruments follow a right turn recorded in a flight simulator, whose datagrams the
// test sends to the program's FlightGear sensor: on the page of dials, two pictures seconds apart
// show the speed indicator's needle at the indicated airspeed, the vertical speed indicator's at the
// climb or descent and the turn coordinator's aircraft banked by the turn rate, each within 3
// degrees of what the recording says over the seconds before it holds the turn steady, none with
// its failure flag.
TEST_F(ProgramRunInstruments, TheFlightInstrumentsFollowARecordedTurn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));
  const std::vector<core::rect<s32>> speed = panelSquares(config, 5, 9);
  const std::vector<core::rect<s32>> vsi = panelSquares(config, 5, 8);
  const std::vector<core::rect<s32>> turn = panelSquares(config, 5, 1);
  ASSERT_FALSE(speed.empty() || vsi.empty() || turn.empty());
  // The speed scale of the installation's current aircraft profile in knots, the units' setting.
  const std::string speedSection = panelSections(config, 5, 9).front();
  const double fallOff = getFromIniSection(config, speedSection, "speedFallOff", 1.0);
  const IniFile profiles(app() + "data/aircrafts.ini");
  const std::string profile = "A" + std::to_string(getFromIniSection(profiles, "", "currentAircraft", -1));
  ASSERT_TRUE(profiles.isSectionAvailable(profile));
  VSpeeds speeds;
  speeds.vso = getFromIniSection(profiles, profile, "Vso", 0);
  speeds.vne = getFromIniSection(profiles, profile, "Vne", 0);
  const SpeedScale scale = speedScaleInUnit(speedScaleOfProfile(&speeds), 1.0);

  MakeRun run(shared->installation, "flightgear", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  RecordedTurn recording;
  // First two seconds of garbage, a datagram a millisecond one byte short of the protocol's.
  const size_t garbage = recording.sendGarbage(2000);
  recording.start();
  for (int picture = 1; picture <= 2; ++picture) {
    // A few seconds into the turn, and again when the aircraft has turned further: each time the
    // recording holds the aircraft in a steady turn, so that a picture lagging the data by seconds
    // still shows that turn. On a loaded machine the notice may come late, after the last Return:
    // a picture in which the turn coordinator's wing cannot be found is confirmed with Return.
    const size_t at = picture == 1 ? 6 * RecordedTurn::rate : 16 * RecordedTurn::rate;
    recording.holdTurningAfter(at);
    video::IImage* image = nullptr;
    std::vector<double> speeds, climbs, banks;
    double speedNeedle = 0, vsiNeedle = 0, rightWing = 0;
    const auto expect = [&] {
      speeds.clear();
      climbs.clear();
      banks.clear();
      const std::vector<FlightGearData> recent = recording.lastSeconds(4);
      for (const FlightGearData& d : recent) {
        speeds.push_back(speedAngle(d.indicatedAirspeed, scale.scaleMin, scale.scaleMax, fallOff));
        climbs.push_back(270 + verticalSpeedDeflection(d.verticalSpeed / units::METRES_PER_FOOT * 60));
      }
      // The turn rate of the heading over each half second.
      for (size_t i = RecordedTurn::rate / 2; i < recent.size(); ++i) {
        double change = (recent[i].rotation[1] - recent[i - RecordedTurn::rate / 2].rotation[1]) * DEGREES_PER_RADIAN;
        change = std::remainder(change, 360.0);
        banks.push_back(90 - turnSymbolRotation(change * 2));
      }
    };
    const bool shown = ProgramWindow::waitFor(
        [&] {
          if (!recording.reached(at, run, handle)) return false;
          expect();
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          if (!image) return false;
          speedNeedle = needleAngle(image, speed.front(), 0.1, 0, 360);
          vsiNeedle = needleAngle(image, vsi.front(), 0.1, 0, 360);
          rightWing = needleAngle(image, turn.front(), 0.22, 45, 135);
          if (std::isnan(rightWing)) run.window.pressKey(handle, XK_Return);
          return withinRange(speedNeedle, speeds, 3) && withinRange(vsiNeedle, climbs, 3) &&
                 withinRange(rightWing, banks, 3);
        },
        programDeadline);
    ASSERT_TRUE(image);
    const std::string name = "program-flight-instruments-" + std::to_string(picture) + ".png";
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
    EXPECT_TRUE(shown) << "speed " << speedNeedle << " vs " << speeds.front() << ", climb " << vsiNeedle << " vs "
                       << climbs.front() << ", turn " << rightWing << " vs " << banks.front() << "; see " << name;
    for (const core::rect<s32>& square : {speed.front(), vsi.front(), turn.front()})
      EXPECT_FALSE(showsFailureFlag(image, square)) << square.UpperLeftCorner.X << "; see " << name;
    image->drop();
  }
  run.closeCleanly(handle);
  // The garbage is counted in the log, not told a line a datagram.
  const std::string log = logWithoutTimes(shared->logs + "log.txt");
  EXPECT_GT(garbage, 1000u);
  EXPECT_LE(occurrences(log, "FlightGearSocket refused input"), 3u) << log;
  EXPECT_NE(log.find("FlightGearSocket refused input: a datagram of 167 bytes"), std::string::npos) << log;
}

// The phase of the flight display's track scale: the track (modulo 10 degrees) that puts its 10-degree
// ticks where they are. The ticks are upright light strokes at most 4 pixels wide and at least 9
// high; they are found in the lower half of the view, wherever the layout puts the tape, as the rows
// crossing at least four of them at the widest equal spacing (the 5-degree ticks, shorter, halve it
// lower down). Digits, the horizon's slanting lines and the slip marks are no such strokes. The
// scale's middle is the view's. NaN without such a row.
double trackScalePhase(video::IImage* image, const core::rect<s32>& view) {
  const auto light = [&](int x, int y) {
    if (x < view.UpperLeftCorner.X || x >= view.LowerRightCorner.X || y < view.UpperLeftCorner.Y ||
        y >= view.LowerRightCorner.Y)
      return false;
    const video::SColor p = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    return p.getRed() > 225 && p.getGreen() > 225 && p.getBlue() > 225;
  };
  const auto upright = [&](int x, int y) {
    for (int dy = -4; dy <= 4; ++dy)
      if (!light(x - 1, y + dy) && !light(x, y + dy) && !light(x + 1, y + dy)) return false;
    return true;
  };
  const int cx = view.getCenter().X;
  double bestSpacing = 0;
  std::vector<double> bestRuns;
  for (int y = view.getCenter().Y; y < view.LowerRightCorner.Y; ++y) {
    std::vector<double> runs;
    int start = -1;
    for (int x = view.UpperLeftCorner.X; x <= view.LowerRightCorner.X; ++x) {
      const bool lit = light(x, y);
      if (lit && start < 0) start = x;
      if (!lit && start >= 0) {
        if (x - start <= 4 && upright((start + x - 1) / 2, y)) runs.push_back((start + x - 1) / 2.0);
        start = -1;
      }
    }
    if (runs.size() < 4) continue;
    std::vector<double> gaps;
    for (size_t i = 1; i < runs.size(); ++i) gaps.push_back(runs[i] - runs[i - 1]);
    const double spacing = *std::min_element(gaps.begin(), gaps.end());
    const bool even = std::all_of(gaps.begin(), gaps.end(), [&](double g) {
      const double steps = std::round(g / spacing);
      return std::fabs(g - steps * spacing) <= 3;
    });
    if (even && spacing > bestSpacing + 3) {
      bestSpacing = spacing;
      bestRuns = runs;
    }
  }
  if (bestRuns.empty()) return std::nan("");
  // A tick at x stands for track + (x - cx) / ppd, a multiple of 10.
  const double ppd = bestSpacing / 10;
  double sumX = 0, sumY = 0;
  for (double x : bestRuns) {
    const double phase = -(x - cx) / ppd * 36 / DEGREES_PER_RADIAN;
    sumX += std::cos(phase);
    sumY += std::sin(phase);
  }
  const double phase = std::atan2(sumY, sumX) * DEGREES_PER_RADIAN / 36;
  return phase < 0 ? phase + 10 : phase;
}

// The recorded right turn on the first page of the standard configuration, whose 3D view carries
// the flight display: at two instants seconds apart the horizon lies within 2 degrees of the
// recorded bank, and the track scale's ticks stand where the recorded heading puts them (within a
// degree and a half) as the turn goes from about 280 through north to about 010.
TEST_F(ProgramRunInstruments, TheFlightDisplayBanksAndTurnsWithARecordedTurn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // The airports around the bay put their labels into the view; none lies on the speed tape.
  const bool airports = installSampleAirports() > 0;
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  config.set("", "trackMode", "True North");
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::vector<std::string> views = panelSections(config, 0, 3);
  ASSERT_FALSE(views.empty());
  const core::rect<s32> view = panelRectangle(config, views.front());

  MakeRun run(shared->installation, "flightgear-pfd", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  RecordedTurn recording;
  recording.start();
  std::vector<double> headings;
  for (int picture = 1; picture <= 2; ++picture) {
    // At 291 degrees in a bank of 23, and at about 5 degrees rolling out of the turn; the simulator
    // sensor's notice is confirmed with Return until the horizon shows.
    const size_t at = picture == 1 ? 6 * RecordedTurn::rate : 35 * RecordedTurn::rate / 2;
    recording.holdAfter(at);
    video::IImage* image = nullptr;
    HorizonLine horizon;
    double phase = std::nan("");
    std::vector<double> banks, phases, held;
    const auto horizonAndTicksMatch = [&] {
      return withinRange(horizon.angle, banks, 2) &&
             (withinRange(phase, phases, 1.5) || withinRange(phase - 10, phases, 1.5) ||
              withinRange(phase + 10, phases, 1.5));
    };
    // The state is held, so the picture taken is one that shows it: a frame of a loaded machine may
    // still show an earlier moment of the turn, or the track tape's flag.
    const bool shown = ProgramWindow::waitFor(
        [&] {
          if (!recording.reached(at, run, handle)) return false;
          banks.clear();
          phases.clear();
          held.clear();
          for (const FlightGearData& d : recording.lastSeconds(2)) {
            banks.push_back(d.rotation[2] * DEGREES_PER_RADIAN);
            held.push_back(std::fmod(d.rotation[1] * DEGREES_PER_RADIAN + 360, 360));
            phases.push_back(std::fmod(held.back(), 10));
          }
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          if (!image) return false;
          horizon = findHorizonLine([&](int x, int y) { return image->getPixel(static_cast<u32>(x), static_cast<u32>(y)); },
                                    view);
          // The aircraft symbol's wing bars lie level through the view's middle in the horizon's
          // grey; in a frame still catching up with the turn, the tape may hide enough of the
          // horizon for them to win. Both pictures are banked, so such a line counts as no horizon.
          const bool symbolBars = std::abs(horizon.angle) < 1.5 && std::abs(horizon.offset) < view.getHeight() / 8;
          if (horizon.support >= 15 && !symbolBars) {
            phase = trackScalePhase(image, view);
            return !std::isnan(phase) && horizonAndTicksMatch();
          }
          run.window.pressKey(handle, XK_Return);
          return false;
        },
        programDeadline);
    ASSERT_TRUE(image);
    const std::string name = "program-flight-display-" + std::to_string(picture) + ".png";
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
    headings.insert(headings.end(), held.begin(), held.end());
    // Rising to the right in a right bank, as the bank scale turns; the ticks where the heading puts
    // them.
    EXPECT_TRUE(shown) << "horizon " << horizon.angle << " (support " << horizon.support << ") vs "
                       << (banks.empty() ? 0.0 : banks.front()) << ", ticks " << phase << " vs "
                       << (phases.empty() ? 0.0 : phases.front()) << "; see " << name;
    // The speed tape (a seventh of the view's width in from its left, over its middle third)
    // shows no label box, nor a label's stem.
    const core::rect<u32> speedTape(static_cast<u32>(view.UpperLeftCorner.X + view.getWidth() / 7),
                                    static_cast<u32>(view.UpperLeftCorner.Y + view.getHeight() / 3),
                                    static_cast<u32>(view.UpperLeftCorner.X + 2 * view.getWidth() / 7),
                                    static_cast<u32>(view.UpperLeftCorner.Y + 2 * view.getHeight() / 3));
    if (airports) {
      EXPECT_LT(labelBoxPixels(image, speedTape), 300) << "a label on the speed tape; see " << name;
    }
    image->drop();
  }
  // The recording turned from the west-north-west through north.
  EXPECT_NEAR(headings.front(), 280, 25);
  EXPECT_NEAR(std::remainder(headings.back() - 10, 360), 0, 25);
  run.closeCleanly(handle);
}

// The page of the glide read-out and the side view, on a replayed flight: the side view draws the
// profile ahead with its altitude grid (its labels at its left edge); the picture shows both.
TEST_F(ProgramRunInstruments, TheGlideInformationAndTheSideViewShowOnTheirPage) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(6));
  const std::vector<core::rect<s32>> sideViews = panelSquares(config, 6, 16);
  ASSERT_FALSE(sideViews.empty());
  ASSERT_FALSE(panelSections(config, 6, 17).empty());

  MakeRun run(shared->installation, "sideview", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  video::IImage* shot = nullptr;
  const auto light = [](video::SColor c) { return c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 180; };
  const core::rect<s32>& side = sideViews.front();
  const core::rect<s32> gridLabels(side.UpperLeftCorner.X, side.UpperLeftCorner.Y,
                                   side.UpperLeftCorner.X + side.getWidth() / 8, side.LowerRightCorner.Y);
  // The replay's notice is confirmed with Return until the side view shows a profile.
  const bool shown = ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        if (shot) shot->drop();
        shot = run.window.grab(handle, null->getVideoDriver());
        return shot && !pixelsWhere(shot, gridLabels, light).empty();
      },
      programDeadline);
  ASSERT_TRUE(shot);
  null->getVideoDriver()->writeImageToFile(shot, (artefactDir() + "/program-side-view-page.png").c_str());
  EXPECT_TRUE(shown) << "see program-side-view-page.png";
  shot->drop();
  run.closeCleanly(handle);
}

// A camera on the aircraft's network as a pilot adds it: a video panel over the middle of the
// first page, showing a GStreamer camera that sends RTP/JPEG to loopback. The layout is put back
// afterwards.
TEST_F(ProgramRunInstruments, AVideoPanelShowsACameraSendingOnTheNetwork) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string section = "P" + std::to_string(count);
  config.set(section, "FactoryIndex", "21");
  config.set(section, "FactoryName", "VideoPanel");
  config.set(section, "Page", "0");
  config.set(section, "Portrait", "0");
  config.set(section, "ViewPortSX", "0.3");
  config.set(section, "ViewPortSY", "0.2");
  config.set(section, "ViewPortTX", "0.7");
  config.set(section, "ViewPortTY", "0.8");
  config.set(section, "defaultStreamID", "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0");
  config.set("", "PanelCount", std::to_string(count + 1));
  ASSERT_TRUE(config.save(configPath));
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xffc03070 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=15/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);

  MakeRun run(shared->installation, "video", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The panel's middle, 1280 x 673 pixels of page: (640, 336).
  const auto showsCamera = [](video::IImage* image) {
    const video::SColor c = image->getPixel(640, 336);
    return std::abs(int(c.getRed()) - 0xc0) < 16 && std::abs(int(c.getGreen()) - 0x30) < 16 &&
           std::abs(int(c.getBlue()) - 0x70) < 16;
  };
  EXPECT_TRUE(keepsUntil(run, handle, "program-video-panel.png", showsCamera, programDeadline)) << "see program-video-panel.png";
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
}

}  // namespace
