/*
 * Turns the text of a bitmap font file into a font definition with glyphs, kernings and a page
 * texture. The loader reads the whole file into memory, a small state machine splits it into
 * tagged lines of key/value pairs, and each line is then interpreted by its tag in file order.
 * Numbers go through saturating parsers, so odd input yields bounded values instead of overflow.
 * Texture coordinates come last because they need both the glyph rectangles and the page image,
 * whichever the file names first.
 */
#include "BMFontLoader.h"

#include "BMFontLine.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"

#include <ILogger.h>
#include <IReadFile.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <vector>

using namespace irr;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The scan over a file's bytes (with a line feed appended): each step reads one token and returns the
// state to continue in; reaching the end of the bytes stops the scan and drops an unfinished token.
class BMFontScanner {
 public:
  BMFontScanner(const char* bytes, u32 size, core::list<BMFontLine*>& lines)
      : bytes(bytes), size(size), lines(lines) {}

  void run() {
    // The first line must exist before any state writes through current. Even empty bytes
    // therefore give a list of one line without a tag, which the loader ignores.
    startLine();
    // A step that consumes nothing hands over to one that does, or to End, so the loop terminates
    // on any bytes.
    State state = State::LineStart;
    while (state != State::End) state = step(state);
  }

 private:
  enum class State { LineStart, Tag, BetweenPairs, Key, Value, QuotedValue, End };

  State step(State state) {
    switch (state) {
      case State::LineStart: return skipLineStart();
      case State::Tag: return readTag();
      case State::BetweenPairs: return skipBetweenPairs();
      case State::Key: return readKey();
      case State::Value: return readValue();
      case State::QuotedValue: return readQuotedValue();
      case State::End: break;
    }
    return State::End;
  }

  void startLine() {
    current = new BMFontLine();
    lines.push_back(current);
  }

  core::stringc text(u32 from, u32 to) const { return core::stringc(bytes + from, to - from); }

  State skipLineStart() {
    while (pos < size && (isBlank(bytes[pos]) || bytes[pos] == '\n')) ++pos;
    return pos < size ? State::Tag : State::End;
  }

  // A tag ends only at a blank, not at a line feed.
  State readTag() {
    const u32 start = pos;
    while (pos < size && !isBlank(bytes[pos])) ++pos;
    if (pos >= size) return State::End;
    current->tag = text(start, pos);
    ++pos;
    return State::BetweenPairs;
  }

  State skipBetweenPairs() {
    while (pos < size && isBlank(bytes[pos])) ++pos;
    if (pos >= size) return State::End;
    if (bytes[pos] != '\n') return State::Key;
    ++pos;
    startLine();
    return State::LineStart;
  }

  // A key runs to the next "=" after its first byte, blanks and line feeds included.
  State readKey() {
    // The first byte is taken unseen, so a key is never empty: "=a=5" gives the key "=a" with the
    // value "5".
    const u32 start = pos++;
    while (pos < size && bytes[pos] != '=') ++pos;
    if (pos >= size) return State::End;
    key = text(start, pos);
    ++pos;
    return State::Value;
  }

  State readValue() {
    if (pos >= size) return State::End;
    const u32 start = pos;
    while (pos < size && !isBlank(bytes[pos]) && bytes[pos] != '\n' && bytes[pos] != '"') ++pos;
    if (pos >= size) return State::End;
    if (bytes[pos] == '"') return State::QuotedValue;  // the bytes before the quote are dropped
    // The value may be empty: in "x= y=2" the key x is stored with an empty text, which the number
    // parsers read as 0.
    current->values.set(key, text(start, pos));
    // Steps over the terminator in either case. A line feed has to open the new line here, since
    // skipBetweenPairs would no longer see it.
    if (bytes[pos++] == '\n') {
      startLine();
      return State::LineStart;
    }
    return State::BetweenPairs;
  }

  // At a double quote: everything up to the next one, without escapes.
  State readQuotedValue() {
    const u32 start = ++pos;
    while (pos < size && bytes[pos] != '"') ++pos;
    if (pos >= size) return State::End;
    current->values.set(key, text(start, pos));
    // No blank is needed after the closing quote: in face="My Font"size=3 the next key is size.
    ++pos;
    return State::BetweenPairs;
  }

  const char* bytes;
  u32 size;
  core::list<BMFontLine*>& lines;
  BMFontLine* current = nullptr;
  core::stringc key;
  u32 pos = 0;
};

// Digits from `from` on, saturating at `limit`.
u64 parseDigits(const core::stringc& text, u32 from, u64 limit) {
  u64 value = 0;
  for (u32 i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The value is at most the limit before this step, and limits here fit in 32 bits, so ten
    // times it plus 9 cannot overflow 64 bits.
    value = value * 10 + static_cast<u64>(text[i] - '0');
    if (value > limit) return limit;
  }
  return value;
}

// The last Unicode code point; a larger character code in a file is not a character.
constexpr u32 lastCharacterCode = 0x10FFFF;

bool isCharacterCode(u32 code) { return code <= lastCharacterCode; }

void readChar(const BMFontLine& line, IFontLoader::Font& font) {
  if (!line.has("id")) return;
  const u32 code = parseBMFontUnsigned(line.get("id"));
  if (!isCharacterCode(code)) return;
  IFontLoader::FontCharacter glyph;
  // A missing key gives an empty text and so 0; only the id is required. A later line with the
  // same id replaces the glyph.
  glyph.x = parseBMFontUnsigned(line.get("x"));
  glyph.y = parseBMFontUnsigned(line.get("y"));
  glyph.width = parseBMFontUnsigned(line.get("width"));
  glyph.height = parseBMFontUnsigned(line.get("height"));
  glyph.xoffset = parseBMFontSigned(line.get("xoffset"));
  glyph.yoffset = parseBMFontSigned(line.get("yoffset"));
  glyph.xadvance = parseBMFontUnsigned(line.get("xadvance"));
  font.chars.set(code, glyph);
}

void readKerning(const BMFontLine& line, IFontLoader::Font& font) {
  if (!line.has("first") || !line.has("second")) return;
  const u32 first = parseBMFontUnsigned(line.get("first"));
  const u32 second = parseBMFontUnsigned(line.get("second"));
  if (!isCharacterCode(first) || !isCharacterCode(second)) return;
  font.kernings.set(kerningKey(first, second), parseBMFontSigned(line.get("amount")));
}

}  // namespace

void readBMFontLines(const char* bytes, u32 size, core::list<BMFontLine*>& lines) {
  BMFontScanner(bytes, size, lines).run();
}

u32 parseBMFontUnsigned(const core::stringc& text) { return static_cast<u32>(parseDigits(text, 0, 0xffffffffu)); }

s32 parseBMFontSigned(const core::stringc& text) {
  const bool negative = text.size() > 0 && text[0] == '-';
  const u32 from = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The limit is one above the largest s32, so that "-2147483648" keeps its exact magnitude.
  const u64 magnitude = parseDigits(text, from, 2147483648u);
  // The lowest value is built as a difference because its magnitude does not fit in s32 and could
  // not be negated after the cast.
  if (negative) return magnitude >= 2147483648u ? -2147483647 - 1 : -static_cast<s32>(magnitude);
  return magnitude > 2147483647u ? 2147483647 : static_cast<s32>(magnitude);
}

void convertFontCoords2TexCoords(IFontLoader::Font& font, bool inset) {
  if (!font.texture) return;
  // The size of the image as loaded, which the driver may have scaled for its texture; glyph
  // rectangles are in pixels of that image.
  const core::dimension2du& size = font.texture->getOriginalSize();
  if (size.Width == 0 || size.Height == 0) return;
  const f32 w = static_cast<f32>(size.Width);
  const f32 h = static_cast<f32>(size.Height);
  const f32 d = inset ? 1.0f : 0.0f;
  for (auto it = font.chars.getIterator(); !it.atEnd(); it++) {
    IFontLoader::FontCharacter& c = it->getValue();
    // For x 10 and width 20 in an image 256 wide, the left edge is 10/256 = 0.039 and the right
    // 30/256 = 0.117; inset moves only the left, to 11/256.
    c.texCoords[0] = (static_cast<f32>(c.x) + d) / w;
    c.texCoords[1] = (static_cast<f32>(c.y) + d) / h;
    c.texCoords[2] = static_cast<f32>(c.x + c.width) / w;
    c.texCoords[3] = static_cast<f32>(c.y + c.height) / h;
  }
}

// The manager is dereferenced here, so it must not be null.
BMFontLoader::BMFontLoader(FlexibleFontManager* manager)
    : manager(manager), device(manager->getDevice()) {}

bool BMFontLoader::isALoadableFileExtension(const io::path& fileName) const {
  const s32 dot = fileName.findLast('.');
  if (dot < 0) return false;
  return fileName.subString(static_cast<u32>(dot) + 1, fileName.size()).equals_ignore_case("fnt");
}

FlexibleFont* BMFontLoader::loadFont(io::IReadFile* file) {
  FlexibleFont* font = new FlexibleFont(manager);
  IFontLoader::Font& definition = font->getFontDefintion();
  // Must be cleared before any return or conversion: a null texture is how
  // convertFontCoords2TexCoords knows there is no page image.
  definition.texture = nullptr;
  if (!file) return font;

  const long size = file->getSize();
  std::vector<char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  const s32 got = bytes.empty() ? 0 : file->read(bytes.data(), static_cast<u32>(bytes.size()));
  // Keeps only the bytes really read; a failed or short read must not leave the buffer's zero
  // filling to be scanned as text.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  // Ends a last value that has no line feed of its own; without it the scanner would drop that
  // value as unfinished.
  bytes.push_back('\n');

  core::list<BMFontLine*> lines;
  readBMFontLines(bytes.data(), static_cast<u32>(bytes.size()), lines);
  for (BMFontLine* line : lines) {
    interpret(*line, definition, file->getFileName());
    delete line;
  }
  convertFontCoords2TexCoords(definition, false);
  return font;
}

void BMFontLoader::interpret(const BMFontLine& line, IFontLoader::Font& font, const io::path& fontFile) const {
  if (line.tag == "info") {
    font.size = parseBMFontUnsigned(line.get("size"));
  } else if (line.tag == "common") {
    font.lineHeight = parseBMFontUnsigned(line.get("lineHeight"));
    font.base = parseBMFontUnsigned(line.get("base"));
  } else if (line.tag == "page") {
    loadPage(line, font, fontFile);
  } else if (line.tag == "char") {
    readChar(line, font);
  } else if (line.tag == "kerning") {
    readKerning(line, font);
  }
}

// The page image lies beside the font file; the driver's texture cache loads it once.
void BMFontLoader::loadPage(const BMFontLine& line, IFontLoader::Font& font, const io::path& fontFile) const {
  if (!line.has("id") || !line.has("file")) return;
  const s32 slash = fontFile.findLast('/');
  io::path path = slash < 0 ? io::path() : fontFile.subString(0, static_cast<u32>(slash) + 1);
  path += line.get("file");
  device->getLogger()->log((core::stringc("Loading tex for font: ") + path).c_str(), ELL_INFORMATION);
  // Each page line replaces the texture, so the last one counts. If the image cannot be loaded
  // this is null and texture coordinates are not computed.
  font.texture = device->getVideoDriver()->getTexture(path);
}
