#ifndef VANTREL_PROCEDUREWINDOW_H
#define VANTREL_PROCEDUREWINDOW_H

#include "IProcedureFactory.h"
#include "ProcedureDialogLoop.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <optional>

class Context;
class IChart;
class IChartElement;
class IModalForms;
class IPageFrame;
class IPanelMessages;
class ProcedureLayoutWindow;
class ProcedureManager;
class SearchBoxHandler;
struct SearchBoxElements;

// What the procedure window reads and runs.
struct ProcedureWindowServices {
  Context* context = nullptr;
  IPageFrame* pages = nullptr;
  IPanelMessages* messages = nullptr;
  IModalForms* forms = nullptr;
  ProcedureManager* procedures = nullptr;
  SearchBoxHandler* search = nullptr;
  std::function<IChart*()> chart;
};

// The full-screen dialog in which the pilot adds a procedure to the flight plan: the destination
// search with its recent and nearest lists, distance and bearing, the procedures offered there (or
// at the own position) with a preview, and the buttons Direct (behind the current procedure),
// Intermediate (where the route grows least), Next (the chosen procedure's set-up), Help and Cancel.
// Built from "media/GUI/procedures.gui" (upright screens: "procedures_portrait.gui") each time it
// opens, and again when the screen changes while it is open: the dialog goes on in the new layout
// with what the pilot typed and chose. Main thread only.
//
// The screens that open it (the map, its long-tap menu, the details page, the menu) only ask for
// it; the main loop's pass opens it. Run from within one of them it would be laid out under their
// hold on the screen, and a turn of the screen could then only close it.
class ProcedureWindow {
 public:
  explicit ProcedureWindow(ProcedureWindowServices services);
  ~ProcedureWindow();
  ProcedureWindow(const ProcedureWindow&) = delete;
  ProcedureWindow& operator=(const ProcedureWindow&) = delete;

  // Runs the dialog for the element (null: from the current procedure's target) until the pilot
  // adds a procedure or leaves; true when a procedure was added.
  bool newProcedure(IChartElement* element, int index, bool keepSelection);
  // Asks for the dialog for the chart element of the index (element null: from the current
  // procedure's target); a later ask replaces an earlier one, and one while the dialog runs is dropped.
  void ask(IChartElement* element, int index, bool keepSelection);
  // Runs the dialog asked for, once; its element is read anew by its index, and an index the chart
  // no longer has opens nothing. True when a procedure was added.
  bool openAsked();
  bool isProcedureWindowVisible() const { return visible; }
  // While the dialog runs: its element of the layout id (null for none), and what the search is bound to.
  irr::gui::IGUIElement* getElement(const char* id) const;
  const SearchBoxElements& getSearchElements() const { return *elements; }
  // What each frame draws over the GUI: the chosen offer's preview, unless the help page shows.
  void drawOverGUI();

 private:
  // The dialog's answer to a GUI event: closed, added, or go on.
  int onGUIEvent(const irr::SEvent::SGUIEvent& event);
  int setUpSelectedProcedure();
  bool build();
  ProcedureDialogLoop::Rebuilt rebuild(irr::gui::IGUIElement* focus);

  ProcedureWindowServices services;
  std::unique_ptr<ProcedureLayoutWindow> layout;
  std::unique_ptr<SearchBoxElements> elements;
  irr::core::rect<int> previewBox;
  bool visible = false;
  struct Asked {
    bool withElement = false;
    int index = 0;
    bool keepSelection = false;
  };
  std::optional<Asked> asked;
};

#endif
