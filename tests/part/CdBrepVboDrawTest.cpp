// The vertex-buffer draw of a brep: its face set drawn when it exists and
// built from its faces when not, nothing under component render mode 1,
// its edge set built and drawn in render mode 1, the escape switch kept.
#include <cstring>

#include "FaceDispFixture.h"
#include "core/JkEsc.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "gl/GlRec.h"
#include "part/CdBrepVboDraw.h"
#include "display/CdBrepVboKey.h"
#include "settings/DbPartDispSettings.h"

namespace {

class BrepVboDraw : public FaceDispTest {
 protected:
  void SetUp() override {
    FaceDispTest::SetUp();
    brep = Plain(kCdClsBrep);
    Halvern::Tarvo::Db::BrepVboKey(brep, key);
  }
  void TearDown() override {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->compRender = 0;
    JgCdCompRender = 0;
    FaceDispTest::TearDown();
  }
  DiVboInfo Info(const char* kind) {
    DiVboInfo info{};
    DiTestVboInfo(kind, key, 0, &info);
    return info;
  }
  int brep = -1;
  char key[Halvern::Tarvo::Db::kBrepVboKeyBytes] = {};
};

TEST_F(BrepVboDraw, OnlyTheFaceAndEdgeMessagesDraw) {
  GlRecClear();
  for (int method : {6, 115, 116}) EXPECT_EQ(CdDispVBOBrepEdges(brep, method), 0) << method;
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Draw"), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepEdge_Draw"), 0);
}

TEST_F(BrepVboDraw, AnExistingFaceSetIsDrawnAndNotBuiltAgain) {
  JsObjHandle f{StripFace(), nullptr, 0};
  ASSERT_EQ(CdFaceVBOProcBrepFace(&f, brep, -1), 0);
  ASSERT_EQ(diVBOBrepFace_Create(key, brep), 1);
  const int escape = JgEscapeDisable;
  GlRecClear();
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 114), 0);
  EXPECT_EQ(Info("BrepFace").drawn, 1);
  EXPECT_EQ(Info("BrepFace").created, 1);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  EXPECT_EQ(JgEscapeDisable, escape);
  // Component render mode 1 draws no faces.
  YeDispPubVars::get(nullptr)->compRender = 1;
  JgCdCompRender = 1;
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 114), 0);
  EXPECT_EQ(Info("BrepFace").drawn, 1);
}

TEST_F(BrepVboDraw, FacesThatCannotBeWalkedLeaveNoSetAndTheNextDrawTriesAgain) {
  // The stand-in brep has no shells to walk: the walk fails.
  GlRecClear();
  const int escape = JgEscapeDisable;
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 114), 1);
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 114), 1);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Draw"), 2);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Delete"), 2);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Create"), 0);
  EXPECT_EQ(Info("BrepFace").exists, 0);
  EXPECT_EQ(JgEscapeDisable, escape);
}

TEST_F(BrepVboDraw, RenderMode1BuildsTheEdgeSetOnceAndPutsTheEscapeSwitchBack) {
  YeDispPubVars::get(nullptr)->compRender = 1;
  JgCdCompRender = 1;
  JgEscapeDisable = 0;
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 117), 0);
  EXPECT_EQ(JgEscapeDisable, 0);
  DiVboInfo e = Info("BrepEdge");
  EXPECT_EQ(e.exists, 1);
  EXPECT_EQ(e.created, 1);
  EXPECT_EQ(e.drawn, 1);
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 117), 0);
  e = Info("BrepEdge");
  EXPECT_EQ(e.created, 1);
  EXPECT_EQ(e.drawn, 2);
  // Outside render mode 1 and without the shaded-edge display: nothing.
  JgCdCompRender = 3;
  JgShadeEdgeDisp = 0;
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 117), 0);
  EXPECT_EQ(Info("BrepShEdge").created, 0);
  JgShadeEdgeDisp = 1;
  EXPECT_EQ(CdDispVBOBrepEdges(brep, 117), 0);
  EXPECT_EQ(Info("BrepShEdge").created, 1);
  EXPECT_EQ(Info("BrepShEdge").drawn, 1);
  JgShadeEdgeDisp = 0;
}

}  // namespace
