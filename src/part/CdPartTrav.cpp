// The part's group walks: each hands the caller's message to the objects of
// the part's (or its current state's) groups in a fixed order, with the
// traversal switches and the state filter put back on every way out.
#include "access/CdAsmCtx.h"
#include "access/IntScope.h"
#include "common/DbCallbacks.h"
#include "curvelist/CdPMIMgr.h"
#include "core/JkMem.h"
#include "feature/CdEq.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "part/CdBrepOps.h"
#include "part/CdPartAt.h"
#include "part/CdPartExtra.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartTrav.h"
#include "settings/DbTravSwitches.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

int gTmpPrf = -1;  // the temporary profile CdPartTravHist visits first, -1 none

// The state filter of the component walks, put back when the scope ends.
class FilterScope {
 public:
  FilterScope(JsObjMsg* msg, const Loaded& l) : msg_(msg), saved_(msg->end) {
    const bool active = l.state.idx == l.p->idxActiveState;
    const bool shownDefault = l.p->idxActiveState < 1 && l.s->stateId == 0;
    msg->end = active || shownDefault ? -1 : l.s->stateId;
  }
  ~FilterScope() { msg_->end = saved_; }
  FilterScope(const FilterScope&) = delete;
  FilterScope& operator=(const FilterScope&) = delete;

 private:
  JsObjMsg* msg_;
  int32_t saved_;
};

// The part and its current state for a walk: 1 with a class error (or
// silently) when the handle is no part or either cannot be loaded.
int Open(JsObjHandle* part, JsObjMsg* msg, Loaded* l, bool quiet, const char* op) {
  if (!msg) return DbErrLog(kDbErrNullArg, op);
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, op);
  return Load(part, l, quiet);
}

// The groups in order; the first non-zero answer.
int Groups(JsObjMsg* msg, std::initializer_list<int> groups) {
  for (int g : groups)
    if (int st = Group(g, msg)) return st;
  return 0;
}

// A group walked with JgFtrMsgOff 1.
int FtrOff(int group, JsObjMsg* msg) {
  IntScope off(JgFtrMsgOff, 1);
  return Group(group, msg);
}

// One group of the part (or, with state, of the current state).
int OneGroup(JsObjHandle* part, JsObjMsg* msg, int32_t JsCdPart::*field, bool state, const char* op) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, op)) return st;
  return Group((state ? l.s : l.p)->*field, msg);
}

// The part record for the walks whose load result is not tested: the
// owner part when it loads, else the handle's own record; null (class
// error) for a handle that is no part.
const JsCdPart* PartAnyway(JsObjHandle* part, JsObjMsg* msg, const char* op) {
  if (!msg || !part || !ActiveBin()) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  JsCdPart* own = RecErr(ActiveBin(), part);
  if (!own) return nullptr;
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* pr = nullptr;
  JsObjHandle h = *part;
  if (CdPartLoadPartEx(ActiveBin(), &h, &p, &pr) == 0) return pr;
  return RecQuiet(ActiveBin(), part);
}

// The PMI manager's member list of a kind: its views (the mask of both view
// groups) or its entities (the mask of every type group).
int Pmi(int mgr, int kind, JsObjMsg* msg) {
  JsObjHandle h{mgr, nullptr, 0};
  return kind == kCdPmiKindViews ? CdPMIMgrTravViews(&h, kind, msg) : CdPMIMgrTravEnts(&h, kind, msg);
}

// The state's brep group walk: 0 without a brep unless asked to try.
int Brep(const Loaded& l, JsObjMsg* msg, int (*walk)(JsObjHandle*, JsObjMsg*), bool tryAny) {
  if (l.s->idxBrep < 1 && !tryAny) return 0;
  JsObjHandle b{l.s->idxBrep, nullptr, 0};
  return walk(&b, msg);
}

// The members of a group one at a time: equations as object messages,
// equation sets through the equation-set traversal (eqns), 2D sketches
// through the sketch equation traversal (sketches); a member that cannot
// be refreshed gives 1.
int EqMembers(int group, JsObjMsg* msg, bool eqns, bool sketches) {
  int n = 0;
  int* members = nullptr;
  if (group < 1) return 0;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) {
    JsObjHandle h{members[k], nullptr, 0};
    if (OmUpdHandle(&h) != 0) {
      st = 1;
      break;
    }
    const int cls = h.obj->classId;
    if (eqns && cls == kCdClsEquation) {
      st = OmDocObjMsg(JgOm, ActiveBin(), &h, msg);
    } else if (eqns && cls == kCdClsEqns) {
      st = CdEqnsTravEq(&h, msg);
    } else if (sketches && cls == kCdClsSketch) {
      st = CdProfTravEq(&h, msg);
    }
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

}  // namespace

int CdPartAddTmpPrf(int index) {
  gTmpPrf = index;
  return index;
}
void CdPartRmTmpPrf() { gTmpPrf = -1; }

int CdPartTravAnno(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxAnno, false, "CdPartTravAnno");
}

int CdPartTravComp(JsObjHandle* part, JsObjMsg* msg) {
  if (!msg || !part || !ActiveBin() || !RecQuiet(ActiveBin(), part)) return 0;
  Loaded l;
  if (Load(part, &l, false) != 0) return 1;
  if (l.p->compGrpMode == 0) {
    if (int st = CdPartTravHist(part, msg)) return st;
    if (int st = CdPartTravHistObj(part, msg)) return st;
  }
  return CdPartTravAssy(part, msg);
}

int CdPartTravDim(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravDim")) return st;
  // The fields are taken before the walk: a visited object may move the
  // records when it marks them changed.
  const int pmi = l.p->idxPmiMgr, hist = l.p->idxHist;
  if (int st = Groups(msg, {l.p->idxAnno, l.s->idxHistDims, l.s->idxHistObjs, l.s->idxAuxFtrs})) return st;
  if (pmi >= 1) {
    JsObjHandle h{pmi, nullptr, 0};
    if (int st = CdPMIMgrTravDims(&h, msg)) return st;
  }
  return FtrOff(hist, msg);
}

int CdPartTravDtm(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravDtm")) return st;
  const int objs = l.s->idxHistObjs;
  if (int st = FtrOff(l.p->idxHist, msg)) return st;
  return Group(objs, msg);
}

int CdPartTravEdges(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravEdges")) return st;
  return Brep(l, msg, CdBrepMsgGrp, false);
}

int CdPartTravFaces(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravFaces")) return st;
  return Brep(l, msg, CdBrepTravFaces, true);
}

int CdPartTravShapes(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravShapes")) return st;
  return Brep(l, msg, CdBrepTravShapes, false);
}

int CdPartTravShells(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, true, "CdPartTravShells")) return st;
  return Brep(l, msg, CdBrepTravShells, false);
}

int CdPartTravExplicit(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxExplicit, false, "CdPartTravExplicit");
}
int CdPartTravGeom(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxGeom, false, "CdPartTravGeom");
}

int CdPartTravAssy(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravAssy")) return st;
  FilterScope filter(msg, l);
  JK::AssyCtx::JkAssemblyCtxLoadAssemOwnAtAuto own(ActiveBin(), l.state.idx);
  return Groups(msg, {l.p->idxAssy, l.s->idxAssy2});
}

int CdPartTravExplicitComp(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravExplicitComp")) return st;
  if (l.p->idxAssy < 1) return 0;
  int n = 0;
  int* comps = nullptr;
  if (OmGrpListByClass(l.p->idxAssy, kCdClsComp, &n, &comps) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) st = OmDocObjMsgIdx(JgOm, ActiveBin(), comps[k], msg);
  JkMemFree(reinterpret_cast<void**>(&comps));
  return st;
}

int CdPartTravAsmFtr(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxAsmFtrs, false, "CdPartTravAsmFtr");
}

int CdPartTravHist(JsObjHandle* part, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartTravHist");
  if (gTmpPrf >= 1)
    if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), gTmpPrf, msg)) return st;
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravHist")) return st;
  const int hist = l.p->idxHist;
  JsObjHandle first{hist, nullptr, 0};
  if (hist >= 1 && (OmUpdHandle(&first) != 0 || !first.obj))
    return DbErrLog(kDbErrBadArg, "CdPartTravHist: the history names no live object");
  IntScope replay(JgTraversingReplayList, 0);
  return Group(hist, msg);
}

int CdPartTravAuxFtr(JsObjHandle* part, JsObjMsg* msg) {
  const JsCdPart* p = PartAnyway(part, msg, "CdPartTravAuxFtr");
  return p ? Group(p->idxAuxFtrs, msg) : 1;
}

int CdPartTravHistDim(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxHistDims, true, "CdPartTravHistDim");
}
int CdPartTravHistFtr(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxHistFtrs, true, "CdPartTravHistFtr");
}
int CdPartTravHistObj(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxHistObjs, true, "CdPartTravHistObj");
}

int CdPartTravHoles(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravHoles")) return st;
  return Groups(msg, {l.s->idxHoles, l.p->idxExplicit, l.p->idxGeom});
}

int CdPartLiteGrpMsg(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxLights, false, "CdPartLiteGrpMsg");
}
int CdPartTravLyr(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxLayers, false, "CdPartTravLyr");
}

int CdPartTravProf(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravProf")) return st;
  const int hist = l.p->idxHist, aux = l.p->idxAuxFtrs, objs = l.s->idxHistObjs;
  if (int st = Group(l.p->idxGeom, msg)) return st;
  if (int st = FtrOff(hist, msg)) return st;
  return Groups(msg, {aux, objs});
}

int CdPartTravRef(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxRefs, false, "CdPartTravRef");
}

int CdPartTravReplay(JsObjHandle* part, JsObjMsg* msg) {
  if (!msg || !part || !ActiveBin() || !RecQuiet(ActiveBin(), part)) return 0;
  Loaded l;
  if (Load(part, &l, true) != 0) return 0;
  IntScope off(JgFtrMsgOff, 1);
  IntScope replay(JgTraversingReplayList, 1);
  return Group(l.p->idxReplay, msg);
}

int CdPartTravViews(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravViews")) return st;
  if (l.p->idxPmiMgr < 1) return Group(l.p->idxViews, msg);
  return Pmi(l.p->idxPmiMgr, kCdPmiKindViews, msg);
}

int CdPartTravKernelPmi(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxKernelPmi, true, "CdPartTravKernelPmi");
}
int CdPartTravKernelVisu(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxVisu, true, "CdPartTravKernelVisu");
}
int CdPartTravAssyOwnAt(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxAssyOwnAt, true, "CdPartTravAssyOwnAt");
}

int CdPartTravPMIEnt(JsObjHandle* part, JsObjMsg* msg) {
  const JsCdPart* p = PartAnyway(part, msg, "CdPartTravPMIEnt");
  if (!p) return 1;
  return p->idxPmiMgr < 1 ? 0 : Pmi(p->idxPmiMgr, kCdPmiKindEntities, msg);
}

int CdPartTravToolsDims(JsObjHandle* part, JsObjMsg* msg) {
  const JsCdPart* p = PartAnyway(part, msg, "CdPartTravToolsDims");
  if (!p) return 1;
  if (p->idxPmiMgr < 1) return 0;
  JsObjHandle h{p->idxPmiMgr, nullptr, 0};
  return CdPMIMgrTravToolsDims(&h, msg);
}

int CdPartTravExtraEnt(JsObjHandle* part, JsObjMsg* msg) {
  const JsCdPart* p = PartAnyway(part, msg, "CdPartTravExtraEnt");
  if (!p) return 1;
  if (p->idxExtra < 1) return 0;
  JsObjHandle extra{p->idxExtra, nullptr, 0};
  return CdPartExtraGrpMsg(&extra, msg);
}

int CdPartTravEq(JsObjHandle* part, JsObjMsg* msg) {
  return OneGroup(part, msg, &JsCdPart::idxEqns, false, "CdPartTravEq");
}

int CdPartTravAllEq(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravAllEq")) return st;
  const int hist = l.p->idxHist, replay = l.p->idxReplay;
  if (int st = EqMembers(l.p->idxEqns, msg, true, false)) return st;
  if (int st = EqMembers(hist, msg, false, true)) return st;
  return EqMembers(replay, msg, false, true);
}

int CdPartTravAt(JsObjHandle* part, JsObjMsg* msg) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartTravAt")) return st;
  if (l.p->idxAttrib < 1) return 0;
  JsObjHandle at{l.p->idxAttrib, nullptr, 0};
  if (OmBinObjClassErr(ActiveBin(), &at, kCdClsPartAt) != 0) return 1;
  if (!at.obj->record || at.obj->size < static_cast<int>(sizeof(JsCdPartAt))) return 1;
  const JsCdPartAt a = *static_cast<const JsCdPartAt*>(at.obj->record);
  return Groups(msg, {a.stdItems, a.userItems, a.further});
}

int CdPartTravAllGroups(JsObjHandle* part, JsObjMsg* msg) {
  for (auto walk : {CdPartTravShells, CdPartTravAssy, CdPartTravHist, CdPartTravHistObj, CdPartTravHistDim})
    if (int st = walk(part, msg)) return st;
  return 0;
}

int CdPartChnPick(JsObjHandle* part, JsObjMsg* msg) {
  for (auto walk : {CdPartTravHist, CdPartTravHistObj, CdPartTravGeom})
    if (walk(part, msg) != 0) return 1;
  return 0;
}

int CdPartFtrGrpMsg(JsObjHandle* part, JsObjMsg* msg, int faces, int edges, int objects, int dims) {
  Loaded l;
  if (int st = Open(part, msg, &l, false, "CdPartFtrGrpMsg")) return st;
  FilterScope filter(msg, l);
  const JsCdPart s = *l.s;
  const int assy = l.p->idxAssy;
  JsObjHandle b{s.idxBrep, nullptr, 0};
  if (faces && s.idxBrep >= 1)
    if (int st = CdBrepTravFaces(&b, msg)) return st;
  if (edges && s.idxBrep >= 1)
    if (int st = CdBrepMsgGrp(&b, msg)) return st;
  if (objects)
    if (int st = Group(s.idxHistObjs, msg)) return st;
  if (dims)
    if (int st = Group(s.idxHistDims, msg)) return st;
  return Groups(msg, {assy, s.idxAssy2});
}
