#include "TextLayoutCheck.h"

#include "BeautifulGUIText.h"

#include <IAttributes.h>
#include <IFileSystem.h>
#include <IGUIButton.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>

#include <sstream>

using namespace irr;

namespace {

bool textCheckShown(const gui::IGUIElement* element) {
  for (; element; element = element->getParent()) {
    if (!element->isVisible()) return false;
  }
  return true;
}

// Where a run of the given length starts in [from, to) by the alignment.
s32 alignedStart(gui::EGUI_ALIGNMENT alignment, s32 from, s32 to, s32 length) {
  if (alignment == gui::EGUIA_CENTER) return (from + to - length) / 2;
  if (alignment == gui::EGUIA_LOWERRIGHT) return to - length;
  return from;
}

// The static text's alignments as it stores them (its interface has no getter).
void staticTextAlignment(gui::IGUIEnvironment* environment, gui::IGUIElement* label, gui::EGUI_ALIGNMENT& horizontal,
                         gui::EGUI_ALIGNMENT& vertical) {
  io::IAttributes* attributes = environment->getFileSystem()->createEmptyAttributes();
  label->serializeAttributes(attributes);
  horizontal = static_cast<gui::EGUI_ALIGNMENT>(attributes->getAttributeAsEnumeration("HTextAlign", gui::GUIAlignmentNames));
  vertical = static_cast<gui::EGUI_ALIGNMENT>(attributes->getAttributeAsEnumeration("VTextAlign", gui::GUIAlignmentNames));
  attributes->drop();
}

core::rect<s32> placedInk(const core::rect<s32>& area, core::dimension2di size, gui::EGUI_ALIGNMENT horizontal,
                          gui::EGUI_ALIGNMENT vertical) {
  const s32 x = alignedStart(horizontal, area.UpperLeftCorner.X, area.LowerRightCorner.X, size.Width);
  const s32 y = alignedStart(vertical, area.UpperLeftCorner.Y, area.LowerRightCorner.Y, size.Height);
  return core::rect<s32>(x, y, x + size.Width, y + size.Height);
}

core::dimension2di textCheckSize(gui::IGUIFont* font, const wchar_t* text) {
  const core::dimension2du size = font->getDimension(text);
  return core::dimension2di(static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

// Where an engine element draws its text by its kind (area may shrink to the text's part); false
// for other kinds and elements without a font.
bool placeEngineText(gui::IGUIEnvironment* environment, gui::IGUIElement* element, PlacedText& placed,
                     core::rect<s32>& area) {
  gui::IGUISkin* skin = environment->getSkin();
  switch (element->getType()) {
    case gui::EGUIET_STATIC_TEXT: {
      auto* label = static_cast<gui::IGUIStaticText*>(element);
      if (!label->getActiveFont()) return false;
      // Broken into lines again with the font as it is now.
      label->setText(placed.text.c_str());
      gui::EGUI_ALIGNMENT horizontal = gui::EGUIA_UPPERLEFT, vertical = gui::EGUIA_UPPERLEFT;
      staticTextAlignment(environment, label, horizontal, vertical);
      placed.ink = placedInk(area, {label->getTextWidth(), label->getTextHeight()}, horizontal, vertical);
      return true;
    }
    case gui::EGUIET_CHECK_BOX: {
      if (!skin->getFont()) return false;
      // The text starts beside the box.
      area.UpperLeftCorner.X += skin->getSize(gui::EGDS_CHECK_BOX_WIDTH) + 5;
      placed.ink = placedInk(area, textCheckSize(skin->getFont(), placed.text.c_str()), gui::EGUIA_UPPERLEFT,
                             gui::EGUIA_CENTER);
      return true;
    }
    case gui::EGUIET_BUTTON: {
      gui::IGUIFont* font = static_cast<gui::IGUIButton*>(element)->getActiveFont();
      if (!font) return false;
      placed.ink = placedInk(area, textCheckSize(font, placed.text.c_str()), gui::EGUIA_CENTER, gui::EGUIA_CENTER);
      return true;
    }
    default: return false;
  }
}

// The text the element shows and where, by the way its kind draws; false for other kinds, empty
// texts and elements without a font.
bool placeText(gui::IGUIEnvironment* environment, gui::IGUIElement* element, PlacedText& placed) {
  placed.text = element->getText() ? element->getText() : L"";
  if (placed.text.empty() || !environment->getSkin()) return false;
  core::rect<s32> area = element->getAbsolutePosition();
  // A mesh text of the layout model (a check box's too) says where it draws.
  if (auto* mesh = dynamic_cast<BeautifulGUIText*>(element)) {
    // A row a scrolling column shows in part is whole in its element: what the column hides of it
    // is neither cut nor over anything.
    placed.room = area;
    placed.ink = mesh->getDrawnTextRect();
    placed.ink.clipAgainst(element->getAbsoluteClippingRect());
    return placed.ink.getWidth() > 0 && placed.ink.getHeight() > 0;
  }
  if (!placeEngineText(environment, element, placed, area)) return false;
  placed.room = area;
  placed.room.clipAgainst(element->getAbsoluteClippingRect());
  // Wholly clipped away (scrolled out of a list) is out of sight, not cut.
  return placed.room.getWidth() > 0 && placed.room.getHeight() > 0;
}

void collectTexts(gui::IGUIEnvironment* environment, gui::IGUIElement* element, std::vector<PlacedText>& texts) {
  if (!textCheckShown(element)) return;
  PlacedText placed;
  if (placeText(environment, element, placed)) texts.push_back(placed);
  for (gui::IGUIElement* child : element->getChildren()) collectTexts(environment, child, texts);
}

std::string textCheckName(const PlacedText& t) {
  std::string name;
  for (wchar_t c : t.text) name += c == L'\n' ? ' ' : c < 128 ? static_cast<char>(c) : '?';
  return "\"" + name + "\"";
}

std::string textCheckPixels(const core::rect<s32>& r) {
  std::ostringstream out;
  out << r.getWidth() << "x" << r.getHeight() << " at " << r.UpperLeftCorner.X << "," << r.UpperLeftCorner.Y;
  return out.str();
}

}  // namespace

std::vector<PlacedText> placedTexts(gui::IGUIEnvironment* environment, gui::IGUIElement* root) {
  std::vector<PlacedText> texts;
  if (environment && root) collectTexts(environment, root, texts);
  return texts;
}

std::vector<std::string> textLayoutFaults(const std::vector<PlacedText>& texts) {
  std::vector<std::string> faults;
  for (const PlacedText& t : texts) {
    // A line's height holds room above and below its letters; a fifth of it may leave the box.
    const s32 slack = t.ink.getHeight() > 0 ? std::max(1, t.ink.getHeight() / 5) : 0;
    const bool cut = t.ink.UpperLeftCorner.X < t.room.UpperLeftCorner.X - 1 ||
                     t.ink.LowerRightCorner.X > t.room.LowerRightCorner.X + 1 ||
                     t.ink.UpperLeftCorner.Y < t.room.UpperLeftCorner.Y - slack ||
                     t.ink.LowerRightCorner.Y > t.room.LowerRightCorner.Y + slack;
    if (cut) faults.push_back("cut: " + textCheckName(t) + " needs " + textCheckPixels(t.ink) + ", has " + textCheckPixels(t.room));
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      core::rect<s32> a = texts[i].ink, b = texts[j].ink;
      a.clipAgainst(texts[i].room);
      b.clipAgainst(texts[j].room);
      // Lines that only touch by their slack do not count.
      const s32 slack = std::max(1, std::min(a.getHeight(), b.getHeight()) / 5);
      core::rect<s32> both = a;
      both.clipAgainst(b);
      if (!a.isRectCollided(b) || both.getWidth() <= 1 || both.getHeight() <= slack) continue;
      faults.push_back("overlap: " + textCheckName(texts[i]) + " " + textCheckPixels(a) + " and " +
                       textCheckName(texts[j]) + " " + textCheckPixels(b));
    }
  }
  return faults;
}

std::string textLayoutReport(gui::IGUIEnvironment* environment, gui::IGUIElement* root) {
  std::string report;
  for (const std::string& fault : textLayoutFaults(placedTexts(environment, root))) report += fault + "\n";
  return report;
}
