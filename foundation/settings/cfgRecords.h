#ifndef VANTREL_CFGRECORDS_H
#define VANTREL_CFGRECORDS_H

#include <list>
#include <string>
#include <vector>

// The record text of setup descriptors, language lists, phrase files and label files: "," ends a
// field, ";" ends a field and its record, a backslash takes the next character as it is ("\n"
// gives a line feed), unescaped line breaks are ignored and blanks and tabs at the start of a field
// are dropped. Every record has exactly fieldCount fields (at least 1); missing ones are empty. A
// field is stored only when its separator is read, so text after the last one is lost; a surplus
// field is dropped with one reported line.
std::list<std::vector<std::wstring>> parseCfgRecords(const std::wstring& text, unsigned fieldCount);

#endif
