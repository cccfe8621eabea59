#include "areaSummaries.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "IChartElement.h"
#include "IProgressOutput.h"
#include "IniFile.h"
#include "SubChart.h"
#include "binaryStream.h"
#include "diagnostics.h"
#include "elementIndex.h"
#include "utf8.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

bool saveMarker(IniFile& marker, const std::string& path, const char* value) {
  marker.set("", "dirty", value);
  if (marker.save(path)) return true;
  diag("Could not write the marker file %s\n", path.c_str());
  return false;
}

void appendSummary(AreaLeaf* leaf, int entry, SubChart* set) {
  uint8_t summary[3] = {0xFF, 0xFF, 0xFF};
  const int record = recordOfIndex(entry);
  std::unique_ptr<IChartElement> element(set->loadChartElement(record));
  if (element) {
    summary[0] = summary[1] = summary[2] = 0;
    element->writeStaticData(reinterpret_cast<char*>(summary));
  } else {
    diag("Something is wrong with the SubChart. Could not load element: %i (%i)\n", record, entry);
  }
  leaf->staticData.insert(leaf->staticData.end(), summary, summary + 3);
}

void computeSummaries(SubChart* set, IArea** areas, IProgressOutput* progress, const std::string& path,
                      IniFile& marker, const std::string& markerPath) {
  saveMarker(marker, markerPath, "1");
  diagText("Calculating static chart acceleration data...\n");
  if (progress) progress->setGUIVisible(false);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  writeValue(out, static_cast<int32_t>(SUMMARY_FILE_VERSION));
  const std::wstring text = L"Calculating vector chart accelerating data structures for:\n\n" +
                            convertUtf8ToWString(set->getName()) +
                            L"\n\nThis will take a few minutes.\nFor best speed: Do not exit Vantrel.";
  int visited = 0;
  calcStaticData(0, set, out, areas, visited, progress, text.c_str());
  out.close();
  if (!out) {
    diag("Could not write the summary file %s; it will be computed again at the next start\n", path.c_str());
    return;
  }
  saveMarker(marker, markerPath, "0");
}

}  // namespace

SummaryFile loadAreaSummaries(std::istream& in, IArea** areas) {
  int32_t version = 0;
  if (!readValue(in, version) || version != SUMMARY_FILE_VERSION) return SummaryFile::UNUSABLE;
  uint64_t left = bytesLeft(in);
  while (left > 0) {
    int32_t leafIndex = -1;
    int32_t count = 0;
    if (left < 8 || !readValue(in, leafIndex) || !readValue(in, count)) return SummaryFile::MALFORMED;
    left -= 8;
    if (static_cast<uint32_t>(leafIndex) >= static_cast<uint32_t>(AreaTable::AREA_COUNT)) return SummaryFile::MALFORMED;
    const uint64_t bytes = static_cast<uint64_t>(count) * 3;
    if (count < 0 || bytes > left) return SummaryFile::MALFORMED;
    if (areas[leafIndex]->isLeaf()) {
      std::vector<uint8_t>& data = static_cast<AreaLeaf*>(areas[leafIndex])->staticData;
      const size_t first = data.size();
      data.resize(first + bytes);
      in.read(reinterpret_cast<char*>(data.data() + first), static_cast<std::streamsize>(bytes));
      data.resize(first + static_cast<size_t>(in.gcount()));
    } else {
      in.ignore(static_cast<std::streamsize>(bytes));
    }
    if (!in) return SummaryFile::MALFORMED;
    left -= bytes;
  }
  return SummaryFile::COMPLETE;
}

void mergeAreaStaticData(SubChart* set, int setNumber, IArea** areas, IProgressOutput* progress, bool force) {
  if (!set) return;
  const std::string path = set->getAreaLeafesAccPath();
  const std::string markerPath = path + ".dirty";
  IniFile marker(markerPath);
  if (marker.get("", "dirty") == "1") {
    diag("DIRTY!!! Static Data for %s\n", set->getName().c_str());
    computeSummaries(set, areas, progress, path, marker, markerPath);
    return;
  }
  if (!force) {
    std::ifstream in(path, std::ios::binary);
    const SummaryFile loaded = in ? loadAreaSummaries(in, areas) : SummaryFile::UNUSABLE;
    if (loaded == SummaryFile::MALFORMED) diag("Malformed summary file, read as far as it is sound: %s\n", path.c_str());
    if (loaded != SummaryFile::UNUSABLE) return;
  }
  computeSummaries(set, areas, progress, path, marker, markerPath);
}

void calcStaticData(int areaIndex, SubChart* set, std::ofstream& out, IArea** areas, int& visited,
                    IProgressOutput* progress, const wchar_t* text) {
  ++visited;
  if (progress) progress->renderAll(text, visited / static_cast<double>(AreaTable::AREA_COUNT), true, true);
  if (static_cast<unsigned int>(areaIndex) >= static_cast<unsigned int>(AreaTable::AREA_COUNT)) return;
  IArea* area = areas[areaIndex];
  if (!area->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(area)->children) {
      calcStaticData(child, set, out, areas, visited, progress, text);
    }
    return;
  }
  auto* leaf = static_cast<AreaLeaf*>(area);
  const long long missing = leaf->getMissingSummaryCount();
  if (missing <= 0) return;
  const size_t first = leaf->elements.size() - static_cast<size_t>(missing);
  for (size_t i = first; i < leaf->elements.size(); ++i) appendSummary(leaf, leaf->elements[i], set);
  writeValue(out, static_cast<int32_t>(areaIndex));
  writeValue(out, static_cast<int32_t>(missing));
  out.write(reinterpret_cast<const char*>(leaf->staticData.data() + 3 * first), static_cast<std::streamsize>(missing) * 3);
}

bool checkStaticDataSanity(IArea** areas, unsigned int areaIndex) {
  if (areaIndex >= static_cast<unsigned int>(AreaTable::AREA_COUNT)) return false;
  IArea* area = areas[areaIndex];
  if (area->isLeaf()) {
    const auto* leaf = static_cast<AreaLeaf*>(area);
    return leaf->staticData.size() == 3 * leaf->elements.size();
  }
  for (const int child : static_cast<AreaNode*>(area)->children) {
    if (!checkStaticDataSanity(areas, static_cast<unsigned int>(child))) return false;
  }
  return true;
}
