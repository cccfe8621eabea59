/*
 * Tests a path by opening it; a null pointer gives false.
 */
#include "fileExist.h"

#include <fstream>

bool fileExist(const std::string& path) {
  std::ifstream file(path);
  return file.good();
}

bool fexists(const char* path) { return path && fileExist(path); }
