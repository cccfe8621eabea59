#ifndef VANTREL_INILASTGOODCOPY_H
#define VANTREL_INILASTGOODCOPY_H

#include "iniCountedSections.h"

#include <ctime>
#include <string>
#include <vector>

class IniFile;

// A settings file that must never be lost silently keeps a last good copy beside it, "<file>.bak",
// written after every save of the file; a file found damaged (findIniDamage) is kept aside as
// "<file>.damaged-<local date and time>" and replaced, never overwritten or thrown away.

std::string lastGoodCopyPath(const std::string& path);

// Saves the store to path (atomically), then the same text as the last good copy (atomically).
// False when the file itself was not saved; a copy that cannot be written is reported (diag) and
// leaves the saved file as it is. A damaged file that readKeepingDamage had to leave in place (a
// full disk) is kept aside by the save that replaces it, never written over.
[[nodiscard]] bool saveKeepingCopy(const IniFile& ini, const std::string& path);

// The same for a store that is not the pilot's own (the standard one): it gets a last good copy only
// when the file has none, so that it never takes the place of the copy of another store.
[[nodiscard]] bool saveKeepingOtherCopy(const IniFile& ini, const std::string& path);

// What readKeepingDamage found and did.
struct IniRecovery {
  enum Outcome {
    WHOLE,     // read whole
    MISSING,   // no such file: an empty store
    RESTORED,  // damaged; the last good copy took its place
    DAMAGED,   // damaged and no good copy: what could be read took its place
  };
  Outcome outcome = MISSING;
  std::string damage;    // why it could not be read whole (IniDamage::description)
  std::string keptAs;    // where the damaged file is kept; empty when it is left in place
  bool replaced = false; // whether the file now holds the store that was read in its place
};

// Reads path into the store (replacing its contents). A whole file without a last good copy gets
// one. Of a damaged file, the last good copy, when it can be read whole, or else the whole lines
// before the damage, is read and saved in its place, and the damaged file keeps another name
// (replaceKeepingAside: now names it) once they are; when they cannot be saved it stays as it is.
// An empty file counts as damaged: the program never writes one; so does a file that exists but
// cannot be read (only "no such file" is missing), and a file that lacks a section one of the counts
// promises (a file cut at a line end), whose readable part is then used with its counts held
// (holdCounts).
IniRecovery readKeepingDamage(const std::string& path, IniFile& ini, std::time_t now,
                              const std::vector<CountedSections>& counts = {});

// What the pilot is told of a file readKeepingDamage found damaged: that the file named by what
// ("settings", "aircraft profiles") could not be read whole and why, where it is kept, the sentence
// used saying what is used in its place, and when it was not replaced that changes may not be stored.
std::string recoveryReport(const std::string& what, const std::string& path, const IniRecovery& recovery,
                           const std::string& used);

#endif
