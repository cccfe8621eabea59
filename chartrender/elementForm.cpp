/*
 * Converts a list of form rows into the parallel arrays that the settings form expects.
 */
#include "elementForm.h"

#include "IniEditor.h"

#include <string>

std::unique_ptr<IniEditor> makeElementForm(Context* context, const std::vector<FormRow>& rows) {
  const size_t count = rows.size();
  // The form takes the four arrays.
  auto* keys = new std::string[count];
  auto* labels = new std::string[count];
  auto* defaults = new std::string[count];
  auto* types = new CommonIniEditor::ValueType[count];
  // Index i must mean the same row in all four arrays, because only the position ties a key to its
  // label, default and type.
  for (size_t i = 0; i < count; ++i) {
    keys[i] = rows[i].key;
    labels[i] = rows[i].label;
    defaults[i] = rows[i].defaultText;
    types[i] = rows[i].type;
  }
  return std::make_unique<IniEditor>(context, "", static_cast<int>(count), keys, labels, defaults, types, nullptr);
}
