/*
 * Reads a gauge's options from its layout section and describes the form that edits them. load()
 * and descriptor() meet only through the section's keys, so a key renamed in one must be renamed
 * in the other; the limit keys come from one table for both. The profile serves just the choice of
 * channels and messages: without one load() finds no channel and the form offers only None for
 * them.
 */
#include "EngineIndicatorSettings.h"

#include "Aircraft.h"
#include "UnicodeCfgParser.h"
#include "iniSection.h"
#include "utf8.h"

// In the order of Style, since load() casts the index to it; the same words stand in the form's
// style row.
const char* const EngineIndicatorSettings::styleNames[4] = {"round", "horizontal", "vertical", "text"};
const char* const EngineIndicatorSettings::limitKeys[LIMIT_COUNT] = {"green", "firstYellow", "secondYellow", "firstRed",
                                                                     "secondRed"};
const wchar_t* const EngineIndicatorSettings::limitNames[LIMIT_COUNT] = {L"Green", L"First Yellow", L"Second Yellow",
                                                                         L"First Red", L"Second Red"};
const irr::video::SColor EngineIndicatorSettings::arcColors[LIMIT_COUNT] = {0xFF00FF00, 0xFFFFFF00, 0xFFFFFF00,
                                                                            0xFFFF0000, 0xFFFF0000};
const irr::video::SColor EngineIndicatorSettings::greyColor(0xFF606060);

namespace {

// The leading number of the stored text, as a stream reads it; 0 for none.
double number(const IniFile& ini, const std::string& section, const std::string& key, double missing) {
  return getFromIniSection(ini, section, key, missing);
}

}  // namespace

void EngineIndicatorSettings::load(const IniFile& ini, const std::string& section, const Aircraft* aircraft) {
  minimum = number(ini, section, "limits.minimum", 0.0);
  maximum = number(ini, section, "limits.maximum", 4.0);
  roundTo = number(ini, section, "roundTo", 0.0);
  const std::string& styleText = ini.get(section, "style");
  // Kept when the stored text is none of the four names.
  style = ROUND;
  for (int i = 0; i < 4; ++i) {
    if (styleText == styleNames[i]) style = static_cast<Style>(i);
  }
  for (int i = 0; i < LIMIT_COUNT; ++i) {
    const std::string key = limitKeys[i];
    arcs[i].start = number(ini, section, key + ".start", 0.0);
    arcs[i].end = number(ini, section, key + ".end", 0.0);
    arcs[i].used = getFromIniSection(ini, section, key + ".used", false);
  }
  // Cleared first so that a second load does not keep the old channel. The search ends at the
  // first match, so of two channels with the same input name the earlier one counts; an unmatched
  // name leaves -1.
  channelIndex = -1;
  const std::wstring input = convertUtf8ToWString(ini.get(section, "input"));
  const size_t channels = aircraft ? aircraft->getChannels().size() : 0;
  for (size_t i = 0; i < channels && channelIndex < 0; ++i) {
    if (aircraft->getChannels()[i]->getInterfaceName() == input) channelIndex = static_cast<int>(i);
  }
  canName = ini.get(section, "canName");
}

std::wstring EngineIndicatorSettings::descriptor(const Aircraft* aircraft) {
  std::wstring inputs;
  std::wstring messages = L"None";
  if (aircraft) {
    // Choices within a row are parted by an escaped semicolon, since a bare one ends the row. Each
    // input brings its own separator after it, so A and B are followed directly by the closing
    // None.
    for (const auto& channel : aircraft->getChannels()) inputs += channel->getInterfaceName() + L"\\;";
    for (const CanMessage& message : aircraft->getCanMessages().getMessages())
      messages += L"\\;" + escapeForUnicodeCfgParser(message.wideName);
  }
  std::wstring text = L"style,Style:,round\\;horizontal\\;vertical\\;text,ONE_OF;"
                      L"input,Data Source: Aircraft Setup," + inputs + L"None,ONE_OF;"
                      L"canName,CAN message (preferred if available):," + messages + L",ONE_OF;"
                      L"roundTo,Round value to:,0,DOUBLE;limits.minimum,Minimum Value:,0,DOUBLE;"
                      L"limits.maximum,Maximum Value,,DOUBLE;";
  for (int i = 0; i < LIMIT_COUNT; ++i) {
    const std::wstring key = convertUtf8ToWString(limitKeys[i]);
    const std::wstring label = limitNames[i];
    text += key + L".used,Enable " + label + L" Arc,0,BOOLEAN;";
    text += key + L".start," + label + L" Arc Start:,,DOUBLE;";
    text += key + L".end," + label + L" Arc End:,,DOUBLE;";
  }
  return text;
}
