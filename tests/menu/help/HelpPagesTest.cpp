/*
 * Checks the shipped help pages against each other and against the program's own source. One test
 * searches the code for quoted page names and expects a file for each; the others parse the pages,
 * gather links and figures with collectLinks and check that they exist and that every page can be
 * reached from index.hti. The real files below sourceDir() are read, so the source tree must be
 * there when the tests run.
 */
#include "HelpDocument.h"
#include "TempDir.h"
#include "helpPagePath.h"
#include "hypertextParser.h"
#include "readFileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string helpFolder() { return sourceDir() + "/media/doc"; }

// Looks at the help folder itself and not at folders inside it, and returns bare file names, the
// form in which links name their pages.
std::set<std::string> shippedPages() {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(helpFolder()))
    if (entry.path().extension() == ".hti") pages.insert(entry.path().filename().string());
  return pages;
}

// Every page name the program's code passes to the viewer, as a literal.
std::set<std::string> pagesTheProgramOpens() {
  std::set<std::string> names;
  const std::set<std::string> skipped{"build", "tests", "fuzz", "bench", ".git", "media"};
  for (auto it = fs::recursive_directory_iterator(sourceDir()); it != fs::recursive_directory_iterator(); ++it) {
    // The names are skipped at the top level only; a folder called tests deeper down is still
    // searched.
    if (it.depth() == 0 && skipped.count(it->path().filename().string())) {
      // Without this the iterator would still descend into the skipped folder, as continue passes
      // over the entry alone.
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".cpp" && it->path().extension() != ".h") continue;
    std::string text;
    readFileBytes(it->path().string(), text);
    // Finds the end of a literal and walks back over letters, digits and underscores to its start.
    // For "Map2D.hti" the end is the dot, the start is the M, and 5 + 4 characters are taken.
    for (size_t end = text.find(".hti\""); end != std::string::npos; end = text.find(".hti\"", end + 1)) {
      size_t start = end;
      while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
      // The character before the name must be the opening quote, so a literal with a path or a
      // hyphen is not counted, and neither is a bare ".hti".
      if (start > 0 && start < end && text[start - 1] == '"') names.insert(text.substr(start, end + 4 - start));
    }
  }
  return names;
}

// getText holds the target of a link and the file name of a figure. Both can sit at any depth
// inside rows, columns and styles, hence the recursion; the sets drop repeats.
void collectLinks(const HelpElement& element, std::set<std::string>& targets, std::set<std::string>& figures) {
  if (element.getKind() == HelpElement::LINK) targets.insert(element.getText());
  if (element.getKind() == HelpElement::FIGURE) figures.insert(element.getText());
  for (const auto& child : element.getChildren()) collectLinks(*child, targets, figures);
}

TEST(HelpPages, EveryPageTheProgramOpensIsThere) {
  const std::set<std::string> pages = shippedPages();
  const std::set<std::string> opened = pagesTheProgramOpens();
  // Guards against a search that finds nothing, with which the loop below would pass without
  // checking a page.
  ASSERT_GT(opened.size(), 10u);
  for (const std::string& page : opened) EXPECT_EQ(pages.count(page), 1u) << page << " is opened but not shipped";
}

TEST(HelpPages, EveryPageReadsWholeAndEveryLinkAndFigureIsThere) {
  for (const std::string& page : shippedPages()) {
    std::string bytes;
    ASSERT_TRUE(readFileBytes(helpFolder() + "/" + page, bytes));
    const auto root = parseHypertext(bytes);
    // This has to stop the test, since the root is dereferenced next.
    ASSERT_NE(root, nullptr) << page << " yields no page";
    std::set<std::string> targets, figures;
    collectLinks(*root, targets, figures);
    // A target must resolve to a file in the help folder, so a link to a web address would be
    // reported here as missing.
    for (const std::string& target : targets)
      EXPECT_TRUE(resolveHelpFile(helpFolder(), target)) << page << " links to the missing " << target;
    for (const std::string& figure : figures)
      EXPECT_TRUE(resolveHelpFile(helpFolder(), figure)) << page << " shows the missing " << figure;
  }
}

TEST(HelpPages, EveryPageIsReachableFromTheContents) {
  // Holds every page ever queued. A name is queued only when its insertion is new, so pages
  // linking to each other do not keep the loop going.
  std::set<std::string> reached{"index.hti"};
  std::vector<std::string> pending{"index.hti"};
  while (!pending.empty()) {
    std::string bytes;
    readFileBytes(helpFolder() + "/" + pending.back(), bytes);
    pending.pop_back();
    const auto root = parseHypertext(bytes);
    // A page without a root adds no links but still counts as reached.
    if (!root) continue;
    std::set<std::string> targets, figures;
    collectLinks(*root, targets, figures);
    for (const std::string& target : targets)
      if (reached.insert(target).second) pending.push_back(target);
  }
  for (const std::string& page : shippedPages()) EXPECT_EQ(reached.count(page), 1u) << page << " is not linked";
}

TEST(HelpPages, TheContentsExportLinksToTheExportedPages) {
  HelpDocument document(helpFolder());
  document.gotoFile("index.hti");
  const std::string html = document.toHTML("Vantrel manual");
  EXPECT_NE(html.find("<title>Vantrel manual</title>"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"Map2D.html\" class=\"Button\">"), std::string::npos);
  // Checks every link at once: ".html" does not contain ".hti", so a hit would be a name left
  // unconverted.
  EXPECT_EQ(html.find(".hti"), std::string::npos);
}

}  // namespace
