// Names.dat, merged into a name search as the database does (through the checking merge) and read
// whole as a saved trie.

#include "ChartFuzzHome.h"
#include "Trie.h"

#include <memory>

namespace {

struct ShiftingCallback : IIndexCorrectionCallback {
  void OnIndexCorrect(int& corrected, int index) override { corrected = index < 0 ? index : index | 0x1000000; }
  IChartElement* getChartElementWhileLoading(int) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChartFuzzHome& home = chartFuzzHome();
  const std::string path = home.write("ChartData/set/Names.dat", data, size);
  Trie trie;
  trie.insert("EDDF", 1);
  ShiftingCallback callback;
  if (trie.mergeLoad(path, &callback)) {
    trie.getMatching("E", 10);
    trie.createIdentifierList("");
    trie.removeElement(1);
  }
  std::unique_ptr<Trie> loaded(LoadTrie(path));
  if (loaded) loaded->getAllElements();
  return 0;
}
