/*
 * Checks a skin that wraps another one: colours, sizes and texts set on the wrapper are read back
 * through it, while its type stays its own. isExtendableSkin() is asked about bare addresses,
 * before and after a skin is dropped and while its extensions are being destroyed. Both tests
 * release things in the same order: wrapper, engine skin, drawer, device.
 */
#include "IExtendableSkin.h"
#include "ISkinExtension.h"
#include "SkinHarness.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

TEST(ExtendableSkin, ForwardsEverythingButItsType) {
  IrrlichtDevice* device = createNullDevice(320, 240);
  ASSERT_NE(device, nullptr);
  Drawer2D::initStaticVars();
  {
    // The inner block ends the drawer's life before the device it was built on is dropped.
    Drawer2D drawer(device);
    gui::IGUISkin* engineSkin = device->getGUIEnvironment()->createSkin(gui::EGST_WINDOWS_METALLIC);
    auto* wrapper = new IExtendableSkin(engineSkin, &drawer);
    EXPECT_EQ(wrapper->getType(), gui::EGST_UNKNOWN);
    EXPECT_EQ(engineSkin->getType(), gui::EGST_WINDOWS_METALLIC);
    EXPECT_EQ(wrapper->getDevice(), device);
    EXPECT_EQ(wrapper->getDrawer2D(), &drawer);
    EXPECT_EQ(wrapper->getParentSkin(), engineSkin);

    wrapper->setColor(gui::EGDC_HIGH_LIGHT, video::SColor(0xff123456));
    EXPECT_EQ(engineSkin->getColor(gui::EGDC_HIGH_LIGHT), video::SColor(0xff123456));
    EXPECT_EQ(wrapper->getColor(gui::EGDC_HIGH_LIGHT), video::SColor(0xff123456));
    wrapper->setSize(gui::EGDS_CHECK_BOX_WIDTH, 33);
    EXPECT_EQ(engineSkin->getSize(gui::EGDS_CHECK_BOX_WIDTH), 33);
    wrapper->setDefaultText(gui::EGDT_MSG_BOX_OK, L"Fine");
    EXPECT_STREQ(wrapper->getDefaultText(gui::EGDT_MSG_BOX_OK), L"Fine");

    // A wrapper of a wrapper reaches the first skin that does not merely forward.
    auto* outer = new IExtendableSkin(wrapper, &drawer);
    outer->setColor(gui::EGDC_WINDOW, video::SColor(0xff654321));
    EXPECT_EQ(engineSkin->getColor(gui::EGDC_WINDOW), video::SColor(0xff654321));
    EXPECT_TRUE(isExtendableSkin(static_cast<gui::IGUISkin*>(outer)));
    // The address is kept for a lookup only and is not followed after the drop. Converting to
    // IGUISkin first matters, as a base can lie at another address than the whole object.
    const void* gone = static_cast<gui::IGUISkin*>(outer);
    outer->drop();
    EXPECT_FALSE(isExtendableSkin(gone));
    EXPECT_TRUE(isExtendableSkin(static_cast<gui::IGUISkin*>(wrapper)));
    wrapper->drop();
    engineSkin->drop();
  }
  device->drop();
}

// Notes, when destroyed, whether its skin still counted as a live extendable skin.
class WitnessExtension : public ISkinExtension {
 public:
  WitnessExtension(const void* skin, std::vector<bool>* seen) : skin(skin), seen(seen) {}
  ~WitnessExtension() override { seen->push_back(isExtendableSkin(skin)); }
  const std::string& getName() override { return name; }

 private:
  // Only compared, since the skin is already being destroyed when the destructor looks it up.
  const void* skin;
  std::vector<bool>* seen;
  std::string name = "Witness";
};

TEST(ExtendableSkin, ExtensionsGoWithTheSkinAfterItLeftTheLiveSkins) {
  IrrlichtDevice* device = createNullDevice(320, 240);
  ASSERT_NE(device, nullptr);
  Drawer2D::initStaticVars();
  {
    Drawer2D drawer(device);
    gui::IGUISkin* engineSkin = device->getGUIEnvironment()->createSkin(gui::EGST_WINDOWS_METALLIC);
    auto* skin = new IExtendableSkin(engineSkin, &drawer);
    const void* address = static_cast<gui::IGUISkin*>(skin);
    // Has to outlive the skin, because the extensions write to it during drop(). Its two entries
    // also show that the skin deleted both of them.
    std::vector<bool> seen;
    skin->registerExtension(new WitnessExtension(address, &seen), 1);
    skin->registerExtension(new WitnessExtension(address, &seen), 2);
    skin->drop();
    // A lookup made while the extensions are destroyed already finds the skin gone.
    EXPECT_EQ(seen, std::vector<bool>({false, false}));
    engineSkin->drop();
  }
  device->drop();
}

}  // namespace
