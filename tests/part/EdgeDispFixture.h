#pragma once
// A body of two faces on planes with one edge between them, the shading
// data class and the shaded echo's skip list, the display services of the
// curve objects as recording doubles, and the display switches saved and
// put back: what the edge display tests share.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "EdgeQueryFixture.h"
#include "RenderModeSet.h"
#include "curve/CdNcurv.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdDispRndr.h"
#include "display/CdRndrFrame.h"
#include "display/CdSetWireAt.h"
#include "display/CdShdEchoSkip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "part/CdEdgeDisp.h"
#include "part/CdFaceFacet.h"
#include "part/CdShdData.h"
#include "tess/CdTriFacet.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

// What the doubles saw and what they answer.
struct EdgeDispSeen {
  std::vector<int> vboCreated;  // CdCrvVBOEdgeCreate displays
  struct Add {
    int obj;
    DiWireAttr at;
    void* req;
  };
  std::vector<Add> vboAdds;         // CdCrvVBOEdgeAdd
  std::vector<DiFaceAttr> faceAts;  // face attributes handed to the display's entry
  std::vector<JsWireAt> wires;      // CdSetWireAt calls
  std::vector<int> wireLayers;
};
inline EdgeDispSeen* gEdgeDispSeen = nullptr;

namespace edge_disp_doubles {

inline int VboCreate(const char*, int disp) {
  gEdgeDispSeen->vboCreated.push_back(disp);
  return 0;
}
inline int VboAdd(int disp, const DiWireAttr* at, void* req) {
  gEdgeDispSeen->vboAdds.push_back({disp, *at, req});
  return 0;
}
inline int FaceAt(const DiFaceAttr* at) {
  gEdgeDispSeen->faceAts.push_back(*at);
  return 0;
}
inline int Wire(const JsWireAt* at, int layer) {
  gEdgeDispSeen->wires.push_back(*at);
  gEdgeDispSeen->wireLayers.push_back(layer);
  return 0;
}

}  // namespace edge_disp_doubles

// Two faces on the planes z = 0 and z = 5, a loop and a coedge each, and an
// edge between them on a 3D line from (1, 2, 0) to (4, 2, 0) in brep 1 (any
// positive index), its display data and shading data null placeholders.
struct EdgeBody {
  int s[2], f[2], l[2], p[2], e;
};

class EdgeDispTest : public EdgeQueryTest {
 protected:
  void SetUp() override {
    EdgeQueryTest::SetUp();
    RenderPubVarsStore();
    DiTestReset();
    gEdgeDispSeen = &seen;
    savedWire = CdSetWireAt;
    saved = {JgShadeEdgeDisp,      JgCdOpenEdgeDisp, JgCdOpenColor,    JgCdOpenType,       JgCdOpenSize,
             JgPickBlanked,        JgCdErefDisp,     JgShEdgColor,     JgVBODisp,          JgPrintActive,
             JgCdEdgeDispOverride, JgCdEdgeDispSel,  JgCdSeamSilhDisp, JgCdActHighLightLvl};
    savedTol = {JgTolCrvDsp, JgTolCrvDspMax, JgTolFctDsp, JgTolFctDspMax, JgVBOPartEdgeTolFac};
    savedThick = JgEdgeThickness;
    JgShadeEdgeDisp = JgCdOpenEdgeDisp = JgCdOpenColor = JgCdOpenType = JgCdOpenSize = JgPickBlanked = 0;
    JgCdErefDisp = JgShEdgColor = JgVBODisp = JgPrintActive = JgCdEdgeDispOverride = JgCdEdgeDispSel = 0;
    JgCdSeamSilhDisp = JgCdActHighLightLvl = 0;
    JgTolCrvDsp = 2.5;
    JgTolCrvDspMax = 7.5;
    JgTolFctDsp = 2.5;
    JgTolFctDspMax = 3.0;
    JgVBOPartEdgeTolFac = 1.0;
    JgEdgeThickness = 2;
    CdSetWireAt = edge_disp_doubles::Wire;
    CdShadeDataClassSetup();
    CdClass66Setup();
    savedRndrOverride = JgCdRndrOverride;
  }
  void TearDown() override {
    CdShdEchoSkipReplace(nullptr, 0);
    JgCdRndrOverride = savedRndrOverride;
    CdSetWireAt = savedWire;
    int* globals[] = {&JgShadeEdgeDisp,      &JgCdOpenEdgeDisp, &JgCdOpenColor,    &JgCdOpenType,       &JgCdOpenSize,
                      &JgPickBlanked,        &JgCdErefDisp,     &JgShEdgColor,     &JgVBODisp,          &JgPrintActive,
                      &JgCdEdgeDispOverride, &JgCdEdgeDispSel,  &JgCdSeamSilhDisp, &JgCdActHighLightLvl};
    for (size_t k = 0; k < saved.size(); ++k) *globals[k] = saved[k];
    JgTolCrvDsp = savedTol[0];
    JgTolCrvDspMax = savedTol[1];
    JgTolFctDsp = savedTol[2];
    JgTolFctDspMax = savedTol[3];
    JgVBOPartEdgeTolFac = savedTol[4];
    JgEdgeThickness = savedThick;
    gEdgeDispSeen = nullptr;
    RenderModeReset();
    DiTestReset();
    EdgeQueryTest::TearDown();
  }
  // Puts the render mode in force.
  void Render(int mode) { RenderModeSet(mode); }
  // Every service of the edge display installed as its double.
  void Install() {
    using namespace edge_disp_doubles;
    JsCdEdgeDispCalls& c = JgCdEdgeDispCalls;
    c.crvVboEdgeCreate = VboCreate;
    c.crvVboEdgeAdd = VboAdd;
    YeDispPubVars::get(nullptr)->fn.faceAt = FaceAt;
  }
  // The floats a display object holds (none for a null placeholder or
  // another class).
  std::vector<float> Words(int disp) {
    const JsOmObj* o = Head(disp);
    if (!o || o->classId != kCdClsPntStream3 || !o->record) return {};
    const auto* v = static_cast<const float*>(o->record);
    return std::vector<float>(v, v + o->size / static_cast<int>(sizeof(float)));
  }
  // The display list of the line Make() gives its edge: the tolerance
  // record 0, then its segment.
  static std::vector<float> LineList() { return {2, 11, 0, 2, 1, 2, 0, 4, 2, 0}; }
  // A 3D line curve object from p to q.
  int Line3(const double p[3], const double q[3]) {
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkNrbMkCrv(1, 3, p, q, 1e-6, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }
  // The body; coedges 1 makes an open edge, sameFace puts both coedges on
  // face 0 (a seam lying twice on one face when type is 1).
  EdgeBody Make(int coedges = 2, int type = 0, bool sameFace = false) {
    EdgeBody b{};
    b.s[0] = Surface(0.0);
    b.s[1] = Surface(5.0);
    for (int k = 0; k < 2; ++k) {
      b.f[k] = Face(b.s[k], 7 + k, 30 + k);
      b.l[k] = Loop(b.f[sameFace ? 0 : k]);
      b.p[k] = Coedge(b.l[k], 1, 2, 4, 2, k == 0 ? 1 : -1);
    }
    std::vector<int> use{b.p[0]};
    if (coedges == 2) use.push_back(b.p[1]);
    b.e = Edge(use, type);
    const double p[3] = {1, 2, 0}, q[3] = {4, 2, 0};
    E(b.e)->geom = Line3(p, q);
    E(b.e)->brep = 1;
    E(b.e)->wire = JsWireAt{6, 1, 1, 0};
    E(b.e)->layer = 3;
    return b;
  }
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  // The shaded echo skips obj while a render is active.
  void EchoSkips(int obj) {
    JgCdRndrOverride = 1;
    ASSERT_EQ(CdShdEchoSkipReplace(&obj, 1), 0);
  }
  // The render frame's origin after fitting the point buffer, the buffer
  // seeded first with a line far away (x 100 to 102): x 101 when nothing
  // else was appended.
  void SeedPointBuffer() {
    CdDispPntBufFrame();  // empties the buffer
    const double p[3] = {100, 0, 0}, q[3] = {102, 0, 0};
    JsNurbCurv* c = nullptr;
    ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 1e-6, &c), 0);
    ASSERT_EQ(CdDispPntBufAppend(c), 0);
    JkCrvFree(&c);
  }
  double FittedOriginX() {
    CdDispPntBufFrame();
    JsMat3 m{};
    EXPECT_EQ(CdDispRndrFrameGet(&m), 0);
    return m.m[0][3];
  }
  // The words of shading data shd (none for another class).
  std::vector<int32_t> ShdWords(int shd) {
    const JsOmObj* o = Head(shd);
    if (!o || o->classId != kCdClsShadeData || !o->record) return {};
    const auto* w = static_cast<const int32_t*>(o->record);
    return std::vector<int32_t>(w, w + o->size / static_cast<int>(sizeof(int32_t)));
  }
  // The face of shading data shd as stored (-1 for another class).
  int ShdFace(int shd) {
    const std::vector<int32_t> w = ShdWords(shd);
    return w.size() > 1 ? w[1] : -1;
  }
  // Gives each face of the body one triangle with normals and texture
  // pairs: its vertex data are present.
  void WithFacets(const EdgeBody& b) {
    std::vector<float> a = {0.1f, 0, 0, 0, 1, 1, 0, 0};
    a.insert(a.end(), {4, 1, 0, 3, 3, 0, 1, 2});
    a.insert(a.end(), {0, 0, 0, 1, 0, 0, 0, 1, 0});
    a.insert(a.end(), {0, 0, 1, 0, 0, 1, 0, 0, 1});
    a.insert(a.end(), {0, 0, 1, 0, 0, 1});  // texture pairs
    a[7] = static_cast<float>(a.size());
    for (int f : b.f) {
      Rec<JsCdFace>(f)->idx_facets = -1;
      JsObjHandle h = H(f);
      ASSERT_EQ(CdSetFacets(&h, 1, a.data()), 0);
    }
  }
  // The current view seen along dir (its z axis towards the eye).
  static void ViewAxis(double x, double y, double z) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    JsMat3& f = pv->vports[pv->curVport].view.frame;
    f.m[0][2] = x;
    f.m[1][2] = y;
    f.m[2][2] = z;
  }

  EdgeDispSeen seen;
  int (*savedWire)(const JsWireAt*, int) = nullptr;
  std::vector<int> saved;
  std::vector<double> savedTol;
  uint8_t savedThick = 0;
  int savedRndrOverride = 0;
};
