#ifndef VANTREL_LOCATIONCHOOSER_H
#define VANTREL_LOCATIONCHOOSER_H

#include "FrameGate.h"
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
// one, the first location. Built hidden from its layout; run() shows it until OK is pressed with a location
// in every list, or the window is closed, which cancels the choice.
class LocationChooser : public irr::IEventReceiver {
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

  // The steps of run(), for a caller that drives the screen itself.
  // Fills the lists (preselected as above) and takes the engine's events.
  void show();
  // One pass: draws a frame when the screen changed. False once OK was accepted.
  bool step();
  void hide();
  std::array<std::string, KIND_COUNT> selections() const;

  bool OnEvent(const irr::SEvent& event) override;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIComboBox* getBox(Kind kind) const { return boxes[kind]; }
  irr::gui::IGUIStaticText* getFreeText(Kind kind) const { return freeTexts[kind]; }
  irr::gui::IGUIElement* getOkButton() const { return okButton; }
  bool isAccepted() const { return accepted; }

 private:
  void fillLists();
  // The first candidate that holds chart data; 0 when none does.
  size_t locationWithChartData() const;
  void onOk();

  irr::IrrlichtDevice* device;
  FrameGate frames;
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
