#ifndef VANTREL_AIRPORTLISTDOCUMENT_H
#define VANTREL_AIRPORTLISTDOCUMENT_H

#include <cstddef>
#include <string>

// A large whole JSON document: an array of airport objects (eighteen string members each), made
// from the published airport list that the sample data set is built from, its entries repeated
// until the array holds `count` of them. Empty when the list is missing.
class AirportListDocument {
 public:
  AirportListDocument(const std::string& listPath, size_t count);

  const std::string& text() const { return document; }
  // Why the document is empty, or "".
  const std::string& problem() const { return missing; }

 private:
  std::string document;
  std::string missing;
};

#endif
