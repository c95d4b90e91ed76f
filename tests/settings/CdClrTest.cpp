// Constraint status in colour codes: decoding, stripping and the sketch
// colour rule.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "disp/DispGlobals.h"
#include "om/OmGlobals.h"
#include "settings/CdClr.h"

namespace {

class Colours : public ::testing::Test {
 protected:
  void SetUp() override { DiGlobalsReset(); }
  void TearDown() override {
    // Tests point this global at objects on their own stack, so it must be cleared before those
    // objects' memory is used again.
    JgTargObj = nullptr;
    DiGlobalsReset();
  }
};

// Stripping keeps the code modulo 32: 100 is 3 * 32 + 4 and becomes 4, 252 is 7 * 32 + 28 and
// becomes 28. The codes 253 and 255 pass unchanged.
TEST_F(Colours, StrippingLeavesPlainCodesAndKeepsTheBaseOfStatusCodes) {
  const struct {
    uint8_t code;
    uint8_t stripped;
  } cases[] = {{0, 0}, {19, 19}, {20, 20}, {100, 4}, {252, 28}, {253, 253}, {255, 255}, {33, 1}};
  for (const auto& c : cases) {
    const JsWireAt from{c.code, 7, 2, 9};
    // Starts with other values in the remaining fields, so the checks also prove that those are
    // copied.
    JsWireAt to{1, 1, 1, 1};
    CdClrStripStatus(&from, &to);
    EXPECT_EQ(to.color, c.stripped) << int(c.code);
    EXPECT_EQ(to.lineType, 7);
    EXPECT_EQ(to.width, 2);
    EXPECT_EQ(to.last, 9);
  }
}

TEST_F(Colours, DecodingGivesTheGroupsColourAndTheBase) {
  uint8_t colour = 0, base = 0;
  CdClrDecode(&colour, &base, 32 + 5);
  EXPECT_EQ(colour, DecodeClrTable[1]);
  EXPECT_EQ(base, 5);
}

TEST_F(Colours, OutsideASketchTheNewCodeIsCopiedUnchanged) {
  const JsWireAt from{6, 3, 1, 0};
  JsWireAt to{100, 0, 0, 0};
  CdClrEncodeForProf(&from, &to);
  EXPECT_EQ(to.color, 6);
  JsTargObj part{};
  part.cls = 89;
  JgTargObj = &part;
  // The first call left 6 here; without a status code put back, the second call would prove
  // nothing.
  to.color = 100;
  CdClrEncodeForProf(&from, &to);
  EXPECT_EQ(to.color, 6);
}

TEST_F(Colours, InASketchAStoredStatusSurvivesWithTheNewBase) {
  for (uint16_t cls : {70, 192}) {
    JsTargObj sketch{};
    sketch.cls = cls;
    JgTargObj = &sketch;
    const JsWireAt from{6, 3, 1, 0};
    JsWireAt to{100, 0, 0, 0};  // group 3
    CdClrEncodeForProf(&from, &to);
    // The stored group is decoded to its colour and that colour is encoded again, then the new
    // base 6 is added. Where two groups share a colour, the group that comes out can differ from
    // the one stored, so the expected value is built from the tables, not written as 3 * 32 + 6 =
    // 102.
    EXPECT_EQ(to.color, EncodeClrTable[DecodeClrTable[3]] * 32 + 6) << cls;
    EXPECT_EQ(to.lineType, 3);
    // A plain present code takes the new code as it is.
    to.color = 7;
    CdClrEncodeForProf(&from, &to);
    EXPECT_EQ(to.color, 6);
  }
}

TEST_F(Colours, NullRecordsAreLoggedAndChangeNothing) {
  JkErrTestClear();
  JsWireAt to{5, 5, 5, 5};
  CdClrStripStatus(nullptr, &to);
  CdClrEncodeForProf(&to, nullptr);
  EXPECT_EQ(to.color, 5);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

}  // namespace

namespace {

// The status set: its maps, colours and show flags. Each test starts from
// the maps as the library builds them, the default colours installed and
// the display's own colour tables.
class StatusColours : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Order matters: installing colours writes DecodeClrTable and EncodeClrTable, so the display's
  // tables are restored after it. The log is cleared last, so that error counts in a test start
  // from zero.
  static void Reset() {
    CdSkTableInit();
    CdSkTableInit2();
    int defaults[8];
    Defaults(defaults);
    CdC2SetStatusColor(defaults);
    DiGlobalsReset();
    JkErrTestClear();
  }
  static void Defaults(int out[8]) {
    for (unsigned s = 0; s < 8; ++s) out[s] = CdC2GetStatusDefColor(s);
  }
};

TEST_F(StatusColours, ShowFlagsStartShownAndUnknownStatusesAreHidden) {
  const struct {
    int status;
    int flag;
  } cases[] = {{0, 1}, {3, 1}, {6, 1}, {7, 1}, {8, 0}, {-1, 0}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(CdC2GetStatusShowFlag(c.status), c.flag) << c.status;
}

TEST_F(StatusColours, SettingShowFlagsAnswersTheLastFlagWritten) {
  // The 5 in the last place shows that a flag is stored as given, not reduced to 0 or 1.
  const int flags[8] = {0, 1, 0, 1, 0, 1, 0, 5};
  EXPECT_EQ(CdC2SetStatusShowFlags(flags), 5);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(CdC2GetStatusShowFlag(s), flags[s]) << s;
  EXPECT_EQ(CdC2SetStatusShowFlags(nullptr), kCdC2FlagsNotSet);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  EXPECT_EQ(CdC2GetStatusShowFlag(7), 5);  // unchanged
  // Building the map again shows every status.
  CdSkTableInit2();
  for (int s = 0; s < 8; ++s) EXPECT_EQ(CdC2GetStatusShowFlag(s), 1) << s;
}

TEST_F(StatusColours, DefaultColoursByStatus) {
  const struct {
    unsigned status;
    int colour;
  } cases[] = {{0, 18}, {1, 2}, {2, 6}, {3, 16}, {4, 16}, {5, 17}, {6, 8}, {7, 18}, {8, 18}, {0xFFFFFFFFu, 18}};
  for (const auto& c : cases) EXPECT_EQ(CdC2GetStatusDefColor(c.status), c.colour) << c.status;
}

TEST_F(StatusColours, InstallingTheDefaultsDecodesAndEncodesByGroup) {
  int defaults[8];
  Defaults(defaults);
  ASSERT_EQ(CdC2SetStatusColor(defaults), 0);
  uint8_t colour = 0, base = 0;
  CdClrDecode(&colour, &base, 1 * 32 + 5);  // group 1: over-defined
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(base, 5);
  // Status 8 is outside the set; both getters answer it with status 0's colour, 18.
  for (unsigned s = 0; s < 9; ++s) EXPECT_EQ(CdC2GetStatusColor(s), CdC2GetStatusDefColor(s)) << s;
  // Colour 16 is shared by statuses 3 and 4: the later one owns it.
  EXPECT_EQ(EncodeClrTable[16], 4);
  // The code is the colour's group * 32 plus the base modulo 32. Colour 16 has group 4, so base 5
  // gives 133; base 40 wraps to 8, so colour 6 with group 7 gives 232. Colour 0 gives the wrapped
  // base alone: 200 becomes 8.
  const struct {
    uint8_t base, colour, code;
  } cases[] = {{5, 16, 133}, {25, 0, 25}, {12, 0, 12},  {200, 0, 8}, {19, 0, 19},
               {20, 0, 20},  {5, 2, 37},  {31, 8, 191}, {40, 6, 232}};
  for (const auto& c : cases)
    EXPECT_EQ(CdC2EncodeAltColor(c.base, c.colour), c.code) << int(c.base) << " " << int(c.colour);
}

TEST_F(StatusColours, OneColourForAllStatusesIsEncodedAsTheLastStatusGroup) {
  const int three[8] = {3, 3, 3, 3, 3, 3, 3, 3};
  ASSERT_EQ(CdC2SetStatusColor(three), 0);
  // Each status in turn overwrites the entry of its colour, so status 6 wins over those before it;
  // status 7 does not claim the entry.
  EXPECT_EQ(EncodeClrTable[3], 5);  // status 6, well defined
  for (int c = 0; c <= 18; ++c) {
    // Installing also resets unused colours: those up to 18 that no status names hold group 7.
    EXPECT_EQ(EncodeClrTable[c], c == 3 ? 5 : 7) << c;
  }
  for (int g = 1; g < 8; ++g) EXPECT_EQ(DecodeClrTable[g], 3) << g;
  EXPECT_EQ(CdC2GetStatusColor(7), 3);
}

TEST_F(StatusColours, AColourOutsideTheTablesIsSkippedAndReported) {
  // Group 7 and entry 44 are where colour 300 would land if it were stored or cut to a byte, 300 -
  // 256 = 44.
  const uint8_t decode7 = DecodeClrTable[7];
  const uint8_t encode44 = EncodeClrTable[44];
  // Status 2 (group 7) and status 7 name colours no table holds.
  const int colours[8] = {1, 4, 300, 9, 10, 11, 12, -1};
  EXPECT_EQ(CdC2SetStatusColor(colours), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
  EXPECT_EQ(DecodeClrTable[7], decode7);
  EXPECT_EQ(EncodeClrTable[44], encode44);  // 300 as a byte
  EXPECT_EQ(CdC2GetStatusColor(7), 18);
  // The others are installed.
  const struct {
    unsigned status;
    int colour;
    int group;
  } cases[] = {{0, 1, 6}, {1, 4, 1}, {3, 9, 3}, {4, 10, 4}, {5, 11, 2}, {6, 12, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(CdC2GetStatusColor(c.status), c.colour) << c.status;
    EXPECT_EQ(EncodeClrTable[c.colour], c.group) << c.status;
  }
  EXPECT_EQ(CdC2SetStatusColor(nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(StatusColours, StatusesOutsideTheSetAnswerAsStatusZero) {
  // Statuses 0 and 7 get different colours here, 9 and 14; under the defaults both are 18, and a
  // fallback to the wrong one would go unnoticed.
  const int colours[8] = {9, 2, 6, 16, 16, 17, 8, 14};
  ASSERT_EQ(CdC2SetStatusColor(colours), 0);
  for (unsigned s : {8u, 100u, 0xFFFFFFFFu}) EXPECT_EQ(CdC2GetStatusColor(s), 9) << s;
  EXPECT_EQ(CdC2GetStatusColor(7), 14);
}

TEST_F(StatusColours, ALookupGivesTheShowFlagOfTheCodesStatus) {
  // Status 1 (group 1) and status 2 (group 7) hidden.
  const int flags[8] = {1, 0, 0, 1, 1, 1, 1, 1};
  CdC2SetStatusShowFlags(flags);
  const struct {
    uint8_t code;
    int shown;
  } cases[] = {{0, 1}, {5, 1}, {31, 1}, {32 + 5, 0}, {7 * 32 + 1, 0}, {6 * 32, 1}, {255, 0}, {3 * 32 + 2, 1}};
  // The group is the code divided by 32: 37 falls in group 1 and 255 in group 7, both hidden,
  // while 192 is group 6, which is status 0. Unlike stripping, the lookup makes no exception for
  // 255.
  for (const auto& c : cases) EXPECT_EQ(CdClrStatusLookup(c.code), c.shown) << int(c.code);
}

TEST_F(StatusColours, ALookupAnswersForEveryBaseColourAlike) {
  // Every status hidden but status 3 (group 3): plain codes stay shown.
  const int flags[8] = {0, 0, 0, 1, 0, 0, 0, 0};
  CdC2SetStatusShowFlags(flags);
  for (int group = 0; group < 8; ++group) {
    // Group 0 does not stand for status 0, whose flag is off here; that status is reached through
    // group 6.
    const int shown = group == 0 || group == 3 ? 1 : 0;
    for (int base = 0; base < 32; ++base) {
      EXPECT_EQ(CdClrStatusLookup(static_cast<uint8_t>(group * 32 + base)), shown) << group << " " << base;
    }
  }
}

}  // namespace
