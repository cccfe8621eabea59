#include "IniFile.h"
#include "ServiceAccount.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

// The password goes into data.ini beside the storage locations, which stay, and the file is then
// readable by its owner alone, though it was readable by all before.
TEST(ServiceAccount, AStoredPasswordLeavesTheFileToItsOwnerAlone) {
  TempDir home;
  home.write("data/data.ini", "Data = /media/card/\nSubId = pilot-7\nVendor = Vantrel\n");
  const std::string path = home.file("data/data.ini");
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ServiceAccount account(path);
  EXPECT_EQ(account.accountId(), "pilot-7");
  EXPECT_EQ(account.password(), "");

  ASSERT_TRUE(account.storePassword("s3cret=;#"));
  EXPECT_EQ(account.password(), "s3cret=;#");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const IniFile stored(path);
  EXPECT_EQ(stored.get("", "Data"), "/media/card/");
  EXPECT_EQ(stored.get("", "Vendor"), "Vantrel");

  // A folder that cannot take the file says so.
  ServiceAccount nowhere(home.file("missing/data.ini"));
  EXPECT_FALSE(nowhere.storePassword("x"));
}
