/*
 * Checks how SensorConfigOverrides groups registered profiles under section titles and that it
 * owns them. Titles and profiles are registered in one sequence, so the order of the calls alone
 * decides which section a profile belongs to. CountedProfile counts its deletions in an integer of
 * the test, which shows when the list lets its profiles go.
 */
#include "SensorConfigOverrides.h"

#include "IConfigOverride.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A profile that says when it is deleted.
class CountedProfile : public IConfigOverride {
 public:
  // The counter is written in the destructor, so it must outlive the list that holds the profile.
  CountedProfile(std::wstring name, int* deleted) : name(std::move(name)), deleted(deleted) {}
  ~CountedProfile() override { ++*deleted; }
  std::wstring getName() override { return name; }

  std::wstring name;
  int* deleted;
};

// The chooser's sections as registered: a title opens a section at the next profile; `P` adds one.
TEST(SensorConfigOverrides, ASectionHoldsTheProfilesUpToTheNextTitle) {
  // Profiles registered before the first title belong to no section, so "PTP" has one section of
  // size 1 and "PP" has none. Two titles in a row leave the first section empty, and a title at
  // the end opens an empty one.
  const struct {
    const char* registered;
    std::vector<unsigned> sizes;  // of sections 0, 1, ...; one more asked for must be 0
  } cases[] = {
      {"", {}},
      {"PP", {}},
      {"TPTPP", {1, 2}},
      {"TTP", {0, 1}},
      {"TPPT", {2, 0}},
      {"PTP", {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.registered);
    // Declared before the list, so it still exists when the list deletes its profiles.
    int deleted = 0;
    SensorConfigOverrides profiles;
    std::vector<std::wstring> titles;
    for (const char* step = c.registered; *step; ++step) {
      if (*step == 'T') {
        titles.push_back(L"title " + std::to_wstring(titles.size()));
        profiles.addSensorConfigOverrideSection(titles.back());
      } else {
        profiles.addSensorConfigOverride(new CountedProfile(L"p", &deleted));
      }
    }
    ASSERT_EQ(profiles.getConfigOverrideSections().size(), c.sizes.size());
    for (unsigned s = 0; s < c.sizes.size(); ++s) {
      EXPECT_EQ(profiles.getConfigOverrideSections()[s].first, titles[s]);
      EXPECT_EQ(profiles.getConfigOverrideSectionSize(s), c.sizes[s]) << "section " << s;
    }
    // Asks for one section past the last, which must give 0 and not fail.
    EXPECT_EQ(profiles.getConfigOverrideSectionSize(static_cast<unsigned>(c.sizes.size())), 0u);
  }
}

TEST(SensorConfigOverrides, ProfilesKeepTheirOrderAndAreDeletedWithTheList) {
  int deleted = 0;
  {
    SensorConfigOverrides profiles;
    for (const wchar_t* name : {L"b", L"a", L"c"}) profiles.addSensorConfigOverride(new CountedProfile(name, &deleted));
    std::vector<std::wstring> names;
    for (const auto& profile : profiles.getConfigOverrides()) names.push_back(profile->getName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"b", L"a", L"c"}));
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 3);
}

}  // namespace
