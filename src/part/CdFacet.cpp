// The facet object (class 157): made from a point-index mesh's float array,
// turned back into a mesh with the vertices of its vertex data, and the
// handlers of its parent word.
#include "part/CdFacet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "block/PinFloatArray.h"
#include "core/JkMem.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "part/CdLoopInt.h"
#include "settings/CdPrt.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"

namespace FE = Halvern::Tarvo::Db::FaceEdge;
namespace Topo = Halvern::Tarvo::Db::Topo;

namespace {

constexpr int kMsgClassName = 1225;  // "Facet"
constexpr int kMsgParent = 488;      // "Linked object"
constexpr int kMsgCount = 147;       // "Number"

// The three words every facet record starts with.
struct Head {
  float w[kCdFacetHeadWords];
};
// A record that holds the head and the three counts of its array.
struct WithCounts {
  float w[kCdFacetHeadWords + 3];
};

// A JkMemAlloc block freed at scope end.
struct FloatBlock {
  float* p = nullptr;
  ~FloatBlock() { JkMemFree(&p); }
};

// Word 0 as an object index (-1 for a value that is none).
int WordIdx(float w) {
  if (!std::isfinite(w) || w < -2147483648.0f || w >= 2147483648.0f) return -1;
  return static_cast<int>(w);
}

float* Words(JsObjHandle* h) { return static_cast<float*>(h->obj->record); }
int FloatCount(const JsObjHandle* h) { return h->obj->size / 4 - kCdFacetHeadWords; }

// A count stored as a float: a whole number from 0 up to the limit.
bool CountOf(float v, long long* out) {
  if (!std::isfinite(v) || v < 0.0f || v > static_cast<float>(kCdFacetMaxFloats) || std::floor(v) != v) return false;
  *out = static_cast<long long>(v);
  return true;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return FE::ClassName(msg, kMsgClassName); }

// Method 1: the class, word 0 as an index, words 1 and 2, the array's float
// count and the label.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const float* w = Words(h);
  CdPrtClass(msg, FE::Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, FE::Label(kMsgParent), WordIdx(w[0]));
  CdPrtInt2(msg, FE::Label(kMsgCount), WordIdx(w[1]), WordIdx(w[2]));
  CdPrtInt(msg, FE::Label(kMsgCount), FloatCount(h));
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  return 0;
}

// Method 2: word 0 through the copy's map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  Head* r = Topo::Touch<Head>(h);
  if (!r) return 1;
  int v = WordIdx(r->w[0]);
  if (OmIdxMap(&v) != 0) return 1;
  r->w[0] = static_cast<float>(v);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 33: {word 0, 0, 0} into the handle arg2 points at.
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdFacet method 33");
  *out = JsObjHandle{WordIdx(Words(h)[0]), nullptr, 0};
  return 0;
}

// Method 36: word 0 from the handle of arg1; the object is marked changed
// only when the value differs.
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  const auto* parent = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!parent) return DbErrLog(kDbErrNullArg, "CdFacet method 36");
  const float v = static_cast<float>(parent->idx);
  if (Words(h)[0] == v) return 0;
  Head* r = Topo::Touch<Head>(h);
  if (!r) return 1;
  r->w[0] = v;
  return 0;
}

}  // namespace

int CdFacetCreate(JsObjHandle* pin, int* index) {
  if (index) *index = -1;
  if (!pin || !index) return DbErrLog(kDbErrNullArg, "CdFacetCreate");
  try {
    FloatBlock arr;
    int count = 0;
    if (PINGetFloatArray(pin, &arr.p, &count) != 0) return 1;
    if (!arr.p || count < 3 || count > kCdFacetMaxFloats)
      return DbErrLog(kDbErrBadArg, "CdFacetCreate: the mesh's float array");
    const size_t n = static_cast<size_t>(count);
    FloatBlock rec;
    if (JkMemAlloc((kCdFacetHeadWords + n) * sizeof(float), &rec.p) != 0) return 1;
    for (int k = 0; k < kCdFacetHeadWords; ++k) rec.p[k] = kCdFacetUnset;
    std::memcpy(rec.p + kCdFacetHeadWords, arr.p, n * sizeof(float));
    JkMemFree(&arr.p);
    JsOmAddHead head{};
    head.record = rec.p;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>((kCdFacetHeadWords + n) * sizeof(float));
    head.classWord = OmClassWord(kCdFacetClass, 0);
    return OmDocObjAdd(JgOm, FE::Bin(), &head, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdFacetCreate");
  }
}

int CdFacetGetPIN(JsObjHandle* facet, JsObjHandle* vtx, JK::PIN* mesh) {
  if (!facet || !mesh) return DbErrLog(kDbErrNullArg, "CdFacetGetPIN");
  try {
    const WithCounts* w = Topo::Err<WithCounts>(facet, kCdFacetClass);
    if (!w) return 1;
    const long long n = FloatCount(facet);
    const float* arr = w->w + kCdFacetHeadWords;
    long long p = 0, q = 0, r = 0;
    if (!CountOf(arr[0], &p) || !CountOf(arr[1], &q) || !CountOf(arr[2], &r))
      return DbErrLog(kDbErrBadArg, "CdFacetGetPIN: the facet's counts");
    const long long own = q + (p + 1) * 3;
    const long long total = q + (r + 1 + p) * 3;
    if (own > n || total > kCdFacetMaxFloats) return DbErrLog(kDbErrBadArg, "CdFacetGetPIN: counts past the array");
    if (total <= 3) return 0;
    if (r > 0) {
      if (!vtx) return DbErrLog(kDbErrNullArg, "CdFacetGetPIN: no vertex data");
      const int cls = FE::ClassOfIdx(vtx->idx);
      if (cls != kCdClsTriVtx && cls != kCdClsTriVtx2) return DbErrLog(kDbErrBadArg, "CdFacetGetPIN: vertex data");
    }
    const bool perVertex = r > 0 && FE::ClassOfIdx(vtx->idx) == kCdClsTriVtx2;
    FloatBlock joined;
    if (JkMemAlloc(static_cast<size_t>(total) * sizeof(float), &joined.p) != 0) return 1;
    std::memcpy(joined.p, arr, static_cast<size_t>(own) * sizeof(float));
    if (r > 0) {
      int nVerts = 0, full = 0;
      const float* coords = nullptr;
      const int st = perVertex
                         ? CdTriVtx2Inq(vtx, nullptr, &nVerts, &coords, nullptr, nullptr, nullptr, nullptr, nullptr)
                         : CdTriVtxInq(vtx, &full, &nVerts, &coords, nullptr, nullptr, nullptr);
      if (st != 0 || !coords || nVerts < r) return 1;
      std::memcpy(joined.p + own, coords, static_cast<size_t>(r) * 3 * sizeof(float));
    }
    return PINFillFromFloatArray(mesh, joined.p, static_cast<int>(total)) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdFacetGetPIN");
  }
}

void CdFacetClassSetup() {
  constexpr int c = kCdFacetClass;
  OmMethodSet(c, kOmMethodDump, FE::Guarded<Head, Dump>);
  OmMethodSet(c, kOmMethodRemap, FE::Guarded<Head, Remap>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodParent, FE::Guarded<Head, Parent>);
  OmMethodSet(c, kOmMethodSetParent, FE::Guarded<Head, SetParent>);
}
