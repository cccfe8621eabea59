#ifndef VANTREL_SENSORSETTINGSFORM_H
#define VANTREL_SENSORSETTINGSFORM_H

class Context;
class IModalScreenHost;
class IPanelNotices;
class IniEditor;
class IniFile;

// Runs a sensor factory's settings form over the file until the user closes it or the screen
// changes (which cancels it), drawing at the screens' pace; input goes to the panels (when given)
// and the form. True when the user confirmed it; the form then wrote its section.
bool runSensorSettingsForm(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, IniEditor& form,
                           IniFile* ini);

#endif
