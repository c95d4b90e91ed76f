// The hit test of an evaluated dimension: elements drawn one at a time as
// temporary display objects and asked the display layer's pick, the first
// hit's nearest point and parameter, and its translation into an item.
#include "dimcalc/DmHitCop.h"

#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmPickTran.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "disp/DispPubVars.h"
#include "geom/GeomPntDir.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdWiInput.h"

namespace {

// Finds which element of an evaluated dimension the pick aperture touches by drawing elements one
// at a time and asking the display layer about each. dmHitCopious puts one header record into a
// work stream and hands the output record's lists in turn to HitList, which walks the groups and
// calls dmHitCopElem per element. That function appends the element through Write, makes a
// temporary object of the stream, sends it the pick message and, on a hit, lets Nearest refine the
// point. Global and shared state (active bin, message method, aperture, dimension type,
// attributes) is borrowed along the way and put back afterwards.
constexpr int kPickHit = 99999;
constexpr int kWorkWords = 200;
constexpr double kTiny = 1e-12;
constexpr float kDragWiden = 3.0f;  // the aperture's widening on each side for the grips during a drag

// Values below 1e-12, so also small negative rounding residues, snap to exactly 0.
double Clamp01(double t) { return t < kTiny ? 0.0 : t > 1.0 ? 1.0 : t; }

// Writes the element with its writer; false when it wrote nothing.
bool Write(void* e, int kind, JsDmCopBuf* b) {
  // A writer may succeed without adding a record, so the record count decides as well as the
  // return code; otherwise a stream holding just the header would be picked.
  const int before = b->records;
  int rc = 1;
  switch (kind) {
    case kDmHitCrit: rc = dmCopPoint(static_cast<JsDmCritPnt*>(e), b); break;
    case kDmHitLine:
    case kDmHitLine2: rc = dmCopLine(static_cast<JsDmLine*>(e), b); break;
    case kDmHitPline: rc = dmCopPolyline(static_cast<JsDmPline*>(e), b); break;
    case kDmHitCircle: rc = dmCopCircle(static_cast<JsDmCircle*>(e), b); break;
    case kDmHitArc: rc = dmCopArc(static_cast<JsDmArc*>(e), b); break;
    case kDmHitTerm: rc = dmCopTerm(static_cast<JsDmTerm*>(e), b); break;
    case kDmHitText: rc = dmCopTextBndl(static_cast<JsDimTextBndl*>(e), 0, b); break;
    default: break;
  }
  return rc == 0 && b->records > before;
}

// The nearest point on a hit element and its parameter.
void Nearest(void* e, int kind, const double p[2], double q[2], double* t) {
  // The caller presets q to the pick point and t to 0. Kinds without a case here, such as
  // terminators and text, and filled shapes return with those presets.
  switch (kind) {
    case kDmHitCrit: {
      const auto* c = static_cast<const JsDmCritPnt*>(e);
      q[0] = c->x;
      q[1] = c->y;
      *t = c->index;
      return;
    }
    case kDmHitLine:
    case kDmHitLine2: {
      const auto* l = static_cast<const JsDmLine*>(e);
      const double a[2] = {l->x1, l->y1}, b[2] = {l->x2, l->y2};
      double d = 0;
      if (PrjPt2Line2D(a, b, p, q, t, &d) == 0) *t = Clamp01(*t);
      return;
    }
    case kDmHitPline: {
      const auto* pl = static_cast<const JsDmPline*>(e);
      // The count is capped by the capacity so that no point beyond the allocated ones is read.
      const int n = pl->points.count < pl->points.capacity ? pl->points.count : pl->points.capacity;
      const auto* pts = static_cast<const JsPoint2*>(pl->points.data);
      if (pl->filled || !pts || n < 2) return;
      // A closed polyline has one segment more, from the last point back to the first, which the
      // modulo below provides.
      const int segs = pl->closed ? n : n - 1;
      double best = 1e300;
      for (int i = 0; i < segs; ++i) {
        const JsPoint2& a = pts[i];
        const JsPoint2& b = pts[(i + 1) % n];
        const double dx = b.u - a.u, dy = b.v - a.v, len2 = dx * dx + dy * dy;
        // Projects p on the segment, limited to its ends; a zero-length segment gives 0 and avoids
        // the division. With a = (0, 0), b = (10, 0), p = (4, 3), f is 40 / 100 = 0.4, the foot
        // (4, 0) and the distance 3; as segment 2 this gives parameter 2.4.
        const double f = len2 > 0 ? Clamp01(((p[0] - a.u) * dx + (p[1] - a.v) * dy) / len2) : 0.0;
        const double fx = a.u + f * dx, fy = a.v + f * dy;
        const double d = std::hypot(p[0] - fx, p[1] - fy);
        // The strict comparison lets the earlier segment win a tie, for instance at a shared
        // corner.
        if (d < best) {
          best = d;
          q[0] = fx;
          q[1] = fy;
          *t = i + f;
        }
        if (best <= kTiny) break;
      }
      return;
    }
    case kDmHitCircle:
    case kDmHitArc: {
      double cx, cy, r, s = 0, en = 0;
      bool arc = kind == kDmHitArc;
      if (arc) {
        const auto* a = static_cast<const JsDmArc*>(e);
        cx = a->cx, cy = a->cy, r = a->radius, s = a->start, en = a->end;
      } else {
        const auto* c = static_cast<const JsDmCircle*>(e);
        if (c->filled) return;
        cx = c->cx, cy = c->cy, r = c->radius;
      }
      double ang = std::atan2(p[1] - cy, p[0] - cx);
      if (arc) {
        // The nearest point of the arc from start to end (counter-clockwise).
        const double twoPi = 2 * std::acos(-1.0);
        // The counter-clockwise sweep, brought into (0, 2 pi]. From 350 to 10 degrees the
        // difference of -340 becomes 20; equal angles become a full turn, which also keeps the
        // division by span below valid.
        double span = std::fmod(en - s, twoPi);
        if (span <= 0) span += twoPi;
        double off = std::fmod(ang - s, twoPi);
        if (off < 0) off += twoPi;
        // Past the end, the closer end wins. With a sweep of 90 degrees, an offset of 200 is 110
        // past the end and 160 before the start, so it becomes 90; an offset of 300 becomes 0.
        if (off > span) off = off - span < twoPi - off ? span : 0.0;
        ang = s + off;
        *t = Clamp01(off / span);
      } else {
        const double twoPi = 2 * std::acos(-1.0);
        *t = Clamp01((ang < 0 ? ang + twoPi : ang) / twoPi);
      }
      q[0] = cx + r * std::cos(ang);
      q[1] = cy + r * std::sin(ang);
      return;
    }
    default: return;
  }
}

// The first element of a list hit, in group g (0 every group).
bool HitList(JsObjMsg* msg, JsDimVList& l, int kind, int g, JsDmCopBuf* work, int* grp, int* idx, int* code,
             double pt[2], float* par) {
  const int size = dmVLElemSize(l.kind);
  if (!l.data || size <= 0) return false;
  const int n = l.count < l.capacity ? l.count : l.capacity;
  int group = 1, inGroup = 0;
  for (int i = 0; i < n; ++i) {
    // A group-end entry separates groups and is never tested. In the list A, B, end, C, element C
    // has group 2 and index 0; if group 1 was asked for, the walk stops at the marker.
    if (dmVLElemFlag(&l, i) == kDmElemGroupEnd) {
      if (g > 0 && group >= g) break;
      ++group;
      inGroup = 0;
      continue;
    }
    // Counted for each element, hit or not, so the index is the position within the group.
    const int k = inGroup++;
    if (g > 0 && group != g) continue;
    void* e = static_cast<char*>(l.data) + static_cast<size_t>(i) * size;
    if (dmHitCopElem(msg, e, kind, work, pt, par) != 1) continue;
    *grp = group;
    if (kind == kDmHitCrit) {
      const auto* c = static_cast<const JsDmCritPnt*>(e);
      *code = c->code;
      *idx = c->index;
    } else {
      *code = kind;
      *idx = k;
    }
    return true;
  }
  return false;
}

}  // namespace

int dmHitCopElem(JsObjMsg* msg, void* elem, int kind, JsDmCopBuf* work, double point[2], float* param) {
  if (!msg || !elem || !work || !point || !param) return 0;
  // These marks let the stream be rolled back at the end, so each element is drawn behind the same
  // leading records.
  const int used = work->used, records = work->records;
  int hit = 0;
  if (Write(elem, kind, work)) {
    // Word 0 carries the record count, so it must be refreshed after Write and before the object
    // is created.
    work->data[0] = static_cast<float>(work->records);
    JsObjDoc* doc = JgOm;
    const int slot = doc ? doc->activeSlot : 0;
    // Switches only when another slot is active and bin 0 exists; the flag makes sure that the
    // active bin is put back only after a successful switch.
    const bool switched = doc && slot != 0 && doc->bins[0] && OmBinSetActive(0) == 0;
    int idx = -1;
    if (CdCop2Create(0, work->used, work->data, &idx) == 0 && idx >= 1) {
      const uint32_t method = msg->method;
      msg->method = kOmMethodPick;
      hit = OmDocObjMsgIdx(JgOm, JgOm ? JgOm->activeBin : nullptr, idx, msg) == kPickHit ? 1 : 0;
      msg->method = method;
      // The object must go before the bin is switched back, since its index belongs to the bin
      // active now.
      OmDocObjDelIdx(JgOm, JgOm->activeBin, idx);
    }
    if (switched) OmBinSetActive(slot);
    if (hit) {
      // The pick record is reached through the message's first argument; without one the point
      // starts at (0, 0).
      const auto* rec = reinterpret_cast<const JsPickRec*>(msg->arg1);
      const double p[2] = {rec ? rec->pnt[0] : 0.0, rec ? rec->pnt[1] : 0.0};
      double q[2] = {p[0], p[1]}, t = 0;
      Nearest(elem, kind, p, q, &t);
      point[0] = q[0];
      point[1] = q[1];
      *param = static_cast<float>(t);
    }
  }
  work->used = used;
  work->records = records;
  return hit;
}

int dmHitCopious(JsObjMsg* msg, JsDimOut* out, JsDimInfo* info, JsDimAttr* attr, int filter, int* kind, int* group,
                 int* index, int* hit, double point[2], float* param) {
  constexpr const char* kOp = "dmHitCopious";
  if (!msg || !out || !info || !attr || !kind || !group || !index || !hit || !point || !param) {
    DimenErrLog(kDimenErrNullArg, kOp);
    return 0;
  }
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  float aperture[4] = {};
  if (dv) std::memcpy(aperture, dv->pickRect, sizeof aperture);
  JsDmCopBuf work{};
  if (dmCopReserve(kWorkWords, &work) != 0) return 0;
  work.data[work.used++] = static_cast<float>(kDmCopHeader);
  work.data[work.used++] = static_cast<float>(out->layer);
  ++work.records;
  const int g = *group > 0 ? *group : 0;
  int grp = 0, idx = 0, code = 0;
  double pt[2] = {0, 0};
  float par = 0;
  bool found = false;
  auto want = [&](int k) { return filter == -1 || filter == k; };
  if (want(kDmHitCrit)) {
    // While a drag may pick, the grips are found from farther off.
    if (dv && JgInDragOk) {
      // Entries 0 and 2 go down and 1 and 3 go up, so a range of 10 to 16 becomes 7 to 19. The
      // saved aperture returns right after this list, and the other kinds are tested at normal
      // size.
      dv->pickRect[0] -= kDragWiden;
      dv->pickRect[1] += kDragWiden;
      dv->pickRect[2] -= kDragWiden;
      dv->pickRect[3] += kDragWiden;
    }
    found = HitList(msg, out->crits, kDmHitCrit, g, &work, &grp, &idx, &code, pt, &par);
    if (dv) std::memcpy(dv->pickRect, aperture, sizeof aperture);
  }
  if (!found && want(kDmHitText)) {
    YeDimenPubVars* pub = nullptr;
    // If the dimension variables cannot be had, the text is still tested, just without setting the
    // current type.
    try {
      pub = &YeDimenPubVars::get(JgOm);
    } catch (...) {
      pub = nullptr;
    }
    const int savedType = pub ? pub->curDimType : 0;
    const JsDimAttr savedAttr = JgCdDimAttr;
    if (pub) pub->curDimType = info->type;
    JgCdDimAttr = *attr;
    found = HitList(msg, out->texts, kDmHitText, g, &work, &grp, &idx, &code, pt, &par);
    JgCdDimAttr = savedAttr;
    if (pub) pub->curDimType = savedType;
  }
  struct {
    int kind;
    JsDimVList* list;
  } const order[] = {{kDmHitTerm, &out->terms}, {kDmHitPline, &out->leaders}, {kDmHitCircle, &out->shapes},
                     {kDmHitLine, &out->lines}, {kDmHitArc, &out->arcs},      {kDmHitLine2, &out->ctrLines}};
  for (const auto& o : order)
    if (!found && want(o.kind)) found = HitList(msg, *o.list, o.kind, g, &work, &grp, &idx, &code, pt, &par);
  if (dv) std::memcpy(dv->pickRect, aperture, sizeof aperture);
  JkMemFree(&work.data);
  if (!found) return 0;
  // Translation works on the local results, so a failure here leaves the caller's variables as
  // they were.
  if (dmPickCopiousTran(1, info, attr, out, &code, &grp, &idx, 1, pt, &par) != 0) return 0;
  *kind = code;
  *group = grp;
  *index = idx;
  *hit = 1;
  point[0] = pt[0];
  point[1] = pt[1];
  *param = par;
  return 1;
}
