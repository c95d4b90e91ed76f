// The Cop3 stream object (class 75): every item walked by one length rule,
// bounded by the values the record holds, and the makers, readers, editors
// and converters over it.
#include "curve/CdCop3.h"
#include "curve/CdCop3Msg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "core/JkMem.h"
#include "disp/DispVbo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCop3.h"
#include "geom/GeomXform.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmEncode.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kMsgClassName = 150;  // "Cop3"
constexpr int kFacetsGrow = 64;

// A stream's values: the record of a Cop3 object.
struct Stream {
  // Points into the object's record and owns nothing; after a Touch or a resize it must be read
  // again from the handle.
  float* v = nullptr;
  int n = 0;  // values
};

// The item a walk stands on: its kind, its first value and its length.
struct Item {
  int kind;
  const float* at;  // the first value after the kind
  int len;
};

// The size test comes before the cast, since converting a float outside the int range is
// undefined. A fraction is cut off, so 10.7 reads as 10, and -1 lies outside the kinds Walk
// accepts.
int Kind(float f) { return std::isfinite(f) && std::fabs(f) < 1e6f ? static_cast<int>(f) : -1; }

// The item count of a stream, -1 when it is not a whole number >= 0.
long long ItemCount(const float* v, int n) {
  if (!v || n < 1) return -1;
  const float c = v[0];
  if (!std::isfinite(c) || c < 0.0f || c != std::floor(c) || c > 1e9f) return -1;
  return static_cast<long long>(c);
}

// Walks the items of a well-formed stream, calling f(item) for each until it
// answers non-zero; 0 at the end, f's answer, or -1 when the stream is not
// well formed (a count, a kind outside 2..27 or an item running past the
// end).
template <class F>
int Walk(const float* v, int n, F&& f) {
  // The count alone is not believed: before an item is read, its start must lie inside the n
  // values, and its length is worked out from the values left. Callbacks here stop with 1, so that
  // -1 keeps its meaning of a malformed stream.
  const long long items = ItemCount(v, n);
  if (items < 0) return -1;
  int at = 1;
  for (long long k = 0; k < items; ++k) {
    if (at >= n) return -1;
    const int kind = Kind(v[at]);
    if (kind < kCop3KindMin || kind > kCop3KindMax) return -1;
    const long long len = JkCop3ItemLen(kind, v + at + 1, n - at - 1);
    if (len < 0) return -1;
    const int st = f(Item{kind, v + at + 1, static_cast<int>(len)});
    if (st != 0) return st;
    at += 1 + static_cast<int>(len);
  }
  return 0;
}

// The record of a Cop3 handle in the active bin; false (reported by the
// object manager) on a wrong class.
bool Open(JsObjHandle* h, Stream* s) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "Cop3: no handle");
    return false;
  }
  if (OmBinObjClassErr(ActiveBin(), h, kCdCop3Class) != 0) return false;
  s->v = static_cast<float*>(h->obj->record);
  s->n = h->obj->size / static_cast<int>(sizeof(float));
  return true;
}

// Opens and checks that the stream is well formed (1 logged when not).
int OpenChecked(JsObjHandle* h, Stream* s, const char* op) {
  // Open has already reported its own failure, so only a malformed stream is logged here, under
  // the caller's text.
  if (!Open(h, s)) return 1;
  if (CdCop3StreamCheck(s->v, s->n) != 0) return DbErrLog(kDbErrBadArg, op);
  return 0;
}

// A value that is not finite or is too large for the cast gives 0. Byte then keeps the low eight
// bits, so 255 stays 255 and 256 becomes 0.
int Ival(float f) { return std::isfinite(f) && std::fabs(f) < 2e9f ? static_cast<int>(f) : 0; }
uint8_t Byte(float f) { return static_cast<uint8_t>(Ival(f)); }

// After an edit the head is flagged as a revise handler leaves it.
void FlagEdited(JsObjHandle* h) {
  h->obj->cache0 = 0;
  h->obj->cache1 = 0;
  h->obj->flags |= 0x03;
}

// A frame of twelve values (x, y, z axes, origin) as a placement.
JsMat3 Frame(const float* f) {
  // The frame holds its four vectors one after another while the matrix is indexed by row first:
  // f[3] to f[5] fill column 1, and the origin f[9] to f[11] fills column 3.
  JsMat3 m{};
  m.ident = 0;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row) m.m[row][col] = f[3 * col + row];
  return m;
}

int Append(JsListObj* list, const JsCdCop3Crv& rec) { return JkListSet(list, list->count, &rec) != 0 ? 1 : 0; }

int Points(const Item& it, std::vector<float>* out) {
  auto copy = [&](const float* p, long long n) { out->insert(out->end(), p, p + 3 * n); };
  // Lines and markers carry no point count, so at[0] is not read as one for them. The point kinds
  // have the count first and further values before the coordinates, hence the offsets 7, 9 and 10.
  // Other kinds add nothing, and the walk goes on.
  const long long n = it.kind == kCop3Line || it.kind == kCop3Marker ? 0 : static_cast<long long>(it.at[0]);
  switch (it.kind) {
    case kCop3Line: copy(it.at, 2); break;
    case kCop3Pline:
    case kCop3PntSet: copy(it.at + 7, n); break;
    case kCop3ClrPntSet: copy(it.at + 9, n); break;
    case kCop3MrkPntSet: copy(it.at + 10, n); break;
    case kCop3Marker: copy(it.at + 3, 1); break;
    default: break;
  }
  return 0;
}

// The facets of one mesh item (values after its kind): 1 when a strip
// names a vertex that is not one of the mesh's.
int MeshFacets(const float* m, std::vector<JsCdStlFacet>* out) {
  // The vertex count n is m[4]; 3n position values start at m[5] and 3n more, not used here,
  // follow. Then come the strip count and the strips, each a type, an index count and its indices.
  // With n = 4 the strip count is m[29] and the first strip starts at m[30].
  const long long n = static_cast<long long>(m[4]);
  const float* pos = m + 5;
  const long long s = static_cast<long long>(m[5 + 6 * n]);
  long long at = 6 + 6 * n;
  for (long long k = 0; k < s; ++k) {
    const int type = Ival(m[at]);
    const long long cnt = static_cast<long long>(m[at + 1]);
    const float* r = m + at + 2;
    for (long long i = 0; i < cnt; ++i) {
      // Indices are checked before a triangle of the strip is built, since they address pos
      // directly. The negated comparison also refuses NaN, which fails every ordered comparison.
      const float f = r[i];
      if (!(f >= 0.0f) || f != std::floor(f) || f >= static_cast<float>(n)) return 1;
    }
    auto tri = [&](long long a, long long b, long long c) {
      JsCdStlFacet f{};
      const long long idx[3] = {static_cast<long long>(r[a]), static_cast<long long>(r[b]),
                                static_cast<long long>(r[c])};
      for (int v = 0; v < 3; ++v)
        for (int d = 0; d < 3; ++d) f.v[v][d] = pos[3 * idx[v] + d];
      // The normal is the cross product of two edges from the first corner, so its side depends on
      // the order in which the corners are passed.
      const double e1[3] = {f.v[1][0] - f.v[0][0], f.v[1][1] - f.v[0][1], f.v[1][2] - f.v[0][2]};
      const double e2[3] = {f.v[2][0] - f.v[0][0], f.v[2][1] - f.v[0][1], f.v[2][2] - f.v[0][2]};
      const double c3[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
      const double len = std::sqrt(c3[0] * c3[0] + c3[1] * c3[1] + c3[2] * c3[2]);
      // A degenerate triangle has no direction: its normal stays zero.
      if (len > 0.0 && std::isfinite(len))
        for (int d = 0; d < 3; ++d) f.n[d] = c3[d] / len;
      out->push_back(f);
    };
    if (type == 1) {
      // Type 1 takes separate triples: 7 indices give two triangles and the last index is left
      // over.
      for (long long i = 0; i + 2 < cnt; i += 3) tri(i, i + 1, i + 2);
    } else if (type == 2) {
      // Type 2 shares two corners between neighbours. Odd triangles swap their first two so that
      // the normals stay on one side: 4 indices give (0, 1, 2) and (2, 1, 3).
      for (long long i = 0; i + 2 < cnt; ++i) {
        if (i % 2 == 0)
          tri(i, i + 1, i + 2);
        else
          tri(i + 1, i, i + 2);
      }
    } else if (type == 3) {
      // Type 3 fans out from the first index: 4 indices give (0, 1, 2) and (0, 2, 3). A strip of
      // another type adds no facets.
      for (long long i = 0; i + 2 < cnt; ++i) tri(0, i + 1, i + 2);
    }
    at += 2 + cnt;
  }
  return 0;
}

// The polyline of CdCop3InqPline at the curve display tolerance as floats.
int PlineF(JsObjHandle* h, const char* op, int* count, float** pts) {
  // The tolerance comes from a hook, and without it the call fails. The parameters are freed
  // unused, fewer than two points are an error, and count and pts are set only on success. The
  // caller then owns the floats and frees them with JkMemFree.
  if (!JgDbDrawTableCalls.tolCrvDsp) return DbErrLog(kDbErrNoService, op);
  int n = 0;
  JsPoint* p = nullptr;
  double* t = nullptr;
  double plTol = 0.0;
  if (CdCop3InqPline(h, JgDbDrawTableCalls.tolCrvDsp(), &n, &p, &t, &plTol) != 0) return 1;
  JkMemFree(&t);
  if (n < 2) {
    JkMemFree(&p);
    return DbErrLog(kDbErrBadArg, op);
  }
  float* f = nullptr;
  if (JkMemAlloc(sizeof(float) * 3 * static_cast<size_t>(n), &f) != 0) {
    JkMemFree(&p);
    return 1;
  }
  for (int i = 0; i < n; ++i) {
    f[3 * i] = static_cast<float>(p[i].x);
    f[3 * i + 1] = static_cast<float>(p[i].y);
    f[3 * i + 2] = static_cast<float>(p[i].z);
  }
  JkMemFree(&p);
  *count = n;
  *pts = f;
  return 0;
}

int ClassName75(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

}  // namespace

int CdCop3ItemLen(int kind, const float* item) {
  if (!item) return 0;
  // The limit is the largest int, so nothing bounds the item here; the caller must know that it is
  // complete. CdCop3ItemLenIn takes the number of values left instead and answers -1 on failure,
  // where this one answers 0.
  const long long len = JkCop3ItemLen(kind, item, 0x7fffffff);
  return len > 0 ? static_cast<int>(len) : 0;
}

int CdCop3ItemLenIn(int kind, const float* item, int left) {
  const long long len = JkCop3ItemLen(kind, item, left);
  return len >= 0 ? static_cast<int>(len) : -1;
}

int CdCop3StreamCheck(const float* stream, int nValues) {
  // Well formed means that the counted items fit within the values; values after the last counted
  // item are not looked at.
  return Walk(stream, nValues, [](const Item&) { return 0; }) == 0 ? 0 : 1;
}

int CdCop3HasKind(int kind, const float* stream, int nValues) {
  if (!stream || nValues < 1) return 0;
  // The walk stops at the first match, so a kind found ahead of a malformed part still counts; a
  // malformed stream without an earlier match answers 0.
  return Walk(stream, nValues, [kind](const Item& it) { return it.kind == kind ? 1 : 0; }) == 1 ? 1 : 0;
}

int CdCop3HasKind(int kind, const float* stream) {
  if (!stream) return 0;
  // The length of the stream is unknown here, so only the count can be checked. The steps below
  // rest on the item lengths, and the stream must be complete and well formed up to the kind
  // sought.
  const long long items = ItemCount(stream, 1);
  if (items < 1) return 0;
  const float* at = stream + 1;
  for (long long k = 0; k < items; ++k) {
    const int kd = Kind(at[0]);
    if (kd == kind) return 1;
    at += 1 + CdCop3ItemLen(kd, at + 1);
  }
  return 0;
}

int CdCop3Create(int count, const float* values, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdCop3Create");
  *index = -1;
  if (count < 1 || !values) return DbErrLog(kDbErrBadArg, "CdCop3Create: no values");
  try {
    // The stream is not walked here; the readers that need a well-formed one check it themselves
    // when they open the object.
    return AddRecord(kCdCop3Class, 0, values, count * static_cast<int>(sizeof(float)), index);
  } catch (...) {
    return DbErrCaught("CdCop3Create");
  }
}

int CdCop3Create2(int count, float** values, int* index) {
  if (!index || !values) return DbErrLog(kDbErrNullArg, "CdCop3Create2");
  *index = -1;
  if (count < 1 || !*values) return DbErrLog(kDbErrBadArg, "CdCop3Create2: no values");
  try {
    // An empty object first; the caller's block then becomes its record.
    JsOmAddHead head{};
    head.reqIdx = -1;
    head.classWord = static_cast<uint32_t>(kCdCop3Class);  // revision 0, head flags 0
    JsObjHandle h{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &h) != 0) return 1;
    const int bytes = count * static_cast<int>(sizeof(float));
    // From here the object owns the block, and the caller's pointer is cleared so that it is not
    // freed twice. Until then a failure leaves the block with the caller. CdCop3Append may later
    // resize the record with OmMemResize, so the block must be one that call can handle.
    h.obj->record = *values;
    h.obj->size = bytes;
    *values = nullptr;
    OmMemInc(bytes);
    *index = h.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCop3Create2");
  }
}

int CdCop3CreateDuringDisplay(int* field, int count, const float* values) {
  if (count < 1) return DbErrLog(kDbErrBadArg, "CdCop3CreateDuringDisplay: no values");
  return OmObjCreateDuringDisplay(field, kCdCop3Class, 1, count * static_cast<int>(sizeof(float)), values);
}

int CdCop3GetPnts(JsObjHandle* h, int* count, float** pts) {
  if (!count || !pts) return DbErrLog(kDbErrNullArg, "CdCop3GetPnts");
  *count = 0;
  *pts = nullptr;
  try {
    Stream s;
    if (OpenChecked(h, &s, "CdCop3GetPnts: stream not well formed") != 0) return 1;
    std::vector<float> v;
    Walk(s.v, s.n, [&](const Item& it) { return Points(it, &v); });
    // A stream without points is no error: the count stays 0 and the pointer null. Otherwise the
    // caller owns the returned block.
    if (v.empty()) return 0;
    float* out = nullptr;
    const int st = JkMemAlloc(sizeof(float) * v.size(), &out);
    if (st != 0) return st;
    std::copy(v.begin(), v.end(), out);
    *pts = out;
    *count = static_cast<int>(v.size() / 3);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCop3GetPnts");
  }
}

int CdCop3InqVtxData(JsObjHandle* h, double, int* count, float** vtx) {
  if (!count || !vtx) return DbErrLog(kDbErrNullArg, "CdCop3InqVtxData");
  *count = 0;
  *vtx = nullptr;
  Stream s;
  if (OpenChecked(h, &s, "CdCop3InqVtxData: stream not well formed") != 0) return 1;
  // Exactly one item is required, and any other number gives 1 without a log entry. A single item
  // that is not a point set answers 0, with a count of 0 and a null pointer. Otherwise vtx points
  // into the record: it must not be freed and goes stale when the record moves.
  if (ItemCount(s.v, s.n) != 1) return 1;
  Walk(s.v, s.n, [&](const Item& it) {
    const int first = it.kind == kCop3PntSet ? 7 : it.kind == kCop3ClrPntSet ? 9 : it.kind == kCop3MrkPntSet ? 10 : -1;
    if (first < 0) return 0;
    *count = static_cast<int>(it.at[0]);
    *vtx = const_cast<float*>(it.at + first);
    return 0;
  });
  return 0;
}

int CdCop3InqVtxCnt(JsObjHandle* h, double unused, int* count) {
  float* vtx = nullptr;
  return CdCop3InqVtxData(h, unused, count, &vtx);
}

int CdCop3GetCrvList(JsObjHandle* h, JsListObj* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdCop3GetCrvList");
  try {
    Stream s;
    if (OpenChecked(h, &s, "CdCop3GetCrvList: stream not well formed") != 0) return 1;
    // JkListSet is handed whole records, so the list must have been set up for elements of exactly
    // this size.
    if (list->elemSize != static_cast<int>(sizeof(JsCdCop3Crv))) return JkListSizeError();
    // The colour starts black and lasts across items: each record takes the colour of the last pen
    // item before it.
    uint8_t rgb[3] = {0, 0, 0};
    const int st = Walk(s.v, s.n, [&](const Item& it) {
      JsCdCop3Crv r{};
      r.at0 = rgb[0];
      r.at1 = rgb[1];
      r.at2 = rgb[2];
      switch (it.kind) {
        case kCop3PenRgb:
          for (int i = 0; i < 3; ++i) rgb[i] = Byte(it.at[i]);
          return 0;
        case kCop3Line:
          r.kind = kCop3CrvLine;
          for (int i = 0; i < 6; ++i) r.geom[i] = it.at[i];
          return Append(list, r);
        case kCop3Pline: {
          const int n = static_cast<int>(it.at[0]);
          const float* p = it.at + 7;
          // A polyline of one point has no segment and is kept as a point record. With n points
          // the loop below gives n - 1 lines, each reading six values from point k on; 3 points
          // give two.
          if (n == 1) {
            r.kind = kCop3CrvPoint;
            for (int i = 0; i < 3; ++i) r.geom[i] = p[i];
            return Append(list, r);
          }
          r.kind = kCop3CrvLine;
          for (int k = 0; k + 1 < n; ++k) {
            for (int i = 0; i < 6; ++i) r.geom[i] = p[3 * k + i];
            if (Append(list, r) != 0) return 1;
          }
          return 0;
        }
        case kCop3Circle:
        case kCop3Circle2:
        case kCop3Arc: {
          r.kind = static_cast<int16_t>(it.kind == kCop3Arc ? kCop3CrvArc : kCop3CrvCircle);
          const JsMat3 m = Frame(it.at);
          // The placement fills geom[0] to geom[15], the value after the frame goes to 16, and an
          // arc's two further values go to 17 and 18.
          JkMat3ToMatrix(&m, r.geom);
          r.geom[16] = it.at[12];
          if (it.kind == kCop3Arc) {
            r.geom[17] = it.at[13];
            r.geom[18] = it.at[14];
          }
          return Append(list, r);
        }
        default: return 0;
      }
    });
    return st == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdCop3GetCrvList");
  }
}

int CdCop3ToSTL(JsObjHandle* h, JsCdStlSet* set) {
  if (!set) return DbErrLog(kDbErrNullArg, "CdCop3ToSTL");
  try {
    Stream s;
    if (!Open(h, &s)) return 1;
    if (s.n < 1) return DbErrLog(kDbErrBadArg, "CdCop3ToSTL: record under 4 bytes");
    if (CdCop3StreamCheck(s.v, s.n) != 0) return DbErrLog(kDbErrBadArg, "CdCop3ToSTL: stream not well formed");
    std::vector<JsCdStlFacet> facets;
    facets.reserve(kFacetsGrow);
    bool bad = false;
    // The leading meshes only: the first item of another kind ends it.
    Walk(s.v, s.n, [&](const Item& it) {
      // The 1 only ends the walk and is no failure, so facets gathered so far are kept; a wrong
      // vertex index is told apart by bad.
      if (it.kind != kCop3Mesh) return 1;
      if (MeshFacets(it.at, &facets) != 0) {
        bad = true;
        return 1;
      }
      return 0;
    });
    if (bad) return DbErrLog(kDbErrBadArg, "CdCop3ToSTL: a strip names a vertex the mesh lacks");
    JsCdStlFacet* out = nullptr;
    if (!facets.empty()) {
      const int st = JkMemAlloc(sizeof(JsCdStlFacet) * facets.size(), &out);
      if (st != 0) return st;
      std::copy(facets.begin(), facets.end(), out);
    }
    // The set is written only once nothing can fail any more. Without facets it gets a count of 0
    // and a null pointer.
    set->count = static_cast<int32_t>(facets.size());
    set->facets = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCop3ToSTL");
  }
}

int CdCop3InqPline(JsObjHandle* h, double tol, int* count, JsPoint** pts, double** params, double* plTol) {
  Stream s;
  if (!Open(h, &s)) return 1;
  return JkCop3InqPline(s.v, tol, s.n, count, pts, params, plTol);
}

int CdCop3GetPlineList(JsObjHandle* h, double tol, int* nLines, int** counts, JsPoint*** lines) {
  Stream s;
  if (!Open(h, &s)) return 1;
  if (!s.v || s.n < 1) return DbErrLog(kDbErrBadArg, "CdCop3GetPlineList: no stream");
  return JkCop3GetPlineList(s.v, tol, s.n, nLines, counts, lines);
}

void CdCop3PlineListFree(int nLines, int** counts, JsPoint*** lines) {
  // The points of each polyline go first, because their addresses are held in the array freed
  // after them. nLines must be the number CdCop3GetPlineList gave.
  if (lines && *lines) {
    for (int i = 0; i < nLines; ++i) JkMemFree(&(*lines)[i]);
    JkMemFree(lines);
  }
  if (counts) JkMemFree(counts);
}

int CdCop3PlineGetF(JsObjHandle* h, int* count, float** pts) {
  if (!count || !pts) return DbErrLog(kDbErrNullArg, "CdCop3PlineGetF");
  *count = 0;
  *pts = nullptr;
  try {
    return PlineF(h, "CdCop3PlineGetF", count, pts);
  } catch (...) {
    return DbErrCaught("CdCop3PlineGetF");
  }
}

int CdCrvVBOEdgeCreate(JsObjHandle* h, int id) {
  int n = 0;
  float* p = nullptr;
  const int st = CdCop3PlineGetF(h, &n, &p);
  if (st != 0) return st;
  diVBOEdge_Create(OmNameGet(ActiveBin()), id, n, p);
  JkMemFree(&p);
  return 0;
}

int CdCrvVBOEdgeAdd(JsObjHandle* h, int edgeId, int buffer, int set) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdCrvVBOEdgeAdd");
  if (OmUpdHandle(h) != 0) return 1;
  if (!JgDbDrawTableCalls.tolCrvDsp) return DbErrLog(kDbErrNoService, "CdCrvVBOEdgeAdd");
  int n = 0;
  int* counts = nullptr;
  JsPoint** lines = nullptr;
  if (CdCop3GetPlineList(h, JgDbDrawTableCalls.tolCrvDsp(), &n, &counts, &lines) != 0) return 1;
  if (n < 1) return 1;
  int st = 0;
  std::vector<float> f;
  for (int i = 0; i < n && st == 0; ++i) {
    // A polyline of fewer than two points has no edge to add. The vector f is reused from line to
    // line, so its content holds only until the next round.
    if (counts[i] < 2) continue;
    f.resize(3 * static_cast<size_t>(counts[i]));
    for (int k = 0; k < counts[i]; ++k) {
      f[3 * k] = static_cast<float>(lines[i][k].x);
      f[3 * k + 1] = static_cast<float>(lines[i][k].y);
      f[3 * k + 2] = static_cast<float>(lines[i][k].z);
    }
    // Buffer and set are separate targets: a number above 0 selects each, so one call can fill
    // both or neither.
    if (buffer > 0) diVBOBrepEdge_Add(OmNameGet(ActiveBin()), buffer, edgeId, counts[i], f.data());
    if (set > 0) diVBOSet_AddEdge(set, edgeId, counts[i], f.data());
  }
  CdCop3PlineListFree(n, &counts, &lines);
  return st;
}

int CdCop3Append(int count, const float* stream, JsObjHandle* h) {
  try {
    Stream s;
    if (!Open(h, &s)) return 1;
    if (count < 1 || !stream) return DbErrLog(kDbErrBadArg, "CdCop3Append: no second stream");
    // The added stream is walked in full, while for the object's own stream only the item count is
    // checked.
    if (CdCop3StreamCheck(stream, count) != 0)
      return DbErrLog(kDbErrBadArg, "CdCop3Append: second stream not well formed");
    const long long have = ItemCount(s.v, s.n);
    if (have < 0) return DbErrLog(kDbErrBadArg, "CdCop3Append: stream not well formed");
    if (Touch(h) != 0) return 1;
    // The second stream's count value is not copied, hence the - 1: 10 values and 8 values make
    // 17. The two item counts are added into v[0], so 3 and 2 items give 5.
    const int newN = s.n + count - 1;
    void* rec = h->obj->record;
    // The record is resized through a local pointer and stored back only on success, together with
    // its new size.
    const int st = OmMemResize(newN * static_cast<int>(sizeof(float)), &rec);
    if (st != 0) return st;
    float* v = static_cast<float*>(rec);
    std::memcpy(v + s.n, stream + 1, sizeof(float) * static_cast<size_t>(count - 1));
    v[0] = static_cast<float>(have + ItemCount(stream, count));
    h->obj->record = rec;
    h->obj->size = newN * static_cast<int>(sizeof(float));
    FlagEdited(h);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCop3Append");
  }
}

int CdCop3DelItems(int del, int keep, JsObjHandle* h) {
  try {
    Stream s;
    if (!Open(h, &s)) return 1;
    const long long items = ItemCount(s.v, s.n);
    if (items < 0) return DbErrLog(kDbErrBadArg, "CdCop3DelItems: stream not well formed");
    if (del < 0 || keep < 0 || static_cast<long long>(del) + keep > items)
      return DbErrLog(kDbErrBadArg, "CdCop3DelItems: more items than the stream holds");
    // Steps over keep + del items, refusing the kinds without a length.
    int at = 1, from = 1;
    // The first keep items stay and the next del items go. With four items of seven values each,
    // keep 1 and del 2 give from = 8 and at = 22; the last seven values move down to 8, the size
    // drops from 29 to 15 values and the count to 2.
    for (int k = 0; k < keep + del; ++k) {
      if (k == keep) from = at;
      if (at >= s.n) return DbErrLog(kDbErrBadArg, "CdCop3DelItems: stream not well formed");
      const int kind = Kind(s.v[at]);
      if (kind < kCop3KindMin || kind > kCop3KindMax || kind == 4 || kind == 7 || kind == 8 || kind == 9)
        return DbErrLog(kDbErrBadArg, "CdCop3DelItems: an item of a kind without a length");
      const long long len = JkCop3ItemLen(kind, s.v + at + 1, s.n - at - 1);
      if (len < 0) return DbErrLog(kDbErrBadArg, "CdCop3DelItems: stream not well formed");
      at += 1 + static_cast<int>(len);
    }
    if (keep + del == keep) from = at;
    // Deleting nothing ends here without touching the object, though the kept items have been
    // checked.
    if (del == 0) return 0;
    // The touch follows the checks, so a refused request changes nothing. The record is read again
    // after it; the offsets from and at stay valid.
    if (Touch(h) != 0) return 1;
    float* v = static_cast<float*>(h->obj->record);
    // The two ranges can overlap, which memmove allows. When the last items are deleted, at equals
    // s.n and nothing is moved.
    std::memmove(v + from, v + at, sizeof(float) * static_cast<size_t>(s.n - at));
    v[0] = static_cast<float>(items - del);
    h->obj->size = (s.n - (at - from)) * static_cast<int>(sizeof(float));
    FlagEdited(h);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCop3DelItems");
  }
}

int CdCop3Io(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Every stream, curves included, is stored bit for bit.
  return OmFloatIo(ctx, unused, head, outRec, outSize, outEnc);
}

int CdCop3ClassName(JsObjHandle* h, JsObjMsg* msg) { return ClassName75(h, msg); }

// Registers the storage routine and the general methods of the class, then leaves the remaining
// handlers to CdCop3MsgSetup.
void CdCop3ClassSetup() {
  constexpr int c = kCdCop3Class;
  OmIoSet(c, CdCop3Io);
  OmMethodSet(c, kOmMethodClassName, CdCop3ClassName);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodRemap, CdLblMap);
  CdCop3MsgSetup();
}
