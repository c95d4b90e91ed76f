// The local styles made from the current default attribute records: one
// per type, the default of its type, replaced when made again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "access/CdPathAct.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "dimeval/JsDimAttr.h"
#include "style/CdStyId.h"
#include "style/CdStyLocal.h"
#include "style/JsStyAttr.h"
#include "view/JsV3Attr.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

// The tests start from the shared fixture of StyElemTest.h and expect the working set to be empty
// at that point.
class StyLocal : public Fixture {};

// What the slots of one type hold: the ids of the used slots, and whether
// the first is named name and marked used.
struct Type {
  int code;
  std::vector<int> ids;
  bool named;
};

template <class R>
Type Of(int code, const R* arr, const std::string& name) {
  // The array must have kStyRecMax slots. Ids are gathered in slot order, and an ID of 0 or below
  // counts as free. The name and the used mark are looked at in the first slot only, which is
  // where a style made in an empty type lands.
  Type t{code, {}, false};
  for (int i = 0; i < kStyRecMax; ++i)
    if (arr[i].ID > 0) t.ids.push_back(arr[i].ID);
  t.named = arr[0].Style_Name == name && (arr[0].state & kStyUsed) != 0;
  return t;
}

// Pairs each type code with its own array, 34 in all; standards are not among them. A type added
// to the manager must be added here too, or these tests will not see it.
std::vector<Type> Types(const std::string& n) {
  const YsStdStyMgr& m = YgStyMgr;
  return {Of(kStyLabel, m.label, n),     Of(kStyBln, m.bln, n),       Of(kStyDtmF, m.dtmF, n),
          Of(kStyDtmT, m.dtmT, n),       Of(kStyFCS, m.fcs, n),       Of(kStyCLCM, m.clcm, n),
          Of(kStyLnr, m.lnr, n),         Of(kStyAng, m.ang, n),       Of(kStyDiaRad, m.diaRad, n),
          Of(kStyArcL, m.arcL, n),       Of(kStyChmf, m.chmf, n),     Of(kStyHLCall, m.hlCall, n),
          Of(kStyOrd, m.ord, n),         Of(kStyTblUsr, m.tblUsr, n), Of(kStyTblBom, m.tblBom, n),
          Of(kStyTblHole, m.tblHole, n), Of(kStyTblEdm, m.tblEdm, n), Of(kStyTblWdSeg, m.tblWdSeg, n),
          Of(kStyTblWeld, m.tblWeld, n), Of(kStyBasVu, m.basVu, n),   Of(kStyPrjVu, m.prjVu, n),
          Of(kStyAuxVu, m.auxVu, n),     Of(kStySecVu, m.secVu, n),   Of(kStyDetVu, m.detVu, n),
          Of(kStyBrkVu, m.brkVu, n),     Of(kStyWeld, m.weld, n),     Of(kStyCatpl, m.catpl, n),
          Of(kStyEndTt, m.endTt, n),     Of(kStySurF, m.surF, n),     Of(kStyIntSec, m.intSec, n),
          Of(kStyText, m.text, n),       Of(kStyHat, m.hat, n),       Of(kStyPoint, m.point, n),
          Of(kStyLine, m.line, n)};
}

// Taken from the message table, so the tests follow the text the library itself uses.
std::string LocalName() { return JkMsg(JkDbMsgID(), kStyMsgLocalName); }

TEST_F(StyLocal, EveryGroupMakesOneDefaultStyleOfEachTypeButPointsAndLines) {
  // With an empty name, a slot whose name was never filled would pass the name check.
  ASSERT_FALSE(LocalName().empty());
  // The second round finds the name taken. A style added beside the first would give the ids 1 and
  // 2 instead of 1 alone.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalAll), 0);
    int made = 0;
    for (const Type& t : Types(LocalName())) {
      if (t.code == kStyPoint || t.code == kStyLine) {
        EXPECT_TRUE(t.ids.empty()) << t.code;
        continue;
      }
      // Made again, the local style is replaced in its slot.
      EXPECT_EQ(t.ids, std::vector<int>{1}) << t.code << " round " << round;
      EXPECT_TRUE(t.named) << t.code;
      // defStyle holds the id of the default per type, starting with kStyLabel at index 0.
      EXPECT_EQ(YgStyMgr.defStyle[t.code - kStyLabel], 1) << t.code;
      made += static_cast<int>(t.ids.size());
    }
    // The 34 listed types less points and lines.
    EXPECT_EQ(made, 32);
  }
}

TEST_F(StyLocal, OneGroupMakesOnlyItsTypes) {
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalTable), 0);
  for (const Type& t : Types(LocalName())) {
    // Works because the codes of the table types form one unbroken range.
    const bool table = t.code >= kStyTblUsr && t.code <= kStyTblWeld;
    EXPECT_EQ(t.ids.size(), table ? 1u : 0u) << t.code;
  }
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalView), 0);
  EXPECT_EQ(YgStyMgr.brkVu[0].ID, 1);
  EXPECT_EQ(YgStyMgr.text[0].ID, 0);
  // A number outside the groups makes nothing.
  EXPECT_EQ(CdStyLocalFromAttrs(11), 0);
  // Numbers on both sides of the range are tried; they count as success with nothing to do, not as
  // an error.
  EXPECT_EQ(CdStyLocalFromAttrs(-1), 0);
  EXPECT_EQ(YgStyMgr.hat[0].ID, 0);
}

// The reply decides, not the mere presence of a host function: with Allow set in the same place
// the text style is made.
int Suppress() { return 1; }
int Allow() { return 0; }

TEST_F(StyLocal, TheHostCanSuppressThem) {
  Base::instance()->setFunction(kStyFnNoLocal, Suppress);
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalAll), 0);
  for (const Type& t : Types(LocalName())) EXPECT_TRUE(t.ids.empty()) << t.code;
  Base::instance()->setFunction(kStyFnNoLocal, Allow);
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalText), 0);
  EXPECT_EQ(YgStyMgr.text[0].ID, 1);
}

// Each setting gets its own number, 41 to 44 for the colors, so that a value taken from the wrong
// entry shows. The fractions, such as 1.75 and 3.25, are exact in binary and can be compared with
// EXPECT_EQ.
TEST_F(StyLocal, TheStylesTakeTheCurrentSettings) {
  // The attribute records are globals shared with the other tests. They are put back at the end,
  // and the checks between are EXPECT so that a failed one does not skip that.
  const JsV3Attr savedView = JgCdV3Attr;
  const JsCdTblAt savedTable = JgCdTblAt;
  const JsWireAt savedWire = JgCdWireAt;
  JgCdV3Attr.lines[5].color = 41;
  JgCdV3Attr.lines[11].color = 42;
  // The break line's attributes and its layer come from the same index, 4, of two separate arrays.
  JgCdV3Attr.lines[4] = JsWireAt{43, 2, 3, 0};
  JgCdV3Attr.layers[4] = 9;
  JgCdTblAt.scale = 2.5;
  JgCdWireAt.color = 44;
  JkSymLogInt("YgSymBeadType", 1);
  JkSymLogDbl("YgSymBeadSize", 1.75);
  JkSymLogDbl("YgSymBeadPitch", 4.5);
  JkSymLogInt("YgSymEndSzTyp", 0);
  JkSymLogInt("YgSymEndLenEq", 1);
  JkSymLogDbl("YgSymEndLeg1", 3.25);
  JkSymLogInt("YgSymEndFill", 1);
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalAll), 0);
  EXPECT_EQ(YgStyMgr.clcm[0].CenMark_Lin_Color, 41);
  EXPECT_EQ(YgStyMgr.clcm[0].Hidden_Color, 42);
  EXPECT_EQ(YgStyMgr.brkVu[0].Break_Line.color, 43);
  EXPECT_EQ(YgStyMgr.brkVu[0].Layer, 9);
  EXPECT_EQ(YgStyMgr.tblHole[0].Scale, 2.5);
  EXPECT_EQ(YgStyMgr.catpl[0].Bead_Type, 1);
  EXPECT_EQ(YgStyMgr.catpl[0].Bead_Size, 1.75);
  EXPECT_EQ(YgStyMgr.catpl[0].Bead_Pitch, 4.5);
  EXPECT_EQ(YgStyMgr.catpl[0].Line.color, 44);
  EXPECT_EQ(YgStyMgr.endTt[0].Equal_Leg_Length, 1);
  EXPECT_EQ(YgStyMgr.endTt[0].Thickness, 0);
  EXPECT_EQ(YgStyMgr.endTt[0].Leg_Length1, 3.25);
  EXPECT_EQ(YgStyMgr.endTt[0].Solid, 1);
  // The symbols would otherwise outlive this test and change the catalog and end styles made by
  // later ones.
  for (const char* n : {"YgSymBeadType", "YgSymBeadSize", "YgSymBeadPitch", "YgSymEndSzTyp", "YgSymEndLenEq",
                        "YgSymEndLeg1", "YgSymEndFill"})
    JkSymDel(n);
  JgCdV3Attr = savedView;
  JgCdTblAt = savedTable;
  JgCdWireAt = savedWire;
}

TEST_F(StyLocal, AFullTypeIsPassedOverAndTheOthersAreMade) {
  Base::instance()->setFunction(kStyFnAsk, Show);
  // Only the ids are set. The names stay empty, so no slot carries the local name and could be
  // replaced, and none is free.
  for (YsTblUsrSty& s : YgStyMgr.tblBom) s.ID = 1;
  // The full type does not turn into a failed status; it shows only in the message checked below.
  EXPECT_EQ(CdStyLocalFromAttrs(kStyLocalTable), 0);
  EXPECT_EQ(YgStyMgr.tblUsr[0].ID, 1);
  EXPECT_EQ(YgStyMgr.tblHole[0].ID, 1);
  EXPECT_EQ(YgStyMgr.tblBom[0].Style_Name[0], '\0');
  EXPECT_EQ(YgStyMgr.defStyle[kStyTblBom - kStyLabel], 0);
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  // Comparing the whole list also proves that the message came once and that the other table types
  // raised none.
  EXPECT_EQ(gShown, std::vector<std::string>{message});
}

}  // namespace
