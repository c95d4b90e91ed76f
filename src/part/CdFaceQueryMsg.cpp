// The face's messages that read or change single fields: object variables,
// display attributes, mode and layer, the surface's sense, frame and axis,
// the box, the topology-table reference, the feature and the automatic name.
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjLink.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "block/CdBlank.h"
#include "common/DbFtrVersion.h"
#include "core/JkScope.h"
#include "curve/CdNsurf.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "curve/CdXformMk.h"
#include "display/CdObjDisp.h"
#include "display/CdSurfAtMask.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "part/CdFace.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "part/CdFaceQueryInt.h"
#include "part/CdLoop.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::FaceEdge;
using namespace Halvern::Tarvo::Db::FaceQ;

namespace {

using R = JsCdFace;
// Object variables (method 27).
constexpr int kVarTol = 10, kVarTmap2 = 28, kVarTmap = 29, kVarTmap3 = 36, kVarBrep = 59, kVarPerma = 75;
constexpr int kVarFtIndx = 79, kVarGeom = 100, kVarRef220 = 176, kVarRef224 = 177, kVarShell = 199;
constexpr int kVarTmp = 240, kVarLock = 309, kVarDir = 342, kVarFaceId = 357, kVarDisp = 371;
constexpr int kDispWords = 4;
constexpr uint8_t kModePerma = 253;
constexpr uint8_t kModeBlanked = 255;
constexpr int kUndoMode = -27;
constexpr int kVersionSense = kFtrV1320;     // from this feature version the sense is set, not inverted
constexpr int kVersionUvCentre = kFtrV1520;  // from this one a one-circle loop limits the frame at its centre
constexpr int kVersionUpperName = 2000;      // the QA harness emulating an older one names faces "f"
constexpr int kBoxKindAll = 4;               // a box request that counts blanked faces too
constexpr int kFlipZ = 2;
constexpr int kClsLine3 = kCdClsLine3;

R* Mut(JsObjHandle* h) { return Rec<R>(h); }

// Marks the face (re-reading its record); false when the mark fails.
bool Mark(JsObjHandle* h) { return Touch(h) == 0 && OmUpdHandle(h) == 0; }

// Writes v into the field at offset at when it differs, marking the face
// first (not for mark false). 1 when the mark fails.
template <class T>
int SetField(JsObjHandle* h, size_t at, T v, bool mark = true) {
  T old{};
  std::memcpy(&old, static_cast<char*>(h->obj->record) + at, sizeof(T));
  if (old == v) return 0;
  if (mark && !Mark(h)) return 1;
  std::memcpy(static_cast<char*>(h->obj->record) + at, &v, sizeof(T));
  return 0;
}

// One variable of the record: its offset and width (4 a word, 1 a byte, 8 a
// double).
struct VarField {
  int number;
  size_t at;
  int width;
};
constexpr VarField kFields[] = {
    {kVarTol, offsetof(R, tol), 8},         {kVarTmap2, offsetof(R, idx_tmap2), 4},
    {kVarTmap, offsetof(R, idx_tmap), 4},   {kVarTmap3, offsetof(R, idx_tmap3), 4},
    {kVarBrep, offsetof(R, idx_brep), 4},   {kVarFtIndx, offsetof(R, ft_indx), 1},
    {kVarGeom, offsetof(R, idx_geom), 4},   {kVarRef220, offsetof(R, ref_220), 4},
    {kVarRef224, offsetof(R, ref_224), 4},  {kVarTmp, offsetof(R, tmp_232), 4},
    {kVarLock, offsetof(R, lock_flags), 1}, {kVarDir, offsetof(R, face_dir), 1},
    {kVarFaceId, offsetof(R, face_id), 4},
};

// Method 27: a negative number reads, a positive one writes; a number the
// face does not have is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdFace method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  for (const VarField& f : kFields) {
    if (f.number != n) continue;
    char* at = static_cast<char*>(h->obj->record) + f.at;
    if (read) {
      std::memcpy(data, at, static_cast<size_t>(f.width));
      return 0;
    }
    const bool mark = n != kVarTmp;
    if (f.width == 8) return SetField<double>(h, f.at, *reinterpret_cast<double*>(data), mark);
    if (f.width == 1) return SetField<uint8_t>(h, f.at, *reinterpret_cast<uint8_t*>(data), mark);
    return SetField<int32_t>(h, f.at, *data, mark);
  }
  const R r = *Rec<R>(h);
  if (n == kVarPerma && read) {
    *data = static_cast<uint8_t>(r.mode) == kModePerma ? 1 : 0;
    return 0;
  }
  if (n == kVarShell && read) {
    if (r.idx_shell < 1) return 0;
    return OmDocObjMsgIdx(JgOm, Bin(), r.idx_shell, msg);
  }
  if (n == kVarDisp) {
    if (read) {
      data[0] = kDispWords;
      data[1] = r.idx_facets;
      data[2] = r.idx_vtx;
      data[3] = r.idx_tri;
      data[4] = r.idx_disp;
      return 0;
    }
    if (data[1] != 0 && !Mark(h)) return 1;
    R* w = Mut(h);
    w->idx_facets = data[1];
    w->idx_vtx = data[2];
    w->idx_tri = data[3];
    w->idx_disp = data[4];
    return 0;
  }
  *code = 0;
  return 0;
}

// The edges of the first loop's tree receive the message.
int ToEdges(JsObjHandle* h, JsObjMsg* msg) { return CdLoopMsgEdges(Rec<R>(h)->idx_first_loop, msg); }

// Method 35: with direction 0 the record is filled; otherwise each flagged
// value that differs is written, the face marked (without automatic
// backup) before the first change. With JgCdDispAllSubObj on, the first
// loop's edges receive the message too.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdFace method 35");
  const R r = *Rec<R>(h);
  uint8_t& lastByte = g->reserved[sizeof(g->reserved) - 1];
  if (g->dir == kJsObjGenAtRead) {
    g->wire.color = r.colour;
    std::memcpy(g->surf, &r.surf_at, sizeof(g->surf));
    g->surfByte = reinterpret_cast<const uint8_t*>(&r.surf_at)[sizeof(g->surf)];
    g->attr[0] = r.iso_on;
    g->attr[1] = r.iso_u;
    g->attr[2] = r.iso_v;
    g->layer = r.layer;
    g->validWire = g->validSurf = g->validLayer = 1;
    g->validAttr[0] = g->validAttr[1] = g->validAttr[2] = 1;
    lastByte = r.colour;
  } else {
    bool marked = false;
    auto mark = [&]() {
      if (marked) return true;
      if (OmObjTouchNoAutoBackup(h) != 0 || OmUpdHandle(h) != 0) return false;
      marked = true;
      return true;
    };
    if (g->validWire && g->wire.color != r.colour) {
      if (!mark()) return 1;
      Mut(h)->colour = g->wire.color;
    }
    if (g->validSurf) {
      JsSurfAt in{};
      std::memcpy(&in, g->surf, sizeof(g->surf));
      reinterpret_cast<uint8_t*>(&in)[sizeof(g->surf)] = g->surfByte;
      if (std::memcmp(&in, &r.surf_at, sizeof(in)) != 0 || lastByte != r.colour) {
        if (!mark()) return 1;
        CdSurfAtSetByMask(&in, g->surfMask, &Mut(h)->surf_at);
        Mut(h)->colour = lastByte;
      }
    }
    uint8_t R::*isoFields[3] = {&R::iso_on, &R::iso_u, &R::iso_v};
    for (int k = 0; k < 3; ++k) {
      if (!g->validAttr[k] || g->attr[k] == r.*isoFields[k]) continue;
      if (!mark()) return 1;
      Mut(h)->*isoFields[k] = g->attr[k];
    }
    if (g->validLayer && g->layer != r.layer) {
      if (!mark()) return 1;
      Mut(h)->layer = g->layer;
    }
  }
  return JgCdDispAllSubObj ? ToEdges(h, msg) : 0;
}

// Method 91: the mode of the byte in word 1. Blanking a shown face (255) or
// showing a blanked one goes with an undo step -27; any other change is
// only marked. With the sub-object switch on (and not only isolines), the
// first loop receives the message, undo recording off when this call
// recorded a step.
int SetMode(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!mode) return DbErrLog(kDbErrNullArg, "CdFace method 91");
  const uint8_t was = static_cast<uint8_t>(Rec<R>(h)->mode);
  const uint8_t m = *mode;
  bool recorded = false;
  if (m != was) {
    const bool undoable = (was == 0 && m == kModeBlanked) || (was == kModeBlanked && m == 0);
    if (undoable) {
      if (!Mark(h)) return 1;
      Mut(h)->mode = static_cast<int8_t>(m);
      if (JgOm->undoOn) {
        OmDocXnAddOp(JgOm, Bin(), h->idx, kUndoMode);
        recorded = true;
      }
    } else {
      if (!Mark(h)) return 1;
      Mut(h)->mode = static_cast<int8_t>(m);
    }
  }
  if (!JgCdDispAllSubObj || JgTravFaceIsoOnly) return 0;
  const int loop = Rec<R>(h)->idx_first_loop;
  if (loop < 1) return 0;
  const JkValueRestore<int32_t> undo(&JgOm->undoOn, JgOm->undoOn);
  if (recorded) JgOm->undoOn = 0;
  return OmDocObjMsgIdx(JgOm, Bin(), loop, msg);
}

// Method 70: layer and mode from the two bytes of word 1 (marked once when
// either differs), then the first loop's edges.
int LayerMode(JsObjHandle* h, JsObjMsg* msg) {
  const auto* b = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "CdFace method 70");
  const R r = *Rec<R>(h);
  if (r.layer != b[0] || static_cast<uint8_t>(r.mode) != b[1]) {
    if (!Mark(h)) return 1;
    Mut(h)->layer = b[0];
    Mut(h)->mode = static_cast<int8_t>(b[1]);
  }
  return ToEdges(h, msg);
}

// The message to the surface object; 0 without one.
int ToSurface(JsObjHandle* h, JsObjMsg* msg) {
  const int geom = Rec<R>(h)->idx_geom;
  if (geom < 1) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), geom, msg);
}

// Method 21: the surface answers; its orientation word follows the face's
// sense (from feature version 1320 set, before inverted when reversed).
int Sense(JsObjHandle* h, JsObjMsg* msg) {
  const int dir = Rec<R>(h)->face_dir;
  if (int st = ToSurface(h, msg)) return st;
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g || !g->srf) return 0;
  if (FtrFrom(kVersionSense)) {
    g->srf->dir = dir != -1 ? 1 : 0;
  } else if (dir < 0) {
    g->srf->dir = g->srf->dir ? 0 : 1;
  }
  return 0;
}

// The limits of the surface fetch from the first loop: its (u, v) centre
// for a loop of one circle (feature version 1520 on), else its box.
void LimitsFromLoop(int loop) {
  int count = 0;
  if (CdLoopCrvIsKind(loop, nullptr, &count) == 1 && count == 1 && FtrFrom(kVersionUvCentre)) {
    double p[2] = {0, 0};
    CdLoopUvCentre(loop, p);
    JgCdNsurfLim = JsNsurfLim{{p[0], p[0]}, {p[1], p[1]}};
    return;
  }
  JsObjHandle l{loop, nullptr, 0};
  if (loop < 1 || OmBinObjCheck(Bin(), &l, kCdClsLoop) != 0 || l.obj->size < static_cast<int>(sizeof(JsCdLoop))) return;
  const JsCdLoop* lr = static_cast<const JsCdLoop*>(l.obj->record);
  JgCdNsurfLim = JsNsurfLim{{lr->box[0], lr->box[1]}, {lr->box[2], lr->box[3]}};
}

// Method 23: the surface's frame, limited by the first loop while the
// surface-limit switch is on; a reversed face turns its z axis.
int Frame(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (JgNsurfUseLim) LimitsFromLoop(r.idx_first_loop);
  if (int st = ToSurface(h, msg)) return st;
  auto* mat = reinterpret_cast<JsMat3*>(msg->arg2);
  if (mat && r.face_dir < 0) CdXformFlip(kFlipZ, mat);
  return 0;
}

// The surface's axis within the face's box: 0 and the two points when it
// has one; 1 when it has none or no NURBS surface.
int Axis(JsObjHandle* h, JsPoint* p0, JsPoint* p1) {
  const R r = *Rec<R>(h);
  JsObjHandle g{r.idx_geom, nullptr, 0};
  if (r.idx_geom < 1 || OmBinObjCheck(Bin(), &g, kCdClsNurbSurf) != 0) return 1;
  JsGeomEnt ent{};
  if (CdNrbGet(&g, 0, 0, 0, &ent) != 0 || !ent.srf) {
    CdNrbFree(&g, &ent);
    return 1;
  }
  std::memcpy(ent.srf->box, r.box, sizeof(r.box));
  const int st = JkSrfAxis(ent.srf, p0, p1);
  CdNrbFree(&g, &ent);
  return st == 0 ? 0 : 1;
}

// Method 64: the axis as a 3D line (class 56) with the bytes 201 to 204
// as its attributes; nothing when the surface has none.
int AxisLine(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdFace method 64");
  JsPoint p0{}, p1{};
  if (Axis(h, &p0, &p1) != 0) return 0;
  w->cls = kClsLine3;
  std::memcpy(&w->at, reinterpret_cast<const uint8_t*>(Rec<R>(h)) + offsetof(R, colour), sizeof(w->at));
  const double v[6] = {p0.x, p0.y, p0.z, p1.x, p1.y, p1.z};
  std::memcpy(w->v, v, sizeof(v));
  return 0;
}

// Method 75: the int of word 2 := 1 when the surface has an axis, else 0.
int HasAxis(JsObjHandle* h, JsObjMsg* msg) {
  auto* flag = reinterpret_cast<int32_t*>(msg->arg2);
  if (!flag) return DbErrLog(kDbErrNullArg, "CdFace method 75");
  JsPoint p0{}, p1{};
  *flag = Axis(h, &p0, &p1) == 0 ? 1 : 0;
  return 0;
}

// Method 62: without a new box (word 1 null) the box into word 2; with one
// the face is marked, the box stored and the sphere recomputed. The message
// carries each axis's minimum and maximum (x min, x max, ...), as every
// class answers it; the record keeps the minima, then the maxima.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const double*>(msg->arg1);
  if (!in) {
    auto* out = reinterpret_cast<double*>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "CdFace method 62");
    const double* b = Rec<R>(h)->box;
    for (int k = 0; k < 3; ++k) {
      out[2 * k] = b[k];
      out[2 * k + 1] = b[k + 3];
    }
    return 0;
  }
  double box[6];
  for (int k = 0; k < 3; ++k) {
    box[k] = in[2 * k];
    box[k + 3] = in[2 * k + 1];
  }
  if (!Mark(h)) return 1;
  std::memcpy(Mut(h)->box, box, sizeof(box));
  SphereOfBox(Mut(h));
  return 0;
}

// Method 73: the face's box merged into the box of word 1 (min/max pairs:
// x min, x max, ...), unless the face is blanked and the request (word 5)
// is not of kind 4.
int MergeBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdFace method 73");
  const auto* kind = reinterpret_cast<const int*>(msg->arg5);
  const R r = *Rec<R>(h);
  if (r.mode < 0 && !(kind && *kind == kBoxKindAll)) return 0;
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = std::min(box[2 * k], r.box[k]);
    box[2 * k + 1] = std::max(box[2 * k + 1], r.box[3 + k]);
  }
  return 0;
}

// Method 44: with word 1 non-zero the second word of word 2 becomes
// tt_face_idx; otherwise word 2 receives the shell's reference with its
// face index replaced by tt_face_idx.
int TtRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* ref = reinterpret_cast<int32_t*>(msg->arg2);
  if (!ref) return DbErrLog(kDbErrNullArg, "CdFace method 44");
  if (msg->arg1 != 0) {
    Mut(h)->tt_face_idx = ref[1];
    return 0;
  }
  const R r = *Rec<R>(h);
  JsTtRef shell{-1, -1};
  if (r.idx_shell >= 1) {
    JsObjHandle s{r.idx_shell, nullptr, 0};
    if (int st = CdObjGetTtRef(&s, &shell)) return st;
  }
  ref[0] = shell.b;
  ref[1] = r.tt_face_idx;
  return 0;
}

// Method 63: the feature (word 2) when 1 or more, else -1.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdFace method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  const int f = Rec<R>(h)->idx_ftr;
  *out = f >= 1 ? f : -1;
  return 0;
}

// Method 68: the feature of word 1 (marked when it differs).
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* f = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!f) return DbErrLog(kDbErrNullArg, "CdFace method 68");
  return SetField<int32_t>(h, offsetof(R, idx_ftr), *f);
}

// Method 37: {idx_brep, 0, 0} into the handle of word 2.
int BrepOf(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdFace method 37");
  *out = JsObjHandle{Rec<R>(h)->idx_brep, nullptr, 0};
  return 0;
}

// Method 50: the surface object into the int of word 2.
int GeomIdx(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdFace method 50");
  *out = Rec<R>(h)->idx_geom;
  return 0;
}

// Method 32: with a name buffer in word 2, "F" and the face number ("f"
// while the QA harness emulates a version before 2000).
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  char text[24];
  std::snprintf(text, sizeof(text), MacQaVersionIsLessThan(kVersionUpperName) ? "f%d" : "F%d", Rec<R>(h)->face_id);
  return OmNameSet(out, static_cast<const char*>(text));
}

}  // namespace

void CdFaceQueryMsgSetup(int c) {
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode>);
  OmMethodSet(c, kOmMethodShellTrav, Guarded<R, LayerMode>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Sense>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, Frame>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, AxisLine>);
  OmMethodSet(c, kOmMethodIsLine, Guarded<R, HasAxis>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, MergeBox>);
  OmMethodSet(c, kOmMethodTtRef, Guarded<R, TtRef>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBrep, Guarded<R, BrepOf>);
  OmMethodSet(c, kOmMethodGeomIdx, Guarded<R, GeomIdx>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  for (int m : {kOmMethodRelease, kOmMethodIsPlane, kOmMethodPpathTestB}) OmMethodSet(c, m, Guarded<R, ToSurface>);
}
