#ifndef VANTREL_ILANGUAGEPHRASES_H
#define VANTREL_ILANGUAGEPHRASES_H

#include <string>
#include <vector>

// A table of shown texts by phrase key ("Class::ID"). A text may hold "%s" placeholders for
// arguments. A key the table lacks is asked of the fallback table (whose own fallback is never
// consulted), and is shown as itself when that lacks it too.
class ILanguagePhrases {
 public:
  virtual ~ILanguagePhrases() = default;
  // The text with the arguments in place of its placeholders, in order; an argument beyond the last
  // placeholder goes to the end, further ones are ignored. A missing key gives the key alone.
  virtual std::wstring getPhrase(const std::wstring& key, const std::vector<std::wstring>& arguments,
                                 const ILanguagePhrases* fallback) const = 0;
  // The text up to its first placeholder. The reference points into the table that answered, or is
  // the caller's key: use it at once or copy it.
  virtual const std::wstring& getPhrase(const std::wstring& key, const ILanguagePhrases* fallback) const = 0;
};

#endif
