/*
 * Maps custom element indexes to ini files and checks, writes, deletes or renames them; index -3
 * is "e-3.ini" in the folder.
 */
#include "CustomElementFiles.h"

#include "IniFile.h"
#include "convertTo.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

std::string CustomElementFiles::pathOf(int index) const { return folder + "e" + convertToString(index) + ".ini"; }

bool CustomElementFiles::exists(int index) const { return access(pathOf(index).c_str(), F_OK) == 0; }

bool CustomElementFiles::save(const IniFile& ini, int index) const {
  // Fails without effect when the folder exists already, so the result is not looked at.
  mkdir(folder.c_str(), 0755);
  return ini.save(pathOf(index));
}

bool CustomElementFiles::remove(int index) const { return std::remove(pathOf(index).c_str()) == 0; }

bool CustomElementFiles::move(int from, int to) const {
  return std::rename(pathOf(from).c_str(), pathOf(to).c_str()) == 0;
}
