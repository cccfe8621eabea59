#ifndef VANTREL_JSONOBJECTREADER_H
#define VANTREL_JSONOBJECTREADER_H

#include <cstdint>
#include <string>
#include <vector>

class ArrayValue;
class IRPCValue;
class ObjectValue;

// Reads the members of a JSON object a peer sent by name and strict type: a double only from a
// number written with a fraction or an exponent, an integer only from one written without, a text
// from a string, arrays of one kind of element. A missing member gives the fallback; a member of
// another type (or an array with an element of another kind) gives the fallback too and marks the
// object as malformed, so that the caller can refuse it as a whole.
class JSONObjectReader {
 public:
  explicit JSONObjectReader(const IRPCValue* object);

  // A peer's double as a float: beyond the float range it is the largest float of its sign.
  static float toFloat(double value);

  double real(const char* key, double fallback);
  // The low 32 bits of the integer.
  int32_t integer(const char* key, int32_t fallback);
  std::string text(const char* key, const std::string& fallback);
  std::vector<double> reals(const char* key, const std::vector<double>& fallback);
  std::vector<int32_t> integers(const char* key, const std::vector<int32_t>& fallback);
  // Null when missing or of another type (which marks the object malformed).
  const ObjectValue* object(const char* key);
  const ArrayValue* array(const char* key);
  // The member whatever its type; null when missing.
  const IRPCValue* member(const char* key) const;

  // False when the value was no object or a member had another type.
  bool isWellFormed() const { return wellFormed; }
  // For members the caller checks itself.
  void markMalformed() { wellFormed = false; }

 private:
  const IRPCValue* typed(const char* key, int type);

  const ObjectValue* source;
  bool wellFormed;
};

#endif
