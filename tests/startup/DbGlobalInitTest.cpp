// The library's global state: what a first start and a repeated start set,
// and what a repeated start keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdMatrix.h"
#include "pick/CdWiInput.h"
#include "core/JkMem.h"
#include "geom/GeomMake.h"
#include "core/JkConfig.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdDispTrav.h"
#include "feature/CdMtat.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "startup/DbSettings.h"
#include "style/CdDftSty.h"
#include "style/JsStyAttr.h"
#include "table/TopoInit.h"
#include "view/CdViewState.h"

namespace {

// Checks process-wide globals by overwriting some of them, running a start or JkDbGlobalRepeat,
// and comparing what is left. The globals outlive a test, so a test that depends on an earlier
// value has to set it itself. SetUp drops the test hooks and settings left by whatever ran before,
// and TearDown stops the library even when an ASSERT ended the test early.
class GlobalState : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
  }
  void TearDown() override {
    JkDbExit();
    JkConfigTestClear();
  }
};

TEST_F(GlobalState, AFirstStartSetsTheTemplateTheMaterialTheUnitsAndTheDatumScale) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_STREQ(JgCdTemplates, "Templates_MM.JK");
  EXPECT_STREQ(OmNameGet(&JgActMtat.name), "Aluminum");
  EXPECT_EQ(JgActMtat.density, 2643.0);
  EXPECT_EQ(JgCdDtmScale, 0.048);
  EXPECT_EQ(JgMacAutoCoin, 1);
  EXPECT_STREQ(JgCfLin.name, "mm");
  EXPECT_EQ(JgCfLin.factor, 1.0);
  EXPECT_EQ(JgInLinConv, 1.0);
  EXPECT_STREQ(JgCfMass.name, "kg");
  EXPECT_EQ(JgCfMass.id, 12);
  EXPECT_EQ(JgCdAutoCacheInterval, 10);
  EXPECT_EQ(JgCdAutoCacheMax, 10);
}

TEST_F(GlobalState, ARepeatedStartKeepsWhatTheHostSetAndResetsTheRest) {
  ASSERT_EQ(JkConfigTestSet("Jk.AutoCacheInterval", "25"), 0);
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // Shows that the setting was really read at the first start; without this, the 10 expected after
  // the repeated start would prove nothing.
  EXPECT_EQ(JgCdAutoCacheInterval, 25);
  ASSERT_EQ(JkDbExit(), 0);
  // Each value differs from what the start would assign, so kept and reset globals can be told
  // apart: 0.5 against 0.048 survives, while 9 in JgCdAutoSew goes back to 4.
  JgCdDtmScale = 0.5;
  JgMacAutoCoin = 0;
  JgExactMatch = 1;
  JgCdAutoSew = 9;
  JgCdPtnIndex = 12;
  ASSERT_EQ(JkDbInit(1, 0), 0);
  EXPECT_EQ(JgCdDtmScale, 0.5);
  EXPECT_EQ(JgMacAutoCoin, 0);
  EXPECT_EQ(JgExactMatch, 1);
  EXPECT_EQ(JgCdAutoSew, 4);
  EXPECT_EQ(JgCdPtnIndex, -1);
  EXPECT_EQ(JgCdAutoCacheInterval, 10);  // the configuration is not read again
}

TEST_F(GlobalState, AnUnknownConfiguredUnitDoesNotStopStartUp) {
  ASSERT_EQ(JkConfigTestSet("Jk.Units", "furlong"), 0);
  // A second, valid setting shows that the unknown unit does not end the reading of the
  // configuration: the thickness still arrives as 4.
  ASSERT_EQ(JkConfigTestSet("Jk.LineThickness", "4"), 0);
  JgCdInitUnits = 1;  // what an earlier start configured stays as it is
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JgCdInitUnits, 1);
  EXPECT_EQ(JgLineThickness, 4);
  EXPECT_EQ(JgCfCnt, 63);
}

TEST_F(GlobalState, TheHostsResetPutsTheLengthUnitAndItsFactorBackTogether) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // Moves the factor away from 1.0 first. A reset that restored only the name would leave "mm"
  // paired with 25.4, and lengths would be converted wrongly.
  ASSERT_EQ(CdCfSetLin(4), 0);
  ASSERT_EQ(JgInLinConv, 25.4);
  EXPECT_EQ(JkDbGlobalRepeat(1), 0);
  EXPECT_STREQ(JgCfLin.name, "mm");
  EXPECT_EQ(JgInLinConv, 1.0);
}

TEST_F(GlobalState, ARepeatedStartFreesTheCachedPickGeometryAndResetsTheWindowInput) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // One reset runs before the count is taken, so blocks that a first reset allocates or frees do
  // not enter the comparison below.
  ASSERT_EQ(JkDbGlobalRepeat(1), 0);
  const long live = JkMemTestLiveBlocks();
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
  // The line is allocated and JgCdWiPnt holds the pointer to it, so the reset has to free it
  // before clearing the field; clearing alone would leave the live count one line too high.
  ASSERT_EQ(MakeLine(a, b, 3, &JgCdWiPnt.geom.crv), 0);
  JgCdWiPnt.geom.kind = 1;
  JgCdWiPnt.ent = JsObjHandle{7, nullptr, 0};
  std::strcpy(JgCdWiPnt.binName, "Bin");
  JgCdWiPnt.scale = 3.0;
  JgCdWiEnt.active = 1;
  // Guards the later equality: if the line did not show in the live count, a leak could not show
  // either.
  ASSERT_GT(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(JkDbGlobalRepeat(1), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(JgCdWiPnt.geom.crv, nullptr);
  EXPECT_EQ(JgCdWiPnt.ent.idx, -1);
  EXPECT_EQ(JgCdWiPnt.binName[0], '\0');
  EXPECT_EQ(JgCdWiPnt.mat.ident, JgIdentMat3.ident);
  EXPECT_EQ(JgCdWiPnt.mat.m[0][0], 1.0);
  EXPECT_EQ(JgCdWiPnt.scale, 10.0);
  EXPECT_EQ(JgCdWiPnt.set[0], 2);
  EXPECT_EQ(JgCdWiPnt.set[1], 1);
  EXPECT_EQ(JgCdWiPnt.set[2], 1);
  EXPECT_EQ(JgCdWiEnt.active, 0);
  EXPECT_EQ(JgCdWiEnt.word[2], 1);
}

TEST_F(GlobalState, SwitchesTakeTheirStartValues) {
  // Every switch set here starts from a value other than its start value, for example
  // JgParentOfPick goes from 3 to -1, so a skipped assignment cannot pass by chance.
  JgCdRedraw = 1;
  JgCdModActMat = 5;
  JgC2SolveEnabled = 0;
  JgCdDisplay = 0;
  JgParentOfPick = 3;
  JgCdTextLayer = 4;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JgCdRedraw, 0);
  EXPECT_EQ(JgCdModActMat, 0);
  EXPECT_EQ(JgC2SolveEnabled, 1);
  EXPECT_EQ(JgCdDisplay, 1);
  EXPECT_EQ(JgParentOfPick, -1);
  EXPECT_EQ(JgCdTextLayer, -1);
  EXPECT_EQ(JgBrkLnGapSiz, 10.0);
  EXPECT_EQ(JgCdV3RegenAtVal, 5.0);
  EXPECT_EQ(JgCdAlignState.state, 99);
  // The f suffix matters: 0.06 has no exact binary form, so the float value does not equal the
  // double 0.06.
  EXPECT_EQ(JgCdFrameScale, 0.06f);
  EXPECT_EQ(JgLiteDefaultType, 2);
  EXPECT_EQ(JgTMapHgt, 20.0);
  EXPECT_EQ(JgTMapTrans, 100);
  EXPECT_EQ(JgDwgV3SectionLabel[0], u'A');
  EXPECT_EQ(JgDcm2Tol, 0.01);
  EXPECT_EQ(JgView3ForceRegen[0], 0);
  EXPECT_EQ(JgView3ForceRegen[1], 100);
  EXPECT_EQ(JgCnsDelaySolveRec[2], 1.0);
  EXPECT_EQ(JgSmdKFactor, 0.41);
  EXPECT_EQ(JgSmdDefKFactor, 0.41);
  EXPECT_EQ(JgSmdFoldState, 2);
}

TEST_F(GlobalState, ThePickPathsAndTheUpdateMessageTakeTheirStartForms) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // A path with count 1 may still hold only a negative marker in ent[0]. The markers differ by
  // path, -2 here and -1 for JgCdStdDispPpath, so they are not interchangeable; other paths start
  // with count 0.
  EXPECT_EQ(JgCdCompRenderPpath.count, 1);
  EXPECT_EQ(JgCdCompRenderPpath.ent[0], -2);
  EXPECT_EQ(JgCdStdDispPpath.ent[0], -1);
  EXPECT_EQ(JgCdAlignState.path.ent[0], -2);
  EXPECT_EQ(JgViewCurvPPath.ent[0], -2);
  EXPECT_EQ(JgCdEntity.count, 0);
  EXPECT_EQ(JgFlexPath.count, 0);
  EXPECT_EQ(JgCdUpdPathMsg.method, 24u);
  EXPECT_EQ(JgCdUpdPathMsg.depth, 250);
  EXPECT_EQ(JgCdUpdPathMsg.end, -1);
}

TEST_F(GlobalState, SurfaceAttributesGridAndLight) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  const uint8_t prop[8] = {0, 15, 64, 0, 20, 90, 25, 0};
  EXPECT_EQ(std::memcmp(JgCdSurfAt.prop, prop, 8), 0);
  // Colours are compared with their entries in JgColorEnv instead of fixed numbers, so the test
  // holds if the palette changes but fails if another entry is used.
  EXPECT_EQ(JgCdSurfAt.front[0], JgColorEnv.color[5].r);
  EXPECT_EQ(JgThrdFcAt.front[1], JgColorEnv.color[9].g);
  EXPECT_EQ(JgThrdFcAt.back[2], JgColorEnv.color[9].b);
  EXPECT_EQ(JgCdEchoFaceAt[0].prop[3], 50);
  EXPECT_EQ(JgCdEchoFaceAt[1].prop[2], 10);
  EXPECT_EQ(JgVBackColor.r, JgCdSurfAt.back[0]);
  EXPECT_EQ(JgCdGrid.sw[0], 1);
  EXPECT_EQ(JgCdGrid.sw[1], 1);
  // The flag is 0 although the diagonal element checked next is 1.0, so ident cannot be inferred
  // from the matrix elements.
  EXPECT_EQ(JgCdGrid.xform.ident, 0);
  EXPECT_EQ(JgCdGrid.xform.m[1][1], 1.0);
  EXPECT_EQ(JgCdLite.type, 2);
  EXPECT_EQ(JgCdLite.spotAngle, 5.0f);
  EXPECT_EQ(JgCdLite.atten[0], 1.0f);
  EXPECT_EQ(JgCdLite.rgb[0], JgColorEnv.color[15].r);
  EXPECT_EQ(JgCdLite.flagA, 15);
  EXPECT_EQ(JgCdCgAt.word608, 400);
  EXPECT_EQ(JgCdCgAt.word674, 256);
  EXPECT_EQ(JgLocalCoordMat.ident, 1);
}

}  // namespace
