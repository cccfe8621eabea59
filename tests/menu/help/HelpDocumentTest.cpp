/*
 * Checks how the help document loads pages and keeps its history, and that page names cannot lead
 * out of the help folder. The fixture writes three small pages into a temp folder; gotoFile, back
 * and forward move between them, and treeText shows which page is displayed. A page that cannot be
 * read still becomes the current one, with a "not found" tree under its name, so the history goes
 * on working around it.
 */
#include "DiagnosticsCapture.h"
#include "HelpDocument.h"
#include "HelpTreeText.h"
#include "TempDir.h"
#include "helpPagePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class HelpDocumentTest : public TempDirTest {
 protected:
  HelpDocumentTest() {
    // The page text is \T"a"\n, where the final \n is a backslash and a letter that end the text
    // command, not a line feed.
    for (const char* page : {"a", "b", "c"}) tmp.write(std::string("doc/") + page + ".hti", std::string("\\T\"") + page + "\"\\n");
  }
  std::string shown() const { return treeText(document.getRoot()); }

  // Built before the constructor's body writes the pages. That works because a page is read when
  // it is opened, not when the document is made.
  HelpDocument document{tmp.file("doc")};
};

const std::string NOT_FOUND_A = "R[H[T(Page not found)],T(The help page \"a.hti\" is not there.)]";

TEST_F(HelpDocumentTest, PagesOpenWithABackAndForwardHistory) {
  document.gotoFile("a.hti");
  EXPECT_EQ(shown(), "T(a)");
  EXPECT_EQ(document.getBackHistory(), Names{});  // the first page has nothing before it
  document.gotoFile("b.hti");
  document.gotoFile("c.hti");
  EXPECT_EQ(document.getBackHistory(), (Names{"a.hti", "b.hti"}));

  // The count rises with each page read, so an equal count shows that the file was not read again.
  const unsigned pages = document.getPageCount();
  document.gotoFile("c.hti");  // shown already: not read again, not recorded
  EXPECT_EQ(document.getPageCount(), pages);
  EXPECT_EQ(document.getBackHistory(), (Names{"a.hti", "b.hti"}));

  document.back();
  document.back();
  EXPECT_EQ(shown(), "T(a)");
  // The page to go to next stands last: back from c.hti to a.hti leaves c.hti, b.hti, and forward
  // then takes b.hti.
  EXPECT_EQ(document.getForwardHistory(), (Names{"c.hti", "b.hti"}));
  document.forward();
  EXPECT_EQ(document.getCurrentFile(), "b.hti");
  EXPECT_EQ(shown(), "T(b)");
  // A step back and one forward cancel out: the page and both histories are as they were before.
  document.back();
  document.forward();
  EXPECT_EQ(document.getBackHistory(), Names{"a.hti"});
  EXPECT_EQ(document.getForwardHistory(), Names{"c.hti"});

  document.gotoFile("a.hti");  // a new way empties the forward history
  EXPECT_EQ(document.getForwardHistory(), Names{});
  EXPECT_EQ(document.getBackHistory(), (Names{"a.hti", "b.hti"}));

  document.forward();  // nothing to go to
  EXPECT_EQ(document.getCurrentFile(), "a.hti");
}

TEST_F(HelpDocumentTest, AMissingPageIsShownAsNotFoundUnderItsName) {
  DiagnosticsCapture log;
  document.gotoFile("b.hti");
  document.gotoFile("missing.hti");
  EXPECT_EQ(document.getCurrentFile(), "missing.hti");
  EXPECT_EQ(shown(), "R[H[T(Page not found)],T(The help page \"missing.hti\" is not there.)]");
  EXPECT_NE(log.take().find("help: page not found: missing.hti"), std::string::npos);
  // The missing page was entered in the history like any other, so back leads to the page before
  // it.
  document.back();
  EXPECT_EQ(shown(), "T(b)");
}

TEST_F(HelpDocumentTest, BackToAPageGoneMeanwhileShowsThatPageAsNotFound) {
  DiagnosticsCapture log;
  document.gotoFile("a.hti");
  document.gotoFile("b.hti");
  // Deleting the file while its name is in the history shows that back reads from disk again
  // instead of keeping old pages.
  std::filesystem::remove(tmp.file("doc/a.hti"));
  document.back();
  EXPECT_EQ(document.getCurrentFile(), "a.hti");
  EXPECT_EQ(shown(), NOT_FOUND_A);
  EXPECT_EQ(document.getForwardHistory(), Names{"b.hti"});
  std::filesystem::remove(tmp.file("doc/b.hti"));
  document.forward();
  EXPECT_EQ(document.getCurrentFile(), "b.hti");
  EXPECT_NE(shown().find("Page not found"), std::string::npos);
}

// A buffer changes only what is displayed: the current name stays b.hti and nothing is added to
// the history. An empty buffer leaves no root at all.
TEST_F(HelpDocumentTest, ABufferReplacesThePageAndKeepsTheHistory) {
  document.gotoFile("a.hti");
  document.gotoFile("b.hti");
  document.setHTI("\\T\"x\"\\n");
  EXPECT_EQ(shown(), "T(x)");
  EXPECT_EQ(document.getCurrentFile(), "b.hti");
  EXPECT_EQ(document.getBackHistory(), Names{"a.hti"});
  document.setHTI("");
  EXPECT_EQ(document.getRoot(), nullptr);
}

TEST_F(HelpDocumentTest, NoNameLeavesTheHelpFolder) {
  namespace fs = std::filesystem;
  const std::string secret = tmp.write("secret.hti", "\\T\"secret\"\\n");
  tmp.write("doc/sub/d.hti", "\\T\"d\"\\n");
  // Two links lead out of the folder, one to a file and one to a directory, while alias.hti stays
  // inside and must keep working.
  fs::create_symlink(secret, tmp.file("doc/out.hti"));
  fs::create_symlink(tmp.path(), tmp.file("doc/up"));
  fs::create_symlink(tmp.file("doc/a.hti"), tmp.file("doc/alias.hti"));
  const std::string folder = tmp.file("doc");

  // These names try parent steps, an absolute path, links leading out, a folder in place of a
  // file, an empty name and a doubled slash. None may resolve.
  for (const std::string& name : {std::string("../secret.hti"), std::string("sub/../../secret.hti"), secret,
                                  std::string("out.hti"), std::string("up/secret.hti"), std::string("sub"),
                                  std::string(""), std::string("//") + secret})
    EXPECT_EQ(resolveHelpFile(folder, name), std::nullopt) << name;
  // The answer is the real path with links followed, so alias.hti gives the path of a.hti. The
  // expected side is made canonical too, as the temp folder may itself lie behind a link.
  EXPECT_EQ(resolveHelpFile(folder, "sub/d.hti"), fs::canonical(tmp.file("doc/sub/d.hti")).string());
  EXPECT_EQ(resolveHelpFile(folder, "alias.hti"), fs::canonical(tmp.file("doc/a.hti")).string());

  DiagnosticsCapture log;
  // Opening pages follows the same rule: such a name shows "not found" and not the file's text.
  document.gotoFile("../secret.hti");
  EXPECT_NE(shown().find("Page not found"), std::string::npos);
  document.gotoFile("out.hti");
  EXPECT_NE(shown().find("Page not found"), std::string::npos);
}

}  // namespace
