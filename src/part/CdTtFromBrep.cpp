// Reading a body into a topology table: the walk over the brep's objects,
// the table steps of each object in dependency order and the mapping of the
// object indices they leave to table positions.
#include "part/CdTtFromBrep.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/TargetBinScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdObjTtAddGeom.h"
#include "display/CdLoopInfo.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmBin.h"
#include "om/OmMethods.h"
#include "part/CdBrep.h"
#include "part/CdBrepOps.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"
#include "part/CdIdxArray.h"
#include "part/CdLoopInt.h"
#include "part/CdPartMsg.h"
#include "part/CdPedge.h"
#include "part/CdShape.h"
#include "part/CdShell.h"
#include "part/CdShellOps.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtLinks.h"
#include "table/TopTabLife.h"
#include "table/TtEntLists.h"

using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;
using Halvern::Tarvo::Db::TargetBinScope;
using Halvern::Tarvo::Db::Part::IdxArray;
using Halvern::Tarvo::Db::Topo::CtxDbIdx;

namespace {

// The display bytes of a shell and the table's blanking byte.
constexpr uint8_t kTtShownByte = 0, kTtBlankedByte = 1, kTtSuppressedByte = 2;

// A record of a live object of class cls (null otherwise, quietly).
template <class R>
const R* Live(int idx, int cls) {
  if (idx < 1 || !JgOm || !JgOm->activeBin) return nullptr;
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjCheck(JgOm->activeBin, &h, cls) != 0 || !h.obj || !h.obj->record ||
      h.obj->size < static_cast<int>(sizeof(R)))
    return nullptr;
  return static_cast<const R*>(h.obj->record);
}

int Damaged(const char* what) {
  DbErrLog(kDbErrBadArg, what);
  return kCdTtFromBrepDamaged;
}

// The members of a group of one class, in ring order.
int Members(int group, int cls, std::vector<int>* out) {
  out->clear();
  if (group < 1) return 0;
  IdxArray m;
  if (OmGrpListByClass(group, cls, &m.n, &m.p) != 0) return 1;
  m.To(out);
  return 0;
}

// A set of object indices (and, apart, of their negatives), one flag an
// index: the indices of a bin are dense, and a flag is had without hashing.
class ObjSet {
 public:
  bool insert(int k) {
    std::vector<uint8_t>& v = k < 0 ? neg_ : pos_;
    const size_t i = static_cast<size_t>(k < 0 ? -static_cast<int64_t>(k) : k);
    if (i >= v.size()) v.resize(std::max(i + 1, v.size() * 2), 0);
    if (v[i]) return false;
    v[i] = 1;
    ++count_;
    return true;
  }
  bool count(int k) const {
    const std::vector<uint8_t>& v = k < 0 ? neg_ : pos_;
    const size_t i = static_cast<size_t>(k < 0 ? -static_cast<int64_t>(k) : k);
    return i < v.size() && v[i];
  }
  void reserve(size_t n) { pos_.reserve(n); }
  size_t size() const { return count_; }

 private:
  std::vector<uint8_t> pos_, neg_;
  size_t count_ = 0;
};

// One loop of the walk, with its coedges in group order.
struct LoopW {
  int obj;
  int face;  // the face object
  std::vector<int> coedges;
};
struct FaceW {
  int obj;
  int shell;               // index into Body::shells
  std::vector<int> loops;  // indices into Body::loops
};
struct ShellW {
  int obj;
  int shape;  // index into Body::shapes
  bool root;
};

// The body as the walk found it, each object once, in the order of the
// table.
struct Body {
  std::vector<int> shapes;
  std::vector<ShellW> shells;
  std::vector<FaceW> faces;
  std::vector<LoopW> loops;
  std::vector<int> edges;
  std::vector<std::vector<int>> vertices;  // per shape
  std::vector<int> geoms;
  ObjSet seen;  // every object listed
  bool Add(int obj) { return seen.insert(obj); }
};

// A live geometry object of any class; listed once.
int AddGeom(Body* b, int obj, const char* what) {
  JsObjHandle h{obj, nullptr, 0};
  if (obj < 1 || OmUpdHandle(&h) != 0) return Damaged(what);
  if (b->Add(obj)) b->geoms.push_back(obj);
  return 0;
}

// The loops of the tree from first (next outer links, then first inner),
// each of face; a tree that comes back to a loop is damaged.
int WalkLoops(Body* b, FaceW* f, int first) {
  std::vector<int> todo{first};
  while (!todo.empty()) {
    const int l = todo.back();
    todo.pop_back();
    if (l < 1) continue;
    const JsCdLoop* r = Live<JsCdLoop>(l, kCdClsLoop);
    if (!r) return Damaged("CdTtFromBrep: a face names a loop that is gone");
    // Listed before (in this tree or another): the tree comes back to it.
    if (!b->Add(l)) return Damaged("CdTtFromBrep: a loop tree comes back to a loop");
    if (r->face != f->obj) return Damaged("CdTtFromBrep: a loop of a face names another face");
    LoopW w{l, f->obj, {}};
    if (Members(r->pedgeGrp, kCdClsCoedge, &w.coedges) != 0) return 1;
    const int next = r->nextOuter, inner = r->firstInner;
    f->loops.push_back(static_cast<int>(b->loops.size()));
    b->loops.push_back(std::move(w));
    todo.push_back(next);
    todo.push_back(inner);
  }
  return 0;
}

// The coedges, edges, vertices and curves of the listed loops.
int WalkEdges(Body* b, int shape) {
  std::vector<int>& verts = b->vertices[shape];
  for (LoopW& l : b->loops) {
    if (!b->seen.insert(-l.obj)) continue;  // walked under an earlier shape
    for (int c : l.coedges) {
      const JsCdPedge* p = Live<JsCdPedge>(c, kCdClsCoedge);
      if (!p || !b->Add(c)) return Damaged("CdTtFromBrep: a coedge is used twice");
      if (p->loop != l.obj) return Damaged("CdTtFromBrep: a coedge names another loop");
      const JsCdEdge* e = Live<JsCdEdge>(p->edge, kCdClsEdge);
      if (!e) return Damaged("CdTtFromBrep: a coedge names no live edge");
      if (p->geom >= 1) {
        if (int st = AddGeom(b, p->geom, "CdTtFromBrep: a coedge's curve is gone")) return st;
      }
      const int edge = p->edge;
      if (!b->Add(edge)) continue;
      b->edges.push_back(edge);
      if (e->geom >= 1) {
        if (int st = AddGeom(b, e->geom, "CdTtFromBrep: an edge's curve is gone")) return st;
      }
      for (int v : e->vertex) {
        if (v < 1) continue;
        if (!Live<JsCdVertex>(v, kCdClsVertex)) return Damaged("CdTtFromBrep: an edge names a vertex that is gone");
        if (b->Add(v)) verts.push_back(v);
      }
    }
  }
  return 0;
}

// The shells of the shape: its chain, then the trees below each.
int WalkShape(Body* b, int shapeAt, int shellLimit) {
  const int shape = b->shapes[shapeAt];
  const JsCdShape* sp = Live<JsCdShape>(shape, kCdClsShape);
  if (!sp) return 1;
  std::vector<int> chain;
  for (int s = sp->firstShell, steps = 0; s >= 1; ++steps) {
    const JsCdShell* r = Live<JsCdShell>(s, kCdClsShell);
    if (!r) return Damaged("CdTtFromBrep: a shell chain names a shell that is gone");
    if (steps > shellLimit || !b->Add(s)) return Damaged("CdTtFromBrep: a shell chain comes back on itself");
    chain.push_back(s);
    s = r->nextShell;
  }
  for (int s : chain) {
    const JsCdShell* r = Live<JsCdShell>(s, kCdClsShell);
    b->shells.push_back(ShellW{s, shapeAt, r->outer < 1});
  }
  for (int s : chain) {
    IdxArray below;
    if (CdShellInqTree(s, &below.n, &below.p) != 0) return 1;
    std::vector<int> tree;
    below.To(&tree);
    for (int t : tree) {
      if (!b->Add(t)) continue;
      b->shells.push_back(ShellW{t, shapeAt, false});
    }
  }
  return 0;
}

int WalkFaces(Body* b, size_t firstShell) {
  for (size_t k = firstShell; k < b->shells.size(); ++k) {
    const JsCdShell* r = Live<JsCdShell>(b->shells[k].obj, kCdClsShell);
    std::vector<int> faces;
    if (!r || Members(r->faceGrp, kCdClsFace, &faces) != 0) return 1;
    for (int f : faces) {
      const JsCdFace* fr = Live<JsCdFace>(f, kCdClsFace);
      if (!fr || !b->Add(f)) return Damaged("CdTtFromBrep: a face is used twice");
      if (int st = AddGeom(b, fr->idx_geom, "CdTtFromBrep: a face without a surface")) return st;
      FaceW w{f, static_cast<int>(k), {}};
      if (int st = WalkLoops(b, &w, fr->idx_first_loop)) return st;
      b->faces.push_back(std::move(w));
    }
  }
  return 0;
}

int Walk(const JsCdBrep& r, Body* b) {
  // Room for every object of the body: a loop brings its face and coedges.
  int n = 0, total = 0;
  for (int g : {r.loopGrp, r.edgeGrp, r.vertexGrp, r.otherGrp}) {
    if (g >= 1 && OmGrpCntIdx(g, &n) == 0) total += n;
  }
  b->seen.reserve(static_cast<size_t>(total) * 3);
  if (Members(r.shapeGrp, kCdClsShape, &b->shapes) != 0) return 1;
  int shellCount = 0;
  if (r.shellGrp >= 1 && OmGrpCntIdx(r.shellGrp, &shellCount) != 0) return 1;
  b->vertices.resize(b->shapes.size());
  for (size_t s = 0; s < b->shapes.size(); ++s) {
    const size_t before = b->shells.size();
    if (int st = WalkShape(b, static_cast<int>(s), shellCount)) return st;
    if (int st = WalkFaces(b, before)) return st;
    if (int st = WalkEdges(b, static_cast<int>(s))) return st;
  }
  // Every loop of the brep belongs to a face the walk reached.
  std::vector<int> loops;
  if (Members(r.loopGrp, kCdClsLoop, &loops) != 0) return 1;
  for (int l : loops) {
    if (!b->seen.count(l)) return Damaged("CdTtFromBrep: a loop of the brep belongs to no face of it");
  }
  return 0;
}

// The table step (method 20) of one object.
int Step(int obj, JsTtBrepCtx* ctx, const void* arg2 = nullptr) {
  JsObjHandle h{obj, nullptr, 0};
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodTtAdd, ctx, arg2);
  return ObjMsgSend(&h, &m);
}

// The table's shape and shell records of the walk.
int AddShapesShells(const Body& b, JsTtBrepCtx* ctx) {
  JsApplTopTable* tt = ctx->tt;
  for (int obj : b.shapes) {
    int pos = -1;
    JsShape* rec = nullptr;
    if (JkShapeMk(tt, &pos) != 0 || JkTtGetPtr(tt->tbl_shape, pos, &rec) != 0) return 1;
    rec->mod = JK_TT_UN_MODIFIED;
    if (CtxDbIdx(ctx, obj, rec) != 0) return 1;
    const JsTtBrepEnt ent{kCdClsShape, pos, -1, obj};
    if (JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
  }
  for (const ShellW& w : b.shells) {
    const JsCdShell* r = Live<JsCdShell>(w.obj, kCdClsShell);
    int open = 0;
    if (!r || CdShellInqOpen(nullptr, w.obj, &open) != 0) return 1;
    const JsCdShell s = *r;
    int pos = -1;
    JsShell* rec = nullptr;
    if (JkShlMk(tt, JK_TT_UN_MODIFIED, 4, -1, &pos) != 0 || JkTtGetPtr(tt->tbl_shell, pos, &rec) != 0) return 1;
    for (int k = 0; k < 6; ++k) rec->box[k] = s.box[k];
    rec->open_flag = open ? 1 : 0;
    rec->layer = s.layer == 0 ? -1 : s.layer;  // layer 0: none
    rec->is_blanked = s.mode == kCdShellModeBlanked      ? kTtBlankedByte
                      : s.mode == kCdShellModeSuppressed ? kTtSuppressedByte
                                                         : kTtShownByte;
    if (CtxDbIdx(ctx, w.obj, rec) != 0) return 1;
    const JsTtBrepEnt ent{kCdClsShell, pos, -1, w.obj};
    if (JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
    // The shell's place in the table, as a face keeps its own: what finds
    // the shell of a face in the table read from its body.
    JsObjHandle h{w.obj, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    static_cast<JsCdShell*>(h.obj->record)->ttIdx = pos;
  }
  return 0;
}

// Object index -> table position and kind, from the context's entries (an
// object has one kind; the indices of a bin are dense).
struct Maps {
  std::vector<int32_t> pos;
  std::vector<int8_t> kind;  // -1: not an entry
  static int Kind(int cls) {
    switch (cls) {
      case kCdClsShape: return 0;
      case kCdClsShell: return 1;
      case kCdClsFace: return 2;
      case kCdClsLoop: return 3;
      case kCdClsCoedge: return 4;
      case kCdClsEdge: return 5;
      case kCdClsVertex: return 6;
      case kCdTtEntGeom: return 7;
      default: return -1;
    }
  }
  void Set(int k, int obj, int32_t at) {
    if (obj < 1) return;
    const size_t i = static_cast<size_t>(obj);
    if (i >= pos.size()) {
      const size_t n = std::max(i + 1, pos.size() * 2);
      pos.resize(n, -1);
      kind.resize(n, -1);
    }
    pos[i] = at;
    kind[i] = static_cast<int8_t>(k);
  }
  // *pos := the position of obj (-1 for an index below 1); false when an
  // object of 1 or more has none of that kind.
  bool Pos(int k, int obj, int32_t* out) const {
    if (obj < 1) {
      *out = -1;
      return true;
    }
    const size_t i = static_cast<size_t>(obj);
    if (i >= pos.size() || kind[i] != k) return false;
    *out = pos[i];
    return true;
  }
};

int MakeMaps(const JsTtBrepCtx& ctx, Maps* m) {
  for (int i = 0; i < ctx.ents->count; ++i) {
    JsTtBrepEnt e{};
    if (JkListGet(ctx.ents, i, &e) != 0) return 1;
    const int k = Maps::Kind(e.cls);
    if (k >= 0) m->Set(k, e.obj, e.pos);
  }
  return 0;
}

constexpr int kShape = 0, kShell = 1, kFace = 2, kLoop = 3, kCoedge = 4, kEdge = 5, kVertex = 6, kGeom = 7;

int Unmapped(const char* what) { return Damaged(what); }

int MapShells(const Body& b, const Maps& m, JsApplTopTable* tt) {
  std::vector<int32_t> lastRoot(b.shapes.size(), -1);
  for (const ShellW& w : b.shells) {
    const JsCdShell* r = Live<JsCdShell>(w.obj, kCdClsShell);
    int32_t pos = -1, inner = -1, next = -1;
    if (!r || !m.Pos(kShell, w.obj, &pos)) return 1;
    JsShell* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, pos, &rec) != 0) return 1;
    if (!m.Pos(kShell, r->firstInner, &inner)) return Unmapped("CdTtFromBrep: an inner shell outside the body");
    rec->shl_in = inner;
    if (w.root) {
      // The roots of a shape follow one another along their shl_nxt.
      int32_t& last = lastRoot[static_cast<size_t>(w.shape)];
      if (last < 0) {
        JsShape* sp = nullptr;
        if (JkTtGetPtr(tt->tbl_shape, w.shape, &sp) != 0) return 1;
        sp->shl_indx = pos;
      } else {
        JsShell* prev = nullptr;
        if (JkTtGetPtr(tt->tbl_shell, last, &prev) != 0) return 1;
        prev->shl_nxt = pos;
      }
      last = pos;
    } else {
      if (!m.Pos(kShell, r->nextSibling, &next)) return Unmapped("CdTtFromBrep: a sibling shell outside the body");
      rec->shl_nxt = next;
    }
  }
  return 0;
}

int MapFaces(const Body& b, const Maps& m, JsApplTopTable* tt) {
  for (const FaceW& f : b.faces) {
    int32_t shell = -1, pos = -1, loop = -1;
    if (!m.Pos(kShell, b.shells[static_cast<size_t>(f.shell)].obj, &shell) || !m.Pos(kFace, f.obj, &pos)) return 1;
    JsFace* rec = nullptr;
    if (JkFaceGet(tt, shell, pos, nullptr, &rec) != 0 || !rec) return 1;
    if (!m.Pos(kLoop, rec->lp_indx, &loop)) return Unmapped("CdTtFromBrep: a face's loop outside the body");
    rec->lp_indx = loop;
    rec->shell_indx = shell;
    for (int li : f.loops) {
      const LoopW& l = b.loops[static_cast<size_t>(li)];
      int32_t lp = -1, nxt = -1, in = -1;
      JsLoop* lr = nullptr;
      if (!m.Pos(kLoop, l.obj, &lp) || JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0) return 1;
      if (!m.Pos(kLoop, lr->lp_nxt, &nxt) || !m.Pos(kLoop, lr->lp_in, &in))
        return Unmapped("CdTtFromBrep: a loop tree leaves the body");
      lr->face_indx = JsXRef2{shell, pos};
      lr->lp_nxt = nxt;
      lr->lp_in = in;
      // The coedges: their place in this loop, edges and curves.
      std::vector<std::pair<int, int>> place;  // coedge object, its place, by object
      place.reserve(l.coedges.size());
      for (size_t k = 0; k < l.coedges.size(); ++k) place.emplace_back(l.coedges[k], static_cast<int>(k));
      std::sort(place.begin(), place.end());
      for (int k = 0; k < JkTtCount(lr->list_uvcv); ++k) {
        JsPreEdge* pe = nullptr;
        if (JkTtGetPtr(lr->list_uvcv, k, &pe) != 0) return 1;
        int32_t edge = -1, uv = -1;
        if (!m.Pos(kEdge, pe->edg_indx, &edge) || !m.Pos(kGeom, pe->uvcv, &uv))
          return Unmapped("CdTtFromBrep: a coedge's edge or curve outside the body");
        if (pe->next >= 1) {
          auto it = std::lower_bound(place.begin(), place.end(), std::make_pair(pe->next, INT32_MIN));
          if (it == place.end() || it->first != pe->next)
            return Unmapped("CdTtFromBrep: a coedge's next coedge is not of its loop");
          pe->next = it->second;
        } else {
          pe->next = -1;
        }
        pe->edg_indx = edge;
        pe->uvcv = uv;
      }
    }
  }
  return 0;
}

int MapEdges(const Maps& m, JsApplTopTable* tt) {
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, i, &e) != 0) return 1;
    int32_t v0 = -1, v1 = -1, g = -1;
    if (!m.Pos(kVertex, e->vertices[0], &v0) || !m.Pos(kVertex, e->vertices[1], &v1) || !m.Pos(kGeom, e->geom_idx, &g))
      return Unmapped("CdTtFromBrep: an edge's vertex or curve outside the body");
    e->vertices[0] = v0;
    e->vertices[1] = v1;
    e->geom_idx = g;
    for (int k = 0; k < JkTtCount(e->list_img); ++k) {
      JsXRef2* img = nullptr;
      if (JkListGetPtr(e->list_img, k, &img) != 0) return 1;
      int32_t loop = -1, coedge = -1;
      if (!m.Pos(kLoop, img->a, &loop) || !m.Pos(kCoedge, img->b, &coedge))
        return Unmapped("CdTtFromBrep: an edge's coedge outside the body");
      *img = JsXRef2{loop, coedge};
    }
  }
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, i, &v) != 0) return 1;
    for (int k = 0; k < JkTtCount(v->edges); ++k) {
      int32_t* w = nullptr;
      if (JkListGetPtr(v->edges, k, &w) != 0) return 1;
      int32_t edge = -1;
      if (!m.Pos(kEdge, *w, &edge)) return Unmapped("CdTtFromBrep: a vertex's edge outside the body");
      *w = edge;
    }
  }
  return 0;
}

// Each geometry record's use count: the records that name it.
int CountGeomUse(JsApplTopTable* tt) {
  std::vector<int32_t> use(static_cast<size_t>(JkTtCount(tt->list_geom)), 0);
  auto count = [&](int g) {
    if (g >= 0 && static_cast<size_t>(g) < use.size()) ++use[static_cast<size_t>(g)];
  };
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
      count(fc->surf);
    }
  }
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, k, &pe) != 0) return 1;
      count(pe->uvcv);
    }
  }
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, i, &e) != 0) return 1;
    count(e->geom_idx);
  }
  for (size_t g = 0; g < use.size(); ++g) {
    JsLocGeomDat* rec = nullptr;
    if (JkTtGetPtr(tt->list_geom, static_cast<int>(g), &rec) != 0) return 1;
    rec->cnt = use[g];
  }
  return 0;
}

int Convert(JsObjHandle* brep, const Body& b, JsTtBrepCtx* ctx) {
  if (CdBrepTtSize(brep, 0, ctx->tt) != 0) return 1;
  if (int st = AddShapesShells(b, ctx)) return st;
  for (int g : b.geoms)
    if (Step(g, ctx) != 0) return 1;
  for (size_t s = 0; s < b.vertices.size(); ++s) {
    ctx->shapeIdx = static_cast<int32_t>(s);
    for (int v : b.vertices[s])
      if (Step(v, ctx) != 0) return 1;
  }
  ctx->shapeIdx = 0;
  Maps early;
  if (MakeMaps(*ctx, &early) != 0) return 1;
  for (const FaceW& f : b.faces) {
    int32_t shell = -1;
    if (!early.Pos(kShell, b.shells[static_cast<size_t>(f.shell)].obj, &shell)) return 1;
    const JsCdFaceTtReq req{0, shell};
    if (Step(f.obj, ctx, &req) != 0) return 1;
    // The face's step leaves its place in its header; its entry is made here.
    JsObjHandle h{f.obj, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    const JsTtBrepEnt ent{kCdClsFace, h.obj->tabEntry, -1, f.obj};
    if (JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
  }
  for (const LoopW& l : b.loops)
    if (Step(l.obj, ctx) != 0) return 1;
  for (const LoopW& l : b.loops)
    for (int c : l.coedges)
      if (Step(c, ctx) != 0) return 1;
  for (int e : b.edges)
    if (Step(e, ctx) != 0) return 1;
  Maps m;
  if (MakeMaps(*ctx, &m) != 0) return 1;
  if (int st = MapShells(b, m, ctx->tt)) return st;
  if (int st = MapFaces(b, m, ctx->tt)) return st;
  if (int st = MapEdges(m, ctx->tt)) return st;
  return CountGeomUse(ctx->tt);
}

}  // namespace

int CdTtFromBrep(JsObjHandle* brep, int modified, int dbEntry, JsApplTopTable* tt, JsListObj** entries) {
  if (entries) *entries = nullptr;
  if (!tt || !brep) return DbErrLog(kDbErrNullArg, "CdTtFromBrep");
  // What is made here is freed on every way out that does not hand it over.
  struct Made {
    JsApplTopTable work{};
    JsListObj* ents = nullptr;
    ~Made() {
      JkTopTabDel(&work);
      JkListDel(&ents);
    }
  } made;
  try {
    if (!JgOm || !JgOm->activeBin || OmBinObjClassErr(JgOm->activeBin, brep, kCdClsBrep) != 0) return 1;
    if (!brep->obj || !brep->obj->record || brep->obj->size < static_cast<int>(sizeof(JsCdBrep))) return 1;
    const JsCdBrep r = *static_cast<const JsCdBrep*>(brep->obj->record);
    Body b;
    if (int st = Walk(r, &b)) return st;
    const int cap = static_cast<int>(b.seen.size()) + 1;
    if (JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), cap, cap, 0, &made.ents) != 0) return 1;
    JsTtBrepCtx ctx{&made.work, made.ents, modified, dbEntry, 0};
    if (int st = Convert(brep, b, &ctx)) return st;
    // During a link run the faces' hole and feature references are relinked.
    if (int st = CdTtFromBrepHoles(brep, &made.work)) return st;
    // The caller's former table goes; what of it cannot be freed stays.
    JsApplTopTable old = *tt;
    if (int st = JkTopTabDel(&old)) {
      *tt = old;
      return st;
    }
    *tt = made.work;
    made.work = JsApplTopTable{};
    if (entries) std::swap(*entries, made.ents);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtFromBrep");
  }
}

int CdTtFromObj(JsObjHandle* object, JsApplTopTable* tt) {
  if (!object || !tt) return DbErrLog(kDbErrNullArg, "CdTtFromObj");
  try {
    JsObjBin* active = JgOm ? JgOm->activeBin : nullptr;
    if (!active) return DbErrLog(kDbErrNullArg, "CdTtFromObj: no active document");
    if (OmBinObjClassIdx(active, object->idx) == kCdClsBrep) return CdTtFromBrep(object, 0, 0, tt, nullptr);
    JsCdPartTtMergeTrav rec{};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodCompFilt, &rec, nullptr);
    if (ObjMsgSend(object, &m) != 0) return 1;
    if (rec.count < 1 || rec.brep < 1) {
      DbErrLog(kDbErrBadArg, "CdTtFromObj: the object leads to no body");
      return kCdTtFromObjNoBody;
    }
    JsObjHandle body{rec.brep, nullptr, 0};
    if (std::strcmp(rec.docName, active->name) == 0) return CdTtFromBrep(&body, 0, 0, tt, nullptr);
    // A bin that is neither open nor in the object file is not made here.
    if (!OmBinGet(rec.docName)) return DbErrLog(kDbErrBadArg, "CdTtFromObj: the body's bin is not there");
    int entry = -1;
    if (CdTtDbNewId(rec.docName, &JgIdentMat3, &entry) != 0) return 1;
    TargetBinScope keep;
    if (OmBinSetTarget(rec.docName, 1, 1) != 0) return 1;
    return CdTtFromBrep(&body, 0, entry, tt, nullptr);
  } catch (...) {
    return DbErrCaught("CdTtFromObj");
  }
}
