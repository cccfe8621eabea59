#ifndef VANTREL_AGGREGATABLEGUIELEMENTADAPTER_H
#define VANTREL_AGGREGATABLEGUIELEMENTADAPTER_H

#include "IAggregatableGUIElement.h"

#include <EGUIAlignment.h>

// Lets a plain engine element (or a whole sub-tree) stand in an aggregate container: the adapter
// claims the space and the engine element, its child, always fills it.
class AggregatableGUIElementAdapter : public IAggregatableGUIElement {
 public:
  // element: adopted as a child (taken from its former parent); null, or the adapter itself, for
  // none.
  AggregatableGUIElementAdapter(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace,
                                irr::f32 aspectRatio, bool maintainAspectRatio, irr::gui::IGUIElement* element,
                                bool activable, irr::s32 id, void* data, irr::gui::IGUIElement* parent,
                                const irr::core::rect<irr::s32>& rectangle);

  // Every child is made to fill the adapter.
  void updateAbsolutePosition() override;
};

// Each makes an engine element of its kind, with the given id, wrapped in a new adapter (id 0,
// under the GUI root until a container takes it); getFirstGUIElementChild gives the element back.
AggregatableGUIElementAdapter* addAggregatableStaticText(irr::gui::IGUIEnvironment* environment, const wchar_t* text,
                                                         irr::gui::EGUI_ALIGNMENT horizontal,
                                                         irr::gui::EGUI_ALIGNMENT vertical,
                                                         irr::f32 recommendedSpace);
AggregatableGUIElementAdapter* addAggregatableButton(irr::gui::IGUIEnvironment* environment, const wchar_t* text,
                                                     irr::f32 recommendedSpace, irr::s32 id);
AggregatableGUIElementAdapter* addAggregatableEditBox(irr::gui::IGUIEnvironment* environment, const wchar_t* text,
                                                      irr::f32 recommendedSpace, bool border, irr::s32 id);
AggregatableGUIElementAdapter* addAggregatableCheckBox(irr::gui::IGUIEnvironment* environment, const wchar_t* text,
                                                       bool checked, irr::f32 recommendedSpace, irr::s32 id);
AggregatableGUIElementAdapter* addAggregatableComboBox(irr::gui::IGUIEnvironment* environment,
                                                       irr::f32 recommendedSpace, irr::s32 id);
AggregatableGUIElementAdapter* addAggregatableListBox(irr::gui::IGUIEnvironment* environment,
                                                      irr::f32 recommendedSpace, irr::s32 id);

// The first child, or null for a null element or one without children.
irr::gui::IGUIElement* getFirstGUIElementChild(irr::gui::IGUIElement* element);

#endif
