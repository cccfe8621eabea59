#include "glslUniforms.h"

#include "stringUtils.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source with every comment turned into one blank; line ends stay, so lines keep their numbers.
std::string withoutComments(const std::string& source) {
  std::string out;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (source.compare(i, 2, "/*") == 0) {
      const size_t end = source.find("*/", i + 2);
      for (size_t j = i; j < std::min(end, source.size()); ++j)
        if (source[j] == '\n') out += '\n';
      out += ' ';
      if (end == std::string::npos) break;
      i = end + 1;
    } else {
      out += source[i];
    }
  }
  return out;
}

// Which lines of the source the preprocessor keeps, as far as plain #define and #ifdef tell.
class ConditionalSections {
 public:
  bool active() const { return frames.empty() || frames.back().active; }

  // Takes one preprocessor line (without its '#').
  void directive(const std::string& line) {
    std::istringstream words(line);
    std::string word, name;
    words >> word >> name;
    if (word == "define" && active()) {
      defined.insert(name);
    } else if (word == "undef" && active()) {
      defined.erase(name);
    } else if (word == "ifdef" || word == "ifndef") {
      if (isStringPrefixEqual(name, "GL_")) return open(true, false);
      open((defined.count(name) > 0) == (word == "ifdef"), true);
    } else if (word == "if") {
      open(true, false);
    } else if (word == "elif" && !frames.empty()) {
      Frame& f = frames.back();
      f.known = false;
      f.active = f.outerActive;
    } else if (word == "else" && !frames.empty()) {
      Frame& f = frames.back();
      f.active = f.outerActive && (!f.known || !f.taken);
    } else if (word == "endif" && !frames.empty()) {
      frames.pop_back();
    }
  }

 private:
  struct Frame {
    bool outerActive;
    bool taken;
    bool known;  // false: the condition cannot be read here, so every branch counts as kept
    bool active;
  };

  void open(bool taken, bool known) {
    const bool outer = active();
    frames.push_back(Frame{outer, taken, known, outer && taken});
  }

  std::vector<Frame> frames;
  std::set<std::string> defined;
};

// The text the preprocessor keeps, directives removed.
std::string keptText(const std::string& source) {
  ConditionalSections sections;
  std::istringstream lines(withoutComments(source));
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') {
      sections.directive(line.substr(first + 1));
    } else if (sections.active()) {
      kept += line + '\n';
    }
  }
  return kept;
}

// The last identifier of one declarator (before an initialiser or an array size).
std::string declaredName(const std::string& part) {
  const std::string text = part.substr(0, part.find_first_of("=["));
  std::string name;
  for (size_t i = 0; i < text.size();) {
    if (!isIdentifierStart(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && isIdentifierPart(text[i])) ++i;
    name = text.substr(start, i - start);
  }
  return name;
}

// "type a[2], b = x;" after the keyword: each name, splitting only at commas outside brackets.
void addDeclaredNames(const std::string& declaration, std::set<std::string>& names) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= declaration.size(); ++i) {
    const char c = i < declaration.size() ? declaration[i] : ',';
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c != ',' || depth > 0) continue;
    const std::string name = declaredName(declaration.substr(start, i - start));
    if (!name.empty()) names.insert(name);
    start = i + 1;
  }
}

}  // namespace

std::set<std::string> declaredUniforms(const std::string& source) {
  const std::string text = keptText(source);
  std::set<std::string> names;
  static const std::string keyword = "uniform";
  for (size_t i = text.find(keyword); i != std::string::npos; i = text.find(keyword, i + 1)) {
    const size_t end = i + keyword.size();
    if ((i > 0 && isIdentifierPart(text[i - 1])) || (end < text.size() && isIdentifierPart(text[end]))) continue;
    const size_t semicolon = text.find(';', end);
    if (semicolon == std::string::npos) break;
    addDeclaredNames(text.substr(end, semicolon - end), names);
  }
  return names;
}
