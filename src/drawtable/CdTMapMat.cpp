// Texture matrices: the builders of the five mapping types and the choice
// between them. A matrix applies its steps in the order written: each step
// is multiplied on from the left (diMultMat applies its second matrix first).
#include "drawtable/CdTMapMat.h"

#include <cmath>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdXform.h"
#include "access/UndoOffScope.h"
#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkMatCore.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "drawtable/CdTMap.h"
#include "drawtable/CdTMapInp.h"
#include "drawtable/CdTMapPlace.h"
#include "drawtable/DrawTableHooks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "input/JkInp.h"
#include "input/InpEval.h"
#include "input/JkInpEnt.h"
#include "om/OmGlobals.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::UndoOffScope;
using namespace Halvern::Tarvo::Db::TMap;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// Every matrix started from JgIdentMat3 needs its ident flag cleared, since the copy would
// otherwise still be marked as the identity after its cells change.
JsMat3 Scale(double p, double q, double r) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][0] = p;
  m.m[1][1] = q;
  m.m[2][2] = r;
  return m;
}
JsMat3 Move(double x, double y, double z) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = x;
  m.m[1][3] = y;
  m.m[2][3] = z;
  return m;
}
// A turn about the z axis through the origin; none for an angle of 0.
int TurnZ(double radians, JsMat3* m) {
  // An angle of exactly 0 leaves m as it is. Any other turn is multiplied on from the left, so it
  // acts after the steps m already holds.
  if (radians == 0.0) return 0;
  static constexpr double kAxis[3] = {0.0, 0.0, 1.0}, kOrigin[3] = {0.0, 0.0, 0.0};
  JsMat3 r = JgIdentMat3;
  if (JkMatMkXform(kAxis, kOrigin, radians, &r) != 0) return 1;
  diMultMat(&r, m);
  return 0;
}
// The negated comparison makes a NaN count as tiny too, which a plain "less than" would let
// through. Only the magnitude counts: -5 passes.
bool Tiny(double v) { return !(std::fabs(v) >= kCdTMapMinSize); }

int TypeOf(int data) {
  int type = JgTMapTyp;
  if (JkInpInt(data, kFieldType, &type) != 0) type = JgTMapTyp;
  return type;
}

// Example with width 20, height 10, location type 4 and no angle: the pair (0, 0) moves to (10, 5)
// and scales to (0.5, 0.5), the middle of the image. *mat is written last, so a failure leaves it
// alone.
int Param(int data, JsMat3* mat) {
  JsTMapPlace p{};
  const int st = CdTMapPlaceGet(data, &p);
  if (st != 0) return st;
  const double w = p.width, h = p.height;
  if (Tiny(w) || Tiny(h)) return 1;
  double x0 = 0.0, y0 = h;
  switch (p.locType) {
    case 0: x0 = 0.0, y0 = 0.0; break;
    case 2: x0 = w, y0 = h; break;
    case 3: x0 = w, y0 = 0.0; break;
    case 4: x0 = w / 2, y0 = h / 2; break;
    default: break;
  }
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  // The turn comes before the move, so it pivots on the parameter origin, which the move then
  // carries to the anchor. Scaling last keeps the turn in model units; after it, unequal width and
  // height would skew the image.
  if (TurnZ(p.angle * kDegToRad, &m) != 0) return 1;
  const JsMat3 t = Move(x0, y0, 0.0), s = Scale(1.0 / w, 1.0 / h, 1.0);
  diMultMat(&t, &m);
  diMultMat(&s, &m);
  *mat = m;
  return 0;
}

// Types 3 to 5.
int Frame(int data, int type, JsMat3* mat) {
  JsTMapPlace p{};
  int st = CdTMapPlaceGet(data, &p);
  if (st != 0) return st;
  int item = -1;
  if (JkInpItem(data, kFieldRef, &item) != 0) return 1;
  JsObjHandle ref{-1, nullptr, 0};
  if (JkInpOh(item, &ref) != 0) return 1;
  JsMat3 trg = JgIdentMat3, inv = JgIdentMat3;
  if ((st = CdObjGetTrgMat(ref.idx, &trg)) != 0) return st;
  // The target matrix leads out of the reference frame, so its inverse is the first step, and the
  // turn and scale then act in frame coordinates.
  if ((st = CdInvMat(&trg, &inv)) != 0) return st;
  JsMat3 scale = Scale(1.0, 1.0, 1.0);
  if (type == kCdTMapTypeFrameXY) {
    if (Tiny(p.width) || Tiny(p.height)) return 1;
    scale = Scale(1.0 / p.width, 1.0 / p.height, 1.0);
  } else if (type == kCdTMapTypeFrameZ) {
    // Only the size a type divides by is checked: this one ignores the width, and type 5 keeps the
    // unit scale and checks neither.
    if (Tiny(p.height)) return 1;
    scale = Scale(1.0, 1.0, 1.0 / p.height);
  }
  JsMat3 m = inv;
  // The angle depends on the type stored in the input data, not on the type argument:
  // CdTMapPlaceGet fills it for types 1 to 3 and leaves 0 for the rest.
  if (TurnZ(-p.angle * kDegToRad, &m) != 0) return 1;
  diMultMat(&scale, &m);
  m.ident = 0;
  *mat = m;
  return 0;
}

// Parameter length and arc length of the iso-curve of direction dir at
// parameter t; both 0 when the curve cannot be made.
void IsoLengths(const JsNurbSurf* srf, int dir, double t, double* len, double* arc) {
  *len = 0.0;
  *arc = 0.0;
  const JsIsoDef def{srf, dir, t};
  JsNurbCurv* crv = nullptr;
  if (JkNrbMkCrv(10, 3, &def, JgTolPoint, &crv) != 0 || !crv) return;
  *len = crv->kv.t1 - crv->kv.t0;
  // A negative or NaN result counts as arc length 1, so the caller's size test does not reject the
  // face for it. A length of 0 is kept and does fail there.
  const double a = JkCrvArcLenTot(crv);
  *arc = a >= 0.0 ? a : 1.0;
  JkCrvFree(&crv);
}

// Maps a pair in stages: anchor offset in parameter units, optional mirror, parameters to lengths,
// optional turn about the anchor, lengths to image fractions. The order matters because a and b
// are parameter values while w and h are lengths.
int FaceOnSurface(const JsTMapPlace& p, const JsNurbSurf* srf, JsMat3* mat) {
  const JsPoint o{p.origin[0], p.origin[1], p.origin[2]};
  JsPoint2 uv{};
  JsPoint foot{};
  double dist = 0.0;
  int st = DistPntSrf(&o, srf, 0, &uv, &foot, &dist);
  if (st != 0) return st;
  const double U = uv.u, V = uv.v;
  double LU = 0.0, AU = 0.0, LV = 0.0, AV = 0.0;
  IsoLengths(srf, 0, V, &LU, &AU);
  IsoLengths(srf, 1, U, &LV, &AV);
  const double w = p.width, h = p.height;
  if (Tiny(LU) || Tiny(AU) || Tiny(LV) || Tiny(AV) || Tiny(w) || Tiny(h)) return 1;
  JsEvalSurf e{};
  if ((st = JkSrfEvalGeom(srf, U, V, 1, 0, 0, 1, &e)) != 0) return st;
  JsPoint su = e.su, sv = e.sv, n = e.norm;
  JkV3Normalize(&su);
  JkV3Normalize(&sv);
  if (srf->dir == 0) n = JsPoint{-n.x, -n.y, -n.z};
  const JsPoint c{su.y * sv.z - su.z * sv.y, su.z * sv.x - su.x * sv.z, su.x * sv.y - su.y * sv.x};
  // The normal, reversed when dir is 0, is compared with the cross product of the u and v
  // tangents. A negative dot product means u and v run against the face's side, and the image
  // would read backwards.
  const bool mirror = n.x * c.x + n.y * c.y + n.z * c.z < 0.0;
  // The anchor offset is a length converted to parameters. With w 20, LU 1 and AU 100, location
  // type 2 gives a = 0.2; the later steps turn that into 20 and then s = 1.
  double a = 0.0, b = 0.0;
  switch (p.locType) {
    case 0: b = h * LV / AV; break;
    case 2: a = w * LU / AU, b = h * LV / AV; break;
    case 3: a = w * LU / AU; break;
    case 4: a = w * LU / AU / 2, b = h * LV / AV / 2; break;
    default: break;
  }
  JsMat3 m = Move(a - U, b - V, 0.0);
  if (mirror) {
    static constexpr double kAxis[3] = {0.0, 1.0, 0.0}, kOrigin[3] = {0.0, 0.0, 0.0};
    JsMat3 r = JgIdentMat3;
    if (JkMatMkXform(kAxis, kOrigin, kPi, &r) != 0) return 1;
    r.ident = 0;
    // A half turn about the y axis maps u to -u; adding 2a makes it 2a - u, which keeps the anchor
    // at a. With a = 0.1, 0.15 becomes 0.05.
    r.m[0][3] = 2 * a;
    diMultMat(&r, &m);
  }
  const JsMat3 toLen = Scale(AU / LU, AV / LV, 1.0);
  diMultMat(&toLen, &m);
  // The turn waits until both axes are in lengths, because turning unevenly scaled parameters
  // would distort the image. The anchor is converted the same way, moved to the origin, and moved
  // back afterwards.
  if (p.angle != 0.0) {
    const double ax = a * AU / LU, ay = b * AV / LV;
    const JsMat3 there = Move(-ax, -ay, 0.0), back = Move(ax, ay, 0.0);
    diMultMat(&there, &m);
    if (TurnZ(p.angle * kDegToRad, &m) != 0) return 1;
    diMultMat(&back, &m);
  }
  const JsMat3 s = Scale(1.0 / w, 1.0 / h, 1.0);
  diMultMat(&s, &m);
  *mat = m;
  return 0;
}

int Face(int data, JsMat3* mat) {
  JsTMapPlace p{};
  JsObjHandle face{-1, nullptr, 0};
  int st = 0;
  const int kind = CdTMapKindGet(data);
  if (kind == kCdTMapKindText) {
    st = CdTMapTextPlaceGet(data, &p, &face);
  } else if (kind == kCdTMapKindImage) {
    st = CdTMapPlaceGet(data, &p);
    if (st == 0) st = FirstEntity(data, TypeOf(data) == kCdTMapTypeFace ? kFieldPick : kFieldFaces, &face);
  } else {
    return 1;
  }
  if (st != 0) return st;
  JsGeomEnt g{};
  if (CdNrbGet(&face, 0, 1, 2, &g) != 0) return 1;
  st = g.kind == kGeomSurface && g.srf ? FaceOnSurface(p, g.srf, mat) : 1;
  // The geometry is released whether or not the matrix could be built, so the status is held in st
  // until then.
  CdNrbFree(&face, &g);
  return st;
}

// Runs a builder with the active slot and bin kept, its failures logged.
template <class F>
int Build(const char* name, JsMat3* mat, F&& f) {
  if (!mat) return DbErrLog(kDbErrNullArg, name);
  try {
    // Being inside the try block, the scope is unwound before the handler runs, so the slot and
    // bin are already back when the failure is logged.
    const ActiveBinKeepScope keep;
    return f();
  } catch (...) {
    return DbErrCaught(name);
  }
}

}  // namespace

int CdTMapMatParam(int data, JsMat3* mat) {
  return Build("CdTMapMatParam", mat, [&] { return Param(data, mat); });
}

int CdTMapMatFrameXY(int data, JsMat3* mat) {
  return Build("CdTMapMatFrameXY", mat, [&] {
    const int st = Frame(data, kCdTMapTypeFrameXY, mat);
    // A failing status from Frame is returned only after this step, and without a target the
    // identity becomes active.
    diMatSetAct(JgTargObj ? &JgTargObj->mat : &JgIdentMat3);
    ++JgCdModActMat;
    return st;
  });
}

int CdTMapMatFrameZ(int data, JsMat3* mat) {
  return Build("CdTMapMatFrameZ", mat, [&] { return Frame(data, kCdTMapTypeFrameZ, mat); });
}

int CdTMapMatFrame(int data, JsMat3* mat) {
  return Build("CdTMapMatFrame", mat, [&] { return Frame(data, kCdTMapTypeFrame, mat); });
}

int CdTMapMatFace(int data, JsMat3* mat) {
  return Build("CdTMapMatFace", mat, [&] { return Face(data, mat); });
}

int CdTMapGetMatrix(int data, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTMapGetMatrix");
  int type = 0;
  {
    const ActiveBinKeepScope keep;
    // A text does not consult the type field; it goes to the face builder, which reads its
    // placement through CdTMapTextPlaceGet.
    type = CdTMapKindGet(data) == kCdTMapKindText ? kCdTMapTypeFace : TypeOf(data);
  }
  void* state = nullptr;
  // Saved before a builder runs, because CdTMapMatFrameXY replaces the display's active matrix.
  diMatSave(&state);
  // The builders' statuses are dropped, so a caller can notice a failure only by finding *mat
  // unchanged.
  switch (type) {
    case kCdTMapTypeFace: CdTMapMatFace(data, mat); break;
    case kCdTMapTypeParam: CdTMapMatParam(data, mat); break;
    case kCdTMapTypeFrameXY: CdTMapMatFrameXY(data, mat); break;
    case kCdTMapTypeFrameZ: CdTMapMatFrameZ(data, mat); break;
    case kCdTMapTypeFrame: CdTMapMatFrame(data, mat); break;
    default: break;
  }
  if (state) diMatRestore(state);
  JkMemFree(&state);
  return 0;
}

int CdTMapUpdateST(int data, int face, int* count, float** pairs) {
  if (!count || !pairs) return DbErrLog(kDbErrNullArg, "CdTMapUpdateST");
  try {
    // Starting from the identity means that a failed evaluation or builder hands the face's pairs
    // on unmapped.
    JsMat3 mat = JgIdentMat3;
    {
      // This scope must close before the face is touched: face is an index in the caller's bin,
      // not in slot 0.
      ActiveSlotScope slot(0);
      int evaluated = 1;
      {
        const UndoOffScope undoOff;
        evaluated = slot.status() == 0 ? CdDataEval(data, 1) : 1;
      }
      if (evaluated == 0) CdTMapGetMatrix(data, &mat);
    }
    if (!JgCdTMapFaceCalls.tmapUpd || !JgCdTMapFaceCalls.texPairs) {
      DbErrLog(kDbErrNoService, "CdTMapUpdateST: the face's texture coordinates");
      return 0;
    }
    JsObjHandle f{face, nullptr, 0};
    if (JgCdTMapFaceCalls.tmapUpd(&f) != 0) return 0;
    int n = 0;
    float* st = nullptr;
    if (JgCdTMapFaceCalls.texPairs(&f, &n, &st) != 0 || !st || n < 1) {
      JkMemFree(&st);
      return 0;
    }
    for (int i = 0; i < n; ++i) {
      // The pair is treated as a point with z 0, and the mapped x and y overwrite it in the same
      // array, which then passes to the caller.
      double p[3] = {st[2 * i], st[2 * i + 1], 0.0};
      CdXformPnt(&mat, p);
      st[2 * i] = static_cast<float>(p[0]);
      st[2 * i + 1] = static_cast<float>(p[1]);
    }
    *count = n;
    *pairs = st;
    return 0;
  } catch (...) {
    DbErrCaught("CdTMapUpdateST");
    return 0;
  }
}
