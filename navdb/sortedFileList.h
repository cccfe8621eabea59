#ifndef VANTREL_SORTEDFILELIST_H
#define VANTREL_SORTEDFILELIST_H

#include <string>
#include <vector>

// The full paths of the files directly in the folder (no subfolders), sorted without regard to
// ASCII case (paths equal that way byte for byte); empty when the folder cannot be read.
std::vector<std::string> sortedFileList(const std::string& folder);

#endif
