// The airspace and ground-geometry dialogs: a main form, then one form per vertex, worked by a
// scripted user over a database in a temporary program home.

#include "AirspaceElement.h"
#include "ElementDialogTesting.h"
#include "GroundGeometryElement.h"
#include "GroundGeometryRenderer.h"
#include "RecordingMap2D.h"

#include <string>
#include <vector>

namespace {

using Values = ScriptedUser::Values;

void expectValues(const IniFile& ini, const Values& values, const std::string& section = "") {
  for (const auto& value : values) EXPECT_EQ(ini.get(section, value.first), value.second) << value.first;
}

}  // namespace

TEST_F(ElementDialogTest, NewOutlinesAskForOneFormPerVertex) {
  const struct {
    IChartElement::Type type;
    std::vector<std::string> sections;
    Values stored;
  } cases[] = {
      {IChartElement::AIRSPACE,
       {"", "0", "1", "2", "3"},
       {{"Type", "AIRSPACE"}, {"Class", "D"}, {"Top", "0"}, {"Bot", "0"}, {"Rem", "-"}, {"VCount", "4"}}},
      {IChartElement::GROUNDGEOMETRY,
       {"", "p0", "p1"},
       {{"Type", "GROUNDGEOMETRY"},
        {"name", "T"},
        {"altitude", "32767"},
        {"posCount", "2"},
        {"additionalData", "0"},
        {"description", ""},
        {"maxWeight", "0"},
        {"maxWeightPerTire", "0"}}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(IChartElement::getDescriptorWord(c.type));
    user.met.clear();
    for (size_t form = 0; form < c.sections.size(); ++form) user.confirm();
    edit(c.type, true);
    --index;
    EXPECT_EQ(user.sections(), c.sections);
    const IniFile ini = storedIni(index);
    expectValues(ini, c.stored);
    expectValues(ini, {{"Long", "8.5"}, {"Lat", "49.5"}}, c.sections.back());
    EXPECT_EQ(chart->getChartElement(index)->getAreaDefiningPointCount(), static_cast<int>(c.sections.size() - 1));
  }
  EXPECT_EQ(panels.chartChanges, 2);
}

TEST_F(ElementDialogTest, AnAirspaceAsEntered) {
  user.confirm({{"Class", "C"}, {"Top", "9500"}, {"Bot", "2500"}, {"VCount", "3"}})
      .confirm({{"Long", "8.1234567891"}, {"Lat", "49.1"}, {"Arc", "1"}})
      .confirm({{"Long", "8.3"}, {"Lat", "49.2"}})
      .confirm({{"Long", "8.2"}, {"Lat", "49.3"}});
  edit(IChartElement::AIRSPACE, true);
  EXPECT_EQ(storedIni(-1).get("0", "Arc"), "1");
  EXPECT_EQ(storedIni(-1).get("1", "Arc"), "0");
  auto* airspace = element<AirspaceElement>(-1);
  ASSERT_EQ(airspace->vertices.size(), 3u);
  EXPECT_EQ(airspace->vertices[0].longitude, 8.1234567891);
  EXPECT_EQ(airspace->airspaceClass, "C");
  // The form asks for both limits above mean sea level.
  EXPECT_EQ(airspace->createAltitudeLabel(nullptr), "[2500MSL - 9500 MSL]");

  // Without vertices it is stored at once; cancelled at a later vertex, nothing changes.
  user.confirm({{"VCount", "0"}});
  edit(IChartElement::AIRSPACE, true);
  EXPECT_EQ(user.sections().back(), "");
  EXPECT_FALSE(storedIni(-2).isSectionAvailable("0"));
  const std::string before = TempDir::read(filePath(-1));
  user.confirm({{"Class", "D"}}).confirm().cancel();
  edit(IChartElement::AIRSPACE, false, -1);
  EXPECT_EQ(TempDir::read(filePath(-1)), before);
  EXPECT_EQ(chart->getCustomElementCount(), 2);
}

// The renderer draws a band as wide as its width in half metres, which the element keeps in its
// additional data: what the form enters must arrive there.
TEST_F(ElementDialogTest, AGroundGeometryBandIsDrawnAtItsEnteredWidth) {
  user.confirm({{"type", "9"}, {"width", "40"}, {"name", "A5"}})
      .confirm({{"Long", "7.95"}, {"Lat", "50"}})
      .confirm({{"Long", "8.05"}, {"Lat", "50"}});
  edit(IChartElement::GROUNDGEOMETRY, true);
  auto* band = element<GroundGeometryElement>(-1);
  EXPECT_EQ(band->additionalData & 0xffff, 40u);

  RecordingMap2D map(context.get());
  map.look(irr::core::rect<int>(0, 0, 800, 600), {8, 50}, 0.01);
  GroundGeometryElement twentyMetres;
  twentyMetres.type = 9;
  twentyMetres.additionalData = 40;
  GroundGeometryElement without;
  without.type = 9;
  EXPECT_EQ(GroundGeometryRenderer::bandPixelWidth(band, &map),
            GroundGeometryRenderer::bandPixelWidth(&twentyMetres, &map));
  EXPECT_NE(GroundGeometryRenderer::bandPixelWidth(band, &map), GroundGeometryRenderer::bandPixelWidth(&without, &map));

  // Changed later, the form shows the stored width, and values no form shows stay.
  IniFile ini = storedIni(-1);
  ini.set("", "description", "Autobahn");
  ini.set("", "maxWeight", "400");
  ASSERT_TRUE(chart->setCustomChartElementFromIni(&ini, -1));
  user.confirm().confirm().confirm();
  edit(IChartElement::GROUNDGEOMETRY, false, -1);
  EXPECT_EQ(user.met[3].shown.at("width"), "40");
  band = element<GroundGeometryElement>(-1);
  EXPECT_EQ(band->additionalData, 40u);
  EXPECT_EQ(band->description, "Autobahn");
  EXPECT_EQ(band->maxWeight, 400);

  // Widths beyond what the element can keep are kept as its largest, negative ones as none.
  for (const auto& entered : std::vector<std::pair<const char*, uint64_t>>{{"70000", 65535}, {"-3", 0}}) {
    user.confirm({{"width", entered.first}}).confirm().confirm();
    edit(IChartElement::GROUNDGEOMETRY, false, -1);
    EXPECT_EQ(element<GroundGeometryElement>(-1)->additionalData, entered.second) << entered.first;
  }
}
