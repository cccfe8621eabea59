#ifndef VANTREL_ALLOCATIONCOLLECTOR_H
#define VANTREL_ALLOCATIONCOLLECTOR_H

#include "IAllocationCollector.h"
#include "diagnostics.h"

#include <list>
#include <mutex>

// Recycles allocations between uses: get takes one given back before, or makes a new one (and
// counts how often it had to); giveBack keeps one for the next get, without a limit, until clear.
// The mutex guards only the list and the counter. The deriving class makes and frees the elements.
template <typename T>
class ACollector : public IAllocationCollector<T> {
 public:
  T* get() {
    std::unique_lock<std::mutex> lock(mutex);
    if (freeList.empty()) {
      const int count = ++counter;
      lock.unlock();
      diag("%s counter: %i\n", name, count);
      return create();
    }
    T* element = freeList.front();
    freeList.pop_front();
    lock.unlock();
    return element ? element : create();
  }
  void giveBack(T* element) {
    std::lock_guard<std::mutex> lock(mutex);
    freeList.push_back(element);
  }
  void clear() override {
    std::lock_guard<std::mutex> lock(mutex);
    for (T* element : freeList) destroy(element);
    freeList.clear();
  }
  // How often get found nothing to reuse.
  int getCounter() {
    std::lock_guard<std::mutex> lock(mutex);
    return counter;
  }
  size_t heldCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return freeList.size();
  }

 protected:
  explicit ACollector(const char* name) : name(name) {}
  ~ACollector() override = default;
  virtual T* create() = 0;
  virtual void destroy(T* element) = 0;
  const char* const name;

 private:
  std::mutex mutex;
  std::list<T*> freeList;
  int counter = 0;
};

// Arrays of N elements of T.
template <typename T, size_t N>
class ArrayAllocationCollector : public ACollector<T> {
 public:
  explicit ArrayAllocationCollector(const char* name) : ACollector<T>(name) {}
  ~ArrayAllocationCollector() override { this->clear(); }

 protected:
  T* create() override {
    diag("%s create Array\n", this->name);
    return new T[N];
  }
  void destroy(T* element) override { delete[] element; }
};

// Single objects of T.
template <typename T>
class ObjectAllocationCollector : public ACollector<T> {
 public:
  explicit ObjectAllocationCollector(const char* name) : ACollector<T>(name) {}
  ~ObjectAllocationCollector() override { this->clear(); }

 protected:
  T* create() override {
    diag("%s create Object\n", this->name);
    return new T();
  }
  void destroy(T* element) override { delete element; }
};

#endif
