// Operator password hashes: new ones are libsodium Argon2id strings; hashes of the earlier PBKDF2 form
// still verify (and ask to be rewritten); a stored form that is malformed or asks for more work than a
// login may spend matches nothing, at once.
#include "suite/Password.h"

#include <gtest/gtest.h>

#include <string>

namespace suitetest {
namespace {

constexpr const char* kSalt = "00112233445566778899aabbccddeeff";

// Hashes of the earlier form, computed by an independent PBKDF2-HMAC-SHA256 (Python's hashlib).
struct OldForm {
  std::string password, stored;
} const kOldForms[] = {
    {"秘密", std::string("pbkdf2-sha256$1000$") + kSalt +
                 "$99fbf138cc58dd6059fdd0704e22737063cfbbf510e012043bfb611d490df000"},
    {"pa$$word", std::string("pbkdf2-sha256$1$") + kSalt +
                     "$cb9d65b1e826b788a43e33fd559ac3b90610e7f839afa5eb6406b9058f40c7ee"},
    // A password longer than the HMAC block: the key is hashed first.
    {std::string(100, 'k'), std::string("pbkdf2-sha256$3$") + kSalt +
                                "$ae09aeec2863caad41c436fb67b04ac8c1d4d167a85fbafd7cb91f0bcfdcbf4f"},
};

TEST(Password, NewHashesAreSaltedArgon2idStrings) {
  const std::string a = suite::HashPassword("pa$$word"), b = suite::HashPassword("pa$$word");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << a;
  EXPECT_TRUE(suite::CheckPassword("pa$$word", a));
  EXPECT_TRUE(suite::CheckPassword("pa$$word", " " + b + " "));  // as a padded column gives it
  EXPECT_FALSE(suite::CheckPassword("pa$$wore", a));
  EXPECT_FALSE(suite::CheckPassword("", a));
  EXPECT_FALSE(suite::PasswordNeedsRehash(a));
  const std::string empty = suite::HashPassword("");
  EXPECT_TRUE(suite::CheckPassword("", empty));
  EXPECT_FALSE(suite::CheckPassword(" ", empty));
}

TEST(Password, ABlankStoredFormMeansNoPassword) {
  EXPECT_TRUE(suite::CheckPassword("anything", " "));
  EXPECT_TRUE(suite::CheckPassword("", ""));
  EXPECT_FALSE(suite::PasswordNeedsRehash(" "));
}

TEST(Password, HashesOfTheEarlierFormStillVerifyAndAskToBeRewritten) {
  for (const OldForm& c : kOldForms) {
    SCOPED_TRACE(c.stored);
    EXPECT_TRUE(suite::CheckPassword(c.password, c.stored));
    EXPECT_FALSE(suite::CheckPassword(c.password + "x", c.stored));
    EXPECT_TRUE(suite::PasswordNeedsRehash(c.stored));
  }
}

TEST(Password, MalformedOrTooCostlyStoredFormsMatchNothing) {
  const std::string hash = "$99fbf138cc58dd6059fdd0704e22737063cfbbf510e012043bfb611d490df000";
  const std::string good = suite::HashPassword("秘密");
  const std::string cost = "m=65536,t=2,p=1";
  const size_t at = good.find(cost);
  ASSERT_NE(at, std::string::npos);
  auto withCost = [&](const std::string& c) { return std::string(good).replace(at, cost.size(), c); };
  ASSERT_TRUE(suite::CheckPassword("秘密", withCost(cost)));

  const std::string cases[] = {
      // Iteration counts: read in whole, then checked (99,999,999 used to pass the check and run for
      // minutes).
      std::string("pbkdf2-sha256$99999999$") + kSalt + hash,
      std::string("pbkdf2-sha256$10000000$") + kSalt + hash,
      std::string("pbkdf2-sha256$1000001$") + kSalt + hash,
      std::string("pbkdf2-sha256$184467440737095516170000$") + kSalt + hash,
      std::string("pbkdf2-sha256$0$") + kSalt + hash,
      std::string("pbkdf2-sha256$-1000$") + kSalt + hash,
      std::string("pbkdf2-sha256$$") + kSalt + hash,
      std::string("pbkdf2-sha256$1e3$") + kSalt + hash,
      std::string("pbkdf2-sha256$ 1000$") + kSalt + hash,
      // Salt and hash.
      "pbkdf2-sha256$1000$0g112233" + hash,
      "pbkdf2-sha256$1000$001" + hash,
      std::string("pbkdf2-sha256$1000$") + kSalt + "$99fbf138",
      std::string("pbkdf2-sha256$1000$") + kSalt + hash + "00",
      std::string("pbkdf2-sha256$1000$") + kSalt,
      std::string("pbkdf2-sha256$1000$") + kSalt + hash + "$",
      std::string("pbkdf2-sha512$1000$") + kSalt + hash,
      // Argon2id strings asking for more memory or passes than a login may spend, or of another shape.
      withCost("m=4194304,t=2,p=1"),
      withCost("m=65536,t=99999999,p=1"),
      withCost("m=65536,t=18446744073709551617,p=1"),
      withCost("m=65536,t=2,p=4"),
      withCost("m=65536,t=2"),
      withCost("m=65536,t=,p=1"),
      withCost("t=2,m=65536,p=1"),
      good.substr(0, good.size() - 5),
      good + "A",
      std::string(good).replace(0, 10, "$argon2i$"),
      good + std::string(200, 'A'),
      // Anything else.
      "plain-text-password",
      "秘密",
      "$",
      "$argon2id$",
  };
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    EXPECT_FALSE(suite::CheckPassword("秘密", stored));
  }
}

}  // namespace
}  // namespace suitetest
