#ifndef VANTREL_ENGINESENSORSCONFIGURATOR_H
#define VANTREL_ENGINESENSORSCONFIGURATOR_H

#include <IGUIElement.h>

#include <memory>
#include <vector>

class AircraftManager;
class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The 22 engine inputs of one profile as buttons (media/GUI/engineSensorConfig.gui): a button opens
// the form of its channel's kind over the channel's section in the profiles' store, in memory; the
// set-up screen's OK saves it. A full-screen element of the GUI root, hidden until activated. Main
// thread only.
class EngineSensorsConfigurator : public irr::gui::IGUIElement {
 public:
  EngineSensorsConfigurator(Context* context, AircraftManager& profiles);
  ~EngineSensorsConfigurator() override;

  // Shows the inputs of the profile at index; a profile that does not exist shows nothing.
  void activate(int index);
  // The form of channel (0 to 21) of the activated profile; the list shows again when it ends.
  void editSensor(unsigned channel);
  bool OnEvent(const irr::SEvent& event) override;

  irr::gui::IGUIWindow* getConfigWindow() const { return configWindow; }
  irr::gui::IGUIStaticText* getTitle() const { return titleText; }
  const std::vector<irr::gui::IGUIButton*>& getChannelButtons() const { return channelButtons; }
  irr::gui::IGUIButton* getCloseButton() const { return closeButton; }

 private:
  Context* context;
  AircraftManager& profiles;
  irr::gui::IGUIWindow* configWindow = nullptr;
  std::unique_ptr<GUI> layoutGui;
  irr::gui::IGUIStaticText* titleText = nullptr;
  std::vector<irr::gui::IGUIButton*> channelButtons;
  irr::gui::IGUIButton* closeButton = nullptr;
  int aircraftIndex = -1;
};

#endif
