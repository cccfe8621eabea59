#ifndef VANTREL_SETTINGSFORMRANGE_H
#define VANTREL_SETTINGSFORMRANGE_H

#include <string>

class IniFile;

// Holds the numbers a section stores to the range of the settings form that edits them (its setup
// descriptor), so that no reader meets a value its form could never have given: an INT to what an
// int holds, a DOUBLE to a finite number (else its default), a BOOLEAN to 0 or 1, a ONE_OF whose
// choices are all numbers to the nearest choice, each component of a COLOR_RGB or COLOR_RGBA to 0
// to 255. A value that does not begin with a number is left to its reader's default. Every value
// held is logged ("<section> <key> = <text> lies outside its form's range; <held> is used"). The
// one place the panels and the sensors bound what they read from config.ini. Returns how many
// values were held.
int holdToForm(IniFile& ini, const std::string& section, const std::wstring& descriptor);

#endif
