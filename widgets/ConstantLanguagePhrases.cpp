/*
 * Keeps each text as the fragments around its placeholders and joins them with the arguments on
 * lookup. A key that is not found goes to the fallback, which is itself given no further fallback,
 * and without one the key serves as the text.
 */
#include "ConstantLanguagePhrases.h"

#include "UnicodeCfgParser.h"

ConstantLanguagePhrases::ConstantLanguagePhrases(const std::vector<Phrase>& list) {
  for (const Phrase& phrase : list) insertPhrase(phrase.first, phrase.second);
}

ConstantLanguagePhrases::ConstantLanguagePhrases(irr::io::IFileSystem* fileSystem, const std::string& path) {
  UnicodeCfgParser parser(2);
  parser.parseFromUTF8File(fileSystem, path.c_str());
  for (const UnicodeCfgParser::Record& record : parser.getResult()) insertPhrase(record[0], record[1]);
}

void ConstantLanguagePhrases::insertPhrase(const std::wstring& key, const std::wstring& text) {
  std::vector<std::wstring>& fragments = phrases[key];
  fragments.clear();
  std::wstring current;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" at the very end has nothing to escape and stays as text. "%s of %s" becomes "", " of "
    // and "", while "100%" stays one fragment.
    if (text[i] != L'%' || i + 1 == text.size()) {
      current += text[i];
    } else if (text[++i] == L's') {
      fragments.push_back(current);
      current.clear();
    } else {
      current += text[i];
    }
  }
  fragments.push_back(current);
}

std::wstring ConstantLanguagePhrases::getPhrase(const std::wstring& key, const std::vector<std::wstring>& arguments,
                                                const ILanguagePhrases* fallback) const {
  const auto found = phrases.find(key);
  if (found == phrases.end()) return fallback ? fallback->getPhrase(key, arguments, nullptr) : key;
  std::wstring text;
  for (size_t i = 0; i < found->second.size(); ++i) {
    text += found->second[i];
    // A missing argument leaves its placeholder empty.
    if (i < arguments.size()) text += arguments[i];
  }
  return text;
}

const std::wstring& ConstantLanguagePhrases::getPhrase(const std::wstring& key,
                                                       const ILanguagePhrases* fallback) const {
  const auto found = phrases.find(key);
  // There is a first fragment even for an empty text, since insertPhrase adds one after its loop.
  // Without a fallback the result refers to the caller's key, which must then outlive it.
  if (found != phrases.end()) return found->second.front();
  return fallback ? fallback->getPhrase(key, nullptr) : key;
}
