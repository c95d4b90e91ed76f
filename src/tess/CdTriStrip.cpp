// The triangle strip objects (classes 155 and 161): their arrays checked,
// the level for a tolerance chosen, their facet headers filled from the
// vertex objects, their STL facets and message handlers (the draw and the
// picks at the display facet tolerance among them).
#include "tess/CdTriStrip.h"

#include <cstring>
#include <vector>

#include "access/CdObjLimits.h"
#include "core/JkMem.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "drawtable/CdDispTol.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmUid.h"
#include "geom/GeomBox.h"
#include "settings/CdPrt.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"
#include "tess/FctObjDraw.h"
#include "tess/FctObjMsg.h"

using namespace Halvern::Tarvo::Db::FctObj;

namespace {

// Turns strip objects into facet headers for drawing, picking, STL conversion and the triangle
// walkers. Neither class holds points: each object names a vertex object by index, and messages
// about points or limits are passed on to it or answered from its data. CdTriStripInq picks one
// level of a class 155 array by tolerance, while CdTriStrip2Inq reads the single index list a
// class 161 record names. Both take points, normals and texture pairs through VertexData and copy
// the indices, so whoever receives a header must call CdFctHdrFree, but the vertex pointers are
// not the receiver's to free.
constexpr uint8_t kKind = 1;

int32_t* Words(JsObjHandle* h) { return static_cast<int32_t*>(h->obj->record); }
// A missing record counts as zero words, so the callers' length tests cover that case too.
int WordCount(JsObjHandle* h) { return h->obj->record ? h->obj->size / 4 : 0; }

// Level k of an array: its offset (-1 when the levels are not well formed
// up to it).
struct Level {
  // Counted from the first level word, so code that indexes the whole array must add
  // kCdTriStripHead.
  int at = -1;    // offset of the level
  int len = 0;    // its words
  int count = 0;  // strips or triangles
};

// The levels of the n level words: each at least 3 words long and inside
// the words, its index list matching its count (over nVtx vertices when
// nVtx >= 0; the lengths alone otherwise).
int Levels(const int32_t* w, int n, int levels, int form, int nVtx, std::vector<Level>* out) {
  out->clear();
  if (levels < 0 || n < 0 || (n > 0 && !w)) return 1;
  int at = 0;
  for (int k = 0; k < levels; ++k) {
    if (n - at < kCdTriStripLevelHead) return 1;
    Level l{at, w[at + 1], w[at + 2]};
    // Comparing with n - at avoids adding an unchecked length to at, which could overflow. With
    // form 1 the words code, 8, 1, 4, 0, 1, 2, 3 are one level: length 8, one strip, and five
    // index words, the first being the strip's length.
    if (l.len < kCdTriStripLevelHead || l.len > n - at || l.count < 0) return 1;
    const int nIdx = l.len - kCdTriStripLevelHead;
    // Without a vertex count the largest int is the bound: lengths and negative indices are still
    // caught, but no index is compared with the real vertices. CdTriStripInq makes up for that
    // once it knows them.
    const int vtx = nVtx >= 0 ? nVtx : 0x7fffffff;
    if (CdFctIdxTriCount(form ? 1 : 0, l.count, nIdx, w + at + kCdTriStripLevelHead, vtx) < 0) return 1;
    out->push_back(l);
    at += l.len;
  }
  return 0;
}

int Build(int vtx, int form, int levels, int n, const int32_t* words, std::vector<int32_t>* a) {
  std::vector<Level> ls;
  // The levels are checked before OmUid is called, so a refused array takes no id.
  if (form < 0 || form > 1 || Levels(words, n, levels, form, -1, &ls) != 0)
    return DbErrLog(kDbErrBadArg, "triangle strip levels");
  a->assign(kCdTriStripHead + static_cast<size_t>(n), 0);
  JsUid uid{};
  if (OmUid(&uid) != 0) return 1;
  (*a)[0] = vtx;
  std::memcpy(a->data() + 1, &uid, sizeof uid);
  (*a)[4] = form;
  (*a)[5] = levels;
  if (n > 0) std::memcpy(a->data() + kCdTriStripHead, words, 4 * static_cast<size_t>(n));
  return 0;
}

// The array's levels (the index lists checked by their lengths only).
int View(JsObjHandle* h, std::vector<Level>* ls) {
  ls->clear();
  const int n = WordCount(h);
  // The form in word 4 and the level count in word 5 may be read only once the whole head is known
  // to be there.
  if (n < kCdTriStripHead) return 1;
  const int32_t* w = Words(h);
  return Levels(w + kCdTriStripHead, n - kCdTriStripHead, w[5], w[4], -1, ls);
}

// The vertex data of a vertex object (class 154 or 159) into the header.
int VertexData(int vtx, JsCdFacetHdr* hdr, const float** texture) {
  JsObjHandle v{vtx, nullptr, 0};
  if (OmUpdHandle(&v) != 0) return 1;
  const float *pts = nullptr, *nrm = nullptr, *tex = nullptr;
  int n = 0;
  // Both vertex classes are accepted here; CdTriStrip2Inq tests for class 159 itself before it
  // calls this.
  if (v.obj->classId == kCdTriVtxClass) {
    int full = 0;
    if (CdTriVtxInq(&v, &full, &n, &pts, &nrm, &tex, nullptr) != 0) return 1;
  } else if (v.obj->classId == kCdTriVtx2Class) {
    if (CdTriVtx2Inq(&v, nullptr, &n, &pts, &nrm, &tex, nullptr, nullptr, nullptr) != 0) return 1;
  } else {
    return 1;
  }
  if (n > 0 && !pts) return 1;
  hdr->nVtx = n;
  hdr->pts = pts;
  hdr->nrm = nrm;
  hdr->tex = tex;
  hdr->texMark = tex ? 2 : 0;
  if (texture) *texture = tex;
  return 0;
}

// The level's index list copied into the header (a new int array).
int LevelIndices(const int32_t* lw, int form, JsCdFacetHdr* hdr) {
  hdr->strips = form ? 1 : 0;
  hdr->count = lw[2];
  hdr->nIdx = lw[1] - kCdTriStripLevelHead;
  // An empty level is a success, with idx still null from the cleared header the caller passed in.
  if (hdr->nIdx < 1) return 0;
  // The words are ints already but are copied all the same, because CdFctHdrFree frees idx and
  // must not be given the object's own record.
  if (JkMemAlloc(4 * static_cast<size_t>(hdr->nIdx), &hdr->idx) != 0 || !hdr->idx) return 1;
  std::memcpy(hdr->idx, lw + kCdTriStripLevelHead, 4 * static_cast<size_t>(hdr->nIdx));
  return 0;
}

// Turns a level's stored code into a display tolerance. CdFacetTolGet divides the same code by the
// scale but leaves kCdTriStripDispFactor out.
double LevelTol(int32_t code) { return code * kCdTriStripDispFactor / kCdTriStripCodeScale; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgStripClass), h->idx);
  std::vector<Level> ls;
  if (View(h, &ls) != 0) return 1;
  const int32_t* w = Words(h);
  CdPrtIdx(msg, Label(kMsgVertexObject), w[0]);
  CdPrtInt(msg, Label(kMsgForm), w[4]);
  CdPrtInt(msg, Label(kMsgLevels), w[5]);
  for (const Level& l : ls) {
    CdPrtVal(msg, Label(kMsgTolerance), LevelTol(w[kCdTriStripHead + l.at]));
    CdPrtInt(msg, Label(w[4] ? kMsgStrips : kMsgTriangles), l.count);
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (WordCount(h) < kCdTriStripHead) return 1;
  // Touch comes before the first write, and the handle is refreshed before Words(h) is used to
  // read or change the array.
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  JsUid uid;
  std::memcpy(&uid, Words(h) + 1, sizeof uid);
  // Word 0, the vertex object's index, is mapped in place. The id is mapped in a local copy and
  // goes back into the array only when both calls succeed.
  if (OmIdxMap(Words(h)) != 0 || OmUidMap(&uid) != 0) return 1;
  std::memcpy(Words(h) + 1, &uid, sizeof uid);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgStripClass); }

// Messages passed on to the vertex object.
int ToVertexObject(JsObjHandle* h, JsObjMsg* msg) {
  if (WordCount(h) < 1) return 1;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), Words(h)[0], msg);
}
int NetToVertexObject(JsObjHandle* h, JsObjMsg* msg) {
  if (WordCount(h) < 1) return 1;
  return OmNetMsgIdx(Words(h)[0], msg);
}
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  // The points to transform are in the vertex object and the strip's indices do not depend on
  // them, so the strip only drops the owner's vertex buffer and passes the matrix message on.
  DropOwnerVbo(h);
  return ToVertexObject(h, msg);
}

// The header of the level for the display facet tolerance; 1 (logged) when
// it cannot be filled.
int DispHeader(JsObjHandle* h, const char* what, JsCdFacetHdr* hdr) {
  int form = 0;
  if (CdTriStripInq(h, CdTolFctDsp(), &form, hdr, nullptr) != 0) return DbErrLog(kDbErrBadArg, what);
  return 0;
}

// Messages 6, 114 and 117: the level for the display facet tolerance
// through the display's facet entry, unless the display shows no faces.
int Draw(JsObjHandle* h, JsObjMsg*) {
  if (FacetsHidden()) return 0;
  JsCdFacetHdr hdr{};
  if (DispHeader(h, "triangle strip draw", &hdr) != 0) return 1;
  const int st = HdrDraw(h, hdr);
  CdFctHdrFree(&hdr);
  return st;
}

// Messages 25 and 28 on that level.
int PickPass(JsObjHandle* h, JsObjMsg* msg) {
  // FacetsHidden is not asked here, unlike in Draw, so the pick pass runs even while the display
  // shows no faces.
  JsCdFacetHdr hdr{};
  if (DispHeader(h, "triangle strip method 25", &hdr) != 0) return 1;
  const int st = HdrPick(h, msg, hdr);
  CdFctHdrFree(&hdr);
  return st;
}
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  JsCdFacetHdr hdr{};
  if (DispHeader(h, "triangle strip method 28", &hdr) != 0) return 1;
  const int st = HdrSnap(msg, hdr);
  CdFctHdrFree(&hdr);
  return st;
}

using H = JsCdHierStripRec;

// Tests nothing: the record must already be known to hold a whole H, which Hier ensures for the
// handlers and CheckHier for the public functions.
H* HRec(JsObjHandle* h) { return static_cast<H*>(h->obj->record); }
int CheckHier(JsObjHandle* h) {
  if (Check(h, kCdHierStripClass) != 0) return 1;
  return h->obj->size < static_cast<int>(sizeof(H)) ? 1 : 0;
}

int HierDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgHierClass), h->idx);
  const H r = *HRec(h);
  CdPrtInt(msg, Label(kMsgForm), r.form);
  CdPrtInt(msg, Label(r.form ? kMsgStrips : kMsgTriangles), r.count);
  CdPrtIdx(msg, Label(kMsgIndexList), r.list);
  CdPrtIdx(msg, Label(kMsgVertexObject), r.vtx2);
  return 0;
}
int HierClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgHierClass); }
int HierRemap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  // Both references have to be mapped, or the copy would share its index list or its vertex data
  // with the object it was copied from.
  return OmIdxMap(&HRec(h)->vtx2) != 0 || OmIdxMap(&HRec(h)->list) != 0 ? 1 : 0;
}
int HierNet(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(HRec(h)->vtx2, msg); }
// Method 62: the box of the vertex points into arg2.
int HierLimits(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "hierarchical strip method 62");
  // Done before the inquiry, so a failed inquiry or a vertex object without points leaves the box
  // in its initial state.
  JkBndBoxInit(3, out);
  JsObjHandle v{HRec(h)->vtx2, nullptr, 0};
  int n = 0;
  const float* pts = nullptr;
  if (CdTriVtx2Inq(&v, nullptr, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
  for (int i = 0; pts && i < n; ++i) {
    const JsPoint p{pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]};
    JkBndBoxMrg2(3, out, &p);
  }
  return 0;
}

// The shader the hierarchical strips are lit by, and the display's shade
// models: smooth over vertex normals, flat without them.
constexpr int kShaderDefault = 6;
constexpr int kShadeFlat = 1, kShadeSmooth = 2;

// Messages 6, 114 and 117: the strips lit through the default shader,
// smooth where the per-vertex record has normals; the shader switched off
// again on every path.
int HierDraw(JsObjHandle* h, JsObjMsg*) {
  if (FacetsHidden()) return 0;
  int form = 0;
  JsCdFacetHdr hdr{};
  // The header is filled before the shader is switched on, so the early return cannot leave the
  // shader active.
  if (CdTriStrip2Inq(h, &form, &hdr) != 0) return DbErrLog(kDbErrBadArg, "hierarchical strip draw");
  diShadeModel(hdr.nrm ? kShadeSmooth : kShadeFlat);
  diShaderOn(kShaderDefault);
  const int st = HdrDraw(h, hdr);
  diShaderOff();
  CdFctHdrFree(&hdr);
  return st;
}

// Message 25: the pick pass over the strips.
int HierPick(JsObjHandle* h, JsObjMsg* msg) {
  int form = 0;
  JsCdFacetHdr hdr{};
  if (CdTriStrip2Inq(h, &form, &hdr) != 0) return DbErrLog(kDbErrBadArg, "hierarchical strip method 25");
  const int st = HdrPick(h, msg, hdr);
  CdFctHdrFree(&hdr);
  return st;
}

// Makes a handler with the plain message signature out of F. The record's size is tested before F
// runs, because the handlers read it through HRec without a test of their own.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Hier(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(H)))
    return DbErrLog(kDbErrBadArg, "hierarchical strip handler");
  return Guarded<F>(h, msg);
}

}  // namespace

int CdTriStripCreate(int vtx, int form, int levels, int n, const int32_t* words, int* idx) {
  if (idx) *idx = -1;
  if (!idx || n < 0 || (n > 0 && !words)) return DbErrLog(kDbErrNullArg, "CdTriStripCreate");
  try {
    std::vector<int32_t> a;
    // Build logs a level error itself, so only the failure is passed on; *idx is still -1 from
    // above.
    if (Build(vtx, form, levels, n, words, &a) != 0) return 1;
    const int st = AddRecord(kCdTriStripClass, kKind, a.data(), static_cast<int>(a.size() * 4), idx);
    if (st != 0) *idx = -1;
    return st != 0 ? 1 : 0;
  } catch (...) {
    *idx = -1;
    return DbErrCaught("CdTriStripCreate");
  }
}

int CdTriStripCreateDuringDisplay(int* owner, int vtx, int form, int levels, int n, const int32_t* words) {
  if (!owner || n < 0 || (n > 0 && !words)) return DbErrLog(kDbErrNullArg, "CdTriStripCreateDuringDisplay");
  try {
    std::vector<int32_t> a;
    if (Build(vtx, form, levels, n, words, &a) != 0) return 1;
    return CreateDuringDisplay(owner, kCdTriStripClass, kKind, static_cast<int>(a.size() * 4), a.data()) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTriStripCreateDuringDisplay");
  }
}

int CdTriStripInq(JsObjHandle* h, double tol, int* form, JsCdFacetHdr* hdr, const float** texture) {
  if (form) *form = 0;
  if (hdr) *hdr = JsCdFacetHdr{};
  if (texture) *texture = nullptr;
  if (!form || !hdr) return DbErrLog(kDbErrNullArg, "CdTriStripInq");
  if (Check(h, kCdTriStripClass) != 0) return 1;
  std::vector<Level> ls;
  if (View(h, &ls) != 0 || ls.empty()) return 1;
  const int32_t* w = Words(h);
  const int32_t* lw = w + kCdTriStripHead;
  // Takes the level before the first one whose tolerance exceeds tol, which relies on the levels
  // being stored from fine to coarse. With level tolerances 0.1, 0.5 and 2.0, a tol of 1.0 gives
  // the second level, 0.05 the first because there is none before it, and 5.0 the last.
  size_t pick = ls.size() - 1;
  for (size_t k = 0; k < ls.size(); ++k) {
    if (LevelTol(lw[ls[k].at]) > tol) {
      pick = k == 0 ? 0 : k - 1;
      break;
    }
  }
  JsCdFacetHdr out{};
  out.mark = kCdFctHdrStrips;
  out.one = 1;
  if (VertexData(w[0], &out, texture) != 0) return 1;
  JsObjHandle v{w[0], nullptr, 0};
  double box[6];
  // The limits come as min, max pairs and the header wants minima before maxima. When they cannot
  // be had the box stays at zeros and the call goes on.
  if (CdObjInqLim(&v, 0, box) == 0) BoxFromPairs(box, out.box);
  if (LevelIndices(lw + ls[pick].at, w[4], &out) != 0) return 1;
  // View checked the lists without a vertex count; here the indices meet the real one, so that the
  // walkers cannot read past pts. The copy already belongs to out and has to be freed on failure.
  if (CdFctIdxTriCount(out.strips, out.count, out.nIdx, out.idx, out.nVtx) < 0) {
    CdFctHdrFree(&out);
    if (texture) *texture = nullptr;
    return 1;
  }
  *hdr = out;
  *form = w[4];
  return 0;
}

int CdTriStripInqVtx(JsObjHandle* h) {
  if (Check(h, kCdTriStripClass) != 0 || WordCount(h) < 1) return -1;
  return Words(h)[0];
}

int CdClass155Triple(JsObjHandle* h, int32_t out[3]) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdClass155Triple");
  out[0] = out[1] = out[2] = -1;
  if (Check(h, kCdTriStripClass) != 0 || WordCount(h) < 4) return 1;
  // Words 1 to 3 hold the unique id; 12 bytes are its three ints.
  std::memcpy(out, Words(h) + 1, 12);
  return 0;
}

float CdFacetTolGet(JsObjHandle* h) {
  if (Check(h, kCdTriStripClass) != 0) return kCdFacetTolNone;
  std::vector<Level> ls;
  if (View(h, &ls) != 0 || ls.empty()) return kCdFacetTolNone;
  // The first level starts right after the head and its first word is the tolerance code, so no
  // level offset is needed.
  return static_cast<float>(Words(h)[kCdTriStripHead] / kCdTriStripCodeScale);
}

int CdTriStrip2STL(JsObjHandle* h, JsStlFacetSet* set) {
  if (!set) return DbErrLog(kDbErrNullArg, "CdTriStrip2STL");
  int form = 0;
  JsCdFacetHdr hdr{};
  // A tolerance of 0.0 selects the first level when the level tolerances are positive, so the STL
  // facets do not depend on the display tolerance.
  if (CdTriStripInq(h, 0.0, &form, &hdr, nullptr) != 0) return 1;
  // A level without index words gives a header with idx null; this is answered with 1 here,
  // although CdFctHdrToStl takes an empty list as a success.
  if (!hdr.pts || !hdr.idx) {
    CdFctHdrFree(&hdr);
    return 1;
  }
  const int st = CdFctHdrToStl(&hdr, set);
  CdFctHdrFree(&hdr);
  return st;
}

int CdHierStripObjAdd(int form, const int32_t* words, int count, int nWords, int vtx2, int* idx) {
  if (idx) *idx = -1;
  if (!idx || !words || nWords < 1 || count < 0 || form < 0 || form > 1)
    return DbErrLog(kDbErrNullArg, "CdHierStripObjAdd");
  // No vertex object is read at this point, so the bound is the largest int; CdTriStrip2Inq checks
  // the indices against the real vertex count on each read.
  if (CdFctIdxTriCount(form, count, nWords, words, 0x7fffffff) < 0) return DbErrLog(kDbErrBadArg, "CdHierStripObjAdd");
  try {
    int list = -1;
    // The index list becomes an object of its own and has to exist first, because the record
    // stores its index.
    if (OmDocIntegerCreate(JgOm, ActiveBin(), 0, nWords, words, &list) != 0) return 1;
    const H r{form, count, list, vtx2};
    if (AddRecord(kCdHierStripClass, kCdHierStripRevision, &r, static_cast<int>(sizeof r), idx) != 0) {
      // Without the record nothing would refer to the new list, so it is deleted again.
      OmDocObjDelIdx(JgOm, ActiveBin(), list);
      *idx = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    *idx = -1;
    return DbErrCaught("CdHierStripObjAdd");
  }
}

int CdTriStrip2Inq(JsObjHandle* h, int* form, JsCdFacetHdr* hdr) {
  if (form) *form = 0;
  if (hdr) *hdr = JsCdFacetHdr{};
  if (!form || !hdr) return DbErrLog(kDbErrNullArg, "CdTriStrip2Inq");
  if (CheckHier(h) != 0) return 1;
  const H r = *HRec(h);
  JsObjHandle l{r.list, nullptr, 0};
  // The list index comes from the stored record, so the object it names must prove to be an
  // integer object with data before its words are read.
  if (OmUpdHandle(&l) != 0 || l.obj->classId != kOmClassInteger || !l.obj->record) return 1;
  JsCdFacetHdr out{};
  out.mark = kCdFctHdrStrips;
  out.one = 1;
  // The box is not computed from the points: it spans -1e20 to 1e20 on each axis, so a test
  // against it does not rule out strips of ordinary size.
  for (int k = 0; k < 3; ++k) {
    out.box[k] = -1e20;
    out.box[3 + k] = 1e20;
  }
  JsObjHandle v{r.vtx2, nullptr, 0};
  if (Check(&v, kCdTriVtx2Class) != 0 || VertexData(r.vtx2, &out, nullptr) != 0) return 1;
  out.strips = r.form ? 1 : 0;
  out.count = r.count;
  out.nIdx = l.obj->size / 4;
  // Checked on the list object's own words, before the copy is allocated, so this return has
  // nothing to free.
  if (CdFctIdxTriCount(out.strips, out.count, out.nIdx, static_cast<const int32_t*>(l.obj->record), out.nVtx) < 0)
    return 1;
  if (out.nIdx > 0) {
    if (JkMemAlloc(4 * static_cast<size_t>(out.nIdx), &out.idx) != 0 || !out.idx) return 1;
    std::memcpy(out.idx, l.obj->record, 4 * static_cast<size_t>(out.nIdx));
  }
  *hdr = out;
  *form = r.form;
  return 0;
}

int CdHierStripGetTriVtx2(JsObjHandle* h, int* vtx2) {
  if (!vtx2) return DbErrLog(kDbErrNullArg, "CdHierStripGetTriVtx2");
  *vtx2 = -1;
  if (CheckHier(h) != 0) return 1;
  *vtx2 = HRec(h)->vtx2;
  return 0;
}

int CdHierStripWalk1(JsObjHandle* h, void* ctx, JfCdTriIdxCb cb) {
  int form = 0;
  JsCdFacetHdr hdr{};
  // cb is tested first, so no header is allocated for a null callback. A failure answers 1 and a
  // non-zero callback answer is returned as it is, so a callback that stops with 1 looks like a
  // failure.
  if (!cb || CdTriStrip2Inq(h, &form, &hdr) != 0) return 1;
  const int st = CdFctHdrWalkIdx(&hdr, cb, ctx);
  CdFctHdrFree(&hdr);
  return st;
}

int CdHierStripWalk2(JsObjHandle* h, void* ctx, JfCdTriPntCb cb) {
  int form = 0;
  JsCdFacetHdr hdr{};
  if (!cb || CdTriStrip2Inq(h, &form, &hdr) != 0) return 1;
  // The strip 4, 0, 1, 2, 3 calls cb with the points of (0, 1, 2) and then (2, 1, 3); as a fan,
  // with length -4, the second triangle is (0, 2, 3).
  const int st = CdFctHdrWalkPnt(&hdr, cb, ctx);
  CdFctHdrFree(&hdr);
  return st;
}

void CdClass155Setup() {
  constexpr int c = kCdTriStripClass;
  OmIoSet(c, OmIntegerIo);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<ToVertexObject>);
  OmMethodSet(c, kOmMethodSnap, Guarded<Snap>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(c, m, Guarded<Draw>);
  OmMethodSet(c, kOmMethodPick, Guarded<PickPass>);
  // The strip has no extent of its own, so limits and box questions go to the vertex object by the
  // same route as net messages.
  for (int m : {kOmMethodNetMsg, kOmMethodLimits, kOmMethodBox}) OmMethodSet(c, m, Guarded<NetToVertexObject>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
}

void CdHierStrip161ClassSetup() {
  constexpr int c = kCdHierStripClass;
  OmReviseSet(c, nullptr, kCdHierStripRevision, static_cast<int>(sizeof(H)));
  OmMethodSet(c, kOmMethodDump, Hier<HierDump>);
  // Handlers that read the record are wrapped in Hier; HierClassName does not touch it, so Guarded
  // is enough there.
  OmMethodSet(c, kOmMethodClassName, Guarded<HierClassName>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodRemap, Hier<HierRemap>);
  OmMethodSet(c, kOmMethodNetMsg, Hier<HierNet>);
  OmMethodSet(c, kOmMethodLimits, Hier<HierLimits>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(c, m, Hier<HierDraw>);
  OmMethodSet(c, kOmMethodPick, Hier<HierPick>);
}
