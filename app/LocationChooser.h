#ifndef VANTREL_LOCATIONCHOOSER_H
#define VANTREL_LOCATIONCHOOSER_H

#include "IModalContent.h"
#include "MountPoint.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GUI;
class IniFile;

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIComboBox;
class IGUIElement;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The first-start screen on which the user picks where map images, terrain, chart data and logs
// are kept, each from the same list of candidate locations (most free space first). Preselected in
// every list is the first location that holds chart data already, such as the sample airports
// `make run` installs, so that OK alone finds them and the program's data stay together; without
// one, the first location. Built hidden from its layout; run() shows it on the modal runner until
// OK is pressed with a location in every list, or the window is closed, which cancels the choice.
// It comes before the program's event queue and system step: while shown it takes the engine's
// events itself, and no screen change reaches it.
class LocationChooser : public IModalContent, public irr::IEventReceiver {
 public:
  // The storage kinds in the order of the result.
  enum Kind { IMAGES = 0, TERRAIN, CHART_DATA, LOGS, KIND_COUNT };
  using Candidates = std::function<std::vector<MountPoint>()>;

  LocationChooser(irr::IrrlichtDevice* device, const IniFile& layout, Candidates candidates);
  ~LocationChooser() override;
  LocationChooser(const LocationChooser&) = delete;
  LocationChooser& operator=(const LocationChooser&) = delete;

  // The chosen directory per kind (an empty text where no candidate exists); nothing when the
  // window was closed instead.
  std::optional<std::array<std::string, KIND_COUNT>> run();

  // What run() does around the runner, for a caller that drives the screen itself.
  // Fills the lists (preselected as above) and takes the engine's events.
  void show();
  void hide();
  std::array<std::string, KIND_COUNT> selections() const;

  // The screen as the runner drives it; done once OK was accepted.
  void update() override;
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return accepted; }
  void onScreenChange(bool) override {}
  void draw() override;

  // The engine's events go to processEvent and on to the engine.
  bool OnEvent(const irr::SEvent& event) override;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIComboBox* getBox(Kind kind) const { return boxes[kind]; }
  irr::gui::IGUIStaticText* getFreeText(Kind kind) const { return freeTexts[kind]; }
  irr::gui::IGUIElement* getOkButton() const { return okButton; }

 private:
  void fillLists();
  // The first candidate that holds chart data; 0 when none does.
  size_t locationWithChartData() const;
  // A choice in that list shows the free space of its location next to it.
  void showFreeSpaceOf(const irr::gui::IGUIElement* box);
  void onOk();

  irr::IrrlichtDevice* device;
  Candidates candidates;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
  std::array<irr::gui::IGUIComboBox*, KIND_COUNT> boxes{};
  std::array<irr::gui::IGUIStaticText*, KIND_COUNT> freeTexts{};
  irr::gui::IGUIElement* okButton = nullptr;
  irr::core::rect<irr::s32> windowRect;
  bool accepted = false;
  std::vector<std::wstring> freeSpaceTexts;
  std::vector<std::string> paths;
  irr::IEventReceiver* previousReceiver = nullptr;
};

#endif
