// The reference object's creation, its use_at switch, its shell traversals
// and the upgrade of older records.
#include "part/CdEref.h"

#include <cstring>
#include <vector>

#include "access/DbRevise.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "display/CdDispAttr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdErefInt.h"
#include "pick/CdPpath.h"

using namespace Halvern::Tarvo::Db::Eref;

namespace {

// Creates reference objects, switches on their attribute override, passes traversals to the shells
// they list and upgrades older records. The creators share one path: the arguments are checked,
// the record is added, extra objects are made where needed, and the object list is written as a
// label. A failing step deletes what was made so far. The traversals copy the record and the list
// before they switch the target, because the listed objects may live in another bin, and Bin()
// follows the active one.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The attributes and indices of a new (or upgraded) record.
void Defaults(JsCdEref* r) {
  std::memcpy(r->ovrSurfAt, &JgCdSurfAt, sizeof r->ovrSurfAt);
  // The record splits the attribute in two: 48 bytes in the array and the byte at offset 48 here.
  r->ovrSurfByte = reinterpret_cast<const uint8_t*>(&JgCdSurfAt)[sizeof r->ovrSurfAt];
  r->ovrWireAt = JgCdWireAt;
  r->idxTmap = -1;
  r->idxPpGrp = -1;
}

// Adds the record (no label yet); *out its handle.
int AddRecord(const JsMat3* mat, uint8_t binKind, JsObjHandle* out) {
  JsCdEref r{};
  r.placeMat = *mat;
  Defaults(&r);
  r.binKind = binKind;
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kCdErefSize;
  head.classWord = OmClassWord(kCdClsEref, kCdErefRevision);
  *out = JsObjHandle{-1, nullptr, 0};
  return OmDocObjAdd(JgOm, Bin(), &head, out);
}

// Takes away what a failed creation made (the reference, then the objects
// it made before), so that a failure leaves the bin as it was.
void Undo(JsObjHandle* eref, const std::vector<int>& made) {
  // An index below 1 means the record was never added, so there is nothing to delete for it.
  if (eref->idx >= 1) OmDocObjDelIdx(JgOm, Bin(), eref->idx);
  for (int m : made) OmDocObjDelIdx(JgOm, Bin(), m);
  eref->idx = -1;
}

bool CheckArgs(const JsMat3* mat, int count, const void* list, int* out, const char* op) {
  // The output is set before any check, so a refused call also leaves -1 in it.
  if (out) *out = -1;
  if (!mat || !out) {
    DbErrLog(kDbErrNullArg, op);
    return false;
  }
  if (count < 1 || !list) {
    DbErrLog(kDbErrBadArg, op);
    return false;
  }
  if (!JgOm || !Bin()) {
    DbErrLog(kDbErrNoTarget, op);
    return false;
  }
  return true;
}

// The label: the list's words, the objects below 1 left out (they would end
// the label early or mark it), then the terminating 0.
int SetList(JsObjHandle* h, int count, const int* list) {
  std::vector<int> words;
  words.reserve(static_cast<size_t>(count) + 1);
  // A list of 5, 0, 7 becomes the label 5, 7, 0. A list with no index of 1 or more still gives a
  // valid label, the single 0.
  for (int i = 0; i < count; ++i)
    if (list[i] >= 1) words.push_back(list[i]);
  words.push_back(0);
  return OmLblSet(h, words.data());
}

int Create(const JsMat3* mat, int count, const int* list, uint8_t binKind, JsObjHandle* h) {
  if (AddRecord(mat, binKind, h) != 0) return 1;
  if (SetList(h, count, list) != 0) {
    Undo(h, {});
    return 1;
  }
  return 0;
}

// Each listed shell hands the traversal on; the first non-zero answer.
int TravShells(JsObjHandle* h, JsObjMsg* trav, int (*shellTrav)(int, JsObjMsg*), const char* op) {
  if (!h || !trav) return DbErrLog(kDbErrNullArg, op);
  JsCdEref* r = Rec(h);
  if (!r) return 0;
  const JsCdEref rec = *r;
  const std::vector<int> list = List(h);
  TargetVisit visit(rec, h);
  if (!visit.ok()) return 1;
  for (int idx : list) {
    // The class is looked up in the bin that the visit made active, so this test must come after
    // the switch.
    if (OmBinObjClassIdx(Bin(), idx) != kCdClsShell) continue;
    if (int st = shellTrav(idx, trav)) return st;
  }
  return 0;
}

}  // namespace

int CdErefCreate(const JsMat3* mat, int count, const int* list, int* out) {
  if (!CheckArgs(mat, count, list, out, "CdErefCreate")) return 1;
  try {
    JsObjHandle h{-1, nullptr, 0};
    if (Create(mat, count, list, kCdErefBinPart, &h) != 0) return 1;
    *out = h.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdErefCreate");
  }
}

int CdErefCreate2(const JsMat3* mat, int count, const JsPickPath* paths, int* out) {
  if (!CheckArgs(mat, count, paths, out, "CdErefCreate2")) return 1;
  try {
    JsObjHandle h{-1, nullptr, 0};
    // The reference is made before its pick paths because the group call needs its handle.
    if (AddRecord(mat, kCdErefBinFirst, &h) != 0) return 1;
    std::vector<int> made;
    for (int i = 0; i < count; ++i) {
      JsObjHandle pp{-1, nullptr, 0};
      const JsPickPath& p = paths[i];
      if (p.count < 1 || p.count > kJsPickPathMax || CdPpathCreate(kCdErefPpathKind, p.count, p.ent, &pp) != 0) {
        // A failed creation may still have left an index in pp; it joins the list so that Undo
        // deletes that object too.
        if (pp.idx >= 1) made.push_back(pp.idx);
        Undo(&h, made);
        return p.count < 1 || p.count > kJsPickPathMax ? DbErrLog(kDbErrBadArg, "CdErefCreate2: pick path") : 1;
      }
      made.push_back(pp.idx);
      if (OmUpdHandle(&h) != 0) {
        Undo(&h, made);
        return 1;
      }
      // The group index is -1 for the first path, as Defaults set it. What the call leaves in grp
      // is stored in the record and passed in again for the next path.
      int grp = Rec(&h)->idxPpGrp;
      if (OmDocGrpAddTo(JgOm, Bin(), &h, &pp, &grp) != 0 || OmUpdHandle(&h) != 0) {
        Undo(&h, made);
        return 1;
      }
      Rec(&h)->idxPpGrp = grp;
    }
    // The label is written last, when the indices of all the pick-path objects are known.
    if (SetList(&h, static_cast<int>(made.size()), made.data()) != 0) {
      Undo(&h, made);
      return 1;
    }
    *out = h.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdErefCreate2");
  }
}

int CdErefCreateBin(const JsMat3* mat, int count, const int* list, const char* binName, int* out) {
  if (!CheckArgs(mat, count, list, out, "CdErefCreateBin")) return 1;
  try {
    const char* current = OmActiveFile();
    // The names are compared exactly, and a given name also counts as another file when there is
    // no active one.
    const bool other = binName && (!current || std::strcmp(binName, current) != 0);
    const uint8_t kind = !binName ? kCdErefBinFirst : other ? kCdErefBinNamed : kCdErefBinPart;
    JsObjHandle h{-1, nullptr, 0};
    if (Create(mat, count, list, kind, &h) != 0) return 1;
    if (other) {
      int str = -1;
      // The record already says that its bin is named, so a failure to make the string or to
      // attach it must remove the reference as well.
      if (OmDocStringCreate(JgOm, Bin(), binName, kCdErefBinNameKind, &str) != 0) {
        Undo(&h, {});
        return 1;
      }
      JsObjHandle s{str, nullptr, 0};
      if (OmUpdHandle(&h) != 0 || OmDocObjInherit(JgOm, Bin(), &h, &s) != 0) {
        Undo(&h, {str});
        return 1;
      }
    }
    *out = h.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdErefCreateBin");
  }
}

int CdErefSetUseAt(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdErefSetUseAt");
  // The object is marked changed and its handle updated before the record is fetched, so the write
  // goes to the current record.
  if (!JgOm || OmDocObjChkAndTouch(JgOm, Bin(), h, kCdClsEref) != 0 || OmUpdHandle(h) != 0) return 1;
  JsCdEref* r = Rec(h);
  if (!r) return 1;
  r->useAt = 1;
  return 0;
}

int CdErefTravEdges(JsObjHandle* h, JsObjMsg* trav) {
  try {
    return TravShells(h, trav, CdShellTravEdges, "CdErefTravEdges");
  } catch (...) {
    return DbErrCaught("CdErefTravEdges");
  }
}

int CdErefTravFaces(JsObjHandle* h, JsObjMsg* trav) {
  try {
    return TravShells(h, trav, CdShellTravFaces, "CdErefTravFaces");
  } catch (...) {
    return DbErrCaught("CdErefTravFaces");
  }
}

int CdErefRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdErefRevise");
  // A record already at the current revision is left alone, so a repeated call changes nothing.
  if (head->revision >= kCdErefRevision) return 0;
  if (head->size < kCdErefSizeRev0) return DbErrLog(kDbErrBadArg, "CdErefRevise: short record");
  void* fresh = nullptr;
  if (DbReviseBegin(head, kCdErefSizeRev0, kCdErefSize, &fresh) != 0) return 1;
  // Defaults writes nothing in the first 104 bytes, the matrix that makes up a revision-0 record.
  // Only the fields behind it get values.
  Defaults(static_cast<JsCdEref*>(fresh));
  return DbReviseEnd(head, kCdErefSizeRev0, fresh, kCdErefSize, kCdErefRevision);
}
