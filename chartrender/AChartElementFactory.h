#ifndef VANTREL_ACHARTELEMENTFACTORY_H
#define VANTREL_ACHARTELEMENTFACTORY_H

#include "ChartRenderServices.h"
#include "CustomElementDialog.h"
#include "IChartElement.h"
#include "IChartElementFactory.h"

class Context;

// What the ten factories share: the edit flow around their forms. edit reads the element to be
// changed into the dialog's ini form, sets "Type" to the descriptor word and, for types with one
// position, "Long" and "Lat" to the given position (every digit of it), then lets the type build
// its forms, apply its presets and open its first form, and runs the dialog.
class AChartElementFactory : public IChartElementFactory {
 public:
  void edit(IChart* chart, bool isNew, int index, ChartPosition* position) final;
  const std::string& getStringDescriptor() final { return IChartElement::getDescriptorWord(type); }
  // The dialog edit is running, for whoever drives it from inside its loop; null between calls.
  CustomElementDialog* getOpenDialog() const { return openDialog; }

 protected:
  // placedAtPosition: the type's elements lie at one position, which edit may be given.
  // services: what the element dialog uses of the program.
  AChartElementFactory(Context* context, const ChartRenderServices& services, IChartElement::Type type,
                       bool placedAtPosition);

  // Builds the forms in the dialog, applies the type's presets to its ini form and opens the first
  // form; returns what follows each confirmation.
  virtual CustomElementDialog::Step prepare(CustomElementDialog& dialog) = 0;
  // The count key's value as a count of forms: its leading digits, 0 without any.
  static int formCount(IniFile& ini, const std::string& section, const std::string& key);

  Context* context;
  ChartRenderServices services;

 private:
  const IChartElement::Type type;
  const bool placedAtPosition;
  CustomElementDialog* openDialog = nullptr;
};

#endif
