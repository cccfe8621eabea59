#ifndef VANTREL_CALLBACKFORCUSTOMS_H
#define VANTREL_CALLBACKFORCUSTOMS_H

#include "IIndexCorrectionCallback.h"

class IChart;

// The callback of a custom element while it is filled from its ini form: its indexes are element
// indexes already.
class CallbackForCustoms : public IIndexCorrectionCallback {
 public:
  explicit CallbackForCustoms(IChart* chart) : chart(chart) {}

  void OnIndexCorrect(int& corrected, int index) override { corrected = index; }
  IChartElement* getChartElementWhileLoading(int index) override;

 private:
  IChart* chart;
};

#endif
