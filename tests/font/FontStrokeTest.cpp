// Stroke font files: the lookup between codes and symbol indexes, the
// binary form written and read (whole and symbol by symbol) with the
// refusal of damaged files, the text form's tokens and reading, and the
// three written forms with the folding of chained lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestOut.h"
#include "core/JkMsg.h"
#include "font/FontStroke.h"

namespace {

JsFnStrokeFont Parse(const std::string& text, int status = 0) {
  JsFnStrokeFont f;
  EXPECT_EQ(fnStrokeFontFromAsc(text.data(), text.size(), &f), status) << text;
  return f;
}

std::string Asc(const JsFnStrokeFont& f, int form) {
  std::string out;
  EXPECT_EQ(fnStrokeFontToAsc(f, form, &out), 0);
  return out;
}

std::vector<uint8_t> Fnt(const JsFnStrokeFont& f, int status = 0) {
  std::vector<uint8_t> b;
  EXPECT_EQ(fnStrokeFontToFnt(f, &b), status);
  return b;
}

// The seeds of the stroke font fuzz target.
void Seed(const std::string& name, const std::string& bytes) {
  const std::filesystem::path dir = std::filesystem::path(TarvoTestOutDir()) / "font-seeds";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// A small font: two ranges, four symbols of every kind of record.
const char kFont[] =
    "Tarvo Test, Roman\n"
    "2\n0\n30,10,24\n4\n\n2\n65,66\n97,98\n\n"
    "65\n24\nLINE  0,0,12,30\nLINE  12,30,24,0\nLINE  6,15,18,15\nEND\n\n"
    "66\n24\nPLINE 3,0,0,0,30,10,30\nARC   10,22,8,-90.000000,90.000000\nARC2  1,2,3,4,5,6\nEND\n\n"
    "97\n20\nPGON  2,3,1,0,0,10,0,5,9,2,2\nCURVE 3,0,0,5,10,10,0\nEND\n\n"
    "98\n-1\nCURVE 4,0,0,1,1,2,1,3,0\nEND\n";

TEST(FnStrokeLookup, CodesAndIndexesGoByTheRangesInOrder) {
  const uint16_t first[] = {32, 160}, last[] = {126, 255};
  const struct {
    int code;
    int status, index;
  } codes[] = {{32, 0, 0},    {65, 0, 33}, {126, 0, 94}, {127, 1, -1},  {160, 0, 95},
               {255, 0, 190}, {31, 1, -1}, {-1, 1, -1},  {70000, 1, -1}};
  for (const auto& c : codes) {
    int index = -1;
    EXPECT_EQ(fnCode2Index(c.code, 2, first, last, &index), c.status) << c.code;
    if (c.status == 0) {
      EXPECT_EQ(index, c.index) << c.code;
    }
  }
  int code = 0;
  EXPECT_EQ(fnIndex2Code(33, 2, first, last, &code), 0);
  EXPECT_EQ(code, 65);
  EXPECT_EQ(fnIndex2Code(95, 2, first, last, &code), 0);
  EXPECT_EQ(code, 160);
  EXPECT_EQ(fnIndex2Code(191, 2, first, last, &code), 1);
  EXPECT_EQ(fnIndex2Code(-1, 2, first, last, &code), 1);
  // A code in two ranges takes the first.
  const uint16_t f2[] = {10, 0}, l2[] = {20, 65535};
  int index = 0;
  ASSERT_EQ(fnCode2Index(15, 2, f2, l2, &index), 0);
  EXPECT_EQ(index, 5);
  // The codes passed are counted in 32 bits: 80,000 of them before 50,000.
  const uint16_t f3[] = {0, 0, 50000}, l3[] = {39999, 39999, 50000};
  ASSERT_EQ(fnCode2Index(50000, 3, f3, l3, &index), 0);
  EXPECT_EQ(index, 80000);
  ASSERT_EQ(fnIndex2Code(80000, 3, f3, l3, &code), 0);
  EXPECT_EQ(code, 50000);
}

TEST(FnStrokeLookup, SwappingReversesItemsOfUpToEightBytes) {
  uint16_t s = 0x1234;
  EXPECT_EQ(fnSwapBytes(2, &s), 0);
  EXPECT_EQ(s, 0x3412);
  uint32_t w = 0x01020304;
  EXPECT_EQ(fnSwapBytes(4, &w), 0);
  EXPECT_EQ(w, 0x04030201u);
  uint64_t d = 0x0102030405060708ull;
  EXPECT_EQ(fnSwapBytes(8, &d), 0);
  EXPECT_EQ(d, 0x0807060504030201ull);
  char name[36] = "abc";
  EXPECT_EQ(fnSwapBytes(36, name), 0);  // left as it is
  EXPECT_STREQ(name, "abc");
}

TEST(FnStrokeBinary, TheHeaderIsFiftyBigEndianBytes) {
  JsFnStrokeFont f = Parse(kFont);
  const std::vector<uint8_t> b = Fnt(f);
  ASSERT_GE(b.size(), 50u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 36), std::string("Tarvo Test, Roman") + std::string(19, ' '));
  const uint8_t header[14] = {0, 2, 0, 0, 0, 30, 0, 10, 0, 24, 0, 4, 0, 2};
  EXPECT_EQ(std::memcmp(b.data() + 36, header, sizeof header), 0);
  const uint8_t ranges[8] = {0, 65, 0, 66, 0, 97, 0, 98};
  EXPECT_EQ(std::memcmp(b.data() + 50, ranges, sizeof ranges), 0);
  // The first record follows the index table: 50 + 8 + 4 x 4.
  EXPECT_EQ(b[58] << 24 | b[59] << 16 | b[60] << 8 | b[61], 74);
  // A name of 36 characters is stored without a blank; a longer one is cut.
  f.name = std::string(36, 'N');
  const std::vector<uint8_t> full = Fnt(f);
  EXPECT_EQ(std::string(full.begin(), full.begin() + 36), std::string(36, 'N'));
  f.name = std::string(40, 'M');
  std::vector<uint8_t> cut = Fnt(f);
  EXPECT_EQ(std::string(cut.begin(), cut.begin() + 36), std::string(36, 'M'));
  Seed("font.fnt", std::string(b.begin(), b.end()));
  Seed("font.asc", kFont);
}

TEST(FnStrokeBinary, AFontReadsBackAsItWasWritten) {
  const JsFnStrokeFont f = Parse(kFont);
  ASSERT_EQ(f.symbols.size(), 4u);
  const std::vector<uint8_t> b = Fnt(f);
  JsFnStrokeFont back;
  ASSERT_EQ(fnStrokeFontFromFnt(b.data(), b.size(), &back), 0);
  EXPECT_EQ(back, f);
  EXPECT_EQ(back.name, "Tarvo Test, Roman");
  EXPECT_EQ(back.symbols[3].advance, 65535);  // -1 in the text
  // Symbol by symbol from the bytes in memory.
  JsFnStrokeFile file;
  ASSERT_EQ(fnStrokeFileOpen(b.data(), b.size(), &file), 0);
  JsFnStrokeSymbol s;
  ASSERT_EQ(fnStrokeSymbolGet(file, 66, &s), 0);
  EXPECT_EQ(s, f.symbols[1]);
  EXPECT_EQ(s.arcs[0].start, -90.0f);
  EXPECT_EQ(fnStrokeSymbolGet(file, 67, &s), kFnStrokeNoSymbol);
  // Extracted and compiled again, the same file.
  JsFnStrokeFont again = Parse(Asc(back, kFnAscExtract));
  EXPECT_EQ(Fnt(again), b);
}

// A code given twice keeps its last symbol, and the earlier one is not
// written: the bytes read back write the same bytes again.
TEST(FnStrokeBinary, ACodeGivenTwiceWritesItsLastSymbolOnly) {
  JsFnStrokeFont f = Parse("F\n2\n0\n1,1,1\n2\n\n1\n10,11\n\n10\n5\nEND\n\n11\n6\nLINE 1,2,3,4\nEND\n");
  ASSERT_EQ(f.symbols.size(), 2u);
  f.symbols[0].code = 11;  // both symbols now draw code 11
  const std::vector<uint8_t> b = Fnt(f);
  JsFnStrokeFont back;
  ASSERT_EQ(fnStrokeFontFromFnt(b.data(), b.size(), &back), 0);
  ASSERT_EQ(back.symbols.size(), 1u);
  EXPECT_EQ(back.symbols[0], f.symbols[1]);
  EXPECT_EQ(Fnt(back), b);
}

TEST(FnStrokeBinary, ACodeWithoutItsSymbolHasAnEntryOfZero) {
  // Four symbols declared, two given (the text ends).
  const JsFnStrokeFont f = Parse("F\n2\n0\n1,1,1\n4\n\n1\n10,13\n\n10\n5\nEND\n\n12\n6\nLINE 1,2,3,4\nEND\n");
  ASSERT_EQ(f.symbols.size(), 2u);
  const std::vector<uint8_t> b = Fnt(f);
  JsFnStrokeFile file;
  ASSERT_EQ(fnStrokeFileOpen(b.data(), b.size(), &file), 0);
  EXPECT_EQ(file.index, (std::vector<uint32_t>{70, 0, 84, 0}));
  JsFnStrokeSymbol s;
  EXPECT_EQ(fnStrokeSymbolGet(file, 11, &s), kFnStrokeNoSymbol);
  ASSERT_EQ(fnStrokeSymbolGet(file, 12, &s), 0);
  EXPECT_EQ(s.lines.size(), 1u);
  JsFnStrokeFont back;
  ASSERT_EQ(fnStrokeFontFromFnt(b.data(), b.size(), &back), 0);
  EXPECT_EQ(back.symbols.size(), 2u);
}

TEST(FnStrokeBinary, WhatDoesNotMakeAFontIsRefused) {
  JsFnStrokeFont f = Parse(kFont);
  f.symbolCount = 5;  // the ranges hold 4 codes
  Fnt(f, kFnStrokeBad);
  f.symbolCount = 4;
  f.symbols[0].code = 70;  // in no range
  Fnt(f, kFnStrokeBad);
  f = Parse(kFont);
  f.ranges[0] = {66, 65};  // ends before it starts
  Fnt(f, kFnStrokeBad);
  f = Parse(kFont);
  f.symbols[1].plines[0].push_back(7);  // an odd number of values
  Fnt(f, kFnStrokeBad);
  f = Parse(kFont);
  f.symbols[2].pgons[0].counts[0] = 9;  // loops that do not add up to the points
  Fnt(f, kFnStrokeBad);
  // 65,536 codes cannot be numbered in 16 bits.
  JsFnStrokeFont wide;
  wide.ranges = {{0, 65535}};
  wide.symbolCount = 0;
  Fnt(wide, kFnStrokeBad);
}

// The bytes of the small font with an edit.
std::vector<uint8_t> Damaged(size_t at, std::vector<uint8_t> bytes) {
  std::vector<uint8_t> b = Fnt(Parse(kFont));
  for (size_t k = 0; k < bytes.size(); ++k) b[at + k] = bytes[k];
  return b;
}

TEST(FnStrokeBinary, DamagedFilesAreRefusedWithoutAReadOutside) {
  const std::vector<uint8_t> good = Fnt(Parse(kFont));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int status;
  } cases[] = {
      {"a short header", std::vector<uint8_t>(good.begin(), good.begin() + 49), kFnStrokeShort},
      {"the ranges past the file", std::vector<uint8_t>(good.begin(), good.begin() + 55), kFnStrokeShort},
      {"the index past the file", std::vector<uint8_t>(good.begin(), good.begin() + 70), kFnStrokeShort},
      {"a range that ends before it starts", Damaged(50, {0, 70}), kFnStrokeBad},
      {"more symbols than codes", Damaged(46, {0, 5}), kFnStrokeBad},
      {"more than 65535 codes", Damaged(48, {0, 1, 0, 0, 255, 255}), kFnStrokeBad},
      {"an offset past the file", Damaged(58, {0, 1, 0, 0}), kFnStrokeShort},
      {"an offset into the tables", Damaged(58, {0, 0, 0, 10}), kFnStrokeShort},
      {"a count past the file", Damaged(74 + 2, {255, 255}), kFnStrokeShort},
      {"the end of the file in a record", std::vector<uint8_t>(good.begin(), good.end() - 3), kFnStrokeShort},
  };
  for (const auto& c : cases) {
    JkErrTestClear();
    JsFnStrokeFont f;
    f.name = "untouched";
    // Copied to a block of exactly its size, so that a read past it shows.
    const std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(fnStrokeFontFromFnt(exact.data(), exact.size(), &f), c.status) << c.what;
    EXPECT_EQ(JkErrTestCount(), 1) << c.what;
    EXPECT_EQ(f.name, "untouched") << c.what;
  }
}

TEST(FnStrokeText, TheNameLineKeepsItsCommasAndBlanksAndIsCut) {
  EXPECT_EQ(Parse("A, B  C\n2\n0\n0,0,0\n0\n\n0\n").name, "A, B  C");
  EXPECT_EQ(Parse(std::string(40, 'x') + "\r\n2 0 0 0 0 0 0").name, std::string(36, 'x'));
  // The rest of the text is tokens that blanks, commas, tabs and line ends
  // separate, whatever its lines.
  const JsFnStrokeFont f = Parse("Name\n2,0\t1 2,3\n\n\n1,1\r\n65 65\n65 7 line 1,2 3 4 end");
  ASSERT_EQ(f.symbols.size(), 1u);
  EXPECT_EQ(f.heightUp, 1);
  EXPECT_EQ(f.symbols[0].lines[0], (std::array<uint16_t, 4>{1, 2, 3, 4}));
}

TEST(FnStrokeText, NumbersAreSixteenBitsAndAnglesReals) {
  const char* text = " N\n-1 12abc abc 70000 +5 0.5e1 x 90";
  FnAscTokens t(text, std::strlen(text));
  EXPECT_EQ(t.name(), " N");
  uint16_t v = 9;
  const uint16_t want[] = {65535, 12, 0, 4464, 5};
  for (uint16_t w : want) {
    ASSERT_TRUE(t.number(&v));
    EXPECT_EQ(v, w);
  }
  float r = 9;
  ASSERT_TRUE(t.real(&r));
  EXPECT_EQ(r, 5.0f);
  ASSERT_TRUE(t.real(&r));
  EXPECT_EQ(r, 0.0f);
  ASSERT_TRUE(t.real(&r));
  EXPECT_EQ(r, 90.0f);
  EXPECT_FALSE(t.number(&v));
  std::string tok;
  EXPECT_FALSE(t.next(&tok));
  // An arc written with integer angles reads as one with six decimals.
  const JsFnStrokeFont a = Parse("F\n2\n0\n1,1,1\n1\n\n1\n1,1\n\n1\n1\nARC 1,2,3,0,90\nEND\n");
  const JsFnStrokeFont b = Parse("F\n2\n0\n1,1,1\n1\n\n1\n1,1\n\n1\n1\nARC 1,2,3,0.000000,90.000000\nEND\n");
  EXPECT_EQ(a, b);
  EXPECT_EQ(Fnt(a), Fnt(b));
  EXPECT_NE(Asc(a, kFnAscExtract).find("ARC   1,2,3,0.000000,90.000000\n"), std::string::npos);
}

TEST(FnStrokeText, RecordsReadInAnyOrderAndOtherTokensArePassedOver) {
  const JsFnStrokeFont f = Parse(
      "F\n2\n0\n9,1,9\n1\n\n1\n5,5\n\n5\n9\n"
      "curve 2,1,1,2,2 stray PLINE 0\nLINE 3,3,4,4\nPgon 1,1,7,7\nEND\n");
  ASSERT_EQ(f.symbols.size(), 1u);
  const JsFnStrokeSymbol& s = f.symbols[0];
  ASSERT_EQ(s.plines.size(), 1u);
  EXPECT_TRUE(s.plines[0].empty());  // a PLINE of no points; the LINE after it still reads
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(s.lines[0], (std::array<uint16_t, 4>{3, 3, 4, 4}));
  EXPECT_EQ(s.curves[0], (std::vector<uint16_t>{1, 1, 2, 2}));
  EXPECT_EQ(s.pgons[0].points, (std::vector<uint16_t>{7, 7}));
  // Written and read back: the PLINE of no points is a record of its own.
  const std::string text = Asc(f, kFnAscExtract);
  EXPECT_NE(text.find("\nPLINE 0\n"), std::string::npos);
  EXPECT_EQ(Parse(text), f);
}

TEST(FnStrokeText, AnUnfinishedTextIsRefusedOrItsLastSymbolLeftOut) {
  JkErrTestClear();
  Parse("F\n2\n0\n1,1", kFnStrokeShort);
  Parse("F\n2\n0\n1,1,1\n2\n\n2\n1,1\n", kFnStrokeShort);
  EXPECT_EQ(JkErrTestCount(), 2);
  // A symbol cut off in a record or before its END is left out.
  EXPECT_EQ(Parse("F\n2\n0\n1,1,1\n2\n\n1\n1,2\n\n1\n1\nEND\n2\n1\nLINE 1,2,3").symbols.size(), 1u);
  EXPECT_EQ(Parse("F\n2\n0\n1,1,1\n2\n\n1\n1,2\n\n1\n1\nEND\n2\n1\nPGON 1,40,1,1").symbols.size(), 1u);
  EXPECT_EQ(Parse("F\n2\n0\n1,1,1\n2\n\n1\n1,2\n\n1\n1\nEND\n2").symbols.size(), 1u);
}

TEST(FnStrokeText, ASymbolHoldsAtMost65535ItemsOfAKind) {
  std::string head = "F\n2\n0\n1,1,1\n1\n\n1\n1,1\n\n1\n1\n";
  std::string lines;
  for (int i = 0; i < 65535; ++i) lines += "LINE 1,1,1,1\n";
  const JsFnStrokeFont ok = Parse(head + lines + "END\n");
  ASSERT_EQ(ok.symbols.size(), 1u);
  EXPECT_EQ(ok.symbols[0].lines.size(), 65535u);
  EXPECT_FALSE(Fnt(ok).empty());
  JkErrTestClear();
  Parse(head + lines + "LINE 1,1,1,1\nEND\n", kFnStrokeBad);
  EXPECT_EQ(JkErrTestCount(), 1);
}

// The optimised form of one symbol's lines.
std::string Optimised(const std::string& lines) {
  const JsFnStrokeFont f = Parse("F\n2\n0\n9,1,9\n1\n\n1\n7,7\n\n7\n9\n" + lines + "END\n");
  const std::string text = Asc(f, kFnAscOptimize);
  const size_t at = text.find("7\n9\n");
  return text.substr(at + 4, text.size() - at - 4 - 4);
}

TEST(FnStrokeText, TheOptimiserFoldsChainsOfLines) {
  // A closed chain of four lines: one PLINE of five points, the last the first.
  EXPECT_EQ(Optimised("LINE 0,0,10,0 LINE 10,0,10,10 LINE 10,10,0,10 LINE 0,10,0,0\n"),
            "PLINE 5,0,0,10,0,10,10,0,10,0,0\n");
  // Lines that only share their starts stay lines.
  EXPECT_EQ(Optimised("LINE 0,0,5,5 LINE 0,0,5,0\n"), "LINE  0,0,5,5\nLINE  0,0,5,0\n");
  // A chain, a lone line, a chain; then the symbol's own records.
  EXPECT_EQ(Optimised("LINE 0,0,1,1 LINE 1,1,2,2 LINE 9,9,8,8 LINE 5,5,6,6 LINE 6,6,7,7 LINE 7,7,8,8 "
                      "CURVE 2,1,2,3,4 PLINE 2,4,4,5,5\n"),
            "PLINE 3,0,0,1,1,2,2\nLINE  9,9,8,8\nPLINE 4,5,5,6,6,7,7,8,8\nPLINE 2,4,4,5,5\nCURVE 2,1,2,3,4\n");
  EXPECT_EQ(Optimised("LINE 0,0,1,1 LINE 2,2,3,3 LINE 3,3,4,4\n"), "LINE  0,0,1,1\nPLINE 3,2,2,3,3,4,4\n");
  EXPECT_EQ(Optimised("LINE 0,0,1,1\n"), "LINE  0,0,1,1\n");
  EXPECT_EQ(Optimised(""), "");
}

// Whether text starts (ends) with part.
::testing::AssertionResult Starts(const std::string& text, const std::string& part) {
  if (text.compare(0, part.size(), part) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text.substr(0, part.size()) << "\" is not \"" << part << "\"";
}
::testing::AssertionResult Ends(const std::string& text, const std::string& part) {
  if (text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" does not end with \"" << part << "\"";
}

TEST(FnStrokeText, EachWriterHasItsLayout) {
  const JsFnStrokeFont f = Parse(kFont);
  const std::string extract = Asc(f, kFnAscExtract);
  EXPECT_TRUE(Starts(
      extract,
      "Tarvo Test, Roman                   \n2\n0\n30,10,24\n4\n\n2\n65,66\n97,98\n\n65\n24\nLINE  0,0,12,30\n"));
  EXPECT_NE(extract.find("ARC2  1,2,3,4,5,6\n"), std::string::npos);
  EXPECT_NE(extract.find("PGON  2,3,1,0,0,10,0,5,9,2,2\n"), std::string::npos);
  EXPECT_TRUE(Ends(extract, "END\n\n98\n65535\nCURVE 4,0,0,1,1,2,1,3,0\nEND\n"));
  const std::string convert = Asc(f, kFnAscConvert);
  EXPECT_TRUE(Starts(convert, "Tarvo Test, Roman\n2\n0\n30,10,24\n4\n\n2\n65,66\n97,98\n\n65\n24\nLINE 0,0,12,30\n"));
  EXPECT_TRUE(Ends(convert, "END\n\n98\n65535\nCURVE 4,0,0,1,1,2,1,3,0\nEND\n\n"));
  EXPECT_EQ(convert.find("ARC"), std::string::npos);  // the converter writes lines and curves alone
  // Every form reads back to the same symbols it wrote.
  EXPECT_EQ(Parse(extract), f);
  JsFnStrokeFont folded = Parse(Asc(f, kFnAscOptimize));
  EXPECT_EQ(folded.symbols[0].lines.size(), 1u);  // a chain of two and the bar
  EXPECT_EQ(folded.symbols[0].plines.size(), 1u);
  std::string bad;
  EXPECT_EQ(fnStrokeFontToAsc(f, 7, &bad), kFnStrokeBad);
}

}  // namespace
