// Bounded strings, UTF-8 stepping, parsing and conversions.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "core/JkStr.h"

namespace {

// "é" is two bytes, "語" three, "😀" four.
const char* const kMixed = "a\xC3\xA9\xE8\xAA\x9E\xF0\x9F\x98\x80z";

// The size counts the terminator, so size 4 holds three bytes of text. Status 1 means the text was
// cut, and what did fit is still written and terminated.
TEST(JkStrBounded, CopyCutsAtCharacterBoundariesAndReports) {
  const struct {
    const char* src;
    int size;
    int status;
    const char* out;
  } cases[] = {
      {"abc", 4, 0, "abc"},
      {"abcd", 4, 1, "abc"},
      {"", 1, 0, ""},
      {"x", 1, 1, ""},
      {"a\xC3\xA9", 3, 1, "a"},  // the two-byte char does not fit in 2 bytes
      {"a\xC3\xA9", 4, 0, "a\xC3\xA9"},
      {kMixed, 6, 1, "a\xC3\xA9"},  // 5 bytes of room: "語" would need 6
      // A sequence the text's end cuts short is bytes, each kept while it fits.
      {"\xF2\xA8", 2, 1, "\xF2"},
      {"\xF2\xA8", 3, 0, "\xF2\xA8"},
      {"ab\xF2\xA8", 4, 1, "ab\xF2"},
      {"ab\xE8\xAA", 3, 1, "ab"},
      {"a\xC3\xA9\xF0\x9F", 5, 1, "a\xC3\xA9\xF0"},
  };
  for (const auto& c : cases) {
    char buf[32];
    // The fill makes the byte at index size a guard. The largest size here is 6, well inside the
    // 32 bytes.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(JkStrCpy(buf, c.src, c.size), c.status) << c.src << " " << c.size;
    EXPECT_STREQ(buf, c.out);
    EXPECT_EQ(buf[c.size], 'X');  // nothing written past size
  }
  char buf[4];
  EXPECT_EQ(JkStrCpy(nullptr, "a", 4), 1);
  EXPECT_EQ(JkStrCpy(buf, "a", 0), 1);
  // A null source counts as an empty text and succeeds, while a null destination or a size of 0 is
  // refused.
  EXPECT_EQ(JkStrCpy(buf, nullptr, 4), 0);
  EXPECT_STREQ(buf, "");
}

TEST(JkStrBounded, CatAndSprintfStayWithinSize) {
  char buf[8] = "abc";
  EXPECT_EQ(JkStrCat(buf, "de", sizeof buf), 0);
  EXPECT_STREQ(buf, "abcde");
  // Five bytes are in use and 8 leaves room for seven, so only "fg" of the added text fits.
  EXPECT_NE(JkStrCat(buf, "fghij", sizeof buf), 0);
  EXPECT_STREQ(buf, "abcdefg");
  // With no terminator inside the size, the last byte is given up for one: "d" is lost and nothing
  // of "x" is added.
  char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_NE(JkStrCat(unterminated, "x", sizeof unterminated), 0);
  EXPECT_STREQ(unterminated, "abc");
  char out[8];
  EXPECT_EQ(JkSprintf(out, sizeof out, "%d-%s", 12, "ab"), 0);
  EXPECT_STREQ(out, "12-ab");
  EXPECT_NE(JkSprintf(out, sizeof out, "%s", "0123456789"), 0);
  EXPECT_STREQ(out, "0123456");
  // Size 3 leaves two bytes for text. The first "é" fills them and the second is dropped whole.
  EXPECT_EQ(JkSprintf(out, 3, "%s", "\xC3\xA9\xC3\xA9"), 1);
  EXPECT_STREQ(out, "\xC3\xA9");
}

TEST(JkStrBounded, CatOfAnUnterminatedBufferReadsNothingBeyondIt) {
  // The buffer's last bytes start a character that would run past its end:
  // it is cut before that character, and no byte after the buffer is read.
  char* dst = nullptr;
  // Only three bytes are requested, so a read past the buffer would also leave the allocation,
  // where a memory checker can see it. The bytes of the unfinished character are dropped here,
  // whereas JkStrCpy keeps those of a sequence that a terminator cuts short.
  ASSERT_EQ(JkMemAlloc(3, &dst), 0);
  dst[0] = 'a';
  dst[1] = '\xF0';
  dst[2] = '\x9F';
  EXPECT_EQ(JkStrCat(dst, "x", 3), 1);
  EXPECT_STREQ(dst, "a");
  JkMemFree(&dst);
}

// Two conventions meet here: the Same functions and JkStrcasecmp return 1 for equal texts, while
// JkStrcmp returns 0 for equal and otherwise the sign of the order.
TEST(JkStrCompare, EqualityOrderingAndCase) {
  EXPECT_EQ(JkStrSame("ab", "ab"), 1);
  EXPECT_EQ(JkStrSame("ab", "aB"), 0);
  // Null and the empty text compare as equal.
  EXPECT_EQ(JkStrSame(nullptr, ""), 1);
  EXPECT_EQ(JkStrSameI("Layer0", "LAYER0"), 1);
  EXPECT_EQ(JkStrSameI("Layer0", "Layer"), 0);
  EXPECT_EQ(JkStrcasecmp("TRUE", "true"), 1);  // an equality test
  EXPECT_EQ(JkStrcasecmp("TRUE", "tru"), 0);
  // The order is by character and not by numeric value: '1' sorts before '9'.
  EXPECT_LT(JkStrcmp("10", "9"), 0);
  EXPECT_EQ(JkStrcmp("x", "x"), 0);
  EXPECT_GT(JkStrcmp("b", "a"), 0);
}

TEST(JkStrChars, LengthsSearchAndStepping) {
  EXPECT_EQ(JkStrlen(kMixed), 5);
  // One, two, three, four and one bytes make 11 for the five characters.
  EXPECT_EQ(JkStrByteLen(kMixed), 11);
  EXPECT_EQ(JkStrLastChar(kMixed), 'z');
  // The result is the code point and not the last byte: E8 AA 9E decodes to 0x8A9E.
  EXPECT_EQ(JkStrLastChar("a\xE8\xAA\x9E"), 0x8A9E);
  EXPECT_EQ(JkStrLastChar(""), 0);
  EXPECT_EQ(JkStrchr(kMixed, 0x8A9E), kMixed + 3);
  EXPECT_EQ(JkStrchr(kMixed, 'q'), nullptr);
  // A byte inside a multi-byte character never matches.
  EXPECT_EQ(JkStrstr(kMixed, "\xA9"), nullptr);
  EXPECT_EQ(JkStrFind("ab[$x]", "[$"), 2);
  EXPECT_EQ(JkStrFind("ab", "z"), -1);
  EXPECT_EQ(JkStrIsSub("Sketch_1", "ch_"), 1);
  // The pointer returned is at the character found, not behind it.
  EXPECT_EQ(JkStrMovePtr("v1:(x)", '('), JkStrchr("v1:(x)", '('));
  const char* p = kMixed;
  std::vector<int> offsets;
  while (*p) {
    offsets.push_back(static_cast<int>(p - kMixed));
    p = JkStrNext(p);
  }
  EXPECT_EQ(offsets, (std::vector<int>{0, 1, 3, 6, 10}));
  EXPECT_EQ(JkStrNext(p), p);  // stays on the terminator
  EXPECT_EQ(JkStrPrev(kMixed, kMixed + 10), kMixed + 6);
  EXPECT_EQ(JkStrPrev(kMixed, kMixed + 6), kMixed + 3);
  // Stepping back from the start stays at the start, as JkStrNext stays on the terminator.
  EXPECT_EQ(JkStrPrev(kMixed, kMixed), kMixed);
  EXPECT_EQ(JkIsCharSglByte(kMixed, 0), 1);
  EXPECT_EQ(JkIsCharSglByte(kMixed, 1), 0);  // lead byte of "é"
  EXPECT_EQ(JkIsCharSglByte(kMixed, 2), 0);  // inside "é"
  EXPECT_EQ(JkIsCharSglByte(kMixed, 10), 1);
  EXPECT_EQ(JkIsCharSglByte(kMixed, 11), 0);  // the terminator
  EXPECT_EQ(JkIsCharSglByte(kMixed, 50), 0);
  int code = 0;
  // The two bytes are packed with the first one high: 0x82 * 256 + 0xA0 = 0x82A0. No conversion to
  // Unicode takes place.
  EXPECT_EQ(JkCharDb2Sb(0x82, 0xA0, &code), 0);
  EXPECT_EQ(code, 0x82A0);
  const char* names[] = {"FtBoss", "FtCut", "FtHole"};
  // The position counts from 1, which leaves 0 free to mean no match. Case matters.
  EXPECT_EQ(JkStrMatch("FtCut", 3, names), 2);
  EXPECT_EQ(JkStrMatch("ftcut", 3, names), 0);
}

TEST(JkStrChars, Classification) {
  // isInt is the value read, not a flag, and 0 stands for a text that is no integer. "1.5e3" is a
  // constant but is not written as an integer, and "99999999999" is one too large for an int.
  const struct {
    const char* text;
    int isConst;
    int isInt;
  } cases[] = {
      {"12", 1, 12},         {" -7 ", 1, -7}, {"1.5e3", 1, 0}, {".5", 1, 0},  {"5.", 1, 0}, {"1e", 0, 0},
      {"abc", 0, 0},         {"", 0, 0},      {"0x10", 0, 0},  {"inf", 0, 0}, {"+3", 1, 3}, {"1 2", 0, 0},
      {"99999999999", 1, 0}, {"-", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JkStrIsConst(c.text), c.isConst) << c.text;
    EXPECT_EQ(JkStrIsInt(c.text), c.isInt) << c.text;
  }
  EXPECT_EQ(JkStrIsBlank(" \t\r\n"), 1);
  EXPECT_EQ(JkStrIsBlank(nullptr), 1);
  EXPECT_EQ(JkStrIsBlank(" x "), 0);
  // U+3000, the ideographic space, counts as blank in wide text.
  EXPECT_EQ(JkStrIsBlankW(u" \u3000"), 1);
  EXPECT_EQ(JkStrIsBlankW(u" a"), 0);
  EXPECT_EQ(JkIsalpha('q'), 1);
  // Only ASCII letters count, so the code of "é" is refused.
  EXPECT_EQ(JkIsalpha(0xE9), 0);
  EXPECT_EQ(JkIsalnum('7'), 1);
  EXPECT_EQ(JkIsdigit('0'), 1);
  EXPECT_EQ(JkIsdigit('a'), 0);
}

TEST(JkStrEdit, TrimCleanPadTruncate) {
  char a[32] = "  name \t";
  JkStrRem(a);
  EXPECT_STREQ(a, "name");
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, "\x01Fi" would read as the escape \x01F followed by "i".
  char b[32] =
      " Ui\x01"
      "Fi\x7F ";
  JkStrClean(b);
  EXPECT_STREQ(b, "UiFi");
  char c[8] = "ab";
  EXPECT_EQ(JkStrPad(c, sizeof c, 5), 0);
  EXPECT_STREQ(c, "ab   ");
  // Width 10 does not fit in 8 bytes, so the text is padded to the seven that do and the status
  // reports the shortfall.
  EXPECT_NE(JkStrPad(c, sizeof c, 10), 0);
  EXPECT_STREQ(c, "ab     ");
  char d[32];
  std::strcpy(d, kMixed);
  // The limit includes the terminator. Of the five bytes left, "a" and "é" take three, and the
  // next character needs three more.
  JkStrTrunc(d, 6);
  EXPECT_STREQ(d, "a\xC3\xA9");
  std::strcpy(d, "abc");
  JkStrTrunc(d, 10);
  EXPECT_STREQ(d, "abc");
  char e[32] = "very-long-name";
  // The mark counts towards the limit: six bytes of text, the mark and the terminator make 8.
  JkStrTruncEnd(e, 8, '~');
  EXPECT_STREQ(e, "very-l~");
  std::strcpy(e, "short");
  JkStrTruncEnd(e, 8, '~');
  EXPECT_STREQ(e, "short");
}

TEST(JkStrEdit, DupSubAndReplace) {
  const long live = JkMemTestLiveBlocks();
  char* dup = JkStrDup("copy");
  ASSERT_NE(dup, nullptr);
  EXPECT_STREQ(dup, "copy");
  // The copy is a counted JkMem block that the caller owns and frees with JkMemFree.
  EXPECT_EQ(JkMemTestLiveBlocks(), live + 1);
  JkMemFree(&dup);
  EXPECT_EQ(JkStrDup(nullptr), nullptr);
  char out[16];
  EXPECT_EQ(JkStrSub("ab", "X", "abcab", out, sizeof out), 0);
  EXPECT_STREQ(out, "XcX");
  // Three replacements of six bytes need 18, more than the 16 of the output.
  EXPECT_NE(JkStrSub("a", "LONGER", "aaa", out, sizeof out), 0);
  char buf[20] = "JK font JK";
  // The text grows in place from 10 to 16 bytes, and 17 with the terminator still fit in 20.
  EXPECT_EQ(JkStrReplaceSub(buf, sizeof buf, "JK", "Tarvo"), 0);
  EXPECT_STREQ(buf, "Tarvo font Tarvo");
  char small[12] = "[Box]text";
  EXPECT_EQ(JkStrReplaceSub(small, sizeof small, "[Box]", ""), 0);
  EXPECT_STREQ(small, "text");
  char full[8] = "aaaa";
  // Four times "bb" plus the terminator needs 9 bytes and the buffer has 8. This edit is all or
  // nothing, unlike the copy and the append, which keep what fits.
  EXPECT_NE(JkStrReplaceSub(full, sizeof full, "a", "bb"), 0);
  EXPECT_STREQ(full, "aaaa");  // unchanged when it would not fit
  char first[16] = "x.x.x";
  // This variant replaces the first match only.
  EXPECT_EQ(JkStrReplaceSub2(first, sizeof first, "x", "y"), 0);
  EXPECT_STREQ(first, "y.x.x");
}

TEST(JkStrParseFields, SplitsCountsAndReportsOverflow) {
  char f[4][256];
  int n = -1;
  EXPECT_EQ(JkStrParse256("a.b.c", ".", 4, f, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(f[0], "a");
  EXPECT_STREQ(f[2], "c");
  // Empty fields are kept, including the one behind a trailing separator.
  EXPECT_EQ(JkStrParse256("a,,b,", ",", 4, f, &n), 0);
  ASSERT_EQ(n, 4);
  EXPECT_STREQ(f[1], "");
  EXPECT_STREQ(f[3], "");
  // An empty text has no fields at all, rather than one empty field.
  EXPECT_EQ(JkStrParse256("", ",", 4, f, &n), 0);
  EXPECT_EQ(n, 0);
  // On overflow the count is that of the fields stored, not of those in the text.
  EXPECT_EQ(JkStrParse256("1;2;3;4;5", ";", 4, f, &n), 1);
  EXPECT_EQ(n, 4);
  char g[3][80];
  // Each character of "*," is a separator by itself, and the Clean variant trims the blanks around
  // a field.
  EXPECT_EQ(JkStrParse80_Clean(" w * 20 ,x", "*,", 3, g, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(g[0], "w");
  EXPECT_STREQ(g[1], "20");
  const std::string longField(100, 'q');
  // A field too long for its slot is cut to 79 bytes and a terminator, and the status reports it.
  EXPECT_EQ(JkStrParse80(longField.c_str(), ",", 3, g, &n), 1);
  EXPECT_EQ(std::strlen(g[0]), 79u);
  char h[2][128];
  EXPECT_EQ(JkStrParse128("C:\\a\\b", "\\", 2, h, &n), 1);
  EXPECT_EQ(JkStrParse(nullptr, ",", 2, 16, nullptr, &n), 1);
}

TEST(JkStrNumbers, TextsReadBackExactly) {
  // Negative zero passes the comparison although its text is "0", because -0.0 == 0.0.
  for (double v : {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, -2.5e-300, 1e21, 123456789.125}) {
    const char* t = JkStrDbl(v);
    EXPECT_EQ(std::strtod(t, nullptr), v) << t;
    EXPECT_EQ(JkStrIsConst(t), 1) << t;
  }
  EXPECT_STREQ(JkStrDbl(-0.0), "0");
  EXPECT_STREQ(JkStrDbl(10.0), "10");
  EXPECT_STREQ(JkStrDbl(0.1), "0.1");
  const char* a = JkStrDbl(1.0);
  const char* b = JkStrDbl(2.0);
  EXPECT_STREQ(a, "1");  // several results live at once
  EXPECT_STREQ(b, "2");
  EXPECT_STREQ(JkStrInt(-42), "-42");
  char small[3];
  EXPECT_NE(JkStrInt(12345, small, sizeof small), 0);
  // Halves round away from zero, on both sides. The optional second argument is the number of
  // decimals.
  EXPECT_DOUBLE_EQ(JkRndDbl(2.5), 3.0);
  EXPECT_DOUBLE_EQ(JkRndDbl(-2.5), -3.0);
  EXPECT_DOUBLE_EQ(JkRndDbl(1.234, 2), 1.23);
  char line[36];
  EXPECT_EQ(JkStrFmtLbl("Faces", 20, 4, 17, 4, sizeof line, line), 0);
  EXPECT_STREQ(line, "    Faces                 17");
}

TEST(JkStrUnicode, Utf16RoundTripAndSurrogates) {
  std::vector<char16_t> w;
  EXPECT_EQ(JkMultiByteToWideChar(kMixed, JkStrByteLen(kMixed), w), 0);
  // The fourth character lies above U+FFFF and becomes a surrogate pair, so five characters give
  // six units.
  EXPECT_EQ(w, (std::vector<char16_t>{u'a', 0x00E9, 0x8A9E, 0xD83D, 0xDE00, u'z'}));
  uint32_t cp = 0;
  // 0x10000 + (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) = 0x1F600.
  EXPECT_EQ(JkSurrogateToUTF32(w[3], w[4], &cp), 1);
  EXPECT_EQ(cp, 0x1F600u);
  // Without a valid pair the result is 0 and the first unit is handed back as it is.
  EXPECT_EQ(JkSurrogateToUTF32(u'a', w[4], &cp), 0);
  EXPECT_EQ(cp, static_cast<uint32_t>('a'));
  // The conversion adds no terminator, but JkStrFromUTF16 finds the end of its text by one.
  w.push_back(0);
  char* back = JkStrFromUTF16(w.data());
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back, kMixed);
  JkMemFree(&back);
  // The high surrogate has no partner. It alone becomes U+FFFD (EF BF BD in UTF-8), and the "y"
  // after it must not be swallowed.
  const char16_t lone[] = {u'x', 0xD800, u'y', 0};
  char* repl = JkStrFromUTF16(lone);
  ASSERT_NE(repl, nullptr);
  EXPECT_STREQ(repl, "x\xEF\xBF\xBDy");
  JkMemFree(&repl);
  // Status 1 does not mean an empty result: the text is converted in full with U+FFFD in place of
  // the bad byte. The vector's former content is replaced.
  EXPECT_EQ(JkMultiByteToWideChar("a\xFF", 2, w), 1);
  EXPECT_EQ(w, (std::vector<char16_t>{u'a', 0xFFFD}));
  EXPECT_EQ(JkMultiByteToWideChar("\xC3\xA9", 1, w), 1);  // the count cuts the char
  EXPECT_EQ(w, (std::vector<char16_t>{0xFFFD}));
}

TEST(JkStrUnicode, MalformedSequencesBecomeReplacementCharactersWithAStatus) {
  // A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole. The valid
  // rows sit right at the edges of the refused ranges, so a bound wrong by one shows up.
  const struct {
    const char* name;
    const char* bytes;
    int status;
    std::vector<char16_t> wide;
  } cases[] = {
      {"overlong NUL", "\xE0\x80\x80", 1, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"overlong slash", "\xE0\x80\xAF", 1, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"two-byte overlong", "\xC0\xAF", 1, {0xFFFD, 0xFFFD}},
      {"four-byte overlong", "\xF0\x80\x80\xAF", 1, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"high surrogate", "\xED\xA0\x80", 1, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"low surrogate", "\xED\xBF\xBF", 1, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 1, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"lead F5", "\xF5\x80\x80\x80", 1, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"U+0800, the first three-byte form", "\xE0\xA0\x80", 0, {0x0800}},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", 0, {0xD7FF}},
      {"U+E000, above the surrogates", "\xEE\x80\x80", 0, {0xE000}},
      {"U+10000, the first four-byte form", "\xF0\x90\x80\x80", 0, {0xD800, 0xDC00}},
      {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", 0, {0xDBFF, 0xDFFF}},
  };
  for (const auto& c : cases) {
    std::vector<char16_t> w;
    EXPECT_EQ(JkMultiByteToWideChar(c.bytes, JkStrByteLen(c.bytes), w), c.status) << c.name;
    EXPECT_EQ(w, c.wide) << c.name;
    // Stepping agrees: a malformed sequence is one byte at a time.
    EXPECT_EQ(JkStrlen(c.bytes), static_cast<int>(c.status ? std::strlen(c.bytes) : 1)) << c.name;
  }
}

TEST(JkStrBounded, TruncationKeepsTheBytesOfATrailingIncompleteSequence) {
  char a[8] = "\xF2\xA8";
  JkStrTrunc(a, 2);
  EXPECT_STREQ(a, "\xF2");
  char b[8] = "ab\xE8\xAA";
  // Three bytes of room keep "ab" and the lead byte E8. As the sequence is incomplete, its bytes
  // count singly and are not dropped together.
  JkStrTrunc(b, 4);
  EXPECT_STREQ(b, "ab\xE8");
  char c[8] = "ab\xE8\xAA";
  // The mark needs the third byte, so none of the incomplete sequence stays.
  JkStrTruncEnd(c, 4, '~');
  EXPECT_STREQ(c, "ab~");
}

// A character cut off by the count gives a single U+FFFD however many of its bytes were there: E8
// AA becomes one unit, whereas the malformed sequences above give one per byte.
TEST(JkStrUnicode, WideConversionReadsOnlyTheBytesCounted) {
  // An unterminated buffer whose count ends inside a character.
  const struct {
    std::vector<char> bytes;
    std::vector<char16_t> wide;
  } cases[] = {
      {{'a', '\xE8'}, {u'a', 0xFFFD}},
      {{'a', '\xE8', '\xAA'}, {u'a', 0xFFFD}},
      {{'\xF0', '\x9F', '\x98'}, {0xFFFD}},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    ASSERT_EQ(JkMemAlloc(c.bytes.size(), &text), 0);
    std::memcpy(text, c.bytes.data(), c.bytes.size());
    std::vector<char16_t> w;
    EXPECT_NE(JkMultiByteToWideChar(text, static_cast<int>(c.bytes.size()), w), 0);
    EXPECT_EQ(w, c.wide);
    JkMemFree(&text);
  }
}

TEST(JkStrUnicode, LanguageIsSettable) {
  // The language setting outlasts the test, so the former one is kept as a copy and set again at
  // the end.
  const std::string saved = JkLangGet();
  ASSERT_EQ(JkLangSet("Japanese"), 0);
  EXPECT_EQ(JkLangVerify("japanese"), 1);
  // "DoubleByte" asks for a property and not a name: it holds for Japanese and not for Thai. Names
  // match without regard to case.
  EXPECT_EQ(JkLangVerify("DoubleByte"), 1);
  EXPECT_EQ(JkLangVerify("Thai"), 0);
  ASSERT_EQ(JkLangSet("Thai"), 0);
  EXPECT_EQ(JkLangVerify("Thai"), 1);
  EXPECT_EQ(JkLangVerify("DoubleByte"), 0);
  EXPECT_EQ(JkLangSet(""), 1);
  JkLangSet(saved.c_str());
}

TEST(JkStrPrint, PrintfCanBeCaptured) {
  JkPrintTestCapture(1);
  JkPrintf("%s=%d\n", "n", 3);
  JkPrintf("%s", "more");
  // The captured output gathers over several calls.
  EXPECT_STREQ(JkPrintTestOutput(), "n=3\nmore");
  JkPrintTestCapture(0);
  EXPECT_EQ(JkFprintf(nullptr, "x"), 1);
}

int Vformat(std::string* out, const char* fmt, ...) JK_PRINTF_LIKE(2, 3);
// JkVformat takes a va_list, so this wrapper turns variable arguments into one. The status is held
// in a variable because va_end has to run before the return.
int Vformat(std::string* out, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int st = JkVformat(out, fmt, ap);
  va_end(ap);
  return st;
}

TEST(JkStrPrint, VformatGivesTheWholeTextOfAnyLength) {
  std::string out = "old";
  ASSERT_EQ(Vformat(&out, "%s-%d", "ab", 12), 0);
  EXPECT_EQ(out, "ab-12");
  const std::string big(10000, 'x');
  // The result has 10002 characters, which a fixed buffer of ordinary size would cut.
  ASSERT_EQ(Vformat(&out, "[%s]", big.c_str()), 0);
  EXPECT_EQ(out, "[" + big + "]");
  ASSERT_EQ(Vformat(&out, "%s", ""), 0);
  EXPECT_EQ(out, "");
  out = "old";
  // A null format fails and also empties the output, so no old text is left to be taken for a
  // result.
  EXPECT_EQ(Vformat(&out, nullptr), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(Vformat(nullptr, "%d", 1), 1);
}

}  // namespace

TEST(JkWtof, ReadsTheNumberAtTheStartOfAWideText) {
  EXPECT_EQ(JkWtof(u"2.5]"), 2.5);
  EXPECT_EQ(JkWtof(u"-0.25x"), -0.25);
  EXPECT_EQ(JkWtof(u"+1e2"), 100.0);
  // A text with no number at its start gives 0.0, the same as a real zero.
  EXPECT_EQ(JkWtof(u"x1"), 0.0);
  EXPECT_EQ(JkWtof(u""), 0.0);
  EXPECT_EQ(JkWtof(nullptr), 0.0);
  EXPECT_EQ(JkWtof(u"3\u00B0"), 3.0);  // stops at the first unit outside ASCII
}

TEST(JkWtoi, ReadsAnIntegerHeldToTheRangeOfAnInt) {
  // The start value of -1 shows that a successful call writes 0 to the flag and does not just
  // leave it alone.
  int over = -1;
  EXPECT_EQ(JkWtoi(u"40,", &over), 40);
  EXPECT_EQ(over, 0);
  EXPECT_EQ(JkWtoi(u"-7]", &over), -7);
  EXPECT_EQ(JkWtoi(u"2147483647", &over), 2147483647);
  EXPECT_EQ(over, 0);
  // One above the largest int is held at that int, and only the flag tells it from the exact value
  // read before.
  EXPECT_EQ(JkWtoi(u"2147483648", &over), 2147483647);
  EXPECT_EQ(over, 1);
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(JkWtoi(u"-99999999999999999999", &over), -2147483647 - 1);
  EXPECT_EQ(over, 1);
  // The overflow flag may be left out.
  EXPECT_EQ(JkWtoi(u"a"), 0);
}
