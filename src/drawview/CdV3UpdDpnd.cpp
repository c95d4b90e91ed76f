// The update of a view's dependents after a regeneration or a rescale: the
// walk over the sheet's dimensions, symbols, hatches and views, each
// re-attached through the association table or put on the lost or changed
// list, and the lists settled by mode; the broken-out views of a view.
#include "drawview/CdV3UpdDpnd.h"

#include <memory>
#include <utility>
#include <vector>

#include "annot/CdDim.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdHatch.h"
#include "access/CdObjAttr.h"
#include "access/CdObjHelp.h"
#include "access/CdObjLink.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/CdUid.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3UpdInt.h"
#include "display/CdDispAttr.h"
#include "display/CdDraw.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3BrkTrans.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSymbol.h"

std::vector<int> CdV3UpdRefs(JsObjHandle* h, int* st) {
  int* w = nullptr;
  int len = 0;
  std::vector<int> out;
  *st = OmLblGet(h, &w, &len) != 0 ? 1 : 0;
  if (*st == 0 && w && len > 0 && w[0] != -1)
    for (int k = 0; k < len && w[k] != 0; ++k) out.push_back(w[k]);
  JkMemFree(&w);
  return out;
}

namespace {

int gSuspended = 0;     // suspensions of the regeneration not yet resumed
bool gHostOff = false;  // the host's own suspension (a null table call at depth 0)

constexpr int kVarKeepRefs = 15;    // a view's display mode: 2 or 3 keep the references
constexpr int kVarGeomElem = 208;   // a view-geometry wrapper's element
constexpr int kClsGeomWrap = 150;   // a view-geometry wrapper
constexpr int kIdV3ref = 2;         // id kind: the element's view reference
constexpr int kErrDangling = 575;   // a dependent lost its geometry
constexpr int kApFnDimRegen = 166;  // host: a dimension regenerated with its references
constexpr int kApFnRecreate = 167;  // host: a dimension of type 64 or 65 re-created
constexpr int kApFnReattach = 233;  // host: a type-65 dimension's lost reference re-attached

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }

// The update context the per-object callback reads.
struct Ctx {
  JsListObj* lost = nullptr;     // dependents that lost a reference
  JsV3AssTbl* tbl = nullptr;     // the view's association table
  int redraw = 0;                // dependents on screen
  JsListObj* changed = nullptr;  // dependents re-attached but changed
  double ratio = 1.0;            // new scale / old scale
  int keepRefs = 0;              // the view's variable 15 is 2 or 3
  int mode = 0;                  // what the lists become at the end
  int phase = 0;                 // 2 while the associative entities are walked
  // The 3D points cleared from a dimension's references (dimension,
  // point): deleted with the dimension when it is lost in mode 1.
  std::vector<std::pair<int, int>> cleared;
};

int Push(JsListObj* list, int idx) { return JkListSetUnique(list, &idx) != 0 ? 1 : 0; }

int WriteRefs(JsObjHandle* h, std::vector<int> refs) {
  // A cleared reference keeps its place as a marker word.
  for (int& r : refs)
    if (r == 0) r = -2;
  refs.push_back(0);
  return OmLblSet(h, refs.data()) != 0 ? 1 : 0;
}

// The table entry of a view reference (shell references fall back to
// entry 2); -1 when none.
int EntryOf(const JsV3AssTbl* tbl, int v3ref) {
  int ent = -1;
  if (CdV3SrchSameV3ref(tbl->ents, tbl->sortIdx, v3ref, &ent) != 0 || ent < 0) {
    JsObjHandle r{v3ref, nullptr, 0};
    ent = CdV3refIsShell(&r) == 1 ? 2 : -1;
  }
  return ent < tbl->ents->count ? ent : -1;
}

// Where an element of the old geometry went: 0 with *found (its new
// element; 0 for one of another view, left as it is), 2 gone, 3 not found.
int Refind(const Ctx& c, int ref, int* found) {
  *found = 0;
  int elem = ref;
  if (ClassOf(ref) == kClsGeomWrap) {
    JsObjHandle w{ref, nullptr, 0};
    if (CdObjVarGet(&w, kVarGeomElem, &elem) != 0) return kCdV3UpdGone;
  }
  int v3ref = 0;
  if (CdIdGet(elem, kIdV3ref, &v3ref) != 0 || v3ref < 1) return kCdV3UpdGone;
  if (ClassOf(v3ref) != kCdV3refClass) return kCdV3UpdGone;
  JsObjHandle r{v3ref, nullptr, 0}, owner{};
  if (CdObjGetPar(&r, &owner) != 0) return kCdV3UpdGone;
  if (owner.idx != static_cast<int>(c.tbl->view)) return kCdV3UpdOk;
  const int e = EntryOf(c.tbl, v3ref);
  if (e < 0) return kCdV3UpdLost;
  JsV3AssEnt* ent = nullptr;
  if (JkListGetPtr(c.tbl->ents, e, &ent) != 0) return kCdV3UpdFail;
  // The element's own label, as the table's items keep theirs.
  int* words = nullptr;
  int len = 0;
  JsObjHandle lh{elem, nullptr, 0};
  if (OmLblGet(&lh, &words, &len) != 0) return kCdV3UpdFail;
  int item = -1, list = 0;
  const int st = words && len > 0 ? CdV3SrchSameLbl(ent, 1, len, words, &item, &list) : 0;
  JkMemFree(&words);
  if (st == 0 && item < 0 && CdV3GetBrkTransUpdFlag() != 0) {
    // Under break transforms the new geometry carries the old identities.
    JsUid uid{};
    if (CdObjUid(&lh, &uid) == 0) {
      const int key[3] = {uid.id0, uid.id1, uid.seq};
      item = CdV3SrchSameUid(ent, key, &list);
    }
  }
  JsV3AssItem* it = nullptr;
  if (st != 0 || item < 0 || JkListGetPtr(list == 0 ? ent->geom : ent->dims, item, &it) != 0) {
    JkErrLogNum(JkDbErrID(), kErrDangling, "", 0);
    return kCdV3UpdLost;
  }
  *found = static_cast<int>(it->elem);
  it->state[3] = 1;
  return kCdV3UpdOk;
}

// What the update reads of a dimension's evaluated information.
struct DimFacts {
  int32_t type;       // dimension type
  int32_t state;      // 0 attached, -1 lost, -2 changed
  int32_t unitScale;  // non-zero (its size follows the view's scale): regenerated at 1.0, not the ratio
  int32_t mode;       // value-override mode; a type 64 or 65 without object references: 1 or 3 re-created by
                      // the host, 2 regenerated
  double value6;      // the sixth value; a type 86 measures between points unless it is -1
};

// Whether a dimension measures between points.
bool MeasuresPoints(const std::vector<int>& refs, const DimFacts& info) {
  if (refs.size() >= 4 && refs[0] == refs[2] && ClassOf(refs[0]) == kCdClsPnt3) return true;
  if (refs.empty() || ClassOf(refs[0]) != kCdClsPnt3) return false;
  switch (info.type) {
    case 17:
    case 21:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 48:
    case 52:
    case 56:
    case 80:
    case 83: return true;
    case 86: return static_cast<int>(info.value6) != -1;
    default: return false;
  }
}

int DimRead(JsObjHandle* dim, DimFacts* out) {
  JsDimInfo info{};
  if (CdDimGet(1, dim, &info) != 0) return 1;
  *out = DimFacts{info.type, info.refStatus, info.flags[kDmInfoCenMark], info.flags[kDmInfoFixed], info.numbers[5]};
  dmFreeDimInfo(&info);
  return 0;
}

// A dimension regenerated with its references: its text height divided by
// the factor and written back, then the host's function 166 (none: the
// attributes alone).
int DimRegen(JsObjHandle* dim, int count, const int* refs, int redraw, JsListObj* changed, double factor) {
  auto at = std::make_unique<JsDimAttr>();
  if (CdDimGetAt(dim, at.get()) != 0) return 1;
  if (factor > 0.0) at->charHgt /= factor;
  if (CdDimSetAt(dim, at.get()) != 0) return 1;
  ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnDimRegen));
  if (!f) return 0;
  return ApBaseCast<int(int, int, const int*, int, JsListObj*, double)>(f)(dim->idx, count, refs, redraw, changed,
                                                                           factor) != 0
             ? 1
             : 0;
}

int DimUpdate(JsObjHandle* dim, Ctx* c) {
  int st = 0;
  std::vector<int> refs = CdV3UpdRefs(dim, &st);
  DimFacts info{};
  if (st != 0 || DimRead(dim, &info) != 0) return 1;
  const double factor = info.unitScale ? 1.0 : c->ratio;
  bool anyObj = false;
  for (int r : refs) anyObj = anyObj || r >= 1;
  if (!anyObj) {
    if (info.type != 64 && info.type != 65) return 0;
    if (info.mode == 1 || info.mode == 3) {
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnRecreate)))
        if (ApBaseCast<int(int)>(f)(dim->idx) != 0) return Push(c->lost, dim->idx);
      return 0;
    }
    if (info.mode == 2) return DimRegen(dim, 2, refs.data(), c->redraw, c->changed, factor) != 0 ? 1 : 0;
    return 0;
  }
  const bool points = MeasuresPoints(refs, info);
  JsObjHandle view{static_cast<int>(c->tbl->view), nullptr, 0};
  bool cleared = false, replaced = false;
  for (size_t n = 0; n < refs.size(); ++n) {
    if (refs[n] < 1) continue;
    int res = 0, slot = refs[n];
    if (ClassOf(refs[n]) == kCdClsPnt3) {
      JsObjHandle p{refs[n], nullptr, 0};
      int o1 = 0, o2 = 0;
      res = CdV3UpdPnt3Dim(dim, &p, &view, points ? 1 : 0, 0, 0, 1, &slot, &o1, &o2);
    } else {
      res = Refind(*c, refs[n], &slot);
      if (res == kCdV3UpdOk && slot >= 1 && slot != refs[n]) {
        refs[n] = slot;
        replaced = true;
      }
    }
    if (res == kCdV3UpdFail) return 1;
    if (res == kCdV3UpdLost && info.type == 65)
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnReattach)))
        if (ApBaseCast<int(int, int)>(f)(dim->idx, refs[n]) == 0) res = kCdV3UpdOk;
    if (res == kCdV3UpdGone || res == kCdV3UpdLost) {
      if (ClassOf(refs[n]) == kCdClsPnt3) c->cleared.emplace_back(dim->idx, refs[n]);
      refs[n] = 0;
      cleared = true;
      if (res == kCdV3UpdLost) {
        if (WriteRefs(dim, refs) != 0) return 1;
        return Push(c->lost, dim->idx);
      }
      continue;
    }
    if (res == kCdV3UpdOk && info.state == -1) {
      if (CdDimSetState(dim, 0) != 0) return 1;
      info.state = 0;
    }
  }
  if ((cleared || replaced) && WriteRefs(dim, refs) != 0) return 1;
  if (replaced && Push(c->changed, dim->idx) != 0) return 1;
  if (cleared) return 0;
  if (DimRegen(dim, static_cast<int>(refs.size()), refs.data(), c->redraw, c->changed, factor) != 0) return 1;
  if (c->keepRefs)
    for (size_t n = 1; n < refs.size(); n += 2) {
      if (refs[n] < 1 || ClassOf(refs[n]) == kCdClsPoint2 || ClassOf(refs[n]) < 0) continue;
      JsObjHandle d{refs[n], nullptr, 0};
      if (OmDelObj(&d) != 0) return 1;
    }
  return 0;
}

// The hatch's associated curves as a list of 4-byte indices (the caller
// frees it).
int HatchCrvsGet(JsObjHandle* hat, JsListObj** crvs) {
  int n = 0;
  int* ids = nullptr;
  if (CdHatchAssCrvsGet(hat->idx, &n, &ids) != 0) return 1;
  int st = JkListMk(2, sizeof(int32_t), n > 0 ? n : 1, 10, 0, crvs);
  for (int i = 0; st == 0 && i < n; ++i) st = JkListIns(*crvs, (*crvs)->count, &ids[i]);
  JkMemFree(&ids);
  if (st != 0) JkListDel(crvs);
  return st != 0 ? 1 : 0;
}

// The hatch takes the curves found again: it is erased, its list
// rewritten, its inside point (when it has one) moved to the centre of the
// curves' bounding sphere, regenerated and drawn again.
int HatchCrvsSet(JsObjHandle* hat, JsListObj* crvs) {
  const auto* ids = static_cast<const int32_t*>(crvs->data);
  CdErase(hat);
  if (CdHatchAssCrvsSet(hat->idx, crvs->count, ids) != 0) return 1;
  double pt[2] = {0, 0};
  if (CdHatchInPtGet(hat->idx, pt) == 0) {
    double box[6] = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300}, one[6];
    for (int i = 0; i < crvs->count; ++i) {
      JsObjHandle c{ids[i], nullptr, 0};
      if (CdNrbBndBox(&c, one) != 0) return 1;
      JkBndBoxMrg2(3, box, one);
    }
    if (crvs->count > 0) {
      pt[0] = (box[0] + box[1]) / 2;
      pt[1] = (box[2] + box[3]) / 2;
      if (OmUpdHandle(hat) != 0 || CdHatchInPtSet(hat, pt) != 0) return 1;
    }
  }
  if (CdHatchRegen(hat) != 0) return 1;
  if (hat->idx >= 1) CdDraw(hat);
  return 0;
}

int HatchUpdate(JsObjHandle* hat, Ctx* c) {
  JsListObj* crvs = nullptr;
  if (HatchCrvsGet(hat, &crvs) != 0 || !crvs) {
    JkListDel(&crvs);
    return Push(c->lost, hat->idx);
  }
  bool lost = false, mine = false;
  int st = 0;
  for (int n = 0; st == 0 && !lost && n < crvs->count; ++n) {
    int32_t* crv = nullptr;
    if (JkListGetPtr(crvs, n, &crv) != 0) {
      st = 1;
      break;
    }
    int v3ref = 0;
    if (CdIdGet(*crv, kIdV3ref, &v3ref) != 0 || v3ref < 1 || ClassOf(v3ref) != kCdV3refClass) continue;
    JsObjHandle r{v3ref, nullptr, 0}, owner{};
    if (CdObjGetPar(&r, &owner) != 0) {
      lost = true;
      break;
    }
    if (owner.idx != static_cast<int>(c->tbl->view)) continue;
    int found = 0;
    const int res = Refind(*c, *crv, &found);
    if (res == kCdV3UpdFail)
      st = 1;
    else if (res != kCdV3UpdOk || found < 1)
      lost = true;
    else {
      *crv = found;
      mine = true;
    }
  }
  if (st == 0 && lost)
    st = Push(c->lost, hat->idx);
  else if (st == 0 && mine && !c->keepRefs)
    st = HatchCrvsSet(hat, crvs) != 0 ? 1 : 0;
  JkListDel(&crvs);
  return st;
}

int UpdCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<Ctx*>(msg->arg1);
  const int cls = OmBinObjClass(Bin(), h);
  if (c->phase == kCdV3UpdPhaseAssoc && (cls == kCdClsHatch || (cls == kCdClsDim && CdHoleCallIsDim(h) == 1))) return 0;
  switch (cls) {
    case kCdClsSymbol: {
      const int r = CdV3UpdDpndSymbol(h, nullptr, static_cast<int>(c->tbl->view));
      if (r == kCdV3UpdLost) return Push(c->lost, h->idx);
      return r == kCdV3UpdFail ? 1 : 0;
    }
    case kCdClsView: return CdV3BrkSectRegenPicks(h, -1, c->tbl);
    case kCdClsHatch: return HatchUpdate(h, c);
    case kCdClsDim: return DimUpdate(h, c);
    default: return 0;
  }
}

// A lost or changed dependent marked: a dimension's state, a symbol's
// flag, another object's line colour.
int Mark(int idx, bool lost) {
  JsObjHandle h{idx, nullptr, 0};
  const int cls = ClassOf(idx);
  if (cls == kCdClsDim && CdHoleCallIsDim(&h) != 1) {
    return CdDimSetState(&h, lost ? -1 : -2) != 0 ? 1 : 0;
  }
  if (cls == kCdClsSymbol && lost) return CdClass123FlagSet(&h, 1) != 0 ? 1 : 0;
  JsObjGenAt at{};
  at.dir = 0;
  if (CdObjGenAt(&h, 0, &at) != 0 || !at.validWire) return 0;
  at.dir = 1;
  at.wire.color = static_cast<uint8_t>(lost ? JgDangDimColor : JgModDimColor);
  return CdObjGenAt(&h, 0, &at) != 0 ? 1 : 0;
}

int DeleteLost(const Ctx& c, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (ClassOf(idx) < 0) return 0;  // already gone with another's points
  if (ClassOf(idx) == kCdClsDim) {
    int st = 0;
    std::vector<int> pnts = CdV3UpdRefs(&h, &st);
    if (st != 0) return 1;
    for (const auto& [dim, pnt] : c.cleared)
      if (dim == idx) pnts.push_back(pnt);
    for (int r : pnts)
      if (ClassOf(r) == kCdClsPnt3 && OmDocNetDelIdx(JgOm, Bin(), r) != 0) return 1;
  }
  return OmDocNetDel(JgOm, Bin(), &h) != 0 ? 1 : 0;
}

int Settle(const Ctx& c) {
  const bool none = c.lost->count == 0 && c.changed->count == 0;
  const int32_t* lost = static_cast<const int32_t*>(c.lost->data);
  const int32_t* changed = static_cast<const int32_t*>(c.changed->data);
  int st = 0;
  if (c.mode <= 0 || none || c.mode == kCdV3UpdMarkAll) {
    for (int n = 0; n < c.lost->count; ++n) st |= Mark(lost[n], true);
    if (c.mode == kCdV3UpdMarkAll)
      for (int n = 0; n < c.changed->count; ++n) st |= Mark(changed[n], false);
  } else if (c.mode == kCdV3UpdDelete) {
    for (int n = 0; n < c.lost->count; ++n) st |= DeleteLost(c, lost[n]);
  }
  return st != 0 ? 1 : 0;
}

int Walk(Ctx* c) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(c);
  m.arg2 = reinterpret_cast<uintptr_t>(&UpdCb);
  if (CdTargTravDim(&m) >= 1) return 1;
  JsObjHandle view{static_cast<int>(c->tbl->view), nullptr, 0};
  if (ClassOf(view.idx) == kCdClsView) {
    if (CdView3TravAssocDim(&view, &m) >= 1) return 1;
    const int saved = c->phase;
    c->phase = kCdV3UpdPhaseAssoc;
    const int st = CdView3TravAssocEnt(&view, &m);
    c->phase = saved;
    if (st >= 1) return 1;
  }
  if (c->phase == kCdV3UpdPhaseAssoc) return 0;
  JsObjHandle sheet = JgTargObj->handle;
  if (CdSheetTravHat(&sheet, &m) >= 1 || CdSheetTravView(&sheet, &m) >= 1 || CdSheetTravSym(&sheet, &m) >= 1) return 1;
  return 0;
}

}  // namespace

void CdV3UpdDpndSuspend(int on) {
  if (on)
    ++gSuspended;
  else if (gSuspended > 0)
    --gSuspended;
}

int CdV3UpdDpndSuspended() { return gSuspended > 0 || gHostOff ? 1 : 0; }

int CdV3UpdDpndGeom(JsV3AssTbl* tbl, int mode, int redraw, double ratio, int phase) {
  if (!tbl) {
    if (gSuspended == 0) gHostOff = !gHostOff;
    return 0;
  }
  if (CdV3UpdDpndSuspended()) return 0;
  if (!tbl->ents) return DbErrLog(kDbErrNullArg, "CdV3UpdDpndGeom: an empty table");
  Ctx c;
  c.tbl = tbl;
  c.redraw = redraw;
  c.ratio = ratio;
  c.mode = mode;
  c.phase = phase;
  int st = 0;
  try {
    if (CdTargActivate() != 0 || !CdTargIsSheet() || !JgTargObj) return 0;
    uint8_t disp = 0;
    JsObjHandle view{static_cast<int>(tbl->view), nullptr, 0};
    if (JkListMk(2, sizeof(int32_t), 10, 10, 0, &c.lost) != 0 ||
        JkListMk(2, sizeof(int32_t), 10, 10, 0, &c.changed) != 0) {
      st = 1;
    } else {
      if (ClassOf(view.idx) == kCdClsView && CdObjVarGet(&view, kVarKeepRefs, &disp) == 0)
        c.keepRefs = disp == 2 || disp == 3 ? 1 : 0;
      st = Walk(&c);
      if (Settle(c) != 0) st = 1;
    }
  } catch (...) {
    st = DbErrCaught("CdV3UpdDpndGeom");
  }
  JkListDel(&c.lost);
  JkListDel(&c.changed);
  return st;
}

namespace {

constexpr int kVarDimOwner = 152;  // a dimension's owner view

int NormalDimCb(JsObjHandle* dim, JsObjMsg*) {
  if (OmBinObjClass(Bin(), dim) != kCdClsDim) return 0;
  int owner = 0;
  if (CdObjVarGet(dim, kVarDimOwner, &owner) != 0) return 1;
  if (owner > 0) return 0;
  int st = 0;
  std::vector<int> refs = CdV3UpdRefs(dim, &st);
  DimFacts info{};
  if (st != 0 || DimRead(dim, &info) != 0) return 1;
  const int points = MeasuresPoints(refs, info) ? 1 : 0;
  bool regen = false;
  for (int r : refs) {
    if (ClassOf(r) != kCdClsPnt3) continue;
    JsObjHandle p{r, nullptr, 0};
    int slot = r, o1 = 0, o2 = 0;
    if (CdV3UpdPnt3Dim(dim, &p, nullptr, points, 0, 0, 1, &slot, &o1, &o2) == kCdV3UpdFail) return 1;
    // A point whose record carries flag 4 (an instance point) regenerates it.
    int inst = 0;
    if (CdPnt3InqInst(&p, &inst) == 0 && inst != 0) regen = true;
  }
  if (!regen) return 0;
  return DimRegen(dim, static_cast<int>(refs.size()), refs.data(), 1, nullptr, 1.0) != 0 ? 1 : 0;
}

}  // namespace

int CdV3UpdNormalDim(JsObjHandle* sheet) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdV3UpdNormalDim");
  if (OmBinObjClass(Bin(), sheet) != kCdClsSheet) return 0;
  try {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NormalDimCb);
    return CdSheetTravDim(sheet, &m) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdV3UpdNormalDim");
  }
}

namespace {

struct Sects {
  int view;
  JsListObj* list;
};

bool Listed(const JsListObj* list, int idx) {
  for (int k = 0; k < list->count; ++k)
    if (static_cast<const int32_t*>(list->data)[k] == idx) return true;
  return false;
}

int SectCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* s = reinterpret_cast<Sects*>(msg->arg1);
  const JsView3* r = OmBinObjClass(Bin(), h) == kCdView3Class ? CdView3Rec(h, 0) : nullptr;
  if (!r || r->type != kCdV3TypeBrkOut || Listed(s->list, h->idx)) return 0;
  if (r->base != s->view && !Listed(s->list, r->base)) return 0;
  const int32_t idx = h->idx;
  return JkListSet(s->list, s->list->count, &idx) != 0 ? 1 : 0;
}

}  // namespace

int CdV3BrkSects(JsObjHandle* view, JsListObj** list) {
  if (!view || !list) return DbErrLog(kDbErrNullArg, "CdV3BrkSects");
  if (!CdTargIsSheet() || !JgTargObj) return 1;
  if (!*list && JkListMk(2, sizeof(int32_t), 10, 10, 0, list) != 0) return 1;
  Sects s{view->idx, *list};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&s);
  m.arg2 = reinterpret_cast<uintptr_t>(&SectCb);
  JsObjHandle sheet = JgTargObj->handle;
  return CdSheetTravView(&sheet, &m) >= 1 ? 1 : 0;
}
