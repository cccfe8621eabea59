/*
 * Checks the symbols and labels of the dark and the light ICAO airport style. A style turns an
 * airport into an ordered list of parts, textured quads and strokes, which the tests flatten to
 * strings and compare as a whole, so both the choice of images and their order are fixed. Labels
 * are checked through a map that records them instead of drawing. One test looks into the video
 * driver's texture list to see when images are loaded.
 */
#include "AirportDarkStyle.h"
#include "AirportLightICAOStyle.h"
#include "ChartRenderTesting.h"

namespace {

using Size = irr::core::dimension2d<int>;
using Point = irr::core::vector2d<int>;

// A quad as (texture, rotation) and a stroke as its colour, for comparing the layers of a symbol.
std::vector<std::string> describe(const SymbolParts& parts) {
  std::vector<std::string> out;
  for (const SymbolPart& p : parts) {
    // A longer text would be cut off by snprintf, not written past the end.
    char text[80];
    if (p.isStroke) {
      std::snprintf(text, sizeof text, "stroke %08x", p.colour.color);
    } else if (p.rotation != 0) {
      // The rotation is added only when it is not 0, so an unrotated layer compares as its bare
      // file name. %g prints -90 without decimals.
      std::snprintf(text, sizeof text, "%s %g", textureName(p.texture).c_str(), p.rotation);
    } else {
      std::snprintf(text, sizeof text, "%s", textureName(p.texture).c_str());
    }
    out.push_back(text);
  }
  return out;
}

// GoogleTest builds a new fixture for each test, so both styles start fresh. They are members of
// the derived class and are therefore constructed after the base that holds the context.
class AirportStylesTest : public ChartRenderTest {
 protected:
  AirportDarkStyle dark{&context};
  AirportLightICAOStyle icao{&context};
  const Size size{60, 60};
  const Point p{400, 300};
};

using Parts = std::vector<std::string>;

}  // namespace

TEST_F(AirportStylesTest, DarkSymbolsShowSurfaceMarksAndRunwayLayout) {
  // The runway's ends lie equally far on both sides of the airport's position, 0.05 degrees in
  // longitude and 0.01 in latitude, so its stroke must come out centred on the symbol.
  auto towered = makeAirport("EDDF", "FRANKFURT", {8, 50},
                             {placeRunway(makeRunway(Runway::SOLID, 70, 13000), {7.95, 49.99}, {8.05, 50.01})});
  towered->towered = true;
  EXPECT_EQ(describe(dark.symbolParts(*towered, false, false, true, true, size, p)),
            (Parts{"hardSurfaceTowered.png", "stroke ffdcdcdc"}));
  // The layout fills 70 % of the symbol's radius, the stroke a twelfth of its width.
  const SymbolParts parts = dark.symbolParts(*towered, false, false, true, true, size, p);
  const SymbolPart& stroke = parts[1];
  // A twelfth of 60 pixels is 5.
  EXPECT_EQ(stroke.width, 5);
  // 0.7 * 60 is 42 pixels from end to end. The tolerance of 1.5 leaves room for ends rounded to
  // whole pixels.
  EXPECT_NEAR((stroke.end - stroke.at).getLength(), 0.7 * 60, 1.5);
  // The two X values must add up to 800, which puts the middle of the stroke at 400.
  EXPECT_EQ(stroke.at.X + stroke.end.X, 2 * p.X);

  auto field = makeAirport("EDXW", "WIESE", {8, 50}, {makeRunway(Runway::GRASS, 90, 2000)});
  field->glider = true;
  field->closed = true;
  // The order counts as much as the content: the selection comes first, below the surface, and the
  // closed mark comes last. The grass runway still gets its stroke under the marks.
  EXPECT_EQ(describe(dark.symbolParts(*field, true, true, false, false, size, p)),
            (Parts{"selected.png", "softSurface.png", "gliderLabel.png", "stroke ffdcdcdc", "seaLabel.png",
                   "closedLabel.png"}));
  // The selection image is 2.5 times as wide as the symbol: 60 becomes 150.
  EXPECT_EQ(dark.symbolParts(*field, true, true, false, false, size, p)[0].size, Size(150, 150));
}

TEST_F(AirportStylesTest, DarkPrivateHeliportHasItsTwoMarksSideBySide) {
  auto heliport = makeAirport("EDXH", "KLINIK", {8, 50});
  heliport->heliport = true;
  heliport->privateUse = true;
  // The odd size shows the rounding: half of 61 is 30 in whole pixels, which is the width of a
  // mark, and half of that, 15, is its distance from the centre. The marks therefore lie at 385
  // and 415 and just touch.
  const SymbolParts parts = dark.symbolParts(*heliport, false, false, false, false, {61, 61}, p);
  ASSERT_EQ(describe(parts), (Parts{"softSurface.png", "privateLabel.png", "heliportLabel.png"}));
  EXPECT_EQ(parts[1].at, Point(400 - 15, 300));
  EXPECT_EQ(parts[2].at, Point(400 + 15, 300));
  EXPECT_EQ(parts[1].size, Size(30, 30));
  // With a single mark left there is nothing to place beside it, so it moves to the centre.
  heliport->privateUse = false;
  const SymbolParts one = dark.symbolParts(*heliport, false, false, false, false, {61, 61}, p);
  ASSERT_EQ(describe(one), (Parts{"softSurface.png", "heliportLabel.png"}));
  EXPECT_EQ(one[1].at, p);
}

TEST_F(AirportStylesTest, IcaoSymbolsByKind) {
  struct Case {
    const char* name;
    std::function<void(AirportElement&)> set;
    Parts parts;
  };
  // The inner lambda captures by value because it runs in the loop below, long after the
  // parameters of the outer one are gone.
  const auto runway = [](int surface, int dir = 90, int length = 3000) {
    return [=](AirportElement& a) { a.runways.push_back(makeRunway(surface, dir, length)); };
  };
  // The images are turned by the negative runway direction, so 90 gives -90. Paved runways go
  // before longer unpaved ones: the military field has 5000 of grass at 10 and 2000 of cracked
  // pavement at 120, and the symbol is turned by -120. A closed airport shows its one image and no
  // runway bar.
  const Case cases[] = {
      {"paved", runway(Runway::SOLID), {"icaoVfr.png", "icaoSolid.png -90"}},
      {"paved with an approach",
       [](AirportElement& a) {
         a.runways.push_back(makeRunway(Runway::SOLID, 90, 3000));
         a.runways[0].approaches1.push_back(Approach());
       },
       {"icaoIfr.png", "icaoSolid.png -90"}},
      {"lighted",
       [](AirportElement& a) {
         a.runways.push_back(makeRunway(Runway::SOLID, 90, 3000));
         a.runways[0].lights = true;
       },
       {"icaoVfr.png", "icaoSolid.png -90", "icaoLight.png"}},
      {"military, main runway the longest paved",
       [](AirportElement& a) {
         a.military = true;
         a.runways.push_back(makeRunway(Runway::GRASS, 10, 5000));
         a.runways.push_back(makeRunway(Runway::CRACKED, 120, 2000));
       },
       {"icaoVfr.png", "icaoMilitary.png", "icaoSolid.png -120"}},
      {"grass only", runway(Runway::GRASS, 40), {"icaoSoft.png -40"}},
      {"no runways", [](AirportElement&) {}, {"icaoVfr.png"}},
      {"glider site without ident",
       [](AirportElement& a) {
         // The ident decides between the two glider cases: without one the site gets the glider
         // image, with one it looks like any other grass field.
         a.ident.clear();
         a.glider = true;
         a.runways.push_back(makeRunway(Runway::GRASS, 30, 2000));
       },
       {"icaoSoft2.png -30", "icaoGlider.png"}},
      {"glider site with ident",
       [](AirportElement& a) {
         a.glider = true;
         a.runways.push_back(makeRunway(Runway::GRASS, 30, 2000));
       },
       {"icaoSoft.png -30"}},
      {"closed",
       [](AirportElement& a) {
         a.closed = true;
         a.runways.push_back(makeRunway(Runway::SOLID, 90, 3000));
       },
       {"icaoClosed.png"}},
      {"water", runway(Runway::WATER), {"icaoWater.png"}},
      {"heliport without runways", [](AirportElement& a) { a.heliport = true; }, {"icaoHeli.png"}},
      // A surface value outside the table counts as unknown, which is paved.
      {"unknown surface byte", runway(77), {"icaoVfr.png", "icaoSolid.png -90"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto airport = makeAirport("EDXX", "TEST", {8, 50});
    c.set(*airport);
    // The case has added runways after makeAirport built the airport, so the sketch is rebuilt
    // before the style reads it.
    airport->rebuildSketch();
    EXPECT_EQ(describe(icao.symbolParts(*airport, false, size, p)), c.parts);
  }
  auto selected = makeAirport("EDXX", "TEST", {8, 50});
  EXPECT_EQ(describe(icao.symbolParts(*selected, true, size, p)), (Parts{"selected.png", "icaoVfr.png"}));
}

// The light styles' images load when a symbol first needs them: the dark style is the default, and
// a map shows some kinds of airport only.
TEST_F(AirportStylesTest, TheLightStylesImagesLoadWhenASymbolFirstNeedsThem) {
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // Goes through the textures the driver already holds. Asking the driver for the file by name
  // would load it and spoil the check. The list is read anew on each call, so the same lambda
  // serves before and after the symbol is made.
  const auto loaded = [driver](const std::string& file) {
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i) {
      if (textureName(driver->getTextureByIndex(i)) == file) return true;
    }
    return false;
  };
  EXPECT_FALSE(loaded("icaoVfr.png"));
  auto airport = makeAirport("EDXX", "TEST", {8, 50});
  EXPECT_EQ(describe(icao.symbolParts(*airport, false, size, p)), (Parts{"icaoVfr.png"}));
  EXPECT_TRUE(loaded("icaoVfr.png"));
  // Loading goes image by image: using one symbol of the style does not bring in the others.
  EXPECT_FALSE(loaded("icaoWater.png"));
}

// The map label: beside the symbol at 80 degrees, dark blue or dark red on a grey box in the dark
// style, chart blue and smaller without a box in the light ones.
TEST_F(AirportStylesTest, LabelsInEachStyle) {
  auto towered = makeAirport("EDDF", "FRANKFURT", {8, 50});
  towered->towered = true;
  auto untowered = makeAirport("EDFE", "EGELSBACH", {8, 50});
  struct Case {
    AirportRenderer::IStyle* style;
    AirportElement* airport;
    irr::u32 colour;
    bool border;
    float scale;
  };
  // Colours are alpha, red, green, blue: 0xff0012b4 is opaque with red 00, green 12 and blue b4.
  // In the dark style the text colour depends on the tower, and the box goes with both.
  const Case cases[] = {{&dark, towered.get(), 0xff0f4888, true, 1.0f},
                        {&dark, untowered.get(), 0xff882858, true, 1.0f},
                        {&icao, towered.get(), 0xff0012b4, false, 0.8f}};
  for (const Case& c : cases) {
    // The map keeps adding to its list, so it is emptied for the count of one to hold in each
    // case.
    map->labels.clear();
    c.style->render2DIcon(map, c.airport, false, false, false, c.airport->towered, size, true, p);
    ASSERT_EQ(map->labels.size(), 1u);
    const RecordingMap2D::Label& label = map->labels[0];
    EXPECT_EQ(label.text, convertUtf8ToWString(c.airport->ident));
    EXPECT_EQ(label.direction, 80);
    EXPECT_EQ(label.colour.color, c.colour);
    EXPECT_EQ(label.hasBackground, c.border);
    EXPECT_EQ(label.drawBackground, c.border);
    EXPECT_EQ(label.scale, c.scale);
    // The anchor width is the symbol's own width of 60.
    EXPECT_EQ(label.anchorWidth, 60);
    EXPECT_FALSE(label.always);
  }
  map->labels.clear();
  // The same call with the flag after the size set to false draws the symbol without a label.
  dark.render2DIcon(map, towered.get(), false, false, false, true, size, false, p);
  EXPECT_TRUE(map->labels.empty());
  EXPECT_EQ(dark.getRunwayLabelColor(true).color, 0xffffffffu);
  EXPECT_EQ(dark.getRunwayLabelBgColor(true)->color, 0xff404040u);
  EXPECT_EQ(dark.getRunwayLabelBgColor(false)->color, 0xffffffffu);
  EXPECT_EQ(icao.getRunwayLabelColor(false).color, 0xff0012b4u);
  EXPECT_EQ(dark.getRunwayLabelColor(false).color, 0xff000000u);
  EXPECT_EQ(icao.getRunwayLabelColor(true).color, 0xffffffffu);
  EXPECT_EQ(icao.getRunwayLabelBgColor(false)->color, 0xffc8c8c8u);
}
