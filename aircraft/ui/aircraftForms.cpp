/*
 * Builds the forms of an aircraft profile and of its CAN messages and takes over their results.
 * Each form is a text of rows that an IniEditor applies to a section of an IniFile; runForm() runs
 * it and tells whether it was confirmed. Only then is the profile or message read back, so an
 * unconfirmed form changes neither.
 */
#include "aircraftForms.h"

#include "Aircraft.h"
#include "Context.h"
#include "IModalForms.h"
#include "IniEditor.h"
#include "UnicodeCfgParser.h"
#include "aircraftPhrases.h"
#include "convertTo.h"
#include "utf8.h"

namespace {

// A form that ends with the screen's change, as the panels' forms do.
bool runForm(Context* context, IModalForms* forms, IniEditor& editor, IniFile& file) {
  // The lock is held for the whole run and released also when there is no forms object, which
  // counts as not confirmed.
  context->grabResizeLock();
  editor.edit(&file);
  const bool confirmed = forms ? forms->runIniEditor(editor) : false;
  context->dropResizeLock();
  return confirmed;
}

std::wstring row(const wchar_t* key, const wchar_t* phrase, const std::wstring& value, const wchar_t* type) {
  // The value goes in as it is, so the caller must escape text that may hold a comma or semicolon.
  // Key Vs with value 48 gives the key, its phrase, 48 and INT, closed by a semicolon.
  return std::wstring(key) + L"," + aircraftPhrase(phrase) + L"," + value + L"," + type + L";";
}

template <typename T>
std::wstring number(T value) {
  return convertToText<wchar_t>(value);
}

}  // namespace

std::wstring aircraftFormDescriptor(const Aircraft& p) {
  return row(L"Name", L"Aircraft::NAME", escapeForUnicodeCfgParser(convertUtf8ToWString(p.name)), L"STRING") +
         row(L"Vso", L"Aircraft::VSO", number(p.vso), L"INT") + row(L"Vs", L"Aircraft::VS", number(p.vs), L"INT") +
         row(L"Vfe", L"Aircraft::VFE", number(p.vfe), L"INT") + row(L"Vno", L"Aircraft::VNO", number(p.vno), L"INT") +
         row(L"Vne", L"Aircraft::VNE", number(p.vne), L"INT") +
         row(L"Vsse", L"Aircraft::VSSE", number(p.vsse), L"INT") +
         row(L"Vbe", L"Aircraft::VBE", number(p.vbe), L"INT") + row(L"Vbg", L"Aircraft::VBG", number(p.vbg), L"INT") +
         row(L"inverseGlideRatio", L"Aircraft::INV_GLIDE_RATIO", number(p.inverseGlideRatio), L"DOUBLE") +
         row(L"icaoAddress", L"Aircraft::ICAO_ADDRESS", number(p.icaoAddress), L"INT") +
         row(L"callsign", L"Aircraft::CALL_SIGN", escapeForUnicodeCfgParser(convertUtf8ToWString(p.callsign)),
             L"STRING") +
         row(L"isHeli", L"Aircraft::isHeli", p.isHeli ? L"1" : L"0", L"BOOLEAN") +
         row(L"landingPadDiameter", L"Aircraft::landingPadDiameter", number(p.landingPadDiameter), L"DOUBLE") +
         row(L"rotorDiameter", L"Aircraft::rotorDiameter", number(p.rotorDiameter), L"DOUBLE");
}

bool editAircraftProfile(Context* context, IModalForms* forms, Aircraft& profile, IniFile& file,
                         const std::string& section) {
  IniEditor editor(context, section, aircraftFormDescriptor(profile), "AircraftData.hti");
  if (!runForm(context, forms, editor, file)) return false;
  profile.readFromIni(file, section);
  return true;
}

const std::wstring& canMessageFormDescriptor() {
  // Built on the first call and kept. The rows carry fixed defaults, as the message's own values
  // reach the form through the store.
  static const std::wstring descriptor =
      L"name,Name:,,STRING;indName,Indicated Name:,,STRING;id,CAN ID:,,INT;altId,Alternative CAN ID (e.g other "
      L"lane):,-1,INT;type,Type:,FLOAT\\;ULONG,ONE_OF;timeout,Timeout (in seconds):,2,DOUBLE;iv0,Input Value "
      L"1:,0,DOUBLE;ov0,Output Value 1:,0,DOUBLE;iv1,Input Value 2:,0,DOUBLE;ov1,Output Value "
      L"2:,0,DOUBLE;comment,Comment:,,STRING;";
  return descriptor;
}

// The form works on a store of its own; the comment row is not part of the message.
bool editCanMessage(Context* context, IModalForms* forms, Aircraft& profile, const std::string& name) {
  CanMessage message;
  // A copy is edited, so the list stays untouched until the form is confirmed; an unknown name
  // starts from a default message.
  if (const CanMessage* existing = profile.getCanMessages().find(name)) message = *existing;
  IniFile form;
  message.save(form, "");
  IniEditor editor(context, "", canMessageFormDescriptor(), nullptr);
  if (!runForm(context, forms, editor, form)) return false;
  message.load(form, "");
  // The old name is passed to find the entry, since the form may have changed the name inside the
  // message.
  profile.getCanMessages().replace(name, message);
  return true;
}

bool editNewCanMessage(Context* context, IModalForms* forms, Aircraft& profile) {
  // No message has a free name, so editCanMessage() starts a blank one.
  return editCanMessage(context, forms, profile, profile.getCanMessages().freeName());
}
