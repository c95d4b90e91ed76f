// The assembly-owned attributes of a part's current state: the attribute
// of a component path (label match over the state's attribute ring),
// evaluation, creation and update, deletion with the group it empties,
// render modes, the context rebuild and feature messages through them.
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdObjState.h"
#include "access/CdPathAct.h"
#include "access/CdXformGet.h"
#include "access/PathEnvScope.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "display/CdDispState.h"
#include "feature/CdLblOps.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "part/CdBrepInt.h"
#include "assembly/CdPartAsmAt.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdAssyOwnAtOps.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "pick/JsPickPath.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// A part and its current state, loaded in a given bin.
struct AtState {
  JsObjHandle part{-1, nullptr, 0};   // the part
  JsCdPart* p = nullptr;              // its record
  JsObjHandle state{-1, nullptr, 0};  // its current state (the part while it shows none)
  JsCdPart* s = nullptr;              // its record
};

// Loads both for part in bin: 1 for a handle that is no part (logged
// unless quiet) or a state that cannot be loaded.
int LoadState(JsObjBin* bin, JsObjHandle* part, bool quiet, AtState* out) {
  *out = AtState{};
  if (!bin || !part) return 1;
  if ((quiet ? RecQuiet(bin, part) : RecErr(bin, part)) == nullptr) return 1;
  return CdPartLoadPartAndStateEx(bin, part, &out->part, &out->p, &out->state, &out->s);
}

// Whether idx is an assembly-owned attribute (class 196) of bin.
bool IsAt(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmBinObjClass(bin, &h) == kCdClsAssyOwnAt;
}

// Whether the label of idx (read with bin current) holds exactly the
// path's uids, three words each.
bool LabelMatches(JsObjBin* bin, int idx, const JsAssemOwnCompPath* path) {
  const int n = path->count;
  ActiveBinKeepScope keep;
  if (JgOm) JgOm->activeBin = bin;
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &h) != 0 || !OmLblExists(&h)) return false;
  const int* lbl = OmLblPtr(&h);
  // The label holds exactly the path's uids: a shorter one is not read
  // beyond its end.
  if (!lbl || OmLblLen(lbl) != 3 * n + 1) return false;
  return std::memcmp(lbl, path->uid, sizeof(JsUid) * static_cast<size_t>(n)) == 0;
}

// The attribute of the path in the state's ring (-1 none): the walk ends at
// the ring's end, a member that cannot be refreshed or an escape.
int FindAt(JsObjBin* bin, const JsCdPart* state, const JsAssemOwnCompPath* path) {
  if (!state || !path || state->idxAssyOwnAt < 1 || path->count < 1 || path->count > kJsAssemOwnCompPathMax) return -1;
  int found = -1;
  RingWalk(bin, state->idxAssyOwnAt, [&](int i) {
    if (Brep::EscPoll()) return 1;
    if (!IsAt(bin, i) || !LabelMatches(bin, i, path)) return 0;
    found = i;
    return 1;
  });
  return found;
}

// Marks the state changed in bin and gives its record again.
JsCdPart* TouchIn(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* state) {
  if (CdDocPartTouch(doc, bin, 1, state) != 0 || OmUpdHandle_Bin(bin, state) != 0) return nullptr;
  return static_cast<JsCdPart*>(state->obj->record);
}

// 1 when the group (a head) still has a member.
bool HasMembers(JsObjBin* bin, int group) {
  const int next = NextLink(bin, group);
  return next >= 1 && next != group;
}

// The first object of the group with the uid, -1 none.
int FindUid(JsObjBin* bin, int group, const JsUid* uid) {
  int found = -1;
  RingWalk(bin, group, [&](int i) {
    JsObjHandle h{i, nullptr, 0};
    if (OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return 0;
    if (std::memcmp(&h.obj->uid, uid, sizeof(JsUid)) != 0) return 0;
    found = i;
    return 1;
  });
  return found;
}

// The feature message through one attribute: its component label as a
// pick path, activated in a forked context with the path environment kept.
int MsgThrough(JsObjBin* bin, int at, JsObjHandle* ftr, int message, const uintptr_t args[4]) {
  int* words = nullptr;
  int count = 0;
  JsObjHandle h{at, nullptr, 0};
  if (CdAssyOwnAtGetPathLbl(bin, &h, &words, &count) != 0 || !words || count < 1) {
    JkMemFree(&words);
    return DbErrLog(kDbErrBadArg, "CdPartOwnAtFtrMsg: an attribute without its component label");
  }
  JsPickPath path{};
  const int conv = CdLblToPath(words, &path.count, path.ent);
  JkMemFree(&words);
  if (conv != 0) return 1;
  JK::AssyCtx::JkAssemCtxFork fork;
  PathEnvScope env;
  if (!env.Ok()) return 1;
  JsMat3 before{}, after{};
  const bool haveBefore = CdXformGet(1, &before) == 0;
  if (CdPickPathAct(path.count, path.ent) != 0) return 1;
  bool pushed = false;
  if (JgCdErefDisp && haveBefore && CdXformGet(1, &after) == 0 && CdCmpMat(&after, &before) != 0)
    pushed = CdPushMat(&after) == 0;
  CdFtrMsg(ftr, message, args[0], args[1], args[2], args[3]);
  if (pushed) CdPopMat();
  return 0;
}

}  // namespace

int CdInqAssemblyOwnAtObj(JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path) {
  AtState l;
  if (LoadState(bin, part, true, &l) != 0) return -1;
  return FindAt(bin, l.s, path);
}

int CdPartEvalAssemOwnComp(JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path, JsAssemOwnCompAt* out,
                           int* index) {
  if (index) *index = -1;
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartEvalAssemOwnComp");
  *out = JsAssemOwnCompAt();
  AtState l;
  if (LoadState(bin, part, false, &l) != 0) return 1;
  const int at = FindAt(bin, l.s, path);
  if (at < 1) return 0;
  if (out->UpdateByAsyObj(bin, at) != 0) return 1;
  if (index) *index = at;
  return 0;
}

int CdPartAssemOwnCompAtPut(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path,
                            JsAssemOwnCompAt* values, int rebuild) {
  if (!doc || !path || !values) return DbErrLog(kDbErrNullArg, "CdPartAssemOwnCompAtPut");
  if (path->count < 0 || path->count > kJsAssemOwnCompPathMax)
    return DbErrLog(kDbErrBadArg, "CdPartAssemOwnCompAtPut: a component path past its bound");
  AtState l;
  if (LoadState(bin, part, false, &l) != 0) return 1;
  const int found = FindAt(bin, l.s, path);
  if (found >= 1) {
    JsObjHandle h{found, nullptr, 0};
    if (CdAssyOwnAtUpdate(doc, bin, &h, values, 0) != 0) return 1;
  } else {
    JsObjHandle made{-1, nullptr, 0};
    if (CdAssyOwnAtCreate(doc, bin, path, values, &made) != 0 || made.idx < 1) return 1;
    // A failing step takes back what the put made: the attribute, and the
    // group with the state's field when the group was made here.
    JsObjHandle head{-1, nullptr, 0};
    auto undo = [&]() {
      if (head.idx >= 1) {
        if (OmUpdHandle_Bin(bin, &l.state) == 0) static_cast<JsCdPart*>(l.state.obj->record)->idxAssyOwnAt = -1;
        if (OmUpdHandle_Bin(bin, &head) == 0) OmDocObjDel(doc, bin, &head);
      }
      if (OmUpdHandle_Bin(bin, &made) == 0) OmDocObjDel(doc, bin, &made);
      return 1;
    };
    int group = l.s->idxAssyOwnAt;
    if (group < 1) {
      // The flag argument of the head is the negation of the document's
      // source-bin word.
      if (OmDocHeadCreate(doc, bin, -doc->srcBin, 0, &head) != 0) {
        head.idx = -1;
        return undo();
      }
      if (OmBinGrpCreate(bin, &head) != 0) return undo();
      JsCdPart* s = TouchIn(doc, bin, &l.state);
      if (!s) return undo();
      s->idxAssyOwnAt = group = head.idx;
    }
    if (OmUpdHandle_Bin(bin, &made) != 0 || OmDocGrpIns(doc, bin, group, &made, -2) != 0) return undo();
  }
  if (rebuild) JK::AssyCtx::AssemblyCtxNetRebuildAssemOwnAt(bin, l.state.idx);
  return 0;
}

int CdPartAssemOwnCompAtDelete(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path) {
  if (!doc) return DbErrLog(kDbErrNullArg, "CdPartAssemOwnCompAtDelete");
  AtState l;
  if (LoadState(bin, part, false, &l) != 0) return 1;
  const int found = FindAt(bin, l.s, path);
  if (found < 1) return 0;
  JsObjHandle h{found, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &h) != 0 || OmDocNetDel(doc, bin, &h) != 0) return 1;
  const int group = l.s->idxAssyOwnAt;
  if (HasMembers(bin, group)) return 0;
  JsCdPart* s = TouchIn(doc, bin, &l.state);
  if (!s) return 1;
  JsObjHandle g{group, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &g) != 0 || OmDocObjDel(doc, bin, &g) != 0) return 1;
  if (!(s = OmUpdHandle_Bin(bin, &l.state) == 0 ? static_cast<JsCdPart*>(l.state.obj->record) : nullptr)) return 1;
  s->idxAssyOwnAt = -1;
  return 0;
}

int CdAsCtxModeAllSet(JsObjBin* bin, JsObjHandle* part, int mode) {
  if (!bin || !part || !RecQuiet(bin, part)) return 0;
  AtState l;
  if (LoadState(bin, part, true, &l) != 0) return 1;
  if (l.s->idxAssyOwnAt >= 1) {
    const int st = RingWalk(bin, l.s->idxAssyOwnAt, [&](int i) {
      if (!IsAt(bin, i)) return 0;
      JsObjHandle h{i, nullptr, 0};
      return CdAssyOwnAtSetRendMode(JgOm, bin, &h, mode) != 0 ? 1 : 0;
    });
    if (st != 0) return 1;
  }
  JK::AssyCtx::AssemblyCtxNetRebuildAssemOwnAt(bin, l.state.idx);
  ActiveBinKeepScope keep;
  if (JgOm) JgOm->activeBin = bin;
  return CdObjLastMod(l.part.idx) != 0 ? 1 : 0;
}

int CdAssemblyCtxNetRebuildAssOwnAt(JsObjBin* bin, JsObjHandle* object) {
  if (!bin || !object) return DbErrLog(kDbErrNullArg, "CdAssemblyCtxNetRebuildAssOwnAt");
  const int cls = OmBinObjClass(bin, object);
  if (cls != kCdClsPart && cls != kCdClsShell) return 0;
  int idx = object->idx;
  if (cls == kCdClsPart) {
    AtState l;
    if (LoadState(bin, object, true, &l) != 0) return 1;
    idx = l.state.idx;
  }
  JK::AssyCtx::AssemblyCtxNetRebuildAssemOwnAt(bin, idx);
  return 0;
}

int CdPartOwnAtFtrMsg(JsObjHandle* part, const JsUid* uid, int message, uintptr_t a1, uintptr_t a2, uintptr_t a3,
                      uintptr_t a4) {
  if (!uid) return DbErrLog(kDbErrNullArg, "CdPartOwnAtFtrMsg");
  JsObjBin* bin = ActiveBin();
  AtState l;
  if (LoadState(bin, part, false, &l) != 0) return 1;
  if (l.s->idxAssyOwnAt < 1) return 0;
  const uintptr_t args[4] = {a1, a2, a3, a4};
  int result = 0;
  RingWalk(bin, l.s->idxAssyOwnAt, [&](int i) {
    if (!IsAt(bin, i)) return 0;
    JsObjHandle h{i, nullptr, 0};
    const int ref = CdAssyOwnAtInqRefPartIdx(bin, &h);
    if (ref < 1) return 0;
    JsObjHandle rp{ref, nullptr, 0};
    const JsCdPart* r = RecQuiet(bin, &rp);
    if (!r) return 1;  // a referred object that is no part ends the walk
    if (r->idxHistFtrs < 1) return 0;
    const int ftr = FindUid(bin, r->idxHistFtrs, uid);
    if (ftr < 1) return 0;
    JsObjHandle f{ftr, nullptr, 0};
    if (MsgThrough(bin, i, &f, message, args) != 0) {
      result = 1;
      return 1;
    }
    return 0;
  });
  return result;
}
