/*
 * Reads and writes records from a list of fields, in a binary body and in an ini section. Each
 * RecordField points into the record, so reading through a const list still changes the record,
 * and the list must not outlive it. The four public functions walk the list in order and hand each
 * value to a std::visit that picks the encoding by the value's type. The body has no keys or
 * markers, so writing and reading must use the same field order and types.
 */
#include "recordFields.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"

#include <type_traits>

namespace {

// The overloads for std::visit over a field's value.
template <typename... Visitors>
struct FieldVisitor : Visitors... {
  using Visitors::operator()...;
};
// Lets the compiler deduce the lambda types, so a FieldVisitor can be written directly from a list
// of lambdas.
template <typename... Visitors>
FieldVisitor(Visitors...) -> FieldVisitor<Visitors...>;

const char* wordOf(const WordField& field) {
  const bool listed = *field.value >= 0 && *field.value < field.count;
  // The fallback is used as an index without a check, so it must itself lie inside the table.
  return field.words[listed ? *field.value : field.fallback];
}

int32_t numberOfWord(const WordField& field, const std::string& word) {
  for (int32_t i = 0; i < field.count; ++i) {
    // The first match wins, so a word that occurs twice in the table reads back as the lower
    // index.
    if (word == field.words[i]) return i;
  }
  return field.fallback;
}

void writeNumber(std::ostream& out, int32_t number, bool oneByte) {
  if (oneByte) {
    // Only the low byte survives: 300 is stored as 44 and -1 as 255, and they read back as those
    // numbers.
    writeUnaligned(out, static_cast<uint8_t>(number));
    return;
  }
  // The type of the argument sets the stored width, here four bytes.
  writeUnaligned(out, number);
}

bool readNumber(int32_t& number, bool oneByte, const char* buffer, unsigned int size, unsigned int& offset) {
  if (!oneByte) return readUnaligned(number, buffer, size, offset);
  uint8_t byte = 0;
  // Reading through a separate byte leaves the number alone on failure, and the assignment then
  // clears its upper bytes.
  if (!readUnaligned(byte, buffer, size, offset)) return false;
  number = byte;
  return true;
}

void writeField(std::ostream& out, const RecordField::Value& value) {
  // Overload resolution prefers an exact non-template match, so texts and flags take their own
  // lambdas and the generic pointer one receives just the plain numbers. Without the text lambda a
  // std::string would reach writeUnaligned and fail its static_assert.
  std::visit(FieldVisitor{[&out](std::string* text) { writeUnalignedString(out, *text); },
                          [&out](bool* flag) { writeFlag(out, *flag); },
                          [&out](const WordField& field) { writeNumber(out, *field.value, field.oneByte); },
                          [&out](const ByteField& field) { writeNumber(out, *field.value, true); },
                          [&out](auto* number) { writeUnaligned(out, *number); }},
             value);
}

bool readField(const RecordField::Value& value, const char* buffer, unsigned int size, unsigned int& offset) {
  return std::visit(
      FieldVisitor{[&](std::string* text) { return readUnalignedString(*text, buffer, size, offset); },
                   [&](bool* flag) { return readFlag(*flag, buffer, size, offset); },
                   [&](const WordField& field) {
                     // Must use the same oneByte setting as the writer; otherwise this field and
                     // those after it are read from the wrong offsets.
                     return readNumber(*field.value, field.oneByte, buffer, size, offset);
                   },
                   [&](const ByteField& field) { return readNumber(*field.value, true, buffer, size, offset); },
                   [&](auto* number) { return readUnaligned(*number, buffer, size, offset); }},
      value);
}

std::string iniTextOfField(const RecordField::Value& value) {
  // Doubles need their own overload to keep their digits; the generic one below is left with the
  // integer types.
  return std::visit(FieldVisitor{[](double* number) { return exactNumberText(*number); },
                                 [](float* number) { return convertToString(static_cast<double>(*number)); },
                                 [](std::string* text) { return *text; },
                                 [](bool* flag) { return iniFlagText(*flag); },
                                 [](const WordField& field) { return std::string(wordOf(field)); },
                                 [](const ByteField& field) { return convertToString(*field.value); },
                                 [](auto* number) { return convertToString(*number); }},
                    value);
}

void setFieldFromIni(const RecordField::Value& value, const IniFile& ini, const std::string& section,
                     const std::string& key) {
  // Flags have no overload here: they go to the generic one, whose default value for bool is
  // false.
  std::visit(FieldVisitor{[&](std::string* text) { *text = ini.get(section, key); },
                          [&](const WordField& field) { *field.value = numberOfWord(field, ini.get(section, key)); },
                          [&](const ByteField& field) { *field.value = iniInt(&ini, section, key); },
                          // Numbers and flags: 0 where the key is missing.
                          [&](auto* number) {
                            *number = getFromIniSection(ini, section, key, std::remove_pointer_t<decltype(number)>{});
                          }},
             value);
}

}  // namespace

void writeFields(std::ostream& out, const RecordFields& fields) {
  for (const RecordField& field : fields) writeField(out, field.value);
}

bool readFields(const RecordFields& fields, const char* buffer, unsigned int size, unsigned int& offset) {
  for (const RecordField& field : fields) {
    // On failure the offset stays at the start of the field that did not read, not at the start of
    // the record.
    if (!readField(field.value, buffer, size, offset)) return false;
  }
  return true;
}

void setFieldsFromIni(const RecordFields& fields, const IniFile& ini, const std::string& section) {
  for (const RecordField& field : fields) {
    // A null key marks a field that exists in the body alone; its record has to fill it from the
    // ini form itself.
    if (field.iniKey) setFieldFromIni(field.value, ini, section, field.iniKey);
  }
}

void writeFieldsToIni(const RecordFields& fields, IniFile& ini, const std::string& section) {
  for (const RecordField& field : fields) {
    if (field.iniKey) ini.set(section, field.iniKey, iniTextOfField(field.value));
  }
}
