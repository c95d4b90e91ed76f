// Dimensions in broken drawing views: the points moved through the
// application base's functions, the lines and arcs cut at the breaks, the
// scale of the associated view.
#include "dimcalc/DmBrkView.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdUid.h"
#include "base/ApBase.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimOut.h"
#include "dimeval/YeDimenVars.h"
#include "feature/CdId.h"
#include "feature/CdLblWords.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

// Moves a dimension's points between a broken view's model and displayed coordinates, cuts its
// lines and arcs at the breaks, and reads the scale of its associated view. The moving and cutting
// are done by numbered functions of the application base; when one is not there, the call returns
// 0 and changes nothing. Work on the object model runs with the drawing bin active, since views
// are recognised by their class in the active bin. Point references come from the label words by
// dimension type, and cut curves pass through an owning list before the pieces overwrite the
// caller's elements. The two hooks below decide whether a view counts as broken.
JsDmBrkViewCalls JgDmBrkViewCalls{};

namespace {

using Halvern::Tarvo::Db::ActiveBinKeepScope;

constexpr int kClassView = 87;     // drawing view
constexpr int kClassDim = 77;      // dimension
constexpr int kClassDatum = 84;    // dimension datum
constexpr int kDrawingBin = 4;     // the drawing bin
constexpr int kLabelMarker = -77;  // first word of a label record

// The drawing bin active for the scope, the previous one back after it.
class DrawingBinScope {
 public:
  // The member keep_ is constructed before this body runs, so it sees the caller's bin before the
  // switch to the drawing bin.
  DrawingBinScope() {
    OmBinSetActive(kDrawingBin);
    JgOmActiveVBOFile = -1;
  }

 private:
  ActiveBinKeepScope keep_;
};

template <class F>
F* BaseFn(int number) {
  // Yields null when the base has no function under that number; callers take that as nothing to
  // do, not as an error.
  return ApBaseCast<F>(ApBaseGetFunction(ApBase(number)));
}

// Looks in whichever bin is active, so the drawing bin has to be active first; index 0, a negative
// index or a null JgOm gives false.
bool IsView(int index) { return index > 0 && JgOm && OmBinObjClassIdx(JgOm->activeBin, index) == kClassView; }

// The references of the label words: r(i) the first word of pair i, b0
// the second word of the first pair.
struct Refs {
  const JsDimInfo& info;
  int count;
  // Borrowed array of count entries, preset to -1 by the caller; an entry that Set does not reach
  // keeps -1, meaning no reference.
  int* refs;
  int n() const { return info.labels ? info.labelCount : 0; }
  // Entry e from label word w, when both exist.
  void Set(int e, int w) const {
    // An entry or word out of range is skipped silently, so Fill may name entries that a dimension
    // with fewer points lacks.
    if (e >= 0 && e < count && w >= 0 && w < n()) refs[e] = info.labels[w];
  }
  void R(int e, int i) const { Set(e, 2 * i); }
  void B0(int e) const { Set(e, 1); }
};

bool OneOf(int t, std::initializer_list<int> set) {
  for (int v : set)
    if (v == t) return true;
  return false;
}

// The layout of the label words depends on the type. Pair i starts at word 2 * i, and m is the
// index of the last member. Each branch tests the word count first, so a record that is too short
// leaves its entries at -1.
void Fill(const Refs& r, int type, int members, const JsPerDmAttr& first, int setMembers) {
  const int n = r.n();
  const int m = members - 1;
  if (OneOf(type, {1, 5, 9, 13})) {
    if (n < 4) {
      for (int i = 0; i < n; ++i) r.Set(i, i);
    } else {
      r.R(0, 0);
      r.R(1, 1);
    }
  } else if (OneOf(type, {2, 6, 10, 14})) {
    // With 3 members m is 2: at least 7 words are needed, entry 0 takes word 0 and entry 1 takes
    // word 6. The next branch takes words 4 and 6 instead.
    if (n >= 2 * m + 3) r.R(0, 0), r.R(1, m + 1);
  } else if (OneOf(type, {3, 7, 11, 15})) {
    if (n >= 2 * m + 3) r.R(0, m), r.R(1, m + 1);
  } else if (OneOf(type, {4, 8, 12, 16, 88})) {
    if (n >= 2 * m + 1) r.R(0, 0), r.R(1, m);
  } else if (type == 17) {
    if (n > 4) r.R(0, 0), r.R(1, 1), r.R(2, 2), r.R(3, 2);
  } else if (type == 21 || type == 25) {
    if (n > 1) r.R(0, 0), r.R(1, 0), r.B0(2), r.B0(3);
  } else if (OneOf(type, {26, 27, 28, 29, 30, 52, 56, 80, 83})) {
    if (n > 0) r.R(0, 0), r.R(1, 0);
  } else if (type == 48) {
    // Entries 2 and 3 are deliberately not set here and stay -1; 4 and 5 share the second word of
    // the first pair.
    if (n > 1) r.R(0, 0), r.R(1, 0), r.B0(4), r.B0(5);
  } else if (type == 74) {
    if (n > 5) r.R(0, 0), r.R(1, 1), r.R(2, 2);
  } else if (type == 79) {
    // A set of two or more members with a single point takes the pair of the last member;
    // otherwise each point takes the pair of its own index.
    if (setMembers >= 2 && r.count == 1) {
      if (2 * m < n) r.R(0, m);
    } else if (n >= 2 * r.count) {
      for (int i = 0; i < r.count; ++i) r.R(i, i);
    }
  } else if (type == 86) {
    // A radius of exactly -1.0 in the first member selects the two-pair layout of the last branch;
    // any other value reads both words of the first pair.
    if (first.radius != -1.0) {
      if (n > 1 && r.count == 2)
        r.R(0, 0), r.B0(1);
      else if (n > 1)
        r.R(0, 0), r.R(1, 0), r.B0(2), r.B0(3);
    } else if (n > 3) {
      r.R(0, 0), r.R(1, 1);
    }
  } else if (n > 0) {
    // Types listed in HasRefs but in no branch above end here, with a reference for the first
    // point alone.
    r.R(0, 0);
  }
}

// Gate for dmDimPntRefs: a type missing here gets no array at all. A type given its own branch in
// Fill must be listed here too, or that branch is not reached.
bool HasRefs(int type) {
  return (type >= 1 && type <= 17) ||
         OneOf(type, {21, 25, 26, 27, 28, 29, 30, 48, 52, 56, 74, 79, 80, 83, 86, 88, 31, 35, 39,
                      44, 60, 64, 65, 66, 68, 70, 71, 72, 73, 76, 77, 78, 81, 82, 84, 85, 87});
}

// Moves each point through fn (the references of the points or -1).
template <class Move>
int MovePoints(const JsDimInfo* info, int count, double* pts, bool withRefs, Move move, const char* op) {
  if (!info || (count > 0 && !pts) || count < 0) return DimenErrLog(kDimenErrNullArg, op);
  if (info->refStatus == -1 || count == 0) return 0;
  // Has to precede dmDimViewOf, which tests classes in the active bin; every return below restores
  // the previous bin.
  DrawingBinScope bin;
  const int view = dmDimViewOf(info);
  if (view == 0) return 0;
  // Sized by the caller's count, not by the number of references: surplus references are dropped
  // and points without one keep -1.
  std::vector<int> refs(static_cast<size_t>(count), -1);
  if (withRefs) {
    int n = 0;
    int* got = nullptr;
    if (dmDimPntRefs(info, &n, &got) != 0) return 1;
    for (int i = 0; i < n && i < count; ++i) refs[static_cast<size_t>(i)] = got[i];
    if (got) JkMemFree(reinterpret_cast<void**>(&got));
  }
  for (int i = 0; i < count; ++i) {
    // The move works on a copy, so a function that fails after writing to its argument still
    // leaves the caller's point untouched.
    double p[2] = {pts[2 * i], pts[2 * i + 1]};
    if (move(view, refs[static_cast<size_t>(i)], p) == 0) {
      pts[2 * i] = p[0];
      pts[2 * i + 1] = p[1];
    }
  }
  return 0;
}

}  // namespace

int dmDimViewOf(const JsDimInfo* info) {
  if (!info) return 0;
  if (IsView(info->infoWord)) return info->infoWord;
  // The second candidate counts only when infoWord or the feature link is positive; a dimension
  // with neither yields 0 even if hostObj is a view.
  if ((info->infoWord > 0 || info->ftrLink > 0) && IsView(info->hostObj)) return info->hostObj;
  return 0;
}

int dmDimPntRefs(const JsDimInfo* info, int* count, int** refs) {
  constexpr const char* kOp = "dmDimPntRefs";
  if (!info || !count || !refs) return DimenErrLog(kDimenErrNullArg, kOp);
  *count = 0;
  *refs = nullptr;
  const auto* m = static_cast<const JsPerDmAttr*>(info->members.data);
  if (!m || info->members.count < 1 || info->members.capacity < 1 || !HasRefs(info->type)) return 0;
  // The array is sized by the first member's points, whatever the number of members; a negative
  // count is treated as none.
  const int n = m[0].points.count > 0 ? m[0].points.count : 0;
  if (n == 0) return 0;
  int* a = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &a) != 0 || !a) return DimenErrLog(kDimenErrNoMemory, kOp);
  for (int i = 0; i < n; ++i) a[i] = -1;
  int setMembers = 0;
  // The set's member count matters to type 79 alone, so a throw while reading it falls back to 0
  // rather than failing the call.
  try {
    if (const YeDimenPriVars* pv = dmPriVarsGet(JgOm)) setMembers = pv->members;
  } catch (...) {
    setMembers = 0;
  }
  Fill(Refs{*info, n, a}, info->type, info->members.count, m[0], setMembers);
  *count = n;
  *refs = a;
  return 0;
}

int DmOrgPntInV3(const JsDimInfo* info, int count, double* pts) {
  auto* fn = BaseFn<DmBrkToViewFn>(kDmBrkToView);
  // Without the function the points stay as they are, yet a null info or a negative count is still
  // reported.
  if (!fn) return info && count >= 0 ? 0 : DimenErrLog(kDimenErrNullArg, "DmOrgPntInV3");
  return MovePoints(
      info, count, pts, true, [fn](int view, int ref, double* p) { return fn(view, ref, p); }, "DmOrgPntInV3");
}

int DmRalePntInV3(const JsDimInfo* info, int count, double* pts) {
  auto* fn = BaseFn<DmBrkToModelFn>(kDmBrkToModel);
  if (!fn) return info && count >= 0 ? 0 : DimenErrLog(kDimenErrNullArg, "DmRalePntInV3");
  return MovePoints(
      info, count, pts, false,
      [fn](int view, int, double* p) {
        // The function demands a place for its flag; the value is not used. It gets -1 as
        // reference, hence no reference lookup for this direction.
        int flag = 0;
        return fn(view, 0, -1, p, &flag);
      },
      "DmRalePntInV3");
}

namespace {

// The curves given to the cutter: released, with the list, on every path.
class CurveList {
 public:
  CurveList() { JkListMk(2, static_cast<int>(sizeof(JsNurbCurv*)), 8, 8, 0, &list_); }
  // Frees whatever the list holds at that moment: the curves put in, or the pieces the cutter left
  // in their place.
  ~CurveList() {
    if (!list_) return;
    for (int i = 0; i < list_->count; ++i) {
      JsNurbCurv* c = nullptr;
      if (JkListGet(list_, i, &c) == 0 && c) JkCrvFree(&c);
    }
    JkListDel(&list_);
  }
  // A copy would free the same curves and list a second time.
  CurveList(const CurveList&) = delete;
  CurveList& operator=(const CurveList&) = delete;
  JsListObj* get() const { return list_; }
  // Takes c (freed here when it cannot be added); at the front or the end.
  bool Add(JsNurbCurv* c, bool front) {
    if (!c) return false;
    if (JkListIns(list_, front ? 0 : list_->count, &c) != 0) {
      JkCrvFree(&c);
      return false;
    }
    return true;
  }

 private:
  JsListObj* list_ = nullptr;
};

bool Visible(const JsDimVList& l, int i) {
  if (l.kind == kDmVLLine) return static_cast<const JsDmLine*>(l.data)[i].words[kDmLineFlag] == kDmElemShown;
  return static_cast<const JsDmArc*>(l.data)[i].visible == kDmElemShown;
}

bool AddLine(CurveList& cl, double* box, const JsDmLine& l) {
  const double p[3] = {l.x1, l.y1, 0.0}, q[3] = {l.x2, l.y2, 0.0};
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(1, 2, p, q, JgTolPoint, &c) != 0 || !c) return false;
  // Each curve widens the box, which the caller must have initialised and which the cutter later
  // receives as the extent of all curves.
  JkCrvMrgExtremumBox(c, box);
  return cl.Add(c, false);
}

bool AddArc(CurveList& cl, double* box, const JsDmArc& a, bool front) {
  const double d[5] = {a.radius, a.start, a.end, a.cx, a.cy};
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(23, 2, d, JgTolPoint, &c) != 0 || !c) return false;
  JkCrvMrgExtremumBox(c, box);
  return cl.Add(c, front);
}

// The curves of the visible elements up to the last one.
bool Gather(JsDimVList* list, const JsDimVList* crits, int whole, int last, CurveList& cl, double* box) {
  if (list->kind == kDmVLArc) {
    const auto* a = static_cast<const JsDmArc*>(list->data);
    double mid = 0.0;
    bool first = true;
    for (int i = 0; i <= last; ++i) {
      if (!Visible(*list, i)) continue;
      if (first) mid = (a[i].start + a[i].end) / 2.0;
      // Keeps the arcs in angular order when the whole arc is cut. If the first visible arc runs
      // from 1.0 to 2.0, mid is 1.5: a later arc starting at 0.2 goes to the front, one starting
      // at 2.3 to the end.
      const bool front = whole && !first && a[i].start < mid;
      first = false;
      if (!AddArc(cl, box, a[i], front)) return false;
    }
    return true;
  }
  const auto* l = static_cast<const JsDmLine*>(list->data);
  if (!whole) {
    for (int i = 0; i <= last; ++i)
      if (Visible(*list, i) && !AddLine(cl, box, l[i])) return false;
    return true;
  }
  const auto* e = static_cast<const JsDmCritPnt*>(crits->data);
  // The elements of a whole line alternate between two chains, even slots and odd slots, until the
  // shorter chain ends; after that the longer one is consecutive. With e[0].index 3, e[1].index 6
  // and last 6, the first pass takes 0, 2, 4, 5, 6 and the second 1, 3. Each chain therefore
  // enters the list as one run, which the search for opposite directions after the cut relies on.
  for (int p = 0; p < 2; ++p) {
    const int other = e[1 - p].index, own = e[p].index;
    for (int i = p; i <= last && i <= other;) {
      if (Visible(*list, i) && !AddLine(cl, box, l[i])) return false;
      i += i <= own ? 2 : 1;
    }
  }
  return true;
}

void SetEnd(JsDmCritPnt* c, int index, double x, double y) {
  c->index = index;
  c->x = x;
  c->y = y;
}

}  // namespace

int DmClip(const JsDimInfo* info, JsDimVList* list, JsDimVList* crits, int whole) {
  constexpr const char* kOp = "DmClip";
  if (!info || !list) return DimenErrLog(kDimenErrNullArg, kOp);
  if (list->kind != kDmVLLine && list->kind != kDmVLArc) return DimenErrLog(kDimenErrInternal, kOp);
  if (whole && (!crits || crits->kind != kDmVLCritPoint || !crits->data || crits->count < 2))
    return DimenErrLog(kDimenErrInternal, "DmClip: the ends of the line are missing");
  try {
    if (info->refStatus == -1) return 0;
    auto* cut = BaseFn<DmBrkClipFn>(kDmBrkClip);
    if (!cut) return 0;
    DrawingBinScope bin;
    int view = dmDimViewOf(info);
    if (view == 0) return 0;
    const bool broken = (JgDmBrkViewCalls.hasBrk && JgDmBrkViewCalls.hasBrk(&view) != 0) ||
                        (JgDmBrkViewCalls.oldBrk && JgDmBrkViewCalls.oldBrk(&view) != 0);
    if (!broken) return 0;
    // Bounded by both count and capacity, so a count larger than the storage is not followed; null
    // data gives 0 and the call ends at the test of last.
    const int n = list->data ? (list->count < list->capacity ? list->count : list->capacity) : 0;
    int last = -1;
    for (int i = 0; i < n; ++i)
      if (Visible(*list, i)) last = i;
    if (last < 0) return 0;
    CurveList cl;
    if (!cl.get()) return 1;
    double box[4];
    JkBndBoxInit(2, box);
    // Until the pieces are stored, nothing writes to the caller's elements, so a failure here or
    // in the cutter leaves them as they were.
    if (!Gather(list, crits, whole, last, cl, box)) return 1;
    if (cut(view, cl.get(), box) != 0) return 1;
    // The pieces of the element's own form.
    std::vector<JsCrvPrim> pieces;
    // Pieces recognised as another form than the list's own are dropped; the list can hold just
    // one kind.
    const int want = list->kind == kDmVLLine ? 0 : 2;
    for (int i = 0; i < cl.get()->count; ++i) {
      JsNurbCurv* c = nullptr;
      JsCrvPrim prim{};
      if (JkListGet(cl.get(), i, &c) == 0 && c && JkNrb2CrvPrim(c, &prim) == 0 && prim.kind == want)
        pieces.push_back(prim);
    }
    const int k = static_cast<int>(pieces.size());
    if (k > list->capacity && dmVLAlloc(list->kind, k - list->count, list) != 0) return 1;
    // The look of the first visible element carries over to the pieces.
    const size_t size = static_cast<size_t>(dmVLElemSize(list->kind));
    // The first 12 bytes of an element: for arcs colour, line type and width. They must be read
    // before the memset below wipes the elements.
    int32_t look[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
      if (Visible(*list, i)) {
        std::memcpy(look, static_cast<const char*>(list->data) + size * static_cast<size_t>(i), 12);
        break;
      }
    // Clears the full capacity, so when fewer pieces than old elements come back, none of the old
    // ones survives behind the new count.
    std::memset(list->data, 0, size * static_cast<size_t>(list->capacity));
    auto* e = whole ? static_cast<JsDmCritPnt*>(crits->data) : nullptr;
    if (list->kind == kDmVLLine) {
      auto* l = static_cast<JsDmLine*>(list->data);
      for (int i = 0; i < k; ++i) {
        std::memcpy(l[i].words, look, 12);
        l[i].words[kDmLineFlag] = kDmElemShown;
        l[i].x1 = pieces[i].p0.x;
        l[i].y1 = pieces[i].p0.y;
        l[i].x2 = pieces[i].p1.x;
        l[i].y2 = pieces[i].p1.y;
      }
      if (e && k > 0) {
        const JsDmLine& f = l[0];
        const double dx = f.x2 - f.x1, dy = f.y2 - f.y1;
        int opp = -1;
        // A negative dot product with the first piece marks where the second run begins. With
        // pieces 0 to 2 going right and 3 and 4 going left, opp is 3: e[1] gets index 2 and e[0]
        // index 4, each at the far end of its piece.
        for (int i = 0; i < k && opp < 0; ++i)
          if ((l[i].x2 - l[i].x1) * dx + (l[i].y2 - l[i].y1) * dy < 0.0) opp = i;
        if (opp > 0) SetEnd(&e[1], opp - 1, l[opp - 1].x2, l[opp - 1].y2);
        if (opp == 0) SetEnd(&e[1], 0, l[0].x1, l[0].y1);
        if (opp >= 0) {
          SetEnd(&e[0], k - 1, l[k - 1].x2, l[k - 1].y2);
        } else {
          // One direction throughout: the line begins at the first piece
          // and ends at the last.
          SetEnd(&e[0], 0, l[0].x1, l[0].y1);
          SetEnd(&e[1], k - 1, l[k - 1].x2, l[k - 1].y2);
        }
      }
    } else {
      auto* a = static_cast<JsDmArc*>(list->data);
      for (int i = 0; i < k; ++i) {
        const JsCrvPrim& p = pieces[i];
        // The piece's angles count from its own x direction, the list's from the x axis. With xdir
        // (0, 1), base is pi/2, and a piece from 0 to pi/2 is stored as pi/2 to pi.
        const double base = std::atan2(p.xdir.y, p.xdir.x);
        a[i].color = look[0];
        a[i].lineType = look[1];
        a[i].width = look[2];
        a[i].visible = kDmElemShown;
        a[i].radius = p.radius;
        a[i].start = dmAngNorm(base + p.a0);
        a[i].end = dmAngNorm(base + p.a1);
        a[i].cx = p.centre.x;
        a[i].cy = p.centre.y;
      }
      if (e && k > 0) {
        // Start of the first arc and end of the last; this depends on the ordering done in Gather.
        SetEnd(&e[0], 0, a[0].cx + a[0].radius * std::cos(a[0].start), a[0].cy + a[0].radius * std::sin(a[0].start));
        SetEnd(&e[1], k - 1, a[k - 1].cx + a[k - 1].radius * std::cos(a[k - 1].end),
               a[k - 1].cy + a[k - 1].radius * std::sin(a[k - 1].end));
      }
    }
    list->count = k;
    if (e && k == 0) e[0].visible = e[1].visible = 0;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int DmAssocViewScl(JsObjHandle* obj, double* scale) {
  if (!scale) return DimenErrLog(kDimenErrNullArg, "DmAssocViewScl");
  *scale = 1.0;
  if (!obj) return 1;
  try {
    DrawingBinScope bin;
    // Works on a copy, since a datum's handle is replaced by its parent's and the caller's handle
    // must not change.
    JsObjHandle h = *obj;
    int cls = CdObjClass(kDrawingBin, &h);
    if (cls == kClassDatum) {
      JsObjHandle parent{};
      if (CdObjGetPar(&h, &parent) != 0) return 1;
      h = parent;
      cls = CdObjClass(kDrawingBin, &h);
    }
    if (cls != kClassDim) return 1;
    int id2 = 0, viewIdx = 0, id3 = 0;
    JsUid uid{};
    // The view is the parent of the object found under id 2; without a valid id or parent there is
    // no scale to read.
    if (CdIdGet(h.idx, 2, &id2) != 0 || id2 < 1 || CdObjGetParIdx(id2, &viewIdx) != 0 || viewIdx < 1 ||
        CdObjUid(&h, &uid) != 0)
      return 1;
    // An absent or unreadable object under id 3 is no failure: the check is skipped and the view's
    // scale is read.
    if (CdIdGet(h.idx, 3, &id3) == 0 && id3 > 0) {
      JsObjHandle ref{id3, nullptr, 0};
      if (OmUpdHandle(&ref) == 0 && ref.obj && ref.obj->record && ref.obj->size >= 4) {
        const int* rec = static_cast<const int*>(ref.obj->record);
        int32_t ftr[3] = {0, 0, 0};
        // The label names the feature that placed the dimension; when its three words equal the
        // start of the dimension's own uid, no view scale applies.
        if (rec[0] == kLabelMarker && CdLblFtrUid(rec, ftr) == 0 && std::memcmp(ftr, &uid, sizeof ftr) == 0) return 1;
      }
    }
    // Read into a local, so the result stays 1.0 if the variable cannot be read.
    double s = 1.0;
    if (CdObjVarGetIdx(viewIdx, 2, &s) != 0) return 1;
    *scale = s;
    return 0;
  } catch (...) {
    return DimenErrCaught("DmAssocViewScl");
  }
}
