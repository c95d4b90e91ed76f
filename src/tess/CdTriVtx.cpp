// The per-vertex facet data object (class 154): its makers, its inquiry and
// its message handlers.
#include "tess/CdTriVtx.h"

#include <cstring>
#include <vector>

#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "settings/CdPrt.h"
#include "tess/FctObjMsg.h"

using namespace Halvern::Tarvo::Db::FctObj;

namespace {

constexpr uint8_t kKind = 1;

// The object's array read: form, count and the parts; 1 when it is short.
struct VtxView {
  // The pointers lead into the object's own record, so a view is good only until the record may
  // move. nrm, tex and further stay null when the form has no such block.
  int form = 0, nVtx = 0;
  float *pts = nullptr, *nrm = nullptr, *tex = nullptr, *further = nullptr;
  float* box = nullptr;
};

// Checks the head words against the array's length, then sets the block pointers. Each block is
// stored whole, not vertex by vertex: with 4 vertices in the full form, points start at word 8,
// normals at 20, texture pairs at 32 and the further block at 40, 52 words in all. When the answer
// is 1, *v stays cleared.
int Parse(JsObjHandle* h, VtxView* v) {
  *v = VtxView{};
  float* a = Floats(h);
  const int n = FloatCount(h);
  if (!a || n < kCdTriVtxHead) return 1;
  const int form = static_cast<int>(a[0]);
  const int per = CdTriVtxPerVertex(form);
  const int nVtx = Whole(a[7], n);
  // The cast drops a fraction, so comparing it back refuses a word such as 0.5, which would
  // otherwise pass as form 0.
  if (a[0] != static_cast<float>(form) || per == 0 || nVtx < 0) return 1;
  // Counted in long long so that a large count cannot overflow the product. An array longer than
  // needed is accepted.
  if (kCdTriVtxHead + static_cast<long long>(per) * nVtx > n) return 1;
  v->form = form;
  v->nVtx = nVtx;
  v->box = a + 1;
  v->pts = a + kCdTriVtxHead;
  if (form != kCdTriVtxPoints) v->nrm = v->pts + 3 * nVtx;
  if (per == 11) {
    v->tex = v->pts + 6 * nVtx;
    v->further = v->pts + 8 * nVtx;
  }
  return 0;
}

// Both makers start from this array. The vertex words begin as zeros, so whatever a maker does not
// copy reads as zero.
std::vector<float> Head(int form, const double box[6], int nVtx, int per) {
  std::vector<float> a(kCdTriVtxHead + static_cast<size_t>(per) * static_cast<size_t>(nVtx), 0.0f);
  a[0] = static_cast<float>(form);
  BoxFromPairs(box, a.data() + 1);
  a[7] = static_cast<float>(nVtx);
  return a;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgTriVtxClass), h->idx);
  VtxView v;
  if (Parse(h, &v) != 0) return 1;
  CdPrtInt(msg, Label(kMsgForm), v.form);
  double box[6];
  BoxToPairs(v.box, box);
  CdPrtLim3(msg, box);
  CdPrtInt(msg, Label(kMsgVertices), v.nVtx);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgTriVtxClass); }

int Vertex(JsObjHandle* h, JsObjMsg* msg) {
  VtxView v;
  if (Parse(h, &v) != 0) return VertexAnswer(msg, nullptr, 0);
  return VertexAnswer(msg, v.pts, v.nVtx);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  VtxView v;
  if (Parse(h, &v) != 0) return VertexPick(msg, nullptr, 0);
  return VertexPick(msg, v.pts, v.nVtx);
}

// Method 62: arg1 a new box (x min, x max, ...) or null; arg2 the six
// doubles the stored box is answered in when arg1 is null.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* next = reinterpret_cast<const double*>(msg->arg1);
  auto* out = reinterpret_cast<double*>(msg->arg2);
  VtxView v;
  if (Parse(h, &v) != 0) return DbErrLog(kDbErrBadArg, "per-vertex method 62");
  if (!next) {
    if (!out) return DbErrLog(kDbErrNullArg, "per-vertex method 62");
    BoxToPairs(v.box, out);
    return 0;
  }
  // The record may move when it is touched, so the handle is refreshed and the box address is
  // taken again from Floats(h), not from v.box.
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  BoxFromPairs(next, Floats(h) + 1);
  return 0;
}

// Method 73: arg1 a box (x min, x max, ...) grown by every point. Without
// points the box is left.
int BndBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "per-vertex method 73");
  VtxView v;
  if (Parse(h, &v) != 0) return DbErrLog(kDbErrBadArg, "per-vertex method 73");
  if (v.nVtx < 1) return 0;
  // Built from the points, not from the stored box, and merged into the caller's box only at the
  // end.
  double own[6];
  JkBndBoxInit(3, own);
  for (int i = 0; i < v.nVtx; ++i) {
    const JsPoint p{v.pts[3 * i], v.pts[3 * i + 1], v.pts[3 * i + 2]};
    JkBndBoxMrg2(3, own, &p);
  }
  JkBndBoxMrg(3, box, own, box);
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "per-vertex method 77");
  VtxView v;
  if (Parse(h, &v) != 0) return DbErrLog(kDbErrBadArg, "per-vertex method 77");
  // The first Parse refuses a bad array before anything is touched; the second takes the pointers
  // again, as touching may have moved the record.
  if (TouchForXform(h) != 0 || Parse(h, &v) != 0) return 1;
  XformStoredBox(mat, v.box);
  XformVertices(mat, v.nVtx, v.pts, v.nrm);
  return 0;
}

}  // namespace

int CdTriVtxPerVertex(int form) {
  switch (form) {
    case kCdTriVtxPoints: return 3;
    case kCdTriVtxNormals: return 6;
    case kCdTriVtxFull:
    case kCdTriVtxFullPacked: return 11;
    default: return 0;
  }
}

int CdTriVtxCreate(int form, const double box[6], int nVtx, const float* values, int* idx) {
  if (idx) *idx = -1;
  // The packed form is given 0 values a vertex here, so the test below refuses it like an unknown
  // form; it is left to CdTriVtxPackFloats.
  const int per = form == kCdTriVtxFullPacked ? 0 : CdTriVtxPerVertex(form);
  // The count is stored in a float word, which holds whole numbers exactly up to 2^24 = 16777216;
  // 16777217 would be rounded. At that count the full form takes 32 + 44 x 16777216 = 738197536
  // bytes, which still fits the int size passed on.
  if (!idx || !box || per == 0 || nVtx < 0 || nVtx > (1 << 24) || (nVtx > 0 && !values))
    return DbErrLog(kDbErrNullArg, "CdTriVtxCreate");
  try {
    std::vector<float> a = Head(form, box, nVtx, per);
    if (nVtx > 0) std::memcpy(a.data() + kCdTriVtxHead, values, sizeof(float) * per * static_cast<size_t>(nVtx));
    const int st = AddRecord(kCdTriVtxClass, kKind, a.data(), static_cast<int>(a.size() * sizeof(float)), idx);
    if (st != 0) *idx = -1;
    return st != 0 ? 1 : 0;
  } catch (...) {
    *idx = -1;
    return DbErrCaught("CdTriVtxCreate");
  }
}

int CdTriVtxPackFloats(int* owner, const double box[6], int nVtx, const float* pts, const float* nrm, const float* tex,
                       const float* tex2) {
  if (!owner || !box || nVtx < 0 || nVtx > (1 << 24) || (nVtx > 0 && !pts))
    return DbErrLog(kDbErrNullArg, "CdTriVtxPackFloats");
  // Normals decide first: texture pairs given without normals are dropped and the form is points
  // only.
  const int form = !nrm ? kCdTriVtxPoints : (!tex ? kCdTriVtxNormals : kCdTriVtxFullPacked);
  const int per = CdTriVtxPerVertex(form);
  const size_t v = static_cast<size_t>(nVtx);
  try {
    std::vector<float> a = Head(form, box, nVtx, per);
    float* p = a.data() + kCdTriVtxHead;
    if (nVtx > 0) {
      std::memcpy(p, pts, sizeof(float) * 3 * v);
      if (nrm) std::memcpy(p + 3 * v, nrm, sizeof(float) * 3 * v);
      if (nrm && tex) std::memcpy(p + 6 * v, tex, sizeof(float) * 2 * v);
      // Fills two of the further block's three values a vertex, packed as pairs from its start:
      // for 4 vertices, words 40 to 47 are written and 48 to 51 stay zero.
      if (nrm && tex && tex2) std::memcpy(p + 8 * v, tex2, sizeof(float) * 2 * v);
    }
    return CreateDuringDisplay(owner, kCdTriVtxClass, kKind, static_cast<int>(a.size() * sizeof(float)), a.data()) != 0
               ? 1
               : 0;
  } catch (...) {
    return DbErrCaught("CdTriVtxPackFloats");
  }
}

int CdTriVtxInq(JsObjHandle* h, int* full, int* nVtx, const float** pts, const float** nrm, const float** tex,
                const float** further) {
  if (full) *full = 0;
  if (nVtx) *nVtx = 0;
  if (pts) *pts = nullptr;
  if (nrm) *nrm = nullptr;
  if (tex) *tex = nullptr;
  if (further) *further = nullptr;
  if (Check(h, kCdTriVtxClass) != 0) return 1;
  VtxView v;
  if (Parse(h, &v) != 0) return 1;
  // Goes by the form, not the count: a full form with no vertices still answers 1, as its texture
  // pointer is set.
  if (full) *full = v.tex ? 1 : 0;
  if (nVtx) *nVtx = v.nVtx;
  if (pts) *pts = v.pts;
  if (nrm) *nrm = v.nrm;
  if (tex) *tex = v.tex;
  if (further) *further = v.further;
  return 0;
}

void CdTriVtxClassSetup() {
  constexpr int c = kCdTriVtxClass;
  // The form and the count are kept as floats too, so one float handler serves the whole array.
  OmIoSet(c, OmFloatIo);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<Vertex>);
  OmMethodSet(c, kOmMethodSnap, Guarded<Pick>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodLimits, Guarded<Limits>);
  OmMethodSet(c, kOmMethodBox, Guarded<BndBox>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
}
