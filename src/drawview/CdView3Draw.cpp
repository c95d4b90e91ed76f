// Drawing a drawing view: the conditions under which it is drawn, its
// render mode, the order of its geometry lists and line categories, the
// live regeneration pass of shaded views, the stencil areas of crops and
// broken-out views, and the echo frame.
#include "drawview/CdView3Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "access/CdErr.h"
#include "common/DbMsg.h"
#include "base/ApBase.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "display/CdDispNest.h"
#include "display/CdDispVisible.h"
#include "display/CdDraw.h"
#include "display/CdGroupVbo.h"
#include "display/CdSetWireAt.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3DefPts.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/CdView3Disp.h"
#include "drawview/CdView3Geom.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"
#include "pin/JkPolyToTri.h"
#include "drawview/CdV3Names.h"

int JgCdV3RenderMode = kCdV3RenderNone;

namespace {

using R = JsView3;
constexpr int kVersionStateByte = 1340;  // views from this version on clear their base-state byte
constexpr double kEchoGrow = 6.0;        // the echo frame's margin
constexpr double kFlat = 1e-12;
constexpr uint8_t kNotDrawn = 255;   // line type of a category that is not drawn
constexpr int kLiveRegenStyle = 11;  // the render style of live regeneration
constexpr int kHostLiveRegen = 236;  // the host's regeneration of a view for one pass
constexpr int kPickEchoHilite = 3;   // the pick-echo mode that highlights boundary lines

std::vector<int> gStack;  // the views being drawn

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
YeDispPubVars* Dv() { return YeDispPubVars::get(nullptr); }

bool LayerShown(int layer) {
  int frozen = 0, visible = 0;
  return CdLayerFrozenVisible(layer, kCdLyrFvRead, &frozen, &visible) == 0 && !frozen && visible;
}

bool Dependent(const R& r) { return CdView3TypeIsDependent(r.type) != 0; }
bool Drawn(const R& r, int cat) { return r.lines[cat].lineType != kNotDrawn; }
int CatLayer(const R& r, int cat) { return r.layers[cat] == kCdView3LayerFollow ? r.layer : r.layers[cat]; }

int Group(const R& r, int kind) {
  const int off = CdView3GeomListOffset(kind);
  if (off < 0) return -1;
  return *reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(&r) + off);
}

// Sends the message to a group; only an interruption is passed on.
int SendGrp(int group, JsObjMsg* msg) {
  if (group < 1) return 0;
  const int st = OmDocGrpMsgIdx(JgOm, Bin(), group, msg);
  return st == kCdV3DispInterrupted ? st : 0;
}

int SendObj(int idx, JsObjMsg* msg) {
  if (idx < 1) return 0;
  const int st = OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
  return st == kCdV3DispInterrupted ? st : 0;
}

// A geometry list in the attribute of its category, only while the
// category is drawn.
int DrawList(const R& r, int kind, int cat, JsObjMsg* msg) {
  const int g = Group(r, kind);
  if (g < 1 || !Drawn(r, cat)) return 0;
  if (JgVBODisp) CdGroupVboDropOversized(g);
  if (CdSetWireAt) CdSetWireAt(&r.lines[cat], CatLayer(r, cat));
  return SendGrp(g, msg);
}

// The members of a group one by one, by their own display pass.
int DrawMembers(int group, JsObjMsg* msg) {
  if (group < 1) return 0;
  int n = 0;
  int* m = nullptr;
  if (OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) return 0;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) st = SendObj(m[k], msg);
  JkMemFree(&m);
  return st;
}

// List kind 1 by the view's type.
int DrawList1(JsObjHandle* view, const R& r, JsObjMsg* msg) {
  switch (r.type) {
    case kCdV3TypeDetail:
    case kCdV3TypeDetailDep:
      if (Drawn(r, kCdV3CatDetailBorder)) return DrawList(r, 1, kCdV3CatDetailBorder, msg);
      return DrawMembers(r.grp1, msg);
    case kCdV3TypeSection:
    case kCdV3TypeBrkOut: return DrawList(r, 1, kCdV3CatVisible, msg);
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect25:
    case kCdV3TypeSect27:
    case kCdV3TypeSect35:
      if (Drawn(r, kCdV3CatSectArrow)) return CdView3DrawBndLines(view, msg) ? kCdV3DispInterrupted : 0;
      return 0;
    case kCdV3TypeDep26:
      if (r.showArrow && Drawn(r, kCdV3CatAuxArrow)) return CdView3DrawBndLines(view, msg) ? kCdV3DispInterrupted : 0;
      return DrawList(r, 1, kCdV3CatVisible, msg);
    default: return DrawList(r, 1, kCdV3CatVisible, msg);
  }
}

struct Pair {
  int kind, cat;
};

// A run of lists, the hidden ones only when hidden lines are shown.
int DrawRun(const R& r, bool hidden, std::initializer_list<Pair> hid, std::initializer_list<Pair> vis, JsObjMsg* msg) {
  if (hidden)
    for (const Pair& p : hid)
      if (const int st = DrawList(r, p.kind, p.cat, msg); st != 0) return st;
  for (const Pair& p : vis)
    if (const int st = DrawList(r, p.kind, p.cat, msg); st != 0) return st;
  return 0;
}

// Step 7: the wire drawing of the geometry lists in their fixed order.
int DrawWire(JsObjHandle* view, const R& r, bool hidden, JsObjMsg* msg) {
  int st =
      DrawRun(r, hidden, {{3, kCdV3CatHidden}, {5, kCdV3CatHidList5}}, {{4, kCdV3CatList4}, {2, kCdV3CatVisible}}, msg);
  if (st == 0) st = DrawList1(view, r, msg);
  if (st == 0 && r.showThreads)
    st = DrawRun(r, hidden, {{14, kCdV3CatHidThread}, {22, kCdV3CatHidThreadEnd}},
                 {{6, kCdV3CatThread}, {21, kCdV3CatThreadEnd}}, msg);
  if (st == 0 && r.showCenterLines)
    st = DrawRun(r, hidden, {{13, kCdV3CatHidCenter}, {12, kCdV3CatHidCenter}},
                 {{8, kCdV3CatCenter}, {9, kCdV3CatCenter}}, msg);
  if (st == 0 && r.showBendLines)
    st = DrawRun(r, hidden, {{20, kCdV3CatHidBend}, {24, kCdV3CatHidBend}}, {{19, kCdV3CatBend}, {23, kCdV3CatBend}},
                 msg);
  if (st == 0 && r.show3DCurves)
    st = DrawRun(r, hidden, {{11, kCdV3CatHid3DCurve}}, {{10, kCdV3Cat3DCurve}, {15, kCdV3Cat3DCurve}}, msg);
  if (st == 0 && r.show3DAnno) st = SendGrp(r.grp17, msg);
  if (st == 0) st = SendGrp(r.brkGrp, msg);
  if (st == 0 && r.showWeldBeads) st = SendGrp(r.grp26, msg);
  if (st == 0) st = DrawList(r, 27, kCdV3CatList27, msg);
  return st;
}

// The live regeneration of a shaded view for one pass: the host rebuilds
// the view's geometry from an association table, the new lists are drawn
// in the pass's attributes and, once the host succeeded, cleared. The
// record's bytes and the table are put back and freed on every path.
int LiveRegen(JsObjHandle* view, R* p, bool hidden, JsObjMsg* msg) {
  using Fn = int(JsObjHandle*, JsV3AssTbl*);
  Fn* host = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kHostLiveRegen)));
  if (!host) return 0;
  JsV3AssTbl tbl{};
  tbl.sortMode = 1;
  tbl.collect = kCdV3AssGeom;
  tbl.keepLbl = 0;
  tbl.skipMarked = 1;
  if (CdV3MakeAssTbl(view, &tbl, 0) != 0) return 0;
  const JsWireAt keep0 = p->lines[kCdV3CatVisible], keep2 = p->lines[kCdV3CatList4];
  const uint8_t keepMode = p->dispMode;
  struct Restore {
    R* p;
    JsWireAt l0, l2;
    uint8_t mode;
    JsV3AssTbl* tbl;
    ~Restore() {
      if (p) {
        p->lines[kCdV3CatVisible] = l0;
        p->lines[kCdV3CatList4] = l2;
        p->dispMode = mode;
      }
      CdV3ATblFree(tbl);
    }
  } restore{p, keep0, keep2, keepMode, &tbl};
  p->lines[kCdV3CatVisible].lineType = 0;
  p->lines[kCdV3CatList4].lineType = 0;
  p->lines[kCdV3CatList4].color = p->lines[kCdV3CatVisible].color;
  if (p->dispMode == 2 || p->dispMode == 3) p->dispMode = 1;
  const int hostSt = host(view, &tbl);
  // The host may have moved the record: read it again.
  R* q = CdView3Rec(view, 0);
  restore.p = q;
  if (hostSt != 0 || !q) return 0;
  const R r = *q;
  int st = 0;
  for (const Pair pr : {Pair{4, kCdV3CatList4}, Pair{2, kCdV3CatVisible}, Pair{1, kCdV3CatVisible},
                        Pair{15, kCdV3Cat3DCurve}, Pair{10, kCdV3Cat3DCurve}})
    if (st == 0) st = DrawList(r, pr.kind, pr.cat, msg);
  if (st == 0 && r.dispMode == 1 && hidden) st = DrawList(r, 3, kCdV3CatHidden, msg);
  for (int kind = 1; kind <= kCdV3GeomKinds; ++kind) CdView3SetGeomList(view, kind, -1);
  return st;
}

bool RenderStyleHides(int mode, int style, bool hidden, const YeDispPubVars* dv) {
  const bool s14 = style == 14 || style == 16;
  const bool s1to4 = style >= 1 && style <= 4;
  if (mode == 2) return style == 12 || style == 13 || (s14 && !hidden);
  if (mode == 3) return s1to4 || (s14 && !hidden);
  return s1to4 || style == 12 || style == 13 || s14 || (dv->taskCode == 0 && dv->regenFlag);
}

bool EndsHiPath(int idx, const YeDispPubVars* dv) {
  return dv->hiPathCount >= 1 && dv->hiPathCount <= 200 && dv->hiPath[dv->hiPathCount - 1] == idx;
}

// Fills a boundary (kind 1 rectangle, 2 circle, 3 and 4 polygon) of view b
// in the sheet coordinates of a view of that scale and origin. 1 when the
// boundary could not be read.
int FillBoundary(JsObjHandle* bview, const R& b, double scale, const double origin[3]) {
  auto x = [&](double v) { return v * scale + origin[0]; };
  auto y = [&](double v) { return v * scale + origin[1]; };
  switch (b.bndKind) {
    case 1: {
      const double lim[4] = {x(b.rect[0]), x(b.rect[1]), y(b.rect[2]), y(b.rect[3])};
      return diFillRect2(lim);
    }
    case 2: return diFillCircle2(x(b.circCenter[0]), y(b.circCenter[1]), b.radius * std::fabs(scale));
    case 3:
    case 4: {
      // The polygon: the definition points after the centre, in view units.
      JsPoint* all = nullptr;
      int na = 0, hasRef = 0;
      const int parent = b.base >= 1 ? b.base : bview->idx;
      if (GetDetDefPts(parent, b.defGrp, 0, &na, &all, &hasRef) != 0 || na < 4 || !all) {
        JkMemFree(&all);
        return 1;
      }
      JsPoint* pts = all + 1;
      const int n = na - 1;
      std::vector<int> tri(3 * static_cast<size_t>(n - 2));
      const int nt = JkPolyToTri(pts, n, tri.data());
      std::vector<double> xy;
      for (int k = 0; k < 3 * nt; ++k) {
        xy.push_back(x(pts[tri[k]].x));
        xy.push_back(y(pts[tri[k]].y));
      }
      JkMemFree(&all);
      if (nt < 1) return 1;
      return diFillTris2(xy.data(), nt);
    }
    default: return 1;
  }
}

}  // namespace

int CdView3DrawDepth() { return static_cast<int>(gStack.size()); }
int CdView3DrawTop() { return gStack.empty() ? -1 : gStack.back(); }

bool CdView3IsEmpty(JsObjHandle* view) {
  const R* p = view ? CdView3Rec(view, 0) : nullptr;
  if (!p) return true;
  if (p->dispMode == 2 || p->dispMode == 3)
    return std::fabs(p->lim[1] - p->lim[0]) < kFlat && std::fabs(p->lim[3] - p->lim[2]) < kFlat;
  for (int kind = 1; kind <= kCdV3GeomKinds; ++kind) {
    const int g = Group(*p, kind);
    if (g < 1) continue;
    int n = 0;
    int* m = nullptr;
    const int st = OmDocGrpList(JgOm, Bin(), g, &n, &m);
    JkMemFree(&m);
    if (st == 0 && n > 0) return false;
  }
  return true;
}

bool CdView3DrawBndLines(JsObjHandle* view, JsObjMsg* msg) {
  const R* p = view && msg ? CdView3Rec(view, 0) : nullptr;
  if (!p) return false;
  const R r = *p;
  const int cat = r.type == kCdV3TypeDep26 ? kCdV3CatAuxArrow : kCdV3CatSectArrow;
  const int layer = CatLayer(r, cat);
  if (!LayerShown(layer)) return false;
  const bool hilite = Dv()->pickEcho == kPickEchoHilite || diDispIsHilite();
  if (hilite) CdDispNestSet(1, 1);
  struct Unnest {
    bool on;
    ~Unnest() {
      if (on) CdDispNestSet(0, 0);
    }
  } unnest{hilite};
  JsWireAt plain = r.lines[cat];
  JsWireAt wide = plain;
  if (r.type != kCdV3TypeDep26 && r.arrowFormat != 1 && r.arrowFormat != 2)
    wide.width = static_cast<uint8_t>(std::min(255, 2 * plain.width));
  const Pair lists[3] = {{18, 0}, {16, 1}, {1, 0}};
  for (const Pair& l : lists) {
    const int g = Group(r, l.kind);
    if (g < 1) continue;
    if (CdSetWireAt) CdSetWireAt(l.cat ? &wide : &plain, layer);
    if (SendGrp(g, msg) != 0) return true;
  }
  return false;
}

int CdView3DrawEcho(JsObjHandle* view, int* stencil) {
  if (!view || !stencil) return DbErrLog(kDbErrNullArg, "CdView3DrawEcho");
  const R* p = CdView3Rec(view, 0);
  if (!p || p->echo != 2) return 0;
  const int t = p->type;
  if (!((t >= 1 && t <= 9) || (t >= 28 && t <= 34) || t == 39)) return 0;
  diStencilMode(kDiStencilWrite);
  *stencil = 1;
  const double lim[4] = {p->lim[0] - kEchoGrow, p->lim[1] + kEchoGrow, p->lim[2] - kEchoGrow, p->lim[3] + kEchoGrow};
  diFillRect2(lim);
  diStencilMode(kDiStencilTest);
  return 0;
}

int CdView3DrawStencil(JsObjHandle* view, int* stencil) {
  if (!view || !stencil) return DbErrLog(kDbErrNullArg, "CdView3DrawStencil");
  const R* p = CdView3Rec(view, 0);
  if (!p) return 0;
  const R r = *p;
  JsListObj* sects = nullptr;
  CdV3BrkSects(view, &sects);
  const bool crop = CdV3HasCrop(view) == 1;
  const bool any = sects && sects->count > 0;
  if (any) {
    diStencilMode(kDiStencilWrite);
    *stencil = 1;
    for (int k = 0; k < sects->count; ++k) {
      int32_t idx = -1;
      if (JkListGet(sects, k, &idx) != 0) continue;
      JsObjHandle b{idx, nullptr, 0};
      const R* bp = CdView3Rec(&b, 0);
      if (bp) FillBoundary(&b, *bp, r.scale, r.origin);
    }
    diStencilMode(kDiStencilExclude);
  }
  JkListDel(&sects);
  if (crop) {
    diStencilMode(kDiStencilWrite);
    *stencil = 1;
    FillBoundary(view, r, r.scale, r.origin);
    diStencilMode(kDiStencilTest);
  }
  return 0;
}

int CdView3Draw(JsObjHandle* view, JsObjMsg* msg) {
  if (!view || !msg) return DbErrLog(kDbErrNullArg, "CdView3Draw");
  try {
    R* p = CdView3Rec(view, 0);
    if (!p) return 0;
    YeDispPubVars* dv = Dv();
    // 1: whether the view is drawn at all.
    if (!LayerShown(p->layer)) return 0;
    const bool dependent = Dependent(*p);
    if (!diDispIsVisible(static_cast<int8_t>(p->dispState)) && (dependent || p->dispMode == 2 || p->dispMode == 3))
      return 0;
    if (p->echo == 3) return 0;
    // Every exit from here on ends the stencil, clears the render mode and
    // pops the view.
    int stencil = 0;
    gStack.push_back(view->idx);
    struct Exit {
      int* stencil;
      ~Exit() {
        if (*stencil) diStencilEnd();
        JgCdV3RenderMode = kCdV3RenderNone;
        if (!gStack.empty()) gStack.pop_back();
      }
    } exitGuard{&stencil};
    // 2, 3: the echo frame; the highlight box alone while highlighting.
    if (p->echo == 2) CdView3DrawEcho(view, &stencil);
    if ((JgCdActHighLightFlag || JgCdActHighLightLvl) && !dependent) {
      if (JgCdActHighLightLvl || !EndsHiPath(view->idx, dv)) CdDispLim2(p->lim, nullptr);
      return 0;
    }
    // 4: the render mode.
    int mode = p->comp >= 1 ? p->dispMode : 0;
    const bool forced = p->echo != 0 || (dv->hiddenLineSw && (mode == 2 || mode == 3));
    if (forced && (mode == 2 || mode == 3)) mode = 1;
    const bool hidden = p->hiddenLines && !forced;
    const int render = mode == 2                              ? kCdV3RenderShaded
                       : (mode == 3 || (mode == 1 && forced)) ? kCdV3RenderShadedEdges
                                                              : kCdV3RenderWire;
    if (RenderStyleHides(mode, dv->renderStyle, hidden, dv)) return 0;
    JgCdV3RenderMode = render;
    // 5: the frame attribute.
    if (p->version >= kVersionStateByte) p->state577 = 0;
    const int frameCat = dv->renderStyle == 14 || dv->renderStyle == 16 ? kCdV3CatHidden : kCdV3CatVisible;
    if (CdSetWireAt) CdSetWireAt(&p->lines[frameCat], CatLayer(*p, frameCat));
    if (p->lines[kCdV3CatVisible].last >= 1) {
      const JsWireAt colour{p->lines[kCdV3CatVisible].color, 0, 0, 0};
      CdDispLim2(p->lim, &colour);
      if (p->echo) return 0;
    }
    const R r = *p;
    // 6: a forced dependent view draws its component and labels only.
    if (dependent && forced) {
      const bool over = mode == 1 || mode == 3;
      if (over) CdWireAtOverride(&r.lines[kCdV3CatVisible], 0);
      int st = SendObj(r.comp, msg);
      if (st == 0) st = SendGrp(r.labelGrp, msg);
      if (over) CdWireAtOverride(nullptr, 0);
      return st;
    }
    int st = 0;
    if (mode == 0 || mode == 1) {
      // 7: the wire drawing.
      if (!CdView3IsEmpty(view)) st = DrawWire(view, r, hidden, msg);
    } else {
      // 8: the shaded drawing.
      CdView3DrawStencil(view, &stencil);
      if (dv->renderStyle == kLiveRegenStyle) st = LiveRegen(view, p, hidden, msg);
      const bool renorm = r.scale < 0.95 || r.scale > 1.05;
      if (renorm) diNormalize(1);
      if (st == 0) st = SendObj(r.comp, msg);
      if (st == 0 && mode == 2 && JgShadeEdgeDisp) {
        JgCdV3RenderMode = kCdV3RenderWire;
        st = SendObj(r.comp, msg);
        JgCdV3RenderMode = render;
      }
      if (renorm) diNormalize(0);
      const R* q = CdView3Rec(view, 0);
      if (st == 0 && q) {
        const R now = *q;
        st = DrawList(now, 2, kCdV3CatVisible, msg);
        if (st == 0) st = DrawList1(view, now, msg);
      }
    }
    if (st != 0) return st;
    // 9: points, associated entities and dimensions, labels, dimensions.
    if (r.show3DPoints) st = SendGrp(r.pnt3Grp, msg);
    if (st == 0 && r.assocEntGrp >= 1) {
      const uint8_t keep = dv->assocEntSw;
      dv->assocEntSw = 1;
      st = SendGrp(r.assocEntGrp, msg);
      dv->assocEntSw = keep;
    }
    if (st == 0) st = SendGrp(r.assocDimGrp, msg);
    if (st == 0) st = SendGrp(r.labelGrp, msg);
    if (st == 0 && !dv->noDetailBnd) {
      if (r.showDim) st = SendGrp(r.dimGrp, msg);
      if (st == 0 && r.showPmi) st = SendGrp(r.pmiDimGrp, msg);
      if (st == 0 && r.showPmi) st = SendGrp(r.pmiSymGrp, msg);
    }
    return st;
  } catch (...) {
    return DbErrCaught("CdView3Draw");
  }
}
