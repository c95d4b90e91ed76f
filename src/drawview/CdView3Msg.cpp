// The drawing view's plain message handlers: class name, remap after a
// copy, the network pass, the index check, the forwards to the component
// and to the dimensions, the label search, limits, rename and owner.
#include "drawview/CdView3Msg.h"

#include <cstring>

#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

using R = JsView3;
constexpr int kMsgClass = 273;
constexpr int kVersionOffset = 1520;  // older views carry their offset through the component's matrix
constexpr int kLblDims = -77;         // a label search through the dimension-bound lists
constexpr int kLblDimsOnly = -140;    // a label search of the dimensions alone
constexpr int kViewDimAll = 1;        // message 96: on to the dimensions

// Asked anew at each call, so a handler works on the bin active at that moment; without JgOm it
// gets null.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
// The offset counts bytes from the start of the record, not fields. The tables below therefore
// depend on the layout of JsView3: a field moved there needs its number changed in each table that
// lists it.
int32_t* Word(R* r, int off) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + off); }
// Folds whatever non-zero status the mark gives into 1, the failure value the handlers return.
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h) != 0 ? 1 : 0; }

// Every group and object field of the record, by how a copy maps it.
constexpr int kMapped[] = {492, 496, 500, 504, 508, 512, 516, 520, 524, 528, 532, 536, 984, 544,
                           548, 812, 864, 860, 856, 852, 848, 844, 840, 872, 876, 880, 884, 888,
                           908, 896, 900, 916, 920, 924, 944, 948, 928, 940, 932, 936, 968};
constexpr int kMapped1[] = {540, 816, 820, 868, 912, 952, 956, 480, 484, 972, 976, 980, 988, 992};
// The network pass: the nets, then the two matrices as objects, then the rest.
constexpr int kNet1[] = {492, 500, 504, 508, 516, 520, 524, 532, 528, 536, 540, 984, 544, 548, 812,
                         864, 856, 852, 848, 844, 840, 872, 876, 880, 884, 888, 908, 816, 820, 896};
constexpr int kNetMat[] = {916, 940};
constexpr int kNet2[] = {920, 924, 944, 948, 928, 932, 936, 952, 956, 480, 484, 968, 980, 988, 992};
// The index check, in its order.
constexpr int kChecked[] = {492, 496, 500, 504, 508, 512, 516, 520, 524, 528, 532, 536, 540, 984, 544, 548,
                            812, 816, 820, 864, 860, 856, 852, 848, 844, 840, 872, 876, 880, 884, 888, 908,
                            896, 900, 920, 924, 944, 948, 928, 932, 936, 952, 956, 968, 980, 988, 992};

// The view is marked changed before the first index is rewritten, so a failed mark leaves the
// record as it was. The tables are then mapped in place, and a failure part way returns 1 with the
// earlier fields already mapped. The labels come last, through CdLblMap.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  // Fetched after the mark, so the writes go to the record the handle refers to from then on.
  R* r = Rec(h);
  for (int off : kMapped)
    if (OmIdxMap(Word(r, off)) != 0) return 1;
  for (int off : kMapped1)
    if (OmIdxMap1(Word(r, off)) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Pass(JsObjHandle* h, JsObjMsg* msg) {
  // The loops read their indices from a copy, so whatever a receiver of the message does to the
  // view's record cannot change which objects are still to be visited.
  R r = *Rec(h);
  // An index below 1 stands for no object and is skipped. The first non-zero status ends the whole
  // pass and goes back to the caller unchanged, unlike Remap, which turns it into 1.
  for (int off : kNet1)
    if (*Word(&r, off) >= 1)
      if (const int st = OmNetMsgIdx(*Word(&r, off), msg); st != 0) return st;
  for (int off : kNetMat)
    if (*Word(&r, off) >= 1)
      if (const int st = OmDocObjMsgIdx(JgOm, Bin(), *Word(&r, off), msg); st != 0) return st;
  for (int off : kNet2)
    if (*Word(&r, off) >= 1)
      if (const int st = OmNetMsgIdx(*Word(&r, off), msg); st != 0) return st;
  return 0;
}

// Each field is handed over by address, so CdFixIdx works on the record itself. The record is
// looked up again on each turn because the handle is updated between two fields.
int Check(JsObjHandle* h, JsObjMsg*) {
  for (int off : kChecked) {
    CdFixIdx(h, -1, Word(Rec(h), off));
    // A handle that can't be updated ends the loop, since the next turn would reach the record
    // through it. The answer is still 0.
    if (OmUpdHandle(h) != 0) return 0;
  }
  return 0;
}

// Runs without the shared guard, as it doesn't use the handle; the message is the one thing it has
// to check. The text is handed out as a pointer in arg2, not copied.
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "drawing view method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClass));
  return 0;
}

// A view with no component (index below 1) answers 0, the same as a component that has nothing to
// report.
int ToComp(JsObjHandle* h, JsObjMsg* msg) {
  const int comp = Rec(h)->comp;
  return comp >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), comp, msg) : 0;
}

// The class is read from the object's header, and another class gives 0 without the component
// being asked.
int Visit(JsObjHandle* h, JsObjMsg* msg) { return h->obj->classId == kCdView3Class ? ToComp(h, msg) : 0; }

// Both conditions must hold: version 1519 with the flag set uses the offset, while version 1520
// does not, whatever its flag.
bool OffsetInForce(const R& r) { return r.version < kVersionOffset && r.offsetFlag; }

// Message 23: the component's matrix (arg2), less the offset it carries.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  // The component has to answer first, since the matrix changed below is the one it leaves in
  // arg2.
  if (ToComp(h, msg) != 0) return 1;
  auto* mat = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!mat || !OffsetInForce(r)) return 0;
  double p[3] = {r.offset[0], r.offset[1], r.offset[2]};
  // The point is put through the matrix before the loop changes column 3, so all three components
  // come from the same unchanged matrix.
  CdXformPnt(mat, p);
  for (int k = 0; k < 3; ++k) mat->m[k][3] -= p[k];
  mat->ident = 0;
  return 0;
}

// Message 69: the component gets the matrix (arg1) with the offset added.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  // With no matrix or no offset in force the message goes on exactly as it came.
  if (!mat || !OffsetInForce(r)) return ToComp(h, msg);
  // The caller's matrix is const here and stays as it is; the offset is added to this local copy.
  JsMat3 copy = *mat;
  double p[3] = {r.offset[0], r.offset[1], r.offset[2]};
  CdXformPnt(mat, p);
  for (int k = 0; k < 3; ++k) copy.m[k][3] += p[k];
  copy.ident = 0;
  // Points arg1 at the copy for the length of the forward. It is declared after the copy and so
  // destroyed before it, which keeps the message from being left with a pointer to a dead local.
  JkValueSet<uintptr_t> keep(&msg->arg1, reinterpret_cast<uintptr_t>(&copy));
  return ToComp(h, msg);
}

// An arg1 other than 1 is ignored with 0. Both groups are asked whatever the first one answers,
// and neither status reaches the caller.
int ToDims(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1 != kViewDimAll) return 0;
  const R r = *Rec(h);
  if (r.dimGrp >= 1) OmDocGrpMsgIdx(JgOm, Bin(), r.dimGrp, msg);
  if (r.pmiDimGrp >= 1) OmDocGrpMsgIdx(JgOm, Bin(), r.pmiDimGrp, msg);
  return 0;
}

// Message 48: under the view's label method; a search through the lists
// dimensions stand on, or of the dimensions alone.
int LblSrch(JsObjHandle* h, JsObjMsg* msg) {
  auto* search = reinterpret_cast<JsLblSearch*>(msg->arg1);
  if (!search || !search->label) return 0;
  const R r = *Rec(h);
  // Set before the kind is looked at and held until the function returns, so every group asked
  // below runs under this view's label method.
  JkValueSet<uint8_t> method(&JgLblMethod, r.lblMethod);
  const int kind = search->label[0];
  if (kind != kLblDims && kind != kLblDimsOnly) return 0;
  ++search->depth;
  // Takes the depth back on each way out, including an exception that the guard catches further
  // up.
  JkScopeExit down([search] { --search->depth; });
  int st = 0;
  // A missing group counts as 0, so the search moves on to the next. The first non-zero status
  // stops the chain: if grp9 gives 0 and grp8 gives 5, neither grp13 nor the dimensions are asked
  // and 5 is returned.
  auto send = [&](int group) {
    st = group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0;
    return st == 0;
  };
  if (kind == kLblDims && !(send(r.grp9) && send(r.grp8) && send(r.grp13) && send(r.grp12) && send(r.assocDimGrp)))
    return st;
  send(r.dimGrp);
  return st;
}

// Message 16: the names equal to the old one take the new one.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<JsCdV3refRename*>(msg->arg1);
  if (!q) return DbErrLog(kDbErrNullArg, "drawing view method 16");
  // An empty old name skips the comparison, yet the forwards further down still take place.
  if (q->oldFile[0]) {
    // The plus sign turns each lambda into a plain function pointer, which gives the list one
    // element type. Keeping a getter rather than a pointer to the name lets the name be found
    // again after the mark.
    for (char* (*name)(R*) : {+[](R* r) { return r->name1; }, +[](R* r) { return r->name2; }}) {
      if (std::strncmp(name(Rec(h)), q->oldFile, kCdView3NameBytes) != 0) continue;
      if (!q->countOnly) {
        if (Touch(h) != 0) return 1;
        R* r = Rec(h);
        JkStrCpy(name(r), q->newFile, kCdView3NameBytes);
        r->tRegen = 0;
        r->val964 = 0;
      }
      // Counted per name, not per view: a view with both names equal to the old one adds 2, also
      // when only counting.
      ++q->fileMatches;
    }
  }
  // Without the flag the rename stops at this view. With it the component, then the two groups,
  // get the same message, and the first failure ends it with 1.
  if (!msg->flag) return 0;
  const R r = *Rec(h);
  if (r.comp >= 1 && OmDocObjMsgIdx(JgOm, Bin(), r.comp, msg) != 0) return 1;
  if (r.profGrp >= 1 && OmDocGrpMsgIdx(JgOm, Bin(), r.profGrp, msg) != 0) return 1;
  if (r.compDir >= 1 && OmDocGrpMsgIdx(JgOm, Bin(), r.compDir, msg) != 0) return 1;
  return 0;
}

int GetOwner(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "drawing view method 33");
  *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  const auto* owner = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "drawing view method 36");
  // The same owner again is no change, so the view isn't marked.
  if (Rec(h)->owner == owner->idx) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->owner = owner->idx;
  return 0;
}

}  // namespace

// Works both ways: a non-null arg1 stores new limits and arg2 is then not looked at; otherwise the
// limits are read out into arg2.
int CdView3InqLim(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "CdView3InqLim");
  R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if (const auto* in = reinterpret_cast<const double*>(msg->arg1)) {
    if (Touch(view) != 0) return 1;
    std::memcpy(CdView3Rec(view, 0)->lim, in, sizeof(r->lim));
    return 0;
  }
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdView3InqLim");
  std::memcpy(out, r->lim, sizeof(r->lim));
  // The reader's buffer must have room for at least six doubles, since the last two written here
  // are zeroed after the copy.
  out[4] = out[5] = 0.0;
  return 0;
}

// These entry points pair a handler with the guard. The handlers above read h->obj->record and msg
// without checking them, so calling one by another route loses that protection.
int CdView3RemapMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Remap); }
int CdView3PassMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Pass); }
int CdView3CheckMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Check); }
int CdView3ClassNameMsg(JsObjHandle* h, JsObjMsg* msg) { return ClassName(h, msg); }
int CdView3CompMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, ToComp); }
int CdView3VisitMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Visit); }
int CdView3GetMatMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, GetMat); }
int CdView3SetMatMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, SetMat); }
int CdView3DimsMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, ToDims); }
int CdView3LblMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, LblSrch); }
int CdView3RenameMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Rename); }
int CdView3GetOwnerMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, GetOwner); }
int CdView3SetOwnerMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, SetOwner); }

int CdView3Guarded(JsObjHandle* h, JsObjMsg* msg, int (*f)(JsObjHandle*, JsObjMsg*)) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "drawing view handler");
  // The size is compared with the whole of JsView3 because the handlers copy the full record and
  // reach fields by byte offset. A shorter record would be read past its end.
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "drawing view handler: short record");
  try {
    return f(h, msg);
  } catch (...) {
    return DbErrCaught("drawing view handler");
  }
}
