/*
 * Checks a text element through the glyph mesh it builds, reading vertices, indices, material and
 * measured size instead of pixels. Each test creates texts under the harness's recorder, changes
 * something and looks at the mesh either straight away or after ui->draw(). That timing matters:
 * colour, slant and centring are visible as soon as the setter returns, while a new string or a
 * new skin font shows only once a frame is drawn.
 */
#include "BeautifulGUIText.h"
#include "CallbackInsertGUIElement.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace irr;

namespace {

class BeautifulGUITextTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this has to stop here
    // before ui is dereferenced below.
    if (HasFatalFailure()) return;
    ASSERT_NE(ui->font, nullptr);
  }
  // The text hangs under the recorder and tests use the returned pointer without dropping it. The
  // transform is optional and null by default.
  BeautifulGUIText* text(const wchar_t* caption, bool centred = false, const core::matrix4* transform = nullptr) {
    return new BeautifulGUIText(caption, video::SColor(0xff102030), 0.f, transform, centred, false, ui->env, 1.f, -1,
                                1.f, nullptr, ui->recorder, core::recti(10, 10, 400, 100));
  }
  // Smallest x of the glyph quads of one line (four vertices per glyph).
  static f32 left(const scene::CMeshBuffer<video::S3DVertex>& mesh, u32 firstGlyph, u32 glyphs) {
    f32 x = 1e9f;
    // Glyph 1 with a count of 4 covers vertices 4 to 19. The start value of 1e9 lies right of any
    // real coordinate, so the first vertex replaces it.
    for (u32 v = firstGlyph * 4; v < (firstGlyph + glyphs) * 4; ++v) x = std::min(x, mesh.Vertices[v].Pos.X);
    return x;
  }

};

TEST_F(BeautifulGUITextTest, MeshIsBuiltAtOnceAndAfterANewTextAtTheNextFrame) {
  BeautifulGUIText* t = text(L"Hi");
  EXPECT_STREQ(t->getName(), "BeautifulGUIText");
  // Two glyphs give 2 × 4 = 8 vertices, and two triangles each give 2 × 6 = 12 indices.
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 8u);
  EXPECT_EQ(t->getMeshBuffer()->getIndexCount(), 12u);
  EXPECT_EQ(t->getMeshBuffer()->getMaterial().MaterialType, ui->fonts->getSDFFMaterialType());
  const core::dimension2du small = t->getTextSize();
  EXPECT_GT(small.Width, 0u);

  t->setText(L"Hello there");
  EXPECT_STREQ(t->getText(), L"Hello there");
  // The string has changed but the mesh still holds "Hi": the rebuild waits for the draw below.
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 8u);
  ui->draw();
  // "Hello there" has 11 characters and the space gets a quad as well, so 11 × 4 = 44.
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 44u);
  EXPECT_GT(t->getTextSize().Width, small.Width);

  // A null caption counts as an empty one, both here and in the constructor call at the end.
  t->setText(nullptr);
  ui->draw();
  EXPECT_STREQ(t->getText(), L"");
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 0u);
  EXPECT_EQ(t->getTextSize().Width, 0u);
  EXPECT_STREQ(text(nullptr)->getText(), L"");
}

TEST_F(BeautifulGUITextTest, ChangesOfLookRebuildAtOnce) {
  BeautifulGUIText* t = text(L"A");
  t->setColor(video::SColor(0xffff0000));
  EXPECT_EQ(t->getMeshBuffer()->Vertices[0].Color, video::SColor(0xffff0000));
  // Leaning glyphs: the top edge moves right by the glyph height times the gradient.
  const f32 upright = t->getMeshBuffer()->Vertices[0].Pos.X - t->getMeshBuffer()->Vertices[3].Pos.X;
  t->setItalicGradient(0.5f);
  // Fetched after the setter, since the rebuild fills the vertex array anew.
  const video::S3DVertex* v = t->getMeshBuffer()->Vertices.const_pointer();
  f32 topX = 1e9f, bottomX = 1e9f, topY = 1e9f, bottomY = -1e9f;
  for (int i = 0; i < 4; ++i) {
    topY = std::min(topY, v[i].Pos.Y);
    bottomY = std::max(bottomY, v[i].Pos.Y);
  }
  // A second pass is needed because the extremes are known only after the first. Exact comparison
  // works here, as topY and bottomY are copies of these same values.
  for (int i = 0; i < 4; ++i) {
    if (v[i].Pos.Y == topY) topX = std::min(topX, v[i].Pos.X);
    if (v[i].Pos.Y == bottomY) bottomX = std::min(bottomX, v[i].Pos.X);
  }
  // With a gradient of 0.5, a glyph 20 pixels high leans by 10. The upright offset is only printed
  // if the check fails.
  EXPECT_NEAR(std::abs(topX - bottomX), std::abs(bottomY - topY) * 0.5f, 0.01f) << upright;

  core::matrix4 shift;
  shift.setTranslation(core::vector3df(100.f, 0.f, 0.f));
  BeautifulGUIText* plain = text(L"A");
  BeautifulGUIText* moved = text(L"A", false, &shift);
  EXPECT_FLOAT_EQ(moved->getMeshBuffer()->Vertices[0].Pos.X, plain->getMeshBuffer()->Vertices[0].Pos.X + 100.f);
}

TEST_F(BeautifulGUITextTest, CentringLinesWithinTheWidestLine) {
  BeautifulGUIText* flush = text(L"i\nWWWW");
  BeautifulGUIText* centred = text(L"i\nWWWW", true);
  const auto& a = *flush->getMeshBuffer();
  const auto& b = *centred->getMeshBuffer();
  // The line break gets no quad: glyph 0 is the "i" and glyphs 1 to 4 are the "WWWW". Flush lines
  // start within 3 pixels of each other, not exactly together, because the letters differ in
  // shape.
  EXPECT_NEAR(left(a, 0, 1), left(a, 1, 1), 3.f);
  EXPECT_GT(left(b, 0, 1), left(b, 1, 1) + 20.f);
  EXPECT_FLOAT_EQ(left(a, 1, 4), left(b, 1, 4));  // the widest line stays
  // Switching the centring later lays the text out again.
  flush->setCenter(true, true);
  // No frame is drawn in between, so the setter itself must have moved the vertices.
  EXPECT_FLOAT_EQ(left(*flush->getMeshBuffer(), 0, 1), left(b, 0, 1));
}

TEST_F(BeautifulGUITextTest, DrawingKeepsTheFontScaleAndSkipsInvisibleTexts) {
  BeautifulGUIText* t = new BeautifulGUIText(L"Scaled", 0.f, nullptr, true, true, ui->env, 1.f, -1, 3.f, nullptr,
                                             ui->recorder, core::recti(0, 0, 300, 100));
  int childFrames = 0;
  // A child that counts its own draws shows whether the text passes drawing on to its children.
  new CallbackInsertGUIElement(ui->env, t, [&] { ++childFrames; });
  const core::vector2df before = ui->font->getDefaultScale();
  ui->draw();
  EXPECT_EQ(ui->font->getDefaultScale(), before);
  EXPECT_EQ(childFrames, 1);
  t->setVisible(false);
  t->setText(L"Later");
  ui->draw();
  EXPECT_EQ(childFrames, 1);
  // "Scaled" has 6 glyphs, hence 24 vertices; "Later" would have given 20.
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 24u);  // not rebuilt while not drawn
}

// Asked to shrink, a text too large for its element is drawn as large as fits, never larger than
// its scale; otherwise it keeps its scale (and the element clips it).
TEST_F(BeautifulGUITextTest, AShrinkingTextFitsItsElement) {
  const struct {
    core::recti rect;
    bool shrink;
    bool smaller;
  } cases[] = {{{0, 0, 2000, 400}, true, false}, {{0, 0, 60, 400}, true, true}, {{0, 0, 2000, 8}, true, true},
               {{0, 0, 60, 8}, false, false}};
  // The first element has room to spare, the second is too narrow and the third too low. The last
  // is too small both ways but does not ask to shrink, so it keeps the scale of 2.
  for (const auto& c : cases) {
    BeautifulGUIText* t = new BeautifulGUIText(L"Two\nlines", 0.f, nullptr, true, true, ui->env, 1.f, -1, 2.f, nullptr,
                                               ui->recorder, c.rect);
    t->setShrinkToFit(c.shrink);
    ui->draw();
    const f32 drawn = t->drawnScale();
    EXPECT_EQ(drawn < 2.f, c.smaller) << c.rect.getWidth() << "x" << c.rect.getHeight();
    if (c.shrink) {
      const core::vector2df standard = ui->font->getDefaultScale();
      // The measured size leaves out both the font's default scale and the drawn scale, so both
      // are multiplied in. Half a pixel is allowed for rounding.
      EXPECT_LE(t->getTextSize().Width * standard.X * drawn, c.rect.getWidth() + 0.5f);
      EXPECT_LE(t->getTextSize().Height * standard.Y * drawn, c.rect.getHeight() + 0.5f);
    }
    t->remove();
  }
}

TEST_F(BeautifulGUITextTest, ANewSkinFontRebuildsAtTheNextFrame) {
  BeautifulGUIText* t = text(L"Font");
  FlexibleFont* other = ui->fonts->getFont((sourceDir() + "/media/sdff/Roboto-Regular.fnt").c_str());
  ASSERT_NE(other, nullptr);
  other->setDefaultMaterialType(ui->fonts->getSDFFMaterialType());
  video::ITexture* before = t->getMeshBuffer()->getMaterial().getTexture(0);
  ui->skin->setFont(other);
  // The old font's texture stays in the material until a frame is drawn.
  EXPECT_EQ(t->getMeshBuffer()->getMaterial().getTexture(0), before);
  ui->draw();
  EXPECT_NE(t->getMeshBuffer()->getMaterial().getTexture(0), before);
  // An engine font cannot draw meshes: the text is left out rather than misread.
  ui->skin->setFont(ui->env->getBuiltInFont());
  ui->draw();
  EXPECT_EQ(t->getMeshBuffer()->getVertexCount(), 0u);
  // Puts the harness's own font back, so the skin does not end the test with the built-in one.
  ui->skin->setFont(ui->font);
}

}  // namespace
