#ifndef VANTREL_TESTS_MENUPANELROLES_H
#define VANTREL_TESTS_MENUPANELROLES_H

#include "MenuServices.h"
#include "PanelManager.h"

// The menu's services with the panel framework's roles filled in from the manager, as the program
// hands them: its pages, frame and reload, and its parts.
inline MenuServices menuPanelRoles(PanelManager& panels) {
  MenuServices services;
  services.pages = &panels;
  services.pageSet = &panels;
  services.frame = &panels;
  services.reload = &panels;
  services.events = &panels.getBroadcast();
  services.display = &panels.getBroadcast();
  services.messages = &panels.getMessageArea();
  services.forms = &panels.getForms();
  return services;
}

#endif
