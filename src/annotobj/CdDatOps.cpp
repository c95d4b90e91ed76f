// The operations on a dimension's datums: creation from a member block,
// reading into member blocks, values, rotation and overruns, the boxes and
// checks of a group, and the display upkeep.
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdObjLink.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "dimeval/DmAngFlags.h"
#include "display/CdObjDisp.h"
#include "feature/CdDmat.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db::DatInt;

namespace {

using R = JsCdDat;
constexpr int kCls = kCdClsDimDat;
constexpr double kValueTol = 1e-12;  // a set value within this of the stored one changes nothing
constexpr double kAngleTol = 1e-6;   // degrees: the angle check's display tolerance
constexpr double kDegPerRad = 57.29577951308232;
constexpr int kAngleModeFlagged = 3;  // the angle mode that keeps given flags

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// Opens a datum by index and checks its class and record (quietly or
// reported); false when it is not a whole datum.
bool Open(JsObjBin* bin, int index, JsObjHandle* h, bool report) {
  *h = JsObjHandle{index, nullptr, 0};
  if (index < 1 || OmBinObjGet(bin, index, h) != 0 || !h->obj) return false;
  const int wrong = report ? OmBinObjClassErr(bin, h, kCls) : (OmBinObjClass(bin, h) != kCls);
  // A record shorter than the current layout is refused, so callers may read each field of the
  // record once this has answered true.
  return wrong == 0 && h->obj->record && h->obj->size >= kCdDatSize;
}

// Class test and change mark of a datum; the record may move.
bool TouchDat(JsObjHandle* h) {
  // The handle is updated after the touch so that callers fetch the record at its present place; a
  // record pointer taken before this call must not be used after it.
  return OmDocObjChkAndTouch(JgOm, DatBin(), h, kCls) == 0 && OmUpdHandle(h) == 0 && h->obj->record &&
         h->obj->size >= kCdDatSize;
}

bool IsAngular(int type) { return type == 48 || type == 52 || type == 56; }

const JsPerDmAttr* Members(const JsDimInfo* info) { return static_cast<const JsPerDmAttr*>(info->members.data); }

bool HasPoints(const JsDimVList& l) { return l.count > 0 && l.data; }

// The member fields of a datum (not its objects).
void FieldsFrom(R* r, const JsPerDmAttr& m) {
  // CdDatGetAt copies the same fields the other way, so a field added here belongs there too.
  // Points, alternate reals and the attribute object are left to the callers.
  r->flags[0] = m.byte0;
  r->flags[1] = m.locKept;
  r->flags[2] = m.fixed;
  r->extLines1 = m.extLines1;
  r->extLines2 = m.extLines2;
  r->value[0] = m.value;
  r->value[1] = m.value2;
  r->extra = m.value3;
  // These three slots have more than one use: CdDatUpdDimRot writes an angle into the first, and
  // CdDatVerAng keeps its flip flags in all three for the angular types.
  r->param[0] = m.radius;
  r->param[1] = m.startAngle;
  r->param[2] = m.endAngle;
  for (int k = 0; k < 4; ++k) r->overrun[k] = m.reals[k];
}

void AltRealsFrom(R* r, const JsPerDmAttr& m) {
  r->altReal[0] = m.altRadius;
  r->altReal[1] = m.altStartAngle;
  r->altReal[2] = m.altEndAngle;
}

// The objects made while a datum is made, deleted again when a later step
// fails.
struct Made {
  JsObjDoc* doc;
  JsObjBin* bin;
  std::vector<int> objs;
  bool keep = false;
  ~Made() {
    // Each early return between the first creation and keep = true ends here. Deletion runs
    // backwards, so a datum goes before the points and displays it refers to.
    if (keep) return;
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) OmDocObjDelIdx(doc, bin, *it);
  }
};

int NewPoints(JsObjDoc* doc, JsObjBin* bin, const JsDimVList& l, int* index, Made* made) {
  // Each point is two doubles, so 3 points make an array of 6. The caller tests HasPoints first;
  // the new index is recorded at once so that a later failure removes the object.
  if (OmDocDoubleCreate(doc, bin, 0, 2 * l.count, static_cast<const double*>(l.data), index) != 0) return 1;
  made->objs.push_back(*index);
  return 0;
}

int NewDisplay(JsObjDoc* doc, JsObjBin* bin, bool binForm, int* index, Made* made) {
  // The bin form names document and bin explicitly, while OmNullCreateForDisplay is given neither.
  const int st = binForm ? OmDocNullCreate(doc, bin, 0, 1, index) : OmNullCreateForDisplay(index);
  if (st != 0) return 1;
  made->objs.push_back(*index);
  return 0;
}

// The datum of a member in the active bin of doc (bin); binForm makes the
// display objects and moves the parent the way a given bin does.
int Create(JsObjDoc* doc, JsObjBin* bin, bool binForm, int dim, int group, int neighbour, int hidden, int ownAt,
           const JsPerDmAttr* m) {
  if (!m) return DbErrLog(kDbErrNullArg, "CdDatCreate");
  if (group < 1) return DbErrLog(kDbErrBadArg, "CdDatCreate: no datum group");
  Made made{doc, bin, {}};
  R r{};
  r.at = DatWireAtNew(hidden != 0);
  FieldsFrom(&r, *m);
  r.dim = dim;
  // Readers test this index for being at least 1, so -1 means that the datum has no attributes of
  // its own.
  r.ownAt = -1;
  // Displays are made only together with points; a member without points gives a datum that has
  // neither.
  if (HasPoints(m->points)) {
    if (NewPoints(doc, bin, m->points, &r.points, &made) != 0) return 1;
    if (NewDisplay(doc, bin, binForm, &r.disp, &made) != 0) return 1;
    if (NewDisplay(doc, bin, binForm, &r.critDisp, &made) != 0) return 1;
  }
  if (HasPoints(m->altPoints)) {
    if (NewPoints(doc, bin, m->altPoints, &r.altPoints, &made) != 0) return 1;
    AltRealsFrom(&r, *m);
  }
  if (ownAt) {
    // CdDmatCreate takes no document or bin, which is why CdDatCreateBin switches the active ones
    // around this function.
    if (CdDmatCreate("", "", &m->attr, &r.ownAt) != 0) return 1;
    made.objs.push_back(r.ownAt);
  }
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kCdDatSize;
  head.classWord = OmClassWord(kCls, kCdDatRevision);
  JsObjHandle dat{};
  if (OmDocObjAdd(doc, bin, &head, &dat) != 0) return 1;
  made.objs.push_back(dat.idx);
  if (neighbour < 1) {
    if (OmDocGrpIns(doc, bin, group, dat.idx, -2) != 0) return 1;
  } else {
    // With a neighbour the new datum first takes over the neighbour's parent and is then inserted
    // in the group relative to it; without one no parent is set.
    JsObjHandle nb{neighbour, nullptr, 0};
    JsObjHandle parent{};
    const int got = binForm ? CdBinObjGetPar(bin, &nb, &parent) : CdObjGetPar(&nb, &parent);
    if (got != 0) return 1;
    const int set = binForm ? CdBinObjSetPar(doc, bin, &dat, &parent) : CdObjSetPar(&dat, &parent);
    if (set != 0 || OmDocGrpIns(doc, bin, group, dat.idx, neighbour) != 0) return 1;
  }
  // Set after the last step that can fail, otherwise the new objects would be deleted on return.
  made.keep = true;
  return 0;
}

// A copy of a double-array object's points into an owned list of kind 4.
int PointsInto(JsObjBin* bin, int index, JsDimVList* l) {
  JsObjHandle p{};
  if (OmBinObjGet(bin, index, &p) != 0 || !p.obj) return 1;
  // The count follows from the object's size: 48 bytes are 3 points. An object with no full point
  // leaves an empty list with null data, and that is a success.
  const int n = p.obj->size / kDatPointBytes;
  *l = JsDimVList{1, kDmVLPoint2, n, n, nullptr};
  if (n < 1 || !p.obj->record) return 0;
  if (JkMemAlloc(static_cast<size_t>(n) * kDatPointBytes, &l->data) != 0) return 1;
  std::memcpy(l->data, p.obj->record, static_cast<size_t>(n) * kDatPointBytes);
  return 0;
}

// A double-array object takes the points of a list (touched, resized).
int PointsOut(JsObjBin* bin, int index, const JsDimVList& l) {
  JsObjHandle p{index, nullptr, 0};
  if (OmBinObjGet(bin, index, &p) != 0 || OmDocObjChkAndTouch(JgOm, bin, &p, kOmClassDouble) != 0) return 1;
  if (OmUpdHandle(&p) != 0) return 1;
  const int bytes = l.count * kDatPointBytes;
  // The block is resized only when the number of points changes. Resizing may move it, so the
  // returned pointer and the new size both go back into the object before the copy.
  if (p.obj->size != bytes) {
    void* rec = p.obj->record;
    if (OmMemResize(bytes, &rec) != 0) return 1;
    p.obj->record = rec;
    p.obj->size = bytes;
  }
  std::memcpy(p.obj->record, l.data, static_cast<size_t>(bytes));
  return 0;
}

// A datum with the objects it owns: points, displays, attributes.
int DeleteDatum(JsObjBin* bin, int index) {
  JsObjHandle h{};
  if (!Open(bin, index, &h, true)) return 1;
  // The copy keeps the owned indices readable while the objects are deleted. The datum itself goes
  // last, so a failure on an owned object returns with the datum still in the bin.
  const R r = *Rec(&h);
  for (int owned : {r.points, r.disp, r.critDisp, r.altPoints, r.ownAt})
    if (owned >= 1 && OmDocObjDelIdx(JgOm, bin, owned) != 0) return 1;
  return OmDocObjDelIdx(JgOm, bin, index) != 0 ? 1 : 0;
}

// Every datum of the group marked changed after its class test and set.
template <class Set>
int WalkSet(int group, Set set) {
  std::vector<int> members;
  if (!DatGroupMembers(DatBin(), group, &members)) return 1;
  for (int idx : members) {
    JsObjHandle h{idx, nullptr, 0};
    // A failure ends the walk, and datums set before it keep their new values. An empty group
    // changes nothing and answers 0.
    if (!TouchDat(&h)) return 1;
    set(Rec(&h));
  }
  return 0;
}

// Updates one datum from its member block.
int UpdateOne(JsObjBin* bin, int index, const JsPerDmAttr& m) {
  JsObjHandle h{index, nullptr, 0};
  if (!TouchDat(&h)) return 1;
  FieldsFrom(Rec(&h), m);
  // A block without points leaves the stored points alone, unlike the alternate points further
  // down, whose absence from the block deletes the stored object.
  if (HasPoints(m.points)) {
    if (Rec(&h)->points < 1) {
      Made made{JgOm, bin, {}};
      int made_idx = -1;
      if (NewPoints(JgOm, bin, m.points, &made_idx, &made) != 0) return 1;
      made.keep = true;
      // Creating an object may move the datum's record, so the handle is updated before the new
      // index is written into it.
      if (OmUpdHandle(&h) != 0) return 1;
      Rec(&h)->points = made_idx;
    } else if (PointsOut(bin, Rec(&h)->points, m.points) != 0) {
      return 1;
    }
  }
  if (OmUpdHandle(&h) != 0) return 1;
  if (!HasPoints(m.altPoints)) {
    // OmDocNetDelIdx takes the index by address, so it gets a local copy rather than a pointer
    // into a record that may move. The field is cleared afterwards, through a fresh handle.
    int alt = Rec(&h)->altPoints;
    if (alt >= 1 && OmDocNetDelIdx(JgOm, bin, &alt, 0) != 0) return 1;
    if (OmUpdHandle(&h) != 0) return 1;
    Rec(&h)->altPoints = 0;
  } else if (Rec(&h)->altPoints < 1) {
    Made made{JgOm, bin, {}};
    int alt = -1;
    if (NewPoints(JgOm, bin, m.altPoints, &alt, &made) != 0) return 1;
    made.keep = true;
    if (OmUpdHandle(&h) != 0) return 1;
    Rec(&h)->altPoints = alt;
  } else if (PointsOut(bin, Rec(&h)->altPoints, m.altPoints) != 0) {
    return 1;
  }
  if (OmUpdHandle(&h) != 0) return 1;
  if (Rec(&h)->altPoints >= 1) AltRealsFrom(Rec(&h), m);
  // Attributes are written only into an existing object; a datum without one does not gain one by
  // an update.
  if (Rec(&h)->ownAt > 0) {
    JsObjHandle at{Rec(&h)->ownAt, nullptr, 0};
    if (CdDmatSet(&at, &m.attr) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdDatCreate(int dim, int group, int neighbour, int hidden, int ownAt, const JsPerDmAttr* member) {
  try {
    // Create works with a vector that can throw, so the exception is turned into a status here. By
    // then Made has already deleted what was created.
    return Create(JgOm, DatBin(), false, dim, group, neighbour, hidden, ownAt, member);
  } catch (...) {
    return DbErrCaught("CdDatCreate");
  }
}

int CdDatCreateBin(JsObjDoc* doc, JsObjBin* bin, int dim, int group, int neighbour, int hidden, int ownAt,
                   const JsPerDmAttr* member) {
  if (!doc || !bin) return DbErrLog(kDbErrNullArg, "CdDatCreateBin");
  try {
    // The attribute object is made in the active bin: the given one, for
    // the length of the call.
    struct Active {
      JsObjDoc* doc;
      JsObjDoc* savedDoc = JgOm;
      JsObjBin* savedBin;
      // savedDoc is initialised from JgOm before this body changes it, and savedBin belongs to the
      // given document, not to the one that was active. The destructor also runs when Create
      // throws, ahead of the handler.
      Active(JsObjDoc* d, JsObjBin* b) : doc(d), savedBin(d->activeBin) {
        JgOm = d;
        d->activeBin = b;
      }
      ~Active() {
        doc->activeBin = savedBin;
        JgOm = savedDoc;
      }
    } active(doc, bin);
    const int st = Create(doc, bin, true, dim, group, neighbour, hidden, ownAt, member);
    return st;
  } catch (...) {
    return DbErrCaught("CdDatCreateBin");
  }
}

int CdDatGetAt(JsObjHandle* dat, JsPerDmAttr* m) {
  if (!dat || !m) return DbErrLog(kDbErrNullArg, "CdDatGetAt");
  // Zeroing makes the lists empty, so that the release after a failed read finds no stray
  // pointers. Memory that m owned before the call is not freed here; the caller has to release it
  // first.
  std::memset(static_cast<void*>(m), 0, sizeof(*m));
  JsObjBin* bin = DatBin();
  JsObjHandle h{};
  if (!Open(bin, dat->idx, &h, true)) return 1;
  const R r = *Rec(&h);
  m->byte0 = r.flags[0];
  m->locKept = r.flags[1];
  m->fixed = r.flags[2];
  m->extLines1 = r.extLines1;
  m->extLines2 = r.extLines2;
  m->value = r.value[0];
  m->value2 = r.value[1];
  m->value3 = r.extra;
  m->radius = r.param[0];
  m->startAngle = r.param[1];
  m->endAngle = r.param[2];
  for (int k = 0; k < 4; ++k) m->reals[k] = r.overrun[k];
  int st = 0;
  if (r.points > 0) st = PointsInto(bin, r.points, &m->points);
  if (st == 0 && r.altPoints > 0) {
    st = PointsInto(bin, r.altPoints, &m->altPoints);
    m->altRadius = r.altReal[0];
    m->altStartAngle = r.altReal[1];
    m->altEndAngle = r.altReal[2];
  }
  // Without an attribute object of its own the datum answers 0 and m->attr stays zeroed.
  if (st == 0 && r.ownAt >= 1) {
    JsObjHandle at{r.ownAt, nullptr, 0};
    st = CdDmatGet(&at, &m->attr) != 0 ? 1 : 0;
  }
  // A failed read keeps no memory.
  if (st != 0) dmFreePerDmAttr(1, m);
  return st;
}

int CdDatGrpGetAt(int group, int* count, JsPerDmAttr** members) {
  if (!count || !members) return DbErrLog(kDbErrNullArg, "CdDatGrpGetAt");
  *count = 0;
  *members = nullptr;
  if (group < 1) return 0;
  try {
    std::vector<int> list;
    if (!DatGroupMembers(DatBin(), group, &list)) return 1;
    if (list.empty()) return 0;
    JsPerDmAttr* arr = nullptr;
    if (JkMemAlloc(list.size() * sizeof(JsPerDmAttr), &arr) != 0 || !arr) return 1;
    for (size_t i = 0; i < list.size(); ++i) {
      JsObjHandle h{list[i], nullptr, 0};
      // A failing CdDatGetAt has already released its own block, so just the blocks before it are
      // freed here: a failure at i = 2 frees blocks 0 and 1. The outputs are set after the loop,
      // so a failure leaves count 0 and a null array.
      if (const int st = CdDatGetAt(&h, &arr[i]); st != 0) {
        dmFreePerDmAttr(static_cast<int>(i), arr);
        JkMemFree(&arr);
        return st;
      }
    }
    *count = static_cast<int>(list.size());
    *members = arr;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDatGrpGetAt");
  }
}

int CdDatGet1stPtsBin(JsObjBin* bin, int group, int* points) {
  if (!points) return DbErrLog(kDbErrNullArg, "CdDatGet1stPts");
  JsObjHandle h{};
  if (!DatFirst(bin, group, &h, true)) return 1;
  *points = Rec(&h)->points;
  return 0;
}

int CdDatGet1stPts(int group, int* points) { return CdDatGet1stPtsBin(DatBin(), group, points); }

int CdDatGetOwnAt(JsObjHandle* dat, JsDimAttr* at) {
  if (!dat || !at) return DbErrLog(kDbErrNullArg, "CdDatGetOwnAt");
  JsObjHandle h{};
  if (!Open(DatBin(), dat->idx, &h, true)) return 1;
  const int own = Rec(&h)->ownAt;
  // The answer is 0 here as well, with *at untouched, so a caller has to fill *at beforehand to
  // tell the two cases apart.
  if (own < 1) return 0;
  JsObjHandle a{own, nullptr, 0};
  return CdDmatGet(&a, at) != 0 ? 1 : 0;
}

int CdDatHasCritDisp(int group) {
  JsObjHandle h{};
  return DatFirst(DatBin(), group, &h, false) && Rec(&h)->critDisp > 0 ? 1 : 0;
}

int CdDatGrpBox(int group, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdDatGrpBox");
  // The limits start inverted so that the first point replaces them. Points (1,2) and (4,-1) give
  // 1, 4, -1, 2; the last two entries stay 0.
  const double init[6] = {1e20, -1e20, 1e20, -1e20, 0.0, 0.0};
  std::memcpy(box, init, sizeof(init));
  JsObjBin* bin = DatBin();
  std::vector<int> list;
  if (!DatGroupMembers(bin, group, &list)) return 1;
  for (int idx : list) {
    JsObjHandle h{};
    // A member that is not a whole datum, or has no points, is passed over, whereas a points index
    // that names no object fails the whole box.
    if (!Open(bin, idx, &h, false) || Rec(&h)->points < 1) continue;
    JsObjHandle p{};
    if (OmBinObjGet(bin, Rec(&h)->points, &p) != 0 || !p.obj) return 1;
    const int n = p.obj->size / kDatPointBytes;
    const auto* pts = static_cast<const double*>(p.obj->record);
    for (int i = 0; i < n && pts; ++i) {
      box[0] = std::fmin(box[0], pts[2 * i]);
      box[1] = std::fmax(box[1], pts[2 * i]);
      box[2] = std::fmin(box[2], pts[2 * i + 1]);
      box[3] = std::fmax(box[3], pts[2 * i + 1]);
    }
  }
  // Still inverted means that no point was met, which is reported as 1.
  return box[0] > box[1] ? 1 : 0;
}

int Halvern::Tarvo::Db::DatInt::DatGrpState(int group) {
  JsObjBin* bin = DatBin();
  JsObjHandle h{};
  bool unread = false;
  if (group < 1) return 1;
  // An unlisted group is kept apart from one without a first datum, because only the latter says
  // something about the dimension.
  if (!DatFirst(bin, group, &h, false, &unread)) return unread ? kDatGrpUnread : 1;
  const auto sound = [bin](int index) {
    JsObjHandle p{};
    return index >= 1 && OmBinObjGet(bin, index, &p) == 0 && p.obj && p.obj->record && p.obj->size > 0;
  };
  const R r = *Rec(&h);
  if (!sound(r.points)) return 1;
  // Alternate points are optional: an index below 1 passes, but one that is set must name an
  // object holding data.
  return r.altPoints < 1 || sound(r.altPoints) ? 0 : 1;
}

int CdDatGrpCheck(int group) { return Halvern::Tarvo::Db::DatInt::DatGrpState(group) == 0 ? 0 : 1; }

int CdDatDimVal(int group, int set, int selector, double* value) {
  if (selector < 0 || selector > 1) return 1;
  if (!value) return DbErrLog(kDbErrNullArg, "CdDatDimVal");
  std::vector<int> list;
  if (!DatGroupMembers(DatBin(), group, &list)) return 1;
  // An empty group answers 0 and leaves *value as the caller had it, for reading and for setting.
  if (list.empty()) return 0;
  JsObjHandle h{};
  if (!Open(DatBin(), list[0], &h, true)) return 1;
  if (!set) {
    *value = Rec(&h)->value[selector];
    return 0;
  }
  // An unchanged value returns before the touch, so the datum gets no change mark and its display
  // is not emptied. With 10.0 stored, setting 10.0 stops here and 10.001 goes on.
  if (std::fabs(*value - Rec(&h)->value[selector]) <= kValueTol) return 0;
  if (!TouchDat(&h)) return 1;
  Rec(&h)->value[selector] = *value;
  // The value is stored: a display that cannot be emptied now is rebuilt
  // with the next one.
  CdObjZeroDisp(&h);
  return 0;
}

int CdDatUpdDimRot(int group, double angle) {
  return WalkSet(group, [angle](R* r) { r->param[0] = angle; });
}

int CdDatUpdOverrun(int group, double overrun) {
  // One value goes to all four overrun slots, although FieldsFrom fills them separately from a
  // member block.
  return WalkSet(group, [overrun](R* r) {
    for (double& o : r->overrun) o = overrun;
  });
}

int CdDatGrpPutVals(int group, const JsDimInfo* info) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdDatGrpPutVals");
  std::vector<int> list;
  if (!DatGroupMembers(DatBin(), group, &list)) return 1;
  // Blocks and datums are paired by position, so the counts must agree before anything is touched.
  // Two empty sides pass even with null member data.
  if (static_cast<int>(list.size()) != info->members.count || (!list.empty() && !info->members.data)) {
    JkErrLogNum(JkDbErrID(), kCdDatErrMembers, "", 0);
    return 1;
  }
  const JsPerDmAttr* m = Members(info);
  for (size_t i = 0; i < list.size(); ++i) {
    JsObjHandle h{list[i], nullptr, 0};
    if (!TouchDat(&h)) return 1;
    Rec(&h)->value[0] = m[i].value;
    Rec(&h)->value[1] = m[i].value2;
    Rec(&h)->extra = m[i].value3;
  }
  return 0;
}

int CdDatGrpUpdFromInfo(int* group, const JsDimInfo* info) {
  if (!group || !info) return DbErrLog(kDbErrNullArg, "CdDatGrpUpdFromInfo");
  try {
    JsObjBin* bin = DatBin();
    std::vector<int> list;
    if (!DatGroupMembers(bin, *group, &list)) return 1;
    const int n = static_cast<int>(list.size());
    const int q = info->members.count;
    // The current member counts from 1, and 0 means none; the matching datum is list[m - 1].
    const int m = info->reserved;
    const JsPerDmAttr* blocks = Members(info);
    if (q > 0 && !blocks) return DbErrLog(kDbErrBadArg, "CdDatGrpUpdFromInfo: no member blocks");
    // One member more or less, and then a current member that names a datum.
    if (q - n < -1 || q - n > 1 || m < 0 || m > n || (q != n && m < 1))
      return DbErrLog(kDbErrBadArg, "CdDatGrpUpdFromInfo: member count or current member");
    std::vector<std::pair<int, int>> walk;  // datum, member block
    if (q < n) {
      // The removed member's datum leaves the group and the bin.
      JsObjHandle gone{list[m - 1], nullptr, 0};
      // The group index is passed by address, which is why this function takes it as a pointer.
      // The datum leaves the group before it is deleted, so the group does not keep the index of a
      // deleted object.
      if (OmGrpRmFrom(static_cast<JsObjHandle*>(nullptr), &gone, group) != 0) return 1;
      if (DeleteDatum(bin, list[m - 1]) != 0) return 1;
      list.erase(list.begin() + (m - 1));
      // The remaining datums pair with the blocks in order. With 4 datums, 3 blocks and current
      // member 2, the second datum goes and the first, third and fourth take blocks 0, 1 and 2.
      for (int i = 0; i < q; ++i) walk.emplace_back(list[i], i);
    } else if (q > n) {
      const int own = DatMemberAttrType(info->type) ? 1 : 0;
      if (CdDatCreate(0, *group, list[m - 1], 0, own, &blocks[m]) != 0) return 1;
      // Block m belongs to the datum just created, so the walk leaves it out. With 3 datums, 4
      // blocks and current member 2, blocks 0, 1 and 3 go to the old datums and block 2 to the new
      // one.
      for (int i = 0; i < n; ++i) walk.emplace_back(list[i], i < m ? i : i + 1);
    } else if (m >= 1) {
      // With equal counts a current member limits the update to its own datum; without one each
      // datum is updated.
      walk.emplace_back(list[m - 1], m - 1);
    } else {
      for (int i = 0; i < n; ++i) walk.emplace_back(list[i], i);
    }
    for (const auto& [dat, block] : walk)
      if (UpdateOne(bin, dat, blocks[block]) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDatGrpUpdFromInfo");
  }
}

int CdDatSetIdxBin(JsObjBin* bin, int group, int dim, int points, int disp) {
  JsObjHandle h{};
  std::vector<int> list;
  if (!DatGroupMembers(bin, group, &list) || list.empty()) return 1;
  h = JsObjHandle{list[0], nullptr, 0};
  if (OmBinObjGet(bin, list[0], &h) != 0 || !h.obj || OmBinObjClassErr(bin, &h, kCls) != 0) return 1;
  // A datum of revision 0 or 1 is brought to the current form first.
  if (h.obj->revision < kCdDatRevision && CdDatRevise(0, h.obj) != 0) return 1;
  if (!h.obj->record || h.obj->size < kCdDatSize) return 1;
  R* r = Rec(&h);
  // This has to be worked out before the next line overwrites the stored dimension, as the fix-up
  // below depends on it. Arguments of 0 or less leave their fields unchanged.
  const bool firstOwner = r->dim < 1 && dim > 0;
  if (dim > 0) r->dim = dim;
  if (points > 0) r->points = points;
  if (disp > 0) r->disp = disp;
  // The parts of the fix-up that read the dimension run once it is known.
  if (firstOwner) CdDatFixup(1, r);
  return 0;
}

int CdDatVerAng(int group, int type, int mode) {
  if (!IsAngular(type)) return 0;
  JsObjBin* bin = DatBin();
  JsObjHandle h{};
  if (!DatFirst(bin, group, &h, false) || !TouchDat(&h)) return 0;
  const R r = *Rec(&h);
  if (r.points < 1) return 0;
  // Stored flips count as given when the first is exactly 1 or the second is not 0; otherwise
  // dmAngUpdate starts from zeros.
  const bool flagged = r.param[0] == 1.0 || r.param[1] != 0.0;
  JsObjHandle p{};
  if (OmBinObjGet(bin, r.points, &p) != 0 || !p.obj || !p.obj->record) return 0;
  const int n = p.obj->size / kDatPointBytes;
  // The list is a private copy with room for one point more than it holds, so dmAngUpdate does not
  // work on the stored points.
  JsDimVList pts{1, kDmVLPoint2, n + 1, n, nullptr};
  if (JkMemAlloc(static_cast<size_t>(n + 1) * kDatPointBytes, &pts.data) != 0) return 0;
  std::memcpy(pts.data, p.obj->record, static_cast<size_t>(n) * kDatPointBytes);
  double flips[3] = {0.0, 0.0, 0.0};
  if (flagged) {
    flips[0] = r.param[0];
    flips[1] = r.param[1];
  }
  double angle = 0.0;
  const int st = dmAngUpdate(mode, type, &pts, flips, &angle);
  dmVLFree(&pts);
  // Too few points or no vertex: the flags stay as stored.
  if (st != 0) return 0;
  if (OmUpdHandle(&h) != 0) return 0;
  R* w = Rec(&h);
  // In this mode given flags stay as they are and just the third slot is set to 1; in the other
  // cases the three flips from dmAngUpdate replace the stored ones.
  if (flagged && mode == kAngleModeFlagged) {
    w->param[2] = 1.0;
  } else {
    for (int k = 0; k < 3; ++k) w->param[k] = flips[k];
  }
  // The angle comes in radians and the stored value is in degrees: pi/2 becomes 90 and matches a
  // stored 90. The display is emptied only for a flagged datum whose angle differs by more than
  // the tolerance.
  if (flagged && std::fabs(angle * kDegPerRad - w->value[0]) > kAngleTol) CdObjZeroDisp(&h);
  return 0;
}

int CdDatAngFlagsReset(int group, int type, int mode) {
  if (!IsAngular(type)) return 0;
  JsObjHandle h{};
  if (!DatFirst(DatBin(), group, &h, false) || !TouchDat(&h)) return 0;
  R* r = Rec(&h);
  if (mode == kAngleModeFlagged) r->param[0] = r->param[1] = 0.0;
  // The third slot ends as exactly 1 or 0, whatever the mode: a stored 0.5 becomes 0. The first
  // two are cleared only in the flagged mode.
  if (r->param[2] != 1.0) r->param[2] = 0.0;
  return 0;
}

int CdDatZeroDsp(int group) {
  // The hook is optional and is told of the group even when the index is below 1 and no message
  // follows.
  if (OmDispUpdFn) OmDispUpdFn(group);
  if (group < 1) return 0;
  // No code: each datum empties its displays.
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodZeroDisp);
  return OmDocGrpMsgIdx(JgOm, DatBin(), group, &msg);
}

int CdDatSetDispMode(JsObjHandle* dat, JsObjMsg* msg) {
  const auto* mode = msg ? reinterpret_cast<const uint8_t*>(msg->arg1) : nullptr;
  if (!dat || !mode) return DbErrLog(kDbErrNullArg, "CdDatSetDispMode");
  JsObjHandle h{};
  if (!Open(DatBin(), dat->idx, &h, false)) return 0;  // the group's other members
  // An equal mode returns before the touch, so the datum gets no change mark. The byte compared is
  // the one the drawing handlers test for visibility.
  if (Rec(&h)->at.last == *mode) return 0;
  if (DatTouch(&h) != 0 || OmUpdHandle(&h) != 0) return 1;
  Rec(&h)->at.last = *mode;
  return 0;
}

int CdDatSetOwnAt(JsObjHandle* dat, const JsDimAttr* at) {
  if (!dat || !at) return DbErrLog(kDbErrNullArg, "CdDatSetOwnAt");
  JsObjHandle h{dat->idx, nullptr, 0};
  // The datum is touched before its attribute object is looked for, so it is marked changed even
  // when it has none and the call answers 0.
  if (!TouchDat(&h)) return 1;
  const int own = Rec(&h)->ownAt;
  if (own < 1) return 0;
  JsObjHandle a{own, nullptr, 0};
  return CdDmatSet(&a, at) != 0 ? 1 : 0;
}
