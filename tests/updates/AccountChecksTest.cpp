/*
 * Compares what the account functions return with the exact texts and addresses expected, where an
 * empty text means the input is accepted. Input goes in as arguments and the answer is the return
 * value, so the cases share no state and can run in any order.
 */
#include "accountChecks.h"

#include <gtest/gtest.h>

TEST(AccountChecks, ANewAccountNeedsAnEMailIdAndAGoodPasswordTypedTwice) {
  const wchar_t* const email = L"Error: Invalid E-Mail";
  const wchar_t* const shortPassword = L"Error: Password must have at least 8 characters.";
  const wchar_t* const blanks = L"Error: Password must not have leading or trailing whitespaces.";
  // The short password has 7 characters, one below the limit, while the two with blanks have 9, so
  // their length cannot be what is refused. The accented password is 8 characters in 9 bytes of
  // UTF-8 and is accepted.
  const struct {
    const char* account;
    const char* password;
    const char* repeat;
    const wchar_t* problem;
  } cases[] = {
      {"pilot@example.org", "abcdefgh", "abcdefgh", L""},
      {"a@b", "abcdefgh", "abcdefgh", L""},
      {"pilot@", "abcdefgh", "abcdefgh", email},
      {"@example.org", "abcdefgh", "abcdefgh", email},
      {"pilot.example.org", "abcdefgh", "abcdefgh", email},
      {"pilot@exa/mple.org", "abcdefgh", "abcdefgh", email},
      {"pi/lot@example.org", "abcdefgh", "abcdefgh", email},
      {"", "abcdefgh", "abcdefgh", email},
      {"pilot@example.org", "abcdefg", "abcdefg", shortPassword},
      {"pilot@example.org", " abcdefgh", " abcdefgh", blanks},
      {"pilot@example.org", "abcdefgh\t", "abcdefgh\t", blanks},
      {"pilot@example.org", "\xc3\xa9tranger", "\xc3\xa9tranger", L""},
      {"pilot@example.org", "abcdefgh", "abcdefgH", L"Error: Passwords are not equal."},
  };
  for (const auto& c : cases) {
    // The repeat is left out, so the unequal row traces like the first one.
    SCOPED_TRACE(std::string(c.account) + " / " + c.password);
    EXPECT_EQ(newAccountProblem(c.account, c.password, c.repeat), c.problem);
  }
  EXPECT_EQ(trimmedAccountId(" \tpilot@example.org \r\n"), "pilot@example.org");
}

// The accepted pair has no @ and a password of 6 characters: the rules for new accounts do not
// apply here.
TEST(AccountChecks, ASignInNeedsBothFields) {
  EXPECT_EQ(signInProblem("", "secret"), L"Error: No account id/name given.");
  EXPECT_EQ(signInProblem("pilot", ""), L"Error: Password must not be empty.");
  EXPECT_EQ(signInProblem("pilot", "secret"), L"");
}

// The account id is one component of the address: whatever it holds cannot add parameters, a
// fragment or a second command.
TEST(AccountChecks, TheDeletionAddressCarriesTheIdEncoded) {
  EXPECT_EQ(accountDeletionAddress("https://www.vantrel.example", "pilot@example.org"),
            "https://www.vantrel.example/login/deleteAccount.php?id=pilot%40example.org");
  // A space becomes %20 rather than +, while the hyphen and the tilde stay as they are.
  EXPECT_EQ(accountDeletionAddress("https://s", "a&b=c#d; rm -rf ~ 'x'"),
            "https://s/login/deleteAccount.php?id=a%26b%3Dc%23d%3B%20rm%20-rf%20~%20%27x%27");
}
