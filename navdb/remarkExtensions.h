#ifndef VANTREL_REMARKEXTENSIONS_H
#define VANTREL_REMARKEXTENSIONS_H

// Named values kept at the end of an element's remarks: the plain remark text, the byte 0x02, then
// entries "key=value" separated by ";". A backslash takes the next character literally, so a key
// may hold "=" and a value ";" when they are written escaped, as addExtensionsToRemark does.
// The first 0x02 starts the extension, for the reader as for the writer, so any byte of a key or a
// value, 0x02 included, survives a write and a read.

#include <string>
#include <unordered_map>

using RemarkExtension = std::unordered_map<std::string, std::string>;

// The index of the first 0x02, or the remark's length when there is none.
size_t findEndOfRealRemarks(const std::string& remark);

// Either output may be null. The entries are added to what the map holds; a key that is present
// already keeps its value. A key without "=" at the end is dropped.
void parseRemarksExtension(const std::string& remark, std::string* plainText, RemarkExtension* extension);

// The remark's plain text with the map as its extension, entries in key order; an empty map
// returns the remark unchanged.
std::string addExtensionsToRemark(const std::string& remark, const RemarkExtension& extension);

// The plain texts joined by the separator, with the union of both extensions (the second's values
// win); an empty remark returns the other unchanged.
std::string mergeRemarksWithExtensions(const std::string& first, const std::string& separator,
                                       const std::string& second);

#endif
