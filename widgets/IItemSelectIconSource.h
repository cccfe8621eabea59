#ifndef VANTREL_IITEMSELECTICONSOURCE_H
#define VANTREL_IITEMSELECTICONSOURCE_H

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The icons of the file and item chooser. The textures belong to the engine's texture cache;
// this record only points at them.
class IItemSelectIconSource {
 public:
  IItemSelectIconSource(irr::video::ITexture* ascending, irr::video::ITexture* descending,
                        irr::video::ITexture* makeDirectory, irr::video::ITexture* file,
                        irr::video::ITexture* folder);
  virtual ~IItemSelectIconSource();

  irr::video::ITexture* getAscendingIcon() const { return ascending; }
  irr::video::ITexture* getDescendingIcon() const { return descending; }
  irr::video::ITexture* getMakeDirectoryIcon() const { return makeDirectory; }
  irr::video::ITexture* getFileIcon() const { return file; }
  irr::video::ITexture* getFolderIcon() const { return folder; }

 private:
  irr::video::ITexture* ascending;
  irr::video::ITexture* descending;
  irr::video::ITexture* makeDirectory;
  irr::video::ITexture* file;
  irr::video::ITexture* folder;
};

#endif
