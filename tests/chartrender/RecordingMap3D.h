#ifndef VANTREL_TEST_RECORDINGMAP3D_H
#define VANTREL_TEST_RECORDINGMAP3D_H

#include "IMap3D.h"

#include <string>
#include <vector>

// A 3D view that only records the labels and nodes it is handed.
class RecordingMap3D : public IMap3D {
 public:
  const ChartPosition& getPosition() const override { return position; }
  double getAltitude() const override { return altitude; }
  double getSightDistance() const override { return 25000; }
  const Options& getOptions() const override { return options; }
  void renderLabel(const std::wstring& text, const ChartPosition&, double, double, int, bool, irr::video::SColor, bool,
                   const irr::video::SColor*, double) override {
    labels.push_back(text);
  }
  void renderNode(irr::scene::ISceneNode*, bool) override { ++nodes; }

  ChartPosition position{8, 50};
  double altitude = 1000;
  Options options;
  std::vector<std::wstring> labels;
  int nodes = 0;
};

#endif
