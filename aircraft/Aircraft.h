#ifndef VANTREL_AIRCRAFT_H
#define VANTREL_AIRCRAFT_H

#include "AEngineSensorIndication.h"
#include "CanMessageList.h"
#include "IAircraft.h"
#include "IniFile.h"

#include <memory>
#include <string>
#include <vector>

class ICheckListEditor;

// One aircraft profile of the pilot: name, V-speeds, glide ratio, helicopter data, the identity
// that tells the own aircraft among traffic, its checklists, the 22 engine channels of the sensor
// unit and the CAN messages that feed engine values. It lives as a section of data/aircrafts.ini
// together with the sections "<engineSensorLink>.<channel>" and "<engineSensorLink>.CAN<i>"; a
// section without a link gets a fresh one and the standard engine set when it is read. Main
// thread only.
class Aircraft : public IAircraft {
 public:
  static constexpr unsigned CHANNEL_COUNT = 22;
  // More CAN messages than this are not read: a damaged count must not make millions.
  static constexpr unsigned MAX_CAN_MESSAGES = 256;

  // A new profile with the defaults of the profile form, a fresh link, no checklists and no CAN
  // messages; nothing is written anywhere.
  Aircraft();
  // A profile read from the section (which may add sections to the file, see readFromIni).
  Aircraft(IniFile& file, const std::string& section);

  // Every field from the section; missing keys read as 0 or empty (diameters 14 and 7). Without a
  // link the profile takes a fresh one and the standard engine set is copied into the file under
  // it, with canMsgCount; the file is not saved.
  void readFromIni(IniFile& file, const std::string& section);
  // The profile's keys and its CAN message sections (the channel sections are the forms').
  void writeToIni(IniFile& file, const std::string& section) const;

  // "<link>.<ini name>" of channel index (below CHANNEL_COUNT).
  std::string getSectionForEngineSensorIndication(unsigned index) const;
  // A1 to A12, T1 to T8, C1, C2, in this order.
  const std::vector<std::unique_ptr<AEngineSensorIndication>>& getChannels() const { return channels; }
  AEngineSensorIndication* getChannel(int index) const;

  CanMessageList& getCanMessages() { return canMessages; }
  const CanMessageList& getCanMessages() const { return canMessages; }
  double getCANValue(const CAN_Data* data, const std::string& message, const std::wstring** indicatedName) {
    return canMessages.getValue(data, message, indicatedName);
  }

  // Where editCheckList shows a checklist; without one nothing is edited.
  void setCheckListEditor(ICheckListEditor* editor) { checkListEditor = editor; }

  // IAircraft.
  std::string getName() override { return name; }
  GlidePerformance getGlidePerformance() override;
  int getCheckListCount() override { return static_cast<int>(checkLists.size()); }
  const CheckList& getCheckList(int i) override { return checkLists.at(static_cast<size_t>(i)); }
  int createCheckList() override;
  bool editCheckList(int i) override;
  void removeCheckList(int i) override;
  int getVno() override { return vno; }
  VSpeeds getVSpeeds() override;

  std::string name;
  // Knots; -1 where the speed does not apply.
  int vso = 55;
  int vs = 58;
  int vfe = 105;
  int vno = 145;
  int vne = 200;
  int vsse = -1;
  int vbe = -1;
  int vbg = -1;
  double inverseGlideRatio = -1.0;
  bool isHeli = false;
  // The 24-bit address in decimal; -1 for none.
  int icaoAddress = -1;
  std::string callsign;
  // Metres.
  double landingPadDiameter = 14.0;
  double rotorDiameter = 7.0;
  std::string engineSensorLink;
  std::vector<CheckList> checkLists;

 private:
  void createChannels();
  void provisionEngineSet(IniFile& file, const std::string& section);
  void readCanMessages(const IniFile& file, const std::string& section);

  std::vector<std::unique_ptr<AEngineSensorIndication>> channels;
  CanMessageList canMessages;
  ICheckListEditor* checkListEditor = nullptr;
};

#endif
