/*
 * Exercises the text helpers. The DbcsString functions measure and cut by code-page byte length,
 * where each Chinese or full-width character counts two. The VbText functions work in characters
 * with 1-based positions and Like patterns. Each test compares literal inputs with expected
 * results, including empty texts and empty search strings.
 */
#include <gtest/gtest.h>

#include "common/DbcsString.h"
#include "common/TextRoutines.h"
#include "common/VbText.h"

using namespace common;

// StrLen measures in code-page bytes, so "A区1号楼" is 1+2+1+2+2 = 8.
TEST(DbcsString, ChineseCharactersCountTwoBytes) {
  EXPECT_EQ(StrLen(""), 0);
  EXPECT_EQ(StrLen("abc"), 3);
  EXPECT_EQ(StrLen("工程决算"), 8);
  EXPECT_EQ(StrLen("A区1号楼"), 8);
  EXPECT_EQ(StrLen("（全角）"), 8);
}

// A byte length that would end inside a character is rounded down. 5 bytes of "工程决算" keep only the
// two characters in the first 4, and StrRight with 3 keeps only "算".
TEST(DbcsString, CutsNeverSplitACharacter) {
  EXPECT_EQ(StrLeft("工程决算", 4), "工程");
  EXPECT_EQ(StrLeft("工程决算", 5), "工程");
  EXPECT_EQ(StrLeft("A工程", 2), "A");
  EXPECT_EQ(StrLeft("abc", 10), "abc");
  EXPECT_EQ(StrLeft("abc", 0), "");
  EXPECT_EQ(StrRight("工程决算", 4), "决算");
  EXPECT_EQ(StrRight("工程决算", 3), "算");
  EXPECT_EQ(StrRight("01-工程", 5), "-工程");
  EXPECT_EQ(StrRight("abc", 10), "abc");
}

// StrCount counts non-overlapping matches, so "aaaa" holds "aa" twice. An empty find counts 0, and
// StrReplace with an empty find returns the text unchanged.
TEST(DbcsString, CountAndReplace) {
  EXPECT_EQ(StrCount("01-02-03", "-"), 2);
  EXPECT_EQ(StrCount("aaaa", "aa"), 2);
  EXPECT_EQ(StrCount("工程-工程", "工程"), 2);
  EXPECT_EQ(StrCount("abc", ""), 0);
  EXPECT_EQ(StrReplace("a-b-c", "-", "--"), "a--b--c");
  EXPECT_EQ(StrReplace("工程决算", "决算", "预算"), "工程预算");
  EXPECT_EQ(StrReplace("abc", "", "x"), "abc");
}

// AnsiCode of an empty text is 0; for "中文" only the first character's code is returned.
TEST(DbcsString, KeyCodesAndCodePageCodes) {
  EXPECT_EQ(HBChr(65), "A");
  EXPECT_EQ(HBChr(0x4E2D), "中");            // a code point from the ui
  EXPECT_EQ(HBChr(0xD6D0 - 0x10000), "中");  // the double-byte code as a signed 16-bit key code
  EXPECT_EQ(AnsiCode("中文"), 0xD6D0);
  EXPECT_EQ(AnsiCode("A"), 65);
  EXPECT_EQ(AnsiCode(""), 0);
}

// The last separator decides the parent. "01-" loses only its trailing dash, and a leading dash as
// in "-01" leaves an empty parent.
TEST(CodeParent, DropsTheLastSegment) {
  struct Case {
    const char* code;
    const char* parent;
  } cases[] = {
      {"01-02-03", "01-02"},           {"01-02", "01"}, {"A-B", "A"}, {"01", ""}, {"", ""},
      {"工程-一期-二号", "工程-一期"}, {"01-", "01"},   {"-01", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeParent(c.code, "-"), c.parent) << c.code;
}

// The third argument adds parentheses to the forbidden set; hyphen, underscore and Chinese
// characters pass either way.
TEST(FindBadChar, FindsTheFirstForbiddenCharacter) {
  std::string bad;
  EXPECT_TRUE(FindBadChar("a b", bad, false));
  EXPECT_EQ(bad, " ");
  EXPECT_FALSE(FindBadChar("a(b)", bad, false));
  EXPECT_TRUE(FindBadChar("a(b)", bad, true));
  EXPECT_EQ(bad, "(");
  EXPECT_TRUE(FindBadChar("工程·一期", bad, false));
  EXPECT_EQ(bad, "·");
  EXPECT_TRUE(FindBadChar("x=y'z", bad, false));
  EXPECT_EQ(bad, "=");  // the first in the text, not the first in the list
  for (const char* s : {"~", "!", ",", "#", "'", "[", "]", "+", "*", "/", "?", "\\", ".", "`", "|", "="})
    EXPECT_TRUE(FindBadChar(std::string("ok") + s, bad, false)) << s;
  EXPECT_FALSE(FindBadChar("工程决算-01_A", bad, true));
  EXPECT_FALSE(FindBadChar("", bad, true));
}

// Unlike StrCount, CountOf also counts overlapping matches: "aaa" holds "aa" starting at both
// positions 1 and 2.
TEST(CountOf, CountsOverlappingOccurrences) {
  EXPECT_EQ(CountOf("aaa", "aa"), 2);
  EXPECT_EQ(CountOf("01-02-03", "-"), 2);
  EXPECT_EQ(CountOf("工工工", "工工"), 2);
  EXPECT_EQ(CountOf("abc", "x"), 0);
  EXPECT_EQ(CountOf("abc", ""), 0);
}

TEST(TextAfter, PartBehindTheFirstOccurrence) {
  EXPECT_EQ(TextAfter(".", "12.345"), "345");
  EXPECT_EQ(TextAfter(".", "12345"), "12345");  // absent one-character find: the whole text
  EXPECT_EQ(TextAfter("ab", "xyz"), "yz");      // absent: from position Len(find) on
  EXPECT_EQ(TextAfter("-", "工程-一期"), "一期");
}

// Positions count characters from 1, so Mid("工程决算", 2, 2) starts at the second character. A start
// past the end gives "", and InStr returns 0 when the text is absent.
TEST(VbText, CharacterPositions) {
  EXPECT_EQ(Len("工程A"), 3u);
  EXPECT_EQ(Left("工程A", 2), "工程");
  EXPECT_EQ(Right("工程A", 2), "程A");
  EXPECT_EQ(Mid("工程决算", 2, 2), "程决");
  EXPECT_EQ(Mid("工程决算", 3), "决算");
  EXPECT_EQ(Mid("abc", 5), "");
  EXPECT_EQ(InStr("工程-决算", "-"), 3u);
  EXPECT_EQ(InStr("a-b-c", "-", 3), 4u);
  EXPECT_EQ(InStr("abc", "x"), 0u);
  EXPECT_EQ(Chr(1), "\x01");
  EXPECT_EQ(Chr(0x2191), "↑");
}

// "*" matches any run including none, "?" one character, "#" one digit and "[!a-c]" anything
// outside the range. A lone "[" and "[*]" match literally.
TEST(VbText, LikePatterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"01-02", "01*", true},   {"01-02", "01-0?", true}, {"01-02", "02*", false}, {"", "*", true},
      {"工程A", "工程*", true}, {"A1", "A#", true},       {"AB", "A#", false},     {"b", "[a-c]", true},
      {"d", "[a-c]", false},    {"d", "[!a-c]", true},    {"abcabc", "*bc", true}, {"abx", "*bc", false},
      {"[", "[", true},         {"a*c", "a[*]c", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}
