/*
 * Finds and corrects wrong symbols with table arithmetic: create builds the logarithm tables once,
 * and decode runs syndromes, errorLocator, a root search and the value computation in that order.
 * Products become sums of logarithms reduced by modNN, and additions are XOR. Values switch
 * between plain and logarithmic form along the way; in logarithmic form nn means zero and must be
 * tested for before adding.
 */
#include "ReedSolomonCodec.h"

#include <algorithm>

std::unique_ptr<ReedSolomonCodec> ReedSolomonCodec::create(int symbolBits, int fieldPolynomial, int firstRoot,
                                                           int primitive, int roots, int pad) {
  if (symbolBits < 0 || symbolBits > 8) return nullptr;
  const int size = 1 << symbolBits;
  const int nn = size - 1;
  if (firstRoot < 0 || firstRoot >= size || primitive <= 0 || primitive >= size || roots < 0 || roots >= size) {
    return nullptr;
  }
  // Leaves room for at least one data symbol beside the parity symbols.
  if (pad < 0 || pad >= nn - roots) return nullptr;

  std::unique_ptr<ReedSolomonCodec> codec(new ReedSolomonCodec());
  codec->symbolBits = symbolBits;
  codec->nn = nn;
  codec->antilog.assign(size, 0);
  codec->log.assign(size, 0);
  int reg = 1;
  for (int i = 0; i < nn; ++i) {
    codec->log[reg] = i;
    codec->antilog[i] = reg;
    // Multiplies by α: a shift, then a reduction by the field polynomial when the bit above the
    // symbol is set.
    reg <<= 1;
    if (reg & size) reg ^= fieldPolynomial;
    reg &= nn;
    // A primitive polynomial's powers of α run through every non-zero element before coming back to 1.
    if (reg == 1 && i < nn - 1) return nullptr;
  }
  codec->log[0] = nn;
  codec->antilog[nn] = 0;
  if (reg != 1) return nullptr;

  // Looks through 1, 1 + nn, 1 + 2·nn and so on for a multiple of `primitive`. With nn 255 and
  // `primitive` 2 it stops at 256 and stores 128, as 2·128 is 1 modulo 255.
  int inverse = 1;
  while (inverse % primitive != 0) inverse += nn;
  codec->inversePrimitive = inverse / primitive;
  codec->roots = roots;
  codec->firstRoot = firstRoot;
  codec->primitive = primitive;
  codec->pad = pad;
  return codec;
}

// Reduces modulo nn without dividing: 2^m is 1 modulo nn, so the high bits can be added to the low
// ones. For m = 8, 600 becomes 345, then 1 + 89 = 90. The argument must not be negative.
int ReedSolomonCodec::modNN(int x) const {
  while (x >= nn) {
    x -= nn;
    x = (x >> symbolBits) + (x & nn);
  }
  return x;
}

// The syndromes in log form; the result is non-zero when any syndrome is.
int ReedSolomonCodec::syndromes(const unsigned char* word, std::vector<int>& syndrome) const {
  const int length = wordLength();
  syndrome.assign(roots, word[0]);
  for (int j = 1; j < length; ++j) {
    for (int i = 0; i < roots; ++i) {
      // Horner's rule: the sum so far times this syndrome's root, plus the next symbol. Zero has
      // no logarithm and takes the short branch.
      syndrome[i] = syndrome[i] == 0
                        ? word[j]
                        : word[j] ^ antilog[modNN(log[syndrome[i]] + (firstRoot + i) * primitive)];
    }
  }
  int any = 0;
  for (int& s : syndrome) {
    any |= s;
    s = log[s];
  }
  return any;
}

// Berlekamp–Massey, starting from the erasures' locator; the locator comes back in log form.
std::vector<int> ReedSolomonCodec::errorLocator(const std::vector<int>& s, const int* locations, int erasures,
                                                int& degree) const {
  std::vector<int> lambda(roots + 1, 0), b(roots + 1), t(roots + 1);
  lambda[0] = 1;
  if (erasures > 0) {
    // The exponent is the symbol's power of x in the full-length word: with nn 255 and pad 100,
    // location 0 is power 154.
    lambda[1] = antilog[modNN(primitive * (nn - 1 - (locations[0] + pad)))];
    for (int i = 1; i < erasures; ++i) {
      const int u = modNN(primitive * (nn - 1 - (locations[i] + pad)));
      // Multiplies the locator by one more factor in place. It runs downwards because lambda[j -
      // 1] must still be the old coefficient.
      for (int j = i + 1; j > 0; --j) {
        const int tmp = log[lambda[j - 1]];
        if (tmp != nn) lambda[j] ^= antilog[modNN(u + tmp)];
      }
    }
  }
  for (int i = 0; i <= roots; ++i) b[i] = log[lambda[i]];

  int el = erasures;
  for (int r = erasures + 1; r <= roots; ++r) {
    int discrepancy = 0;
    for (int i = 0; i < r; ++i) {
      if (lambda[i] != 0 && s[r - i - 1] != nn) discrepancy ^= antilog[modNN(log[lambda[i]] + s[r - i - 1])];
    }
    discrepancy = log[discrepancy];
    if (discrepancy == nn) {
      // Multiplies b by x: the rotation moves the last entry to the front, where it is replaced by
      // a zero in logarithmic form.
      std::rotate(b.begin(), b.end() - 1, b.end());
      b[0] = nn;
      continue;
    }
    t[0] = lambda[0];
    for (int i = 0; i < roots; ++i) {
      t[i + 1] = b[i] != nn ? lambda[i + 1] ^ antilog[modNN(discrepancy + b[i])] : lambda[i + 1];
    }
    // The locator has to grow here, and b becomes the old locator divided by the discrepancy. That
    // is why lambda takes over t only afterwards.
    if (2 * el <= r + erasures - 1) {
      el = r + erasures - el;
      for (int i = 0; i <= roots; ++i) b[i] = lambda[i] == 0 ? nn : modNN(log[lambda[i]] - discrepancy + nn);
    } else {
      std::rotate(b.begin(), b.end() - 1, b.end());
      b[0] = nn;
    }
    lambda = t;
  }
  degree = 0;
  for (int i = 0; i <= roots; ++i) {
    lambda[i] = log[lambda[i]];
    if (lambda[i] != nn) degree = i;
  }
  return lambda;
}

// Corrects e errors beside the erasures as long as 2·e + erasures does not exceed `roots`.
// `locations` needs room for `roots` entries whatever `erasures` is, since that many positions may
// be written.
int ReedSolomonCodec::decode(unsigned char* word, int* locations, int erasures) const {
  if (erasures < 0 || erasures > roots || (erasures > 0 && !locations)) return UNCORRECTABLE;
  std::vector<int> s;
  if (syndromes(word, s) == 0) return 0;

  int degree = 0;
  const std::vector<int> lambda = errorLocator(s, locations, erasures, degree);

  // Chien search: the roots of the locator, and the symbol positions they stand for.
  std::vector<int> reg(lambda.begin(), lambda.end()), root, location;
  // k is the symbol position belonging to root i and moves in step with it; when `primitive` is 1,
  // k is i - 1.
  for (int i = 1, k = inversePrimitive - 1; i <= nn && static_cast<int>(root.size()) < degree;
       ++i, k = modNN(k + inversePrimitive)) {
    int q = 1;
    for (int j = degree; j > 0; --j) {
      if (reg[j] == nn) continue;
      // Adding j at each step keeps reg[j] at the logarithm of the term for α^i, so no power is
      // computed afresh.
      reg[j] = modNN(reg[j] + j);
      q ^= antilog[reg[j]];
    }
    if (q != 0) continue;
    root.push_back(i);
    location.push_back(k);
  }
  // Fewer roots than the degree means that the locator fits no correctable pattern.
  if (degree == 0 || static_cast<int>(root.size()) != degree) return UNCORRECTABLE;

  // The error evaluator: syndromes times locator, cut to the locator's degree.
  std::vector<int> omega(degree);
  for (int i = 0; i < degree; ++i) {
    int tmp = 0;
    for (int j = i; j >= 0; --j) {
      if (s[i - j] != nn && lambda[j] != nn) tmp ^= antilog[modNN(s[i - j] + lambda[j])];
    }
    omega[i] = log[tmp];
  }

  // Forney: every value is computed before any is applied, so a failure leaves the word as it was.
  std::vector<int> value(degree, 0);
  for (int j = 0; j < degree; ++j) {
    int numerator = 0;
    for (int i = degree - 1; i >= 0; --i) {
      if (omega[i] != nn) numerator ^= antilog[modNN(omega[i] + i * root[j])];
    }
    // Adding nn keeps the exponent from going negative when firstRoot is 0.
    const int power = antilog[modNN(root[j] * (firstRoot - 1) + nn)];
    int denominator = 0;
    // The locator's derivative: only odd coefficients survive in characteristic 2. For degree 3
    // and 16 roots, i runs 2, 0 and uses lambda[3] and lambda[1].
    for (int i = std::min(degree, roots - 1) & ~1; i >= 0; i -= 2) {
      if (lambda[i + 1] != nn) denominator ^= antilog[modNN(lambda[i + 1] + i * root[j])];
    }
    if (denominator == 0) return UNCORRECTABLE;
    if (numerator != 0) value[j] = antilog[modNN(log[numerator] + log[power] + nn - log[denominator])];
  }
  for (int j = 0; j < degree; ++j) {
    // A location inside the pad is counted but has no symbol to change.
    if (location[j] >= pad) word[location[j] - pad] ^= static_cast<unsigned char>(value[j]);
    if (locations) locations[j] = location[j] - pad;
  }
  return degree;
}
