#ifndef VANTREL_REEDSOLOMONCODEC_H
#define VANTREL_REEDSOLOMONCODEC_H

#include <memory>
#include <vector>

// A Reed-Solomon decoder over GF(2^m), m ≤ 8, for shortened codes: a word holds the data symbols
// followed by the parity symbols, first symbol the highest-order coefficient, and the `pad` leading
// symbols of the full-length word are implicitly zero and never sent. Decoding only reads the codec,
// so several threads may decode with one codec at once.
class ReedSolomonCodec {
 public:
  static constexpr int UNCORRECTABLE = -1;

  // Null for parameters out of range or a field polynomial that is not primitive.
  static std::unique_ptr<ReedSolomonCodec> create(int symbolBits, int fieldPolynomial, int firstRoot, int primitive,
                                                  int roots, int pad);

  // Symbols sent per word: 2^m − 1 − pad.
  int wordLength() const { return nn - pad; }
  int parityLength() const { return roots; }

  // Corrects the word in place and returns the number of symbols changed, or UNCORRECTABLE with the
  // word left as it was. When `locations` is given it receives the positions (within the sent word)
  // of the symbols found wrong; `erasures` of them may be given as known erasures on entry.
  int decode(unsigned char* word, int* locations = nullptr, int erasures = 0) const;

 private:
  ReedSolomonCodec() = default;
  int modNN(int x) const;
  int syndromes(const unsigned char* word, std::vector<int>& syndrome) const;
  std::vector<int> errorLocator(const std::vector<int>& syndrome, const int* locations, int erasures,
                                int& degree) const;

  int symbolBits = 0;
  int nn = 0;
  std::vector<int> antilog;  // α^i, and 0 at index nn
  std::vector<int> log;      // nn stands for the logarithm of 0
  int roots = 0;
  int firstRoot = 0;
  int primitive = 0;
  int inversePrimitive = 0;  // turns root positions back into symbol positions
  int pad = 0;
};

#endif
