// The vertex-buffer draw of a brep: its face set drawn when it exists and
// built from its faces when not, nothing under component render mode 1,
// its edge set built and drawn in render mode 1, the escape switch kept.
#include <cstring>
#include <vector>

#include "FaceDispFixture.h"
#include "core/JkEsc.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "gl/GlRec.h"
#include "part/CdBrepVboDraw.h"
#include "display/CdBrepVboKey.h"
#include "display/CdDispRndr.h"
#include "display/CdRndrFrame.h"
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

TEST_F(BrepVboDraw, ABuiltShadedEdgeSetFitsTheRenderFrameWhileARenderIsActive) {
  YeDispPubVars::get(nullptr)->compRender = 1;
  JgCdCompRender = 3;
  JgShadeEdgeDisp = 1;
  const int savedOverride = JgCdRndrOverride;
  // The point buffer holds (10, 0, 0) to (12, 2, 0) before each draw; the
  // frame starts elsewhere (x 0 to 2).
  auto fill = [](double x0) {
    std::vector<double> p = {x0, 0, 0, x0 + 2, 0, 0, x0, 2, 0, x0 + 2, 2, 0};
    JsNurbCurv c{};
    c.stride = 3;
    c.ncp = 4;
    c.cps = p.data();
    ASSERT_EQ(CdDispPntBufAppend(&c), 0);
  };
  auto originX = [] {
    JsMat3 m{};
    EXPECT_EQ(CdDispRndrFrameGet(&m), 0);
    return m.m[0][3];
  };
  struct Case {
    int render;
    double originX;  // after the draw
  };
  for (const Case c : {Case{0, 1}, Case{1, 11}}) {
    diVBOBrepShEdge_Delete(key);
    fill(0);
    ASSERT_EQ(CdDispPntBufFrame(), 0);
    fill(10);
    JgCdRndrOverride = c.render;
    EXPECT_EQ(CdDispVBOBrepEdges(brep, 117), 0);
    EXPECT_DOUBLE_EQ(originX(), c.originX) << c.render;
    CdDispPntBufFrame();  // what the draw left
  }
  JgCdRndrOverride = savedOverride;
  JgShadeEdgeDisp = 0;
}

}  // namespace
