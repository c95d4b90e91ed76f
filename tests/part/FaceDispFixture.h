#pragma once
// A face ready to be drawn and picked: the face, edge and brep classes of
// FaceEdgeTest, the display layer's recording reset, the display services
// of the face display answered by doubles that record what they were given,
// and stand-in strips (class 155) and display objects whose draw and pick
// are counted.
#include <string>
#include <vector>

#include "FaceEdgeFixture.h"
#include "RenderModeSet.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdObjDisp.h"
#include "drawtable/CdDispTol.h"
#include "display/CdShdEchoSkip.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispSlots.h"
#include "part/CdFaceFacet.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace FaceDispDoubles {

// What the doubles saw and what they answer.
struct Seen {
  JsCdFaceDispState state{};               // the display's settings the double answers
  double listTol = 1e20;                   // what cop3InqTol answers
  int stripDraws = 0;                      // draws the strip object received
  int dispMsgs = 0;                        // messages the display object received
  int dispAnswer = 0;                      // what the display object answers a pick
  int loopMsgs = 0;                        // messages the first loop received
  int loopAnswer = 0;                      // what the first loop answers
  int picked = 0;                          // calls of the pick record's test
  int pathAtDisp = -1;                     // the pick path's length when the display object was asked
  std::vector<std::string> calls;          // named service calls in order
  int hiLvlAtStrip = -1;                   // JgCdActHighLightLvl while the strip drew
  int allSubAtStrip = -1;                  // JgCdDispAllSubObj while the strip drew
  JfOmMethodFn edgeDrawAtStrip = nullptr;  // method 6 of class 46 while the strip drew
};
inline Seen* gSeen = nullptr;
inline JsPickRec* gRec = nullptr;

inline int DispState(JsCdFaceDispState* out) {
  *out = gSeen->state;
  return 0;
}
inline int Cop3InqTol(int, double* tol) {
  *tol = gSeen->listTol;
  return 0;
}
inline int EdgeHiDraw(JsObjHandle*, JsObjMsg*) { return 0; }
inline int StripDraw(JsObjHandle*, JsObjMsg*) {
  ++gSeen->stripDraws;
  gSeen->hiLvlAtStrip = JgCdActHighLightLvl;
  gSeen->allSubAtStrip = JgCdDispAllSubObj;
  OmMethodGet(kCdClsEdge, kOmMethodDisp, &gSeen->edgeDrawAtStrip);
  return 0;
}
inline int DispObjMsg(JsObjHandle*, JsObjMsg* msg) {
  ++gSeen->dispMsgs;
  if (gRec && msg->method == kOmMethodPick) gSeen->pathAtDisp = gRec->path.count;
  return msg->method == kOmMethodPick ? gSeen->dispAnswer : 0;
}
inline int LoopMsg(JsObjHandle*, JsObjMsg*) {
  ++gSeen->loopMsgs;
  return gSeen->loopAnswer;
}
inline int PickTest(JsObjHandle*, void*) {
  ++gSeen->picked;
  return 0;
}

}  // namespace FaceDispDoubles

// Class numbers of the stand-ins: the display object (a class the face's
// display index may name) and the loop.
constexpr int kTestDispClass = kCdClsPntStream3;

class FaceDispTest : public FaceEdgeTest {
 protected:
  void SetUp() override {
    FaceEdgeTest::SetUp();
    DiTestReset();
    DiAnswers* a = DiTestAnswers();
    a->skipSmall = 0;
    a->skipOffScreen = 0;
    a->boxCheck = 0;
    FaceDispDoubles::gSeen = &seen;
    FaceDispDoubles::gRec = nullptr;
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    JgCdFaceDispCalls.dispState = FaceDispDoubles::DispState;
    JgCdFaceDispCalls.cop3InqTol = FaceDispDoubles::Cop3InqTol;
    CdShdEchoSkipReplace(nullptr, 0);
    RenderModeSet(2);
    OmMethodSet(kCdClsTriStrip, kOmMethodDisp, FaceDispDoubles::StripDraw);
    OmMethodSet(kTestDispClass, kOmMethodDisp, FaceDispDoubles::DispObjMsg);
    OmMethodSet(kTestDispClass, kOmMethodPick, FaceDispDoubles::DispObjMsg);
    OmMethodSet(kCdClsLoop, kOmMethodDisp, FaceDispDoubles::LoopMsg);
    OmMethodSet(kCdClsLoop, kOmMethodPick, FaceDispDoubles::LoopMsg);
    seen.state.drawMode = 1;
    // Display tolerances in a view of scale 1 (600 world units over its 600
    // pixels): curves 0.5, facets 0.25 (a quarter of the setting), a stored
    // list too coarse above 2.
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->vports[pv->curVport].view.size = 600.0;
    savedTol = {JgTolCrvDsp, JgTolCrvDspMax, JgTolFctDsp};
    savedRefine = JgCdAutoCrvRefine;
    JgTolCrvDsp = 0.5;
    JgTolCrvDspMax = 2.0;
    JgTolFctDsp = 1.0;
    JgCdAutoCrvRefine = 1;
    JgPickRay = 1;
    JgQuickPickIdx = 0;
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    JgCdDispAllSubObj = 0;
    JgCdActHighLightLvl = 0;
    JgCdActHighLightFlag = 0;
    YgCdFaceSkipCheckBack = 0;
    YgCdFaceSkipHi = 0;
    JgCdRefineAll = 0;
    JgCdActOpenShellFlag = 0;
    JgCdTransShell = 0;
    JgCdCompRender = 0;
    JgCdPlnHiSet = nullptr;
    JgPickStd = JsPickRec{};
    JgDbPickListCalls = JsDbPickListCalls{};
  }
  void TearDown() override {
    RenderModeReset();
    for (int cls : {kCdClsTriStrip, kTestDispClass, kCdClsLoop})
      for (int m : {kOmMethodDisp, kOmMethodPick}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    CdShdEchoSkipReplace(nullptr, 0);
    JgDbPickListCalls = JsDbPickListCalls{};
    JgTolCrvDsp = savedTol[0];
    JgTolCrvDspMax = savedTol[1];
    JgTolFctDsp = savedTol[2];
    JgCdAutoCrvRefine = savedRefine;
    JgCdPlnHiSet = nullptr;
    JgPickRay = 0;
    JgCdDispAllSubObj = 0;
    JgCdActHighLightLvl = 0;
    JgCdErefDisp = 0;
    FaceDispDoubles::gSeen = nullptr;
    FaceDispDoubles::gRec = nullptr;
    DiTestReset();
    FaceEdgeTest::TearDown();
  }
  JsCdFace* F(int idx) { return Rec<JsCdFace>(idx); }
  // A shown face of a brep with strips (class 155), a display object of the
  // stand-in class, a first loop, box (1, 2, 3)-(4, 5, 6), never culled.
  int Face() {
    JsCdFace r{};
    r.box[0] = 1;
    r.box[1] = 2;
    r.box[2] = 3;
    r.box[3] = 4;
    r.box[4] = 5;
    r.box[5] = 6;
    r.cone_axis[2] = 1.0;
    r.cone_limit = kCdFaceConeNever;
    r.idx_tmap = r.idx_tmap2 = r.idx_tmap3 = -1;
    r.idx_brep = Plain(kCdClsBrep);
    r.idx_first_loop = Plain(kCdClsLoop);
    r.idx_shell = -1;
    r.idx_geom = -1;
    r.idx_facets = -1;
    r.idx_disp = Plain(kTestDispClass);
    r.idx_disp_aux = -1;
    r.idx_ftr = -1;
    r.idx_tri = Plain(kCdClsTriStrip);
    r.idx_vtx = Null();
    r.iso_u = r.iso_v = 255;
    r.surf_at.front[0] = 10;
    r.surf_at.front[1] = 20;
    r.surf_at.front[2] = 30;
    r.sphere[3] = 5.0f;
    return Add(kCdFaceClass, kCdFaceRevision, &r, sizeof(r));
  }
  // A face whose strips (one level of tris loose triangles) lie over a real
  // per-vertex record of the three vertices (0,0,0), (1,0,0), (0,1,0).
  int StripFace(int tris = 1) {
    static const float kXyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    static const float kNormals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const int f = Face();
    int32_t id[3] = {-1, 0, 0};
    EXPECT_EQ(CdTriVtx2Create(0, 3, kXyz, kNormals, nullptr, nullptr, nullptr, id), 0);
    std::vector<int32_t> level = {1000, 3, tris};
    for (int t = 0; t < tris; ++t) level.insert(level.end(), {0, 1, 2});
    level[1] = static_cast<int32_t>(level.size());
    int tri = -1;
    EXPECT_EQ(CdTriStripCreate(id[0], 0, 1, static_cast<int>(level.size()), level.data(), &tri), 0);
    F(f)->idx_vtx = id[0];
    F(f)->idx_tri = tri;
    return f;
  }
  int SendCode(int idx, uint32_t m, int code) { return Send(idx, m, &code); }
  // The floats the face's display object holds (the stand-in's own record is
  // four zero words; isolines stored replace it).
  std::vector<float> Stored(int face) {
    const JsOmObj* o = Head(F(face)->idx_disp);
    if (!o || o->classId != kTestDispClass || !o->record) return {};
    const auto* v = static_cast<const float*>(o->record);
    return std::vector<float>(v, v + o->size / static_cast<int>(sizeof(float)));
  }
  // The stand-in display object's record, and the isolines stored for a
  // face of Face() (it has no surface: the fallback at its box minimum).
  static std::vector<float> Untouched() { return std::vector<float>(4, 0.0f); }
  static std::vector<float> Fallback() { return {3, 11, 0, 13, 0, 1, 3, 1, 2, 3, 13, 0, 5, 3, 1, 2, 3}; }

  FaceDispDoubles::Seen seen;
  std::vector<double> savedTol;  // the display tolerance settings before the test
  int savedRefine = 1;           // JgCdAutoCrvRefine before the test
};
