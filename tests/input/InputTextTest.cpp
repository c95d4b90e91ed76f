// The comma-field readers and the text form of a view block, through the
// exported operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "input/JkInpText.h"
#include "startup/DbInit.h"

namespace {

// No document is needed: the field readers work on a character cursor, and the view blocks live in
// display state shared by all tests. Each test therefore encodes and decodes views of its own,
// from 2 to 6, and clears the message log first.
class InputTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override { JkErrTestClear(); }
};

TEST_F(InputTextTest, IntegerReadersStopAtTheComma) {
  char text[] = "12,7,";
  char* cur = text;
  int32_t v = -1;
  // The reader stops at the comma at position 2 and moves the cursor past it to 3. It returns the
  // new cursor.
  EXPECT_EQ(InDecInt(&cur, &v), text + 3);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(cur, text + 3);
  EXPECT_EQ(*cur, '7');
  EXPECT_EQ(InDecInt(&cur, &v), text + 5);
  EXPECT_EQ(v, 7);
  EXPECT_STREQ(text, "12,7,");
  // Nothing left: 0, cursor kept, null.
  EXPECT_EQ(InDecInt(&cur, &v), nullptr);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(cur, text + 5);
}

TEST_F(InputTextTest, IntegerWithoutCommaKeepsTheCursor) {
  char text[] = "12";
  char* cur = text;
  int32_t v = -1;
  // An integer field counts only when a comma closes it, so a last field without one reads as 0
  // and is not consumed.
  EXPECT_EQ(InDecInt(&cur, &v), nullptr);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(cur, text);
  // A field read as atoi reads it.
  char mixed[] = "12x,";
  cur = mixed;
  InDecInt(&cur, &v);
  EXPECT_EQ(v, 12);
  // An integer that an int cannot hold is clamped, not overflowed.
  char big[] = "99999999999,";
  cur = big;
  InDecInt(&cur, &v);
  EXPECT_EQ(v, 2147483647);
}

TEST_F(InputTextTest, NarrowIntegerReadersKeepTheLowBits) {
  struct Case {
    const char* text;
    uint8_t u8;
    int16_t s16;
  };
  // Only the low bits are kept: 300 is 256 + 44, and 70000 is 65536 + 4464, whose low byte is 112.
  for (const Case& c : {Case{"-1,", 255, -1}, Case{"300,", 44, 300}, Case{"70000,", 112, 4464}}) {
    std::string a = c.text, b = c.text, d = c.text;
    char* cur = a.data();
    uint8_t u = 9;
    EXPECT_NE(InDecUchar(&cur, &u), nullptr);
    EXPECT_EQ(u, c.u8) << c.text;
    cur = b.data();
    int16_t s = 9;
    CdStrGetCommaShort(&cur, &s);
    EXPECT_EQ(s, c.s16) << c.text;
    EXPECT_EQ(cur, b.data() + b.size());
    cur = d.data();
    u = 9;
    // Despite its name this reader writes a single byte, so the target must not be expected to be
    // filled as an int.
    CdStrNextInt(&cur, &u);
    EXPECT_EQ(u, c.u8) << c.text;
  }
}

TEST_F(InputTextTest, NumberReadersTakeTheRestWithoutComma) {
  char text[] = "2.5";
  char* cur = text;
  double d = -1;
  // Unlike the integer readers, the floating-point ones accept a last field without a comma and
  // leave the cursor on the terminator.
  EXPECT_EQ(CdStrNextDbl(&cur, &d), text + 3);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(cur, text + 3);
  EXPECT_STREQ(text, "2.5");
  char two[] = "1.25,-3e2,";
  cur = two;
  float f = -1;
  EXPECT_EQ(CdStrNextFlt(&cur, &f), two + 5);
  EXPECT_EQ(f, 1.25f);
  CdStrNextDbl(&cur, &d);
  EXPECT_EQ(d, -300.0);
  EXPECT_EQ(cur, two + 10);
  // At the end: 0, cursor stays at the end.
  CdStrNextDbl(&cur, &d);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(cur, two + 10);
}

TEST_F(InputTextTest, TextReaderCopiesTheFieldCut) {
  char text[] = "abc,defgh";
  char* cur = text;
  char out[8] = "zz";
  EXPECT_EQ(InDecStr(&cur, out, sizeof out), text + 4);
  EXPECT_STREQ(out, "abc");
  char small[4];
  // The size includes the terminator, so "defgh" is cut to "def". The cursor still passes the
  // whole field, or the next read would start at "gh".
  EXPECT_EQ(InDecStr(&cur, small, sizeof small), text + 9);
  EXPECT_STREQ(small, "def");
  // At the end this reader returns the cursor and not null, so a loop cannot wait for null here.
  EXPECT_EQ(InDecStr(&cur, out, sizeof out), text + 9);
  EXPECT_STREQ(out, "");
  EXPECT_STREQ(text, "abc,defgh");
}

TEST_F(InputTextTest, FlagsReadBitByBit) {
  char text[] = "1,0,7,0,1,";
  char* cur = text;
  // All bits start set, so a bit that ends up 0 was really cleared. The 7 in the text counts as
  // set because it is not zero.
  uint8_t flags = 0xFF;
  CdStrGetFlags8(&cur, &flags);
  // Bits 0, 2 and 4 set; 1 and 3 cleared; 5 to 7 find no field: cleared.
  EXPECT_EQ(flags, 0x15);
  EXPECT_EQ(cur, text + std::strlen(text));
}

// Codes of 128 and above show how bytes are signed in the text, and each matrix value is
// different, so a changed order would be noticed.
JsDview3 Block() {
  JsDview3 b{};
  b.codes[0] = 255;
  b.codes[1] = 3;
  b.codes[2] = 128;
  b.code8 = 7;
  for (int i = 0; i < 12; ++i) b.m[i] = 0.5 * i + 0.1234567;
  b.scalars[0] = 1.5f;
  b.scalars[1] = -2.0f;
  b.scalars[2] = 0.25f;
  b.scalars[3] = 1000.0f;
  return b;
}

TEST_F(InputTextTest, ViewTextFormAndRoundTrip) {
  JsDview3 b = Block();
  ASSERT_EQ(diSetVuParam(3, &b), 0);
  // The encoder appends to what the buffer already holds, so the buffer must start as a terminated
  // string.
  char text[1024] = "";
  ASSERT_EQ(InEncDview3(nullptr, text, 3, sizeof text), 0);
  // Codes are written as signed bytes, so 255 becomes -1. The matrix is written in steps of four:
  // m[0], m[4], m[8], then m[1], m[5], m[9] and so on.
  EXPECT_STREQ(text,
               "-1,3,-128,1.5,-2,0.25,1000,"
               "7,0.123457,2.12346,4.12346,0.623457,2.62346,4.62346,1.12346,3.12346,5.12346,1.62346,"
               "3.62346,5.62346,");
  char* cur = text;
  ASSERT_EQ(InDecDview3(nullptr, &cur, 5), 0);
  const JsDview3& got = YeDispPubVars::get(nullptr)->viewParams[5];
  EXPECT_EQ(got.codes[0], 255);
  EXPECT_EQ(got.codes[1], 3);
  EXPECT_EQ(got.codes[2], 128);
  EXPECT_EQ(got.code8, 7);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got.scalars[i], b.scalars[i]);
  // The text keeps six significant digits, so the matrix values only come back approximately. The
  // tolerance grows with the value.
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(got.m[i], b.m[i], 1e-5 * (1 + b.m[i])) << i;
  JsDview3 zero{};
  EXPECT_EQ(std::memcmp(got.pad2, zero.pad2, sizeof zero.pad2), 0);
}

TEST_F(InputTextTest, ActiveViewAndTail) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  JsDview3 b = Block();
  ASSERT_EQ(diSetVuParam(2, &b), 0);
  const int saved = v->activeViewParam;
  // View -1 stands for the active view. The setting is shared, so it is put back below.
  v->activeViewParam = 2;
  char a[1024] = "", t[1024] = "";
  EXPECT_EQ(InEncDview3(nullptr, a, -1, sizeof a), 0);
  ASSERT_EQ(InEncDview3(nullptr, t, 2, sizeof t), 0);
  EXPECT_STREQ(a, t);
  v->activeViewParam = saved;
  // The tail alone is the second group.
  char tail[512] = "";
  // The tail encoder expects the address of byte 8 of the block, not the block itself.
  ASSERT_EQ(InEncDview3Tail(tail, reinterpret_cast<const uint8_t*>(&b) + 8, sizeof tail), 0);
  EXPECT_STREQ(tail, std::strstr(t, "7,0.123457,"));
}

TEST_F(InputTextTest, ViewOutOfRangeRaises102AndAppendsNothing) {
  // The value -2 is the first one refused below zero, since -1 selects the active view.
  for (int view : {12, -2, 40}) {
    JkErrTestClear();
    char text[64] = "x,";
    EXPECT_EQ(InEncDview3(nullptr, text, view, sizeof text), 1);
    EXPECT_STREQ(text, "x,");
    EXPECT_EQ(DbLoggedCount(kDbErrViewNumber), 1) << view;
  }
}

TEST_F(InputTextTest, EncodingStopsAtTheSizeAndDecodesTheCut) {
  JsDview3 b = Block();
  ASSERT_EQ(diSetVuParam(4, &b), 0);
  char text[12] = "";
  // Twelve bytes hold eleven characters and the terminator, so the text ends inside "1.5". The
  // part that fits stays in the buffer despite the error status.
  EXPECT_NE(InEncDview3(nullptr, text, 4, sizeof text), 0);
  EXPECT_STREQ(text, "-1,3,-128,1");
  char* cur = text;
  ASSERT_EQ(InDecDview3(nullptr, &cur, 6), 0);
  const JsDview3& got = YeDispPubVars::get(nullptr)->viewParams[6];
  EXPECT_EQ(got.codes[2], 128);
  // The cut field "1" has no comma but is still read, as 1.0. The fields after it are missing and
  // become 0.
  EXPECT_FLOAT_EQ(got.scalars[0], 1.0f);
  EXPECT_FLOAT_EQ(got.scalars[1], 0.0f);
  EXPECT_EQ(got.m[0], 0.0);
}

TEST_F(InputTextTest, ParseIsTheCoreSplitter) {
  char fields[3][16];
  int n = 0;
  // The output is one flat block of 3 rows with 16 bytes each, so the row size passed in must
  // match the array.
  EXPECT_EQ(InParse("a,b,c", ",", 3, 16, &fields[0][0], &n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(fields[2], "c");
}

}  // namespace
