#pragma once
// Internal: what the leader builders of labels and feature control frames
// share: the layout of their point lists (main leader, further leaders,
// extension points, one entry per further leader), the fields they change
// for one evaluation and the element slots they fill.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dimcalc/DmTextInfo.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

namespace dmldr {

// A stored count as a whole number; -1 for one that is not a number or
// lies outside what an int holds.
inline int Whole(double v) {
  if (!std::isfinite(v) || v < -1e9 || v > 1e9) return -1;
  return static_cast<int>(std::trunc(v));
}

// What a leader builder changes of the attribute record, put back on every
// exit.
struct AttrRestore {
  JsDimAttr* attr;
  int32_t bent, trm1, trm2;
  double bentLen;
  explicit AttrRestore(JsDimAttr* a)
      : attr(a), bent(a->bentLeader), trm1(a->suppTrm1), trm2(a->suppTrm2), bentLen(a->bentLen) {}
  ~AttrRestore() {
    attr->bentLeader = bent;
    attr->suppTrm1 = trm1;
    attr->suppTrm2 = trm2;
    attr->bentLen = bentLen;
  }
  AttrRestore(const AttrRestore&) = delete;
  AttrRestore& operator=(const AttrRestore&) = delete;
};

// The layout of a point list of n entries: m main-leader vertices, the
// further leaders' vertices (counts), k2 extension points, then k1 entries
// (x the start vertex, y the count).
struct Layout {
  int n = 0, k1 = 0, k2 = 0, m = 0, sum = 0;
  std::vector<int> starts, counts;
};

// The layout of the record's points with k1 (the first angle-and-radius
// field, whole) further leaders and k2 extension points; false when a
// count is below 0, the counts leave no main-leader vertex or a start
// index lies off the main leader.
inline bool LayoutOf(const JsDimTextPlace& tp, int k2, Layout* l) {
  if (tp.points.kind != kDmVLPoint2 || (tp.points.count > 0 && !tp.points.data)) return false;
  l->n = tp.points.count;
  l->k1 = Whole(tp.ang[0]);
  l->k2 = k2;
  if (l->k1 < 0 || k2 < 0 || l->k1 > l->n - k2) return false;
  const int room = l->n - l->k1 - k2;
  const auto* p = static_cast<const JsPoint2*>(tp.points.data);
  long sum = 0;
  for (int i = 0; i < l->k1; ++i) {
    const JsPoint2& e = p[l->n - l->k1 + i];
    const int s = Whole(e.u), c = Whole(e.v);
    if (c < 0 || s < 0) return false;
    l->starts.push_back(s);
    l->counts.push_back(c);
    sum += c;
  }
  if (sum >= room) return false;
  l->sum = static_cast<int>(sum);
  l->m = room - l->sum;
  if (l->m < 1) return false;
  return std::all_of(l->starts.begin(), l->starts.end(), [&](int s) { return s <= l->m - 1; });
}

// The work record's element slots.
struct Kit {
  JsDimAttr* attr = nullptr;
  JsDimWork* w = nullptr;
  Layout l;
  const JsPoint2* pts = nullptr;

  JsDmLine* Line(int k) const { return static_cast<JsDmLine*>(w->lines.data) + k; }
  JsDmPline* Pl(int k) const { return static_cast<JsDmPline*>(w->leaders.data) + k; }
  JsDmTerm* Term(int k) const { return static_cast<JsDmTerm*>(w->terms.data) + k; }
  JsPoint2* PlPts(int k) const { return static_cast<JsPoint2*>(Pl(k)->points.data); }

  // Polyline k through the points, shown and open; 1 (logged) when its
  // point list cannot be made.
  int SetPl(int k, const std::vector<JsPoint2>& p, const char* op) const {
    JsDmPline* pl = Pl(k);
    dmVLFree(&pl->points);
    if (dmVLAlloc(kDmVLPoint2, static_cast<int>(p.size()), &pl->points) != 0) return DimenErrLog(kDimenErrNoMemory, op);
    pl->points.count = static_cast<int>(p.size());
    std::copy(p.begin(), p.end(), PlPts(k));
    pl->visible = kDmElemShown;
    pl->closed = 0;
    pl->filled = 0;
    return 0;
  }
  void SetLine(int k, const JsPoint2& a, const JsPoint2& b) const {
    JsDmLine* ln = Line(k);
    ln->words[kDmLineFlag] = kDmElemShown;
    ln->x1 = a.u, ln->y1 = a.v, ln->x2 = b.u, ln->y2 = b.v;
  }
  // Critical point k (skipped past the list's end).
  void SetCrit(int k, uint8_t code, int index, int flag, const JsPoint2& p) const {
    if (k < 0 || k >= w->crits.count) return;
    JsDmCritPnt& cp = static_cast<JsDmCritPnt*>(w->crits.data)[k];
    cp.visible = kDmElemShown;
    cp.code = code;
    cp.index = index;
    cp.flag = flag;
    cp.x = p.u, cp.y = p.v;
  }
  // One critical point per inner vertex of a shown polyline k, from *slot
  // on, indices counted on from *index.
  void Vertices(int k, uint8_t code, int* slot, int* index) const {
    const JsDmPline* pl = Pl(k);
    if (pl->visible != kDmElemShown) return;
    for (int j = 1; j + 1 < pl->points.count; ++j) SetCrit((*slot)++, code, (*index)++, 1, PlPts(k)[j]);
  }
};

}  // namespace dmldr
