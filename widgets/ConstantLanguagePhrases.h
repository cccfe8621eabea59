#ifndef VANTREL_CONSTANTLANGUAGEPHRASES_H
#define VANTREL_CONSTANTLANGUAGEPHRASES_H

#include "ILanguagePhrases.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace irr {
namespace io {
class IFileSystem;
}
}  // namespace irr

// A phrase table that does not change once made: each component's built-in English texts
// (a file-static defaultPhrases), or the phrase file of the current language. Texts are split at
// their placeholders when stored, so filling in arguments is plain concatenation.
class ConstantLanguagePhrases : public ILanguagePhrases {
 public:
  using Phrase = std::pair<std::wstring, std::wstring>;

  // Key/text pairs, in order; a later text of a key replaces an earlier one.
  explicit ConstantLanguagePhrases(const std::vector<Phrase>& phrases);
  // The records (key, text) of a phrase file; a file that cannot be opened gives an empty table.
  ConstantLanguagePhrases(irr::io::IFileSystem* fileSystem, const std::string& path);

  std::wstring getPhrase(const std::wstring& key, const std::vector<std::wstring>& arguments,
                         const ILanguagePhrases* fallback) const override;
  const std::wstring& getPhrase(const std::wstring& key, const ILanguagePhrases* fallback) const override;

  size_t size() const { return phrases.size(); }

 private:
  // Only the constructors fill a table: replacing a text later would leave the references that
  // getPhrase handed out dangling.
  // "%s" splits the text; "%" and any other character gives that character ("%%" gives "%").
  void insertPhrase(const std::wstring& key, const std::wstring& text);

  // Text between the placeholders: k placeholders give k + 1 fragments.
  std::unordered_map<std::wstring, std::vector<std::wstring>> phrases;
};

#endif
