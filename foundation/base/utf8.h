#ifndef VANTREL_UTF8_H
#define VANTREL_UTF8_H

#include <string>

// Stored text is UTF-8, shown text is 32-bit wide characters. Both directions stop at the first
// zero and replace whatever they do not accept (broken or overlong sequences, values above
// 0x10FFFF, 0xFFFE, 0xFFFF and a few surrogate values) by '?'; they never fail.
std::wstring convertUtf8ToWString(const std::string& text);
// The same appended to the string, whose room is reused when it suffices.
void appendUtf8AsWString(std::wstring& out, const std::string& text);
std::string convertWStringToUtf8String(const std::wstring& text);

#endif
