#ifndef VANTREL_IINTERMEDIATECHARACTERFILTER_H
#define VANTREL_IINTERMEDIATECHARACTERFILTER_H

// Decides which characters of an element's text an XMLParser keeps. This base keeps every
// character but carriage returns and line feeds, so line breaks in text come only from wrapping.
class IIntermediateCharacterFilter {
 public:
  virtual bool useIntermediateChar(char c) { return c != '\r' && c != '\n'; }
  virtual ~IIntermediateCharacterFilter() = default;
};

#endif
