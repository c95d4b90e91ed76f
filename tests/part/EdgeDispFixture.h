#pragma once
// A body of two faces on planes with one edge between them, the display
// services of the edge display as recording doubles, and the display
// switches saved and put back: what the edge display tests share.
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
#include "display/CdSetWireAt.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "part/CdEdgeDisp.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

// What the doubles saw and what they answer.
struct EdgeDispSeen {
  int echoSkip = 0;                     // the shading echo's answer
  std::vector<int> echoAsked;           // objects the echo was asked about
  std::map<int, int> shdFace;           // shading data -> its face
  struct Create {
    int shd, face, entries, word0, reversed, count;
  };
  std::vector<Create> created;          // CdShdDataCreate calls
  int createStatus = 0;
  std::vector<int> vboCreated;          // CdCrvVBOEdgeCreate displays
  struct Add {
    int obj;
    DiWireAttr at;
    void* req;
  };
  std::vector<Add> vboAdds, shEdges;    // CdCrvVBOEdgeAdd, CdShdDataAddShEdges
  std::vector<DiFaceAttr> faceAts;      // face attributes handed to the display's entry
  std::vector<JsWireAt> wires;          // CdSetWireAt calls
  std::vector<int> wireLayers;
  std::vector<int> pntBuf;              // control point counts of the curves appended
};
inline EdgeDispSeen* gEdgeDispSeen = nullptr;

namespace edge_disp_doubles {

inline int EchoSkip(int obj) {
  gEdgeDispSeen->echoAsked.push_back(obj);
  return gEdgeDispSeen->echoSkip;
}
inline int ValidFace(int shd) {
  auto it = gEdgeDispSeen->shdFace.find(shd);
  return it == gEdgeDispSeen->shdFace.end() ? -1 : it->second;
}
// Makes *shd a class-151 object (a placeholder replaced) of face.
inline int Create(int* shd, int face, int entries, const JsCdShBlock* b) {
  JsObjHandle h{*shd, nullptr, 0};
  if (OmUpdHandle(&h) == 0 && h.obj && h.obj->classId != kCdClsShadeData) {
    int32_t words[4] = {};
    JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(kCdClsShadeData, 0));
    if (OmDocObjAdd(JgOm, JgOm->activeBin, &head, shd) != 0) return 1;
  }
  gEdgeDispSeen->created.push_back({*shd, face, entries, b && b->data ? b->data[0] : -99, b ? b->reversed : -1,
                                    b ? b->count : 0});
  if (gEdgeDispSeen->createStatus != 0) return gEdgeDispSeen->createStatus;
  gEdgeDispSeen->shdFace[*shd] = face;
  return 0;
}
inline int VboCreate(const char*, int disp) {
  gEdgeDispSeen->vboCreated.push_back(disp);
  return 0;
}
inline int VboAdd(int disp, const DiWireAttr* at, void* req) {
  gEdgeDispSeen->vboAdds.push_back({disp, *at, req});
  return 0;
}
inline int ShEdges(int shd, const DiWireAttr* at, void* req) {
  gEdgeDispSeen->shEdges.push_back({shd, *at, req});
  return 0;
}
inline int FaceAt(const DiFaceAttr* at) {
  gEdgeDispSeen->faceAts.push_back(*at);
  return 0;
}
inline int PntBuf(const JsNurbCurv* crv) {
  gEdgeDispSeen->pntBuf.push_back(crv->ncp);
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
    saved = {JgShadeEdgeDisp, JgCdOpenEdgeDisp, JgCdOpenColor, JgCdOpenType, JgCdOpenSize, JgPickBlanked,
             JgCdErefDisp, JgShEdgColor, JgVBODisp, JgPrintActive, JgCdEdgeDispOverride, JgCdEdgeDispSel,
             JgCdSeamSilhDisp, JgCdActHighLightLvl};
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
  }
  void TearDown() override {
    CdSetWireAt = savedWire;
    int* globals[] = {&JgShadeEdgeDisp, &JgCdOpenEdgeDisp, &JgCdOpenColor, &JgCdOpenType, &JgCdOpenSize,
                      &JgPickBlanked, &JgCdErefDisp, &JgShEdgColor, &JgVBODisp, &JgPrintActive,
                      &JgCdEdgeDispOverride, &JgCdEdgeDispSel, &JgCdSeamSilhDisp, &JgCdActHighLightLvl};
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
    JsCdDispDataCalls& s = JgCdDispDataCalls;
    s.shdEchoSkipDisp = EchoSkip;
    JsCdEdgeDispCalls& c = JgCdEdgeDispCalls;
    c.crvVboEdgeCreate = VboCreate;
    c.crvVboEdgeAdd = VboAdd;
    c.shdDataValidFace = ValidFace;
    c.shdDataCreate = Create;
    c.shdDataAddShEdges = ShEdges;
    c.dispPntBufAppend = PntBuf;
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
};
