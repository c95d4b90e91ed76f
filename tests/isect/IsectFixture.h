#pragma once
// An intersection table over two squares of one shell, made with
// IsectTabInit and filled through the typed wrapper: cut edge 0 (a line
// along x = 1) with pre-images 0 (on the first square, same_dir 1) and 1 (on
// the second, -1, range 0.25..1), cut edge 1 (a point at (1, 0, 0)) with
// pre-image 2 (a uv curve on the first square), and intersection records 0
// and 1 at the two ends of pre-image 0. Released with IsectTabDelete.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/JkMem.h"
#include "isect/CutCrvRefine.h"
#include "isect/CutPreImgInit.h"
#include "isect/IsectTabOps.h"
#include "isect/IsectTabAdd.h"
#include "isect/SegmentedCutPreEdge.h"
#include "table/TtShapes.h"

namespace isecttest {

using namespace tttest;

// A record's by-value curve taken over from a made curve.
inline JsNurbCurv Take(JsNurbCurv* c) {
  JsNurbCurv r = *c;
  JkMemFree(&c);
  return r;
}

// The message of the JkException f throws ("" when none).
template <class Fn>
std::string Message(Fn f) {
  try {
    f();
  } catch (const JK::JkException& e) {
    return e.message();
  }
  return "";
}

// What fn writes to the temporary file it is handed.
template <class Fn>
std::string Written(Fn fn) {
  std::FILE* f = std::tmpfile();
  if (!f) return "no file";
  fn(f);
  std::fflush(f);
  std::rewind(f);
  std::string s;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

// An intersection record at pre-image parameter t and other parameter s, at
// uv on the plane z = 0 (pnt = (u, v, 0)), on pre-image pre, against xref.
inline JsCutUvIsect Rec(double t, double s, JsPoint2 uv, int pre, JsXRef2 xref) {
  JsCutUvIsect r{};
  CutUvIsectInit(&r);
  r.t = t;
  r.s = s;
  r.uv = uv;
  r.pnt = {uv.u, uv.v, 0};
  r.preimg_indx = pre;
  r.xref = xref;
  return r;
}

// A pre-image over the uv line a-b on face (made by face splitting: sub 1).
inline JsCutPreImg UvLinePre(JsPoint2 a, JsPoint2 b, JsXRef2 face) {
  JsCutPreImg p{};
  CutPreImgInit(&p);
  p.geom.type = JK_ISECT_GEOM_UVCRV;
  p.geom.sub = 1;
  p.geom.crv = Take(MakeLine2(a, b));
  p.t_range[1] = 1.0;
  p.end_uv[0] = a;
  p.end_uv[1] = b;
  p.face = face;
  return p;
}

// A cut edge along the line a-b of the plane z = 0 (no pre-images yet).
inline JsCutEdge LineCutEdge(JsPoint2 a, JsPoint2 b) {
  JsCutEdge e{};
  CutEdgeInit(&e);
  e.geom.type = JK_ISECT_GEOM_CURVE;
  e.geom.crv = Take(MakeLine3({a.u, a.v, 0}, {b.u, b.v, 0}));
  e.t_range[1] = 1.0;
  e.end_pnt[0] = {a.u, a.v, 0};
  e.end_pnt[1] = {b.u, b.v, 0};
  return e;
}

// A cut edge along the line a-b of the plane z = 0 with one pre-image on
// face (uv = xy); its pre-image's index.
inline int AddLine(YeShapeIsectWrapper& w, JsPoint2 a, JsPoint2 b, JsXRef2 face) {
  JsCutEdge e = LineCutEdge(a, b);
  JsCutPreImg p = UvLinePre(a, b, face);
  const int idx = w.preImgs().size();
  w.AddIsect(e, p);
  return idx;
}

// Appends r to the table and its index to its pre-image's list_isect;
// r's index.
inline int AddRec(YeShapeIsectWrapper& w, const JsCutUvIsect& r) {
  w.isects().append(r);
  const int idx = w.isects().size() - 1;
  AppendInt(w.CutPreImgAt(r.preimg_indx).list_isect, idx);
  return idx;
}

// The locations of a segmented cut pre-edge's intervals, in order.
inline std::vector<int> Locs(const SegmentedCutPreEdge& s) {
  std::vector<int> l;
  for (const CutPreEdgeInterval& i : s.intervals) l.push_back(i.loc);
  return l;
}

// Two squares with a cut line a-b (by default along v = 0.5 from u = -0.5
// to 1.5) with a pre-image on square 0 and, with two, the same uv line on
// square 1 (the plane's uv is xy on both); res for a classification.
struct SquareCut {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsShapeIsectTable tab{};
  JsShapeIsectTable res{};
  explicit SquareCut(bool two = false, JsPoint2 a = {-0.5, 0.5}, JsPoint2 b = {1.5, 0.5}) {
    EXPECT_EQ(IsectTabInit(&tab), 0);
    YeShapeIsectWrapper w(&tab);
    AddLine(w, a, b, {sq.shell, sq.face[0]});
    if (!two) return;
    JsCutPreImg p = UvLinePre(a, b, {sq.shell, sq.face[1]});
    p.cut_edge_indx = 0;
    AppendInt(w.CutEdgeAt(0).list_preimg, w.CutPreImgAppend(p));
  }
  ~SquareCut() {
    EXPECT_EQ(IsectTabDelete(&tab), 0);
    EXPECT_EQ(IsectTabDelete(&res), 0);
  }
  SquareCut(const SquareCut&) = delete;
  SquareCut& operator=(const SquareCut&) = delete;
  // A record on pre-image pre at t (its point on the default line).
  int Record(int pre, double t, JsXRef2 xref, JsPoint2 uv) {
    YeShapeIsectWrapper w(&tab);
    return AddRec(w, Rec(t, 0.5, uv, pre, xref));
  }
  int Record(int pre, double t, JsXRef2 xref) { return Record(pre, t, xref, {2 * t - 0.5, 0.5}); }
  JsCutEdge* out(int i) { return At<JsCutEdge>(res.list_cut_edge, i); }
  JsCutPreImg* outPre(int i) { return At<JsCutPreImg>(res.list_preimg, i); }
};

struct Isect {
  Table t;
  TwoSquares sq;
  JsShapeIsectTable tab{};
  Isect() : sq(MakeTwoSquares(t.get())) {
    EXPECT_EQ(IsectTabInit(&tab), 0);
    YeShapeIsectWrapper w(&tab);
    JsCutEdge e{};
    CutEdgeInit(&e);
    e.geom.type = JK_ISECT_GEOM_CURVE;
    e.geom.crv = Take(MakeLine3({1, 0, 0}, {1, 1, 0}));
    e.t_range[0] = 0.0;
    e.t_range[1] = 1.0;
    e.end_pnt[0] = {1, 0, 0};
    e.end_pnt[1] = {1, 1, 0};
    for (int i = 0; i < 2; ++i) AppendInt(e.list_preimg, i);
    EXPECT_EQ(w.CutEdgeAppend(e), 0);
    JsCutEdge pt{};
    CutEdgeInit(&pt);
    pt.geom.type = JK_ISECT_GEOM_POINT;
    pt.geom.pnt = {1, 0, 0};
    pt.t_range[1] = 1.0;
    pt.end_pnt[0] = pt.end_pnt[1] = {1, 0, 0};
    AppendInt(pt.list_preimg, 2);
    EXPECT_EQ(w.CutEdgeAppend(pt), 1);
    for (int i = 0; i < 3; ++i) {
      JsCutPreImg p{};
      CutPreImgInit(&p);
      p.geom.type = JK_ISECT_GEOM_UVCRV;
      const JsPoint2 a = i == 2 ? JsPoint2{0, 0} : JsPoint2{1, i == 0 ? 0.0 : 1.0};
      const JsPoint2 b = i == 2 ? JsPoint2{1, 0} : JsPoint2{1, i == 0 ? 1.0 : 0.0};
      p.geom.crv = Take(MakeLine2(a, b));
      p.t_range[0] = i == 1 ? 0.25 : 0.0;
      p.t_range[1] = 1.0;
      p.end_uv[0] = a;
      p.end_uv[1] = b;
      p.face = {sq.shell, sq.face[i == 1 ? 1 : 0]};
      p.same_dir = i == 1 ? -1 : 1;
      p.cut_edge_indx = i == 2 ? 1 : 0;
      if (i == 0) {
        for (int r = 0; r < 2; ++r) AppendInt(p.list_isect, r);
        p.end_isect[0] = 0;
        p.end_isect[1] = 1;
      }
      EXPECT_EQ(w.CutPreImgAppend(p), i);
    }
    for (int r = 0; r < 2; ++r) {
      JsCutUvIsect rec{};
      CutUvIsectInit(&rec);
      rec.t = r;
      rec.uv = {1, static_cast<double>(r)};
      rec.pnt = {1, static_cast<double>(r), 0};
      rec.preimg_indx = 0;
      rec.xref = {sq.loop[0], r == 0 ? 0 : 1};
      w.isects().append(rec);
    }
  }
  ~Isect() { EXPECT_EQ(IsectTabDelete(&tab), 0); }
  Isect(const Isect&) = delete;
  Isect& operator=(const Isect&) = delete;
  JsCutPreImg* pre(int i) { return At<JsCutPreImg>(tab.list_preimg, i); }
  JsCutEdge* edge(int i = 0) { return At<JsCutEdge>(tab.list_cut_edge, i); }
};

}  // namespace isecttest
