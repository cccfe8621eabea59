#ifndef VANTREL_RUNSETTINGSFORM_H
#define VANTREL_RUNSETTINGSFORM_H

class CommonIniEditor;
class Context;
class IModalScreenHost;
class IPanelNotices;

// Runs a settings form that is open (edit was called) in the standard modal loop until it closes or
// the engine device stops: every input event goes to the panels' help page and to the form, the
// system step of `screenHost` runs and paces the loop (a pending screen change cancels the form),
// and a pass whose frame gate opens draws the GUI and the on-screen keyboard over grey. With
// `panelLayer` the panels' layer above the GUI is drawn too; the sensors run on in the system step,
// as in every modal loop. Returns whether the user confirmed the form.
bool runSettingsForm(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, CommonIniEditor& form,
                     bool panelLayer = false);

#endif
