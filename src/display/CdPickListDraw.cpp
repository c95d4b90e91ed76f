// Drawing the pick list highlighted: each entry activated up to its object
// and drawn at the highlight depth in its own colour.
#include "display/CdPickListDraw.h"

#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdXformGet.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "geom/GeomXform.h"
#include "display/CdDispAttr.h"
#include "display/CdObjDisp.h"
#include "display/CdPickListEdit.h"
#include "display/CdPickListMat.h"
#include "display/CdPickListVbo.h"
#include "display/CdPickStdPath.h"
#include "display/DisplayHooks.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Draws the pick list highlighted over the current display, once per call and according to the
// current draw phase. CdPickListDraw saves the drawing state in a DrawState, runs the mesh pick
// hooks, then passes each entry that qualifies to DrawKey, which activates the path and draws its
// last object. On a sheet a second pass draws the views from pickListIdx. Entries share the global
// highlight colours and edge switch, so these are set anew or reset for each entry.
constexpr int kSectionEcho = 3;  // the section mode in which the list is drawn
constexpr int kPhaseFaces = 1;
constexpr int kPhaseEdges = 2;
constexpr int kHostDrawn = 222;
constexpr int kHostDrawn2 = 175;
constexpr int kClsDatum = 84;
constexpr int kClsView = 87;
// Classes the instanced draw of a part shows: not drawn again one by one.
constexpr int kInstClasses[] = {56, 58, 43, 64};

// Everything the draw changes, put back however it ends.
class DrawState {
 public:
  // Needs display variables that exist: the destructor and the member initialisers use v_
  // unchecked, so CdPickListDraw tests the pointer before building this object.
  DrawState() : v_(YeDispPubVars::get(nullptr)) { ok_ = CdPathEnvGet(&env_) == 0; }
  ~DrawState() {
    v_->hilite = hilite_;
    v_->hiObject = hiObject_;
    JgCdActHighLightLvl = level_;
    JgCdDispAllSubObj = allSub_;
    JgShadeEdgeDisp = shadeEdge_;
    std::memcpy(JgCdHiAt, hiAt_, sizeof hiAt_);
    JgPickStd.path = trav_;
    CdPickListDrawnClear();
    // Put back only when it was read; otherwise env_ holds just its zeroed start value.
    if (ok_) CdPathEnvSet(&env_);
    JgCdStdDispPpath = std_;
  }
  DrawState(const DrawState&) = delete;
  DrawState& operator=(const DrawState&) = delete;

 private:
  // Must stay ahead of hilite_ and hiObject_, whose initialisers read through it; members are
  // initialised in order of declaration.
  YeDispPubVars* v_;
  JsPathEnv env_{};
  bool ok_ = false;
  JsPickPath std_ = JgCdStdDispPpath;
  JsPickPath trav_ = JgPickStd.path;
  uint8_t hilite_ = v_->hilite;
  int32_t hiObject_ = v_->hiObject;
  int level_ = JgCdActHighLightLvl;
  int allSub_ = JgCdDispAllSubObj;
  int shadeEdge_ = JgShadeEdgeDisp;
  DiWireAttr hiAt_[5] = {JgCdHiAt[0], JgCdHiAt[1], JgCdHiAt[2], JgCdHiAt[3], JgCdHiAt[4]};
};

bool InstClass(int cls) {
  for (int c : kInstClasses) {
    if (c == cls) return true;
  }
  return false;
}

void Host(int n, JsObjHandle* h) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(JsObjHandle*)>(f)(h);
}

// Activates the key's words but the last and draws its last object at the
// highlight depth, the traversal and standard paths set to the key
// without its last word for the call.
using OwnMat = PickListOwnMat;

void DrawKey(YeDispPubVars* v, const JsPickListKey& key, int colourOf, const JsMat3* mat) {
  // A key needs at least one word to activate and an object after it, and has to fit the fixed
  // array of JgPickStd.path.
  if (key.size() < 2 || key.size() > kJsPickPathMax) return;
  JK::AssyCtx::JkAssemCtxFork fork;
  const int n = static_cast<int>(key.size()) - 1;
  if (CdPickPathAct(n, key.data()) != 0) return;
  // A negative value keeps the highlight colour already set. Otherwise red is the low byte:
  // 0x0080FF gives 255, 128, 0.
  if (colourOf >= 0) {
    JgCdHiAt[0].rgb[0] = static_cast<uint8_t>(colourOf & 0xFF);
    JgCdHiAt[0].rgb[1] = static_cast<uint8_t>(colourOf >> 8 & 0xFF);
    JgCdHiAt[0].rgb[2] = static_cast<uint8_t>(colourOf >> 16 & 0xFF);
  }
  JgPickStd.path.count = n;
  for (int k = 0; k < n; ++k) JgPickStd.path.ent[k] = key[k];
  JgCdStdDispPpath = CdPickStdDispPath(static_cast<int>(key.size()), key.data());
  const int obj = key.back();
  v->hiObject = obj;
  JsObjHandle h{obj, nullptr, 0};
  if (CdTargIsPart() && JgCdPickListCalls.mapPMIEnt) {
    JsObjHandle ent{-1, nullptr, 0};
    // The object is replaced only when the mapping succeeds with an index of 1 or more. The class
    // and the draw below then use the mapped object, while hiObject keeps the one from the key.
    if (JgCdPickListCalls.mapPMIEnt(&h, &ent) == 0 && ent.idx >= 1) h = JsObjHandle{ent.idx, nullptr, 0};
  }
  const int cls = JgOm && JgOm->activeBin ? OmBinObjClassIdx(JgOm->activeBin, h.idx) : -1;
  const bool sheet = CdTargIsSheet() != 0;
  OwnMat own(mat);
  int st = 0;
  if (sheet && cls == kClsView && colourOf >= 0) {
    // A status of 1 stands for not drawn and holds back the host calls below.
    st = 1;  // the views themselves are drawn by their counts below
  } else if (sheet && cls == kClsDatum && JgCdPickListCalls.dimMatPush) {
    int pushed = 0;
    // Drawing depends on the answer, popping on pushed: an answer of 0 skips the draw, but a
    // matrix that was pushed still comes off.
    st = JgCdPickListCalls.dimMatPush(&h, &pushed) != 0 ? CdObjDisp(&h, JgCdHiDepth) : 1;
    if (pushed) CdPopMat();
  } else {
    st = CdObjDisp(&h, JgCdHiDepth);
  }
  if (st == 0) {
    Host(kHostDrawn, &h);
    Host(kHostDrawn2, &h);
  }
  v->hiObject = 0;
}

}  // namespace

int CdPickListDraw() {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!v) return 0;
    // Leaves before DrawState is built, so nothing has been changed yet.
    if (DynSection::isEnabled() && v->dynSection.mode != kSectionEcho) return 0;
    DrawState keep;
    CdPickListDrawnClear();
    JgCdDispAllSubObj = 1;
    JgCdActHighLightLvl = 1;
    v->hilite = 1;
    YeDbPriVars& pri = YeDbPriVars::get(nullptr);
    const int generation = pri.pickListDefault;
    // The point-index mesh picks: the picks, the highlight set, the
    // prehighlight.
    for (int (*draw)() :
         {JgCdPickListCalls.pinPickListDraw, JgCdPickListCalls.pinHiListDisp, JgCdPickListCalls.pinPreHiliDisp})
      if (draw) draw();
    // When CdPickListNonCurve answers 0, the entries wait for the edge phase.
    if (!pri.pickList.empty() && !v->colorPick && (CdPickListNonCurve() || v->drawPhase == kPhaseEdges)) {
      // The instanced draw is tried only for a part, and 0 means it succeeded; only then are the
      // classes it shows skipped in the loop.
      const bool inst = CdTargIsPart() && CdPickListDrawInst() == 0;
      // Slot 1 takes the common pick colour for the whole loop, while DrawKey sets slot 0 to each
      // entry's own colour.
      JgCdHiAt[1].rgb[0] = JgColorEnv.pickList.r;
      JgCdHiAt[1].rgb[1] = JgColorEnv.pickList.g;
      JgCdHiAt[1].rgb[2] = JgColorEnv.pickList.b;
      const int shadeEdge = JgShadeEdgeDisp;
      for (const auto& [key, rec] : pri.pickList) {
        if (inst && InstClass(rec.cls)) continue;
        // An entry is stale when its generation differs from the list's current one. A stale entry
        // with the depth flag is not drawn at all; one without it is skipped in the face phase and
        // drawn with shaded edges on in the edge phase. A section view treats current entries like
        // the latter.
        const bool stale = rec.generation != generation;
        if (rec.depthFlag && stale) continue;
        if (stale || v->sectionView) {
          if (v->drawPhase == kPhaseFaces) continue;
          if (v->drawPhase == kPhaseEdges) JgShadeEdgeDisp = 1;
        }
        DrawKey(v, key, static_cast<int>(rec.colour & 0xFFFFFF), &rec.mat);
        // Reset after each entry, or an edge switch set for a stale one would carry over to the
        // next.
        JgShadeEdgeDisp = shadeEdge;
      }
    }
    if (CdTargIsSheet()) {
      // Runs even when the pick list is empty. The colour of -1 keeps the current colour and also
      // gets views past the test in DrawKey that skips them in the first pass.
      for (const auto& [key, n] : pri.pickListIdx) DrawKey(v, key, -1, nullptr);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickListDraw");
  }
}
