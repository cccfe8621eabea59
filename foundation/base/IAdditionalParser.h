#ifndef VANTREL_IADDITIONALPARSER_H
#define VANTREL_IADDITIONALPARSER_H

#include <string_view>
#include <vector>

// Offered every complete NMEA-style sentence: its comma-separated fields (the first is the address
// without "$"; the checksum digits are not a field) and whether the received checksum matched.
// The fields point into the framer's buffer and are valid during the call only.
// True when it took the sentence as its own.
class IAdditionalParser {
 public:
  virtual bool parse(const std::vector<std::string_view>& fields, bool checksumOk) = 0;
  virtual ~IAdditionalParser() = default;
};

#endif
