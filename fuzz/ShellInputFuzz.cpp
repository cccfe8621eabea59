// What the application shell reads from outside, chosen by the first byte:
//   0  the byte stream of the hardware input box, split into sentences and turned into key, mouse
//      and GUI events on a NULL-driver screen of buttons, edit boxes of every kind and a list;
//   1  the brightness sentence: for any level, what is sent reads back as that level with a valid
//      checksum;
//   2  stored factory positions: a configuration text whose sections name factories by position;
//      a position names a slot only when the slot sits at exactly that position;
//   3  the command line (arguments split at zero bytes) and desktopConfig.ini (the same bytes): a
//      window that is made has a size from 1 to the largest side, and a flag of 0 or 1 only.
#include "FactoryOrders.h"
#include "FuzzEngine.h"
#include "FuzzSupport.h"
#include "IAdditionalParser.h"
#include "IniFile.h"
#include "NMEAEventParser.h"
#include "NMEASentenceFramer.h"
#include "WindowSettings.h"
#include "brightnessSentence.h"

#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace irr;

namespace {

void buildScreen(gui::IGUIEnvironment* env) {
  gui::IGUIWindow* window = env->addWindow(core::recti(50, 50, 600, 450), false, L"w");
  env->addButton(core::recti(10, 30, 100, 60), window);
  s32 y = 70;
  for (s32 id : {-1, -2, -3, -4, -5, -6, -7}) {
    env->addEditBox(L"a1", core::recti(10, y, 200, y + 25), true, window, id);
    y += 30;
  }
  gui::IGUIListBox* list = env->addListBox(core::recti(220, 30, 400, 200), window, -1, true);
  for (int i = 0; i < 5; ++i) list->addItem(L"item");
  env->addButton(core::recti(620, 10, 700, 40));
}

void knobBoxStream(const uint8_t* data, size_t size) {
  gui::IGUIEnvironment* env = sharedFuzzEngine()->getGUIEnvironment();
  buildScreen(env);
  NMEAEventParser events(sharedFuzzEngine(), env, nullptr);
  NMEASentenceFramer framer;
  framer.setAdditionalParser(&events);
  for (size_t i = 0; i < size; ++i) framer.doStep(static_cast<char>(data[i]));
  env->clear();
}

class SentenceCheck : public IAdditionalParser {
 public:
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override {
    if (fields.size() == 2 && fields[0] == "BRLED" && checksumOk) level = std::atoi(std::string(fields[1]).c_str());
    return true;
  }
  int level = -1;
};

void brightnessSentence(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string sentence = createBRLED(data[0]);
  SentenceCheck check;
  NMEASentenceFramer framer;
  framer.setAdditionalParser(&check);
  for (char c : sentence) framer.doStep(c);
  if (check.level != data[0]) fuzzFailure("a brightness sentence that does not read back");
}

void checkPosition(FactoryList list, const std::string& stored) {
  const FactorySlot* slot = slotOfStoredIndex(list, stored);
  if (!slot) return;
  errno = 0;
  const long position = std::strtol(stored.c_str(), nullptr, 10);
  if (errno != 0 || slot->key != position) fuzzFailure("a stored position naming another slot");
}

void storedFactoryPositions(const uint8_t* data, size_t size) {
  IniFile config;
  config.setFromString(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i);
    checkPosition(FactoryList::SENSOR, config.get("S" + n, "FactoryIndex"));
    checkPosition(FactoryList::PANEL, config.get("P" + n, "FactoryIndex"));
    checkPosition(FactoryList::FORWARDER, config.get("F" + n, "ForwarderFactory"));
    checkPosition(FactoryList::PROCEDURE, config.get("R" + n, "Type"));
    checkPosition(FactoryList::SENSOR_DATA, config.get("D" + n, "Type"));
  }
}

bool sideInRange(u32 side) { return side >= 1 && side <= maxWindowSide; }

void windowSettings(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"vantrel"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size() && words.size() < 6;) {
    const size_t end = std::min(text.find('\0', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const int argc = static_cast<int>(argv.size());
  WindowSettings settings;
  const CommandLine outcome = readCommandLine(argc, argv.data(), settings);
  if (outcome == CommandLine::Run && argc != 1) {
    if (!sideInRange(settings.size.Width) || !sideInRange(settings.size.Height)) fuzzFailure("a window size out of range");
    if (argc == 4 && std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0) fuzzFailure("a bad full-screen flag");
  }
  if (outcome == CommandLine::Help && argc != 2) fuzzFailure("help among other arguments");
  IniFile config;
  config.setFromString(text.c_str(), text.size());
  readDesktopConfig(config, settings);
  if (!sideInRange(settings.fallbackSize.Width) || !sideInRange(settings.fallbackSize.Height)) {
    fuzzFailure("a fallback size out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0: knobBoxStream(data + 1, size - 1); break;
    case 1: brightnessSentence(data + 1, size - 1); break;
    case 2: storedFactoryPositions(data + 1, size - 1); break;
    default: windowSettings(data + 1, size - 1); break;
  }
  return 0;
}
