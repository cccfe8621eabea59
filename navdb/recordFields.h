#ifndef VANTREL_RECORDFIELDS_H
#define VANTREL_RECORDFIELDS_H

// The stored fields of a record as one list in the order of its body, each with its ini key. One
// list drives the body's reader and writer (recordBody.h) and the ini form's, so that the field
// order of the one and the keys of the other cannot drift apart.
//
// Body: doubles, floats and numbers as themselves, texts as recordBody.h stores them, flags as one
// byte (0 or 1; any other byte reads as set). Ini form: doubles with every digit they have, floats
// and numbers in decimal, flags "1" or "0", texts as they are; a key that is missing or holds no
// number reads as 0.

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

class IniFile;

// A number the ini form spells as a word of a table: the word at the number's index. A number
// outside the table is spelled, and a word that is not in it read, as the fallback.
struct WordField {
  int32_t* value;
  const char* const* words;
  int32_t count;
  int32_t fallback;
  // Stored in the body as one byte, as a ByteField is, rather than as an int32.
  bool oneByte = false;
};

// A number the body stores in one byte: written as its low byte, read as 0 to 255. The ini form
// spells the whole number.
struct ByteField {
  int32_t* value;
};

struct RecordField {
  using Value = std::variant<double*, float*, int32_t*, int16_t*, std::string*, bool*, WordField, ByteField>;
  // Null for a field of the body that its record spells in the ini form itself.
  const char* iniKey;
  Value value;
};

using RecordFields = std::vector<RecordField>;

void writeFields(std::ostream& out, const RecordFields& fields);
// False as soon as one field does not read (recordBody.h); the fields before it are then set.
bool readFields(const RecordFields& fields, const char* buffer, unsigned int size, unsigned int& offset);
void setFieldsFromIni(const RecordFields& fields, const IniFile& ini, const std::string& section);
void writeFieldsToIni(const RecordFields& fields, IniFile& ini, const std::string& section);

#endif
