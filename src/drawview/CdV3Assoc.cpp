// Which drawing view a sheet object belongs to, whether a view took it
// into its associated groups, the label kinds of view texts, the partner
// of a detail view that lost its reference, and the line-kind maps.
#include "drawview/CdV3Assoc.h"

#include <cstring>
#include <memory>

#include "access/CdErr.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/JsPickPath.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdSheetTrav.h"

namespace {

using R = JsView3;
constexpr int kIdLblKind = 5;  // the id kind that holds a view text's label kind
constexpr int kCdClsAnno = 83;
constexpr int kCdClsBrkLine = 182;

// Null while no document is open. The helpers below hand the result straight to the Om calls.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// Gives -1 for an index below 1, so callers can compare classes without checking the index first.
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }
const R* View(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return idx >= 1 ? CdView3Rec(&h, 0) : nullptr;
}
// A failed lookup counts as not being a member. CdV3ObjIsAssoc makes the same Om call itself
// because it has to report that failure.
bool InGrp(int obj, int group) {
  int in = 0;
  return group >= 1 && OmObjInGrpIdx(obj, group, &in) == 0 && in != 0;
}

// The view's label texts: in its label group with a label kind of 0 or 1,
// or in its second label group.
bool IsLabel(const R& r, int obj) {
  // Membership in this group is enough; the label kind is read only for the other group.
  if (InGrp(obj, r.grp17)) return true;
  if (!InGrp(obj, r.labelGrp)) return false;
  int kind = kCdIdNone;
  return CdIdGet(obj, kIdLblKind, &kind) == 0 && (kind == 0 || kind == 1);
}

// The partner of a detail view: the other detail type, the same base,
// boundary kind, data, origin and scale, compared exactly.
struct Partner {
  int self;
  R want;
  // Stays -1 until the walk hits a match.
  int found;
};

// Compares two boundary groups member by member in list order, so the same points in another order
// count as different. Only x and y must agree, and exactly. One shared group, or two equal empty
// indices, match without a read; a failed list or variable read means no match. Both lists are
// freed on each path past the first test.
bool SamePoints(int a, int b) {
  if (a == b) return true;
  int na = 0, nb = 0;
  int *ma = nullptr, *mb = nullptr;
  bool same = false;
  if (OmDocGrpList(JgOm, Bin(), a, &na, &ma) == 0 && OmDocGrpList(JgOm, Bin(), b, &nb, &mb) == 0 && na == nb) {
    same = true;
    for (int k = 0; same && k < na; ++k) {
      double pa[3] = {}, pb[3] = {};
      if (CdObjVarGetIdx(ma[k], 8, pa) != 0 || CdObjVarGetIdx(mb[k], 8, pb) != 0 || pa[0] != pb[0] || pa[1] != pb[1])
        same = false;
    }
  }
  JkMemFree(&ma);
  JkMemFree(&mb);
  return same;
}

// Return 0 to go on to the next object, -1 to end the walk. The cheap field comparisons come
// first, so that point groups are read only for views that already agree in the rest.
int PartnerCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = reinterpret_cast<Partner*>(msg->arg1);
  if (h->idx == p->self || OmBinObjClass(Bin(), h) != kCdView3Class) return 0;
  const R* c = CdView3Rec(h, 0);
  const R& w = p->want;
  // Detail and dependent detail look for each other. This relies on FindPartner being called for
  // these two types only.
  const int type = w.type == kCdV3TypeDetail ? kCdV3TypeDetailDep : kCdV3TypeDetail;
  if (!c || c->type != type || c->base != w.base || c->bndKind != w.bndKind) return 0;
  if (c->origin[0] != w.origin[0] || c->origin[1] != w.origin[1] || c->scale != w.scale) return 0;
  bool same = true;
  switch (w.bndKind) {
    case 1: same = std::memcmp(c->rect, w.rect, sizeof(w.rect)) == 0; break;
    case 2: same = c->circCenter[0] == w.circCenter[0] && c->circCenter[1] == w.circCenter[1]; break;
    case 3: same = SamePoints(c->defGrp, w.defGrp); break;
    // Other boundary kinds have no further data compared: the fields checked above decide.
    default: break;
  }
  if (!same) return 0;
  p->found = h->idx;
  return -1;  // the walk stops at the hit
}

int FindPartner(int view, const R& r) {
  if (!JgTargObj) return -1;
  Partner p{view, r, -1};
  JsObjMsg m;
  // The callback travels in arg2 and its Partner in arg1. The Partner lives on this stack frame,
  // so it is valid only during the walk.
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&p);
  m.arg2 = reinterpret_cast<uintptr_t>(&PartnerCb);
  JsObjHandle sheet = JgTargObj->handle;
  CdSheetTravView(&sheet, &m);
  return p.found;
}

}  // namespace

// Tries the pick path, then the object's region reference, then the views' label groups. A result
// of 0 does not mean a view was found: callers must also test view->idx, which stays -1 when there
// is none.
int CdV3ObjGetView3(int obj, const JsPickPath* path, JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3ObjGetView3");
  *view = JsObjHandle{-1, nullptr, 0};
  if (!CdTargIsSheet()) return 1;
  // A given path settles the answer: without a view in it the result is 0 and -1, and the other
  // two routes are not tried.
  if (path) {
    for (int k = 0; k < path->count && k < kJsPickPathMax; ++k)
      if (ClassOf(path->ent[k]) == kCdView3Class) {
        view->idx = path->ent[k];
        return 0;
      }
    return 0;
  }
  int ref = kCdIdNone;
  if (CdIdGet(obj, kCdIdKindRegion, &ref) == 0 && ref > 0) {
    // A reference of another class just means no view, while a view reference whose parent is not
    // a view is an error.
    if (ClassOf(ref) != kCdV3refClass) return 0;
    int owner = -1;
    if (CdObjGetParIdx(ref, &owner) != 0 || ClassOf(owner) != kCdView3Class) return 1;
    view->idx = owner;
    return 0;
  }
  const int cls = ClassOf(obj);
  int kind = kCdIdNone;
  if ((cls != kCdClsText && cls != kCdClsLine2) || CdIdGet(obj, kIdLblKind, &kind) != 0 || kind < 0) return 0;
  JsObjHandle sheet = JgTargObj->handle, dwg{-1, nullptr, 0};
  int n = 0;
  int* views = nullptr;
  if (CdDrawingActiveGet(&sheet, &dwg) != 0 || CdDrawingViewListGet(&dwg, &n, &views) != 0) return 1;
  for (int k = 0; k < n; ++k) {
    const R* r = View(views[k]);
    if (r && InGrp(obj, r->labelGrp)) {
      view->idx = views[k];
      // Leaves the loop instead of returning, so that the view list is still freed.
      break;
    }
  }
  JkMemFree(&views);
  return 0;
}

int CdV3ObjIsAssoc(JsObjHandle* view, int obj, int* flag) {
  if (!view || !flag) return DbErrLog(kDbErrNullArg, "CdV3ObjIsAssoc");
  *flag = 0;
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  for (int group : {r->assocEntGrp, r->assocDimGrp}) {
    if (group < 1) continue;
    int in = 0;
    if (OmObjInGrpIdx(obj, group, &in) != 0) return 1;
    if (in) {
      *flag = 1;
      return 0;
    }
  }
  return 0;
}

// A filter: 0 accepts the object, 1 rejects it, and a failed lookup rejects too.
int CdV3ChkNotViewObj(int obj, const JsPickPath* path) {
  if (!CdTargIsSheet()) return 1;
  const int cls = ClassOf(obj);
  if (cls == kCdClsBrkLine) return 0;
  if (!CdObjIsCrv(cls) && cls != kCdClsHatch && cls != kCdClsAnno && cls != kCdClsPoint2) return 1;
  JsObjHandle view{-1, nullptr, 0};
  if (CdV3ObjGetView3(obj, path, &view) != 0 || view.idx < 1) return 1;
  // In a view that CdV3IsDefn does not confirm, the object must carry a region reference of its
  // own.
  if (!CdV3IsDefn(&view)) {
    int ref = kCdIdNone;
    if (CdIdGet(obj, kCdIdKindRegion, &ref) != 0 || ref <= 0) return 1;
  }
  int assoc = 0;
  return CdV3ObjIsAssoc(&view, obj, &assoc) == 0 && assoc == 0 ? 0 : 1;
}

int CdV3LblType(JsObjHandle* view, int obj, int* kind) {
  if (!view || !kind) return DbErrLog(kDbErrNullArg, "CdV3LblType");
  *kind = 0;
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  int in = 0;
  if (r->labelGrp < 1) return 0;
  if (OmObjInGrpIdx(obj, r->labelGrp, &in) != 0) return 1;
  if (!in) return 0;
  int k = kCdIdNone;
  if (CdIdGet(obj, kIdLblKind, &k) != 0) return 1;
  *kind = k == 0 ? 1 : k == 1 ? 2 : k == 3 ? 3 : 0;
  return 0;
}

int CdV3GetAssocVuIdx(int view, int strict, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdV3GetAssocVuIdx");
  *out = -1;
  JsObjHandle h{view, nullptr, 0};
  const R* p = CdView3Rec(&h, 1);
  if (!p) return 1;
  // Works on a copy, so the values stay fixed whatever the walk and the variable write below do to
  // the record.
  const R r = *p;
  const int t = r.type;
  const bool known = (t >= kCdV3TypeAux && t <= kCdV3TypeSect23) || t == kCdV3TypeSect25 || t == kCdV3TypeDep26 ||
                     t == kCdV3TypeSect27 || t == kCdV3TypeSect35 || t == kCdV3TypeAux36;
  if (!known) return 0;
  int ref = r.projSrc;
  if (ref < 1 && (t == kCdV3TypeDetail || t == kCdV3TypeDetailDep)) {
    // The active document is put back after the walk, before the variable is written.
    JsObjDoc* doc = JgOm;
    const int hit = FindPartner(view, r);
    JgOm = doc;
    if (hit >= 1) {
      // The partner is stored in the view as well as returned; if the write fails, *out remains
      // -1.
      if (CdObjVarSet(&h, 128, &hit) != 0) return 1;
      ref = hit;
    }
  }
  // Strict callers need a reference that resolves to a view record, except for the three exempt
  // types. Without strict, an index of 1 or more is passed on unchecked.
  if (strict && t != kCdV3TypeAux && t != kCdV3TypeDep26 && t != kCdV3TypeAux36 && !View(ref)) {
    const int err = t == kCdV3TypeDetail      ? kCdV3ErrNoRefDetail
                    : t == kCdV3TypeDetailDep ? kCdV3ErrNoRefDetDep
                    : t == kCdV3TypeSection   ? kCdV3ErrNoRefSection
                                              : kCdV3ErrNoRefSectDep;
    CdErrInt(err, view);
    return 1;
  }
  if (ref >= 1) *out = ref;
  return 0;
}

int CdFiltViewObjOnSheet(int obj, const JsPickPath* path) {
  // Annotations get a view only by path or region reference, since the label-group search takes
  // just texts and lines.
  const int cls = ClassOf(obj);
  if (!CdTargIsSheet() || (cls != kCdClsText && cls != kCdClsAnno)) return 1;
  JsObjHandle view{-1, nullptr, 0};
  if (CdV3ObjGetView3(obj, path, &view) != 0 || view.idx < 1) return 1;
  const R* r = View(view.idx);
  return r && IsLabel(*r, obj) ? 0 : 1;
}

namespace {
// Returns 1 on a match and 0 otherwise, failures included, the reverse of CdFiltViewObjOnSheet.
// The wanted value is in CdV3LblType's numbering, so 1 means a stored kind of 0.
int LabelOfKind(int obj, const JsPickPath* path, int want) {
  if (!CdTargIsSheet() || ClassOf(obj) != kCdClsText) return 0;
  JsObjHandle view{-1, nullptr, 0};
  if (CdV3ObjGetView3(obj, path, &view) != 0 || view.idx < 1) return 0;
  int kind = 0;
  return CdV3LblType(&view, obj, &kind) == 0 && kind == want ? 1 : 0;
}
}  // namespace

int CdFiltObjPpathMode1(int obj, const JsPickPath* path) { return LabelOfKind(obj, path, 1); }
int CdFiltObjPpathMode2(int obj, const JsPickPath* path) { return LabelOfKind(obj, path, 2); }

int CdV3MapLnTypAssoc2Attr(int kind) {
  switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 9;
    case 5: return 6;
    case 6:
    case 7: return 5;
    case 8: return 8;
    case 9: return 10;
    case 14: return 13;
    default: return -1;
  }
}

// Reverses the map above only in part: 4 becomes 9 and comes back as 4, but 5 becomes 6, which
// gives -1 here, as do 5 and 13.
int CdV3MapLnTypAttr2Assoc(int kind) {
  switch (kind) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 9: return 4;
    case 8: return 8;
    case 10: return 9;
    default: return -1;
  }
}
