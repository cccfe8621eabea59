// Profiles the user-data sync brings in are flown with at once: the speed tape, made from the
// current profile when its panel is made, shows the received V-speeds without a restart.

#include "AircraftManager.h"
#include "FlightData.h"
#include "SpeedIndicator.h"
#include "SpeedIndicatorFactory.h"
#include "aircraftPanels.h"
#include "panels/PanelManagerFixture.h"

#include <gtest/gtest.h>

namespace {

std::string profileWithVSpeeds(int vso, int vne) {
  return "aircraftCount = 1\ncurrentAircraft = 0\n\n[A0]\nName = Piper\nVso = " + std::to_string(vso) +
         "\nVs = " + std::to_string(vso + 5) + "\nVfe = " + std::to_string(vso + 40) +
         "\nVno = " + std::to_string(vne - 40) + "\nVne = " + std::to_string(vne) + "\n";
}

class AircraftImportTest : public PanelManagerTest {
 protected:
  AircraftImportTest() {
    tmp.write("data/aircrafts.ini", profileWithVSpeeds(50, 165));
    AircraftManagerServices profileServices;
    profileServices.path = tmp.file("data/aircrafts.ini");
    profiles = std::make_unique<AircraftManager>(profileServices);
    makeManager(0);
    panels->setAircraftManager(profiles.get());
    panels->addPanelFactory(new SpeedIndicatorFactory(context.get(), uses(), &flight));
    addPanel(0, 0, "speed", 0, 0, 0.5, 0.5);
    saveConfig();
    load();
  }
  ~AircraftImportTest() override {
    if (panels) panels->unload();
  }

  // The scale of the tape the page shows now.
  SpeedScale tapeScale() const {
    const std::vector<PageLayout::Placement>& placements = panels->getLayout().getPlacements();
    const auto* tape = placements.empty() ? nullptr : dynamic_cast<const SpeedIndicator*>(placements.front().panel);
    return tape ? tape->getScale() : SpeedScale();
  }

  FlightData flight;
  std::unique_ptr<AircraftManager> profiles;
};

}  // namespace

TEST_F(AircraftImportTest, AnImportedProfileMovesTheTapesArcsAtOnce) {
  const SpeedScale before = tapeScale();
  ASSERT_EQ(before.vso, 50);
  ASSERT_EQ(before.vne, 165);
  struct Case {
    bool merge;
    std::string text;
    int vso, vne;
  } cases[] = {
      // Replacing takes the received profile, V-speeds and all.
      {false, profileWithVSpeeds(40, 140), 40, 140},
      // Merging a profile of a known name keeps the own V-speeds; a refused text changes nothing.
      {true, profileWithVSpeeds(60, 200), 40, 140},
      {false, "aircraftCount = 0\n", 40, 140},
  };
  for (const Case& c : cases) {
    const bool taken = importAircraftProfiles(context.get(), panels.get(), *profiles, c.text, c.merge);
    EXPECT_EQ(taken, c.text != "aircraftCount = 0\n") << c.text;
    const SpeedScale now = tapeScale();
    EXPECT_EQ(now.vso, c.vso) << c.text;
    EXPECT_EQ(now.vne, c.vne) << c.text;
  }
  // What was taken is on disk for the next start.
  EXPECT_EQ(IniFile(tmp.file("data/aircrafts.ini")).get("A0", "Vne"), "140");
}
