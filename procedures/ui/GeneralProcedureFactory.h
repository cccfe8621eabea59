#ifndef VANTREL_GENERALPROCEDUREFACTORY_H
#define VANTREL_GENERALPROCEDUREFACTORY_H

#include "GeneralProcedureDialog.h"
#include "IProcedureFactory.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class Context;
class Drawer2D;
class FlightData;
class IChartElementSource;
class IModalForms;
class IPageFrame;
class IAircraftManager;
class IPilotMessages;
class IChartElementRenderer;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUIEditBox;
class IGUIListBox;
}  // namespace gui
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the procedure factories are given by the program's composition root.
struct ProcedureFactoryServices {
  // The toolkit the dialogs are built and run with; without it there are no dialogs.
  Context* context = nullptr;
  // The pages the dialogs' loops hand events to, with their overlay, and the manual.
  IPageFrame* pages = nullptr;
  IModalForms* forms = nullptr;
  irr::video::IVideoDriver* driver = nullptr;
  Drawer2D* drawer = nullptr;
  // Indexed by element type; null where none is made.
  IChartElementRenderer* const* renderers = nullptr;
  // The navigation database of the moment (null while none is open).
  std::function<IChartElementSource*()> chart;
  // The navigation database's name search: at most limit element indexes for the upper-case text.
  std::function<std::list<int>(const std::string& text, int limit)> findByName;
  // The frame's flight data the hub keeps (null: no aircraft in the previews and no present position
  // or heading).
  const FlightData* flight = nullptr;
  // The aircraft profiles; the current one's Vno is the planned ground speed.
  IAircraftManager* aircraft = nullptr;
  // The user's units for the elements' labels; aviation units without.
  units::UnitConverter* units = nullptr;
  // A refusal or a rejected entry the pilot must read.
  std::function<void(const std::wstring&)> tellPilot;
  // The image of the own aircraft in the previews ("media/plane.png").
  std::string planeTexturePath;
  // The image an approach's preview draws at the threshold ("media/runArrow.png").
  std::string runwayArrowTexturePath;
  // Where the approaches' lasting warnings go; null: nowhere.
  IPilotMessages* messages = nullptr;
};

// The common base of the factories of real procedures: the general values every new procedure of
// theirs is flown with, their standard values from the current aircraft, the general dialog that
// edits them, and the preview of an offer: the element's sketch with the own aircraft on it, or on
// the preview's rim in the direction in which it lies. For the derived factories' dialogs it
// answers the aircraft's present position and altitude and searches elements by name. Main thread
// only.
class GeneralProcedureFactory : public IProcedureFactory {
 public:
  explicit GeneralProcedureFactory(ProcedureFactoryServices services);
  ~GeneralProcedureFactory() override;
  GeneralProcedureFactory(const GeneralProcedureFactory&) = delete;
  GeneralProcedureFactory& operator=(const GeneralProcedureFactory&) = delete;

  // The turn rate, ground speed and tolerances, with the altitude and course warnings on.
  void writeGeneralValues(ProcedureSettings& settings) override;
  void renderPreview(IndicatedProcedure* offer, irr::core::rect<int> rect) override;
  // The dialog is built again for the new screen; the values stay, its boxes stay empty until the
  // standard values or the dialog write them.
  void OnScreenChanged() override;

  // 2.5 degrees per second, the current aircraft's Vno (120 kt without a usable one), 50 ft each;
  // the dialog's boxes show them.
  void setGeneralStandardValues();
  const GeneralProcedureValues& getGeneralValues() const { return values; }
  // Runs the general dialog; true when it was left with Finish. The values taken stay in force
  // either way; a box left with a value outside its range shows the value in force again.
  bool generalDialog();
  // The position of the default position sensor; false (position unchanged) without its record.
  bool presentPosition(ChartPosition& position) const;
  // The elements whose name matches the box's text (at most 10, in index order) replace the
  // indexes, and the list shows their labels; an index whose element cannot be read gets no row.
  void findMatchingElements(irr::gui::IGUIEditBox* box, irr::gui::IGUIListBox* list, std::list<int>& indexes);
  GeneralProcedureDialog* getGeneralDialog() const { return dialog.get(); }

 protected:
  IChartElementSource* chart() const { return services.chart ? services.chart() : nullptr; }
  // The heading of the default heading sensor; false (heading unchanged) without one.
  bool presentHeading(double& heading) const;
  void tellPilot(const std::wstring& text) const {
    if (services.tellPilot) services.tellPilot(text);
  }
  // A message box with OK over the dialog; in the log as well.
  void showMessageBox(const std::wstring& text) const;
  // The screen the dialogs were built for: (0, 0, width, height).
  const irr::core::rect<int>& getScreenRect() const { return screenRect; }

  ProcedureFactoryServices services;

 private:
  void initScreenRelated();

  GeneralProcedureValues values;
  irr::core::rect<int> screenRect;
  std::unique_ptr<GeneralProcedureDialog> dialog;
  irr::video::ITexture* planeTexture = nullptr;
};

#endif
