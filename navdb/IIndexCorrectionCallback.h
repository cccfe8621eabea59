#ifndef VANTREL_IINDEXCORRECTIONCALLBACK_H
#define VANTREL_IINDEXCORRECTIONCALLBACK_H

class IChartElement;

// What an element is given while it is read: turns the indexes stored in the data being read into
// element indexes, and fetches other elements the reader needs.
class IIndexCorrectionCallback {
 public:
  virtual void OnIndexCorrect(int& corrected, int index) = 0;
  // The element with that element index, or null; owned by the database's element cache.
  virtual IChartElement* getChartElementWhileLoading(int index) = 0;
  virtual ~IIndexCorrectionCallback() = default;
};

#endif
