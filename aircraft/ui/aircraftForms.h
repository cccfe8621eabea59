#ifndef VANTREL_AIRCRAFTFORMS_H
#define VANTREL_AIRCRAFTFORMS_H

#include <string>

class Aircraft;
class Context;
class IniFile;
class IModalForms;

// The settings forms of a profile and of its CAN messages, each run modally (a change of the
// screen size closes it unconfirmed). Nothing is saved to disk.

// The profile form's rows with the profile's values; the texts escaped, so that a "," or ";" in a
// name or call sign stays in its row.
std::wstring aircraftFormDescriptor(const Aircraft& profile);
// Edits the profile's section of the file (values there win over the profile's); when confirmed the
// profile reads its section again.
bool editAircraftProfile(Context* context, IModalForms* forms, Aircraft& profile, IniFile& file,
                         const std::string& section);

// The CAN message form's rows.
const std::wstring& canMessageFormDescriptor();
// Edits the message of that name, or a new one (with an empty name) when no message has it; when
// confirmed the message takes its place in the list (or the end), found under its edited name.
bool editCanMessage(Context* context, IModalForms* forms, Aircraft& profile, const std::string& name);
// A new message, under the first free name of "new", "new2", ...
bool editNewCanMessage(Context* context, IModalForms* forms, Aircraft& profile);

#endif
