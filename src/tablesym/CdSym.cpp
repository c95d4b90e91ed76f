// Drafting symbols: the evaluation by kind, the element list and its
// checked access, element rotation, the vector angle, a text element's
// font attributes and the list of a point vector.
#include "tablesym/CdSym.h"

#include <cmath>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "common/JkException.h"
#include "core/JkFnDef.h"
#include "core/JkStr.h"
#include "tablesym/CdSymBead.h"
#include "tablesym/CdSymEndTt.h"
#include "tablesym/CdSymInt.h"
#include "tablesym/CdSymSurF.h"
#include "tablesym/CdSymWeld.h"

using dbvec::kHalfPi;
using dbvec::kPi;
using dbvec::kTwoPi;

namespace Halvern::Tarvo::Db::Sym {

// The address returned lies inside the union member that kind selects, which lets CdSymEntListMk
// free and replace the list in the record itself. A kind without a case here counts as one that
// has no element list.
JsListObj** EntListOf(JsCdSym* sym) {
  switch (sym->kind) {
    case kCdSymSurF: return &sym->u.surF.elements;
    case kCdSymWeld: return &sym->u.weld.elements;
    case kCdSymQuad: return &sym->u.quad.elements;
    case kCdSymBead: return &sym->u.bead.elements;
    case kCdSymEndTt: return &sym->u.endTt.elements;
    default: return nullptr;
  }
}

JsCdSymEnt* EntAt(JsListObj* list, int i) {
  if (!list) return nullptr;
  // The list is untyped, so the element size is checked before the cast; a list of other records
  // would otherwise be read as symbol elements.
  if (list->elemSize != static_cast<int>(sizeof(JsCdSymEnt))) {
    JkListSizeError();
    return nullptr;
  }
  void* p = nullptr;
  if (JkListGetPtr(list, i, &p) != 0) return nullptr;
  return static_cast<JsCdSymEnt*>(p);
}

int EntPut(JsListObj* list, int i, const JsCdSymEnt& e) {
  if (!list) return DbErrLog(kDbErrNullArg, "symbol element list");
  if (list->elemSize != static_cast<int>(sizeof(JsCdSymEnt))) return JkListSizeError();
  return JkListSet(list, i, &e) != 0 ? 1 : 0;
}

int EntAppend(JsListObj* list, const JsCdSymEnt& e) {
  if (!list) return DbErrLog(kDbErrNullArg, "symbol element list");
  // The index one past the last element makes the set an append. Null is tested here as well
  // because count is read before EntPut can test the list.
  return EntPut(list, list->count, e);
}

JsCdSymEnt LineEnt(double x1, double y1, double x2, double y2, int32_t type) {
  JsCdSymEnt e{};
  e.type = type;
  e.u.line = JsCdSymLine{x1, y1, x2, y2};
  return e;
}

JsCdSymEnt CircleEnt(double cx, double cy, double r, int32_t type) {
  JsCdSymEnt e{};
  e.type = type;
  e.u.circle = JsCdSymCircle{cx, cy, r};
  return e;
}

JsCdSymEnt ArcEnt(double cx, double cy, double r, double a0, double a1) {
  JsCdSymEnt e{};
  e.type = kCdSymEntArc;
  // The record holds the radius and angles first and the centre last, unlike the arguments. The
  // angles are stored as given and may lie outside [0, 2pi).
  e.u.arc = JsCdSymArc{r, a0, a1, cx, cy};
  return e;
}

double AngNorm(double a) {
  if (!std::isfinite(a)) return 0.0;
  // fmod keeps the sign of a: -pi/2 stays -pi/2 and becomes 3pi/2 by the added turn.
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  // A tiny negative angle plus 2pi can round to 2pi itself, so a result within 1e-12 of a full
  // turn becomes 0.
  if (r >= kTwoPi || std::fabs(r - kTwoPi) <= 1e-12) r = 0.0;
  return r;
}

}  // namespace Halvern::Tarvo::Db::Sym

using namespace Halvern::Tarvo::Db;

namespace {

void Turn(double c, double s, double cx, double cy, double* x, double* y) {
  // Both offsets are taken before either coordinate is written, since the new y needs the old x.
  // (2, 0) turned a quarter about (1, 0) has the offsets 1 and 0 and lands on (1, 1).
  const double dx = *x - cx, dy = *y - cy;
  *x = cx + c * dx - s * dy;
  *y = cy + s * dx + c * dy;
}

}  // namespace

int CdSymEval(JsCdSym* sym) {
  try {
    if (!sym) return DbErrLog(kDbErrNullArg, "CdSymEval");
    // Symbols are evaluated among the sheet's objects; without a document
    // there is nothing to switch and the kinds that need none still build.
    ActiveSlotScope slot(4);
    int st = 0;
    switch (sym->kind) {
      case kCdSymSurF: st = CdSymSurFEval(sym); break;
      case kCdSymWeld: st = CdSymWeldEval(sym); break;
      case kCdSymQuad: st = CdSymQuadEval(sym); break;
      case kCdSymBead: st = CdSymBeadEval(sym); break;
      case kCdSymEndTt: st = CdSymEndTtEval(sym); break;
      default: break;
    }
    return st != 0 ? 1 : 0;
  } catch (...) {
    // An exception such as the one CdSymListFromVec throws ends here as a status; the slot scope
    // has already been unwound by then.
    return DbErrCaught("CdSymEval");
  }
}

int CdSymEntListMk(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymEntListMk");
  JsListObj** list = Sym::EntListOf(sym);
  if (!list) return 0;
  // A record evaluated again gets a new list; the old one is not leaked.
  JkListDel(list);
  return JkListMk(2, static_cast<int>(sizeof(JsCdSymEnt)), kCdSymListRoom, kCdSymListGrow, 0, list) != 0 ? 1 : 0;
}

int CdSymEntRotate(double angle, double cx, double cy, JsCdSymEnt* e) {
  if (!e) return DbErrLog(kDbErrNullArg, "CdSymEntRotate");
  const double c = std::cos(angle), s = std::sin(angle);
  switch (e->type) {
    case kCdSymEntPoint: Turn(c, s, cx, cy, &e->u.point.x, &e->u.point.y); break;
    case kCdSymEntCircle: Turn(c, s, cx, cy, &e->u.circle.cx, &e->u.circle.cy); break;
    case kCdSymEntLine:
    case kCdSymEntLine2:
      Turn(c, s, cx, cy, &e->u.line.x1, &e->u.line.y1);
      Turn(c, s, cx, cy, &e->u.line.x2, &e->u.line.y2);
      break;
    case kCdSymEntArc:
      Turn(c, s, cx, cy, &e->u.arc.cx, &e->u.arc.cy);
      // Each angle is brought into range on its own, so start can end up above end: an arc from
      // 3pi/2 to 2pi turned by pi/4 runs from 7pi/4 to pi/4.
      e->u.arc.start = Sym::AngNorm(e->u.arc.start + angle);
      e->u.arc.end = Sym::AngNorm(e->u.arc.end + angle);
      break;
    case kCdSymEntTerm: {
      const int t = e->u.term.trmType;
      const int pts = t >= 1 && t <= 9 ? 3 : t == 10 ? 2 : 0;
      for (int k = 0; k < pts; ++k) Turn(c, s, cx, cy, &e->u.term.pts[k][0], &e->u.term.pts[k][1]);
      break;
    }
    case kCdSymEntText: Turn(c, s, cx, cy, &e->u.text.x, &e->u.text.y); break;
    default: break;
  }
  return 0;
}

int CdSymVecAng(double ax, double ay, double bx, double by, double* angle) {
  if (!angle) return DbErrLog(kDbErrNullArg, "CdSymVecAng");
  const double dx = bx - ax, dy = by - ay;
  double a;
  if (std::fabs(dx) < 1e-12) {
    // A vertical vector is handled apart because dy / dx would divide by nearly zero.
    a = std::fabs(dy) < 1e-12 ? 0.0 : dy > -1e-12 ? kHalfPi : 3.0 * kHalfPi;
  } else {
    // atan covers only the right half plane, so a negative dx needs a half turn more or less. For
    // (-1, 1) it gives -pi/4, and adding pi makes 3pi/4; for (-1, -1) it gives pi/4, then -3pi/4,
    // and the last step makes 5pi/4.
    a = std::atan(dy / dx);
    if (dx <= 0.0) a += dy > -1e-12 ? kPi : -kPi;
    if (a < 0.0) a += kTwoPi;
  }
  *angle = a;
  return 0;
}

int CdSymTextBndl(const JsCdSymText* text, JsFnTextAttr* at) {
  if (!text || !at) return DbErrLog(kDbErrNullArg, "CdSymTextBndl");
  // Clearing first leaves the fields not assigned below, such as the slant, at 0.
  std::memset(at, 0, sizeof *at);
  at->horMode = 1;
  at->verMode = 1;
  at->pitchMode = static_cast<uint8_t>(text->fontType);
  at->bold = text->bold;
  at->lineFlags = text->underline;
  const char* font = text->font[0] ? text->font : JgFnDefName;
  JkStrCpy(at->font, font, sizeof at->font);
  JkStrCpy(at->font2, font, sizeof at->font2);
  at->aspect = static_cast<float>(text->aspect);
  at->spacing = static_cast<float>(text->spacing);
  at->height = static_cast<float>(text->height);
  at->angle = static_cast<float>(text->angle * 57.29577951308232);
  at->lineSpacing = 1.0f;
  at->taper = 1.0f;
  at->scale = 1.0f;
  return 0;
}

JsListObj* CdSymListFromVec(const std::vector<JsPoint>& points) {
  JsListObj* list = nullptr;
  const int n = static_cast<int>(points.size());
  if (JkListMk(2, static_cast<int>(sizeof(JsPoint)), n, 10, 0, &list) != 0 || !list)
    throw JK::JkException("tools/inc/StlTo", 26);
  for (int i = 0; i < n; ++i) {
    // The exception keeps the pointer from reaching the caller, so the partly filled list has to
    // be freed before the throw.
    if (JkListSet(list, i, &points[static_cast<size_t>(i)]) != 0) {
      JkListDel(&list);
      throw JK::JkException("tools/inc/StlTo", 30);
    }
  }
  return list;
}
