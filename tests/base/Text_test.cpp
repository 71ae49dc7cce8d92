#include "base/Text.h"

#include <gtest/gtest.h>

#include "base/Utf8.h"

using namespace base;

TEST(Trim, CutsBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimView("  工程 "), "工程");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_TRUE(IsBlank("   "));
  EXPECT_TRUE(IsBlank(""));
  EXPECT_FALSE(IsBlank(" x "));
  EXPECT_FALSE(IsBlank("\t"));
}

TEST(Trim, TrimSpaceCutsAllWhiteSpace) {
  EXPECT_EQ(TrimSpace(" \t\r\n\f\va b\n"), "a b");
  EXPECT_EQ(TrimSpace(" \t "), "");
  EXPECT_EQ(TrimSpaceView("x"), "x");
}

TEST(Case, AsciiLettersOnly) {
  EXPECT_EQ(Upper("abc工程xyz1"), "ABC工程XYZ1");
  EXPECT_EQ(Lower("ABC工程Z"), "abc工程z");
  EXPECT_EQ(Upper('q'), 'Q');
  EXPECT_EQ(Upper('\xe5'), '\xe5');
  EXPECT_EQ(CompareNoCase("abc", "ABD"), -1);
  EXPECT_EQ(CompareNoCase("ABC", "ab"), 1);
  EXPECT_EQ(CompareNoCase("Name", "nAME"), 0);
  EXPECT_TRUE(EqualNoCase("strName", "STRNAME"));
  EXPECT_FALSE(EqualNoCase("strName", "strNam"));
  EXPECT_TRUE(StartsWithNoCase("SELECT x", "select"));
  EXPECT_FALSE(StartsWithNoCase("SEL", "select"));
}

TEST(Quote, DoublesApostrophes) {
  EXPECT_EQ(Quote(""), "''");
  EXPECT_EQ(Quote("O'Brien"), "'O''Brien'");
  EXPECT_EQ(Quote("''"), "''''''");
  EXPECT_EQ(Quote("工程"), "'工程'");
}

TEST(Utf8, StepsThroughCharacters) {
  const std::string s = "a工程\xF0\x9F\x98\x80z";
  EXPECT_EQ(utf8::Length(s), 5u);
  EXPECT_EQ(utf8::Offset(s, 1), 1u);
  EXPECT_EQ(utf8::Offset(s, 3), 7u);
  EXPECT_EQ(utf8::Offset(s, 99), s.size());
  EXPECT_EQ(utf8::Mid(s, 1, 2), "工程");
  EXPECT_EQ(utf8::Mid(s, 3), "\xF0\x9F\x98\x80z");
  std::size_t i = 1;
  EXPECT_EQ(utf8::Next(s, i), U'工');
  EXPECT_EQ(i, 4u);
  for (char32_t cp : {U'a', U'\u00e9', U'工', U'\U0001F600'}) {
    const std::string e = utf8::Encode(cp);
    std::size_t at = 0;
    EXPECT_EQ(utf8::Next(e, at), cp);
    EXPECT_EQ(at, e.size());
  }
  EXPECT_EQ(utf8::DbcsLength("工程A"), 5u);
  EXPECT_EQ(utf8::DbcsLength(""), 0u);
}

TEST(Utf8, AnInvalidByteIsOneCharacterOfItsOwn) {
  const std::string cut =
      "\xE5\xB7"
      "a";  // a three-byte character cut short
  EXPECT_EQ(utf8::CharLength(cut, 0), 1u);
  EXPECT_EQ(utf8::Length(cut), 3u);
  EXPECT_EQ(utf8::DbcsLength(cut), 3u);
  std::size_t i = 0;
  EXPECT_EQ(utf8::Next(cut, i), 0xE5u);
  EXPECT_EQ(i, 1u);
  EXPECT_EQ(utf8::Length("\x80\x80"), 2u);
}
