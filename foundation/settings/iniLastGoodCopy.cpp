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

IniRecovery readKeepingDamage(const std::string& path, IniFile& ini, std::time_t now,
                              const std::vector<CountedSections>& counts) {
  IniRecovery result;
  ini.clear();
  std::string bytes;
  const bool readWhole = readFileBytes(path, bytes);
  if (!readWhole && bytes.empty()) return result;
  IniDamage damage = damageOf(bytes);
  if (!readWhole) damage.description = "reading stopped part way: " + errorText(errno);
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
  result.keptAs = keepAside(path, now);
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
  // Only a file that was moved aside is replaced: the damaged bytes are never written over.
  result.replaced = !result.keptAs.empty() && writeFileAtomically(path, copyWhole ? copyBytes : ini.toString());
  return result;
}
