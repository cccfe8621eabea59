/*
 * Runs AML pages through a view and checks what comes out: values read from attributes, the
 * elements under the root column, error texts, history, links, zoom and textures. A page test
 * builds a view with makeView, gives it a page with setCode or gotoFile, and reaches into the
 * result with root, textOf or getElementById. Loading, switching language and zooming build the
 * page anew, so elements are looked up again afterwards. Clicks go straight to the view as events,
 * and callbacks write into locals that the test then reads.
 */
#include "AMLParseCallback.h"
#include "AMLTestSupport.h"
#include "BeautifulGUIImage.h"
#include "DiagnosticsCapture.h"
#include "EnginePositions.h"
#include "IAMLActionCallback.h"
#include "LayoutGeometry.h"
#include "ScrollBar.h"
#include "TempDir.h"
#include "XMLTag.h"
#include "amlEscape.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

using namespace irr;
using video::SColor;

namespace {

TEST(AMLValues, BooleansNumbersAndColours) {
  // The fallback is the opposite of the expected answer, so a result that ignored the text would
  // fail.
  EXPECT_TRUE(AMLParseCallback::getBooleanValue("yes", false));
  EXPECT_FALSE(AMLParseCallback::getBooleanValue("no", true));
  for (const char* other : {"", "Yes", "true", "1"}) {
    EXPECT_TRUE(AMLParseCallback::getBooleanValue(other, true)) << other;
    EXPECT_FALSE(AMLParseCallback::getBooleanValue(other, false)) << other;
  }
  // An empty text and "auto" give the fallback 7. Otherwise the leading number counts and the rest
  // is ignored: "3px" is 3, while "px" has no number in front and becomes 0, not 7.
  const struct {
    const char* text;
    float value;
  } numbers[] = {{"", 7.0f}, {"auto", 7.0f}, {".97", 0.97f}, {"1e-2", 0.01f}, {"3px", 3.0f}, {"-2.5", -2.5f},
                 {"px", 0.0f}};
  for (const auto& n : numbers) EXPECT_FLOAT_EQ(AMLParseCallback::getF32Value(n.text, 7.0f), n.value) << n.text;

  // SColor takes alpha first, so this is alpha 10, red 20, green 30, blue 40. The page's text puts
  // alpha last.
  const SColor base(10, 20, 30, 40);
  // Fields the text leaves out keep base's value: "9" changes red alone. An empty field after a
  // comma does count, so "0,128,0," sets alpha to 0. Numbers wrap to a byte (300 - 256 = 44), a
  // non-number is 0, and of five fields the last becomes alpha.
  const struct {
    const char* text;
    SColor color;
  } colours[] = {
      {"", base},
      {"0,128,0", SColor(10, 0, 128, 0)},
      {" 0 , 128 ,\t0 ", SColor(10, 0, 128, 0)},
      {"0,128,0,0", SColor(0, 0, 128, 0)},
      {"0,128,0,", SColor(0, 0, 128, 0)},
      {"256,300,x", SColor(10, 0, 44, 0)},
      {"1,2,3,4,5", SColor(5, 1, 2, 3)},
      {"9", SColor(10, 9, 30, 40)},
  };
  for (const auto& c : colours)
    EXPECT_EQ(AMLParseCallback::getColorValue(c.text, base).color, c.color.color) << c.text;
}

class AMLPageTest : public AMLTest {};

TEST_F(AMLPageTest, ASingleTextTakesTheShareOfItsHeight) {
  AMLGUIElement* view = makeView();
  EXPECT_FALSE(view->hasContent());
  ASSERT_TRUE(view->setCode("<text>Hello</text>", true));
  EXPECT_TRUE(view->hasContent());
  AggregateGUIElement* page = root(view);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getSubElementCount(), 1u);
  auto* text = dynamic_cast<BeautifulGUIText*>(page->getSubElement(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text->getText()), L"Hello");
  const f32 pageHeight = static_cast<f32>(page->getAbsolutePosition().getHeight());
  ASSERT_GT(pageHeight, 0.0f);
  const f32 lineHeight = static_cast<f32>(ui->font->getDimension(L"Hello").Height);
  EXPECT_NEAR(text->getRecommendedSpace(), lineHeight / pageHeight, 1e-5);

  // A long text is wrapped to the page's width.
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  ASSERT_TRUE(view->setCode("<text>" + words + "</text>", true));
  const std::wstring wrapped = textOf(root(view)->getSubElement(0));
  EXPECT_NE(wrapped.find(L'\n'), std::wstring::npos);
  // Measures each piece that ends in a break. 1000 is the width makeView gives the view.
  size_t start = 0;
  for (size_t end; (end = wrapped.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    EXPECT_LE(ui->font->getDimension(wrapped.substr(start, end - start).c_str()).Width, 1000u);
}

TEST_F(AMLPageTest, TextContent) {
  // A line break in plain text vanishes but survives inside CDATA. The content of a nested tag is
  // left out of the outer text, entities stay undecoded, and UTF-8 bytes become wide characters.
  const struct {
    const char* code;
    const wchar_t* shown;
  } cases[] = {
      {"<text>a\nb</text>", L"ab"},
      {"<text><![CDATA[a\nb]]></text>", L"a\nb"},
      {"<text>a<span>b</span>c</text>", L"ac"},
      {"<text>&amp; &lt;</text>", L"&amp; &lt;"},
      {"<text>\xc3\xa4\xe2\x82\xac</text>", L"\u00e4\u20ac"},
  };
  AMLGUIElement* view = makeView();
  for (const auto& c : cases) {
    ASSERT_TRUE(view->setCode(c.code, true)) << c.code;
    EXPECT_EQ(textOf(root(view)->getSubElement(0)), c.shown) << c.code;
  }
}

TEST_F(AMLPageTest, FatalErrorsShowTheirTextAndLine) {
  // In the second case the view's language is "en", so the block labelled "x" is skipped and the
  // opening of zzz passes without complaint; its closing tag is what ends the parse. In the last
  // case a column sized by its children sits directly in the root column, and that size needs a
  // change of direction.
  const struct {
    const char* code;
    const wchar_t* message;
  } cases[] = {
      {"<text>a</text>\n<table>", L"Unknown opening tag: table\nIn line: 2"},
      {"<lang label=\"x\"><zzz><lang label=\"en\"></lang>\n</zzz>", L"Unknown/invalid closing tag: zzz\nIn line: 2"},
      {"\n<img src=\"missing.png\"/>", L"Image could not be loaded, please check the src attribute.\nIn line: 2"},
      {"<aggregate space=\"child\">", L"Previous aggregation has same alignment as current aggregation."},
  };
  AMLGUIElement* view = makeView();
  for (const auto& c : cases) {
    DiagnosticsCapture diagnostics;
    EXPECT_FALSE(view->setCode(c.code, true)) << c.code;
    // The message takes the place of the page and counts as content, although setCode failed.
    EXPECT_TRUE(view->hasContent());
    const std::wstring shown = shownText(view);
    // Wrapped to the page: compare without the inserted line breaks.
    std::wstring flat = shown, expected = c.message;
    // The expected text is changed too, because the message has a break of its own before the line
    // number.
    for (std::wstring* s : {&flat, &expected})
      for (wchar_t& ch : *s)
        if (ch == L'\n') ch = L' ';
    EXPECT_NE(flat.find(expected), std::wstring::npos) << c.code;
    // rfind with start 0 can match only at the front, so this tests for a prefix.
    EXPECT_EQ(diagnostics.take().rfind("Error: ", 0), 0u) << c.code;
  }
}

TEST_F(AMLPageTest, ConditionsLanguagesAndIds) {
  DiagnosticsCapture diagnostics;
  AMLGUIElement* view = makeView(".", "de");
  int calls = 0;
  // enable-if finds this function by its name. It gets the view and the tag that carries the
  // attribute, and its false drops the aggregate with all it holds.
  view->addFunction("no", [&](AMLGUIElement* v, XMLTag* tag) {
    ++calls;
    EXPECT_EQ(v, view);
    EXPECT_EQ(tag->name, "aggregate");
    return false;
  });
  const std::string page =
      "<aggregate enable-if=\"no\"><text>hidden</text><img src=\"gone.png\"/></aggregate>"
      "<text enable-if=\"unknown\" id=\"t\">shown</text>"
      "<translation><lang label=\"en\"><text>A</text></lang><lang label=\"de\"><text>B</text></lang>"
      "<defaultLang><text>C</text></defaultLang></translation>"
      "<lang label=\"fr\"><aggregate><text>french</text></aggregate></lang>"
      "<empty id=\"t\"/>";
  ASSERT_TRUE(view->setCode(page, true));
  EXPECT_EQ(calls, 1);
  AggregateGUIElement* content = root(view);
  // The hidden container left nothing; the french column none either.
  ASSERT_EQ(content->getSubElementCount(), 3u);
  EXPECT_EQ(textOf(content->getSubElement(0)), L"shown");
  EXPECT_EQ(textOf(content->getSubElement(1)), L"B");
  // The first element with an id keeps it. The later one is reported, yet still takes its place as
  // the third element.
  EXPECT_EQ(view->getElementById("t"), content->getSubElement(0));
  // A condition that names no function lets its element through. The text is compared whole, so it
  // also shows that the missing gone.png in the dropped aggregate raised no error.
  EXPECT_EQ(diagnostics.take(), "Error: Function unknown not found.\nError: Duplicate id: t\n");

  // setLanguage rebuilds the page without a new setCode. The translation has no block for "it", so
  // defaultLang supplies C.
  for (const auto& expected : {std::make_pair("en", L"A"), std::make_pair("it", L"C")}) {
    ASSERT_TRUE(view->setLanguage(expected.first));
    EXPECT_EQ(textOf(root(view)->getSubElement(1)), expected.second) << expected.first;
  }
}

TEST_F(AMLPageTest, VariablesAndFunctions) {
  AMLGUIElement* view = makeView();
  EXPECT_EQ(view->getVariable("unit"), "");
  std::string seen;
  view->addFunction("note", [&](AMLGUIElement*, XMLTag* tag) {
    seen = tag->attributes["what"];
    return true;
  });
  ASSERT_TRUE(view->setCode("<set unit=\"ft\" speed=\"kt\"/><execute function=\"note\" what=\"x\"/>", true));
  EXPECT_EQ(view->getVariable("unit"), "ft");
  EXPECT_EQ(view->getVariable("speed"), "kt");
  EXPECT_EQ(seen, "x");
  view->clear();
  EXPECT_FALSE(view->hasContent());
  // clear removes the page but keeps the variables it set.
  EXPECT_EQ(view->getVariable("unit"), "ft");
}

TEST_F(AMLPageTest, ContainersSizedFromTheirChildren) {
  AMLGUIElement* view = makeView();
  ASSERT_TRUE(view->setCode("<aggregate align=\"horizontal\" space=\"child\">"
                            "<text space=\"0.5\">one two three four five six seven eight nine ten eleven twelve "
                            "thirteen fourteen fifteen sixteen seventeen eighteen</text>"
                            "<text space=\"0.5\">short</text></aggregate>",
                            true));
  AggregateGUIElement* page = root(view);
  auto* row = dynamic_cast<AggregateGUIElement*>(page->getSubElement(0));
  ASSERT_NE(row, nullptr);
  const std::wstring first = textOf(row->getSubElement(0));
  // Without a break both texts would be one line high, and the tallest child could not be told
  // from the other.
  ASSERT_NE(first.find(L'\n'), std::wstring::npos);
  const f32 tallest = static_cast<f32>(ui->font->getDimension(first.c_str()).Height);
  EXPECT_NEAR(row->getRecommendedSpace(), tallest / page->getAbsolutePosition().getHeight(), 1e-5);

  // An image of space 0.5 in a column sized by its children, in a row.
  TempDir dir;
  // The page loads images by file name, so the picture goes to disk first. createImage hands over
  // a reference, which drop gives back.
  video::IImage* picture = device->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(40, 20));
  const std::string imagePath = dir.path() + "/wide.png";
  ASSERT_TRUE(device->getVideoDriver()->writeImageToFile(picture, imagePath.c_str()));
  picture->drop();
  AMLGUIElement* images = makeView(dir.path());
  ASSERT_TRUE(images->setCode("<aggregate align=\"horizontal\" space=\"0.5\"><aggregate space=\"child\">"
                              "<img src=\"wide.png\" space=\"0.5\"/></aggregate></aggregate>",
                              true));
  // Sizes work from the outside in: the row is half the page high, the image half of that, and its
  // width follows from the ratio. A page of 1000 by 800 and a ratio of 2 would give 400, 200 and
  // 400 pixels, a share of 400 / 1000 = 0.4.
  const f32 pageWidth = root(images)->getAbsolutePosition().getWidth();
  const f32 rowHeight = 0.5f * root(images)->getAbsolutePosition().getHeight();
  auto* column = dynamic_cast<AggregateGUIElement*>(
      dynamic_cast<AggregateGUIElement*>(root(images)->getSubElement(0))->getSubElement(0));
  ASSERT_NE(column, nullptr);
  auto* image = dynamic_cast<BeautifulGUIImage*>(column->getSubElement(0));
  ASSERT_NE(image, nullptr);
  // The ratio is the texture's, not the picture's, as a driver may store a texture in another
  // size.
  const f32 ratio = textureAspectRatio(image->getTexture());
  EXPECT_NEAR(column->getRecommendedSpace(), 0.5f * rowHeight * ratio / pageWidth, 1e-5);
}

TEST_F(AMLPageTest, DeeplyNestedLargeSpacesStayWithinTheEnginesArithmetic) {
  AMLGUIElement* view = makeView();
  std::string code = "<text>x</text>";
  // Wraps the page in five containers, by turns column and row. Multiplied through, five shares of
  // 1000 make 10 to the 15th, far beyond a 32-bit coordinate.
  for (int depth = 0; depth < 5; ++depth) {
    code = std::string("<aggregate space=\"1000\" align=\"") + (depth % 2 ? "horizontal" : "vertical") + "\">" + code +
           "<text space=\"1000\">y</text></aggregate>";
  }
  ASSERT_TRUE(view->setCode(code, true));
  // Each level may lie a layout's limit beyond its parent.
  expectPositionsAddUp(device->getGUIEnvironment()->getRootGUIElement(), 8 * int64_t{LAYOUT_PIXEL_LIMIT}, "nested");
}

TEST_F(AMLPageTest, ScrollIdsLinkBarsToContainers) {
  AMLGUIElement* view = makeView();
  // A bar and a container with the same scrollId are linked. "lonely" has no bar, which doesn't
  // stop the page from loading.
  ASSERT_TRUE(view->setCode("<aggregate align=\"horizontal\"><aggregate scrollId=\"s\" id=\"col\"><text>x</text>"
                            "</aggregate><scrollbar scrollId=\"s\" id=\"bar\"/><aggregate scrollId=\"lonely\"/>"
                            "</aggregate>",
                            true));
  auto* bar = dynamic_cast<ScrollBar*>(view->getElementById("bar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getLinkedScrollable(), dynamic_cast<IScrollable*>(view->getElementById("col")));
  // Zooming rebuilds the page and keeps the bar where it was.
  bar->setPos(0.6f, true);
  view->changeZoom(1.1f);
  // The earlier pointer belongs to the old page, so the new bar is fetched by its id.
  auto* rebuilt = dynamic_cast<ScrollBar*>(view->getElementById("bar"));
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FLOAT_EQ(rebuilt->getPos(), 0.6f);
  EXPECT_TRUE(view->hasContent());
  // changeZoom takes the zoom itself, not a factor. From 1.1 it goes to 1.21 and 1.331, and three
  // divisions lead back to 1.0, up to rounding.
  for (int i = 0; i < 2; ++i) view->changeZoom(view->getZoom() * 1.1f);
  for (int i = 0; i < 3; ++i) view->changeZoom(view->getZoom() / 1.1f);
  EXPECT_NEAR(view->getZoom(), 1.0f, 1e-5);
}

TEST_F(AMLPageTest, OutsideTextStaysText) {
  AMLGUIElement* view = makeView();
  bool ran = false;
  // Sets ran if one of the texts below gets out of its text tag and is read as an execute tag.
  view->addFunction("quit", [&](AMLGUIElement*, XMLTag*) { return ran = true; });
  const std::string hostile[] = {"<execute function=\"quit\"/>", "</text><img src=\"/etc/passwd\"/><text>",
                                 "a]]><execute function=\"quit\"/>", "] ]] ]]]> x",
                                 "<link href=\"/etc/passwd\">x</link>"};
  for (const std::string& outside : hostile) {
    ASSERT_TRUE(view->setCode("<text>" + amlText(outside) + "</text>", true)) << outside;
    // A second element would mean that part of the text was read as tags.
    ASSERT_EQ(root(view)->getSubElementCount(), 1u) << outside;
    EXPECT_EQ(textOf(root(view)->getSubElement(0)), convertUtf8ToWString(outside)) << outside;
  }
  EXPECT_FALSE(ran);
}

class RecordingActions : public IAMLActionCallback {
 public:
  void OnAction(const std::string& action) override { actions.push_back(action); }
  std::vector<std::string> actions;
};

// Calls the target's OnEvent directly with caller as the pressed button, so no mouse position is
// needed.
void click(gui::IGUIElement* target, gui::IGUIElement* caller) {
  SEvent event;
  event.EventType = EET_GUI_EVENT;
  event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
  event.GUIEvent.Caller = caller;
  event.GUIEvent.Element = nullptr;
  target->OnEvent(event);
}

TEST_F(AMLPageTest, HistoryAndLinks) {
  TempDir dir;
  dir.write("a.aml", "<link href=\"b.aml\" id=\"next\"><text>to b</text></link>"
                     "<link href=\"https://example.org\" action=\"web\" id=\"web\"><text>w</text></link>"
                     "<link action=\"only\" id=\"act\"><text>x</text></link>");
  dir.write("b.aml", "<text>page b</text>");
  dir.write("sub/c.aml", "<link href=\"../a.aml\" id=\"up\"><text>up</text></link>");
  AMLGUIElement* view = makeView();
  EXPECT_FALSE(view->goBack());
  RecordingActions actions;
  view->setActionCallback(&actions);

  ASSERT_TRUE(view->gotoFile(dir.file("a.aml")));
  EXPECT_EQ(view->getBaseFolder(), dir.path() + "/");
  // One click sends the address to the context and the action to the callback. Neither this link
  // nor the one with an action alone opens a page, so a.aml stays current.
  click(view, view->getElementById("web"));
  EXPECT_EQ(context->urls, std::vector<std::string>{"https://example.org"});
  click(view, view->getElementById("act"));
  EXPECT_EQ(actions.actions, (std::vector<std::string>{"web", "only"}));
  EXPECT_EQ(view->getCurrentFile(), dir.file("a.aml"));

  click(view, view->getElementById("next"));
  EXPECT_EQ(view->getCurrentFile(), dir.path() + "/b.aml");
  EXPECT_EQ(textOf(root(view)->getSubElement(0)), L"page b");
  ASSERT_TRUE(view->goBack());
  EXPECT_EQ(view->getCurrentFile(), dir.file("a.aml"));
  ASSERT_TRUE(view->gotoFile(dir.file("sub/c.aml")));
  // Going back had left b.aml ahead in the history; opening c.aml from there discarded it.
  EXPECT_FALSE(view->goForward());
  click(view, view->getElementById("up"));
  // The link is joined to the page's folder as it stands, so ".." remains in the path.
  EXPECT_EQ(view->getCurrentFile(), dir.path() + "/sub/../a.aml");

  EXPECT_FALSE(view->gotoFile(dir.file("missing.aml")));
  // Unlike the message for an error in a page, the one for a file that can't be opened doesn't
  // count as content.
  EXPECT_FALSE(view->hasContent());
  EXPECT_EQ(shownText(view), L"File could not be opened: " + convertUtf8ToWString(dir.file("missing.aml")));
  // The failed file took a place in the history: going back leads to the page before it, not to
  // c.aml.
  ASSERT_TRUE(view->goBack());
  EXPECT_EQ(view->getCurrentFile(), dir.path() + "/sub/../a.aml");
}

TEST_F(AMLPageTest, FoldersOfPagesAndCode) {
  AMLGUIElement* view = makeView("media\\amlDoc\\");
  // A slash is added even after a backslash, and an empty folder becomes "/".
  EXPECT_EQ(view->getBaseFolder(), "media\\amlDoc\\/");
  EXPECT_EQ(makeView("")->getBaseFolder(), "/");
  const std::string here = "aml-page-test.aml";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(here) << "<text>x</text>";
  ASSERT_TRUE(view->setCodeFromFile(here, true, true));
  EXPECT_EQ(view->getBaseFolder(), "./");
  std::remove(here.c_str());
}

TEST_F(AMLPageTest, NavigationRowSkipsEmptyButtons) {
  // A copy, so the shared defaults stay unchanged.
  AMLGUIElement::NavButtons nav = AMLGUIElement::defaultNavButtons;
  nav.buttons[1].text.clear();
  nav.buttons[3].text.clear();
  AMLGUIElement* view = makeView(".", "en", &nav);
  AggregateGUIElement* row = view->getNavigationRow();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->isVisible());
  EXPECT_EQ(row->getSubElementCount(), 5u);
  // A skipped button yields null, and the others keep their numbers, which is why 2 and 4 work
  // below.
  EXPECT_EQ(view->getNavigationButton(1), nullptr);
  ASSERT_TRUE(view->setCode("<text>x</text>", true));
  EXPECT_TRUE(row->isVisible());
  click(view, view->getNavigationButton(4));
  EXPECT_NEAR(view->getZoom(), 1.1f, 1e-6);
  click(view, view->getNavigationButton(2));
  EXPECT_EQ(view->getZoom(), 1.0f);
}

TEST_F(AMLPageTest, LoadingAFileKeepsTexturesOthersUse) {
  TempDir dir;
  video::IVideoDriver* driver = device->getVideoDriver();
  video::IImage* picture = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 8));
  ASSERT_TRUE(driver->writeImageToFile(picture, dir.file("shared.png").c_str()));
  ASSERT_TRUE(driver->writeImageToFile(picture, dir.file("own.png").c_str()));
  picture->drop();
  // Loaded here before the page asks for it, so it isn't the page's to remove; own.png is loaded
  // by the page alone.
  video::ITexture* shared = driver->getTexture(dir.file("shared.png").c_str());
  ASSERT_NE(shared, nullptr);
  dir.write("p.aml", "<img src=\"shared.png\"/><img src=\"own.png\"/>");
  AMLGUIElement* view = makeView();
  ASSERT_TRUE(view->gotoFile(dir.file("p.aml")));
  // findTexture looks only among loaded textures, whereas getTexture would load the file and spoil
  // the check.
  ASSERT_NE(driver->findTexture(dir.file("own.png").c_str()), nullptr);
  view->gotoFile(dir.file("p.aml"));
  // Opening a file that doesn't exist takes the page down, and its own texture with it.
  view->gotoFile(dir.file("none.aml"));
  EXPECT_EQ(driver->findTexture(dir.file("shared.png").c_str()), shared);
  EXPECT_EQ(driver->findTexture(dir.file("own.png").c_str()), nullptr);
}

}  // namespace
