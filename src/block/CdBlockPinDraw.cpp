// The drawing of a block's point-index mesh through the display library's
// vertex-buffer list, with the list record and the edge-by-edge fallback.
#include "block/CdBlockPinDraw.h"
#include "block/CdBlockInt.h"
#include "block/CdBlockPin.h"
#include "block/PinVisitors.h"

#include <cmath>

#include "access/CdObjLimits.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

constexpr int kOutputNoBuffers = 5;                     // the display writes no vertex buffers
constexpr int kPhaseEdges = 2, kContextColorPick = 15;  // the colour pick's edge pass
constexpr float kMinNormal = 5e-9f;

// A list that cannot be made or drawn.
struct ListFailure {};

// Corner indices come from stored half-edges, so they are checked before the node is read. The
// reference points into pin and lasts no longer than it.
const JK::TPoint<double>& NodeOf(const JK::PIN& pin, int i) {
  if (i < 0 || i >= pin.NodeCount()) throw JK::JkException(JK::kYePinSrc, JK::kYePinLineNode);
  return pin.NodeAt(i);
}

// Whether the block's box lies in view.
bool InView(JsObjHandle* block) {
  double box[6];
  // The box comes as min and max per axis in turn, so even slots form the lower corner and odd
  // slots the upper. A box that cannot be had counts as out of view.
  if (CdObjInqLim(block, 0, box) != 0) return false;
  const float mn[3] = {static_cast<float>(box[0]), static_cast<float>(box[2]), static_cast<float>(box[4])};
  const float mx[3] = {static_cast<float>(box[1]), static_cast<float>(box[3]), static_cast<float>(box[5])};
  return diBoxCheck(mn, mx) != 1;
}

}  // namespace

// Everything is collected in local vectors and swapped in at the end, so a throw on a bad node
// leaves the caller's vectors as they were.
void CdPinListRecord(const JK::PIN& pin, std::vector<float>& tris, std::vector<int>& idx, std::vector<float>& edges) {
  std::vector<float> t, e;
  std::vector<int> k;
  const int n = pin.EdgeCount();
  for (int f = pin.NextFace(-1); f < n; f = pin.NextFace(f)) {
    int c[3];
    JK::PinWalk::Corners(pin, f, c);
    float p[3][3];
    for (int i = 0; i < 3; ++i) {
      const auto& q = NodeOf(pin, c[i]);
      p[i][0] = static_cast<float>(q.x);
      p[i][1] = static_cast<float>(q.y);
      p[i][2] = static_cast<float>(q.z);
    }
    // The normal is the cross product of the sides from corner 0 to corners 1 and 2. Corners
    // (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping the last two turns it round.
    const float u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const float w[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    float nrm[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const float len = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    // The length is twice the triangle's area. A degenerate face gets a fixed normal, which avoids
    // dividing by zero.
    if (len < kMinNormal) {
      nrm[0] = nrm[1] = 0.0f;
      nrm[2] = 1.0f;
    } else {
      for (float& v : nrm) v /= len;
    }
    // Corners are not shared between faces, since each carries its own face's normal. Two faces
    // give 36 floats and the indices 0 to 5.
    for (int i = 0; i < 3; ++i) {
      t.insert(t.end(), p[i], p[i] + 3);
      t.insert(t.end(), nrm, nrm + 3);
      k.push_back(static_cast<int>(k.size()));
    }
  }
  // This runs over half-edges, so an edge between two faces is recorded twice, once in each
  // direction. Unlinked half-edges are skipped.
  for (int h = 0; h < n; ++h) {
    const JK::Edge& x = pin.EdgeAt(h);
    if (x.next < 0 || x.next >= n) continue;
    const auto& a = NodeOf(pin, x.node);
    const auto& b = NodeOf(pin, pin.EdgeAt(x.next).node);
    for (double v : {a.x, a.y, a.z, b.x, b.y, b.z}) e.push_back(static_cast<float>(v));
  }
  tris.swap(t);
  idx.swap(k);
  edges.swap(e);
}

int CdBlockPinListDraw(JsObjHandle* block) {
  try {
    if (!Checked(block) || !InView(block)) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (pv && pv->outputMode == kOutputNoBuffers) return 0;
    const int file = JgOmActiveVBOFile;
    // Non-zero means the list was drawn. Zero leads on to loading the pin and building the list,
    // so the mesh is read only when needed.
    if (diVBOPinList_Draw(file, block->idx) != 0) return 0;
    JK::PIN pin;
    if (LoadPin(block, &pin) != 0) return 1;
    try {
      std::vector<float> tris, edges;
      std::vector<int> idx;
      CdPinListRecord(pin, tris, idx, edges);
      // The display's list record: the corners (position and normal, each
      // three floats) as its vertex array, the edge ends as its second.
      DiPinListRec rec{};
      // The counts are in float triples, with positions and normals counted separately: one face
      // gives nVerts 6 but nIdx 3.
      rec.nVerts = static_cast<int32_t>(tris.size() / 3);
      rec.nNormals = static_cast<int32_t>(edges.size() / 3);
      rec.nIdx = static_cast<int32_t>(idx.size());
      // The record only points into the vectors, so they must stay alive and unresized while the
      // list is created.
      rec.verts = tris.data();
      rec.normals = edges.data();
      rec.idx = idx.data();
      if (diVBOPinList_Create(file, block->idx, &rec) != 0) throw ListFailure{};
      if (diVBOPinList_Draw(file, block->idx) == 0) throw ListFailure{};
      return 0;
    } catch (const ListFailure&) {
      // Only a ListFailure gets here; a bad node in the pin goes to the outer handler and returns
      // 1.
      if (pv && pv->drawPhase == kPhaseEdges && pv->drawContext == kContextColorPick) {
        PinDrawVisitor v;
        CdPinForEachEdge(block, v, false);
      }
      return 0;
    }
  } catch (...) {
    return 1;
  }
}
