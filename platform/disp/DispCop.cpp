// The display's entries for primitive streams, point sets, curves and
// triangle meshes: each records its call and answers as a drawing entry.
#include "disp/DispCop.h"

#include <algorithm>
#include <vector>

#include "disp/DispErr.h"
#include "disp/DispInt.h"

namespace {

Rec& Pen(Rec& r, const DiWireAttr* pen) {
  r.i(pen->flag).i(pen->rgb[0]).i(pen->rgb[1]).i(pen->rgb[2]).i(pen->style).i(pen->width);
  return r;
}

}  // namespace

int diDrawCop2(const DiWireAttr* pen, int nFloats, const float* stream) {
  if (!pen || !stream || nFloats < 1) {
    DiErrLog(kDispErrNullArg, "diDrawCop2");
    return Rec("diDrawCop2").done(1);
  }
  Rec r("diDrawCop2");
  Pen(r, pen).i(nFloats);
  for (int k = 0; k < std::min(nFloats, 8); ++k) r.r(stream[k]);
  // The whole stream as the entry's points, two floats a point (an odd
  // count padded with 0), so that what it draws can be read back.
  std::vector<float> pairs(stream, stream + nFloats);
  if (pairs.size() % 2 != 0) pairs.push_back(0.0f);
  r.pts(2, pairs.data(), static_cast<int>(pairs.size() / 2));
  return r.done(DiEntryHit());
}

int diDrawPointSet(const DiWireAttr* pen, int n, const float* points, const uint8_t* colours) {
  if (!pen || !points || n < 1) {
    DiErrLog(kDispErrNullArg, "diDrawPointSet");
    return Rec("diDrawPointSet").done(1);
  }
  Rec r("diDrawPointSet");
  Pen(r, pen);
  // The pen bytes fill six of the eight integers: n and the colour switch follow.
  return r.i(n).i(colours ? 1 : 0).pts(3, points, n).done(DiEntryHit());
}

int diDrawCurve(double tol, int a, int b, const float* groups, const float* ctrl) {
  if (!groups || !ctrl || a < 1 || b < 1) {
    DiErrLog(kDispErrNullArg, "diDrawCurve");
    return Rec("diDrawCurve").done(1);
  }
  std::vector<float> xyz;
  xyz.reserve(static_cast<size_t>(b) * 3);
  for (int k = 0; k < b; ++k) xyz.insert(xyz.end(), ctrl + 4 * k, ctrl + 4 * k + 3);
  return Rec("diDrawCurve").i(a).i(b).r(tol).pts(3, xyz.data(), b).done(DiEntryHit());
}

int diDrawTriMesh(const DiWireAttr* pen, int n, const float* positions, const float* normals, int nIdx, const int* idx,
                  int mode) {
  if (!pen || !positions || !normals || !idx || n < 1 || nIdx < 1) {
    DiErrLog(kDispErrNullArg, "diDrawTriMesh");
    return Rec("diDrawTriMesh").done(1);
  }
  Rec r("diDrawTriMesh");
  Pen(r, pen);
  return r.i(n).i(nIdx).pts(3, positions, n).r(mode).done(DiEntryHit());
}

int diDrawAnnoList(const DiAnnoListRec* rec) {
  if (!rec || !rec->data || rec->words < 1) {
    DiErrLog(kDispErrNullArg, "diDrawAnnoList");
    return Rec("diDrawAnnoList").done(1);
  }
  Rec r("diDrawAnnoList");
  r.i(rec->matPushed).i(rec->offsetFlag).i(rec->words);
  for (float v : rec->anchor) r.r(v);
  for (float v : rec->offset) r.r(v);
  return r.done(DiEntryHit());
}
