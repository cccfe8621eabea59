/*
 * Opens a chart data set from its description and builds elements from its record file on request.
 * Construction resolves the folder, measures the record file and then checks the offset table
 * against that size; later loads rely on those checks when they compute a record's extent. A
 * refused set has an offset count of 0, so loadChartElement returns null for whatever it is asked.
 * Reasons for refusal and unreadable records collect in one damage text.
 */
#include "SubChart.h"

#include "IChart.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "ReadOnlyFile.h"
#include "binaryStream.h"
#include "diagnostics.h"
#include "elementIndex.h"
#include "iniSection.h"
#include "stringUtils.h"

#include <sys/stat.h>

#include <limits>
#include <memory>

namespace {

constexpr int32_t OFFSET_TABLE_VERSION = 2;

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

SubChart::SubChart(IChart* chart, IniFile* description, int number, const std::string& chartDataFolder)
    : chart(chart), number(number) {
  version = getFromIniSection(*description, "", "ChartVersion", 0);
  vendor = description->get("", "Vendor");
  name = description->get("", "AreaName");
  if (!resolveLocation(chartDataFolder, description->get("", "Location"), folder)) {
    refuse("its location is not acceptable");
    return;
  }
  diag("SubChart location: %s\n", folder.c_str());
  records.open(folder + "/Elements.dat", std::ios::binary);
  if (records) recordFileSize = bytesLeft(records);
  // A failed open or the measuring may leave error bits set. The size has to be known before the
  // offset table is read, since the last offset is compared with it.
  records.clear();
  readOffsetTable();
}

bool SubChart::resolveLocation(const std::string& chartDataFolder, const std::string& location, std::string& folder) {
  if (location.empty()) {
    diag("Chart data location refused: it is empty\n");
    return false;
  }
  if (hasParentComponent(location)) {
    diag("Chart data location refused: it leaves its folder: %s\n", location.c_str());
    return false;
  }
  // Joined as they stand: "/data/" and "EU/" give "/data/EU". folder is already changed when an
  // absolute location fails the check below, so the return value decides.
  folder = location[0] == '/' ? location : chartDataFolder + location;
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (location[0] == '/' && !(isFolder(folder) && isRegularFile(folder + "/ElementOffsets.dat") &&
                              isRegularFile(folder + "/Elements.dat"))) {
    diag("Chart data location refused: it is no chart data folder: %s\n", location.c_str());
    return false;
  }
  return true;
}

// Can run after the offsets were stored, so it drops them as well; the reason replaces earlier
// damage text.
void SubChart::refuse(const char* reason) {
  diag("Chart data set \"%s\" refused: %s\n", name.c_str(), reason);
  refused = true;
  damage = reason;
  offsets = PageBuffer();
  offsetCount = 0;
}

void SubChart::readOffsetTable() {
  ReadOnlyFile in(folder + "/ElementOffsets.dat");
  // A missing table is no refusal: the data set stays usable but has no records.
  if (!in.isOpen()) return;
  const uint64_t tableSize = in.left();
  int32_t tableVersion = 0;
  if (!readValue(in, tableVersion)) return refuse("its offset table is empty");
  if (tableVersion != OFFSET_TABLE_VERSION) {
    formatUpdateRequired = true;
    return;
  }
  uint32_t count = 0;
  // Version and count take 8 bytes and an offset 4, so a 28-byte file has room for 5. The
  // subtraction cannot wrap, because both values have been read by then.
  if (!readValue(in, count) || (tableSize - 8) / 4 < count) return refuse("its offset table is shorter than its count");
  if (count > MAX_RECORDS_PER_DATA_SET) return refuse("it has more records than an element index can name");
  offsets = PageBuffer(size_t{count} * 4, PageBuffer::KEPT);
  offsetCount = count;
  if (count > 0 && (offsets.empty() || in.read(offsets.data(), offsets.size()) != offsets.size())) {
    return refuse("its offset table cannot be read");
  }
  const uint32_t* starts = offsets.as<uint32_t>();
  // Without a way out of the loop, and with a number to collect the answers in, the compiler
  // compares many offsets at once.
  unsigned decreasing = 0;
  for (size_t i = 1; i < count; ++i) decreasing |= starts[i] < starts[i - 1];
  if (decreasing) {
    diag("Monotony in offsets broken! Bad data!\n");
    return refuse("its offsets decrease");
  }
  // The offsets do not decrease, so checking the last one covers the others.
  if (count > 0 && starts[count - 1] > recordFileSize) return refuse("its offsets point past the record file");
}

void SubChart::OnIndexCorrect(int& corrected, int index) {
  corrected = index < 0 ? index : makeElementIndex(number, index);
}

IChartElement* SubChart::getChartElementWhileLoading(int index) { return chart->getChartElement(index); }

IChartElement* SubChart::loadChartElement(int record) {
  if (record < 0 || static_cast<uint32_t>(record) >= offsetCount) return nullptr;
  bool readable = true;
  IChartElement* element = readRecord(record, readable);
  // Notes the first unreadable record and stays quiet about later ones.
  if (!readable && !recordDamaged) {
    recordDamaged = true;
    noteDamage("record " + std::to_string(record) + " cannot be read");
  }
  return element;
}

void SubChart::checkLastRecord() {
  if (offsetCount == 0) return;
  // The element is discarded at once; what counts is the damage noted if it cannot be read.
  const std::unique_ptr<IChartElement> last(loadChartElement(static_cast<int>(offsetCount - 1)));
}

void SubChart::noteDamage(const std::string& reason) { damage += (damage.empty() ? "" : "; ") + reason; }

IChartElement* SubChart::readRecord(int record, bool& readable) {
  readable = false;
  const uint32_t* starts = offsets.as<uint32_t>();
  const uint64_t start = starts[record];
  // A record ends where the next starts, the last one at the end of the file. With starts 0 and 40
  // and a file of 100 bytes, record 1 has 4 type bytes and a body of 56.
  const uint64_t end = static_cast<uint32_t>(record) + 1 < offsetCount ? starts[record + 1] : recordFileSize;
  if (end - start < 4 || end - start - 4 > std::numeric_limits<unsigned int>::max()) return nullptr;
  // An earlier read past the end leaves error bits that would make the reads below fail.
  records.clear();
  records.seekg(static_cast<std::streamoff>(start));
  int32_t type = -1;
  if (!readValue(records, type) || !IChartElement::isType(type)) return nullptr;
  const unsigned int size = static_cast<unsigned int>(end - start - 4);
  std::vector<char> body(size);
  if (!records.read(body.data(), size)) return nullptr;
  // Owned here until release, so an element whose body is rejected is freed.
  std::unique_ptr<IChartElement> element(chart->makeRecord(static_cast<IChartElement::Type>(type), this));
  // A type this program makes no records of is no damage of the data set.
  readable = !element;
  unsigned int offset = 0;
  if (!element || !element->readFromBuffer(body.data(), size, offset)) return nullptr;
  readable = true;
  return element.release();
}
