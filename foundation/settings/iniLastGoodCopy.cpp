#include "iniLastGoodCopy.h"

#include "IniFile.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "iniDamage.h"
#include "keepAside.h"
#include "readFileBytes.h"

#include <cerrno>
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

}  // namespace

std::string lastGoodCopyPath(const std::string& path) { return path + ".bak"; }

bool saveKeepingCopy(const IniFile& ini, const std::string& path) {
  const std::string text = ini.toString();
  if (!writeFileAtomically(path, text)) return false;
  const std::string copy = lastGoodCopyPath(path);
  if (!writeFileAtomically(copy, text)) diag("Error: the last good copy %s could not be written\n", copy.c_str());
  return true;
}

bool saveKeepingOtherCopy(const IniFile& ini, const std::string& path) {
  const std::string text = ini.toString();
  if (!writeFileAtomically(path, text)) return false;
  const std::string copy = lastGoodCopyPath(path);
  if (!exists(copy) && !writeFileAtomically(copy, text))
    diag("Error: the last good copy %s could not be written\n", copy.c_str());
  return true;
}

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
  return result;
}

std::string recoveryReport(const std::string& what, const std::string& path, const IniRecovery& recovery,
                           const std::string& used) {
  std::string text = "Error: the " + what + " file " + path + " could not be read whole (" + recovery.damage + ").";
  if (!recovery.keptAs.empty()) text += " It is kept as " + recovery.keptAs + ".";
  text += " " + used;
  if (!recovery.replaced)
    text += " The file is left as it was, as nothing could be written in its place: changes may not be stored.";
  return text;
}
