#ifndef VANTREL_BACKGROUNDDESCRIPTION_H
#define VANTREL_BACKGROUNDDESCRIPTION_H

// The ".bg" description of a vendor's background chart images: text lines ended by a line feed,
//   vendor name, "Placeholder", type word ("vfr", "ifr", "ifrh"), common flag ("1" computed images,
//   "0" downloaded), one area index per line, and a last "Placeholder" without a line feed.
// Images lie in <base directory><vendor>_Backgrounds/ named <prefix of the kind><area>.png.

#include "IArea.h"

#include <istream>
#include <list>
#include <string>

// What parseBgFile stores for a description that ends before its type line.
constexpr int BG_TYPE_UNSET = 5;

// "vfr", "ifr", and "ifrh" for any other value.
const char* bgTypeWord(int kind);
// "vfr_", "ifr_", and "ifrh_" for any other value.
const char* bgImagePrefix(int kind);

// The vendor name becomes part of paths that are written and deleted: a name holding "/", "\",
// ".." or a control character could lead out of the image folder and is refused.
bool isSafeVendorName(const std::string& vendor);

// Writes (truncating) the description; false when the file could not be written completely.
bool writeBgFile(const std::string& path, const std::string& vendor, IArea::BgType kind, bool common,
                 const std::list<int>& areas);

// Reads a description: returns its areas in file order (duplicates kept) and stores the header
// fields through the pointers that are not null. A file that cannot be opened reads as an empty
// vendor, kind BG_TYPE_UNSET, common flag true and no areas. Area lines that are not decimal
// digits only, or whose value does not fit an int, are skipped; an empty area line is area 0.
std::list<int> parseBgFile(const std::string& path, std::string* vendor, std::string* secondLine, IArea::BgType* kind,
                           bool* common, std::string* trailer);
std::list<int> parseBgStream(std::istream& in, std::string* vendor, std::string* secondLine, IArea::BgType* kind,
                             bool* common, std::string* trailer);

// Adds the areas to the description file: the union with the areas it lists, ascending and without
// repeats; a file that cannot be read gets the areas as given. The header always comes from the
// arguments. False when the file could not be written.
bool mergeBgFile(const std::string& path, const std::string& vendor, IArea::BgType kind, bool common,
                 std::list<int> areas);

// Recognises an image file name "vfr_<digits>.png" or "ifr_<digits>.png" (anything may follow
// "png"); kind is set as soon as the name begins with "vfr" or "ifr", area only on success.
// Area numbers that do not fit an int are not recognised.
bool parseBgFileName(const std::string& fileName, IArea::BgType& kind, int& area);

#endif
