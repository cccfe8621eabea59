/*
 * Checks that a text colour set on a single button reaches the font that draws its text, using a
 * recording font on a null-driver device. The button is drawn with no override, with one and with
 * a second, and after each draw the font tells which colour it was given. Its reference count at
 * the end shows that changing colours leaves no extra hold on the font.
 */
#include "IrrCompat.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Remembers the colour of the last text it was asked to draw.
class RecordingFont : public gui::IGUIFont {
 public:
  void draw(const core::stringw&, const core::rect<s32>&, video::SColor color, bool, bool,
            const core::rect<s32>*) override {
    lastColor = color;
    ++draws;
  }
  // A fixed 7 by 9 lets the test recognise a size that was passed on from this font.
  core::dimension2d<u32> getDimension(const wchar_t*) const override { return {7, 9}; }
  s32 getCharacterFromPos(const wchar_t*, s32) const override { return 0; }
  void setKerningWidth(s32) override {}
  void setKerningHeight(s32) override {}
  s32 getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
  s32 getKerningHeight() const override { return 0; }
  void setInvisibleCharacters(const wchar_t*) override {}

  video::SColor lastColor{0};
  int draws = 0;
};

TEST(IrrCompatButton, OverrideColourDrawsTheTextInThatColour) {
  IrrlichtDevice* device = createDevice(video::EDT_NULL);
  ASSERT_NE(device, nullptr);
  gui::IGUIEnvironment* env = device->getGUIEnvironment();
  auto* font = new RecordingFont;
  gui::IGUIButton* button = env->addButton(core::recti(0, 0, 80, 30), nullptr, -1, L"OK");
  button->setOverrideFont(font);
  EXPECT_FALSE(irrcompat::isOverrideColorEnabled(button));
  EXPECT_FALSE(irrcompat::isOverrideColorEnabled(nullptr));

  button->draw();
  // With no override the skin decides the colour.
  EXPECT_EQ(font->lastColor, env->getSkin()->getColor(gui::EGDC_BUTTON_TEXT));

  irrcompat::setOverrideColor(button, video::SColor(0xff102030));
  EXPECT_TRUE(irrcompat::isOverrideColorEnabled(button));
  button->draw();
  EXPECT_EQ(font->lastColor, video::SColor(0xff102030));
  // Sizes still come from the font underneath.
  EXPECT_EQ(button->getActiveFont()->getDimension(L"x"), core::dimension2du(7, 9));

  // A new colour replaces the old one around the same font.
  irrcompat::setOverrideColor(button, video::SColor(0xff405060));
  button->draw();
  EXPECT_EQ(font->lastColor, video::SColor(0xff405060));
  // One text draw for each of the three button draws.
  EXPECT_EQ(font->draws, 3);
  // Ours, the button's override font's.
  EXPECT_EQ(font->getReferenceCount(), 2);

  button->remove();
  // The button's hold is gone, 2 to 1; what is left is the test's own from new, so the drop below
  // deletes the font.
  EXPECT_EQ(font->getReferenceCount(), 1);
  font->drop();
  device->drop();
}

}  // namespace
