// The brep vertex-buffer draw: faces through one face set keyed by the
// object's name, edges and shaded edges through their sets.
#include "part/CdBrepVboDraw.h"

#include <cstdio>
#include <string>

#include "access/CdObjLink.h"
#include "access/IntScope.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "display/CdDispRndr.h"
#include "display/CdRndrFrame.h"
#include "dispdata/CdDispShape.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdBrepOps.h"
#include "display/CdBrepVboKey.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceOps.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kMsgFaces = 114;
constexpr int kMsgEdges = 117;
constexpr int kMsgSetFailed = 2530;
constexpr int kClsPart = 89;
constexpr int kRenderLines = 1;
constexpr int kRenderShadedEdges = 3;

// The faces handed to the brep's pending set (shape index brep), one by
// one through the face visit or, with threads on, collected first and
// handed over shell by shell.
int AddFaces(JsObjHandle* h) {
  int set = h->idx;
  if (!YgMultiThreadEnabled) {
    JsObjMsg visit;
    JsObjMsgInit(&visit, kOmMethodTrav);
    visit.arg1 = reinterpret_cast<uintptr_t>(&set);
    visit.arg2 = reinterpret_cast<uintptr_t>(&CdFaceVBOSetCb);
    return CdBrepTravFaces(h, &visit);
  }
  JsCdBrepFaceList list{};
  JsObjMsg collect;
  JsObjMsgInit(&collect, kOmMethodTrav);
  collect.arg1 = reinterpret_cast<uintptr_t>(&list);
  collect.arg2 = reinterpret_cast<uintptr_t>(&CdFaceVBOCollectCb);
  int st = CdBrepTravFaces(h, &collect);
  int shell = -1;
  for (const JsCdBrepFaces* n = list.first; st == 0 && n; n = n->next) {
    for (int i = 0; st == 0 && i < n->count; ++i) {
      JsObjHandle f{n->faces[i], nullptr, 0};
      if (OmUpdHandle(&f) != 0) continue;
      int s = -1;
      if (CdFaceInqShell(f.idx, &s) == 0 && s != shell) {
        shell = s;
        CdShellSetGlob(shell);
      }
      st = CdFaceVBOProcBrepFace(&f, set, -1);
    }
  }
  CdFaceBrepListFree(&list);
  return st;
}

// Tells the user that the face set of a part's body cannot be made.
void ReportRefused(int index) {
  int parent = -1;
  if (CdObjGetParIdx(index, &parent) != 0 || parent < 1 || !JgOm || !JgOm->activeBin) return;
  if (OmBinObjClassIdx(JgOm->activeBin, parent) != kClsPart) return;
  const char* text = JkMsg(JkDbMsgID(), kMsgSetFailed);
  const char* name = OmNameGet(JgOm->activeBin, parent);
  if (!text || !text[0]) return;
  // The text's "%s" takes the name; the text is not used as a format.
  std::string out(text);
  if (const size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name ? name : "");
  std::snprintf(JgOmBuf, static_cast<size_t>(JgOmBufSize), "%s", out.c_str());
  OmDspPrompt(JgOmBuf);
}

int Faces(JsObjHandle* h, const char* key) {
  if (CdDispRndrNoFaces()) return 0;
  if (diVBOBrepFace_Draw(key) != 0) return 0;
  JgEscapeDisable = 1;
  if (const int st = AddFaces(h)) {
    diVBOBrepFace_Delete(key);
    return st;
  }
  if (diVBOBrepFace_Create(key, h->idx) == 0) ReportRefused(h->idx);
  // The centroid of the faces just handed over orients the render frame.
  if (CdDispRndrIsAct()) CdFaceVBOCentroidGet(nullptr);
  return 0;
}

// An edge set drawn when it exists, else made, filled by the edges'
// message 118 and drawn.
struct EdgeSet {
  int (*draw)(const char*);
  int (*create)(const char*);
  int (*load)(const char*, int, const float*);
};
constexpr EdgeSet kLines{diVBOBrepEdge_Draw, diVBOBrepEdge_Create, diVBOBrepEdge_LoadData};
constexpr EdgeSet kShaded{diVBOBrepShEdge_Draw, diVBOBrepShEdge_Create, diVBOBrepShEdge_LoadData};

int DrawOrBuild(JsObjHandle* h, const char* key, const EdgeSet& s) {
  if (s.draw(key) != 0) return 0;
  JgEscapeDisable = 1;
  s.create(key);
  CdBrepVBOGetEdges(h);
  s.load(key, 0, nullptr);
  s.draw(key);
  // The points the shaded edges collected give the render frame.
  if (&s == &kShaded && CdDispRndrIsAct()) CdDispPntBufFrame();
  return 0;
}

int Edges(JsObjHandle* h, const char* key) {
  if (CdDispRndrIs(kRenderLines)) return DrawOrBuild(h, key, kLines);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool section = DynSection::isEnabled() && pv && (pv->dynSection.mode == 1 || pv->dynSection.mode == 3);
  if (!JgShadeEdgeDisp || !(section || CdDispRndrIs(kRenderShadedEdges) || (pv && pv->edgeSwitch))) return 0;
  return DrawOrBuild(h, key, kShaded);
}

}  // namespace

int CdDispVBOBrepEdges(int index, int method) {
  if (method != kMsgFaces && method != kMsgEdges) return 0;
  try {
    IntScope keepEscape(JgEscapeDisable, JgEscapeDisable);
    JsObjHandle h{index, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 0;
    char key[kBrepVboKeyBytes];
    BrepVboKey(index, key);
    return method == kMsgFaces ? Faces(&h, key) : Edges(&h, key);
  } catch (...) {
    return DbErrCaught("CdDispVBOBrepEdges");
  }
}
