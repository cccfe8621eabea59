#ifndef VANTREL_PROGRESSPAGEALONE_H
#define VANTREL_PROGRESSPAGEALONE_H

class IPanelDisplay;
class IProgressOutput;

// A long job's progress page shown alone: the other GUI, the panels' GUI and the main menu (its
// windows closed) are hidden while the job runs; afterwards the menu and the other GUI come back and
// the page goes. Either may be null.
void showProgressPageAlone(IProgressOutput* page, IPanelDisplay* panels);
void endProgressPageAlone(IProgressOutput* page, IPanelDisplay* panels);

#endif
