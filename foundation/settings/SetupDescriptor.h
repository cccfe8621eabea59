#ifndef VANTREL_SETUPDESCRIPTOR_H
#define VANTREL_SETUPDESCRIPTOR_H

#include "SetupValueType.h"

#include <string>
#include <vector>

// The rows a settings form edits, read from a setup descriptor: records of key, label, default
// text and value-type name in the record syntax. Keys and defaults are ini text (UTF-8); labels
// stay wide, as they are shown. A type name that is not one of the eight exactly makes the row
// NOT_EDITABLE.
struct SetupDescriptor {
  struct Row {
    std::string key;
    std::wstring label;
    std::string defaultText;
    SetupValueType::Value type = SetupValueType::NOT_EDITABLE;
  };

  static std::vector<Row> parse(const std::wstring& descriptor);
  // The choices of a ONE_OF row: the default split at every semicolon, the last piece included.
  static std::vector<std::string> choices(const std::string& defaultText);
  // The components of a colour default: split at commas, at most four.
  static std::vector<std::string> colorComponents(const std::string& defaultText);
};

#endif
