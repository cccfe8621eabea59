#ifndef VANTREL_SLIDINGWINDOW_H
#define VANTREL_SLIDINGWINDOW_H

#include <cstddef>
#include <vector>

// A sequence that grows at the back and is mostly trimmed at the front, kept in one block: entries
// taken from the front leave a gap that the next addition closes once it is half the block, so a
// steady stream allocates nothing and searches run over contiguous memory (unlike a deque, which
// allocates a block per few large entries).
template <typename T>
class SlidingWindow {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  // Invalidates iterators.
  void push_back(const T& item) {
    if (head > 0 && 2 * head >= items.size()) {
      items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
      head = 0;
    }
    items.push_back(item);
  }
  // The entry after the erased one. Taking the first keeps the others where they are.
  iterator erase(iterator item) {
    if (item != begin()) return items.erase(item);
    ++head;
    return begin();
  }

  iterator begin() { return items.begin() + static_cast<std::ptrdiff_t>(head); }
  iterator end() { return items.end(); }
  const_iterator begin() const { return items.begin() + static_cast<std::ptrdiff_t>(head); }
  const_iterator end() const { return items.end(); }
  size_t size() const { return items.size() - head; }
  bool empty() const { return size() == 0; }
  T& back() { return items.back(); }
  const T& back() const { return items.back(); }
  T& operator[](size_t i) { return items[head + i]; }
  const T& operator[](size_t i) const { return items[head + i]; }

 private:
  std::vector<T> items;
  size_t head = 0;
};

#endif
