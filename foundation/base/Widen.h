#ifndef VANTREL_WIDEN_H
#define VANTREL_WIDEN_H

#include <locale>
#include <string>

// Widens narrow text byte by byte with the ctype facet of the locale it was built with. Meant for
// text known to be ASCII; UTF-8 goes through utf8.h instead.
template <typename Elem, typename Traits = std::char_traits<Elem>, typename Alloc = std::allocator<Elem> >
class Widen {
 public:
  explicit Widen(const std::locale& locale = std::locale())
      : locale(locale), facet(&std::use_facet<std::ctype<Elem> >(this->locale)) {}

  std::basic_string<Elem, Traits, Alloc> operator()(const std::string& text) const {
    std::basic_string<Elem, Traits, Alloc> out(text.size(), Elem());
    facet->widen(text.data(), text.data() + text.size(), &out[0]);
    return out;
  }

 private:
  std::locale locale;
  const std::ctype<Elem>* facet;
};

#endif
