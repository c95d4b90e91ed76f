// The display face (class 457): its creation, its arrays and triangle-strip
// descriptor, its plane flag and frame, its transform, and its message
// handlers but drawing and picking (CdDispFaceDraw).
#include "dispdata/CdDispFace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "disp/DispVbo.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispAttr.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "access/CdPathAct.h"
#include "geom/GeomBox.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispFace;
constexpr int kCls = kCdClsDispFace;
constexpr int kMsgClass = 2854;      // the display-data texts (DispDataInt.h)
constexpr int32_t kBoxAll = 4;       // a box request that takes hidden objects too
constexpr double kIdentTol = 1e-12;  // the frame counts as the identity within this

// The strips of CdDispFaceGetTripData and CdDispFaceGetTrip, valid until
// the next conversion by either.
std::vector<int32_t> gStrips;

// The public functions use this and test for null, as their handles come from any caller; the
// message handlers go through Rec.
R* Face(JsObjHandle* h) { return Of<R>(h, kCls); }

// The stored lists: vertex, texture-coordinate, strip and normal.
int32_t R::*const kLists[] = {&R::vtxList, &R::texList, &R::stripList, &R::nrmList};

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtLim3(msg, r.box);
  CdPrtWireAt(msg, &r.wire);
  return DumpTail(h, msg);
}

// The record is fetched anew for each list, since the mapping call stands between two uses. The
// first failure ends the loop with the later lists not yet mapped.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  for (int32_t R::*f : kLists)
    if (OmIdxMap1(&(Rec<R>(h)->*f)) != 0) return 1;
  return 0;
}

int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int32_t R::*f : kLists) {
    // An index below 1 means the face has no such list, as when it was created with a count of 0.
    if (r.*f < 1) continue;
    if (int st = OmNetMsgIdx(r.*f, msg)) return st;
  }
  return 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  // Each list is paired with the class its object must have: floats for vertices, normals and
  // texture coordinates, integers for the strips.
  const struct {
    int32_t R::*f;
    int cls;
  } lists[] = {{&R::vtxList, kOmClassFloat},
               {&R::nrmList, kOmClassFloat},
               {&R::texList, kOmClassFloat},
               {&R::stripList, kOmClassInteger}};
  for (const auto& l : lists) {
    // Refreshed on every turn, so that the field address passed below belongs to the current
    // record even after an earlier repair.
    if (OmUpdHandle(h) != 0) return 1;
    if (CdFixIdx(h, l.cls, &(Rec<R>(h)->*l.f)) != 0) return 1;
  }
  return 0;
}

// Method 23: the frame of a planar face: the centroid, the x axis towards
// the first vertex apart from it, the first normal as z, y = z x x. A face
// without vertices or normals has none (1, nothing written).
int PlaneFrame(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDispFace method 23");
  const R r = *Rec<R>(h);
  // A face that is not planar also returns 0 but leaves the matrix untouched, so the status alone
  // does not tell that a frame was written.
  if (!r.planar) return 0;
  const float* v = r.nVtx > 0 ? FloatsOf(r.vtxList, 3 * r.nVtx) : nullptr;
  // One normal is enough, so only three floats are asked for, whatever nNrm says.
  const float* n = r.nNrm > 0 ? FloatsOf(r.nrmList, 3) : nullptr;
  if (!v || !n) return DbErrLog(kDbErrBadArg, "CdDispFace method 23: no vertices or normals");
  // The centroid is the plain mean of the listed vertices, and a vertex listed twice counts twice.
  // Corners (0,0,0), (4,0,0), (4,2,0), (0,2,0) sum to (8,4,0) and give the origin (2,1,0).
  float sum[3] = {0, 0, 0};
  for (int k = 0; k < r.nVtx; ++k)
    for (int c = 0; c < 3; ++c) sum[c] += v[3 * k + c];
  const double o[3] = {sum[0] / r.nVtx, sum[1] / r.nVtx, sum[2] / r.nVtx};
  // This default stands when every vertex coincides with the centroid within the point tolerance.
  double x[3] = {1, 0, 0};
  for (int k = 0; k < r.nVtx; ++k) {
    const double p[3] = {v[3 * k], v[3 * k + 1], v[3 * k + 2]};
    // Skipping such a vertex also keeps the division by len below away from zero. In the example
    // the first corner already differs: d is (-2,-1,0), len about 2.236 and x about
    // (-0.894,-0.447,0).
    if (JkPntSame(3, p, o, JgTolPoint)) continue;
    const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int c = 0; c < 3; ++c) x[c] = d[c] / len;
    break;
  }
  // The normal is used as stored, without scaling, so the axes are orthonormal only if it has unit
  // length and is at right angles to x. With z (0,0,1) the example gives y about (0.447,-0.894,0).
  const double z[3] = {n[0], n[1], n[2]};
  const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  JsMat3 m{};
  // The axes become the columns of the matrix and the origin its fourth column.
  for (int c = 0; c < 3; ++c) {
    m.m[c][0] = x[c];
    m.m[c][1] = y[c];
    m.m[c][2] = z[c];
    m.m[c][3] = o[c];
  }
  // For unit axes the diagonal is enough: a component of 1 leaves nothing for the other two of
  // that axis.
  const bool ident = std::fabs(x[0] - 1) <= kIdentTol && std::fabs(y[1] - 1) <= kIdentTol &&
                     std::fabs(z[2] - 1) <= kIdentTol && std::fabs(o[0]) <= kIdentTol && std::fabs(o[1]) <= kIdentTol &&
                     std::fabs(o[2]) <= kIdentTol;
  m.ident = ident ? 1 : 0;
  *mat = m;
  return 0;
}

// Method 35: the surface and wire attributes and the layer; the colour is
// the wire attribute's first byte.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdDispFace method 35");
  const R r = *Rec<R>(h);
  // The colour travels in the last reserved byte, taken by reference so that reading and writing
  // share the same place.
  uint8_t& color = g->reserved[sizeof(g->reserved) - 1];
  if (g->dir == kJsObjGenAtRead) {
    std::memcpy(g->surf, &r.surf, sizeof(g->surf));
    // The surface attribute is split in the message: surf takes its leading bytes and surfByte the
    // one that follows them.
    g->surfByte = reinterpret_cast<const uint8_t*>(&r.surf)[sizeof(g->surf)];
    g->wire = r.wire;
    g->layer = r.layer;
    color = r.wire.color;
    // All three parts are flagged valid, so a structure read here and handed back can be written
    // without setting flags; equal wire and layer values then change nothing.
    g->validSurf = g->validWire = g->validLayer = 1;
    return 0;
  }
  bool marked = false;
  // Marks the face at most once, and only when a first real difference is found, so a write of
  // equal values leaves it unmarked. The handle is refreshed too, which is why the writes below
  // fetch Rec after calling it.
  auto mark = [&]() {
    if (marked) return true;
    if (OmObjTouchNoAutoBackup(h) != 0 || OmUpdHandle(h) != 0) return false;
    marked = true;
    return true;
  };
  if (g->validWire && std::memcmp(&g->wire, &r.wire, sizeof(JsWireAt)) != 0) {
    if (!mark()) return 1;
    Rec<R>(h)->wire = g->wire;
  }
  if (g->validSurf) {
    JsSurfAt s{};
    std::memcpy(&s, g->surf, sizeof(g->surf));
    reinterpret_cast<uint8_t*>(&s)[sizeof(g->surf)] = g->surfByte;
    // The colour is compared with the live record and not with the copy r, because the wire write
    // above may just have changed it. When wire and surface are both valid the separate colour
    // byte wins: a wire colour of 3 with a byte of 5 ends as 5. Without validSurf the byte is
    // ignored.
    if (std::memcmp(&s, &r.surf, sizeof(s)) != 0 || color != Rec<R>(h)->wire.color) {
      if (!mark()) return 1;
      Rec<R>(h)->surf = s;
      Rec<R>(h)->wire.color = color;
    }
  }
  if (g->validLayer && g->layer != r.layer) {
    if (!mark()) return 1;
    Rec<R>(h)->layer = g->layer;
  }
  return 0;
}

// Method 73: the stored box, unless the face is hidden (a request of kind 4
// takes it still).
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdDispFace method 73");
  const R r = *Rec<R>(h);
  auto* kind = reinterpret_cast<const int32_t*>(msg->arg5);
  // A null kind counts as an ordinary request, so a hidden face then adds nothing and still
  // returns 0.
  if (r.wire.last == kVisHidden && !(kind && *kind == kBoxAll)) return 0;
  // The caller's box is both input and result, so it must hold a meaningful box before the message
  // is sent.
  return JkBndBoxMrg(3, box, r.box, box);
}

int IsPlane(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDispFace method 76");
  // Only a 1 is ever written; for other faces *out keeps its value, so the caller sets it
  // beforehand.
  if (Rec<R>(h)->planar == 1) *out = 1;
  return 0;
}

// The floats of a list (class 9) marked changed; null when it cannot be.
float* ListForWrite(int list, int n) {
  JsObjHandle l{list, nullptr, 0};
  if (OmDocObjChkAndTouch(JgOm, Bin(), &l, kOmClassFloat) != 0 || OmUpdHandle(&l) != 0 || !l.obj) return nullptr;
  // The size is compared in bytes because the callers write n floats without further checks: 4
  // vertices mean n = 12 and need 48 bytes.
  if (!l.obj->record || l.obj->size < n * static_cast<int>(sizeof(float))) return nullptr;
  return static_cast<float*>(l.obj->record);
}

// Method 77: the box, the vertices, normals and texture coordinates.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDispFace method 77");
  if (!Touch(h)) return 1;
  // The buffer was filled from the old positions, so it is dropped before anything moves.
  diVBOFaceDB_Delete(Bin()->id, h->idx);
  // Linked objects are moved first; if that fails, the face's own box and lists are still unmoved.
  // The handle is refreshed afterwards, before the record is written.
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  // The three stored rows are laid out one after another and completed with 0 0 0 1, the 4 by 4
  // form the box transform takes.
  const double m16[16] = {mat->m[0][0],
                          mat->m[0][1],
                          mat->m[0][2],
                          mat->m[0][3],
                          mat->m[1][0],
                          mat->m[1][1],
                          mat->m[1][2],
                          mat->m[1][3],
                          mat->m[2][0],
                          mat->m[2][1],
                          mat->m[2][2],
                          mat->m[2][3],
                          0,
                          0,
                          0,
                          1};
  R* w = Rec<R>(h);
  JkBndBoxXform(m16, w->box, w->box);
  // From here on only indices and counts are needed, so a copy serves while the lists are touched.
  const R r = *w;
  if (r.vtxList >= 1 && r.nVtx > 0) {
    float* v = ListForWrite(r.vtxList, 3 * r.nVtx);
    if (!v) return 1;
    for (int k = 0; k < r.nVtx; ++k) CdXformPntF(mat, v + 3 * k);
  }
  if (r.nrmList >= 1 && r.nNrm > 0) {
    float* v = ListForWrite(r.nrmList, 3 * r.nNrm);
    if (!v) return 1;
    for (int k = 0; k < r.nNrm; ++k) {
      // CdXformDir works in place on doubles while the list holds floats, so each normal is
      // widened, transformed and cast back.
      double d[3] = {v[3 * k], v[3 * k + 1], v[3 * k + 2]};
      CdXformDir(mat, d);
      for (int c = 0; c < 3; ++c) v[3 * k + c] = static_cast<float>(d[c]);
    }
  }
  if (r.texList >= 1 && r.nTex > 0) {
    float* v = ListForWrite(r.texList, 2 * r.nTex);
    if (!v) return 1;
    for (int k = 0; k < r.nTex; ++k) {
      // Texture coordinates come in pairs, so entry 3 sits at floats 6 and 7.
      double d[2] = {v[2 * k], v[2 * k + 1]};
      CdXformDir2(mat, d);
      v[2 * k] = static_cast<float>(d[0]);
      v[2 * k + 1] = static_cast<float>(d[1]);
    }
  }
  return 0;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  // Only the vertex buffer goes. The lists are the face's own stored data and stay, and the
  // operation carried by the message is not looked at.
  diVBOFaceDB_Delete(Bin()->id, h->idx);
  return 0;
}

// The lists made so far go when a later one cannot be made.
struct MadeLists {
  std::vector<int> idx;
  bool keep = false;
  // Runs on every early return and on an exception alike. If the strip list cannot be made after
  // three float lists, those three are deleted; once keep is set, nothing is.
  ~MadeLists() {
    if (keep) return;
    for (int i : idx) OmDocObjDelIdx(JgOm, Bin(), i);
  }
};

}  // namespace

int CdDispFaceCreate(int nVtx, const float* vtx, int nNrm, const float* nrm, int nTex, const float* tex, int nStrip,
                     const int* strip, int texture, int planar, const double* box, const JsSurfAt* surf,
                     const JsWireAt* wire, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDispFaceCreate");
  *index = -1;
  // A zero count may come with a null array, but a positive count needs one. This is checked
  // before any list is made.
  if (nVtx < 0 || nNrm < 0 || nTex < 0 || nStrip < 0 || (nVtx > 0 && !vtx) || (nNrm > 0 && !nrm) ||
      (nTex > 0 && !tex) || (nStrip > 0 && !strip))
    return DbErrLog(kDbErrBadArg, "CdDispFaceCreate: a count without its array");
  try {
    R r{};
    // -1 marks a list as absent; the handlers take an index below 1 that way.
    r.vtxList = r.nrmList = r.texList = r.stripList = -1;
    r.spare100 = r.spare104 = -1;
    MadeLists made;
    // The count is stored in elements, the list in floats: 4 vertices with per = 3 make a list of
    // 12 floats and nVtx = 4. A count of 0 makes no list and leaves the index at -1.
    auto floats = [&](int n, int per, const float* v, int32_t R::*count, int32_t R::*list) {
      if (n <= 0) return 0;
      int i = -1;
      if (int st = OmFloatCreate(n * per, v, &i)) return st;
      made.idx.push_back(i);
      r.*count = n;
      r.*list = i;
      return 0;
    };
    if (int st = floats(nVtx, 3, vtx, &R::nVtx, &R::vtxList)) return st;
    if (int st = floats(nNrm, 3, nrm, &R::nNrm, &R::nrmList)) return st;
    if (int st = floats(nTex, 2, tex, &R::nTex, &R::texList)) return st;
    if (nStrip > 0) {
      int i = -1;
      if (int st = OmDocIntegerCreate(JgOm, Bin(), 0, nStrip, strip, &i)) return st;
      made.idx.push_back(i);
      // This counts the integers in the list, not the strips they describe.
      r.nStrip = nStrip;
      r.stripList = i;
    }
    // Without a box the record keeps the zeros it was initialised with; missing attributes below
    // are replaced by the current global ones.
    if (box) std::memcpy(r.box, box, sizeof(r.box));
    r.planar = planar ? 1 : 0;
    r.texture = texture;
    r.surf = surf ? *surf : JgCdSurfAt;
    r.wire = wire ? *wire : JgCdWireAt;
    if (int st = AddRecord(&r, sizeof(r), kCls, index)) return st;
    // Set only once the record is stored, because from then on the face refers to the lists.
    made.keep = true;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispFaceCreate");
  }
}

int CdDispFaceGetTripData(JsObjHandle* h, int* nVtx, float** vtx, int* nNrm, float** nrm, int* nTex, float** tex,
                          int* nStrip, int** strips, int* texture) {
  // Every output is optional and is reset before the first test, so a failing call does not leave
  // old values from the caller.
  for (int* p : {nVtx, nNrm, nTex, nStrip})
    if (p) *p = 0;
  for (float** p : {vtx, nrm, tex})
    if (p) *p = nullptr;
  if (strips) *strips = nullptr;
  if (texture) *texture = -1;
  if (!h) return DbErrLog(kDbErrNullArg, "CdDispFaceGetTripData");
  try {
    if (!Bin() || OmBinObjClassErr(Bin(), h, kCls) != 0 || !Face(h)) return 1;
    const R r = *Face(h);
    if (nVtx) *nVtx = r.nVtx;
    if (nNrm) *nNrm = r.nNrm;
    if (nTex) *nTex = r.nTex;
    if (nStrip) *nStrip = r.nStrip;
    if (texture) *texture = r.texture;
    const struct {
      float** out;
      int list;
      int n;
    } arrays[] = {{vtx, r.vtxList, 3 * r.nVtx}, {nrm, r.nrmList, 3 * r.nNrm}, {tex, r.texList, 2 * r.nTex}};
    // Only the arrays asked for are fetched. No copy is made here: the caller receives the pointer
    // FloatsOf returned, with its const cast away, and must not free it.
    for (const auto& a : arrays) {
      if (!a.out || a.list < 1) continue;
      const float* f = FloatsOf(a.list, std::max(a.n, 0));
      if (!f) return 1;
      *a.out = const_cast<float*>(f);
    }
    if (strips && r.stripList >= 1) {
      DiTripRec trip{};
      if (TripBuild(h, &trip, &gStrips) != 0) return 1;
      *strips = gStrips.data();
      // When the strips are asked for, the count changes meaning: the stored number of integers
      // set above is replaced by the number of strips TripBuild found.
      if (nStrip) *nStrip = trip.nStrips;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispFaceGetTripData");
  }
}

int CdDispFaceGetTrip(JsObjHandle* h, DiTripRec* trip) {
  if (!h || !trip) return DbErrLog(kDbErrNullArg, "CdDispFaceGetTrip");
  try {
    *trip = DiTripRec{};
    // The descriptor has been cleared by now, so an object of another class leaves it empty.
    if (!Bin() || OmBinObjClassErr(Bin(), h, kCls) != 0) return 1;
    return TripBuild(h, trip, &gStrips);
  } catch (...) {
    return DbErrCaught("CdDispFaceGetTrip");
  }
}

int CdDispFaceSetPlane(JsObjHandle* h, int flag) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdDispFaceSetPlane");
  if (!Bin() || OmDocObjChkAndTouch(JgOm, Bin(), h, kCls) != 0 || OmUpdHandle(h) != 0 || !Face(h)) return 1;
  // Any nonzero flag is stored as 1, which matters because IsPlane compares with exactly 1.
  Face(h)->planar = flag != 0 ? 1 : 0;
  return 0;
}

void CdDispFaceClassSetup() {
  OmReviseSet(kCls, NoRevise, kCdDispFaceRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, NetPass>);
  OmMethodSet(kCls, kOmMethodClassName, Guarded<R, ClassName<kMsgClass>>);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(kCls, kOmMethodGetMat, Guarded<R, PlaneFrame>);
  // The face has no variable of its own, so this message goes straight to the shared properties.
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Property>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodIsPlane, Guarded<R, IsPlane>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(kCls, kOmMethodVboAdd, Guarded<R, CdDispFaceVBOAddFace>);
  CdDispFaceDrawSetup();
}
