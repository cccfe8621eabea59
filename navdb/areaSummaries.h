#ifndef VANTREL_AREASUMMARIES_H
#define VANTREL_AREASUMMARIES_H

// The 3-byte summaries beside the entries of the area tree's leaves: loading a data set's
// AreaLeafesAcc.dat, or computing the summaries from its records and writing that file under the
// guard of a "dirty" marker, and the check that every entry has its summary.

#include <fstream>
#include <istream>
#include <string>

class AreaTable;
class IProgressOutput;
class SubChart;

constexpr int SUMMARY_FILE_VERSION = 2;

enum class SummaryFile {
  UNUSABLE,   // not version 2, or too short to say
  COMPLETE,   // every record read
  MALFORMED,  // read up to a record that states more than the file holds
};

// Appends the summaries of the file's records to their leaves, as mergeAreaLeafes appends entries.
SummaryFile loadAreaSummaries(std::istream& in, AreaTable& areas);
// The same for the file at path, read at once (unusable when it cannot be opened).
SummaryFile loadAreaSummaries(const std::string& path, AreaTable& areas);

// Loads the data set's summaries, or computes them (when forced, when the file is unusable or
// when its marker says an earlier computation did not end) and writes the file. A file that
// cannot be written is reported and its marker stays set, so the next start computes again. False
// when the file was read only in part (cut, or a record stating more than it holds).
bool mergeAreaStaticData(SubChart* set, int setNumber, AreaTable& areas, IProgressOutput* progress, bool force);

// Computes the summaries that the leaves below the area lack, loading the elements from the data
// set, and writes a record per leaf that got any; the progress is shown once per area visited.
void calcStaticData(int areaIndex, SubChart* set, std::ofstream& out, AreaTable& areas, int& visited,
                    IProgressOutput* progress, const wchar_t* text);

// Every leaf at or below the area holds three summary bytes per entry.
bool checkStaticDataSanity(const AreaTable& areas, unsigned int areaIndex);

#endif
