// The shading data of an edge object's two sides: the side that belongs to a
// face, and the vertex-data blocks of a shaded-edge request stored by face.
#include "common/DbDisplaySwitch.h"
#include "core/JkMem.h"
#include "drawtable/CdDispTol.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdEdgeShInit.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/CdShdData.h"

using namespace Halvern::Tarvo::Db::FaceEdge;
using namespace Halvern::Tarvo::Db::EdgeDisp;
using Halvern::Tarvo::Db::Topo::Copy;

namespace {

constexpr int kEntries = 2;          // words of the shading data made for a face without a block
constexpr int kLevels = 1;           // levels of the shading data made for a face
constexpr double kStampScale = 1e5;  // the tolerance stamp: display tolerance x 100000

// The face each side's shading data belongs to (-1 for none or another class).
void SideFaces(const JsCdEdge& r, int out[2]) {
  for (int k = 0; k < 2; ++k) {
    out[k] = -1;
    if (ClassOfIdx(r.shade[k]) == kCdClsShadeData) out[k] = CdShdDataValidFace(r.shade[k]);
  }
}

// The blocks of the request freed and their counts cleared.
void Consume(JsCdShEdgeReq* req) {
  if (!req) return;
  for (JsCdShBlock& b : req->block) {
    JkMemFree(&b.data);
    b.count = 0;
  }
}

// Frees the request's blocks on every way out of the build.
class Consumed {
 public:
  explicit Consumed(JsCdShEdgeReq* req) : req_(req) {}
  ~Consumed() { Consume(req_); }
  Consumed(const Consumed&) = delete;
  Consumed& operator=(const Consumed&) = delete;

 private:
  JsCdShEdgeReq* req_;
};

bool HasBlock(const JsCdShBlock& b) { return b.count > 0 && b.data; }

// The shading data of side made for face; a replaced placeholder's new
// index stored in the edge (marked changed unless the display is active).
int CreateSide(JsObjHandle* h, int side, int face, int entries, const JsCdShBlock* b) {
  const JsCdEdge* r = Edge(h);
  if (!r) return 1;
  int shd = r->shade[side];
  const int flag = b ? b->reversed : 0;
  if (const int st = CdShdDataCreate(&shd, face, flag, kLevels, entries, b ? b->data : nullptr); st != 0) return st;
  if (!(r = Edge(h))) return 1;
  if (shd == r->shade[side]) return 0;
  if (!JgDisplayIsActive && Touch(h) != 0) return 1;
  JsCdEdge* w = Edge(h);
  if (!w) return 1;
  w->shade[side] = shd;
  return 0;
}

// One block stored: its face read first, the reversal mark from the face's
// coedge, the face word replaced by the stamp, then the side: the one
// already holding the face, else own unless own holds another face.
int Place(JsObjHandle* h, JsCdShBlock* b, int own, int faces[2]) {
  const int face = b->data[0];
  int pedge = -1;
  CdEdgeChkFace(h->idx, face, &pedge);
  JsCdPedge p{};
  if (pedge >= 1 && Copy<JsCdPedge>(pedge, kCdPedgeClass, &p, false)) b->reversed = p.edgeDir * p.loopDir < 0 ? 1 : 0;
  b->data[0] = static_cast<int32_t>(CdTolFctDsp() * kStampScale);
  const int other = 1 - own;
  int side = own;
  if (faces[other] == face) {
    side = other;
  } else if (faces[own] != face && faces[own] >= 1) {
    side = other;
  }
  const int st = CreateSide(h, side, face, b->count, b);
  if (st == 0) faces[side] = face;
  return st;
}

}  // namespace

int CdEdgeShBuild(JsObjHandle* h, JsCdShEdgeReq* req) {
  const Consumed consumed(req);
  if (!Edge(h)) return 0;
  if (const int st = CdEdgeShInit(h); st != 0) return st;
  const JsCdEdge* r = Edge(h);
  if (!r) return 1;
  int faces[2];
  SideFaces(*r, faces);
  if (!req || (!HasBlock(req->block[0]) && !HasBlock(req->block[1]))) {
    int own[2] = {-1, -1};
    JsObjHandle e{h->idx, nullptr, 0};
    if (CdEdgeGetFace(&e, own) != 0) return 1;
    for (int k = 0; k < 2; ++k) {
      if (own[k] < 1 || (k == 1 && own[1] == own[0])) continue;
      if (const int st = CreateSide(h, k, own[k], kEntries, nullptr); st != 0) return st;
    }
    return 0;
  }
  for (int k = 0; k < 2; ++k) {
    if (!HasBlock(req->block[k])) continue;
    if (const int st = Place(h, &req->block[k], k, faces); st != 0) return st;
  }
  return 0;
}

int CdEdgeShdData(JsObjHandle* h, int face) {
  const JsCdEdge* r = Edge(h);
  if (!r) return -1;
  int own[2] = {-1, -1};
  JsObjHandle e{h->idx, nullptr, 0};
  if (CdEdgeGetFace(&e, own) != 0) return -1;
  if (face == -1) face = own[0];
  if (face < 1) return -1;
  int faces[2];
  SideFaces(*r, faces);
  for (int k = 0; k < 2; ++k)
    if (faces[k] == face) return r->shade[k];
  const int side = own[0] == face ? 0 : own[1] == face ? 1 : -1;
  if (side < 0) return -1;
  if (CdEdgeShInit(h) != 0 || CreateSide(h, side, face, kEntries, nullptr) != 0 || !(r = Edge(h))) return -1;
  return r->shade[side];
}
