#include "iniLastGoodCopy.h"

#include "IniFile.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "iniDamage.h"
#include "keepAside.h"
#include "readFileBytes.h"
#include "timing.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

IniDamage damageOf(const std::string& bytes) {
  if (!bytes.empty()) return findIniDamage(bytes);
  IniDamage empty;
  empty.description = "the file is empty";
  return empty;
}

std::mutex unkeptLock;
// Damaged files that could not be replaced at their read: the next save keeps them aside first.
std::set<std::string> unkeptDamage;

void noteUnkept(const std::string& path, bool unkept) {
  std::lock_guard<std::mutex> lock(unkeptLock);
  if (unkept)
    unkeptDamage.insert(path);
  else
    unkeptDamage.erase(path);
}

bool takeUnkept(const std::string& path) {
  std::lock_guard<std::mutex> lock(unkeptLock);
  return unkeptDamage.erase(path) > 0;
}

// Writes the store's text to its file; a damaged file still there from its read is kept aside.
bool writeStore(const std::string& path, const std::string& text) {
  if (!takeUnkept(path)) return writeFileAtomically(path, text);
  const KeptAside kept = replaceKeepingAside(path, text, static_cast<std::time_t>(getEpochSecs()));
  if (kept.replaced) diag("The damaged %s is kept as %s\n", path.c_str(), kept.keptAs.c_str());
  noteUnkept(path, !kept.replaced && kept.keptAs.empty());
  return kept.replaced;
}

// Saves the store, with its last good copy always or only when it has none.
bool saveStore(const IniFile& ini, const std::string& path, bool replaceCopy) {
  const std::string text = ini.toString();
  if (!writeStore(path, text)) return false;
  const std::string copy = lastGoodCopyPath(path);
  if ((replaceCopy || !exists(copy)) && !writeFileAtomically(copy, text))
    diag("Error: the last good copy %s could not be written\n", copy.c_str());
  return true;
}

}  // namespace

std::string lastGoodCopyPath(const std::string& path) { return path + ".bak"; }

bool saveKeepingCopy(const IniFile& ini, const std::string& path) { return saveStore(ini, path, true); }

bool saveKeepingOtherCopy(const IniFile& ini, const std::string& path) { return saveStore(ini, path, false); }

IniRecovery readKeepingDamage(const std::string& path, IniFile& ini, std::time_t now,
                              const std::vector<CountedSections>& counts) {
  IniRecovery result;
  ini.clear();
  std::string bytes;
  const bool readWhole = readFileBytes(path, bytes);
  const int readError = errno;
  // Only a file that is not there is missing: one that cannot be read is the pilot's, kept.
  if (!readWhole && bytes.empty() && readError == ENOENT) return result;
  IniDamage damage = damageOf(bytes);
  if (!readWhole)
    damage.description = (bytes.empty() ? "nothing could be read: " : "reading stopped part way: ") + errorText(readError);
  // Without a good copy, the whole lines before the damage are what could be read.
  ini.setFromString(bytes.substr(0, damage.wholeLength));
  if (!damage.found()) damage.description = unheldCount(ini, counts);
  result.damage = damage.description;
  if (!damage.found()) {
    result.outcome = IniRecovery::WHOLE;
    const std::string copy = lastGoodCopyPath(path);
    if (!exists(copy) && !writeFileAtomically(copy, bytes))
      diag("Error: the last good copy %s could not be written\n", copy.c_str());
    return result;
  }
  std::string copyBytes;
  IniFile copy;
  const bool copyRead = readFileBytes(lastGoodCopyPath(path), copyBytes) && !damageOf(copyBytes).found();
  if (copyRead) copy.setFromString(copyBytes);
  const bool copyWhole = copyRead && unheldCount(copy, counts).empty();
  result.outcome = copyWhole ? IniRecovery::RESTORED : IniRecovery::DAMAGED;
  if (copyWhole)
    ini = copy;
  else
    holdCounts(ini, counts);
  // The damaged bytes are never written over: they keep another name once the new file is in place.
  const KeptAside kept = replaceKeepingAside(path, copyWhole ? copyBytes : ini.toString(), now);
  result.keptAs = kept.keptAs;
  result.replaced = kept.replaced;
  noteUnkept(path, !kept.replaced && kept.keptAs.empty());
  return result;
}

std::string recoveryReport(const std::string& what, const std::string& path, const IniRecovery& recovery,
                           const std::string& used) {
  std::string text = "Error: the " + what + " file " + path + " could not be read whole (" + recovery.damage + ").";
  if (!recovery.keptAs.empty()) text += " It is kept as " + recovery.keptAs + ".";
  text += " " + used;
  if (!recovery.replaced)
    text += recovery.keptAs.empty()
                ? " The file is left as it was, as nothing could be written in its place: changes may not be stored."
                : " Nothing could be written in its place: changes may not be stored.";
  return text;
}
