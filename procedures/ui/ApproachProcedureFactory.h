#ifndef VANTREL_APPROACHPROCEDUREFACTORY_H
#define VANTREL_APPROACHPROCEDUREFACTORY_H

#include "GeneralProcedureFactory.h"
#include "IApproachProfile.h"
#include "ProcedureLayoutWindow.h"

#include <memory>
#include <vector>

class NumberEditBox;

// Offers two approaches per runway at an airport, one for each end, and sets them up in the
// full-screen dialog (layout "approach"): a 10 or 5 NM final or a left or right traffic pattern, the
// fix's distance and altitude with the descent rate and glide-path angle they make. Its preview is
// the common one with an arrow at the threshold landed on. Registered as procedure type 3,
// "Approach".
class ApproachProcedureFactory : public GeneralProcedureFactory {
 public:
  explicit ApproachProcedureFactory(ProcedureFactoryServices services);
  ~ApproachProcedureFactory() override;

  std::string getName() const override { return "Approach"; }
  IProcedure::Type getType() const override { return IProcedure::APPROACH; }
  bool areProceduresPossible(IChartElement* element) override;
  // "RWY <designator> Approach" for each end, first ends first; parameters "RWY" (the runway's index)
  // and "otherSide" ("0" for the first end).
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int chartIndex) override;
  // Runs the dialog: 0 when left without an approach (Back, a screen change, an airport of unknown
  // elevation, an offer the airport does not have, or asked again while it runs), 1 for Add
  // Directly, 2 for Insert.
  int setup(IndicatedProcedure& offer, IChartElement* element) override;
  // The approach the selected profile makes of the last accepted dialog; null when the chart lacks
  // its runway.
  std::unique_ptr<IProcedure> Create() override;
  // A final approach or traffic pattern by the saved "appId" (exactly); null for another id, and,
  // told to the pilot, when its airport or runway end is not found.
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                            unsigned index) override;
  void renderPreview(IndicatedProcedure* offer, irr::core::rect<int> rect) override;
  // The dialog is built again from the layout of the new screen; the runway and rate stay.
  void OnScreenChanged() override;

  // Fills the dialog with the profile's defaults.
  void selectProfile(int row);
  // The descent rate of the boxes' altitude and distance, with its line.
  void updateDescentRate();
  ProcedureLayoutWindow* getDialog() const { return dialog.get(); }
  NumberEditBox* getDistanceBox() const { return distanceBox; }
  NumberEditBox* getAltitudeBox() const { return altitudeBox; }
  // The runway end and the boxes' values as the last setup left them.
  ApproachDialogValues getValues() const;
  const std::vector<std::unique_ptr<IApproachProfile>>& getProfiles() const { return profiles; }

 private:
  void initScreenRelated();
  // The distance changed: the altitude follows at the same rate.
  void followDistance();
  // Takes the runway end of the offer; false when the airport has no such runway.
  bool chooseRunway(const IndicatedProcedure& offer, const AirportElement& airport);

  std::vector<std::unique_ptr<IApproachProfile>> profiles;
  std::unique_ptr<ProcedureLayoutWindow> dialog;
  bool usable = false;
  NumberEditBox* distanceBox = nullptr;
  NumberEditBox* altitudeBox = nullptr;
  AppRunway selectedRunway;
  double elevationFeet = 0.0;
  int descentRate = 500;
  irr::video::ITexture* arrowTexture = nullptr;
};

#endif
