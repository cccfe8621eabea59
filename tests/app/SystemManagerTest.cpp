#include "SystemManager.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  const char* expected;
};

}  // namespace

TEST(SystemManager, AbsolutePathsByPrefix) {
  const SystemManager system("/opt/vantrel", {"/mnt/card/Img/", "/mnt/card/Terrain", "/data/charts/", "/var/log/v"});
  const PathCase cases[] = {
      {"/etc/passwd", "/etc/passwd"},
      {"/", "/"},
      {"media/button.png", "/opt/vantrel/media/button.png"},
      {"Images/tiles/3/1/2.png", "/mnt/card/Img/tiles/3/1/2.png"},
      {"Terrain/N47E011.terr", "/mnt/card/Terrain/N47E011.terr"},
      {"ChartData/alps.sci", "/data/charts/alps.sci"},
      {"Logs/fpl.ini", "/var/log/v/fpl.ini"},
      // Only the exact folder prefix selects a storage directory.
      {"Images", "/opt/vantrel/Images"},
      {"images/x.png", "/opt/vantrel/images/x.png"},
      {"ImagesX/a", "/opt/vantrel/ImagesX/a"},
      {"media/Images/a", "/opt/vantrel/media/Images/a"},
      {"", "/opt/vantrel/"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(system.getAbsolutePath(c.path), c.expected) << c.path;
  }
}

TEST(SystemManager, MissingStorageDirectoryFallsBackToHome) {
  const SystemManager system("/home/pilot/vantrel/", {"", "", "", ""});
  EXPECT_EQ(system.getAbsolutePath("Images/a.png"), "/home/pilot/vantrel/Images/a.png");
  EXPECT_EQ(system.getAbsolutePath("Logs/fpl.ini"), "/home/pilot/vantrel/Logs/fpl.ini");
  EXPECT_EQ(system.getAbsolutePath("media/tick.png"), "/home/pilot/vantrel/media/tick.png");
}
