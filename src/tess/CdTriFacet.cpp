// The triangle facet object (class 66): its packed array read and checked,
// its makers, the facet header and shading record built from it, its STL
// facets (the handlers are in CdTriFacetMsg.cpp).
#include "tess/CdTriFacet.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmUid.h"
#include "tess/CdTriFacetInt.h"
#include "tess/FctObjInt.h"

namespace Halvern::Tarvo::Db::FctObj {

// Reads the packed float array of a facet object into counts and pointers, and builds such arrays
// from body values. FacetParse is the gate: the vertex, header and shading inquiries reach it
// through View, and the makers run it on a new array before storing it, so a malformed array is
// refused both ways. CdFctDataCollect lays out body values for CdFacetBlkCreateUid, and CdTri2STL
// converts and frees the header CdTriInqHdr fills. Pointers handed out lead into the object's
// array; only the header's index list is a new block the caller frees.
int FacetParse(const float* a, int n, int kind, FacetView* v) {
  *v = FacetView{};
  if (!a || n < 1) return 1;
  v->a = a;
  v->n = n;
  v->kind = kind;
  if (a[0] == kCdFctFormCurrent) {
    v->current = true;
    v->body = kCdFctBodyCurrent;
  } else if (a[0] >= kCdFctFormOlderMin) {
    // The tolerance is at body - 8 and the box at body - 7 in both forms, so an older array starts
    // with its tolerance at index 0. NaN fails both comparisons and is refused.
    v->body = kCdFctBodyOlder;
  } else {
    return 1;
  }
  const bool strips = kind >= kCdFctKindStrips;
  const int head = strips ? 4 : 3;
  if (n < v->body + head) return 1;
  const float* b = a + v->body;
  v->count = Whole(b[0], n);
  // Strips open with index count, strip count, an unread value and vertex count; a plain list
  // opens with triangle count, an unread value and vertex count.
  v->nVtx = Whole(b[strips ? 3 : 2], n);
  if (v->count < 0 || v->nVtx < 0) return 1;
  if (strips) {
    v->nIdx = Whole(b[0], n);
    v->count = Whole(b[1], n);
    if (v->nIdx < 0 || v->count < 0) return 1;
  } else {
    v->nIdx = 3 * v->count;
  }
  const long long perVtx = 3 + (KindHasNormals(kind) ? 3 : 0) + (KindHasTexture(kind) ? 2 : 0);
  // Summed in long long so the vertex product cannot overflow int. One plain triangle of kind 0 in
  // the current form needs 12 + 3 + 3 + 6 * 3 = 36 floats; a longer array is accepted.
  const long long need = static_cast<long long>(v->body) + head + v->nIdx + perVtx * v->nVtx;
  if (need > n) return 1;
  v->idx = b + head;
  v->pts = v->idx + v->nIdx;
  v->hasNormals = KindHasNormals(kind);
  const long long afterPts = v->body + head + v->nIdx + 3LL * v->nVtx;
  // For a kind without normals this points at whatever follows the points, so code that wants
  // normals must test hasNormals, not nrm.
  if (afterPts < n) v->nrm = v->pts + 3LL * v->nVtx;
  if (KindHasTexture(kind)) v->tex = v->pts + (v->hasNormals ? 6LL : 3LL) * v->nVtx;
  // Every index, and the strip lengths, checked.
  std::vector<int32_t> ints(static_cast<size_t>(v->nIdx));
  for (int i = 0; i < v->nIdx; ++i) {
    const float x = v->idx[i];
    // NaN fails x == x, a fraction fails the round trip through long long, and the 2e9 limits keep
    // the int32_t cast in range.
    if (!(x == x) || x != static_cast<float>(static_cast<long long>(x)) || x > 2e9f || x < -2e9f) return 1;
    ints[static_cast<size_t>(i)] = static_cast<int32_t>(x);
  }
  return CdFctIdxTriCount(strips ? 1 : 0, v->count, v->nIdx, ints.data(), v->nVtx) < 0 ? 1 : 0;
}

// Relies on FacetParse having accepted v: each float is then a whole number and the cast is exact.
int FacetIdxInts(const FacetView& v, int32_t** out) {
  *out = nullptr;
  if (v.nIdx < 1) return 0;
  if (JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(v.nIdx), out) != 0 || !*out) return 1;
  for (int i = 0; i < v.nIdx; ++i) (*out)[i] = static_cast<int32_t>(v.idx[i]);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::FctObj

using namespace Halvern::Tarvo::Db::FctObj;

namespace {

// The array -1.0, a new unique id, then the n values; checked as kind.
int BuildCurrent(int kind, int n, const float* values, std::vector<float>* out) {
  // The -1.0 and the id take four slots, so the caller's values put the tolerance at index 4, the
  // box at 5 to 10, the total at 11 and the body at 12.
  out->assign(static_cast<size_t>(n) + 4, 0.0f);
  JsUid uid{};
  if (OmUid(&uid) != 0) return 1;
  (*out)[0] = kCdFctFormCurrent;
  // Copied as raw bits, because converting the id's words to float values could round them.
  std::memcpy(out->data() + 1, &uid, sizeof uid);
  std::memcpy(out->data() + 4, values, sizeof(float) * static_cast<size_t>(n));
  FacetView v;
  if (FacetParse(out->data(), n + 4, kind, &v) != 0) return DbErrLog(kDbErrBadArg, "facet array");
  return 0;
}

// The kind is stored in one byte; a larger value would be cut by the cast and the array read as
// another kind.
bool KindOk(int kind) { return kind >= 0 && kind <= 255; }

// The object's array read; 1 for another class or an array not well formed.
int View(JsObjHandle* h, FacetView* v) {
  *v = FacetView{};
  if (Check(h, kCdTriFacetClass) != 0) return 1;
  return FacetParse(Floats(h), FloatCount(h), h->obj->revision, v);
}

}  // namespace

int CdFacetBlkCreate(int kind, int n, const float* values, int* idx) {
  if (idx) *idx = -1;
  if (!idx || !values || n < 1 || !KindOk(kind)) return DbErrLog(kDbErrNullArg, "CdFacetBlkCreate");
  try {
    std::vector<float> arr;
    if (BuildCurrent(kind, n, values, &arr) != 0) return 1;
    const int st = AddRecord(kCdTriFacetClass, static_cast<uint8_t>(kind), arr.data(),
                             static_cast<int>(arr.size() * sizeof(float)), idx);
    if (st != 0) *idx = -1;
    return st != 0 ? 1 : 0;
  } catch (...) {
    *idx = -1;
    return DbErrCaught("CdFacetBlkCreate");
  }
}

int CdFacetBlkCreateUid(int* owner, int kind, int n, const float* values) {
  if (!owner || !values || n < 1 || !KindOk(kind)) return DbErrLog(kDbErrNullArg, "CdFacetBlkCreateUid");
  try {
    std::vector<float> arr;
    if (BuildCurrent(kind, n, values, &arr) != 0) return 1;
    return CreateDuringDisplay(owner, kCdTriFacetClass, static_cast<uint8_t>(kind),
                               static_cast<int>(arr.size() * sizeof(float)), arr.data()) != 0
               ? 1
               : 0;
  } catch (...) {
    return DbErrCaught("CdFacetBlkCreateUid");
  }
}

int CdFctDataCollect(int* owner, const int32_t* block, float tol, const double box[6], int nVtx, const float* pts,
                     const float* nrm, const float* tex) {
  if (!owner || !block || !box || nVtx < 0 || (nVtx > 0 && (!pts || !nrm || !tex)))
    return DbErrLog(kDbErrNullArg, "CdFctDataCollect");
  const int32_t len = block[1] < 3 ? 3 : block[1];
  const int32_t strips = block[2];
  // The limits keep total, at most 13 + 2^28 + 2^27 floats, and its byte count within int. Up to
  // 2^24 a float holds each whole number exactly, so the vertex count and the indices survive
  // conversion.
  if (strips < 0 || len > (1 << 28) || nVtx > (1 << 24)) return DbErrLog(kDbErrBadArg, "CdFctDataCollect");
  try {
    const int nIdx = len - 3;
    // The body values after the -1.0 and the id: tolerance, box, total, then
    // N, S, 0, V, the strip lists and the vertex data.
    const int total = 13 + len + 8 * nVtx;
    // One strip of four indices over four vertices has len 3 + 5 = 8, so total is 13 + 8 + 32 = 53
    // and the body holds 49 values.
    std::vector<float> body(static_cast<size_t>(total - 4), 0.0f);
    float* p = body.data();
    *p++ = tol;
    const int order[6] = {0, 2, 4, 1, 3, 5};
    for (int k : order) *p++ = static_cast<float>(box[k]);
    *p++ = static_cast<float>(total);
    *p++ = static_cast<float>(nIdx);
    *p++ = static_cast<float>(strips);
    *p++ = 0.0f;
    *p++ = static_cast<float>(nVtx);
    for (int i = 0; i < nIdx; ++i) *p++ = static_cast<float>(block[3 + i]);
    if (nVtx > 0) {
      std::memcpy(p, pts, sizeof(float) * 3 * static_cast<size_t>(nVtx));
      p += 3 * nVtx;
      std::memcpy(p, nrm, sizeof(float) * 3 * static_cast<size_t>(nVtx));
      p += 3 * nVtx;
      std::memcpy(p, tex, sizeof(float) * 2 * static_cast<size_t>(nVtx));
    }
    return CdFacetBlkCreateUid(owner, kCdFctKindTexture, static_cast<int>(body.size()), body.data());
  } catch (...) {
    return DbErrCaught("CdFctDataCollect");
  }
}

int CdTriInqPacked(JsObjHandle* h, int* nVtx, const float** pts, const float** nrm) {
  if (nVtx) *nVtx = 0;
  if (pts) *pts = nullptr;
  if (nrm) *nrm = nullptr;
  if (!nVtx || !pts) return DbErrLog(kDbErrNullArg, "CdTriInqPacked");
  FacetView v;
  if (View(h, &v) != 0) return 1;
  *nVtx = v.nVtx;
  *pts = v.pts;
  if (nrm && v.hasNormals) *nrm = v.nrm;
  return 0;
}

int CdTriInqHdr(JsObjHandle* h, int* kind20, JsCdFacetHdr* hdr) {
  if (kind20) *kind20 = 0;
  if (hdr) *hdr = JsCdFacetHdr{};
  if (!kind20 || !hdr) return DbErrLog(kDbErrNullArg, "CdTriInqHdr");
  FacetView v;
  if (View(h, &v) != 0 || v.nIdx < 1) return 1;
  JsCdFacetHdr out{};
  out.mark = kCdFctHdrFacets;
  out.one = 1;
  out.count = v.count;
  out.nVtx = v.nVtx;
  out.strips = v.kind >= kCdFctKindStrips ? 1 : 0;
  out.nIdx = v.nIdx;
  const float* box = v.a + v.body - 7;
  for (int k = 0; k < 6; ++k) out.box[k] = box[k];
  out.pts = v.pts;
  out.nrm = v.nrm;
  out.tex = v.tex;
  // The only allocation comes last and *hdr is filled after it, so a failed call leaves nothing to
  // free.
  if (FacetIdxInts(v, &out.idx) != 0) return 1;
  *hdr = out;
  *kind20 = KindHasTexture(v.kind) ? 1 : 0;
  return 0;
}

int CdTri2STL(JsObjHandle* h, JsStlFacetSet* set) {
  if (!set) return DbErrLog(kDbErrNullArg, "CdTri2STL");
  int kind20 = 0;
  JsCdFacetHdr hdr{};
  if (CdTriInqHdr(h, &kind20, &hdr) != 0) return 1;
  const int st = CdFctHdrToStl(&hdr, set);
  CdFctHdrFree(&hdr);
  return st;
}

int CdClass66IdxPair(JsObjHandle* h, int32_t out[3]) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdClass66IdxPair");
  out[0] = out[1] = out[2] = -1;
  if (Check(h, kCdTriFacetClass) != 0) return 1;
  const float* a = Floats(h);
  // An older-form array, or one of fewer than four floats, keeps the three -1 values and still
  // answers 0.
  if (FloatCount(h) >= 4 && a[0] == kCdFctFormCurrent) std::memcpy(out, a + 1, 3 * sizeof(int32_t));
  return 0;
}

int CdClass66ShadeInfo(JsObjHandle* h, JsCdShadeRec* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdClass66ShadeInfo");
  *rec = JsCdShadeRec{};
  FacetView v;
  if (View(h, &v) != 0) return 1;
  rec->mark0 = rec->mark1 = 1;
  for (int k = 0; k < 6; ++k) rec->box[k] = v.a[v.body - 7 + k];
  rec->count = v.count;
  rec->nVtx = v.nVtx;
  rec->idx = v.idx;
  rec->pts = v.pts;
  rec->data = v.nrm;
  return 0;
}
