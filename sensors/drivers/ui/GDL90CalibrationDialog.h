#ifndef VANTREL_GDL90CALIBRATIONDIALOG_H
#define VANTREL_GDL90CALIBRATIONDIALOG_H

#include "GDL90Sensor.h"
#include "IGDL90SensorUI.h"
#include "IModalContent.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <map>
#include <memory>
#include <string>

class Context;
class GUI;
class IModalScreenHost;
class IPanelNotices;
struct SensorDriverServices;
namespace irr {
namespace gui {
class IGUIEditBox;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The GDL90 sensor's screens: its message boxes and the calibration dialog (media/GUI/gdl90Calib.gui),
// in which the pilot levels the received attitude by roll and pitch offsets in whole degrees and
// chooses how the ownship's geometric altitude is read. The attitude indicator overlay shows the
// effect at once, since the sensors keep running while the dialog is open. The dialog is built
// hidden with the sensor and shown only while it runs.
class GDL90CalibrationDialog : public IGDL90SensorUI, private IModalContent {
 public:
  // The Talos flavour shows its own hint; Talos and Levil do not offer the sensor unit.
  // `shopPage` is the address the offer opens.
  GDL90CalibrationDialog(Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost,
                         GDL90Sensor::Flavor flavor, std::string shopPage);
  ~GDL90CalibrationDialog() override;
  GDL90CalibrationDialog(const GDL90CalibrationDialog&) = delete;
  GDL90CalibrationDialog& operator=(const GDL90CalibrationDialog&) = delete;

  void showMessage(const std::wstring& text) override;
  // Runs until OK, Cancel, a screen change or the end of the program; all but OK restore the
  // values the dialog started with.
  void calibrate(GDL90Calibration& calibration) override;

  // The element of the layout id; null when the layout has none.
  irr::gui::IGUIElement* getElement(const std::string& id) const;
  irr::gui::IGUIWindow* getWindow() const { return window; }

  // The value with one decimal place.
  static void putInEditBox(irr::gui::IGUIEditBox* editBox, double value);

 private:
  enum Outcome { OPEN, ACCEPTED, CANCELLED };

  void build(GDL90Sensor::Flavor flavor);
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return outcome != OPEN; }
  void onScreenChange(bool) override { outcome = CANCELLED; }
  void draw() override;
  Outcome handle(const irr::SEvent::SGUIEvent& event, GDL90Calibration& calibration);
  void changeOffset(double& offset, double change, const char* editBox);
  void close();

  Context* context;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  std::string shopPage;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
  std::map<std::string, irr::gui::IGUIElement*> elements;
  irr::core::rect<irr::s32> attitudeArea;
  // While the dialog runs: how it ends and the values it edits.
  Outcome outcome = OPEN;
  GDL90Calibration* edited = nullptr;
};

#endif
