#include "DeferredLeafRecords.h"

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "LeafEntries.h"
#include "areaLevels.h"
#include "areaTree.h"
#include "elementIndex.h"

#include <cstring>

namespace {

bool inTree(int32_t index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(AreaTable::AREA_COUNT);
}

int32_t int32At(const uint8_t* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// A record's length in items, from its count: most records hold one entry or summary, and a
// branch on that lets the processor go on to the next record before this one's count has arrived
// (the empty statement keeps the compiler from folding the two ways into one).
inline size_t recordLength(uint32_t count, size_t header, size_t perItem) {
  if (count == 1) {
    asm volatile("");
    return header + perItem;
  }
  return header + perItem * count;
}

// The records up to the first one that is cut short, names no area or states more items than
// follow: their length (in words or bytes) and number.
struct SoundPart {
  size_t end = 0;
  size_t records = 0;
};

// A leaf list record is the leaf index, the entry count and the entries. Each sound record's first
// word is noted in starts, unless that is null.
SoundPart soundLeafLists(const int32_t* words, uint64_t bytes, uint32_t* starts) {
  const size_t end = static_cast<size_t>(bytes / 4);
  SoundPart sound;
  while (end - sound.end >= 2) {
    // A negative count reads as one too large.
    const uint32_t count = static_cast<uint32_t>(words[sound.end + 1]);
    if (!inTree(words[sound.end]) || count > end - sound.end - 2) break;
    if (starts) starts[sound.records] = static_cast<uint32_t>(sound.end);
    sound.end += recordLength(count, 2, 1);
    ++sound.records;
  }
  return sound;
}

// Room to note where each record of a leaf list file of that many bytes starts (a record is at least
// two words); none when a word's index would not fit.
PageBuffer recordStartsFor(uint64_t bytes) {
  const uint64_t words = bytes / 4;
  if (words > UINT32_MAX) return PageBuffer();
  return PageBuffer(static_cast<size_t>(words / 2) * sizeof(uint32_t), PageBuffer::BRIEF);
}

// Whether a summary file mirrors sound leaf lists whose record starts are known. In a mirroring
// file record k, after k headers of 8 bytes and 3 bytes for each entry before it, lies at byte
// 3 * start + 2 * k: every record is compared where it must be, none has to be found after the one
// before it, and a file of the very length the lists give holds nothing else.
bool mirrorsAtOnce(const uint8_t* bytes, uint64_t size, const int32_t* words, const uint32_t* starts, size_t end,
                   size_t records) {
  if (!starts || records == 0 || size != 8 * uint64_t{records} + 3 * (uint64_t{end} - 2 * uint64_t{records})) return false;
  // Both records begin with the leaf index and the count, eight bytes compared as one number.
  bool same = true;
  for (size_t k = 0; k < records; ++k) {
    uint64_t list = 0;
    uint64_t summary = 0;
    std::memcpy(&list, words + starts[k], sizeof list);
    std::memcpy(&summary, bytes + 3 * size_t{starts[k]} + 2 * k, sizeof summary);
    same &= list == summary;
  }
  return same;
}

// A summary record is the leaf index, the summary count and three bytes per summary. Mirrored is
// set when the sound records name the leaves and counts of the leaf lists' sound words (null for
// none), record by record.
SoundPart soundSummaries(const uint8_t* bytes, uint64_t size, const int32_t* lists, size_t listEnd, bool& mirrored) {
  SoundPart sound;
  size_t word = 0;
  bool same = lists != nullptr;
  while (size - sound.end >= 8) {
    const int32_t leafIndex = int32At(bytes + sound.end);
    const uint32_t count = static_cast<uint32_t>(int32At(bytes + sound.end + 4));
    if (!inTree(leafIndex) || uint64_t{count} * 3 > size - sound.end - 8) break;
    sound.end += recordLength(count, 8, 3);
    ++sound.records;
    same = same && word < listEnd && lists[word] == leafIndex && static_cast<uint32_t>(lists[word + 1]) == count;
    word += recordLength(count, 2, 1);
  }
  mirrored = same && word == listEnd;
  return sound;
}

// Writes the record's entries as element indexes of the data set.
void appendEntries(const int32_t* from, int32_t count, int setNumber, int32_t* to) {
  for (int32_t i = 0; i < count; ++i) to[i] = makeElementIndex(setNumber, from[i]);
}

// Made leaves get their records at once; the records up to end are sound.
void appendToMadeLeaves(const int32_t* words, size_t end, int setNumber, const AreaTable& areas) {
  for (size_t next = 0; next < end; next += 2 + static_cast<size_t>(words[next + 1])) {
    AreaLeaf* leaf = areas.madeLeaf(words[next]);
    if (!leaf) continue;
    const int32_t count = words[next + 1];
    std::vector<int>& elements = leaf->elements;
    const size_t first = elements.size();
    elements.resize(first + static_cast<size_t>(count));
    appendEntries(words + next + 2, count, setNumber, elements.data() + first);
  }
}

void appendToMadeLeaves(const uint8_t* bytes, size_t end, const AreaTable& areas) {
  for (size_t next = 0; next < end; next += 8 + 3 * static_cast<size_t>(int32At(bytes + next + 4))) {
    AreaLeaf* leaf = areas.madeLeaf(int32At(bytes + next));
    if (!leaf) continue;
    const uint8_t* summaries = bytes + next + 8;
    const size_t length = 3 * static_cast<size_t>(int32At(bytes + next + 4));
    leaf->staticData.insert(leaf->staticData.end(), summaries, summaries + length);
  }
}

}  // namespace

bool DeferredLeafRecords::addLeafLists(PageBuffer words, uint64_t bytes, int setNumber, const AreaTable& areas) {
  PageBuffer starts = recordStartsFor(bytes);
  const SoundPart sound = soundLeafLists(words.as<int32_t>(), bytes, starts.as<uint32_t>());
  if (sound.records == 0) return bytes == 0;
  if (!areas.getMadeLeaves().empty()) appendToMadeLeaves(words.as<int32_t>(), sound.end, setNumber, areas);
  files.push_back({false, std::move(words), sound.end, sound.records, setNumber, false, std::move(starts)});
  ++unmatched;
  return sound.end * 4 == bytes;
}

bool DeferredLeafRecords::addSummaries(PageBuffer bytes, uint64_t size, const AreaTable& areas) {
  // Only the last leaf lists may still wait for their summaries.
  File* lists = !files.empty() && !files.back().summaries && !files.back().matched ? &files.back() : nullptr;
  bool mirrored = lists && mirrorsAtOnce(bytes.as<uint8_t>(), size, lists->words(), lists->starts.as<uint32_t>(),
                                         lists->end, lists->records);
  const SoundPart sound =
      mirrored ? SoundPart{static_cast<size_t>(size), lists->records}
               : soundSummaries(bytes.as<uint8_t>(), size, lists ? lists->words() : nullptr, lists ? lists->end : 0, mirrored);
  if (sound.records == 0) return size == 0;
  if (!areas.getMadeLeaves().empty()) appendToMadeLeaves(bytes.as<uint8_t>(), sound.end, areas);
  if (mirrored) {
    files.back().matched = true;
    files.back().starts = PageBuffer();
    --unmatched;
  } else {
    mismatch = true;
  }
  files.push_back({true, std::move(bytes), sound.end, sound.records, 0, false, PageBuffer()});
  return sound.end == size;
}

void DeferredLeafRecords::applyTo(const AreaTable& areas, LeafEntries& entries) {
  std::vector<File> taken;
  taken.swap(files);
  unmatched = 0;
  mismatch = false;
  for (const File& file : taken) {
    if (file.summaries) {
      applySummaries(file, areas, entries);
    } else {
      applyLeafLists(file, areas, entries);
    }
  }
}

// Made leaves got their entries when the records came; the sound records all name areas.
void DeferredLeafRecords::applyLeafLists(const File& file, const AreaTable& areas, LeafEntries& entries) {
  LeafEntries::Batch batch;
  batch.runs.reserve(file.records);
  batch.entries.resize(file.end - 2 * file.records);
  const int32_t* words = file.words();
  const bool anyMade = !areas.getMadeLeaves().empty();
  size_t kept = 0;
  for (size_t next = 0; next < file.end;) {
    const int32_t leafIndex = words[next];
    const int32_t count = words[next + 1];
    const int32_t* record = words + next + 2;
    next += 2 + static_cast<size_t>(count);
    if (areaLevels::levelOf(leafIndex) != LEAF_LEVEL || (anyMade && areas.madeLeaf(leafIndex))) continue;
    batch.runs.push_back({leafIndex, static_cast<uint32_t>(kept), static_cast<uint32_t>(count), 0});
    appendEntries(record, count, file.setNumber, batch.entries.data() + kept);
    kept += static_cast<size_t>(count);
  }
  batch.entries.resize(kept);
  entries.add(std::move(batch));
}

void DeferredLeafRecords::applySummaries(const File& file, const AreaTable& areas, LeafEntries& entries) {
  // Summaries for a leaf without entries are kept count of, so that the check finds them.
  LeafEntries::Batch strays;
  const uint8_t* bytes = file.bytes();
  const bool anyMade = !areas.getMadeLeaves().empty();
  for (size_t next = 0; next < file.end;) {
    const uint8_t* record = bytes + next;
    const int32_t leafIndex = int32At(record);
    const int32_t count = int32At(record + 4);
    next += 8 + 3 * static_cast<size_t>(count);
    if (anyMade && areas.madeLeaf(leafIndex)) continue;
    if (!entries.appendSummaries(leafIndex, record + 8, static_cast<uint32_t>(count)) && isLeafIndex(leafIndex)) {
      strays.runs.push_back({leafIndex, 0, 0, static_cast<uint32_t>(count)});
    }
  }
  entries.add(std::move(strays));
}
