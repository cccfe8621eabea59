#ifndef VANTREL_GDL90PRINT_H
#define VANTREL_GDL90PRINT_H

#include "diagnostics.h"

#include <locale>
#include <sstream>
#include <string>

namespace gdl90 {

// Collects a message's print: the class name and a colon, then one "label: value" line per field,
// handed to the diagnostics as one text.
class FieldPrinter {
 public:
  explicit FieldPrinter(const char* className) {
    out.imbue(std::locale::classic());
    out << className << ":\n";
  }
  ~FieldPrinter() { diagText(out.str()); }
  FieldPrinter(const FieldPrinter&) = delete;
  FieldPrinter& operator=(const FieldPrinter&) = delete;

  template <typename T>
  FieldPrinter& field(const char* label, const T& value) {
    out << "\t" << label << ": " << value << "\n";
    return *this;
  }
  // A value with its validity flag: the value, or "invalid".
  template <typename T>
  FieldPrinter& field(const char* label, const T& value, bool valid) {
    if (valid) return field(label, value);
    out << "\t" << label << ": invalid\n";
    return *this;
  }
  std::ostringstream& stream() { return out; }

 private:
  std::ostringstream out;
};

}  // namespace gdl90

#endif
