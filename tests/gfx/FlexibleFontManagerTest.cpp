#include "FontTestSupport.h"

#include <gtest/gtest.h>

using namespace irr;

namespace {

const char* const SMALL_FONT = "common lineHeight=20 base=16\nchar id=32 xadvance=10\n";

// Accepts every name and counts how often it was asked to load; returns a font or null as told.
class CountingLoader : public IFontLoader {
 public:
  CountingLoader(FlexibleFontManager* manager, bool accept, bool giveFont)
      : manager(manager), accept(accept), giveFont(giveFont) {}
  bool isALoadableFileExtension(const io::path&) const override { return accept; }
  FlexibleFont* loadFont(io::IReadFile*) override {
    ++loads;
    return giveFont ? new FlexibleFont(manager) : nullptr;
  }
  FlexibleFontManager* manager;
  bool accept;
  bool giveFont;
  int loads = 0;
};

}  // namespace

using FlexibleFontManagerTest = NullDeviceFontTest;

TEST_F(FlexibleFontManagerTest, StartsWithDocumentedParameters) {
  EXPECT_FLOAT_EQ(manager->getSmoothing(), 0.0625f);
  EXPECT_FLOAT_EQ(manager->getFatness(), 0.5f);
  EXPECT_FLOAT_EQ(manager->getBorderSize(), 0.0f);
  EXPECT_EQ(manager->getBorderColor(), video::SColor(255, 0, 0, 0));
  EXPECT_FLOAT_EQ(manager->getShadow().offset.X, 0.0005f);
  EXPECT_FLOAT_EQ(manager->getShadow().offset.Y, 0.0005f);
  EXPECT_FLOAT_EQ(manager->getShadow().smoothing, 0.1f);
  EXPECT_EQ(manager->getShadow().color, video::SColor(255, 0, 0, 0));
  // The NULL driver has no shaders: both materials are the plain alpha-channel one.
  EXPECT_EQ(manager->getSDFFMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_EQ(manager->getSDFFWithShadowsMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}

TEST_F(FlexibleFontManagerTest, CachesFontsByExactName) {
  const std::string lower = tmp.write("a.fnt", SMALL_FONT);
  const std::string upper = tmp.write("A.fnt", SMALL_FONT);
  FlexibleFont* first = manager->getFont(lower.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getFontDefintion().lineHeight, 20u);
  EXPECT_EQ(manager->getFont(lower.c_str()), first);
  FlexibleFont* other = manager->getFont(upper.c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
}

TEST_F(FlexibleFontManagerTest, RemovedFontIsHandedBackAndLoadedAnew) {
  const std::string path = tmp.write("a.fnt", SMALL_FONT);
  FlexibleFont* first = manager->getFont(path.c_str());
  ASSERT_NE(first, nullptr);
  manager->removeFont(first);
  fonts.push_back(first);  // the caller now owns the cache's reference
  FlexibleFont* second = manager->getFont(path.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  manager->removeFont(first);  // no longer cached: nothing happens
  EXPECT_EQ(manager->getFont(path.c_str()), second);
}

TEST_F(FlexibleFontManagerTest, NamesNoLoaderReadsGiveNullWithoutCaching) {
  const std::string png = tmp.write("a.png", "not a font");
  EXPECT_EQ(manager->getFont(png.c_str()), nullptr);
  EXPECT_EQ(manager->getFont(tmp.file("missing.fnt").c_str()), nullptr);

  // A loader that returns null: asked again on the next call, since nothing was cached.
  auto* refusing = new CountingLoader(manager, true, false);
  auto* later = new CountingLoader(manager, true, true);
  manager->addFontLoader(refusing);
  manager->addFontLoader(later);
  EXPECT_EQ(manager->getFont(png.c_str()), nullptr);
  EXPECT_EQ(manager->getFont(png.c_str()), nullptr);
  EXPECT_EQ(refusing->loads, 2);
  EXPECT_EQ(later->loads, 0);  // only the first accepting loader is tried
  // The manager holds its own references.
  EXPECT_EQ(refusing->getReferenceCount(), 2);
  refusing->drop();
  later->drop();
}
