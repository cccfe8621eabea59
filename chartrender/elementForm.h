#ifndef VANTREL_ELEMENTFORM_H
#define VANTREL_ELEMENTFORM_H

#include "SetupValueType.h"

#include <memory>
#include <vector>

class Context;
class IniEditor;

// One row of a custom element's settings form: the ini key, the label shown (UTF-8), the text
// shown while the section has no value for the key, and what the row edits.
struct FormRow {
  const char* key;
  const char* label;
  const char* defaultText;
  SetupValueType::Value type;
};

// The application's settings form over the unnamed section with these rows, without a help page.
std::unique_ptr<IniEditor> makeElementForm(Context* context, const std::vector<FormRow>& rows);

#endif
