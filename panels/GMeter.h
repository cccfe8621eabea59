#ifndef VANTREL_GMETER_H
#define VANTREL_GMETER_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

// The round g-meter: the load factor (the acceleration along the sensor's Y axis in g) on a dial
// linear to 5 g either way and compressed beyond, with the value written below the centre. Without
// a current acceleration it shows its failure flag.
class GMeter : public AGaugePanel {
 public:
  // noText: for the factory's previews, which leave the value out.
  GMeter(Context* context, const PanelServices* services, const FlightData* flight, bool noText);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "G-Meter"; }

  // The load factor shown; 0 without an acceleration record.
  double readLoadFactor() const;

 private:
  LazyTexture dialTexture;
  LazyTexture needleTexture;
  bool noText;
};

#endif
