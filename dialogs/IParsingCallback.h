#ifndef VANTREL_IPARSINGCALLBACK_H
#define VANTREL_IPARSINGCALLBACK_H

class XMLParser;

// Receives the elements an XMLParser reads. During both tag calls the element concerned is the
// parser's getCurrentDOM(); it is released right after OnCloseTag.
class IParsingCallback {
 public:
  virtual void OnOpenTag(XMLParser* parser) = 0;
  // The current element is null for a closing tag while no element was open.
  virtual void OnCloseTag(XMLParser* parser) = 0;
  virtual void OnFinishFile(XMLParser* parser) {}
  virtual void OnFinishAll(XMLParser* parser) {}
  virtual ~IParsingCallback() = default;
};

#endif
