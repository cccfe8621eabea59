#ifndef VANTREL_MENUADDRESSES_H
#define VANTREL_MENUADDRESSES_H

// The web pages the menu opens in the browser.
namespace menuaddresses {

// The help list's video tutorials, questions and answers, homepage and support contact, in that order.
constexpr const char* help[] = {
    "https://www.vantrel.example/videos",
    "https://www.vantrel.example/faq",
    "https://www.vantrel.example/",
    "https://www.vantrel.example/support",
};
// Where the sensor unit is sold.
constexpr const char* sensorUnitShop = "https://www.vantrel.example/shop";

}  // namespace menuaddresses

#endif
