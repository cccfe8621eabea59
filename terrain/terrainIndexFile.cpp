/*
 * Builds the whole index in memory so that one atomic write replaces the file; ids 7 and 12 become
 * two lines.
 */
#include "terrainIndexFile.h"

#include "atomicWrite.h"
#include "diagnostics.h"

bool writeTIFile(const std::string& path, const std::string& text, const std::list<int>& ids,
                 const std::string& trailer) {
  std::string bytes = "0\n" + text + "\n";
  for (const int id : ids) bytes += std::to_string(id) + "\n";
  bytes += trailer;
  if (writeFileAtomically(path, bytes)) return true;
  diag("Error writing file: %s\n", path.c_str());
  return false;
}
