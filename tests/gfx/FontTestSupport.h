#ifndef VANTREL_TEST_FONTTESTSUPPORT_H
#define VANTREL_TEST_FONTTESTSUPPORT_H

// Fonts on the engine's NULL driver: a device that keeps the engine's log lines, a font manager with
// the BMFont loader, and small fonts built by hand with round metrics.

#include "BMFontLoader.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "TempDir.h"

#include <IEventReceiver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <string>
#include <vector>

class LogCollector : public irr::IEventReceiver {
 public:
  bool OnEvent(const irr::SEvent& event) override {
    if (event.EventType == irr::EET_LOG_TEXT_EVENT) lines.emplace_back(event.LogEvent.Text);
    return event.EventType == irr::EET_LOG_TEXT_EVENT;
  }
  std::vector<std::string> lines;
};

class NullDeviceFontTest : public TempDirTest {
 protected:
  void SetUp() override {
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_NULL;
    p.LoggingLevel = irr::ELL_INFORMATION;
    p.EventReceiver = &log;
    device = irr::createDeviceEx(p);
    ASSERT_NE(device, nullptr);
    manager = new FlexibleFontManager(device);
    loader = new BMFontLoader(manager);
    manager->addFontLoader(loader);
  }
  void TearDown() override {
    for (FlexibleFont* f : fonts) f->drop();
    if (loader) loader->drop();
    if (manager) manager->drop();
    if (device) device->drop();
  }

  // A glyph whose page rectangle is its code's offset, so tests can tell glyphs apart by position.
  static void addGlyph(IFontLoader::Font& font, irr::u32 code, irr::u32 width, irr::u32 height, irr::s32 xoffset,
                       irr::s32 yoffset, irr::u32 xadvance) {
    IFontLoader::FontCharacter c;
    c.x = code;
    c.width = width;
    c.height = height;
    c.xoffset = xoffset;
    c.yoffset = yoffset;
    c.xadvance = xadvance;
    c.texCoords[0] = 0.1f;
    c.texCoords[1] = 0.2f;
    c.texCoords[2] = 0.3f;
    c.texCoords[3] = 0.4f;
    font.chars.set(code, c);
  }

  // lineHeight 20, base 16, space advance 10; "A" advances 10 (glyph 8 x 12 at offset 1, 2), "W" 20,
  // "i" 5, "M" 101; the pair "AW" is kerned by -3.
  FlexibleFont* makeFont() {
    FlexibleFont* font = new FlexibleFont(manager);
    IFontLoader::Font& d = font->getFontDefintion();
    d.lineHeight = 20;
    d.base = 16;
    addGlyph(d, ' ', 0, 0, 0, 0, 10);
    addGlyph(d, 'A', 8, 12, 1, 2, 10);
    addGlyph(d, 'W', 18, 12, 0, 2, 20);
    addGlyph(d, 'i', 3, 14, 1, 0, 5);
    addGlyph(d, 'M', 99, 12, 1, 2, 101);
    d.kernings.set(kerningKey('A', 'W'), -3);
    fonts.push_back(font);
    return font;
  }

  LogCollector log;
  irr::IrrlichtDevice* device = nullptr;
  FlexibleFontManager* manager = nullptr;
  BMFontLoader* loader = nullptr;
  std::vector<FlexibleFont*> fonts;
};

#endif
