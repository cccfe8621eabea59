#ifndef VANTREL_FINDANYOF_H
#define VANTREL_FINDANYOF_H

// The scan that stream parsers run over the plain bytes between their special ones: sixteen bytes
// at a time where the processor allows, so a long run costs a fraction of a comparison per byte.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first byte in [p, end) that is one of `wanted`, or end.
template <char... wanted>
inline const char* findAnyOf(const char* p, const char* end) {
  static_assert(sizeof...(wanted) > 0, "at least one byte to find");
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted)))), ...);
    const int mask = _mm_movemask_epi8(hits);
    if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (p < end && ((*p != wanted) && ...)) ++p;
  return p;
}

template <char... wanted>
inline const unsigned char* findAnyOf(const unsigned char* p, const unsigned char* end) {
  const char* begin = reinterpret_cast<const char*>(p);
  return p + (findAnyOf<wanted...>(begin, reinterpret_cast<const char*>(end)) - begin);
}

#endif
