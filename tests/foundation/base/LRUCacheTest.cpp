/*
 * Checks a cache of bounded size that deletes the pointers it holds when their entries go, and
 * makes room by evicting the entry left unused for longest. Tracked values note their name when
 * destroyed, so a test can see which ones were deleted and in what order. find() returns a pointer
 * to the stored slot, or null on a miss, and a hit also renews the entry.
 */
#include "LRUCache.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// Records its own destruction.
struct Tracked {
  Tracked(std::string name, std::vector<std::string>& destroyed) : name(std::move(name)), destroyed(destroyed) {}
  ~Tracked() { destroyed.push_back(name); }
  std::string name;
  // The list must outlive the values, so the tests declare it before the cache, which is then
  // destroyed first.
  std::vector<std::string>& destroyed;
};

}  // namespace

TEST(LRUCache, EvictsTheLeastRecentlyUsed) {
  std::vector<std::string> destroyed;
  LRUCache<char, Tracked*> cache(2);
  cache.addElement('A', new Tracked("A", destroyed));
  cache.addElement('B', new Tracked("B", destroyed));
  // This lookup makes A the most recently used, so adding C evicts B although A was added earlier.
  ASSERT_NE(cache.find('A'), nullptr);
  cache.addElement('C', new Tracked("C", destroyed));
  EXPECT_EQ(destroyed, std::vector<std::string>{"B"});
  EXPECT_EQ(cache.find('B'), nullptr);
  EXPECT_EQ((*cache.find('A'))->name, "A");
  EXPECT_EQ(cache.size(), 2);
}

TEST(LRUCache, AddingAKeyAgainListsItOnce) {
  std::vector<std::string> destroyed;
  LRUCache<int, Tracked*> cache(3);
  cache.addElement(1, new Tracked("first", destroyed));
  cache.addElement(2, new Tracked("two", destroyed));
  cache.addElement(1, new Tracked("second", destroyed));
  EXPECT_EQ(destroyed, std::vector<std::string>{"first"});
  EXPECT_EQ(cache.size(), 2);
  // The order runs from the oldest use to the newest: adding key 1 again moved it behind 2.
  EXPECT_EQ(cache.getRecency(), (std::list<int>{2, 1}));
  EXPECT_EQ((*cache.find(1))->name, "second");
  // Evictions later take each key once, destroying each value once.
  cache.addElement(3, new Tracked("three", destroyed));
  // The cache is full with 2, 1 and 3. Key 4 evicts 2, and key 5 evicts 1, whose value is by now
  // "second".
  cache.addElement(4, new Tracked("four", destroyed));
  cache.addElement(5, new Tracked("five", destroyed));
  EXPECT_EQ(destroyed, (std::vector<std::string>{"first", "two", "second"}));
  EXPECT_EQ(cache.size(), 3);
}

TEST(LRUCache, StoredNullIsAHitAndLookupsCountMisses) {
  LRUCache<int, int*> cache(4);
  cache.addElement(-2, nullptr);
  // The double pointer keeps two cases apart: a stored null gives a valid slot holding null, a
  // miss gives no slot.
  int** slot = cache.find(-2);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, nullptr);
  EXPECT_EQ(cache.getMissCount(), 0u);
  EXPECT_EQ(cache.find(7), nullptr);
  EXPECT_EQ(cache.getMissCount(), 1u);
}

TEST(LRUCache, ShrinkStepsDownToTheBound) {
  struct Case {
    int size;
    std::vector<int> capacities;
  };
  const Case cases[] = {
      {100000, {90000, 81000, 72900, 65610, 59049, 53144, 47829, 43046, 40000, 40000}},
      {80, {72, 64, 57, 51, 45, 40, 36, 32, 32}},
  };
  for (const Case& c : cases) {
    LRUCache<int, int*> cache(c.size);
    const int bound = static_cast<int>(c.size * 0.4);
    for (const int expected : c.capacities) {
      // Each step takes 0.9 of the capacity and drops the fraction, but stops at the bound. From
      // 80 that is 72, then 64.8 cut to 64, down to the bound of 32; in the large case 43046 would
      // fall to 38741 and is held at 40000.
      cache.shrink(0.9, bound);
      EXPECT_EQ(cache.getCapacity(), expected) << c.size;
    }
  }
}

TEST(LRUCache, ClearKeepsTheCapacityAndNeverFallsBelowOne) {
  std::vector<std::string> destroyed;
  // A requested size of 0 is raised to 1, so the entry added below is kept.
  LRUCache<int, Tracked*> cache(0);
  EXPECT_EQ(cache.getCapacity(), 1);
  cache.addElement(1, new Tracked("kept", destroyed));
  EXPECT_TRUE(destroyed.empty());
  cache.shrink(0.0, 0);
  EXPECT_EQ(cache.getCapacity(), 1);
  cache.clear();
  EXPECT_EQ(destroyed, std::vector<std::string>{"kept"});
  EXPECT_EQ(cache.size(), 0);
  EXPECT_EQ(cache.getCapacity(), 1);
}

TEST(LRUCache, EraseDestroysOneEntryAndGrowthStopsAtItsLimit) {
  std::vector<std::string> destroyed;
  LRUCache<char, Tracked*> cache(1000);
  cache.addElement('A', new Tracked("A", destroyed));
  cache.addElement('B', new Tracked("B", destroyed));
  cache.erase('A');
  // Erasing a key that is not in the cache changes nothing.
  cache.erase('X');
  EXPECT_EQ(destroyed, std::vector<std::string>{"A"});
  EXPECT_EQ(cache.getRecency(), std::list<char>{'B'});
  // The first argument is the wanted capacity, the second the limit: 3000 is cut to 2000. A wish
  // below the present capacity, such as 10, does not shrink the cache.
  cache.grow(1500, 2000);
  EXPECT_EQ(cache.getCapacity(), 1500);
  cache.grow(3000, 2000);
  EXPECT_EQ(cache.getCapacity(), 2000);
  cache.grow(10, 2000);
  EXPECT_EQ(cache.getCapacity(), 2000);
}
