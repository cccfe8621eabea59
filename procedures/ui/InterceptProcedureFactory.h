#ifndef VANTREL_INTERCEPTPROCEDUREFACTORY_H
#define VANTREL_INTERCEPTPROCEDUREFACTORY_H

#include "GeneralProcedureFactory.h"
#include "ProcedureLayoutWindow.h"

#include <map>
#include <memory>
#include <vector>

namespace irr {
namespace gui {
class IGUICheckBox;
class IGUIElement;
class IGUIListBox;
}  // namespace gui
}  // namespace irr

// Offers the intercept of an airway or a radial at waypoints, NDBs and VORs and sets it up in its
// full-screen dialog (layout "intercept"): one of the airway segments that end at the element with
// its outbound course, or a radial; the to or from direction; the intercept angle, at least 25
// degrees. Registered as procedure type 4, "Intercept Airway/Radial".
class InterceptProcedureFactory : public GeneralProcedureFactory {
 public:
  static constexpr double SMALLEST_INTERCEPT_ANGLE = 25.0;

  explicit InterceptProcedureFactory(ProcedureFactoryServices services);
  ~InterceptProcedureFactory() override;

  std::string getName() const override { return "Intercept Airway/Radial"; }
  IProcedure::Type getType() const override { return IProcedure::INTERCEPT; }
  bool areProceduresPossible(IChartElement* element) override;
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int chartIndex) override;
  // Runs the dialog: 0 when left without an intercept (Back, a screen change, or asked again while
  // it runs), 1 for Add Directly, 2 for Insert.
  int setup(IndicatedProcedure& offer, IChartElement* element) override;
  // The intercept the last accepted setup chose; null (and said in the log) when its element is gone.
  std::unique_ptr<IProcedure> Create() override;
  // Null (and said in the log) when the saved intercept has no usable location.
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                            unsigned index) override;
  // The dialog is built again from the layout of the new screen, with its defaults.
  void OnScreenChanged() override;

  // The dialog's window and elements by their layout ids; null before a screen exists.
  ProcedureLayoutWindow* getDialog() const { return dialog.get(); }
  double getCourseToElement() const { return courseToElement; }
  double getInterceptOffset() const { return interceptOffset; }
  bool isTo() const { return to; }

 private:
  void initScreenRelated();
  void setDefaults();
  void updateGuiVisibility();
  // Ticks the one of the pair that was changed and unticks the other; false for another element.
  bool choosePair(irr::gui::IGUIElement* changed, const char* first, const char* second);
  // Lists the airway segments that end at the offer's element, with their outbound courses.
  void listAirways(int chartIndex);
  // Takes the dialog's values; false (and the pilot told) when they make no intercept.
  bool takeDialogValues();
  bool ticked(const char* id) const;

  int index = 0;
  double courseToElement = 0.0;
  double interceptOffset = 45.0;
  bool to = true;
  // Where the element lies (or the aircraft, without the element), for the segments' ends.
  ChartPosition reference{0, 0};
  std::vector<int> airwayRows;
  std::unique_ptr<ProcedureLayoutWindow> dialog;
  bool usable = false;
};

#endif
