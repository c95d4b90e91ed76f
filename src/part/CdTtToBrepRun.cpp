// Writing a topology table back into a brep's objects: the gate (the
// recursion guard and the fatal-error check), the plan of which entity has
// which object, the objects made for new entities, the write of the
// entities that changed, the deletion of the objects of deleted ones, and
// the table brought in step with the objects; the document is rolled back
// when a step fails.
#include "part/CdTtToBrep.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdVersion.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "curve/CdObjTtAddGeom.h"
#include "display/CdLoopInfo.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "feature/CdFixIdx.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "part/CdBrep.h"
#include "part/CdBrepOps.h"
#include "part/CdEdgeTt.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"
#include "part/CdIdxArray.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/CdShape.h"
#include "part/CdShell.h"
#include "part/CdShellOps.h"
#include "table/EdgRelabel.h"
#include "table/FcXRef.h"
#include "table/TopoInit.h"
#include "table/TtEntLists.h"
#include "table/TtUtil.h"
#include "tess/CdTxture.h"
#include "ttcheck/FatalErrChk.h"

using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The object of one table entity: the one its database index record names
// in the current document's bin, or the one made for it.
struct Obj {
  int obj = -1;
  bool made = false;
};

// Which object each live entity of the table has.
struct Plan {
  std::vector<Obj> shapes, shells, loops, edges, vertices, geoms;
  std::vector<std::vector<Obj>> faces;    // per shell
  std::vector<std::vector<Obj>> coedges;  // per loop
};

bool Live(const JsTtEntBase* r) { return r->mod != JK_TT_DELETED; }

// The object of class cls (any class for cls -1) that database index dbIdx
// names in the current document's own bin; -1 when none is named or it is
// gone. 1 when the record cannot be read.
int Own(JsApplTopTable* tt, int dbIdx, int cls, int* obj) {
  *obj = -1;
  if (dbIdx < 0) return 0;
  JsDbIdx d{};
  if (JkListGet(tt->list_idxs, dbIdx, &d) != 0) return 1;
  if (d.idx >= 0 || d.db < 1) return 0;
  const int have = OmBinObjClassIdx(Bin(), d.db);
  if (have == kOmNoClass || (cls >= 0 && have != cls)) return 0;
  *obj = d.db;
  return 0;
}

template <class T>
T* At(JsListObj* list, int i) {
  T* p = nullptr;
  return JkTtGetPtr(list, i, &p) == 0 ? p : nullptr;
}

// A geometry record whose geometry the table owns and whose object, if
// any, no longer holds it.
bool OwnsNewGeom(const JsLocGeomDat& g) {
  return (g.geom_ent.kind == JK_TTGEOM_CURVE || g.geom_ent.kind == JK_TTGEOM_SURF) && g.geom_ent.blk &&
         (g.db_idx < 0 || g.mod != JK_TT_UN_MODIFIED);
}

// A unit-square line of a pre-edge (geometry types 11 to 14) that has no
// object yet: the document keeps it as a texture location of that side
// (class 117), which answers the line's curve.
bool NewSquareLine(const JsLocGeomDat& g) {
  return g.geom_ent.kind >= JK_TTGEOM_SQ00TO10 && g.geom_ent.kind <= JK_TTGEOM_SQ01TO00 &&
         (g.db_idx < 0 || g.mod != JK_TT_UN_MODIFIED);
}

// The objects the live records keep. An ADDED record keeps none, and an
// object two records name (an edit copies a record with its index) is kept
// by the first of them: the others get new ones.
int MakePlan(JsApplTopTable* tt, Plan* p) {
  std::unordered_set<int> claimed;
  auto one = [&](JsListObj* list, int cls, std::vector<Obj>* out) {
    out->assign(static_cast<size_t>(JkTtCount(list)), Obj{});
    for (int i = 0; i < JkTtCount(list); ++i) {
      const auto* r = static_cast<const JsTtEntBase*>(
          static_cast<void*>(static_cast<char*>(list->data) + static_cast<size_t>(i) * list->elemSize));
      int& obj = (*out)[static_cast<size_t>(i)].obj;
      if (!Live(r) || r->mod == JK_TT_ADDED) continue;
      if (Own(tt, r->db_idx, cls, &obj) != 0) return 1;
      if (obj >= 1 && !claimed.insert(obj).second) obj = -1;
    }
    return 0;
  };
  if (one(tt->tbl_shape, kCdClsShape, &p->shapes) || one(tt->tbl_shell, kCdClsShell, &p->shells) ||
      one(tt->tbl_loop, kCdClsLoop, &p->loops) || one(tt->tbl_edge, kCdClsEdge, &p->edges) ||
      one(tt->tbl_vrtx, kCdClsVertex, &p->vertices))
    return 1;
  p->faces.resize(p->shells.size());
  for (size_t s = 0; s < p->shells.size(); ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, static_cast<int>(s));
    if (!shl) return 1;
    if (Live(shl) && one(shl->list_face, kCdClsFace, &p->faces[s])) return 1;
  }
  p->coedges.resize(p->loops.size());
  for (size_t l = 0; l < p->loops.size(); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, static_cast<int>(l));
    if (!lp) return 1;
    if (Live(lp) && one(lp->list_uvcv, kCdClsCoedge, &p->coedges[l])) return 1;
  }
  p->geoms.assign(static_cast<size_t>(JkTtCount(tt->list_geom)), Obj{});
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
    const JsLocGeomDat* r = At<JsLocGeomDat>(tt->list_geom, g);
    if (!r) return 1;
    int& obj = p->geoms[static_cast<size_t>(g)].obj;
    if (OwnsNewGeom(*r) || NewSquareLine(*r)) continue;
    if (Own(tt, r->db_idx, -1, &obj) != 0) return 1;
    if (obj >= 1 && !claimed.insert(obj).second) obj = -1;
  }
  return 0;
}

int ToBrep(int brep, int obj) {
  JsObjHandle b{brep, nullptr, 0}, o{obj, nullptr, 0};
  return CdBrepAddObj(&b, &o);
}

// Appends the new objects of a write-back to their groups. The object
// manager finds a group's end by walking it; the last member appended to
// each group is kept here, so that each group is walked once and each new
// object is linked after the one before it.
class Appender {
 public:
  // obj joins the brep's group of its class (through CdBrepAddObj for a
  // shell, a shape, or a group that is still empty).
  int ToBrep(int brep, int obj) {
    JsObjHandle b{brep, nullptr, 0}, o{obj, nullptr, 0};
    if (OmUpdHandle(&b) != 0 || OmUpdHandle(&o) != 0) return 1;
    const JsCdBrep* r = static_cast<const JsCdBrep*>(b.obj->record);
    const int cls = o.obj->classId;
    if (cls == kCdClsShell || cls == kCdClsShape) return ::ToBrep(brep, obj);
    const int group = cls == kCdClsLoop     ? r->loopGrp
                      : cls == kCdClsEdge   ? r->edgeGrp
                      : cls == kCdClsVertex ? r->vertexGrp
                                            : r->otherGrp;
    if (group >= 1) return After(group, obj);
    if (int st = ::ToBrep(brep, obj)) return st;
    last_[obj] = obj;  // the group it started
    return 0;
  }
  // face joins the shell's face group and names the shell.
  int ToShell(int shell, int face) {
    JsObjHandle s{shell, nullptr, 0};
    if (OmUpdHandle(&s) != 0) return 1;
    const int group = static_cast<const JsCdShell*>(s.obj->record)->faceGrp;
    if (group < 1) {
      if (int st = CdShellAddFace(shell, face)) return st;
      last_[face] = face;
      return 0;
    }
    if (int st = After(group, face)) return st;
    return CdFaceSetShellRef(face, shell, -1);
  }

 private:
  int After(int group, int obj) {
    auto it = last_.find(group);
    int last = -1;
    if (it != last_.end()) {
      last = it->second;
    } else {
      Halvern::Tarvo::Db::Part::IdxArray members;
      if (OmDocGrpList(JgOm, Bin(), group, &members.n, &members.p) != 0 || members.n < 1) return 1;
      last = members.p[members.n - 1];
    }
    if (OmDocGrpIns(JgOm, Bin(), group, obj, last) != 0) return 1;
    last_[group] = obj;
    return 0;
  }
  std::unordered_map<int, int> last_;  // a group (its first member) -> its last member
};

// Objects for the live entities that have none.
int MakeObjects(JsApplTopTable* tt, int brep, Plan* p) {
  Appender add;
  for (size_t s = 0; s < p->shapes.size(); ++s) {
    Obj& o = p->shapes[s];
    if (o.obj >= 1 || !Live(At<JsShape>(tt->tbl_shape, static_cast<int>(s)))) continue;
    if (CdShapeNewForBrep(brep, -1, &o.obj) != 0) return 1;
    o.made = true;
  }
  for (size_t s = 0; s < p->shells.size(); ++s) {
    Obj& o = p->shells[s];
    if (!Live(At<JsShell>(tt->tbl_shell, static_cast<int>(s)))) continue;
    if (o.obj < 1) {
      if (CdShellCreate(brep, &o.obj) != 0 || ToBrep(brep, o.obj) != 0) return 1;
      o.made = true;
    }
    JsShell* shl = At<JsShell>(tt->tbl_shell, static_cast<int>(s));
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      Obj& fo = p->faces[s][static_cast<size_t>(f)];
      if (fo.obj >= 1 || !Live(At<JsFace>(shl->list_face, f))) continue;
      if (CdFaceCreateDisp(&fo.obj) != 0 || add.ToShell(o.obj, fo.obj) != 0) return 1;
      fo.made = true;
    }
  }
  for (size_t l = 0; l < p->loops.size(); ++l) {
    Obj& o = p->loops[l];
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, static_cast<int>(l));
    if (!Live(lp)) continue;
    if (o.obj < 1) {
      if (CdLoopCreate(&o.obj) != 0 || add.ToBrep(brep, o.obj) != 0) return 1;
      o.made = true;
    }
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      Obj& c = p->coedges[l][static_cast<size_t>(k)];
      if (c.obj >= 1 || !Live(At<JsPreEdge>(lp->list_uvcv, k))) continue;
      JsObjHandle ch{-1, nullptr, 0};
      if (CdPedgeCreate(&ch) != 0 || CdCoedgeSetLoopRef(&ch, o.obj, k) != 0) return 1;
      c = Obj{ch.idx, true};
      // The coedge joins its loop's group at the end, its table place.
      JsObjHandle lh{o.obj, nullptr, 0};
      if (OmUpdHandle(&lh) != 0) return 1;
      int group = static_cast<JsCdLoop*>(lh.obj->record)->pedgeGrp;
      const int before = group;
      if (OmDocGrpAddTo(JgOm, Bin(), &lh, &ch, &group) != 0 || OmUpdHandle(&lh) != 0) return 1;
      if (group != before) {
        if (OmDocObjTouch(JgOm, Bin(), &lh) != 0 || OmUpdHandle(&lh) != 0) return 1;
        static_cast<JsCdLoop*>(lh.obj->record)->pedgeGrp = group;
      }
    }
  }
  for (size_t e = 0; e < p->edges.size(); ++e) {
    Obj& o = p->edges[e];
    if (o.obj >= 1 || !Live(At<JsEdge>(tt->tbl_edge, static_cast<int>(e)))) continue;
    if (CdEdgeCreate(&o.obj) != 0 || add.ToBrep(brep, o.obj) != 0) return 1;
    o.made = true;
  }
  for (size_t v = 0; v < p->vertices.size(); ++v) {
    Obj& o = p->vertices[v];
    if (o.obj >= 1 || !Live(At<JsVertex>(tt->tbl_vrtx, static_cast<int>(v)))) continue;
    if (CdVertexEdgeObjAdd(&o.obj) != 0 || add.ToBrep(brep, o.obj) != 0) return 1;
    o.made = true;
  }
  for (size_t g = 0; g < p->geoms.size(); ++g) {
    Obj& o = p->geoms[g];
    const JsLocGeomDat* r = At<JsLocGeomDat>(tt->list_geom, static_cast<int>(g));
    if (o.obj >= 1 || !(OwnsNewGeom(*r) || NewSquareLine(*r))) continue;
    const int st = NewSquareLine(*r) ? CdTxtureLocObjAdd(r->geom_ent.kind - JK_TTGEOM_SQ00TO10 + 1, &o.obj)
                   : r->geom_ent.kind == JK_TTGEOM_SURF
                       ? CdNsurfCreate(static_cast<const JsNurbSurf*>(r->geom_ent.blk), &o.obj)
                       : CdNcurvCreate(r->geom_ent.crv, nullptr, &o.obj);
    if (st != 0 || add.ToBrep(brep, o.obj) != 0) return 1;
    o.made = true;
  }
  return 0;
}

// An entry {cls, pos, -1, obj}; a face's names its shell in the third word
// and a coedge's its loop's object, since their positions count within
// their shell or loop.
int AddEnt(JsListObj* ents, int cls, int pos, int obj, int shell = -1) {
  if (obj < 1) return 0;
  const JsTtBrepEnt e{cls, pos, shell, obj};
  return JkListSet(ents, ents->count, &e);
}

int MakeEntries(const Plan& p, JsListObj* ents) {
  auto all = [&](const std::vector<Obj>& v, int cls) {
    for (size_t i = 0; i < v.size(); ++i)
      if (AddEnt(ents, cls, static_cast<int>(i), v[i].obj) != 0) return 1;
    return 0;
  };
  if (all(p.shapes, kCdClsShape) || all(p.shells, kCdClsShell) || all(p.loops, kCdClsLoop) ||
      all(p.edges, kCdClsEdge) || all(p.vertices, kCdClsVertex) || all(p.geoms, kCdTtEntGeom))
    return 1;
  for (size_t s = 0; s < p.faces.size(); ++s)
    for (size_t f = 0; f < p.faces[s].size(); ++f)
      if (AddEnt(ents, kCdClsFace, static_cast<int>(f), p.faces[s][f].obj, static_cast<int>(s)) != 0) return 1;
  // A coedge's names its loop's object: positions count within a loop.
  for (size_t l = 0; l < p.coedges.size(); ++l)
    for (size_t k = 0; k < p.coedges[l].size(); ++k)
      if (AddEnt(ents, kCdClsCoedge, static_cast<int>(k), p.coedges[l][k].obj, p.loops[l].obj) != 0) return 1;
  return 0;
}

bool Changed(const JsTtEntBase* r, const Obj& o) {
  return Live(r) && o.obj >= 1 && (o.made || r->mod != JK_TT_UN_MODIFIED);
}

// The shell's own fields and its links, written only when one differs.
struct ShellLinks {
  int32_t nextShell = -1, firstInner = -1, nextSibling = -1, outer = -1;
};

int WriteShell(const JsShell& t, const ShellLinks& k, int obj, bool fields) {
  JsObjHandle h{obj, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 1;
  const JsCdShell old = *static_cast<const JsCdShell*>(h.obj->record);
  JsCdShell r = old;
  r.nextShell = k.nextShell;
  r.firstInner = k.firstInner;
  r.nextSibling = k.nextSibling;
  r.outer = k.outer;
  if (fields) {
    for (int i = 0; i < 6; ++i) r.box[i] = t.box[i];
    r.calcFlags |= kCdShellCalcBox;
    r.layer = static_cast<uint8_t>(t.layer < 0 ? 0 : t.layer);
    r.mode = t.is_blanked == 1 ? kCdShellModeBlanked : t.is_blanked == 2 ? kCdShellModeSuppressed : kCdShellModeShown;
  }
  if (std::memcmp(&r, &old, sizeof(r)) == 0) return 0;
  if (OmDocObjTouch(JgOm, Bin(), &h) != 0 || OmUpdHandle(&h) != 0) return 1;
  *static_cast<JsCdShell*>(h.obj->record) = r;
  if (r.layer == old.layer && r.mode == old.mode) return 0;
  // The faces took the shell's layer and mode as it was when they were
  // written (and unchanged faces keep theirs): the shell traversal gives
  // every face of the shell and its edges the new ones.
  const uint8_t bytes[2] = {r.layer, static_cast<uint8_t>(r.mode)};
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodShellTrav, bytes, nullptr);
  return ObjMsgSend(&h, &m) != 0 ? 1 : 0;
}

int WriteShellsShapes(JsApplTopTable* tt, const Plan& p) {
  std::vector<ShellLinks> links(p.shells.size());
  auto obj = [&](int s) {
    return s >= 0 && static_cast<size_t>(s) < p.shells.size() ? p.shells[static_cast<size_t>(s)].obj : -1;
  };
  // Each shell's nested shells, depth first; each shell once.
  std::vector<char> seen(p.shells.size(), 0);
  std::vector<int> todo;
  for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
    JsShape* sp = At<JsShape>(tt->tbl_shape, s);
    if (!Live(sp)) continue;
    for (int sh = sp->shl_indx; sh >= 0 && !seen[static_cast<size_t>(sh)];) {
      seen[static_cast<size_t>(sh)] = 1;
      JsShell* r = At<JsShell>(tt->tbl_shell, sh);
      if (!r) return 1;
      links[static_cast<size_t>(sh)].nextShell = obj(r->shl_nxt);
      todo.push_back(sh);
      sh = r->shl_nxt;
    }
    JsObjHandle h{p.shapes[static_cast<size_t>(s)].obj, nullptr, 0};
    JsCdShape cur{};
    if (CdShapeGet(&h, &cur) != 0) return 1;
    if (cur.firstShell != obj(sp->shl_indx) && CdShapeSetShell(h.idx, obj(sp->shl_indx)) != 0) return 1;
  }
  while (!todo.empty()) {
    const int sh = todo.back();
    todo.pop_back();
    JsShell* r = At<JsShell>(tt->tbl_shell, sh);
    links[static_cast<size_t>(sh)].firstInner = obj(r->shl_in);
    for (int in = r->shl_in; in >= 0 && !seen[static_cast<size_t>(in)];) {
      seen[static_cast<size_t>(in)] = 1;
      JsShell* ir = At<JsShell>(tt->tbl_shell, in);
      if (!ir) return 1;
      links[static_cast<size_t>(in)].outer = obj(sh);
      links[static_cast<size_t>(in)].nextSibling = obj(ir->shl_nxt);
      todo.push_back(in);
      in = ir->shl_nxt;
    }
  }
  for (size_t s = 0; s < p.shells.size(); ++s) {
    JsShell* r = At<JsShell>(tt->tbl_shell, static_cast<int>(s));
    if (!Live(r) || p.shells[s].obj < 1) continue;
    if (WriteShell(*r, links[s], p.shells[s].obj, Changed(r, p.shells[s])) != 0) return 1;
  }
  return 0;
}

// The entities that changed written into their objects.
int WriteObjects(JsApplTopTable* tt, int brep, const Plan& p, JsTtBrepCtx* ctx) {
  for (size_t v = 0; v < p.vertices.size(); ++v) {
    JsVertex* r = At<JsVertex>(tt->tbl_vrtx, static_cast<int>(v));
    JsObjHandle h{p.vertices[v].obj, nullptr, 0};
    if (Changed(r, p.vertices[v]) && CdVertexEdgeSet(&h, ctx, r, static_cast<int>(v)) != 0) return 1;
  }
  for (size_t l = 0; l < p.loops.size(); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, static_cast<int>(l));
    if (!Live(lp)) continue;
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, k);
      const Obj& o = p.coedges[l][static_cast<size_t>(k)];
      JsObjHandle h{o.obj, nullptr, 0};
      if (Changed(pe, o) && CdPedgeSetFromTt(&h, ctx, pe, k) != 0) return 1;
    }
  }
  for (size_t e = 0; e < p.edges.size(); ++e) {
    JsEdge* r = At<JsEdge>(tt->tbl_edge, static_cast<int>(e));
    JsObjHandle h{p.edges[e].obj, nullptr, 0};
    if (Changed(r, p.edges[e]) && CdEdgeSetFromTt(&h, ctx, r, static_cast<int>(e), brep) != 0) return 1;
  }
  for (size_t l = 0; l < p.loops.size(); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, static_cast<int>(l));
    JsObjHandle h{p.loops[l].obj, nullptr, 0};
    if (Changed(lp, p.loops[l]) && CdLoopSetFromTt(&h, ctx, lp, static_cast<int>(l)) != 0) return 1;
  }
  for (size_t s = 0; s < p.shells.size(); ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, static_cast<int>(s));
    if (!Live(shl)) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = At<JsFace>(shl->list_face, f);
      const Obj& o = p.faces[s][static_cast<size_t>(f)];
      JsObjHandle h{o.obj, nullptr, 0};
      if (Changed(fc, o) && CdFaceFromTtFace(&h, ctx, fc, f, brep) != 0) return 1;
    }
  }
  return WriteShellsShapes(tt, p);
}

// The objects of deleted entities, each once while it lives: coedges,
// loops, faces, edges and vertices, or (withShapes) the shapes alone; an
// owner's deletion may take its parts with it. Shells go through the shell
// step between the two.
int DeleteObjects(JsApplTopTable* tt, bool withShapes) {
  std::vector<int> doomed;
  auto take = [&](const JsTtEntBase* r, int cls) {
    int obj = -1;
    if (r->mod != JK_TT_DELETED) return 0;
    if (Own(tt, r->db_idx, cls, &obj) != 0) return 1;
    if (obj >= 1) doomed.push_back(obj);
    return 0;
  };
  if (withShapes) {
    for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s)
      if (take(At<JsShape>(tt->tbl_shape, s), kCdClsShape)) return 1;
  } else {
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
      JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
      for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k)
        if (take(At<JsPreEdge>(lp->list_uvcv, k), kCdClsCoedge)) return 1;
    }
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l)
      if (take(At<JsLoop>(tt->tbl_loop, l), kCdClsLoop)) return 1;
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = At<JsShell>(tt->tbl_shell, s);
      for (int f = 0; f < JkTtCount(shl->list_face); ++f)
        if (take(At<JsFace>(shl->list_face, f), kCdClsFace)) return 1;
    }
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
      if (take(At<JsEdge>(tt->tbl_edge, e), kCdClsEdge)) return 1;
    for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v)
      if (take(At<JsVertex>(tt->tbl_vrtx, v), kCdClsVertex)) return 1;
  }
  for (int obj : doomed) {
    JsObjHandle h{obj, nullptr, 0};
    if (OmUpdHandle(&h) != 0) continue;  // gone with its owner
    // A class without a delete handler (the shape) goes by the manager's
    // net deletion, which the message would not reach.
    JfOmMethodFn del = nullptr;
    if (OmMethodGet(h.obj->classId, kOmMethodDelete, &del) != 0 || !del) {
      if (OmDocNetDel(JgOm, Bin(), &h) != 0) return 1;
      continue;
    }
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodDelete, nullptr, nullptr);
    if (ObjMsgSend(&h, &m) != 0) return 1;
  }
  return 0;
}

// The table's database index records and the records' own words as they
// were before the write-back named its new objects: put back unless the
// write-back gets through.
struct IdxKeep {
  JsApplTopTable* tt = nullptr;
  bool hadList = false;
  std::vector<JsDbIdx> recs;
  std::vector<std::pair<JsTtEntBase*, int32_t>> words;
  std::vector<std::pair<JsLocGeomDat*, int32_t>> geomWords;
  bool done = false;
  explicit IdxKeep(JsApplTopTable* t) : tt(t), hadList(t->list_idxs != nullptr) {
    for (int i = 0; i < JkTtCount(tt->list_idxs); ++i) {
      JsDbIdx d{};
      JkListGet(tt->list_idxs, i, &d);
      recs.push_back(d);
    }
  }
  ~IdxKeep() {
    if (done) return;
    for (const auto& w : words) w.first->db_idx = w.second;
    for (const auto& w : geomWords) w.first->db_idx = w.second;
    if (!hadList) {
      JkListDel(&tt->list_idxs);
      return;
    }
    Halvern::Tarvo::Db::Topo::TakeBack(tt->list_idxs, static_cast<int>(recs.size()));
    for (size_t i = 0; i < recs.size(); ++i) JkListSet(tt->list_idxs, static_cast<int>(i), &recs[i]);
  }
  IdxKeep(const IdxKeep&) = delete;
  IdxKeep& operator=(const IdxKeep&) = delete;
};

// The database index records of the objects made, appended and named by
// their records (taken back when one cannot be appended).
int NameMade(JsApplTopTable* tt, const Plan& p, IdxKeep* keep) {
  const int before = JkTtCount(tt->list_idxs);
  std::vector<std::pair<JsTtEntBase*, int>> named;
  auto add = [&](JsTtEntBase* r, const Obj& o) {
    if (!o.made) return true;
    named.push_back({r, o.obj});
    return true;
  };
  for (size_t i = 0; i < p.shapes.size(); ++i) add(At<JsShape>(tt->tbl_shape, static_cast<int>(i)), p.shapes[i]);
  for (size_t i = 0; i < p.shells.size(); ++i) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, static_cast<int>(i));
    add(shl, p.shells[i]);
    for (size_t f = 0; f < p.faces[i].size(); ++f) add(At<JsFace>(shl->list_face, static_cast<int>(f)), p.faces[i][f]);
  }
  for (size_t i = 0; i < p.loops.size(); ++i) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, static_cast<int>(i));
    add(lp, p.loops[i]);
    for (size_t k = 0; k < p.coedges[i].size(); ++k)
      add(At<JsPreEdge>(lp->list_uvcv, static_cast<int>(k)), p.coedges[i][k]);
  }
  for (size_t i = 0; i < p.edges.size(); ++i) add(At<JsEdge>(tt->tbl_edge, static_cast<int>(i)), p.edges[i]);
  for (size_t i = 0; i < p.vertices.size(); ++i) add(At<JsVertex>(tt->tbl_vrtx, static_cast<int>(i)), p.vertices[i]);
  std::vector<std::pair<JsLocGeomDat*, int>> geoms;
  for (size_t g = 0; g < p.geoms.size(); ++g)
    if (p.geoms[g].made) geoms.push_back({At<JsLocGeomDat>(tt->list_geom, static_cast<int>(g)), p.geoms[g].obj});
  if (!tt->list_idxs && JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 16, 16, 0, &tt->list_idxs) != 0) return 1;
  for (const auto& n : named) {
    const JsDbIdx d{1, -1, n.second};
    if (JkListSet(tt->list_idxs, tt->list_idxs->count, &d) != 0) {
      Halvern::Tarvo::Db::Topo::TakeBack(tt->list_idxs, before);
      return 1;
    }
  }
  for (const auto& g : geoms) {
    const JsDbIdx d{1, -1, g.second};
    if (JkListSet(tt->list_idxs, tt->list_idxs->count, &d) != 0) {
      Halvern::Tarvo::Db::Topo::TakeBack(tt->list_idxs, before);
      return 1;
    }
  }
  // Nothing can fail from here on.
  keep->words.reserve(named.size());
  keep->geomWords.reserve(geoms.size());
  int at = before;
  for (const auto& n : named) {
    keep->words.push_back({n.first, n.first->db_idx});
    n.first->db_idx = at++;
  }
  for (const auto& g : geoms) {
    keep->geomWords.push_back({g.first, g.first->db_idx});
    g.first->db_idx = at++;
  }
  return 0;
}

// The objects of deleted shells through the shell step: their index
// records freed of their use (count 0) and handed to CdTtToBrepShells,
// which deletes each object and names none in the record.
int DeleteShells(JsApplTopTable* tt) {
  JsListObj* numbers = nullptr;
  if (ttutil::IntListMk(8, 8, &numbers) != 0) return 1;
  int st = 0;
  for (int s = 0; s < JkTtCount(tt->tbl_shell) && st == 0; ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, s);
    int obj = -1;
    if (shl->mod != JK_TT_DELETED) continue;
    if (Own(tt, shl->db_idx, kCdClsShell, &obj) != 0) st = 1;
    if (st != 0 || obj < 1) continue;
    JsDbIdx* d = nullptr;
    const int32_t n = shl->db_idx;
    if (JkTtGetPtr(tt->list_idxs, n, &d) != 0 || JkListSet(numbers, numbers->count, &n) != 0) st = 1;
    if (st == 0) d->cnt = 0;
  }
  if (st == 0) st = CdTtToBrepShells(tt, numbers, 0, nullptr, nullptr);
  JkListDel(&numbers);
  return st;
}

// Every record in step with its object: live ones UN_MODIFIED, deleted ones
// naming no object any more.
void Settle(JsApplTopTable* tt) {
  auto settle = [&](JsTtEntBase* r) {
    if (r->mod == JK_TT_DELETED) {
      JsDbIdx* d = nullptr;
      if (r->db_idx >= 0 && JkTtGetPtr(tt->list_idxs, r->db_idx, &d) == 0 && d->idx < 0) d->db = -1;
    } else {
      r->mod = JK_TT_UN_MODIFIED;
    }
  };
  for (int i = 0; i < JkTtCount(tt->tbl_shape); ++i) settle(At<JsShape>(tt->tbl_shape, i));
  for (int i = 0; i < JkTtCount(tt->tbl_shell); ++i) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, i);
    settle(shl);
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = At<JsFace>(shl->list_face, f);
      settle(fc);
      if (fc->mod != JK_TT_DELETED) JkFaceSetMod(fc, JK_TT_UN_MODIFIED);
    }
  }
  for (int i = 0; i < JkTtCount(tt->tbl_loop); ++i) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, i);
    settle(lp);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) settle(At<JsPreEdge>(lp->list_uvcv, k));
  }
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) settle(At<JsEdge>(tt->tbl_edge, i));
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) settle(At<JsVertex>(tt->tbl_vrtx, i));
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
    JsLocGeomDat* r = At<JsLocGeomDat>(tt->list_geom, g);
    if (r->mod != JK_TT_DELETED) r->mod = JK_TT_UN_MODIFIED;
  }
}

int Convert(JsApplTopTable* tt, int brep, JsListObj* ents) {
  Plan p;
  if (MakePlan(tt, &p) != 0) return 1;
  if (MakeObjects(tt, brep, &p) != 0) return 1;
  if (MakeEntries(p, ents) != 0) return 1;
  // Sorted by class and position, the entries are searched by halves.
  auto* all = static_cast<JsTtBrepEnt*>(ents->data);
  std::sort(all, all + ents->count, [](const JsTtBrepEnt& a, const JsTtBrepEnt& b) {
    if (a.cls != b.cls) return a.cls < b.cls;
    return a.pos != b.pos ? a.pos < b.pos : a.unused < b.unused;
  });
  struct Sorted {
    explicit Sorted(const JsListObj* l) { JgTtBrepEntsSorted = l; }
    ~Sorted() { JgTtBrepEntsSorted = nullptr; }
  } sorted(ents);
  JsTtBrepCtx ctx{tt, ents, 0, 0, 0};
  if (WriteObjects(tt, brep, p, &ctx) != 0) return 1;
  if (DeleteObjects(tt, false) != 0) return 1;
  IdxKeep keep(tt);
  if (NameMade(tt, p, &keep) != 0) return 1;
  // The attribute objects of split faces go to their pieces, which have
  // their objects named now; then the deleted shells' objects go.
  if (CdTtToBrepIdMap(tt) != 0) return 1;
  if (DeleteShells(tt) != 0 || DeleteObjects(tt, true) != 0) return 1;
  // Edges without a label make theirs from their faces.
  const int32_t conv[1] = {brep};
  if (CdTtToBrepMsg(conv) != 0) return 1;
  keep.done = true;
  // Nothing fails from here on: the edges whose labels are to be made again
  // are marked, the shells' names given to their objects.
  CdTtToBrepEdgRelabel(tt);
  CdTtLblAttrDelAll(tt);
  return 0;
}

}  // namespace

int CdTtToBrep(JsApplTopTable* tt, JsObjHandle* brep) {
  if (!tt || !brep) return DbErrLog(kDbErrNullArg, "CdTtToBrep");
  if (JgTtToBrep) {
    DbErrLog(kDbErrBadArg, "CdTtToBrep: a conversion is running");
    return kCdTtToBrepBusy;
  }
  struct Running {
    Running() { JgTtToBrep = 1; }
    ~Running() { JgTtToBrep = 0; }
  } running;
  JsListObj* ents = nullptr;
  int undo = -1;
  int pos = -1;
  // The face history's new lists, freed unless handed to the table.
  struct Fresh {
    JsFcXRefTable t{};
    ~Fresh() { JkFcXRefFree(&t); }
  } fresh;
  try {
    if (!Bin() || OmBinObjClassErr(Bin(), brep, kCdClsBrep) != 0) return 1;
    if (JgCdPtnIndex < 0) {
      const int level = JgDbCorruptionCheck && !JgMacQaIsRunning ? -1 : 0;
      if (int st = JkTopTabFatalErrChk(tt, JgCdFixFatalTtErr, level, JgQaReportTtErr)) return st;
    }
    if (JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 64, 64, 0, &ents) != 0) return 1;
    // The document's changes from here are logged so that a failure can
    // take them back.
    undo = JgOm->undoOn;
    JgOm->undoOn = 1;
    if (OmXnStart(0) != 0) {
      JgOm->undoOn = undo;
      JkListDel(&ents);
      return 1;
    }
    pos = OmXnOpCnt();
    // The face history starts afresh after each write-back: its new lists
    // are made before anything is written.
    int st = tt->fc_xref && JkFcXRefInit(&fresh.t) != 0 ? 1 : 0;
    if (st == 0) st = Convert(tt, brep->idx, ents);
    if (st != 0) OmXnUndoTo(pos);
    JgOm->undoOn = undo;
    JkListDel(&ents);
    if (st != 0) return st;
    Settle(tt);
    if (tt->fc_xref) {
      JkFcXRefFree(tt->fc_xref);
      *tt->fc_xref = fresh.t;
      fresh.t = JsFcXRefTable{};
    }
    return 0;
  } catch (...) {
    if (pos >= 0) OmXnUndoTo(pos);
    if (undo >= 0) JgOm->undoOn = undo;
    JkListDel(&ents);
    return DbErrCaught("CdTtToBrep");
  }
}
