// The value label of a dimension's datum and its nearest-item pick.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "DatFixture.h"
#include "annotobj/CdDatDisp.h"
#include "disp/DispMsg.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

// Checks the text, font, size and style that CdDatValLabelText chooses for a value label, and then
// how a datum turns a snap message into a pick on its display object. The label cases share info,
// attr, src and label; each step changes a few fields and calls Text, so earlier settings stay in
// force until they are overwritten. The pick case uses DatTest and a pick method that notes the
// message number it receives.
class DatLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    attr.charHgt = 3.5;
    attr.precision = 3;
    std::strcpy(attr.fontName, "font1");
    ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    // The allocation only gives room; count says how many entries are in use and is set
    // separately.
    info.members.count = 1;
  }
  void TearDown() override { dmFreeDimInfo(&info); }
  // Replaces the text of the first member, freeing the old list before the slot is used again. The
  // end byte gets room but is not counted: "10.5" takes 5 bytes with a count of 4.
  void MemberText(const char* s) {
    JsDimVList& l = static_cast<JsPerDmAttr*>(info.members.data)[0].text;
    dmVLFree(&l);
    const int n = static_cast<int>(std::strlen(s));
    ASSERT_EQ(dmVLAlloc(kDmVLByte, n + 1, &l), 0);
    std::memcpy(l.data, s, static_cast<size_t>(n));
    l.count = n;
  }
  std::string Text() {
    EXPECT_EQ(CdDatValLabelText(&info, &attr, &src, &label), 0);
    return label.text;
  }
  JsDimInfo info{};
  JsDimAttr attr{};
  JsCdDatLabelSrc src{};
  JsCdDatLabel label{};
};

TEST_F(DatLabel, TheMarkerIsTakenOut) {
  info.type = 1;
  std::strcpy(info.text, "12[---MarkupDim---]");
  info.flags[kDmInfoUseText] = 1;
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(label.markup, 1);
  EXPECT_STREQ(label.font, "font1");
  EXPECT_EQ(label.size, 3.5);
  EXPECT_EQ(label.style[0], 1);
  EXPECT_EQ(label.style[1], 0);
  EXPECT_TRUE(CdDimIsMarkup(info.text));
  // Angular markups get the angle text.
  info.type = 48;
  src.angMark = "deg";
  EXPECT_EQ(Text(), "12deg");
  // Without the marker: no markup; a tools dimension keeps the default font.
  std::strcpy(info.text, "12");
  info.type = 1;
  // angMark still holds "deg", but a type 1 dimension without the marker does not get it.
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(label.markup, 0);
  EXPECT_EQ(label.style[1], 1);
  EXPECT_FALSE(CdDimIsMarkup(info.text));
  src.toolsDim = 1;
  EXPECT_EQ(Text(), "12");
  EXPECT_STREQ(label.font, kDispDefaultFont);
  EXPECT_EQ(label.size, JgDefaultFontSize);
  EXPECT_EQ(label.style[0], 0);
}

TEST_F(DatLabel, NamesByTheSwitch) {
  info.type = 1;
  MemberText("10.5");
  struct Case {
    int show;
    const char* expr;
    int reference;
    const char* want;
  } cases[] = {
      {0, "d0*2", 0, "10.5"},      {1, "d0*2", 0, "D1"},   {2, "d0*2", 0, "D1=d0*2=[Val]"},
      {2, nullptr, 0, "D1=[Val]"}, {2, "d0*2", 1, "10.5"},
  };
  // Show 0 gives the value text, 1 the name, and 2 the name, the expression and [Val]. A null
  // expression drops the middle part, and a reference dimension falls back to the value text even
  // at 2.
  for (const Case& c : cases) {
    src.showNames = c.show;
    src.name = "D1";
    src.expr = c.expr;
    attr.reference = c.reference;
    EXPECT_EQ(Text(), c.want) << c.show;
  }
  // The bracket byte takes the value text.
  src.showNames = 0;
  std::strcpy(info.text, "[0.5]");
  // kDmInfoUseText is not set in this test, so the bracket byte alone makes the label take
  // info.text instead of the member's "10.5".
  src.bracket = 1;
  EXPECT_EQ(Text(), "[0.5]");
}

TEST_F(DatLabel, CoordinatesOfALeader) {
  info.type = 64;
  info.trailing[2] = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLInfoObj, 3, &info.infoObjs), 0);
  info.infoObjs.count = 3;
  auto* r = static_cast<JsDmNumVal*>(info.infoObjs.data);
  r[0].value = 1.5;
  r[1].value = 2;
  r[2].value = -3;
  EXPECT_EQ(Text(), "X:1.500\nY:2.000\nZ:-3.000");
  attr.precision = 40;  // clamped to 15
  EXPECT_EQ(Text(), "X:1.500000000000000\nY:2.000000000000000\nZ:-3.000000000000000");
  attr.precision = -2;
  // A negative precision acts like 0: no decimals are printed, and 1.5 is rounded to 2.
  EXPECT_EQ(Text(), "X:2\nY:2\nZ:-3");
  // Fewer than three records, or another information byte: the text stays.
  MemberText("L");
  info.infoObjs.count = 2;
  EXPECT_EQ(Text(), "L");
  // The three records were never freed, so restoring the count makes them usable again and the
  // next result depends on trailing[2] alone.
  info.infoObjs.count = 3;
  info.trailing[2] = 0;
  EXPECT_EQ(Text(), "L");
  EXPECT_EQ(CdDatValLabelText(nullptr, &attr, &src, &label), 1);
}

constexpr int kFloatDisplay = 74;
uint32_t gSeen = 0;
int StandInPick(JsObjHandle*, JsObjMsg* m) {
  gSeen = m->method;
  // An unusual number, so that the caller can tell that the result of the pick came back
  // unchanged.
  return 99999;
}

TEST_F(DatTest, NearestItemThroughTheDisplayObject) {
  OmMethodSet(kFloatDisplay, kOmMethodPick, StandInPick);
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  // No display object: 0.
  Dat(dat)->disp = -1;
  EXPECT_EQ(Send(dat, kOmMethodSnap, nullptr, nullptr), 0);
  const float cmds[2] = {1, 2};
  int disp = -1;
  ASSERT_EQ(OmObjCreateDuringDisplay(&disp, kFloatDisplay, 0, sizeof(cmds), cmds), 0);
  Dat(dat)->disp = disp;
  JsObjMsg m{};
  m.method = kOmMethodSnap;
  m.end = -1;
  gSeen = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), dat, &m), 99999);
  EXPECT_EQ(gSeen, static_cast<uint32_t>(kOmMethodPick));
  // The datum sends the message on as a pick but restores the method number, so the caller's block
  // still says snap.
  EXPECT_EQ(m.method, static_cast<uint32_t>(kOmMethodSnap));
}

}  // namespace
