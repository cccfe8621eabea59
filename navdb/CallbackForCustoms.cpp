/*
 * Passes element lookups of a loading custom element to the chart.
 */
#include "CallbackForCustoms.h"

#include "IChart.h"

IChartElement* CallbackForCustoms::getChartElementWhileLoading(int index) { return chart->getChartElement(index); }
