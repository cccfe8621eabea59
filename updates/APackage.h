#ifndef VANTREL_APACKAGE_H
#define VANTREL_APACKAGE_H

#include <cstdint>
#include <map>
#include <string>

class IniFile;

// A downloadable package as its description says: a group naming other packages (MetaPackage) or
// a leaf listing files with their checksums and the mirrors they come from (LeafPackage). A
// description is the unnamed section of one ini text; list values join their entries with '$'.
// What one kind does not have, it answers empty (no child, no mirror, no file).
class APackage {
 public:
  // Stored as a word under Type.
  enum Type { TERRAIN = 0, BACKGROUND = 1, DATA = 2, META = 3 };

  virtual ~APackage() = default;
  APackage(const APackage&) = delete;
  APackage& operator=(const APackage&) = delete;

  const std::string& getName() const { return name; }
  uint32_t getVersion() const { return version; }
  Type getType() const { return type; }
  const std::string& getVendor() const { return vendor; }
  APackage* getParent() const { return parent; }
  void setParent(APackage* group) { parent = group; }
  uint64_t getDownloadSize() const { return size; }
  // The bytes the installed package takes: size × sizeMult.
  uint64_t getRequiredSpace() const { return size * sizeMult; }

  virtual APackage* getChild(unsigned index) const;
  virtual unsigned getChildrenCount() const;
  virtual std::string getMirror(unsigned index) const;
  virtual std::string getPrefixForMirror(unsigned index) const;
  virtual unsigned getMirrorCount() const;
  // The file name with the package's suffix.
  virtual std::string getFileName(unsigned index) const;
  virtual std::string getChecksum(unsigned index) const;
  virtual unsigned getFileNameCount() const;
  // Whether the description's paired lists match; a package that fails is not to be downloaded.
  virtual bool isConsistent() const { return true; }

  // Replaces every field with the stored one (absent keys give empty texts and zeros).
  virtual void readFromIni(const IniFile& ini);
  // Writes the keys into the unnamed section; the caller saves the file.
  virtual void writeToIni(IniFile& ini) const;
  // Resolves the names of a group's children in the set of packages.
  virtual void link(const std::map<std::string, APackage*>& packages);

 protected:
  APackage() = default;

 private:
  std::string name;
  uint32_t version = 0;
  Type type = TERRAIN;
  APackage* parent = nullptr;
  std::string vendor;
  uint64_t size = 0;
  uint64_t sizeMult = 0;
};

#endif
