#ifndef VANTREL_RADIOMODEWINDOW_H
#define VANTREL_RADIOMODEWINDOW_H

#include "LayoutWindow.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>

class CMBox;
class Context;
class IRadioManager;
class IPageFrame;
class IPanelMessages;
class ISensorHubControl;
struct MenuServices;

// The radio-mode window of media/GUI/radios.gui (F6): the use of the radio receivers (off, ADS-B on
// 1090 and 978 MHz, ILS localizer and glideslope) and the localizer frequency. Whenever it closes the
// choice is applied to the active radio manager; the pilot is told of a switch only when it happens.
class RadioModeWindow {
 public:
  // Takes the sensor hub and the panel manager of services.
  RadioModeWindow(Context* context, const MenuServices& services, const irr::core::rect<int>& area);

  irr::gui::IGUIWindow* getWindow() const { return layout.getWindow(); }
  // The window's place, fitted to the layout's ratio.
  const irr::core::rect<int>& getPlace() const { return place; }
  // Shows the receivers' present use; false without a radio manager or receivers.
  bool open();
  // Applies the chosen mode (the window is hidden first by its caller).
  void updateRadios();
  // True when the event came from one of its elements (only while shown). help shows the help page
  // and answers false when the screen was rebuilt meanwhile; result then is false too.
  bool processEvent(const irr::SEvent::SGUIEvent& event, const std::function<bool()>& help, bool& result);
  LayoutWindow& getLayout() { return layout; }
  CMBox* getErrorBox() const { return errorBox; }

 private:
  IRadioManager* radios() const;
  void tell(const std::wstring& text);

  Context* context;
  ISensorHubControl* sensors;
  IPanelMessages* messages;
  IPageFrame* pages;
  LayoutWindow layout;
  irr::core::rect<int> place;
  CMBox* errorBox = nullptr;
};

#endif
