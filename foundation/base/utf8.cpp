#include "utf8.h"

#include <cstdint>

namespace {

constexpr wchar_t replacement = L'?';

// The set both directions refuse. Only these seven surrogate values are in it; the others pass
// as ordinary three-byte values, as stored texts have always been read and written.
bool isRejected(uint32_t c) {
  switch (c) {
    case 0xD800: case 0xDB7F: case 0xDB80: case 0xDBFF: case 0xDC00: case 0xDF80: case 0xDFFF:
    case 0xFFFE: case 0xFFFF:
      return true;
    default:
      return c > 0x10FFFF;
  }
}

bool isContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

struct SequenceForm {
  unsigned char leadMin;  // first lead byte of this length
  size_t continuations;
  uint32_t lowest;        // smallest value this length may carry; 0 when the value is never used
};

// Lead bytes from 0xC0 up, by sequence length.
const SequenceForm forms[] = {
    {0xFC, 5, 0}, {0xF8, 4, 0}, {0xF0, 3, 0x10000}, {0xE0, 2, 0x800}, {0xC0, 1, 0x80},
};

const SequenceForm* formOf(unsigned char lead) {
  for (const SequenceForm& form : forms)
    if (lead >= form.leadMin) return &form;
  return nullptr;
}

// Decodes the sequence starting at pos, advancing pos past what it consumed.
wchar_t decodeSequence(const std::string& text, size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return static_cast<wchar_t>(lead);
  const SequenceForm* form = formOf(lead);
  if (!form) return replacement;  // a stray continuation byte
  uint32_t value = lead - form->leadMin;
  for (size_t i = 0; i < form->continuations; ++i) {
    // A missing continuation spoils only the lead byte; what follows is decoded on its own.
    if (pos + i >= text.size() || !isContinuation(static_cast<unsigned char>(text[pos + i]))) return replacement;
    value = (value << 6) | (static_cast<unsigned char>(text[pos + i]) - 0x80u);
  }
  pos += form->continuations;
  const bool accepted = form->lowest != 0 && value >= form->lowest && !isRejected(value);
  return accepted ? static_cast<wchar_t>(value) : replacement;
}

void encodeCharacter(uint32_t c, std::string& out) {
  if (isRejected(c)) {
    out += '?';
  } else if (c <= 0x7F) {
    out += static_cast<char>(c);
  } else if (c <= 0x7FF) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0xFFFF) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void appendUtf8AsWString(std::wstring& out, const std::string& text) {
  // Every character consumes at least one byte.
  out.reserve(out.size() + text.size());
  size_t pos = 0;
  while (pos < text.size() && text[pos] != '\0') out += decodeSequence(text, pos);
}

std::wstring convertUtf8ToWString(const std::string& text) {
  std::wstring out;
  appendUtf8AsWString(out, text);
  return out;
}

std::string convertWStringToUtf8String(const std::wstring& text) {
  std::string out;
  out.reserve(text.size() * 4);
  for (const wchar_t c : text) {
    if (c == 0) break;
    encodeCharacter(static_cast<uint32_t>(c), out);
  }
  return out;
}
