#ifndef VANTREL_FIFOBUFFER_H
#define VANTREL_FIFOBUFFER_H

#include <vector>

// A fixed number of the newest values: element 0 is the newest, element k the k-th older one.
// A new buffer holds the fill value in every place.
template <typename T>
class FIFOBuffer {
 public:
  FIFOBuffer(int size, const T& fill) : elements(size > 0 ? size : 1, fill) {}

  // The oldest value makes room.
  void push(const T& value) {
    position = position == 0 ? size() - 1 : position - 1;
    elements[position] = value;
  }
  const T& operator[](int k) const { return elements[(position + k) % size()]; }
  int size() const { return static_cast<int>(elements.size()); }

 private:
  std::vector<T> elements;
  int position = 0;
};

#endif
