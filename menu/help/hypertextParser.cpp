#include "hypertextParser.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Pages nest a few levels; a byte stream nesting thousands would only exhaust the stack.
constexpr int MAX_DEPTH = 64;

long readLong(const std::string& parameter) { return std::strtol(parameter.c_str(), nullptr, 10); }

int readSize(const std::string& parameter) {
  const long size = readLong(parameter);
  return size > INT_MAX ? INT_MAX : size < INT_MIN ? INT_MIN : static_cast<int>(size);
}

float readFloat(const std::string& parameter) { return static_cast<float>(std::strtod(parameter.c_str(), nullptr)); }

// Reads the commands of a cleaned page byte by byte; a failed read leaves the reader's position
// anywhere, since any error empties the page.
class CommandReader {
 public:
  explicit CommandReader(std::string_view page) : page(page) {}

  std::unique_ptr<HelpElement> command(int depth) {
    if (depth > MAX_DEPTH || !take('\\') || at >= page.size()) return nullptr;
    switch (page[at++]) {
      case 'T': return text();
      case 'H': return head(depth);
      case 'S': return style(depth);
      case 'F': return figure();
      case 'L': return link(depth);
      case 'R': return divide(depth, true);
      case 'C': return divide(depth, false);
      default: return nullptr;
    }
  }

 private:
  bool take(char expected) {
    if (at >= page.size() || page[at] != expected) return false;
    ++at;
    return true;
  }

  bool terminator() { return take('\\') && take('n'); }

  // The bytes up to the next backslash, which is read too; false when the page ends first.
  bool parameter(std::string& value) {
    const size_t end = page.find('\\', at);
    if (end == std::string_view::npos) return false;
    value.assign(page.substr(at, end - at));
    at = end + 1;
    return true;
  }

  std::unique_ptr<HelpElement> text() {
    std::string body;
    while (at < page.size()) {
      const char c = page[at++];
      if (c != '\\') {
        body += c;
        continue;
      }
      if (at >= page.size()) return nullptr;
      const char escaped = page[at++];
      if (escaped == 'n') return HelpElement::makeText(stripQuotationMarks(std::move(body)));
      body += escaped;
    }
    return nullptr;
  }

  // The child of a heading, style or link, then the parent's own terminator.
  std::unique_ptr<HelpElement> closedChild(int depth) {
    std::unique_ptr<HelpElement> child = command(depth + 1);
    return child && terminator() ? std::move(child) : nullptr;
  }

  std::unique_ptr<HelpElement> head(int depth) {
    std::unique_ptr<HelpElement> child = closedChild(depth);
    return child ? HelpElement::makeHead(std::move(child)) : nullptr;
  }

  std::unique_ptr<HelpElement> style(int depth) {
    std::string p[5];
    for (std::string& value : p) {
      if (!parameter(value)) return nullptr;
      value = stripQuotationMarks(std::move(value));
    }
    std::unique_ptr<HelpElement> child = closedChild(depth);
    if (!child) return nullptr;
    return HelpElement::makeStyle(std::move(child), readSize(p[0]), readLong(p[1]), readLong(p[2]), readLong(p[3]),
                                  readLong(p[4]) != 0);
  }

  std::unique_ptr<HelpElement> figure() {
    std::string name, hspace, vspace;
    if (!parameter(name) || !parameter(hspace) || !parameter(vspace) || !take('n')) return nullptr;
    return HelpElement::makeFigure(stripQuotationMarks(std::move(name)), readFloat(hspace), readFloat(vspace));
  }

  std::unique_ptr<HelpElement> link(int depth) {
    std::string target;
    if (!parameter(target)) return nullptr;
    std::unique_ptr<HelpElement> child = closedChild(depth);
    return child ? HelpElement::makeLink(stripQuotationMarks(std::move(target)), std::move(child)) : nullptr;
  }

  // Children separated by single backslashes; backslash-n after a child ends the divide.
  std::unique_ptr<HelpElement> divide(int depth, bool rows) {
    std::vector<std::unique_ptr<HelpElement>> children;
    for (;;) {
      std::unique_ptr<HelpElement> child = command(depth + 1);
      if (!child) return nullptr;
      children.push_back(std::move(child));
      if (!take('\\')) return nullptr;
      if (take('n')) return HelpElement::makeDivide(std::move(children), rows);
    }
  }

  std::string_view page;
  size_t at = 0;
};

}  // namespace

std::string cleanHypertext(std::string_view raw) {
  std::string clean;
  clean.reserve(raw.size());
  bool lineStart = true;
  bool comment = false;
  bool quoted = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (lineStart && c == '#') {
      comment = true;
      lineStart = false;
    } else if (comment) {
      comment = c != '\n';
      lineStart = c == '\n';
    } else if (c == '"') {
      // An escaped quote stays with its backslash: the text escape makes it a quote.
      if (i > 0 && raw[i - 1] == '\\') clean += c;
      else quoted = !quoted;
      lineStart = false;
    } else {
      if (quoted || (c != '\t' && c != '\n' && c != '\r' && c != ' ')) clean += c;
      lineStart = c == '\n';
    }
  }
  return clean;
}

std::string stripQuotationMarks(std::string text) {
  if (text.size() < 2) return text;
  if (text.back() == '"') text.pop_back();
  if (text.front() == '"') text.erase(0, 1);
  return text;
}

std::unique_ptr<HelpElement> parseHypertext(std::string_view raw) {
  const std::string page = cleanHypertext(raw);
  return CommandReader(page).command(0);
}
