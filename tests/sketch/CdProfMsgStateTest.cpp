// The 2D sketch's dimension and geometry questions, its placement, its
// times and locks, the drawing's restored state and the data level
// upgrade.
#include <cstring>
#include <string>
#include <vector>

#include "display/CdDispRndr.h"
#include "DbLogged.h"
#include "ProfMsgFixture.h"
#include "OmTestAdd.h"
#include "entity/PointFixture.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "curve/CdLine2.h"
#include "sketch/CdProfMsg.h"
#include "entity/CdTmat.h"
#include "feature/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "RenderingScope.h"
#include "common/DbCallbacks.h"
#include "core/JkList.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkTime.h"
#include "dimeval/DimenInit.h"
#include "disp/DispMatrix.h"
#include "display/CdDispState.h"
#include "feature/CdDmat.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomTol.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "pick/CdPickRec.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

namespace {

// The answer counts groups that hold something, not their members: two objects in the first group
// and one in the second give 2, while none and two give 1.
TEST_F(ProfMsg, DimensionGroupsWithADimensionAreCounted) {
  struct Case {
    int first, second;  // members of the two dimension groups
    int want;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 2, 1}, {2, 1, 2}};
  // Each case runs for both ways Add can build a group, so the count must not depend on that form.
  for (bool head : {true, false}) {
    for (const Case& c : cases) {
      const int idx = Make();
      int32_t g1 = -1, g2 = -1;
      for (int k = 0; k < c.first; ++k) Add(idx, Obj(), &g1, head);
      for (int k = 0; k < c.second; ++k) Add(idx, Obj(), &g2, head);
      // Add never ran for this group, so an empty head is made by hand. Its index is valid
      // although it has no members, and for 0 and 0 the answer must still be 0: testing dimGrp
      // against -1 would not be enough.
      if (head && c.first == 0) {
        int h = -1;
        ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &h), 0);
        g1 = h;
      }
      S(idx)->dimGrp = g1;
      S(idx)->dimGrp2 = g2;
      // Starting at -1 keeps a handler that writes nothing from passing the case that wants 0.
      int out = -1;
      EXPECT_EQ(Msg(idx, kOmMethodHasHistDims, nullptr, &out), 0);
      EXPECT_EQ(out, c.want) << head << " " << c.first << " " << c.second;
    }
  }
}

TEST_F(ProfMsg, HasGeometryAsksTheGroups) {
  for (bool head : {true, false}) {
    const int idx = Make();
    int out = -1;
    EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
    EXPECT_EQ(out, 0);
    int32_t g = -1;
    Add(idx, Obj(), &g, head);
    // Add writes the group's index into g, so the field can be set only after the object is in.
    S(idx)->geomGrp = g;
    EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
    EXPECT_EQ(out, 1) << head;
  }
}

// A point group whose sole member is named auto_origin counts as empty. One more object beside it
// turns the answer to 1.
TEST_F(ProfMsg, ALoneAutoOriginPointIsNoGeometry) {
  const int idx = Make();
  int s = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "auto_origin", 71, &s), 0);
  int32_t g = -1;
  Add(idx, s, &g, true);
  S(idx)->pntGrp = g;
  int out = -1;
  EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
  EXPECT_EQ(out, 0);
  // pntGrp is not stored again, so this object has to land in the group the sketch already names.
  Add(idx, Obj(), &g, true);
  EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(ProfMsg, StoringThePlacementItHasChangesNothing) {
  const int idx = Make();
  JsObjHandle m{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &m), 0);
  S(idx)->mat = m.idx;
  int32_t w = m.idx;
  EXPECT_EQ(Msg(idx, kOmMethodSetMatIdx, &w), 0);
  EXPECT_EQ(S(idx)->mat, m.idx);
  // Had the handler deleted the old placement before comparing the indices, the sketch would now
  // name a deleted object.
  EXPECT_NE(Head(m.idx), nullptr);
  JsObjHandle n{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &n), 0);
  w = n.idx;
  EXPECT_EQ(Msg(idx, kOmMethodSetMatIdx, &w), 0);
  EXPECT_EQ(S(idx)->mat, n.idx);
  // Storing a different index deletes the placement it replaces, so nobody else may go on using
  // the old index.
  EXPECT_EQ(Head(m.idx), nullptr);
}

TEST_F(ProfMsg, TheTransformMakesAPlacementWhenNone) {
  const int idx = Make();
  ASSERT_EQ(S(idx)->mat, -1);
  JsMat3 mat = JgIdentMat3;
  EXPECT_EQ(Msg(idx, kOmMethodXform, &mat), 0);
  const int placement = S(idx)->mat;
  // The index must be good before Head is read through below, hence an assertion that ends the
  // test.
  ASSERT_GE(placement, 1);
  EXPECT_EQ(Head(placement)->classId, 52);
  int32_t out = 0;
  // Detaching hands the index to the caller and leaves -1 behind, so the sketch no longer refers
  // to the placement.
  EXPECT_EQ(Msg(idx, kOmMethodDetachMat, nullptr, &out), 0);
  EXPECT_EQ(out, placement);
  EXPECT_EQ(S(idx)->mat, -1);
}

TEST_F(ProfMsg, TimesMoveBehindANewerStamp) {
  const int idx = Make();
  S(idx)->tMod = 50;
  S(idx)->tRegen = 60;
  // The clock is set behind both stored times, 50 and 60. Starting at 40 must pull them to 39, one
  // below the new start, or they would lie later than the start itself.
  JkTimeTestSet(40);
  EXPECT_EQ(Msg(idx, kOmMethodStartMod), 0);
  EXPECT_EQ(S(idx)->tStart, 40);
  EXPECT_EQ(S(idx)->tMod, 39);
  EXPECT_EQ(S(idx)->tRegen, 39);
  JkTimeTestSet(45);
  // A regeneration at 45 moves tRegen alone. tMod stays at 39, which is older, so the question
  // below answers 0.
  EXPECT_EQ(Msg(idx, kOmMethodLastRegen), 0);
  EXPECT_EQ(S(idx)->tRegen, 45);
  EXPECT_EQ(S(idx)->tMod, 39);
  int out = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIsMod);
  // The first argument is the number 1 itself and the second an address stored as an integer, so
  // the message is filled here by hand.
  m.arg1 = 1;
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(out, 0);
  const int cnt = S(idx)->modCnt;
  JkTimeTestSet(46);
  EXPECT_EQ(Msg(idx, kOmMethodLastMod), 0);
  EXPECT_EQ(S(idx)->tMod, 46);
  EXPECT_EQ(S(idx)->modCnt, cnt + 1);
  // The same message is sent again: tMod is now 46 against a tRegen of 45, so the answer turns to
  // 1.
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(ProfMsg, TheFrozenBitAndTheEditLock) {
  const int idx = Make();
  int32_t on = 1, out = -1;
  EXPECT_EQ(Msg(idx, kOmMethodFrozen, &on), 0);
  EXPECT_EQ(S(idx)->state & 1, 1);
  // With no input the message reads the bit; with an input, as above, it sets it.
  EXPECT_EQ(Msg(idx, kOmMethodFrozen, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
  int32_t lock = 3;
  // Input and output are given together here: the lock is stored and the value now in force comes
  // back in one call.
  EXPECT_EQ(Msg(idx, kOmMethodLockEdit, &lock, &out), 0);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(S(idx)->editLock, 3);
}

TEST_F(ProfMsg, TheDrawingsStopPopsThePlacementAndRestoresTheSwitches) {
  const int idx = Make();
  JsObjHandle m{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &m), 0);
  S(idx)->mat = m.idx;
  S(idx)->active = 1;
  S(idx)->gridStyle = 0;
  Target(idx);
  JgCdProfCalls.viewAxisFlag = Zero;
  // The scope is a named object so that it lasts through both displays; an unnamed one would end
  // on this line.
  const RenderingScope notRendering(false);
  for (int stop : {1, 0}) {
    JgCdPrfOpenVerRunning = stop;
    // The switches are set anew before each display, two of them to values other than zero, so a
    // display that cleared them instead of restoring them would show.
    JgDisplayingThisIdx = 12;
    JgC2ColorCode = 5;
    JgSkipConstructGeom = 0;
    EXPECT_EQ(Msg(idx, kOmMethodDisp), 0) << stop;
    EXPECT_EQ(JgDisplayingThisIdx, 12);
    EXPECT_EQ(JgC2ColorCode, 5);
    EXPECT_EQ(JgSkipConstructGeom, 0);
    // The sketch has a placement in both runs, so a way out of the display that skipped its pop
    // would leave this call something to take.
    EXPECT_EQ(diMatPop(), 1);  // nothing left pushed
  }
  JgCdPrfOpenVerRunning = 0;
}

// The error path has to restore the switches too: the display answers 1 and logs the missing
// service once, yet the index is 12 again.
TEST_F(ProfMsg, ADrawingServiceMissingFailsWithTheSwitchesBack) {
  const int idx = Make();
  S(idx)->active = 1;
  Target(idx);
  JgDisplayingThisIdx = 12;
  EXPECT_EQ(Msg(idx, kOmMethodDisp), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(JgDisplayingThisIdx, 12);
}

// No service is supplied here either, but the display answers 0 and logs nothing, so suppression
// is decided before any service is asked for.
TEST_F(ProfMsg, ASuppressedSketchDrawsNothing) {
  const int idx = Make();
  S(idx)->suppressed = 1;
  S(idx)->active = 1;
  Target(idx);
  EXPECT_EQ(Msg(idx, kOmMethodDisp), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

// failStep and upgrades share the numbering of Upgrade<0> to Upgrade<3>. A failing upgrade is
// counted as run.
struct LevelCase {
  uint8_t level;      // the stored data level
  int failStep;       // the dimension upgrade that fails, -1 none
  int upgrades[4];    // how often each dimension upgrade ran
  int status;         // the answer
  uint8_t after;      // the data level afterwards
  uint8_t datumFlag;  // the datum's construction flag afterwards
};

// Upgrade k runs when the stored level is k or lower: level 3 runs the last one, level 0 all four.
// Level 5 runs none but still sets the datum's flag, and level 6 changes nothing. When upgrade 2
// fails from level 1, upgrade 3 and the datum step are skipped and the level stays 1.
TEST_F(ProfMsg, TheDataLevelUpgradeRunsTheStepsFromTheStoredLevel) {
  const LevelCase cases[] = {
      {3, -1, {0, 0, 0, 1}, 0, 6, 1}, {0, -1, {1, 1, 1, 1}, 0, 6, 1}, {5, -1, {0, 0, 0, 0}, 0, 6, 1},
      {6, -1, {0, 0, 0, 0}, 0, 6, 0}, {1, 2, {0, 1, 1, 0}, 1, 1, 0},
  };
  for (bool head : {true, false}) {
    for (const LevelCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " head " << head);
      JgCdProfCalls.dimStrConvert = Upgrade<0>;
      JgCdProfCalls.dimVerAng = Upgrade<1>;
      JgCdProfCalls.dimVerAngUpd = Upgrade<2>;
      JgCdProfCalls.dimUpgrade4 = Upgrade<3>;
      // The counters and the failing step are shared with the callbacks, so they are reset for
      // each case.
      for (int& u : gUpgrades) u = 0;
      gFailStep = c.failStep;
      const int idx = Make();
      int32_t dims = -1, datums = -1;
      Add(idx, Obj(), &dims, head);
      const int line = Line(0, 0, 1, 0);
      Add(idx, line, &datums, head);
      S(idx)->dimGrp = dims;
      S(idx)->dtmGrp = datums;
      S(idx)->dataLevel = c.level;
      JsObjHandle h{idx, nullptr, 0};
      EXPECT_EQ(CdProfDataLevelUpd(&h), c.status);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(gUpgrades[k], c.upgrades[k]) << k;
      EXPECT_EQ(S(idx)->dataLevel, c.after);
      JsObjHandle l{line, nullptr, 0};
      // The handle was made from an index alone; this fills in its object, which the next line
      // reads through.
      ASSERT_EQ(OmUpdHandle(&l), 0);
      EXPECT_EQ(static_cast<JsCdLine2*>(l.obj->record)->cnstr, c.datumFlag);
    }
  }
}

TEST_F(ProfMsg, AMissingDimensionUpgradeStopsTheLevelWhereItWas) {
  const int idx = Make();
  int32_t dims = -1;
  Add(idx, Obj(), &dims, false);
  S(idx)->dimGrp = dims;
  S(idx)->dataLevel = 2;
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdProfDataLevelUpd(&h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(S(idx)->dataLevel, 2);
  // Without dimensions no upgrade is asked for.
  S(idx)->dimGrp = -1;
  // Nothing was lost by the failure: the same handle goes from level 2 to 6 once there are no
  // dimensions to upgrade.
  EXPECT_EQ(CdProfDataLevelUpd(&h), 0);
  EXPECT_EQ(S(idx)->dataLevel, 6);
}

// A wrong class and a null handle are both answered with 1.
TEST_F(ProfMsg, TheDataLevelUpgradeRefusesAnotherClass) {
  JsObjHandle h{Obj(), nullptr, 0};
  EXPECT_EQ(CdProfDataLevelUpd(&h), 1);
  EXPECT_EQ(CdProfDataLevelUpd(nullptr), 1);
}

}  // namespace
