/*
 * Checks that images take their shape from their texture, leave the shared drawer in a known state
 * and, for the spinning kind, turn with the clock. The fixture hands the skin's drawer and
 * textures of chosen sizes to each image. Some images sit in a container, to show that a change of
 * texture reaches the layout, others directly under the recorder, to be drawn.
 */
#include "AggregateGUIElement.h"
#include "BeautifulGUIImage.h"
#include "CallbackInsertGUIElement.h"
#include "ManualClock.h"
#include "SizedTexture.h"
#include "SpinningGUIImage.h"
#include "WidgetHarness.h"

#include <ITexture.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class ImageTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it must be checked
    // before ui is used.
    if (HasFatalFailure()) return;
    drawer = ui->skins->drawer.get();
  }
  BeautifulGUIImage* image(video::ITexture* texture, bool keep, gui::IGUIElement* parent) {
    return new BeautifulGUIImage(drawer, texture, ui->env, 0.5f, keep, -1, video::SColor(0xffffffff), nullptr,
                                 parent, core::recti(0, 0, 100, 100));
  }

  Drawer2D* drawer = nullptr;
  SizedTexture wide{200, 100};
  SizedTexture square{64, 64};
  // Has no height, so dividing width by height is impossible and the ratio falls back to 1.
  SizedTexture flat{64, 0};
};

TEST_F(ImageTest, TakesTheTexturesAspectRatio) {
  EXPECT_FLOAT_EQ(image(&wide, true, nullptr)->getAspectRatio(), 2.f);
  EXPECT_FLOAT_EQ(image(nullptr, true, nullptr)->getAspectRatio(), 1.f);
  EXPECT_FLOAT_EQ(image(&flat, true, nullptr)->getAspectRatio(), 1.f);
  BeautifulGUIImage* i = image(&wide, true, nullptr);
  EXPECT_STREQ(i->getName(), "BeautifulGUIImage");
  EXPECT_FALSE(i->getActivableFlag());
  // The ratio of the texture applies in the active state too.
  i->setActive(true, false);
  EXPECT_FLOAT_EQ(i->getAspectRatio(), 2.f);
}

TEST_F(ImageTest, ANewTextureLaysTheContainerOutAgain) {
  auto* row = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, false, {}, {}, false, 4, nullptr,
                                      ui->recorder, core::recti(0, 0, 401, 101));
  BeautifulGUIImage* i = image(&square, true, nullptr);
  row->addSubElement(i);
  row->updateAbsolutePosition();
  // The only element gets the full width of 400 whatever its share. At a height of 100 the square
  // is 100 wide and centred at 150; the wide texture doubles that and starts at 100.
  EXPECT_EQ(i->getRelativePosition(), core::recti(150, 0, 250, 100));
  i->setTexture(&wide);
  EXPECT_EQ(i->getTexture(), &wide);
  EXPECT_EQ(i->getRelativePosition(), core::recti(100, 0, 300, 100));
}

TEST_F(ImageTest, DrawingLeavesTheDrawerWhiteAndRepeating) {
  BeautifulGUIImage* i = image(&square, true, ui->recorder);
  i->setColor(2, video::SColor(0xff00ff00));
  i->setColor(9, video::SColor(0xff00ff00));  // no such corner
  // Sets values that differ from the expected ones, so the checks fail if drawing leaves the
  // drawer as it found it.
  drawer->setColor(video::SColor(0xffff0000));
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  const core::recti viewport = device->getVideoDriver()->getViewPort();
  ui->draw();
  for (u32 corner = 0; corner < 4; ++corner) EXPECT_EQ(drawer->getColor(corner), video::SColor(0xffffffff));
  EXPECT_EQ(drawer->getMaterial().TextureLayer[0].TextureWrapU, video::ETC_REPEAT);
  EXPECT_EQ(drawer->getMaterial().TextureLayer[0].TextureWrapV, video::ETC_REPEAT);
  EXPECT_EQ(device->getVideoDriver()->getViewPort(), viewport);
}

TEST_F(ImageTest, WithoutTextureNothingIsDrawn) {
  BeautifulGUIImage* i = image(nullptr, false, ui->recorder);
  int childFrames = 0;
  // The child shows whether the image draws its children: without a texture it skips them as well.
  new CallbackInsertGUIElement(ui->env, i, [&] { ++childFrames; });
  ui->draw();
  EXPECT_EQ(childFrames, 0);
  i->setTexture(&square);
  ui->draw();
  EXPECT_EQ(childFrames, 1);
}

TEST_F(ImageTest, SpinningAngleFollowsTheClock) {
  ManualClock clock(10.0);
  auto* spinner = new SpinningGUIImage(-0.3, drawer, &square, ui->env, 1.f, true, -1, video::SColor(0xffffffff),
                                       nullptr, ui->recorder, core::recti(0, 0, 50, 50));
  // The angle is frequency * 360 * clock time: -0.3 * 360 * 10 = -1080, and half a second later
  // -1134.
  EXPECT_FLOAT_EQ(spinner->getAngle(), -1080.f);  // 108 degrees a second, clockwise
  clock.advanceSecs(0.5);
  EXPECT_FLOAT_EQ(spinner->getAngle(), -1134.f);
  spinner->setFrequency(0.0);
  // The angle is computed afresh from the clock, not summed up, so a frequency of zero gives 0 and
  // not the last angle.
  EXPECT_FLOAT_EQ(spinner->getAngle(), 0.f);
  ui->draw();
  EXPECT_EQ(drawer->getColor(0), video::SColor(0xffffffff));
}

}  // namespace
