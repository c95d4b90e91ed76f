// Definition points of derived views: the members of a definition group
// read as points, the section-line geometry built from them and the drag
// points offered for moving a definition.
#include "drawview/CdV3DefPts.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "annot/CdNum.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkLim.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdV3SectLine.h"
#include "drawview/CdView3Query.h"
#include "drawview/JsView3.h"
#include "geom/GeomPntDir.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "sketch/CdSmrtpnt.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

// GetSectDefPts, GetAlnSectDefPts, GetBendSecDefPts and CdView3DtlDragPts activate this slot for
// their whole run. Bin() follows the active bin, so the scope object has to outlive the last
// member read.
constexpr int kDrawingSlot = 4;
// Serves as the shortest length that still has a direction (Unit) and as the per-coordinate
// distance within which a point counts as the pivot of an aligned section.
constexpr double kTol = 1e-12;
constexpr int kTypeDetail = kCdV3TypeDetailDep, kTypeAligned = kCdV3TypeSect25, kTypeAux = kCdV3TypeDep26,
              kTypeBend = kCdV3TypeSect27;

// Looked up afresh at each call. GetSectDefPtsUtil, GetDetDefPts and CdView3GetPrjArwPts do not
// switch slots themselves, so they read from whichever bin their caller has active.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Callers address members by position, so the group's order is kept and the head is dropped before
// anything is indexed. A group below 1 or a failed listing yields an empty vector, which the
// callers' size checks turn into a failure.
std::vector<int> Members(int group) {
  int n = 0;
  int* m = nullptr;
  std::vector<int> out;
  if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &m) == 0 && m)
    for (int k = 0; k < n; ++k)
      if (OmBinObjClassIdx(Bin(), m[k]) != kOmClassHead) out.push_back(m[k]);  // the group's head is no member
  JkMemFree(&m);
  return out;
}

// A member read as a smart point: its data (the evaluated point in data.p)
// and its stored location; false when it is none.
bool Smart(int idx, JsSmrtpntData* data, JsPoint* stored = nullptr) {
  JsObjHandle h{idx, nullptr, 0};
  // The class is tested first, so a member of another class is refused without being fetched or
  // evaluated.
  if (OmBinObjClassIdx(Bin(), idx) != kCdSmrtpntClass || OmBinObjGet(Bin(), idx, &h) != 0 || !h.obj) return false;
  double frame[3] = {0, 0, 0};
  std::memset(data, 0, sizeof(*data));
  if (CdSmrtpntGetSmtPt(&h, 0, 1, frame, data) != 0) return false;
  if (stored) {
    // The record's own location can differ from the evaluated one in data; GetDetDefPts hands out
    // one or the other.
    const auto* r = static_cast<const JsCdSmrtpnt*>(h.obj->record);
    *stored = {r->p[0], r->p[1], r->p[2]};
  }
  return true;
}
// Section geometry is planar, so z is dropped here.
JsPoint P(const JsSmrtpntData& d) { return {d.p[0], d.p[1], 0.0}; }

// Members 2 and 3: none for class 14, else the wire point taken to the
// sheet. false when it cannot be read.
bool WirePt(int idx, const double origin[3], double scale, bool* has, JsPoint* p) {
  *has = false;
  // An absent point is a success with *has false and *p untouched; callers that use the point must
  // test *has, not just the return value.
  if (OmBinObjClassIdx(Bin(), idx) == kCdClsNullDisp) return true;
  JsObjHandle h{idx, nullptr, 0};
  JsObjWire w{};
  // Wire values are in view coordinates: 10 at scale 2 with origin 100 lands at 120 on the sheet.
  if (CdObjGetWire(&h, &w) != 0) return false;
  *p = {w.v[0] * scale + origin[0], w.v[1] * scale + origin[1], 0.0};
  *has = true;
  return true;
}

// Any definition member as a point: a smart point's, else the wire point.
bool AnyPt(int idx, JsPoint* p) {
  JsSmrtpntData d;
  // The coordinates are taken as they stand; unlike WirePt, no scale or origin is applied.
  if (Smart(idx, &d)) return *p = P(d), true;
  JsObjHandle h{idx, nullptr, 0};
  JsObjWire w{};
  // A null-display member fails here instead of being reported as absent, because the arrow
  // construction cannot do without the point.
  if (CdObjGetWire(&h, &w) != 0 || w.cls == kCdClsNullDisp) return false;
  *p = {w.v[0], w.v[1], 0.0};
  return true;
}

// Stands in 1 for a scale too close to zero to divide by; larger negative scales pass through
// unchanged.
double SafeScale(double s) { return std::fabs(s) <= kCdV3ScaleMin ? 1.0 : s; }

// Sheet to view coordinates, with the location offset.
void ToView(JsPoint* p, const double origin[3], double scale, const double off[2]) {
  // The inverse of the WirePt mapping plus the offset: sheet 120 with origin 100, scale 2 and
  // offset 3 gives 13.
  const double s = SafeScale(scale);
  *p = {(p->x - origin[0]) / s + off[0], (p->y - origin[1]) / s + off[1], 0.0};
}

// The parent's record (class 87), or null.
const JsView3* Parent(int idx, JsObjHandle* h) {
  *h = JsObjHandle{idx, nullptr, 0};
  if (idx < 1 || OmBinObjClassIdx(Bin(), idx) != kCdView3Class) return nullptr;
  return CdView3Rec(h, 0);
}

// The parent's record and the group's members, in the drawing bin
// (slot status 0); false when either cannot be had.
bool ReadGroup(int slot, int parent, int group, JsObjHandle* ph, JsView3* rec, std::vector<int>* m) {
  // With a bad slot status the parent is not looked up at all. The record is copied out, so the
  // caller's values do not hang on the object's memory. An empty group still succeeds here; the
  // minimum member count is left to the caller.
  const JsView3* r = slot == 0 ? Parent(parent, ph) : nullptr;
  if (!r) return false;
  *rec = *r;
  *m = Members(group);
  return true;
}

// The location offset of an older-form broken parent, (0, 0) otherwise;
// false when it is needed and cannot be had.
bool Offset(JsObjHandle* parent, bool old, double off[2]) {
  // Cleared before the early return, so callers can add the offset without asking whether the
  // parent is an older-form one.
  off[0] = off[1] = 0.0;
  if (!old) return true;
  return CdV3LocOffSet(parent, off) == 0;
}

// The unbroken limits of the parent.
bool OrgLim(JsObjHandle* parent, const JsView3& r, double lim[4]) {
  return CdV3GetOrgLim(parent, r.lim[0], r.lim[1], r.lim[2], r.lim[3], lim) == 0;
}

// Points carried back to the unbroken view (older-form broken parents).
bool OrgLoc(JsObjHandle* parent, std::vector<JsPoint>* pts) {
  // The points are rewritten in place and keep their order, which the callers rely on to pick them
  // apart again by index.
  if (pts->empty()) return true;
  return CdV3Pnt3OrgLoc(parent, 1, 0, 0, static_cast<int>(pts->size()), pts->data()) == 0;
}

// Points closer than 1e-12 give the zero vector rather than a division by almost nothing, so a
// caller can succeed and still hold a zero direction. (0, 0) to (3, 4) gives (0.6, 0.8).
JsPoint Unit(const JsPoint& a, const JsPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  return l >= kTol ? JsPoint{dx / l, dy / l, 0.0} : JsPoint{0.0, 0.0, 0.0};
}

// The outputs cleared on entry; freed and cleared again on failure.
struct Out {
  int* count;
  JsPoint** pts;
  // Built ahead of the null checks, hence the tests on each pointer: even a call refused for
  // another null argument leaves count 0 and the array null.
  Out(int* c, JsPoint** p) : count(c), pts(p) {
    if (count) *count = 0;
    if (pts) *pts = nullptr;
  }
  // For exits after the outputs may have been filled. It passes st through so it can stand in a
  // return statement; there is no destructor, so a plain return leaves the outputs as they are.
  int Fail(int st) {
    if (pts) JkMemFree(pts);
    if (count) *count = 0;
    return st;
  }
};

// A JkMemAlloc copy of the points.
int Give(const std::vector<JsPoint>& v, int* count, JsPoint** pts) {
  // The count is set only once the copy exists, so it does not announce points that were not
  // allocated.
  if (JkMemDup(sizeof(JsPoint) * v.size(), v.data(), pts) != 0) return DbErrLog(kDbErrNoMemory, "definition points");
  *count = static_cast<int>(v.size());
  return 0;
}

// Takes over an array from a geometry call and frees it at once, so later early returns have
// nothing to release. The pointer comes by value: the caller's copy is dangling afterwards and
// must not be used again.
std::vector<JsPoint> Take(int n, JsPoint* p) {
  std::vector<JsPoint> v(p, p + n);
  JkMemFree(&p);
  return v;
}

// The smart points of members from on, their locations set to sp when given.
bool SmartRun(const std::vector<int>& m, size_t from, std::vector<JsSmrtpntData>* out) {
  // A start at or past the end reads nothing and succeeds with an empty list, as for a section
  // line without steps. On failure the last entry is incomplete, and callers drop the whole list.
  for (size_t k = from; k < m.size(); ++k) {
    out->emplace_back();
    if (!Smart(m[k], &out->back())) return false;
  }
  return true;
}

// Only x and y change; the rest of the smart point's data goes on to the line builder as it was
// read.
void SetXY(JsSmrtpntData* d, const JsPoint& p) { d->p[0] = p.x, d->p[1] = p.y; }

// The arrow offset of a drag point: size plus length, negated for the
// given formats, else less half the size for arrow types above 9.
double ArrowK(double size, double len, int type, bool negate) {
  // Size 4 and length 10 give 14 for type 9, 12 for type 10 (half the size less), and -14 when
  // negated, whatever the type.
  if (negate) return -(size + len);
  return size + len - (type > 9 ? 0.5 * size : 0.0);
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1), or (0, -1) when flipped.
JsPoint Left(const JsPoint& d, bool flip) { return flip ? JsPoint{d.y, -d.x, 0.0} : JsPoint{-d.y, d.x, 0.0}; }

}  // namespace

// Members 0 and 1 give the line, 2 and 3 its optional start and end, and those from
// kCdV3SectDefMin on the steps. Everything is worked out on the sheet and converted to view
// coordinates only at the end, if asked. The caller must already have the bin that holds the group
// active.
int GetSectDefPtsUtil(int skipBrk, JsObjHandle* parent, const double origin[3], double scale, double x0, double x1,
                      double y0, double y1, int group, int viewCoords, JsPoint* base, JsPoint* dir, int* count,
                      JsPoint** pts) {
  Out out(count, pts);
  if (!parent || !origin || !base || !dir || !count || !pts) return DbErrLog(kDbErrNullArg, "GetSectDefPtsUtil");
  *base = *dir = JsPoint{};
  const std::vector<int> m = Members(group);
  if (static_cast<int>(m.size()) < kCdV3SectDefMin) return 1;
  JsSmrtpntData d0, d1;
  if (!Smart(m[0], &d0) || !Smart(m[1], &d1)) return 1;
  bool hasS = false, hasE = false;
  JsPoint s{}, e{};
  if (!WirePt(m[2], origin, scale, &hasS, &s) || !WirePt(m[3], origin, scale, &hasE, &e)) return 1;
  std::vector<JsSmrtpntData> steps;
  if (!SmartRun(m, kCdV3SectDefMin, &steps)) return 1;
  const bool old = CdV3OldBrk(parent) == 1;
  double off[2];
  if (!Offset(parent, old, off)) return 1;
  JsPoint first = P(d0), second = P(d1);
  // All points go through one call in the order first, second, steps, start, end, and the
  // unpacking below depends on that order. With three steps the start sits at index 5 and the end,
  // when present, is the last entry.
  if (old && !skipBrk) {
    std::vector<JsPoint> all{first, second};
    for (const JsSmrtpntData& st : steps) all.push_back(P(st));
    if (hasS) all.push_back(s);
    if (hasE) all.push_back(e);
    if (!OrgLoc(parent, &all)) return 1;
    first = all[0], second = all[1];
    for (size_t k = 0; k < steps.size(); ++k) SetXY(&steps[k], all[2 + k]);
    if (hasS) s = all[2 + steps.size()];
    if (hasE) e = all.back();
  }
  const double lim[4] = {x0, x1, y0, y1};
  int n = 0;
  JsPoint* p = nullptr;
  if (CdV3SectOrthPts(&first, &second, lim, hasS ? &s : nullptr, hasE ? &e : nullptr, static_cast<int>(steps.size()),
                      steps.data(), &n, &p) != 0)
    return 1;
  *base = {first.x, first.y, 0.0};
  *dir = Unit(first, second);
  // The base and the points are converted; dir stays the unit direction found on the sheet. The
  // array itself comes from CdV3SectOrthPts and passes to the caller without another copy.
  if (viewCoords) {
    ToView(base, origin, scale, off);
    for (int k = 0; k < n; ++k) ToView(&p[k], origin, scale, off);
  }
  *count = n;
  *pts = p;
  return 0;
}

int GetSectDefPts(int skipBrk, int parent, int group, int viewCoords, JsPoint* base, JsPoint* dir, int* count,
                  JsPoint** pts) {
  Out out(count, pts);
  ActiveSlotScope drawing(kDrawingSlot);
  if (drawing.status() != 0) return DbErrLog(kDbErrBadArg, "GetSectDefPts: no drawing bin");
  JsObjHandle ph;
  const JsView3* r = Parent(parent, &ph);
  if (!r) return 1;
  // Copied because the origin and scale are still needed after further calls on the same handle.
  const JsView3 rec = *r;
  double lim[4];
  if (!OrgLim(&ph, rec, lim)) return 1;
  return GetSectDefPtsUtil(skipBrk, &ph, rec.origin, rec.scale, lim[0], lim[1], lim[2], lim[3], group, viewCoords, base,
                           dir, count, pts);
}

// Member 0 is the pivot, 1 and 4 are the ends of the two arms, and the later members are
// intermediate points of both arms in one run. The arms are built separately and joined into a
// single list, with *n1 telling where the second begins.
int GetAlnSectDefPts(int parent, int group, int viewCoords, JsPoint* pivot, JsPoint* dir1, JsPoint* dir2, int* n1,
                     int* count, JsPoint** pts) {
  Out out(count, pts);
  if (!pivot || !dir1 || !dir2 || !n1 || !count || !pts) return DbErrLog(kDbErrNullArg, "GetAlnSectDefPts");
  *pivot = *dir1 = *dir2 = JsPoint{};
  *n1 = 0;
  ActiveSlotScope drawing(kDrawingSlot);
  JsObjHandle ph;
  JsView3 rec;
  std::vector<int> m;
  // One member more than the minimum is required, because member 4 is read as the end of the
  // second arm.
  if (!ReadGroup(drawing.status(), parent, group, &ph, &rec, &m) || m.size() <= kCdV3SectDefMin) return 1;
  JsSmrtpntData d0, d1, d4;
  bool has = false;
  JsPoint w{};
  // Members 2 and 3 only have to be readable; their points are not used for an aligned section.
  if (!Smart(m[0], &d0) || !Smart(m[1], &d1) || !Smart(m[4], &d4) || !WirePt(m[2], rec.origin, rec.scale, &has, &w) ||
      !WirePt(m[3], rec.origin, rec.scale, &has, &w))
    return 1;
  std::vector<JsSmrtpntData> mid;
  if (!SmartRun(m, kCdV3SectDefMin + 1, &mid)) return 1;
  const bool old = CdV3OldBrk(&ph) == 1;
  double off[2], lim[4];
  if (!Offset(&ph, old, off) || !OrgLim(&ph, rec, lim)) return 1;
  JsPoint c = P(d0), e1 = P(d1), e2 = P(d4);
  if (old) {
    std::vector<JsPoint> all{c, e1, e2};
    for (const JsSmrtpntData& s : mid) all.push_back(P(s));
    if (!OrgLoc(&ph, &all)) return 1;
    c = all[0], e1 = all[1], e2 = all[2];
    for (size_t k = 0; k < mid.size(); ++k) SetXY(&mid[k], all[3 + k]);
  }
  size_t split = mid.size();
  // The first intermediate point lying on the pivot separates the arms and belongs to neither.
  // With five points and the third on the pivot, arm 1 gets the first two and arm 2 the last two;
  // with none there, all of them go to arm 1. The search must follow the break correction, since
  // it compares corrected coordinates.
  for (size_t k = 0; k < mid.size() && split == mid.size(); ++k)
    if (std::fabs(mid[k].p[0] - c.x) <= kTol && std::fabs(mid[k].p[1] - c.y) <= kTol) split = k;
  const std::vector<JsSmrtpntData> arm1(mid.begin(), mid.begin() + static_cast<long>(split));
  const std::vector<JsSmrtpntData> arm2(split < mid.size() ? mid.begin() + static_cast<long>(split) + 1 : mid.end(),
                                        mid.end());
  int na = 0, nb = 0;
  JsPoint *pa = nullptr, *pb = nullptr;
  if (SctnOffPolyGt(&c, &e1, lim, &e1, static_cast<int>(arm1.size()), arm1.data(), &na, &pa) != 0) return 1;
  if (SctnOffPolyGt(&c, &e2, lim, &e2, static_cast<int>(arm2.size()), arm2.data(), &nb, &pb) != 0) {
    // The first arm's array is still owned here, as Take has not run yet.
    JkMemFree(&pa);
    return 1;
  }
  // Both arms are built outward from the pivot, so the first is reversed: the list then runs from
  // the outer end of arm 1 inward and out again along arm 2. Nothing is dropped at the joint, so
  // arms of 3 and 4 points give 7, with the second starting at index 3.
  std::vector<JsPoint> a = Take(na, pa), b = Take(nb, pb), all(a.rbegin(), a.rend());
  all.insert(all.end(), b.begin(), b.end());
  *pivot = {c.x, c.y, 0.0};
  *dir1 = {e1.x - c.x, e1.y - c.y, 0.0};
  *dir2 = {e2.x - c.x, e2.y - c.y, 0.0};
  if (viewCoords) {
    const double none[2] = {0.0, 0.0};
    ToView(pivot, rec.origin, rec.scale, none);
    for (JsPoint& p : all) ToView(&p, rec.origin, rec.scale, old ? off : none);
  }
  *n1 = na;
  return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
}

int GetBendSecDefPts(int parent, int group, int viewCoords, JsPoint* start, JsPoint* dir, JsV3BendSect* rec, int* count,
                     JsPoint** pts, JsListObj* work) {
  Out out(count, pts);
  if (!start || !dir || !rec || !count || !pts) return DbErrLog(kDbErrNullArg, "GetBendSecDefPts");
  *start = *dir = JsPoint{};
  *rec = JsV3BendSect{};
  ActiveSlotScope drawing(kDrawingSlot);
  JsObjHandle ph;
  JsView3 v;
  std::vector<int> m;
  if (!ReadGroup(drawing.status(), parent, group, &ph, &v, &m) || static_cast<int>(m.size()) < kCdV3SectDefMin)
    return 1;
  JsSmrtpntData d0;
  bool has = false;
  JsPoint w{};
  if (!Smart(m[0], &d0) || !WirePt(m[2], v.origin, v.scale, &has, &w) || !WirePt(m[3], v.origin, v.scale, &has, &w))
    return 1;
  std::vector<JsSmrtpntData> bends;
  if (!SmartRun(m, kCdV3SectDefMin, &bends)) return 1;
  double lim[4];
  if (!OrgLim(&ph, v, lim)) return 1;
  // The line starts at member 0 and runs through the members from kCdV3SectDefMin on; at least one
  // of these is needed to have a direction.
  std::vector<JsPoint> line{P(d0)};
  for (const JsSmrtpntData& b : bends) line.push_back(P(b));
  if (line.size() < 2) return 1;
  std::vector<JsPoint> all;
  // Each segment to its end point, then the last one carried to the limits.
  for (size_t k = 0; k < line.size(); ++k) {
    const bool last = k + 1 == line.size();
    const JsPoint a = last ? line[k - 1] : line[k], b = last ? line[k] : line[k + 1];
    const JsPoint from = last ? b : a;
    // The last pass starts at the end point and aims at the previous point mirrored through it:
    // from (0, 0) and (10, 0) it runs from (10, 0) towards (20, 0). No end point is passed in this
    // pass, so the limits decide where it stops.
    const JsPoint to = last ? JsPoint{2 * b.x - a.x, 2 * b.y - a.y, 0.0} : b;
    int n = 0;
    JsPoint* p = nullptr;
    if (SctnOffPolyGt(&from, &to, lim, last ? nullptr : &to, 0, nullptr, &n, &p) != 0) return 1;
    const std::vector<JsPoint> seg = Take(n, p);
    // A later segment begins where the one before ended, so its first point is skipped to avoid a
    // duplicate.
    all.insert(all.end(), all.empty() ? seg.begin() : seg.begin() + 1, seg.end());
  }
  *start = line[0];
  *dir = Unit(line[0], line[1]);
  rec->dir = *dir;
  if (viewCoords) {
    const double none[2] = {0.0, 0.0};
    ToView(start, v.origin, v.scale, none);
    for (JsPoint& p : all) ToView(&p, v.origin, v.scale, none);
  }
  // The list gets the same points in the same coordinates as pts, appended after what it already
  // holds. If an insertion fails, the points appended so far remain in it.
  if (work)
    for (const JsPoint& p : all)
      if (JkListIns(work, work->count, &p) != 0) return out.Fail(1);
  return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
}

int CdView3GetBendSecDefPts(JsObjHandle* view, JsPoint* start, JsPoint* dir, JsV3BendSect* rec, int* count,
                            JsPoint** pts) {
  Out out(count, pts);
  if (!view || !start || !dir || !rec || !count || !pts) return DbErrLog(kDbErrNullArg, "CdView3GetBendSecDefPts");
  *start = *dir = JsPoint{};
  *rec = JsV3BendSect{};
  const JsView3* r = CdView3Rec(view, 1);
  // The view must itself be a bend section; its parent and definition group come from its record,
  // and the results are sheet coordinates.
  if (!r || r->type != kTypeBend) return 1;
  return GetBendSecDefPts(r->base, r->grp7, 0, start, dir, rec, count, pts, nullptr);
}

int GetDetDefPts(int parent, int group, int raw, int* count, JsPoint** pts, int* hasRef) {
  Out out(count, pts);
  if (!count || !pts || !hasRef) return DbErrLog(kDbErrNullArg, "GetDetDefPts");
  *hasRef = 0;
  JsObjHandle ph;
  // The parent only has to be a readable view; nothing from its record is used.
  if (!Parent(parent, &ph)) return 1;
  const std::vector<int> m = Members(group);
  if (m.empty()) return 1;
  std::vector<JsPoint> all;
  for (size_t k = 0; k < m.size(); ++k) {
    JsSmrtpntData d;
    JsPoint stored{};
    if (!Smart(m[k], &d, &stored)) return 1;
    // Non-zero raw gives the evaluated point with its z, zero the location stored in the record.
    all.push_back(raw ? JsPoint{d.p[0], d.p[1], d.p[2]} : stored);
    // Only the second member decides the reference flag.
    if (k == 1 && d.count > 0) *hasRef = 1;
  }
  return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
}

// Member 0 is a number holding the line's offset, 1 and 2 span the line, and 3 and 4 are the
// reference points. Optional ones follow: 5 and 6 a picked point and a side number, 7 the point
// for the middle arrow. The three arrow points are found by projecting onto the shifted line.
int CdView3GetPrjArwPts(JsObjHandle* view, int sideFlag, JsPoint arrow[3], JsPoint dirs[2], JsPoint refs[2]) {
  if (!view || !arrow || !dirs || !refs) return DbErrLog(kDbErrNullArg, "CdView3GetPrjArwPts");
  for (int k = 0; k < 3; ++k) arrow[k] = JsPoint{};
  dirs[0] = dirs[1] = refs[0] = refs[1] = JsPoint{};
  const JsView3* r = CdView3Rec(view, 1);
  if (!r || r->type != kTypeAux) return 1;
  const JsView3 v = *r;
  JsObjHandle ph;
  const JsView3* par = Parent(v.base, &ph);
  const std::vector<int> m = Members(v.obj820);
  if (!par || static_cast<int>(m.size()) < kCdV3PrjArwMin) return 1;
  const JsPoint origin{par->origin[0], par->origin[1], 0.0};
  JsObjHandle nh{m[0], nullptr, 0};
  int sub = 0;
  double offset = 0.0;
  JsSmrtpntData d1, d2;
  if (CdNumInq(&nh, &sub, &offset) != 0 || !Smart(m[1], &d1) || !Smart(m[2], &d2)) return 1;
  JsPoint line[2] = {P(d1), P(d2)};
  int side = 0;
  // The parent's origin decides the side for now; a picked point overrides it below.
  if (CdSectGetArrowDir(2, line, &origin, &side, dirs) != 0) return 1;
  if (m.size() > 6) {
    JsObjHandle sh{m[6], nullptr, 0};
    double sv = 0.0;
    JsPoint pick{};
    if (CdNumInq(&sh, &sub, &sv) != 0 || !AnyPt(m[5], &pick) || CdSectGetArrowDir(2, line, &pick, &side, dirs) != 0)
      return 1;
    const int want = sideFlag ? 1 : 2;  // a value out of range is no side
    // The magnitude test comes first because converting a huge value or a NaN to int is undefined;
    // such values count as a mismatch. With sideFlag set, a stored 1 keeps the directions and a
    // stored 2 reverses both.
    if (!(std::fabs(sv) < 1e9) || static_cast<int>(sv + 0.5) != want)
      for (int k = 0; k < 2; ++k) dirs[k] = JsPoint{-dirs[k].x, -dirs[k].y, 0.0};
  }
  // Must come after the side is settled, as the shift runs against dirs[0]: offset 5 with
  // direction (0, 1) lowers the line by 5.
  for (JsPoint& p : line) p = {p.x - offset * dirs[0].x, p.y - offset * dirs[0].y, 0.0};
  JsPoint q[3];
  if (!AnyPt(m[3], &q[0]) || !AnyPt(m[4], &q[1])) return 1;
  if (m.size() > 7) {
    if (!AnyPt(m[7], &q[2])) return 1;
  } else {
    // Without a member 7 the middle arrow belongs halfway between the two reference points.
    q[2] = {0.5 * (q[0].x + q[1].x), 0.5 * (q[0].y + q[1].y), 0.0};
  }
  refs[0] = q[0], refs[1] = q[1];
  const double a[2] = {line[0].x, line[0].y}, b[2] = {line[1].x, line[1].y};
  // refs keep the points as read, while arrow gets their feet on the shifted line.
  for (int k = 0; k < 3; ++k) {
    const double p[2] = {q[k].x, q[k].y};
    double f[2] = {0.0, 0.0};
    if (PrjPt2Line2D(a, b, p, f, nullptr, nullptr) != 0) return 1;
    arrow[k] = {f[0], f[1], 0.0};
  }
  return 0;
}

int CdView3DtlDragPts(JsObjHandle* view, int viewCoords, int* count, JsPoint** pts) {
  Out out(count, pts);
  if (!view || !count || !pts) return DbErrLog(kDbErrNullArg, "CdView3DtlDragPts");
  // The vectors below can throw when memory runs out; the exception is turned into a return code
  // here instead of leaving the function.
  try {
    ActiveSlotScope drawing(kDrawingSlot);
    const JsView3* r = drawing.status() == 0 ? CdView3Rec(view, 1) : nullptr;
    if (!r || r->type != kTypeDetail || r->base < 1 || r->bndKind < 1 || r->bndKind > 3) return 1;
    const JsView3 v = *r;
    JsObjHandle base{v.base, nullptr, 0};
    const JsView3* b = CdView3Rec(&base, 1);
    JsPoint c{};
    if (!b || CdView3DtlBndCtr(view, &c) != 0) return 1;
    const double s = b->scale, o[2] = {b->origin[0], b->origin[1]};
    // The boundary in the parent's coordinates: four corners in order around a rectangle, the
    // centre of a circle, or the points of the definition group.
    std::vector<JsPoint> bnd;
    if (v.bndKind == 1) {
      bnd = {{v.rect[0], v.rect[2], 0.0},
             {v.rect[1], v.rect[2], 0.0},
             {v.rect[1], v.rect[3], 0.0},
             {v.rect[0], v.rect[3], 0.0}};
    } else if (v.bndKind == 2) {
      bnd = {{v.circCenter[0], v.circCenter[1], 0.0}};
    } else {
      for (int m : Members(v.defGrp)) {
        JsObjHandle h{m, nullptr, 0};
        double xyz[3];
        if (CdPnt3InqXyz(&h, xyz) != 0) return 1;
        bnd.push_back({xyz[0], xyz[1], xyz[2]});
      }
    }
    // On a broken parent the points are moved to where the breaks put them, before any scaling to
    // the sheet. The boundary and the centre go in separate calls because a rectangle uses group 0
    // and the centre 1.
    if (CdV3HasBrk(&base) == 1) {
      const int group = v.bndKind == 1 ? 0 : 1;
      if (CdV3Pnt3RelatLoc(&base, group, 0, kCdV3RelatAll, 1, static_cast<int>(bnd.size()), bnd.data(), nullptr) != 0 ||
          CdV3Pnt3RelatLoc(&base, 1, 0, kCdV3RelatAll, 1, 1, &c, nullptr) != 0)
        return 1;
    }
    // The centre comes first, so a rectangle yields five points and a circle two.
    std::vector<JsPoint> all{c};
    all.insert(all.end(), bnd.begin(), bnd.end());
    // These points start out in view coordinates, so here the sheet is the converted case: 3 at
    // scale 2 with origin 10 becomes 16.
    if (!viewCoords)
      for (JsPoint& p : all) p.x = p.x * s + o[0], p.y = p.y * s + o[1];
    return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
  } catch (...) {
    return DbErrCaught("CdView3DtlDragPts");
  }
}

// Gets the definition points for the view's type, moves section points to where the parent's
// breaks draw them, and appends one arrow point for each end. Auxiliary and detail views return
// early with their own points.
int CdView3GetDefDragPts(JsObjHandle* view, JsPoint* drag, int* count, int* n1, JsPoint** pts, int* flag,
                         JsListObj* idx) {
  Out out(count, pts);
  if (!view || !drag || !count || !n1 || !pts || !flag) return DbErrLog(kDbErrNullArg, "CdView3GetDefDragPts");
  *flag = 1;
  *drag = JsPoint{};
  *n1 = 0;
  std::vector<int32_t> had;
  if (idx) {
    // The incoming indices are saved before the list is emptied, because it is rebuilt in place at
    // the end. A failing return in between leaves it empty.
    had.assign(static_cast<const int32_t*>(idx->data), static_cast<const int32_t*>(idx->data) + idx->count);
    idx->count = 0;
  }
  const JsView3* r = CdView3Rec(view, 1);
  if (!r || r->base <= 0) return 1;
  const JsView3 v = *r;
  const bool flip = v.side == 1;
  const double k1 = ArrowK(v.arrowSize1, v.arrowLen1, v.arrowType1, false);
  // With a shared arrow the second end takes the size, length and type of the first.
  const double k2s = v.sameArrow ? v.arrowSize1 : v.arrowSize2, k2l = v.sameArrow ? v.arrowLen1 : v.arrowLen2;
  const int t2 = v.sameArrow ? v.arrowType1 : v.arrowType2;
  std::vector<JsPoint> all;
  JsPoint t1{}, t2dir{};
  int n = 0;
  JsPoint* p = nullptr;
  switch (v.type) {
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect35: {
      JsPoint dir{};
      if (GetSectDefPts(v.name2[0] != 0, v.base, v.grp7, 0, drag, &dir, &n, &p) != 0) return 1;
      all = Take(n, p);
      t1 = t2dir = Left(dir, flip);
      break;
    }
    case kTypeBend: {
      JsPoint dir{};
      JsV3BendSect rec{};
      if (CdView3GetBendSecDefPts(view, drag, &dir, &rec, &n, &p) != 0) return 1;
      all = Take(n, p);
      t1 = Left(dir, flip);
      t2dir = Left(rec.dir, !flip);
      break;
    }
    case kTypeAligned: {
      JsPoint d1{}, d2{};
      int first = 0;
      if (GetAlnSectDefPts(v.base, v.grp7, 0, drag, &d1, &d2, &first, &n, &p) != 0) return 1;
      all = Take(n, p);
      // The first arm needs a segment of its own and the second at least one more point.
      if (all.size() < 3 || first < 2) return 1;
      *n1 = first;
      t1 = Left(d1, flip);
      t2dir = Left(d2, !flip);
      break;
    }
    case kTypeAux: {
      JsPoint a[3], d[2], refs[2];
      if (CdView3GetPrjArwPts(view, v.side == 1, a, d, refs) != 0) return 1;
      // Auxiliary views turn the offset round for format 3, section lines for formats 2 and 4
      // (below).
      const double e1 = v.arrowFormat == 3 ? -(v.arrowSize1 + v.arrowLen1) : k1;
      const double e2 = v.sameArrow          ? e1
                        : v.arrowFormat == 3 ? -(v.arrowSize2 + v.arrowLen2)
                                             : ArrowK(v.arrowSize2, v.arrowLen2, v.arrowType2, false);
      // The middle point shares the first arrow's offset and direction.
      all = {{a[0].x + e1 * d[0].x, a[0].y + e1 * d[0].y, 0.0},
             {a[1].x + e2 * d[1].x, a[1].y + e2 * d[1].y, 0.0},
             {a[2].x + e1 * d[0].x, a[2].y + e1 * d[0].y, 0.0}};
      *n1 = 3;
      return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
    }
    case kTypeDetail:
      if (CdView3DtlDragPts(view, 0, count, pts) != 0) return 1;
      *n1 = *count;
      return 0;
    default: return 1;
  }
  if (all.size() < 2) return 1;
  // drag rides along at the end of the list so that it gets the same break mapping, and is taken
  // off again afterwards.
  all.push_back(*drag);
  // The section line lies on the parent: its points where the parent's
  // breaks draw them.
  JsObjHandle parent{v.base, nullptr, 0};
  if (CdV3Pnt3RelatLoc(&parent, 1, 0, kCdV3RelatAll, 0, static_cast<int>(all.size()), all.data(), nullptr) != 0)
    return 1;
  *drag = all.back();
  all.pop_back();
  // These two types offer only the ends of the line. The cut comes before the count and the last
  // index are taken, so both refer to the shortened list.
  if (v.type == kCdV3TypeSect35 || v.type == kTypeBend) all = {all.front(), all.back()};
  // An aligned section has already set its first-arm count, which must survive; the others report
  // all line points, without the arrow points.
  if (*n1 == 0) *n1 = static_cast<int>(all.size());
  const bool neg = v.arrowFormat == 2 || v.arrowFormat == 4;
  const double a1 = ArrowK(v.arrowSize1, v.arrowLen1, v.arrowType1, neg), a2 = ArrowK(k2s, k2l, t2, neg);
  const JsPoint a = all.front(), b = all.back();
  // Fixed before the arrow points are added: with four line points last is 3, and the arrows land
  // at 4 and 5.
  const int last = static_cast<int>(all.size()) - 1;
  all.push_back({a.x + a1 * t1.x, a.y + a1 * t1.y, 0.0});
  all.push_back({b.x + a2 * t2dir.x, b.y + a2 * t2dir.y, 0.0});
  if (idx)
    for (int32_t h : had) {
      // Selecting an end of the line also selects its arrow point. With four line points, {0, 1,
      // 3} becomes {0, 4, 1, 3, 5}; inner points bring nothing along.
      const int32_t add = h == 0 ? last + 1 : h == last ? last + 2 : -1;
      if (JkListIns(idx, idx->count, &h) != 0 || (add >= 0 && JkListIns(idx, idx->count, &add) != 0))
        return out.Fail(1);
    }
  return Give(all, count, pts) != 0 ? out.Fail(1) : 0;
}
