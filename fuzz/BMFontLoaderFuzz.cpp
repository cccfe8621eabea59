// The BMFont reader on the engine's NULL driver, the font file read from memory and every page image
// an empty file (nothing is read from disk, whatever path the font names). The font is then laid out
// and measured with its own characters and kerning pairs, control characters and codes it cannot hold.
#include "BMFontLoader.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "FuzzEngine.h"
#include "SizedTexture.h"

#include <IFileArchive.h>
#include <IFileSystem.h>
#include <IReadFile.h>
#include <ITexture.h>
#include <irrlicht.h>

#include <climits>
#include <string>

using namespace irr;

namespace {

class EmptyFilesArchive : public io::IFileArchive {
 public:
  explicit EmptyFilesArchive(io::IFileSystem* fileSystem)
      : fileSystem(fileSystem), list(fileSystem->createEmptyFileList("", false, false)) {}
  ~EmptyFilesArchive() override { list->drop(); }

  io::IReadFile* createAndOpenFile(const io::path& name) override {
    return fileSystem->createMemoryReadFile(&nothing, 0, name, false);
  }
  io::IReadFile* createAndOpenFile(u32) override { return nullptr; }
  const io::IFileList* getFileList() const override { return list; }

 private:
  io::IFileSystem* fileSystem;
  io::IFileList* list;
  char nothing = 0;
};


// Made once and kept for the whole run, like the program's own font manager.
struct Engine {
  Engine() {
    device = createFuzzEngine();
    // The engine's file system keeps the archive without taking a reference.
    device->getFileSystem()->addFileArchive(new EmptyFilesArchive(device->getFileSystem()));
    manager = new FlexibleFontManager(device);
    loader = new BMFontLoader(manager);
  }

  IrrlichtDevice* device;
  FlexibleFontManager* manager;
  BMFontLoader* loader;
};

const size_t maxTextParts = 256;

// The font's characters, its kerning pairs, control characters and codes beyond Unicode.
core::stringw textFor(const IFontLoader::Font& font) {
  core::stringw text(L"\t\n\r");
  size_t parts = 0;
  for (auto it = font.chars.getConstIterator(); !it.atEnd() && parts < maxTextParts; it++, ++parts)
    text.append(static_cast<wchar_t>(it->getKey()));
  for (auto it = font.kernings.getConstIterator(); !it.atEnd() && parts < 2 * maxTextParts; it++, ++parts) {
    text.append(static_cast<wchar_t>(it->getKey() >> 32));
    text.append(static_cast<wchar_t>(it->getKey() & 0xffffffff));
  }
  for (const u32 code : {0x110000u, 0x80000000u, 0xffffffffu}) text.append(static_cast<wchar_t>(code));
  return text;
}

void layOut(FlexibleFont& font, const core::stringw& text) {
  const wchar_t* chars = text.c_str();
  for (const int tabSize : {0, 4, INT_MAX}) font.getDimensionWithTabs(chars, tabSize, {0.5f, 3.0f});
  font.getDimension(chars);
  for (const s32 x : {-1, 0, 100, INT_MAX}) font.getCharacterFromPos(chars, x);
  font.calculateOptimalScale(chars, {640, 480});
  for (u32 i = 0; i + 1 < text.size(); ++i) font.getKerningWidth(chars + i + 1, chars + i);
  scene::CMeshBuffer<video::S3DVertex> buffer;
  const core::matrix4 transform;
  font.fillMeshBuffer(buffer, chars, 4, true, video::SColor(255, 255, 255, 255), 0.2f, &transform,
                      video::EMT_SOLID, true, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine;
  io::IReadFile* file = engine.device->getFileSystem()->createMemoryReadFile(
      const_cast<uint8_t*>(data), static_cast<s32>(size), "fonts/fuzz.fnt", false);
  FlexibleFont* font = engine.loader->loadFont(file);
  file->drop();

  layOut(*font, textFor(font->getFontDefintion()));
  SizedTexture page(256, 128);
  IFontLoader::Font& definition = font->getFontDefintion();
  definition.texture = &page;
  convertFontCoords2TexCoords(definition, true);
  definition.texture = nullptr;
  font->drop();
  return 0;
}
