// The adapters between a face's facet set and the facet (class 66), strip
// (class 155) and per-vertex (classes 154, 159) objects: the set stored into
// them while drawing, their contents read back for the face's inquiries.
#include "part/CdFaceFctTess.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "tess/CdFctHdr.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"
#include "tess/FaceFacet.h"
#include "tess/ShadeVtx.h"

namespace Halvern::Tarvo::Db::FaceFct {

namespace {

// A level's words open with this head: word 1 is the level's length with the head counted in, word
// 2 its number of triangles. The body follows.
constexpr int kLevelHead = kCdTriStripLevelHead;
constexpr int kStripOf3 = 3;  // a loose triangle written as a strip

// The set of f; the empty set (one level without triangles, no vertices)
// of a face that could not be triangulated when it has none.
const JsFaceFacetSet* Set(const JsCdFacets* f) {
  // One empty set in static memory is shared by all faces without a set. Its vertex arrays are
  // null, and it must not be handed to JkFaceFacetSetFree.
  static int32_t emptyLevel[kCdTriStripLevelHead] = {0, kCdTriStripLevelHead, 0};
  static const JsFaceFacetSet empty{1, 0, nullptr, nullptr, nullptr, {}, kCdTriStripLevelHead, emptyLevel, 0, nullptr};
  if (!f) return nullptr;
  return f->set ? static_cast<const JsFaceFacetSet*>(f->set) : &empty;
}

// The answer -1 covers an index below 1, a failed lookup and a handle without an object, so
// callers just compare with a class number.
int ClassOf(int idx) {
  if (idx < 1) return -1;
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj ? h.obj->classId : -1;
}

// The finest level of the set: its words, or null when it has none.
const int32_t* FirstLevel(const JsFaceFacetSet* s) {
  // The length word has to lie between the head and the number of words the set holds, so that
  // reading the head and the body it claims stays inside the array.
  if (!s || !s->words || s->nWords < kLevelHead || s->words[1] < kLevelHead || s->words[1] > s->nWords) return nullptr;
  return s->words;
}

// The header's triangles as vertex triples.
int CollectTri(void* ctx, int a, int b, int c) {
  auto* v = static_cast<std::vector<int32_t>*>(ctx);
  v->insert(v->end(), {a, b, c});
  return 0;
}

// The facet header of strips (at tol) or of a facet data block.
int Header(int idx, double tol, JsCdFacetHdr* hdr, int* form) {
  *hdr = JsCdFacetHdr{};
  *form = 0;
  JsObjHandle h{idx, nullptr, 0};
  const int cls = ClassOf(idx);
  // tol matters for strips and is ignored for a facet block. After a status of 0 the caller has to
  // release hdr with CdFctHdrFree.
  if (cls == kCdTriStripClass) return CdTriStripInq(&h, tol, form, hdr, nullptr);
  if (cls == kCdTriFacetClass) {
    int kind20 = 0;
    if (CdTriInqHdr(&h, &kind20, hdr) != 0) return 1;
    *form = hdr->strips;
    return 0;
  }
  return DbErrLog(kDbErrBadArg, "facet data: no strips or facet block");
}

}  // namespace

int Gather(int* idx, const JsCdFacets* f, double tol) {
  const JsFaceFacetSet* s = Set(f);
  if (!idx || !s) return DbErrLog(kDbErrNullArg, "facet set gathered into its block");
  static const float none[1] = {0.0f};
  const int32_t* lv = FirstLevel(s);
  const int nTris = lv ? lv[2] : 0;
  // The triples must fit behind the head: 12 body words hold at most 4 triangles. The product is
  // taken in 64 bits, as 3 * nTris could overflow an int.
  if (lv && (nTris < 0 || 3LL * nTris > lv[1] - kLevelHead)) return DbErrLog(kDbErrBadArg, "facet set level");
  // Only the first level is stored, each triangle rewritten as a strip of three: the triple 5, 6,
  // 7 becomes 3, 5, 6, 7, so two triangles need 8 words after the head.
  std::vector<int32_t> block(static_cast<size_t>(kLevelHead) + 4 * static_cast<size_t>(nTris));
  block[0] = lv ? lv[0] : 0;
  block[1] = static_cast<int32_t>(block.size());
  block[2] = nTris;
  for (int t = 0; t < nTris; ++t) {
    int32_t* w = block.data() + kLevelHead + 4 * t;
    w[0] = kStripOf3;
    std::memcpy(w + 1, lv + kLevelHead + 3 * t, 3 * sizeof(int32_t));
  }
  // The empty set has null arrays; the block is then given the address of none together with a
  // count of 0.
  const bool any = s->nVtx > 0;
  return CdFctDataCollect(idx, block.data(), static_cast<float>(tol), s->box, s->nVtx, any ? s->pts : none,
                          any ? s->nrm : none, any ? s->tex : none);
}

int Strips(int* tri, int vtx, const JsCdFacets* f) {
  const JsFaceFacetSet* s = Set(f);
  if (!tri || !s) return DbErrLog(kDbErrNullArg, "facet set stored as strips");
  // The set's levels hold loose triangles: the plain form of the strips.
  const int form = f->set == nullptr || f->kind == kFaceFacetKindTris ? 0 : 1;
  // Unlike Gather, this hands on the words of all levels unchanged. The empty set goes in as one
  // level without triangles, in the plain form.
  return CdTriStripCreateDuringDisplay(tri, vtx, form, s->levels, s->nWords, s->words);
}

int Vtx2Fill(int vtx, const JsCdFacets* f) {
  const JsFaceFacetSet* s = Set(f);
  if (!s) return DbErrLog(kDbErrNullArg, "facet set into its per-vertex record");
  JsObjHandle h{vtx, nullptr, 0};
  return CdTriVtx2CreateDuringDisplay(&h, s->nVtx, s->pts, s->nrm, s->tex, 0, nullptr);
}

int VtxPack(int* vtx, const JsCdFacets* f) {
  const JsFaceFacetSet* s = Set(f);
  if (!vtx || !s) return DbErrLog(kDbErrNullArg, "facet set packed into its vertex object");
  return CdTriVtxPackFloats(vtx, s->box, s->nVtx, s->pts, s->nrm, s->tex, nullptr);
}

int TexFacets(int method, const JsNurbSurf* srf, const JsCdFacets* f) {
  const JsFaceFacetSet* s = Set(f);
  if (!srf || !s || s->nVtx < 1) return 0;
  float* values = nullptr;
  const int st = ShadeTexByMeth(method, srf, s->nVtx, s->pts, s->nrm, s->tex, &values);
  JkMemFree(&values);
  return st;
}

int StripInq(int tri, double tol, double out[8], int* needVtx, int* nVtx) {
  for (int k = 0; k < 8; ++k) out[k] = 0.0;
  *needVtx = 0;
  *nVtx = 0;
  JsObjHandle h{tri, nullptr, 0};
  if (ClassOf(tri) != kCdTriStripClass) return DbErrLog(kDbErrBadArg, "CdTriStripInq: no strips");
  const int vtx = CdTriStripInqVtx(&h);
  if (ClassOf(vtx) == kCdTriVtx2Class) {
    JsObjHandle v{vtx, nullptr, 0};
    int n = 0;
    const float* pts = nullptr;
    if (CdTriVtx2Inq(&v, nullptr, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
    // This is not a failure: the caller learns that n vertices have lost their points and can
    // refill them and ask again, as CdFaceInqFacets does. out stays zero.
    if (n > 0 && !pts) {
      *needVtx = 1;
      *nVtx = n;
      return 0;
    }
  }
  JsCdFacetHdr hdr{};
  int form = 0;
  if (CdTriStripInq(&h, tol, &form, &hdr, nullptr) != 0) return 1;
  // Counted while hdr still holds its index array; CdFctHdrFree comes after the last read of hdr.
  const int nt = CdFctIdxTriCount(hdr.strips, hdr.count, hdr.nIdx, hdr.idx, hdr.nVtx);
  // Twelve loose triangles over 8 vertices, with points and normals but no texture pairs, give 0,
  // 12, the index words, 8, 1, 1, 0, 12.
  const double v[8] = {double(form),        double(hdr.count),   double(hdr.nIdx),    double(hdr.nVtx),
                       hdr.pts ? 1.0 : 0.0, hdr.nrm ? 1.0 : 0.0, hdr.tex ? 1.0 : 0.0, double(nt)};
  std::memcpy(out, v, sizeof v);
  *nVtx = hdr.nVtx;
  CdFctHdrFree(&hdr);
  return 0;
}

int ShadeInfo(int idx, double tol, int counts[3], int words[3], int words2[3], int* count2) {
  for (int k = 0; k < 3; ++k) counts[k] = words[k] = words2[k] = 0;
  *count2 = 0;
  JsCdFacetHdr hdr{};
  int form = 0;
  if (Header(idx, tol, &hdr, &form) != 0) return 1;
  const int nt = CdFctIdxTriCount(hdr.strips, hdr.count, hdr.nIdx, hdr.idx, hdr.nVtx);
  counts[0] = hdr.count;
  counts[1] = hdr.nVtx;
  counts[2] = hdr.nIdx;
  words[0] = form;
  words[1] = hdr.nrm ? 1 : 0;
  words[2] = hdr.tex ? 1 : 0;
  words2[0] = hdr.mark;
  words2[1] = hdr.one;
  words2[2] = nt;
  *count2 = hdr.nVtx;
  CdFctHdrFree(&hdr);
  return 0;
}

int Vtx2Uv(int vtx, int n, const float** uv, const float** pts, const float** nrm) {
  *uv = nullptr;
  if (pts) *pts = nullptr;
  if (nrm) *nrm = nullptr;
  if (ClassOf(vtx) != kCdTriVtx2Class) return 1;
  JsObjHandle v{vtx, nullptr, 0};
  int have = 0;
  const float* p = nullptr;
  const float* nm = nullptr;
  const float* t = nullptr;
  if (CdTriVtx2Inq(&v, nullptr, &have, &p, &nm, &t, nullptr, nullptr, nullptr) != 0) return 1;
  // More vertices than asked for are accepted, fewer are not, because a caller reads 2 n floats
  // from *uv. The pointers handed out belong to the record, so callers do not free them.
  if (n < 0 || have < n || !t) return 1;
  *uv = t;
  if (pts) *pts = p;
  if (nrm) *nrm = nm;
  return 0;
}

int FacetTris(int idx, double tol, Tris* out) {
  *out = Tris{};
  JsCdFacetHdr hdr{};
  int form = 0;
  if (Header(idx, tol, &hdr, &form) != 0) return 1;
  int st = 0;
  if (hdr.nIdx > 0) st = CdFctHdrWalkIdx(&hdr, CollectTri, &out->tris);
  if (st == 0) {
    out->nVerts = hdr.nVtx;
    out->xyz = hdr.pts;
    out->normals = hdr.nrm;
    // A facet block holds normals only in kinds 0, 10 and 20.
    if (ClassOf(idx) == kCdTriFacetClass) {
      JsObjHandle h{idx, nullptr, 0};
      int n = 0;
      const float* p = nullptr;
      const float* nm = nullptr;
      out->normals = CdTriInqPacked(&h, &n, &p, &nm) == 0 ? nm : nullptr;
    }
  } else {
    // A walk that stopped part way may have added triples already. They are dropped, so that a
    // failure leaves no partial list.
    out->tris.clear();
  }
  CdFctHdrFree(&hdr);
  return st;
}

}  // namespace Halvern::Tarvo::Db::FaceFct
