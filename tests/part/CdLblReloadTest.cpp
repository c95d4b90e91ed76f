// A face label made by the kernel survives a save and a reload: the face
// is found again by its label, and a pick path to it turns into the label
// and back.
#include <gtest/gtest.h>

#include <vector>

#include "EdgeQueryFixture.h"
#include "access/CdTargName.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkGlobals.h"
#include "edit/ShlFaceUtil.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/LblMgr.h"
#include "geom/GeomCopy.h"
#include "om/OmFile.h"
#include "om/OmLbl.h"
#include "table/TopTabLife.h"
#include "table/TtBuild.h"

namespace {

using W = std::vector<int>;

class LblReload : public EdgeQueryTest {
 protected:
  void SetUp() override {
    EdgeQueryTest::SetUp();
    savedFtr = JgFtrIndex;
    savedMethod = JgLblMethod;
    savedHook = JkDbLblFaceNew;
    JgLblMethod = 0;
    JkDbLblFaceNew = CdLblFaceNew;
    LblMgrInit();
  }
  void TearDown() override {
    JgFtrIndex = savedFtr;
    JgLblMethod = savedMethod;
    JkDbLblFaceNew = savedHook;
    LblMgrExit();
    EdgeQueryTest::TearDown();
  }
  int savedFtr = 0;
  uint8_t savedMethod = 0;
  int (*savedHook)(JsApplTopTable*, int, int, const int*, int*) = nullptr;
};

TEST_F(LblReload, AKernelFaceLabelFindsItsFaceAfterAReload) {
  const int face = Face(Surface(0.0), 7, 30);
  const int other = Face(Surface(2.0), 8, 31);
  // The face of a one-face shell made from a surface is labelled through
  // the kernel's hook, under the current feature.
  JgFtrIndex = other;
  tttest::Table t;
  JsNurbSurf* srf = tttest::MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  int shape = -1, shell = -1, ttFace = -1;
  ASSERT_EQ(JkSrfToShl(t.get(), srf, &shape, &shell, &ttFace), 0);
  JkSrfFree(&srf);
  const JsFace* tf = tttest::At<JsFace>(tttest::At<JsShell>(t->tbl_shell, shell)->list_face, ttFace);
  ASSERT_NE(tf->label, nullptr);
  const W label(tf->label, tf->label + OmLblLen(tf->label));
  EXPECT_EQ(label, (W{kLblFace, other, 1, kLblNone, 0}));
  // The face object takes the table face's label, as the conversion does;
  // another face has another label of the same feature.
  JsObjHandle h{face, nullptr, 0}, o{other, nullptr, 0};
  ASSERT_EQ(OmLblSet(&h, label.data()), 0);
  const W second = {kLblFace, other, 2, kLblNone, 0};
  ASSERT_EQ(OmLblSet(&o, second.data()), 0);
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  ASSERT_NE(loaded, nullptr);
  JsObjBin* keep = doc->activeBin;
  doc->activeBin = loaded;
  JsObjHandle found{-1, nullptr, 0};
  EXPECT_EQ(CdLblEval(0, label.data(), &found), 0);
  EXPECT_EQ(found.idx, face);
  // A pick path to the face turns into its label and back.
  int* fromPath = nullptr;
  int len = 0;
  ASSERT_EQ(CdLblFromPath(1, &face, &fromPath, &len), 0);
  int path[kLblPathMax] = {};
  int count = 0;
  EXPECT_EQ(CdLblToPath(fromPath, &count, path), 0);
  EXPECT_EQ(W(path, path + count), (W{-2, face}));
  JkMemFree(&fromPath);
  doc->activeBin = keep;
  OmBinClose(&loaded);
}

}  // namespace
