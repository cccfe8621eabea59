/*
 * Checks the HTML written from help pages, first for single elements and then for whole documents.
 * fragment parses a page text and exports just its root, while HelpDocument::toHTML puts the
 * export between HEAD, the title, BODY and the closing tags. Results are compared as exact
 * strings, so line feeds and the order of attributes count as well.
 */
#include "HelpDocument.h"
#include "hypertextParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page that yields no root gives "none", so a mistake in a case shows up as a difference instead
// of a null access.
std::string fragment(const char* page) {
  const auto root = parseHypertext(page);
  return root ? root->toHTML() : "none";
}

// In a style the size is doubled, so 1 becomes "+2" and -2 becomes "-4", while 0 writes no size.
// The three colour numbers become hex, 10, 200, 255 giving #0ac8ff, and a last parameter of 1 adds
// the centring div. An empty text still writes a line break.
TEST(HelpExport, ElementsWriteTheirFragments) {
  // A figure's spaces become percentages and the picture gets the rest: 0.1 and 0.25 give 10% and
  // 25% space, 90% width and 75% height. A link to a page is cut at its first dot before .html is
  // added, so a.b.hti becomes a.html and Radios becomes Radios.html.
  const struct {
    const char* page;
    const char* html;
  } cases[] = {
      {"\\T\"a\nb \\\"c\\\" & <d> \xc3\xa4\"\\n", "a<br>b &quot;c&quot; &amp; &lt;d&gt; \xc3\xa4"},
      {"\\T\"\"\\n", "<br>"},
      {"\\S0\\10\\200\\255\\0\\\\T\"x\"\\n\\n", "<font color=\"#0ac8ff\">\nx</font>\n"},
      {"\\S1\\0\\0\\0\\1\\\\T\"x\"\\n\\n",
       "<div align=\"center\">\n<font color=\"#000000\" size=\"+2\">\nx</font>\n</div>\n"},
      {"\\S-2\\0\\0\\0\\0\\\\T\"x\"\\n\\n", "<font color=\"#000000\" size=\"-4\">\nx</font>\n"},
      {"\\F\"fig.png\"\\0.1\\0.25\\n",
       "<div align=\"center\"> <img src=\"fig.png\" hspace=\"10%\" vspace=\"25%\" width=\"90%\" height=\"75%\"></div>"},
      {"\\L\"index.hti\"\\\\T\"Home\"\\n\\n", "<div align=\"center\"><a href=\"index.html\" class=\"Button\">Home</a></div>"},
      {"\\L\"a.b.hti\"\\\\T\"x\"\\n\\n", "<div align=\"center\"><a href=\"a.html\" class=\"Button\">x</a></div>"},
      {"\\L\"Radios\"\\\\T\"x\"\\n\\n", "<div align=\"center\"><a href=\"Radios.html\" class=\"Button\">x</a></div>"},
      {"\\H\\T\"Top\"\\n\\n", "<div align=\"center\"><u><h1>\nTop</h1></u></div>\n"},
      {"\\R\\T\"a\"\\n\\\\T\"b\"\\n\\n",
       "<table border=\"0\" align=\"center\" hspace=\"0\" vspace=\"0\" style=\"table-layout: fixed; width: 100%;\">\n"
       "<tr><td>\na</td></tr>\n<tr><td>\nb</td></tr>\n</table>\n"},
      {"\\C\\T\"a\"\\n\\\\T\"b\"\\n\\n",
       "<table border=\"0\" align=\"center\" hspace=\"0\" vspace=\"0\" style=\"table-layout: fixed; width: 100%;\">\n"
       "<tr>\n<td>\na</td>\n<td>\nb</td>\n</tr>\n</table>\n"},
      // Only help pages and http(s) addresses stay links: any other scheme would run or open in the
      // reader's browser, a name from the root would leave the exported pages.
      {"\\L\"https://example.org/a.html?x=1&y\"\\\\T\"x\"\\n\\n",
       "<div align=\"center\"><a href=\"https://example.org/a.html?x=1&amp;y\" class=\"Button\">x</a></div>"},
      {"\\L\"HTTP://example.org\"\\\\T\"x\"\\n\\n",
       "<div align=\"center\"><a href=\"HTTP://example.org\" class=\"Button\">x</a></div>"},
      {"\\L\"javascript:alert(1)\"\\\\T\"x\"\\n\\n", "<div align=\"center\">x</div>"},
      {"\\L\"JavaScript:alert(1).hti\"\\\\T\"x\"\\n\\n", "<div align=\"center\">x</div>"},
      {"\\L\"data:text/html,x\"\\\\T\"x\"\\n\\n", "<div align=\"center\">x</div>"},
      {"\\L\"//example.org/a.hti\"\\\\T\"x\"\\n\\n", "<div align=\"center\">x</div>"},
      // Names from the page are written as text, never as markup.
      {"\\L\"x><script>&.hti\"\\\\T\"x\"\\n\\n",
       "<div align=\"center\"><a href=\"x&gt;&lt;script&gt;&amp;.html\" class=\"Button\">x</a></div>"},
      {"\\F\"a b<c>&.png\"\\0\\0\\n",
       "<div align=\"center\"> <img src=\"a b&lt;c&gt;&amp;.png\" hspace=\"0%\" vspace=\"0%\" width=\"100%\" "
       "height=\"100%\"></div>"},
  };
  for (const auto& c : cases) EXPECT_EQ(fragment(c.page), c.html) << c.page;
}

// Ends inside the open title tag, so a test adds the title directly after it.
const char* const HEAD =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/style.css\">\n<title>";
// Begins by closing the title that HEAD opened and ends with the body tag open; the expected text
// has to close body and html itself.
const char* const BODY = "</title>\n</head>\n<body style=\"margin-top:1%;margin-left:10%;margin-right:10%;\">\n";

TEST(HelpExport, TheExamplePageIsOneDocument) {
  // The folder need not exist, because the page comes from setHTI and no file is opened.
  HelpDocument document("/nowhere");
  document.setHTI(
      "# Radio help\n\\R\\H\\T\"Radios\"\\n\\n\\\\S0\\128\\196\\255\\0\\\\T\"Tap a frequency.\"\\n\\n\\"
      "\\C\\F\"radio.png\"\\0.1\\0\\n\\\\L\"Radios.hti\"\\\\T\"Next page\"\\n\\n\\n\\n");
  // Rows and columns open with the same tag, so it is expected twice: for the outer rows and for
  // the columns nested in the third row.
  const std::string table =
      "<table border=\"0\" align=\"center\" hspace=\"0\" vspace=\"0\" style=\"table-layout: fixed; width: 100%;\">\n";
  EXPECT_EQ(document.toHTML("Radios"),
            std::string(HEAD) + "Radios" + BODY + table + "<tr><td>\n<div align=\"center\"><u><h1>\nRadios</h1></u></div>\n" +
                "</td></tr>\n<tr><td>\n<font color=\"#80c4ff\">\nTap a frequency.</font>\n</td></tr>\n<tr><td>\n" + table +
                "<tr>\n<td>\n<div align=\"center\"> <img src=\"radio.png\" hspace=\"10%\" vspace=\"0%\" width=\"90%\" "
                "height=\"100%\"></div></td>\n<td>\n<div align=\"center\"><a href=\"Radios.html\" class=\"Button\">Next "
                "page</a></div></td>\n</tr>\n</table>\n</td></tr>\n</table>\n</body>\n</html>");
}

// The stray word before the first command leaves the page without a root. The export is still a
// complete document, only with nothing in its body, and the title's markup characters are written
// as entities.
TEST(HelpExport, APageWithoutRootHasAnEmptyBodyAndTheTitleIsEscaped) {
  HelpDocument document("/nowhere");
  document.setHTI("stray \\T\"a\"\\n");
  EXPECT_EQ(document.toHTML("<b>&"), std::string(HEAD) + "&lt;b&gt;&amp;" + BODY + "</body>\n</html>");
}

}  // namespace
