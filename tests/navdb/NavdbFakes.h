/*
 * Test doubles for the progress, notice and terrain interfaces, plus an in-memory source of chart
 * elements. The recorders keep what they were called with in public fields, which a test reads
 * afterwards. AreaTableSource files elements in an area tree under an index, and code that walks
 * the tree hands that index back to getChartElement.
 */
#ifndef VANTREL_TEST_NAVDBFAKES_H
#define VANTREL_TEST_NAVDBFAKES_H

#include "AreaTable.h"
#include "IChartElement.h"
#include "IChartElementSource.h"
#include "IProgressCallback.h"
#include "IProgressOutput.h"
#include "ITerrainManager.h"
#include "ITerrainManagerFactory.h"
#include "IUserNotice.h"
#include "areaTree.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct CountingProgress : IProgressCallback {
  void nextStep() override { ++steps; }
  int steps = 0;
};

struct RecordingProgressPage : IProgressOutput {
  // The text must not be null, since it is copied into a wstring. The answer is false whatever the
  // arguments.
  bool renderAll(const wchar_t* text, double fraction, bool, bool) override {
    ++renders;
    lastText = text;
    lastFraction = fraction;
    return false;
  }
  void setGUIVisible(bool visible) override { guiVisible = visible; }
  void hideOtherGUI() override { ++hidden; }
  void showOtherGUI() override { ++shown; }
  int renders = 0;
  std::wstring lastText;
  double lastFraction = 0;
  bool guiVisible = true;
  int hidden = 0;
  int shown = 0;
};

struct RecordingNotices : IUserNotice {
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring& text) override { states.push_back(text); }
  std::vector<std::wstring> boxes;
  std::vector<std::wstring> states;
};

// A terrain manager that records the pause requests and the waits for a pause.
struct FakeTerrainManager : ITerrainManager {
  void Update() override { ++updates; }
  void setPauseThreadRequest(bool pause) override { requests.push_back(pause); }
  // Adding the bool counts only calls with true.
  void pauseThread(bool pause) override { pauseWaits += pause; }
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override { ++freed; }
  float getCurrentElevation(bool) override { return 0; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}
  std::vector<bool> requests;
  int pauseWaits = 0;
  int freed = 0;
  int updates = 0;
};

struct FakeTerrainFactory : ITerrainManagerFactory {
  // The factory does not delete the manager, so created is usable only while the receiver keeps it
  // alive, and a second call replaces it.
  ITerrainManager* create(const std::string& directory, bool check, int treeType, int size) override {
    created = new FakeTerrainManager;
    this->directory = directory;
    this->check = check;
    this->treeType = treeType;
    this->size = size;
    return created;
  }
  FakeTerrainManager* created = nullptr;
  std::string directory;
  bool check = false;
  int treeType = -1;
  int size = -1;
};

// The area queries over a bare area tree, with elements placed by their points under indexes chosen
// by the test.
class AreaTableSource : public IChartElementSource {
 public:
  // Misses count as fetches too. The source keeps ownership of what it returns.
  IChartElement* getChartElement(int index) override {
    ++fetches;
    const auto found = elements.find(index);
    return found == elements.end() ? nullptr : found->second.get();
  }
  IArea* getArea(int index) override { return areas.get(index); }

  // Takes ownership, so the element must come from new. Placing another one under the same index
  // deletes the first. Area 0 is the root the tree is updated from.
  void place(int index, IChartElement* element) {
    elements[index].reset(element);
    updateAreaTree(areas.get(0), element, index, &areas);
  }
  // Placed, but not available when fetched.
  void placeUnavailable(int index, IChartElement* element) {
    // The index stays in the tree after the element is gone, so a query can find it and then get
    // null from getChartElement.
    updateAreaTree(areas.get(0), element, index, &areas);
    delete element;
  }

  AreaTable areas;
  std::map<int, std::unique_ptr<IChartElement>> elements;
  int fetches = 0;
};

#endif
