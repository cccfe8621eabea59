#ifndef VANTREL_LAYOUTEDITORSERVICES_H
#define VANTREL_LAYOUTEDITORSERVICES_H

#include <functional>
#include <vector>

class IModalForms;
class IPageFrame;
class IPanelDisplay;
class IPanelFactory;
class IPanelPages;
class IPanelReload;
class MessageArea;

// What the panel layout editor uses of the panel framework while it runs over the running panels;
// each lives as long as the editor and none may be null.
struct LayoutEditorServices {
  IPanelPages* pages = nullptr;      // the page area the edited pages fill
  IPageFrame* frame = nullptr;       // the running panels' events and the layer over the editor
  IPanelDisplay* display = nullptr;  // hides the running panels' GUI and the main menu
  IPanelReload* reload = nullptr;    // makes the panels anew from the confirmed layout
  MessageArea* messages = nullptr;
  IModalForms* forms = nullptr;  // the manual with the editor's help page
  // The factory list, whose positions are the stored FactoryIndex values.
  const std::vector<IPanelFactory*>* factories = nullptr;
  // While locked, pointer events do not reach the running panels.
  std::function<void(bool locked)> lockInput;
};

#endif
