#ifndef VANTREL_SENSORCONFIGCHOOSER_H
#define VANTREL_SENSORCONFIGCHOOSER_H

#include "ChooserGeometry.h"
#include "IModalContent.h"

#include <IEventReceiver.h>

#include <string>
#include <vector>

class AggregateGUIElement;
class Context;
class IConfigOverride;
class IModalScreenHost;
class IniFile;
class SensorManager;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
namespace video {
class ITexture;
}
}  // namespace irr

// The full-screen page "What do you want to do?": the ready-made sensor profiles as tiles under
// their section titles. Tapping a tile lets the profile rewrite the sensor settings, which are
// then saved; "Use Last Settings" keeps them. On a first start a welcome page is shown once per
// program run. The page is built afresh for every run and again after a screen change.
class SensorConfigChooser : private IModalContent, private irr::IEventReceiver {
 public:
  SensorConfigChooser(Context* context, SensorManager* hub, IModalScreenHost* host);

  void run(IniFile* config);

  // While a run is on screen (for pictures of it).
  irr::gui::IGUIWindow* getWindow() const { return window; }
  const std::vector<AggregateGUIElement*>& getTiles() const { return tiles; }
  const std::vector<irr::gui::IGUIButton*>& getDetailsButtons() const { return detailsButtons; }
  irr::gui::IGUIButton* getLastSettingsButton() const { return lastSettingsButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }

  // The process-wide flag that the welcome page was shown in this run.
  static void setWelcomeIssued(bool issued);

 private:
  enum class End { NONE, DONE, REBUILD };

  void build(const IniFile& config);
  void addButtons(const ChooserGeometry& g, const IniFile& config);
  AggregateGUIElement* addList(const ChooserGeometry& g);
  void fillList(const ChooserGeometry& g, AggregateGUIElement* list);
  AggregateGUIElement* makeTile(const ChooserGeometry& g, IConfigOverride* profile);
  void showWelcome(const IniFile& config);
  End interact(IniFile* config);
  // A tile tapped meanwhile is taken up after the events.
  void update() override;
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return end != End::NONE; }
  // Pending changes wait; an applied one rebuilds the page.
  void onScreenChange(bool applied) override;
  void draw() override;
  void handleEvent(const irr::SEvent::SGUIEvent& event);
  void showDetails(size_t profile);
  // True when a tapped profile wrote and saved the settings.
  bool chooseActiveTile(IniFile* config);
  void tearDown();
  // The engine gives the mouse wheel to the focused element, on this page mostly its window: the
  // list takes the wheel over it, before the engine, wherever the focus lies.
  bool OnEvent(const irr::SEvent& event) override;

  Context* context;
  SensorManager* hub;
  IModalScreenHost* host;
  irr::gui::IGUIEnvironment* environment;
  irr::video::ITexture* fallbackIcon = nullptr;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIButton* lastSettingsButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
  AggregateGUIElement* list = nullptr;
  std::vector<AggregateGUIElement*> tiles;
  std::vector<irr::gui::IGUIButton*> detailsButtons;
  irr::gui::IGUIElement* websiteBox = nullptr;
  IConfigOverride* websiteProfile = nullptr;
  End end = End::NONE;
  // The settings of the running page.
  IniFile* edited = nullptr;
};

#endif
