/*
 * Adds only the report kind to the shared base; a copy is rebuilt from the tokens.
 */
#ifndef VANTREL_TAF_H
#define VANTREL_TAF_H

#include "AMetarTafBase.h"

class Taf : public AMetarTafBase {
 public:
  explicit Taf(const ReportLines& lines) : AMetarTafBase(lines) {}

  Type getType() const override { return TAF; }
  IChartElementReport* newCopy() const override { return new Taf(tokens); }
};

#endif
