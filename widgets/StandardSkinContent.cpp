/*
 * Builds two constant tables, one of textures and one of button styles, out of small compile-time
 * helpers. The innermost helpers make a single look from a shape, four corner colours, an icon and
 * an optional text colour. The next layer spreads looks over the three modes, and the last one
 * fixes the colours for families of similar buttons. Nothing is drawn or loaded here: icons and
 * textures are plain paths. Code that uses a style's index depends on the order of the rows.
 */
#include "StandardSkinContent.h"

#include "ButtonStyle.h"

namespace {

using Look = StandardStyleLook;

// Pairs a text colour with a flag, because no colour value could stand for "not set": 0 is itself
// a valid ARGB value. The look helpers copy both parts into hasTextColor and textColor.
struct Text {
  bool has;
  std::uint32_t color;
};
// The default for looks without a text colour of their own. Its 0 only fills the field and means
// nothing while the flag is false.
constexpr Text noText{false, 0};
constexpr Text black{true, 0xff000000};
constexpr Text whiteText{true, 0xffffffff};

// One colour goes to all four corners, so the body is even. To reach the text argument a caller
// has to pass an icon too, if only nullptr.
constexpr Look rounded(std::uint32_t c, const char* icon = nullptr, Text text = noText) {
  return {ButtonStyle::ROUNDED, {c, c, c, c}, icon, text.has, text.color};
}

// Takes the corners in the order upper left, upper right, lower left, lower right, which is the
// order rowFade delivers.
constexpr Look image(std::array<std::uint32_t, 4> colors, const char* icon = nullptr, Text text = noText) {
  return {ButtonStyle::IMAGE, colors, icon, text.has, text.color};
}

// The even-coloured form. Its braced list of four values can become the array but not a single
// number, so the call goes to the overload above and not back to itself.
constexpr Look image(std::uint32_t c, const char* icon = nullptr, Text text = noText) {
  return image({c, c, c, c}, icon, text);
}

// Modern Dark rows: lighter at the top, darker at the bottom.
constexpr Look modernRow(const char* icon = nullptr, Text text = noText) {
  // The upper corners come first in the array, so swapping the two pairs would turn the shading
  // upside down. The colours are fixed; a caller chooses only the icon and the text colour.
  return {ButtonStyle::GRADIENT, {0xff434343, 0xff434343, 0xff3c3c3c, 0xff3c3c3c}, icon, text.has, text.color};
}

// White fading into the colour towards the upper right and lower left.
constexpr std::array<std::uint32_t, 4> rowFade(std::uint32_t c, std::uint32_t light = 0xffffffff) {
  // The light value takes entries 0 and 3, the colour entries 1 and 2. rowFade(0xff6464ff) gives
  // white, blue, blue, white; "menuRow" passes 0xffa9a9a9 to fade from grey instead.
  return {light, c, c, light};
}

// Copies one look into all three modes. This is the only helper that accepts a rotation, so a
// turned button has the same look in each mode.
constexpr StandardButtonStyle all(const char* name, Look look, float rotation = 0.f) {
  return {name, {look, look, look}, rotation};
}

// The argument order is the index order of looks: 0 Dark, 1 Light, 2 Modern Dark. The two-look
// helpers below go through here, and rotation is fixed at 0.
constexpr StandardButtonStyle modes(const char* name, Look dark, Look light, Look modern) {
  return {name, {dark, light, modern}, 0.f};
}

// Dark and Modern Dark share one look, Light has its own.
constexpr StandardButtonStyle darkAndLight(const char* name, Look dark, Look light) {
  // The dark look is passed twice, as first and third: "greenNormal" has 0xff5cb700 in Dark and
  // Modern Dark and 0xff83ff05 in Light.
  return modes(name, dark, light, dark);
}

// Dark and Light share one look, Modern Dark has its own.
constexpr StandardButtonStyle classicAndModern(const char* name, Look classic, Look modern) {
  // For "stdRow" this puts the even 0xff2a4053 image into the first two modes and the modernRow
  // gradient into the third.
  return modes(name, classic, classic, modern);
}

constexpr std::uint32_t grey = 0xff606060;
// Alpha 0, so the body is fully transparent; the map buttons pair it with an icon that has to be
// recognisable by itself.
constexpr std::uint32_t clear = 0x00000000;
constexpr std::uint32_t magenta = 0xffff00ff;
constexpr std::uint32_t violet = 0xffa243ca;

// A plain grey (white in Light) button with an icon.
constexpr StandardButtonStyle iconButton(const char* name, const char* icon) {
  // The icon is the same in all modes, so its picture has to be readable on grey as well as on
  // white.
  return darkAndLight(name, rounded(grey, icon), rounded(0xffffffff, icon));
}

// A main-menu button: grey or white with an outlined icon; in Modern Dark only a flat icon.
constexpr StandardButtonStyle menuButton(const char* name, const char* icon, const char* flatIcon) {
  // The third body, 0x00ffffff, is white with alpha 0. flatIcon goes into that look alone, so a
  // button of this family needs two picture files.
  return modes(name, rounded(grey, icon), rounded(0xffffffff, icon), rounded(0x00ffffff, flatIcon));
}

// Magenta with the normal icon in Dark and Light, violet with the white icon in Modern Dark:
// "procNormal" shows media/proc.png on the former and media/proc_white.png on the latter.
constexpr StandardButtonStyle procedureButton(const char* name, const char* icon, const char* whiteIcon) {
  return classicAndModern(name, rounded(magenta, icon), rounded(violet, whiteIcon));
}

}  // namespace

// The header's extern declaration gives this array external linkage, which a const at namespace
// scope does not have by itself. The length is written here and in the header and must change with
// the rows: too many rows fail to compile, too few leave entries with null names at the end.
const std::array<StandardButtonTexture, 17> standardButtonTextures = {{
    {"bNormal", "media/button_normal_bright.png", 0.164f, 0.164f},
    {"bPressed", "media/button_normal_pressed_bright.png", 0.164f, 0.164f},
    {"bNormalFlat", "media/button_normal_flat.png", 0.164f, 0.164f},
    {"sunkenPane", "media/sunkenPaneBg.png", 0.33f, 0.01f},
    {"guiRectangle", "media/guiRectangle.png", 0.4f, 0.015f},
    {"sunkenPaneFlat", "media/sunkenPaneFlat.png", 0.33f, 0.01f},
    {"sunkenPaneModern", "media/sunkenPaneModern.png", 0.24f, 0.01f},
    {"windowBg", "media/windowBg.png", 0.4f, 0.1f},
    {"windowBgBright", "media/windowBgBright.png", 0.4f, 0.1f},
    {"windowBgRound", "media/windowBgRound.png", 0.12f, 0.025f},
    {"windowShadow", "media/windowBgRoundShadow.png", 0.2f, 0.2f},
    {"pfdRect", "media/pfdRect.png", 0.3f, 0.05f},
    {"pfdLabel", "media/pfdLabel.png", 0.3f, 0.05f},
    {"pfdLabel2", "media/pfdLabel2.png", 0.3f, 0.05f},
    {"labelBg", "media/labelBg.png", 0.3f, 0.05f},
    {"label3DBg", "media/label3DBg.png", 0.1f, 0.05f},
    {"drawing", "media/drawing.png", 0.22f, 0.05f},
}};

// The number after every fifth row is its index, counted from 0, so the last of the 82 rows has
// index 81. Inserting a row in the middle shifts the index of those behind it; a row added at the
// end leaves them alone. The arrow rows share two pictures: "uu" and "u" show them unturned, "dd"
// and "d" turn them by 180, "ll" and "l" by -90, "rr" and "r" by 90.
const std::array<StandardButtonStyle, 82> standardButtonStyles = {{
    darkAndLight("blueVis", rounded(0xff48a4ff, nullptr, black), rounded(0xffdae6fb)),  // 0
    all("blueRow", image(rowFade(0xff6464ff), nullptr, black)),
    all("blueNormal", rounded(0xff388fff)),
    all("mapmenu", rounded(clear, "media/mapmenu.png")),
    all("mapsettings", rounded(clear, "media/mapsettings.png")),
    all("maphelp", rounded(clear, "media/maphelp.png")),  // 5
    all("mapadd", rounded(clear, "media/mapadd.png")),
    all("mapclose", rounded(clear, "media/mapclose.png")),
    all("mapdirect", rounded(clear, "media/mapdirect.png")),
    all("mapinfo", rounded(clear, "media/mapinfo.png")),
    all("mapprocedure", rounded(clear, "media/mapprocedure.png")),  // 10
    all("mapcenter", rounded(clear, "media/centerbutton.png")),
    all("mapsub", rounded(clear, "media/mapsub.png")),
    all("mapalt", rounded(clear, "media/mapalt.png")),
    all("mapextend", rounded(clear, "media/mapextend.png")),
    all("mapfullscreen", rounded(clear, "media/mapfullscreen.png")),  // 15
    all("mapbutton", rounded(clear, "media/mapbutton.png", Text{true, 0xff434343})),
    modes("confirmation", rounded(0xff388fff), rounded(0xff7ab4ff), rounded(0xff9ab7d8)),
    darkAndLight("greenNormal", rounded(0xff5cb700), rounded(0xff83ff05)),
    all("greenRow", image(rowFade(0xff00ff00), nullptr, black)),
    darkAndLight("redNormal", rounded(0xffff2d1c), rounded(0xffff7166)),  // 20
    modes("cancellation", rounded(0xffff2d1c), rounded(0xffff7166), rounded(0xffcb3f57)),
    all("redRow", image(rowFade(0xffff2d1c), nullptr, black)),
    all("yellowVis", rounded(0xffe3e336, nullptr, black)),
    all("yellowRow", image(rowFade(0xffe3e336), nullptr, black)),
    all("magentaVis", rounded(0xffff00ff, nullptr, black)),  // 25
    all("magentaRow", image(rowFade(0xffff00ff), nullptr, black)),
    all("brownVis", rounded(0xffaf9240, nullptr, black)),
    all("brownRow", image(rowFade(0xffaf9240), nullptr, black)),
    all("yellowVis", rounded(0xffffff00, nullptr, black)),
    all("yellowRow", image(rowFade(0xffffff00), nullptr, black)),  // 30
    all("orangeVis", rounded(0xffff8000, nullptr, black)),
    all("orangeRow", image(rowFade(0xffff8000), nullptr, black)),
    all("cyanVis", rounded(0xff00ffff, nullptr, black)),
    all("cyanRow", image(0xff00ffff, nullptr, black)),
    all("greyRow", image(0xffffffff, nullptr, black)),  // 35
    darkAndLight("greyVis", rounded(0xff808080, nullptr, whiteText), rounded(0xffc8c8c8)),
    darkAndLight("stdVis", rounded(0xff40607d, nullptr, whiteText), rounded(0xffffffff)),
    classicAndModern("stdRow", image(0xff2a4053, nullptr, whiteText), modernRow(nullptr, whiteText)),
    all("lightNormal", rounded(0xffffffff)),
    darkAndLight("stdNormal", rounded(grey), rounded(0xffffffff)),  // 40
    modes("menuNormal", rounded(grey, "media/menu.png"), rounded(0xffffffff, "media/menu.png"),
          rounded(grey, "media/menu_white.png")),
    all("uu", rounded(grey, "media/uu.png")),
    all("u", rounded(grey, "media/u.png")),
    all("dd", rounded(grey, "media/uu.png"), 180.f),
    all("d", rounded(grey, "media/u.png"), 180.f),  // 45
    all("ll", rounded(grey, "media/uu.png"), -90.f),
    all("l", rounded(grey, "media/u.png"), -90.f),
    all("rr", rounded(grey, "media/uu.png"), 90.f),
    all("r", rounded(grey, "media/u.png"), 90.f),
    menuButton("sensorsNormal", "media/sensorsIcon.png", "media/sensorsIconFlat.png"),  // 50
    menuButton("gearNormal", "media/gearIcon.png", "media/gearIconFlat.png"),
    menuButton("altimeterNormal", "media/altimeterIcon.png", "media/altimeterIconFlat.png"),
    menuButton("weatherNormal", "media/weatherIcon.png", "media/weatherIconFlat.png"),
    menuButton("downloadChartNormal", "media/downloadChartIcon.png", "media/downloadChartIconFlat.png"),
    menuButton("syncNormal", "media/syncIcon.png", "media/syncIconFlat.png"),  // 55
    menuButton("logbookNormal", "media/logbook.png", "media/logbookFlat.png"),
    menuButton("helpNormal", "media/helpIcon.png", "media/helpIconFlat.png"),
    iconButton("eyeNormal", "media/eyeIcon.png"),
    iconButton("eyeCrossedNormal", "media/eyeIconCrossed.png"),
    iconButton("upNormal", "media/procArrowUp.png"),  // 60
    iconButton("downNormal", "media/procArrowDown.png"),
    iconButton("roll_leftNormal", "media/roll_left.png"),
    iconButton("roll_rightNormal", "media/roll_right.png"),
    iconButton("yaw_leftNormal", "media/yaw_left.png"),
    iconButton("yaw_rightNormal", "media/yaw_right.png"),  // 65
    iconButton("pitch_upNormal", "media/pitch_up.png"),
    iconButton("pitch_downNormal", "media/pitch_down.png"),
    iconButton("bulb", "media/bulb.png"),
    iconButton("bulb-off", "media/bulb-off.png"),
    procedureButton("directNormal", "media/direct.png", "media/direct_white.png"),  // 70
    procedureButton("procNormal", "media/proc.png", "media/proc_white.png"),
    procedureButton("direct2Normal", "media/direct2.png", "media/direct2_white.png"),
    procedureButton("proc2Normal", "media/proc2.png", "media/proc2_white.png"),
    classicAndModern("intermediateNormal", rounded(magenta, nullptr, black), rounded(violet)),
    all("directRow", image(rowFade(violet), "media/direct.png")),  // 75
    all("procRow", image(rowFade(violet), "media/proc.png")),
    classicAndModern("procStdRow", image(0xffa9a9a9, "media/proc.png"), modernRow("media/proc_white.png")),
    all("menuRow", image(rowFade(0xffaf9240, 0xffa9a9a9), "media/menu.png")),
    classicAndModern("menuStdRow", image(0xffa9a9a9, "media/menu.png"), modernRow("media/menu_white.png")),
    all("binTransparent", rounded(0x80808080, "media/bin.png", whiteText)),  // 80
    all("renameTransparent", rounded(0x80808080, "media/rename.png", whiteText)),
}};
