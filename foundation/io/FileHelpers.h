#ifndef VANTREL_FILEHELPERS_H
#define VANTREL_FILEHELPERS_H

#include <functional>
#include <string>

// Calls the function with the full path of every entry of the directory that is not a directory
// (symbolic links included, also those to directories, which are never followed), in directory
// order; with recursion it descends into subdirectories depth first. Unreadable directories are
// skipped without a report.
void runForAllFiles(const std::string& directory, const std::function<void(const std::string&)>& function,
                    bool recursive);

#endif
