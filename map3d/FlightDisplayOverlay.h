#ifndef VANTREL_FLIGHTDISPLAYOVERLAY_H
#define VANTREL_FLIGHTDISPLAYOVERLAY_H

#include "Map3DOptions.h"
#include "ISensorData.h"
#include "Map3DServices.h"
#include "matrix.h"
#include "overlayFigures.h"

#include <SColor.h>
#include <dimension2d.h>
#include <rect.h>
#include <vector2d.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ButtonTexture;
class Context;
class Drawer2D;
class FlexibleFont;
class IAircraftManager;
class IChart;
class IProcedure;
class IProcedureManager;
class IPageControl;
class IPanelMessages;
class ISharedPanelSettings;
class FlightData;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUIFont;
}
namespace scene {
class ICameraSceneNode;
class ISceneCollisionManager;
}  // namespace scene
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the 3D view hands its flight display each frame.
struct OverlayFrame {
  // The panel's rectangle on the screen.
  irr::core::rect<int> panel;
  const Map3DOptions* options = nullptr;
  // The camera looks from the aircraft (not from behind it), and the user is not turning the view.
  bool insideView = true;
  bool symbolShown = true;
  irr::scene::ICameraSceneNode* camera = nullptr;
  // Metres; the terrain elevation is not finite without terrain.
  double altitude = 0;
  double safeAltitude = 0;
  float terrainElevation = 0;
  bool renderTrueMagHeading = false;
  bool renderTrueAirspeed = true;
  bool terrainShown = false;
  bool ifrElements = false;
};

// A text of the flight display as a frame wrote it: the box it was given and where its letters
// went (as far as a clip let them).
struct OverlayText {
  std::wstring text;
  irr::core::rect<int> room;
  irr::core::rect<int> ink;
  // How many of the frame's boxes (instrumentAreas) were drawn before it; the later ones lie over it.
  size_t boxesBefore = 0;
};

// The primary flight display over the 3D view: the horizon and pitch ladder projected through the
// view's camera, the ILS deviations, the aircraft symbol, the bank scale with its slip pointer, the
// speed, altitude, vertical-speed and track tapes with their boxes, the angle of attack and the
// heading. Without a current attitude it shows the instruments' failure flag instead of a horizon
// that would only look level. Main thread only; keeps nothing between frames but the turn-rate
// average.
class FlightDisplayOverlay {
 public:
  // The records and what the hub derives from them (indicated altitude, true airspeed, filtered
  // vertical speed, track) come from flight; the panel framework, the flight plan, the aircraft profile and
  // the units from services; the flown procedure's target from chart (null: none open).
  FlightDisplayOverlay(Context* context, const Map3DServices& services, const FlightData& flight,
                       std::function<IChart*()> chart);

  // The parts seen through the camera, drawn while the driver's viewport is the panel.
  void drawAttitude(const OverlayFrame& frame);
  // The flat parts over the whole screen, then the panel's separator.
  void drawReadouts(const OverlayFrame& frame);

  // Whether the last frame had a current attitude to show.
  bool showedAttitude() const { return attitudeShown; }
  // Where the last frame drew its tapes and read-out boxes, in screen pixels: labels of the view
  // keep off them.
  const std::vector<irr::core::rect<int>>& instrumentAreas() const { return covered; }
  // Where the last frame drew the aircraft symbol's wings and body, in screen pixels; empty without one.
  const irr::core::rect<int>& symbolArea() const { return symbol; }
  // The texts the last frame wrote, the pitch ladder's numbers among them; not the tapes' scale
  // numbers, which the value boxes are meant to cover.
  size_t shownTextCount() const { return textsUsed; }
  const OverlayText& shownText(size_t index) const { return texts[index]; }

 private:
  // Sizes of the frame.
  struct Layout {
    int x, y, w, h;
    double k, ratio;
    float unit, ladder;
    int fh, margin;
    irr::core::vector2df scale;
  };
  // A tape's frame and its inner rectangle.
  struct Tape {
    irr::core::rect<int> outer;
    irr::core::rect<int> inner;
    int iw() const { return inner.getWidth(); }
    int ih() const { return inner.getHeight(); }
  };

  Layout layoutOf(const OverlayFrame& frame) const;
  // The panels' scalable font, else the context's.
  FlexibleFont* overlayFont() const;
  bool readAttitude();
  void drawHorizonAndLadder(const OverlayFrame& frame, const Layout& l);
  void drawRung(irr::core::vector2di p1, irr::core::vector2di p2, int index, const Layout& l, int width,
                const irr::core::rect<int>& panel);
  void drawDeviations(const Layout& l);
  void drawSymbol(const Layout& l);
  void drawBank(const Layout& l);
  void drawAngleOfAttack(const Layout& l);
  void drawSpeedTape(const OverlayFrame& frame, const Layout& l);
  void drawSpeedBands(const Tape& tape, const TapeScale& scale, double factor, const Layout& l);
  int drawReadoutBox(const irr::core::rect<int>& box, const wchar_t* label, const std::wstring& value,
                     const irr::core::rect<int>& panel);
  void drawAltitudeTape(const OverlayFrame& frame, const Layout& l);
  // The safe altitude's marker beside the tape (off the scale, just outside it); returns its bottom.
  int drawSafeAltitudeMarker(const OverlayFrame& frame, const Tape& tape, const TapeScale& scale, double perMetre,
                             const Layout& l);
  // The value box, the thousands large and the rest small, with its pointer.
  void drawAltitudeReadout(const Tape& tape, int altitude, const Layout& l);
  // The boxes under the tape from `below`: the altimeter setting, the height above the terrain.
  void drawAltimeterSettingAndHeight(const OverlayFrame& frame, const irr::core::rect<int>& outer, int below,
                                     double perMetre, const std::wstring& unitLabel, const Layout& l);
  void drawVerticalSpeedTape(const Layout& l);
  void drawTrackTape(const OverlayFrame& frame, const Layout& l);
  // The track tape's frame: under the aircraft symbol with room for the desired track's box between
  // them, raised where the panel leaves too little room under it.
  Tape trackTape(const Layout& l) const;
  // The side of the aircraft symbol's square: the ladder's width, within the room between the speed
  // and altitude tapes that their value boxes leave.
  static int symbolSide(const Layout& l);
  // The slip ball and the centre and side marks under the track tape.
  void drawSlipMarks(const Tape& tape);
  // The averaged turn rate's arrow and read-out under the tape; returns the read-out's bottom, or
  // without one where its top would be (below the slip marks).
  int drawTurnRate(const Tape& tape, const irr::core::rect<int>& panel);
  // The next waypoint and the remaining distance and time from `top`; returns the box's bottom.
  int drawRouteInfo(IProcedure& procedure, int top, const Layout& l);
  void drawTrackScale(const Tape& tape, double track, double range, int tickTop, const Layout& l);
  void drawBearing(const Tape& tape, double track, double ppd, const Layout& l);
  void drawHeading(const Layout& l);
  void drawAttitudeFlag(const Layout& l);
  // Whether the frame shows the value of the type: a value that is not current is no reading, and
  // what needs it gives way to a failure flag over its tape.
  bool shows(ISensorData::Type type) const;
  void drawTapeFlag(const irr::core::rect<int>& tape, const wchar_t* name);

  Tape verticalTape(irr::core::rect<int> outer, int margin, const Layout& l, bool inset);
  // The height of a tape's title; it is drawn above the inner rectangle (over the top of a tape
  // without inset).
  int titleHeight() const;
  void drawTapeTitle(const Tape& tape, const std::wstring& title);
  // The value box of a tape, sized for the text at large scale up to five digits (a wider value is
  // drawn smaller to fit); returns the box.
  enum class ValueText { CENTRED, CLIPPED, LEFT_TO_CALLER };
  irr::core::rect<int> drawValueBox(const Tape& tape, const std::wstring& text, int fh,
                                    const irr::core::rect<int>& clip, ValueText how);
  void drawTapeTicks(const Tape& tape, const TapeScale& scale, double range, int step, int divisor,
                     const Layout& l);
  void drawBox(ButtonTexture* texture, const irr::core::rect<int>& box, irr::video::SColor colour,
               const irr::core::rect<int>& clip);
  void drawText(const wchar_t* text, const irr::core::rect<int>& box, irr::video::SColor colour, float scale,
                bool centred, const irr::core::rect<int>* clip);
  // A number of a tape's scale, which passes under its value box; not kept among the texts.
  void drawScaleText(const wchar_t* text, const irr::core::rect<int>& box, irr::video::SColor colour, bool centred,
                     const irr::core::rect<int>* clip);
  // Keeps the text of the size, placed in the box as the fonts place it (centred down, and across
  // when centred), as far as the clip lets it.
  void keepText(const wchar_t* text, const irr::core::rect<int>& box, irr::core::dimension2di size, bool centred,
                const irr::core::rect<int>* clip);
  irr::core::dimension2di measure(const wchar_t* text, float scale) const;
  // The scale, made smaller where the text would be wider than the box: no value runs out of its box.
  float fitScale(const wchar_t* text, const irr::core::rect<int>& box, float scale) const;
  void drawPointer(irr::core::vector2di at, irr::core::dimension2di size, float rotation, irr::video::SColor colour);

  // The flight plan, null while there is none.
  IProcedureManager* flownPlan() const;

  Context* context;
  IPageControl* pages;
  IPanelMessages* messages;
  ISharedPanelSettings* shared;
  std::function<IProcedureManager*()> procedures;
  IAircraftManager* aircraft;
  units::UnitConverter* units;
  const FlightData& flight;
  std::function<IChart*()> chart;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  irr::scene::ISceneCollisionManager* collisions;
  FlexibleFont* font = nullptr;

  irr::video::ITexture* whiteAATexture;
  irr::video::ITexture* symbolTexture;
  irr::video::ITexture* roundLineTexture;
  irr::video::ITexture* speedBarTexture;
  irr::video::ITexture* pointerTexture;
  irr::video::ITexture* bankBgTexture;
  irr::video::ITexture* bankArrowTexture;
  irr::video::ITexture* bankArrow2Texture;
  irr::video::ITexture* aoaTextures[7];
  irr::video::ITexture* aoaPointerTexture;
  float aoaAspect = 1;
  float aoaPointerAspect = 1;
  ButtonTexture* rectTexture = nullptr;
  ButtonTexture* labelTexture = nullptr;
  ButtonTexture* label2Texture = nullptr;
  irr::video::SColor pfdColor{0xff808080};

  Matrix3x3 attitude;
  bool attitudeShown = false;
  std::vector<irr::core::rect<int>> covered;
  irr::core::rect<int> symbol;
  // The frame's texts in the first textsUsed slots; the slots keep their room from frame to frame.
  std::vector<OverlayText> texts;
  size_t textsUsed = 0;
  // The time of the frame the read-outs are drawn for.
  uint64_t frameMs = 0;
  TurnRateWindow turnRate;
};

#endif
