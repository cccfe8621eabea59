/*
 * Gives 3D renderers a fixed viewpoint and collects what they send to it, without a scene or a
 * window. Renderers read the position, altitude and options, which a test may change beforehand,
 * and their labels and nodes end up in public lists in call order. The lists grow until the test
 * clears them.
 */
#ifndef VANTREL_TEST_RECORDINGMAP3D_H
#define VANTREL_TEST_RECORDINGMAP3D_H

#include "IMap3D.h"
#include "utf8.h"

#include <ISceneNode.h>

#include <string>
#include <vector>

// A 3D view that only records the labels and nodes it is handed.
class RecordingMap3D : public IMap3D {
 public:
  struct Label {
    std::wstring text;
    ChartPosition position;
    double altitude, labelAltitude;
    bool line;
    irr::video::SColor textColour;
    bool box;
    irr::video::SColor boxColour;
    double distance;
  };
  // Where a node was and how it looked when it was handed over.
  struct Node {
    irr::core::vector3df position, scale;
    bool transparent;
    bool visible;
  };

  const ChartPosition& getPosition() const override { return position; }
  double getAltitude() const override { return altitude; }
  double getSightDistance() const override { return 25000; }
  const Options& getOptions() const override { return options; }
  void renderLabel(const std::string& utf8Text, const ChartPosition& at, double labelBottom, double labelTop, int,
                   bool withLine, irr::video::SColor textColour, bool withBox, const irr::video::SColor* boxColour,
                   double distance) override {
    const std::wstring text = convertUtf8ToWString(utf8Text);
    // Both lists grow together, so labels[i] and labelDetails[i] describe the same label as long
    // as a test clears them together.
    labels.push_back(text);
    labelDetails.push_back({text, at, labelBottom, labelTop, withLine, textColour, withBox,
                            boxColour ? *boxColour : irr::video::SColor(0), distance});
  }
  void renderNode(irr::scene::ISceneNode* node, bool transparent) override {
    ++nodes;
    // The values are copied, so a renderer may move or hide the same node afterwards without
    // changing the record. The node must not be null.
    nodeDetails.push_back({node->getPosition(), node->getScale(), transparent, node->isVisible()});
  }

  // Longitude comes first: 8 degrees east, 50 degrees north.
  ChartPosition position{8, 50};
  double altitude = 1000;
  Options options;
  std::vector<std::wstring> labels;
  std::vector<Label> labelDetails;
  int nodes = 0;
  std::vector<Node> nodeDetails;
};

#endif
