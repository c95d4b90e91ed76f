// A block's point-index mesh: the pin loader (owning mesh or stored view),
// the accessors, the replacement of the pin and the object-walk callback.
#include "block/CdBlockPin.h"
#include "block/BlockHooks.h"
#include "block/CdBlock.h"
#include "block/CdBlockInt.h"
#include "block/CdPin.h"
#include "block/PinStoredView.h"

#include <optional>
#include <unordered_set>

#include "common/DbMsg.h"
#include "disp/DispVbo.h"
#include "display/CdGroupVbo.h"
#include "display/CdLod.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "tess/CdFctHdr.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;
using JK::JkException;

[[noreturn]] void Throw(const char* src, int line) { throw JkException(src, line); }

}  // namespace

namespace Halvern::Tarvo::Db::MeshBlock {

void GetArrays(JsObjHandle* block, VtxArrays* a, int line) {
  if (CdBlockInqVtxFloat(block, 0.0, &a->n, &a->counts, &a->arrays) != 0) throw JK::JkException(JK::kYePinSrc, line);
}

StoredEdges ReadPin(int pinIdx, int arrayLine) {
  if (pinIdx < 1 || ClassOf(pinIdx) != kCdPinClass) throw JK::JkException(JK::kYePinSrc, kYePinLineNotPin);
  StoredEdges s;
  if (CdPinGetNumEdge(pinIdx, &s.count) != 0 || s.count < 0 || s.count > 0x7fffffff / 12)
    throw JK::JkException(JK::kYePinSrc, kYePinLineCount);
  int arr = -1;
  if (CdPinGetIdxEdge(pinIdx, &arr) != 0) throw JK::JkException(JK::kYePinSrc, kYePinLineArray);
  if (s.count == 0) return s;
  s.array = JsObjHandle{arr, nullptr, 0};
  if (arr < 1 || OmUpdHandle(&s.array) != 0 || !s.array.obj || s.array.obj->classId != kOmClassInteger ||
      !s.array.obj->record || static_cast<long long>(s.array.obj->size) < 12LL * s.count)
    throw JK::JkException(JK::kYePinSrc, arrayLine);
  return s;
}

}  // namespace Halvern::Tarvo::Db::MeshBlock

namespace {

// The half-edges e of m that are linked (next not -1) must close their
// triangle in three steps; a twin must be in range and pair back; a node
// must lie among nodes (nodes < 0: not checked). Throws kYePinLineBroken.
template <class M>
void CheckEdges(const M& m, int nodes) {
  const int n = m.EdgeCount();
  for (int e = 0; e < n; ++e) {
    const JK::Edge h = m.EdgeAt(e);
    if (h.next != -1 && JK::PinWalk::PrevEdge(m, e) < 0) Throw(JK::kYePinSrc, kYePinLineBroken);
    if (h.twin != -1 && (h.twin < 0 || h.twin >= n || m.EdgeAt(h.twin).twin != e))
      Throw(JK::kYePinSrc, kYePinLineBroken);
    if (h.node < 0 || (nodes >= 0 && h.node >= nodes)) Throw(JK::kYePinSrc, kYePinLineBroken);
  }
}

// Steps of the owning loader: the nodes of every vertex array, then the
// stored half-edges of the block's pin (when it has one); node-to-edge
// rebuilt. false when the block has no pin.
bool LoadStored(JsObjHandle* block, JK::PIN* pin) {
  {
    VtxArrays a;
    GetArrays(block, &a, kYePinLineNodes);
    for (int i = 0; i < a.n; ++i) pin->AppendFloatPoints(a.counts[i], a.arrays[i]);
  }
  const int pinIdx = CdBlockGetPinIdx(block);
  if (pinIdx < 1) return false;
  const StoredEdges s = ReadPin(pinIdx, kYePinLineArrayOwn);
  if (s.count > 0) {
    const auto* w = static_cast<const int32_t*>(s.array.obj->record);
    auto& edges = pin->Edges();
    std::vector<JK::Edge> stored(static_cast<size_t>(s.count));
    for (int e = 0; e < s.count; ++e) stored[static_cast<size_t>(e)] = JK::Edge{w[3 * e], w[3 * e + 1], w[3 * e + 2]};
    edges.insert(edges.begin(), stored.begin(), stored.end());
  }
  CheckEdges(*pin, pin->NodeCount());
  pin->RebuildNodeEdge();
  return true;
}

// Adds the triangles of a facet header to the mesh, node indices offset.
struct AddCtx {
  JK::PIN* pin;
  JK::EdgesMap* map;
  int offset;
};

int AddTri(void* ctx, int a, int b, int c) {
  auto* x = static_cast<AddCtx*>(ctx);
  x->pin->AddFace(a + x->offset, b + x->offset, c + x->offset, *x->map, true);
  return 0;
}

// The triangles of one hierarchical strip tree (root): each node's strip
// object, then its left and right child. A node met twice (a stored cycle)
// ends the walk with a failure.
void AddTree(int root, AddCtx* ctx) {
  if (!JgCdBlockCalls.hierStripInqChild) {
    DbErrLog(kDbErrNoService, "the pin loader: CdHierStripInqChild");
    Throw(JK::kYePinSrc, kYePinLineBroken);
  }
  std::vector<int> stack{root};
  std::unordered_set<int> seen;
  while (!stack.empty()) {
    const int node = stack.back();
    stack.pop_back();
    if (node < 1) continue;
    if (!seen.insert(node).second) Throw(JK::kYePinSrc, kYePinLineBroken);
    int strip = -1, left = -1, right = -1;
    if (JgCdBlockCalls.hierStripInqChild(node, &strip, &left, &right) != 0) Throw(JK::kYePinSrc, kYePinLineBroken);
    if (strip >= 1) {
      JsObjHandle h{strip, nullptr, 0};
      int form = 0;
      JsCdFacetHdr hdr{};
      const int st = OmUpdHandle(&h) != 0 ? 1 : CdTriStrip2Inq(&h, &form, &hdr);
      const int walked = st == 0 ? CdFctHdrWalkIdx(&hdr, AddTri, ctx) : 1;
      CdFctHdrFree(&hdr);
      if (walked != 0) Throw(JK::kYePinSrc, kYePinLineBroken);
    }
    stack.push_back(right);
    stack.push_back(left);
  }
}

// Step 3 of the owning loader: the mesh of the block's level of detail or
// strip object.
int LoadFacets(JsObjHandle* block, JK::PIN* pin) {
  VtxArrays a;
  GetArrays(block, &a, kYePinLineNodes);
  std::vector<int> first(static_cast<size_t>(a.n), 0);
  for (int i = 1; i < a.n; ++i) first[static_cast<size_t>(i)] = first[static_cast<size_t>(i) - 1] + a.counts[i - 1];
  IntList l;
  if (GroupList(Rec(block)->members, &l) != 0 || l.n < 1) return 1;
  JsObjHandle m{l.p[0], nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  JK::EdgesMap map;
  AddCtx ctx{pin, &map, 0};
  if (m.obj->classId == kCdLodClass) {
    int lod = -1;
    if (CdLodFindLod(Rec(block)->members, 0.0, &lod) != 0 || lod < 1) return 1;
    IntList roots;
    if (CdLodInqHierStrip(lod, &roots.n, &roots.p) != 0) return 1;
    for (int k = 0; k < a.n && k < roots.n; ++k) {
      ctx.offset = first[static_cast<size_t>(k)];
      AddTree(roots.p[k], &ctx);
    }
    return 0;
  }
  if (m.obj->classId == kCdTriStripClass) {
    int form = 0;
    JsCdFacetHdr hdr{};
    const int st = CdTriStripInq(&m, 0.0, &form, &hdr, nullptr);
    const int walked = st == 0 ? CdFctHdrWalkIdx(&hdr, AddTri, &ctx) : 1;
    CdFctHdrFree(&hdr);
    return walked != 0 ? 1 : 0;
  }
  return DbErrLog(kDbErrBadArg, "the pin loader: the block holds no level of detail or strips");
}

// The stored view of the block's pin with the arrays it reads.
struct Stored {
  VtxArrays arrays;
  StoredEdges edges;
  std::optional<JK::PinStoredView> view;
};

// withNodes: the vertex arrays read too (else the view has no nodes).
void LoadView(JsObjHandle* block, Stored* s, bool withNodes) {
  if (withNodes) GetArrays(block, &s->arrays, kYePinLineStoredView);
  s->edges = ReadPin(CdBlockGetPinIdx(block), kYePinLineArrayView);
  s->view.emplace(s->arrays.n, s->arrays.counts, s->arrays.arrays, s->edges.array, s->edges.count);
}

// The block's pin index, or the throw of its line when the handle is no
// block or the block has no pin.
int PinOf(JsObjHandle* block, int lineBlock, int linePin) {
  const R* r = Quiet(block);
  if (!r) Throw(kYeDbBlockSrc, lineBlock);
  if (r->idxPin < 1) Throw(kYeDbBlockSrc, linePin);
  return r->idxPin;
}

// The half-edge before f in its triangle; throws when f is outside the
// mesh or its triangle broken.
template <class M>
int PrevOf(const M& m, int f) {
  if (f < 0 || f >= m.EdgeCount()) Throw(JK::kYePinSrc, JK::kYePinLineEdge);
  const int p = JK::PinWalk::PrevEdge(m, f);
  if (p < 0) Throw(JK::kYePinSrc, kYePinLineBroken);
  return p;
}

JsPoint Pt(const JK::TPoint<double>& p) { return JsPoint{p.x, p.y, p.z}; }

}  // namespace

namespace Halvern::Tarvo::Db::MeshBlock {

int LoadPin(JsObjHandle* block, JK::PIN* pin) {
  try {
    if (!Checked(block)) return 1;
    if (LoadStored(block, pin)) return 0;
    return LoadFacets(block, pin);
  } catch (const JK::JkExceptionBase&) {
    DbErrLog(kDbErrBadArg, "the pin loader: the block's mesh cannot be read");
    return 1;
  } catch (...) {
    return DbErrCaught("the pin loader");
  }
}

}  // namespace Halvern::Tarvo::Db::MeshBlock

int CdBlockGetPinIdx(JsObjHandle* block) {
  const R* r = Quiet(block);
  return r ? r->idxPin : -1;
}

int CdBlockNumFace(JsObjHandle* block) {
  const R* r = Quiet(block);
  if (!r || r->idxPin < 1 || ClassOf(r->idxPin) != kCdPinClass) return -1;
  int n = 0;
  if (CdPinGetNumEdge(r->idxPin, &n) != 0 || n < 0) return -1;
  return n / 3;
}

int CdBlockHavePin(JsObjHandle* obj, JsObjMsg* msg) {
  try {
    auto* list = msg ? reinterpret_cast<JsOmList*>(msg->arg1) : nullptr;
    const R* r = Quiet(obj);
    if (!list || !r || r->subclass == kCdBlockSubPtCld || r->idxPin < 1) return 0;
    if (OmAddToList(list, obj->idx) != 0) DbErrLog(kDbErrNoMemory, "CdBlockHavePin");
  } catch (...) {
    DbErrCaught("CdBlockHavePin");
  }
  return 0;
}

int CdPinLargestVtxIdx(JsObjHandle* block) {
  JK::PIN pin;
  LoadStored(block, &pin);
  return pin.NodeCount() - 1;
}

int CdPinLargestEdgeIdx(JsObjHandle* block) {
  PinOf(block, kYeDbBlockLineLargestEdgeBlock, kYeDbBlockLineLargestEdgePin);
  Stored s;
  LoadView(block, &s, true);
  return s.view->EdgeCount() - 1;
}

int CdPinLargestFaceIdx(JsObjHandle* block) {
  PinOf(block, kYeDbBlockLineLargestFaceBlock, kYeDbBlockLineLargestFacePin);
  Stored s;
  LoadView(block, &s, true);
  return s.view->EdgeCount() - 1;
}

void CdPinAllVtxs(JsObjHandle* block, std::vector<JsPoint>& out) {
  JK::PIN pin;
  LoadStored(block, &pin);
  std::vector<JsPoint> pts;
  pts.reserve(pin.Nodes().size());
  for (const auto& p : pin.Nodes()) pts.push_back(Pt(p));
  out.swap(pts);
}

JsPoint CdPinVtxCoords(JsObjHandle* block, int v) {
  JK::PIN pin;
  LoadStored(block, &pin);
  if (v < 0 || v >= pin.NodeCount()) Throw(JK::kYePinSrc, JK::kYePinLineNode);
  return Pt(pin.NodeAt(v));
}

std::pair<JsPoint, JsPoint> CdPinEdgeVtxs(JsObjHandle* block, int e) {
  JK::PIN pin;
  LoadStored(block, &pin);
  PrevOf(pin, e);
  const JK::Edge& h = pin.EdgeAt(e);
  return {Pt(pin.NodeAt(h.node)), Pt(pin.NodeAt(pin.EdgeAt(h.next).node))};
}

std::tuple<JsPoint, JsPoint, JsPoint> CdPinFaceVtxs(JsObjHandle* block, int f) {
  Stored s;
  LoadView(block, &s, true);
  PrevOf(*s.view, f);
  int c[3];
  JK::PinWalk::Corners(*s.view, f, c);
  return {Pt(s.view->NodeAt(c[0])), Pt(s.view->NodeAt(c[1])), Pt(s.view->NodeAt(c[2]))};
}

std::tuple<int, int, int> CdPinFaceVtxIdxs(JsObjHandle* block, int f) {
  PinOf(block, kYeDbBlockLineVtxIdxsBlock, kYeDbBlockLineVtxIdxsPin);
  Stored s;
  LoadView(block, &s, false);
  PrevOf(*s.view, f);
  int c[3];
  JK::PinWalk::Corners(*s.view, f, c);
  return {c[0], c[1], c[2]};
}

std::tuple<int, int, int> CdPinFaceEdgeIdxs(JsObjHandle* block, int f) {
  PinOf(block, kYeDbBlockLineEdgeIdxsBlock, kYeDbBlockLineEdgeIdxsPin);
  Stored s;
  LoadView(block, &s, true);
  const JK::PinStoredView& v = *s.view;
  const int prev = PrevOf(v, f);
  auto undirected = [&v](int e) {
    const int t = v.EdgeAt(e).twin;
    if (t != -1 && (t < 0 || t >= v.EdgeCount() || v.EdgeAt(t).twin != e)) Throw(JK::kYePinSrc, kYePinLineBroken);
    return t != -1 && t < e ? t : e;
  };
  return {undirected(prev), undirected(f), undirected(v.EdgeAt(f).next)};
}

namespace {

// The objects CdBlockReplacePin makes, deleted again unless kept.
struct Made {
  int vtx = -1;
  int pin = -1;
  bool keep = false;
  Made() = default;
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  ~Made() {
    if (keep) return;
    if (pin >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), pin);
    if (vtx >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), vtx);
  }
};

}  // namespace

void CdBlockReplacePin(JsObjHandle* block, const JK::PIN& pin) {
  if (!Quiet(block) || Touch(block) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplBlock);
  Made made;
  const bool nodes = pin.NodeCount() > 0;
  if (nodes) {
    int n = 0;
    float* raw = nullptr;
    if (pin.GetFloatArray(&n, &raw) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplFloats);
    int32_t id[3] = {-1, 0, 0};
    const int st = CdTriVtx2Create(0, n, raw, nullptr, nullptr, nullptr, nullptr, id);
    JkMemFree(&raw);
    if (st != 0 || id[0] < 1) Throw(kYeDbBlockSrc, kYeDbBlockLineReplVtxObj);
    made.vtx = id[0];
    JsObjHandle p{-1, nullptr, 0};
    if (CdPinCreate(pin, &p) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplPinObj);
    made.pin = p.idx;
  }
  // The old mesh goes only once the new one exists.
  const struct {
    int32_t R::*field;
    int line;
  } old[] = {{&R::members, kYeDbBlockLineReplMembers},
             {&R::idxVtx, kYeDbBlockLineReplVtx},
             {&R::idxPin, kYeDbBlockLineReplPin},
             {&R::idxFacet, kYeDbBlockLineReplFacet}};
  for (const auto& o : old) {
    if (OmUpdHandle(block) != 0) Throw(kYeDbBlockSrc, o.line);
    const int v = Rec(block)->*o.field;
    if (v >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), v) != 0) Throw(kYeDbBlockSrc, o.line);
    if (OmUpdHandle(block) != 0) Throw(kYeDbBlockSrc, o.line);
    Rec(block)->*o.field = -1;
  }
  DropBuffers(block);
  if (!nodes) return;
  JsObjHandle vtx{made.vtx, nullptr, 0};
  int group = -1;
  if (OmUpdHandle(&vtx) != 0 || OmDocGrpAddTo(block, &vtx, &group) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplAdd);
  if (OmUpdHandle(block) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplAdd);
  Rec(block)->idxVtx = group;
  made.keep = true;
  Rec(block)->idxPin = made.pin;
  Rec(block)->subclass = kCdBlockSubPin;
  if (OmUpdHandle(&vtx) != 0 || OmNetSwapOut(&vtx, 0) != 0) Throw(kYeDbBlockSrc, kYeDbBlockLineReplSwap);
}
