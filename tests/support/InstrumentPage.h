#ifndef VANTREL_TEST_INSTRUMENTPAGE_H
#define VANTREL_TEST_INSTRUMENTPAGE_H

#include "IniFile.h"

#include <iterator>
#include <map>
#include <string>

// A landscape layout of one page of twelve flight instruments in a grid of four by three, with their
// options: speed, vertical speed, turn, g and slip instruments, a warning lamp, four one-value
// displays (ground speed, altitude, UTC, outside pressure), a text panel on "bat" and a bar panel on
// "cells".
inline IniFile instrumentPage() {
  const struct {
    int factory;
    std::map<std::string, std::string> options;
  } panels[] = {
      {9, {{"speedFallOff", "0.9"}, {"deltaDesc", "20"}}},
      {8, {}},
      {1, {{"DrawText?", "1"}}},
      {11, {}},
      {10, {{"drawText", "1"}}},
      {7, {{"Type", "DEFAULTSENSORS"}}},
      {6, {{"Type", "GROUNDSPEED"}}},
      {6, {{"Type", "ALTITUDE"}}},
      {6, {{"Type", "UTC"}}},
      {6, {{"Type", "PRESSURE_OUTSIDE"}}},
      {19, {{"label", "Bat: "}, {"key", "bat"}}},
      {20, {{"label", "C1,C2,C3"}, {"key", "cells"}}},
  };
  IniFile ini;
  ini.set("", "PanelCount", std::to_string(std::size(panels)));
  for (size_t i = 0; i < std::size(panels); ++i) {
    const std::string s = "P" + std::to_string(i);
    ini.set(s, "FactoryIndex", std::to_string(panels[i].factory));
    ini.set(s, "Page", "0");
    ini.set(s, "Portrait", "0");
    ini.set(s, "ViewPortSX", std::to_string((i % 4) / 4.0));
    ini.set(s, "ViewPortSY", std::to_string((i / 4) / 3.0));
    ini.set(s, "ViewPortTX", std::to_string((i % 4 + 1) / 4.0));
    ini.set(s, "ViewPortTY", std::to_string((i / 4 + 1) / 3.0));
    for (const auto& [key, value] : panels[i].options) ini.set(s, key, value);
  }
  return ini;
}

#endif
