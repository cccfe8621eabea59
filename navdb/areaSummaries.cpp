/*
 * Gives each entry of a leaf area a three-byte summary, either by loading the chart set's summary
 * file or by computing what is missing and writing that file anew. mergeAreaStaticData chooses
 * between the two. A computation walks the area tree through calcStaticData, fills the shared
 * AreaTable and appends one record per completed leaf. A marker file next to the summaries is set
 * to "1" before writing and to "0" only after success, so an interrupted run is noticed at the
 * next call.
 */
#include "areaSummaries.h"

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "IChartElement.h"
#include "IProgressOutput.h"
#include "IniFile.h"
#include "ReadOnlyFile.h"
#include "SubChart.h"
#include "areaTree.h"
#include "binaryStream.h"
#include "diagnostics.h"
#include "elementIndex.h"
#include "iniSection.h"
#include "storageFileNames.h"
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

// The element's summary, or that of an element that could not be read.
void summaryOf(SubChart* set, int entry, uint8_t* summary) {
  // These bytes stay if the element cannot be loaded, so the entry still has a summary and later
  // ones keep their places.
  summary[0] = summary[1] = summary[2] = 0xFF;
  const int record = recordOfIndex(entry);
  std::unique_ptr<IChartElement> element(set->loadChartElement(record));
  if (!element) {
    diag("Something is wrong with the SubChart. Could not load element: %i (%i)\n", record, entry);
    return;
  }
  // The bytes are cleared before the element writes, so whatever it leaves untouched reads as 0
  // and not as the failure value.
  summary[0] = summary[1] = summary[2] = 0;
  element->writeStaticData(reinterpret_cast<char*>(summary));
}

// A record is the leaf number, the entry count and then three bytes per entry, so a count of 5 is
// followed by 15 summary bytes.
void writeRecord(std::ofstream& out, int leaf, uint32_t count, const uint8_t* summaries) {
  writeValue(out, static_cast<int32_t>(leaf));
  writeValue(out, static_cast<int32_t>(count));
  out.write(reinterpret_cast<const char*>(summaries), static_cast<std::streamsize>(count) * 3);
}

// A leaf's missing summaries are those of its last entries.
void completeMadeLeaf(int index, AreaLeaf* leaf, SubChart* set, std::ofstream& out) {
  const long long missing = leaf->getMissingSummaryCount();
  if (missing <= 0) return;
  // With 10 entries and 3 missing, first is 7: the array grows by 9 bytes to 30, and entries 7 to
  // 9 are written from byte 21 on. Only these three go into the record.
  const size_t first = leaf->elements.size() - static_cast<size_t>(missing);
  leaf->staticData.resize(leaf->staticData.size() + 3 * static_cast<size_t>(missing));
  for (size_t i = first; i < leaf->elements.size(); ++i) summaryOf(set, leaf->elements[i], leaf->staticData.data() + 3 * i);
  writeRecord(out, index, static_cast<uint32_t>(missing), leaf->staticData.data() + 3 * first);
}

void completeRun(LeafEntries& entries, LeafEntries::Run& run, SubChart* set, std::ofstream& out) {
  // run.summaries tells how many leading entries are done. Equal counts mean nothing is missing,
  // and no empty record is written.
  if (run.summaries >= run.count) return;
  uint8_t* summaries = entries.summariesOf(run);
  for (uint32_t i = run.summaries; i < run.count; ++i) summaryOf(set, entries.entriesOf(run)[i], summaries + 3 * i);
  writeRecord(out, run.leaf, run.count - run.summaries, summaries + 3 * run.summaries);
  // This has to follow writeRecord, whose count and start are both taken from the old value.
  run.summaries = run.count;
}

void computeSummaries(SubChart* set, AreaTable& areas, IProgressOutput* progress, const std::string& path,
                      IniFile& marker, const std::string& markerPath) {
  // The marker is written before the old file is truncated; otherwise a crash in between would
  // leave a partial file that looks finished.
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
  // Closing flushes the buffered data, so the test below also catches a write that fails only at
  // the end, for example on a full disk.
  out.close();
  if (!out) {
    diag("Could not write the summary file %s; it will be computed again at the next start\n", path.c_str());
    // Returning here leaves the marker at "1", which forces a new computation next time. The
    // summaries in memory remain usable for now.
    return;
  }
  saveMarker(marker, markerPath, "0");
}

// The file is read at once.
template <typename Source>
SummaryFile loadSummariesFrom(Source& in, AreaTable& areas) {
  int32_t version = 0;
  // A short file or another version is rejected before anything reaches the table, so the caller
  // can compute from scratch.
  if (!readValue(in, version) || version != SUMMARY_FILE_VERSION) return SummaryFile::UNUSABLE;
  uint64_t size = 0;
  PageBuffer bytes = readRest<uint8_t>(in, size);
  return areas.addSummaries(std::move(bytes), size) ? SummaryFile::COMPLETE : SummaryFile::MALFORMED;
}

}  // namespace

SummaryFile loadAreaSummaries(std::istream& in, AreaTable& areas) { return loadSummariesFrom(in, areas); }

SummaryFile loadAreaSummaries(const std::string& path, AreaTable& areas) {
  ReadOnlyFile file(path);
  return loadSummariesFrom(file, areas);
}

// The result is false only for a malformed file, whose sound part is kept without a new
// computation. A missing set and a finished computation both give true.
bool mergeAreaStaticData(SubChart* set, int setNumber, AreaTable& areas, IProgressOutput* progress, bool force) {
  if (!set) return true;
  const std::string path = set->getAreaLeafesAccPath();
  const std::string markerPath = path + storageFileNames::SUMMARIES_MARKER_SUFFIX;
  IniFile marker(markerPath);
  // A set marker outranks the file, which is then not even opened for reading.
  if (getFromIniSection(marker, "", "dirty", false)) {
    diag("DIRTY!!! Static Data for %s\n", set->getName().c_str());
    computeSummaries(set, areas, progress, path, marker, markerPath);
    return true;
  }
  if (!force) {
    const SummaryFile loaded = loadAreaSummaries(path, areas);
    if (loaded == SummaryFile::MALFORMED) diag("Malformed summary file, read as far as it is sound: %s\n", path.c_str());
    if (loaded != SummaryFile::UNUSABLE) return loaded == SummaryFile::COMPLETE;
  }
  computeSummaries(set, areas, progress, path, marker, markerPath);
  return true;
}

void calcStaticData(int areaIndex, SubChart* set, std::ofstream& out, AreaTable& areas, int& visited,
                    IProgressOutput* progress, const wchar_t* text) {
  const auto show = [&] {
    // visited is shared with the caller and counts inner areas as well as leaves, since it is
    // divided by the number of all areas.
    ++visited;
    if (progress) progress->renderAll(text, visited / static_cast<double>(AreaTable::AREA_COUNT), true, true);
  };
  const int size = subtreeSize(areaIndex);
  // An index without a subtree still advances the progress by one step.
  if (size == 0) return show();
  LeafEntries& entries = areas.getLeafEntries();
  // Pre-order numbering: the subtree is the areas that follow, visited in index order.
  for (int index = areaIndex; index < areaIndex + size; ++index) {
    show();
    if (!isLeafIndex(index)) continue;
    // A leaf may exist as an object or only as a packed run of entries. The object is tried first,
    // and a leaf with neither is passed over.
    if (AreaLeaf* leaf = areas.madeLeaf(index)) {
      completeMadeLeaf(index, leaf, set, out);
    } else if (LeafEntries::Run* run = entries.find(index)) {
      completeRun(entries, *run, set, out);
    }
  }
}

bool checkStaticDataSanity(const AreaTable& areas, unsigned int areaIndex) {
  const int first = static_cast<int>(areaIndex);
  const int size = subtreeSize(first);
  // An index without a subtree gives false, not a trivially true result for zero leaves.
  return size > 0 && areas.everyLeafSummarised(first, size);
}
