// Edge objects and table edges: the read into a table edge, the write back
// from one and the converter's consistency report.
#include "part/CdEdgeTt.h"

#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdErr.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "part/CdBrepOps.h"
#include "part/CdEdge.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/TtChkReport.h"
#include "query/EdgGap.h"
#include "table/EdgRep.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::EdgeQ;

// Moves edge data between an edge object's record and a table edge in both directions, and
// compares the two. The write back has a fixed order: vertices, geometry and pre-images are mapped
// first, then the object is marked changed, then its record and coedge list are rewritten. A
// pre-image is a pair of loop and coedge; reading fills it with object indices, and the write back
// resolves it to a coedge object through the conversion context. The flag below is raised by a
// write to an edge that already had a brep, and nothing here lowers it.
int JgEdgeModified = 0;

namespace {

using R = JsCdEdge;
constexpr int kPedgeListMode = 2;  // OmIdxListSet: store the index

// The coedge object the conversion made for pre-image img: among the
// coedge entries at the pre-edge's position, the one of the loop mapped
// from the pre-image's loop. -1 when none; 1 when the entries cannot be read.
int CoedgeOf(const JsTtBrepCtx* ctx, const JsXRef2& img, int* coedge) {
  *coedge = -1;
  int loop = -1;
  if (CtxObjOf(ctx, kCdClsLoop, img.a, &loop) != 0) return 1;
  // An unmapped loop or a negative position is no read error: the answer is 0 with *coedge still
  // -1, and the caller must test for that.
  if (loop < 1 || img.b < 0) return 0;
  int first = 0, end = 0;
  if (CdTtBrepEntRange3(ctx, kCdPedgeClass, img.b, loop, &first, &end) != 0) return 1;
  for (int i = first; i < end; ++i) {
    JsTtBrepEnt e{};
    if (JkListGet(ctx->ents, i, &e) != 0) return 1;
    JsCdPedge p{};
    // The class and position are tested again on each entry, and the loop is taken from the
    // coedge's own record. An entry whose record cannot be copied is passed over, while an
    // unreadable list entry ends the search with 1.
    if (e.cls == kCdPedgeClass && e.pos == img.b && Copy<JsCdPedge>(e.obj, kCdPedgeClass, &p, false) &&
        p.loop == loop) {
      *coedge = e.obj;
      return 0;
    }
  }
  return 0;
}

}  // namespace

int CdEdgeGet(JsObjHandle* h, JsEdge* edge) {
  if (!h || !edge) return DbErrLog(kDbErrNullArg, "CdEdgeGet");
  try {
    const R* e = Err<R>(h, kCdEdgeClass);
    if (!e) return 1;
    const R r = *e;
    std::vector<int> all;
    if (PedgeEntries(r, &all) != 0) {
      CdErrObjName(kDbErrEdgeNoPedges, h);
      return 1;
    }
    JsListObj* imgs = nullptr;
    // An edge without coedges still gets a list, with room for one entry and a count of 0.
    const int cap = all.empty() ? 1 : static_cast<int>(all.size());
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), cap, 2, 0, &imgs) != 0) return 1;
    for (int p : all) {
      JsCdPedge c{};
      if (!Copy<JsCdPedge>(p, kCdPedgeClass, &c, false)) {
        CdErrObjName(kDbErrEdgeNoPedges, h);
        JkListDel(&imgs);
        return 1;
      }
      // The loop goes first and the coedge second, the order in which CoedgeOf reads a pair back.
      const JsXRef2 pair{c.loop, p};
      if (JkListSet(imgs, imgs->count, &pair) != 0) {
        JkListDel(&imgs);
        return 1;
      }
    }
    // The table edge is filled in one run after the last step that can fail, so a return of 1
    // above leaves no half-written fields.
    edge->interval[0] = r.domain[0];
    edge->interval[1] = r.domain[1];
    edge->tol = r.tol;
    edge->vertices[0] = r.vertex[0];
    edge->vertices[1] = r.vertex[1];
    edge->geom_idx = r.geom;
    edge->type = r.type;
    edge->exact = static_cast<int8_t>(r.exact);
    edge->ext = r.ext;
    edge->cont = r.cont;
    edge->list_img = imgs;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEdgeGet");
  }
}

int CdEdgeCreate(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdEdgeCreate");
  *index = -1;
  if (!Bin()) return DbErrLog(kDbErrNullArg, "CdEdgeCreate: no active document");
  try {
    // Fields not set below stay zero, among them the coedge count and the edge number. The brep of
    // -1 is what later makes CdEdgeSetFromTt ask for a new number.
    R r{};
    r.tol = -1.0;
    r.tableIdx = r.brep = r.vertex[0] = r.vertex[1] = r.geom = r.disp = r.pedgeList = -1;
    r.shade[0] = r.shade[1] = -1;
    r.type = -1;
    r.cont = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(r));
    head.classWord = OmClassWord(kCdEdgeClass, kCdEdgeRevision);
    return OmDocObjAdd(JgOm, Bin(), &head, index) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdEdgeCreate");
  }
}

int CdEdgeSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, JsEdge* edge, int pos, int brep) {
  if (!h || !ctx || !ctx->ents || !edge) return DbErrLog(kDbErrNullArg, "CdEdgeSetFromTt");
  try {
    // The cached polyline goes before the checks that follow, so it is lost even when the mapping
    // then fails.
    if (edge->edge_rep && FreeEdgRep(edge) != 0) return 1;
    const R* e = Err<R>(h, kCdEdgeClass);
    if (!e) return 1;
    // This copy keeps the old brep, number and coedge list readable after the record has been
    // overwritten.
    const R before = *e;
    // Every reference is mapped before anything is written.
    int vtx[2] = {-1, -1}, geom = -1;
    if (CtxObjOf(ctx, kCdClsVertex, edge->vertices[0], &vtx[0]) != 0 ||
        CtxObjOf(ctx, kCdClsVertex, edge->vertices[1], &vtx[1]) != 0 ||
        CtxObjOf(ctx, kCdTtEntGeom, edge->geom_idx, &geom) != 0) {
      CdErrInt(kDbErrTableEntry, pos);
      return 1;
    }
    const int nImg = edge->list_img ? edge->list_img->count : 0;
    std::vector<int> coedges(static_cast<size_t>(nImg), -1);
    for (int i = 0; i < nImg; ++i) {
      JsXRef2 img{};
      // CoedgeOf answers 0 for a pre-image without a coedge, so the result is tested as well as
      // the status. The alert carries the place in the pre-image list, not the table position of
      // the edge.
      if (JkListGet(edge->list_img, i, &img) != 0 || CoedgeOf(ctx, img, &coedges[static_cast<size_t>(i)]) != 0 ||
          coedges[static_cast<size_t>(i)] < 1) {
        CdErrInt(kDbErrTableEntry, i);
        return 1;
      }
    }
    std::vector<int> old;
    if (before.pedgeList >= 1 && PedgeEntries(before, &old) != 0) return 1;
    int number = before.number;
    // A brep below 1 means a new edge, which gets the brep's next number. An edge being rewritten
    // keeps its number and raises the flag.
    if (before.brep < 1) {
      JsObjHandle b{brep, nullptr, 0};
      if (CdBrepNextEdgeNum(&b, &number) != 0) return 1;
    } else {
      JgEdgeModified = 1;
    }
    if (edge->mod == JK_TT_MODIFIED) {
      edge->cont = -1;
      // Without a table in the context a modified seam keeps -1, as does a modified edge of
      // another type. The value is put in the table edge and copied to the record further down.
      if (edge->type == JK_EDG_SEAM && ctx->tt) {
        edge->cont = static_cast<int8_t>(JkEdgGetKrvCont(ctx->tt, pos, JgTolPoint, JgTolAngCos));
      }
    }
    if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
    int touched = 0;
    for (int k = 0; k < 2; ++k) {
      // The index goes through a local and the record is looked up again after the handle update,
      // so no record pointer is held across the clearing call.
      int s = static_cast<R*>(h->obj->record)->shade[k];
      if (CdDispIdxClear(h, &s, &touched) != 0 || OmUpdHandle(h) != 0) return 1;
      static_cast<R*>(h->obj->record)->shade[k] = s;
    }
    R* w = static_cast<R*>(h->obj->record);
    w->brep = brep;
    w->number = number;
    w->vertex[0] = vtx[0];
    w->vertex[1] = vtx[1];
    w->geom = geom;
    w->type = static_cast<int8_t>(edge->type);
    w->exact = static_cast<uint8_t>(edge->exact);
    w->ext = edge->ext;
    w->cont = edge->cont;
    w->tableIdx = pos;
    w->domain[0] = edge->interval[0];
    w->domain[1] = edge->interval[1];
    w->tol = edge->tol;
    int d = w->disp;
    if (CdDispIdxClear(h, &d, &touched) != 0 || OmUpdHandle(h) != 0) return 1;
    // The pointer is fetched anew because the handle was updated after w was last set.
    w = static_cast<R*>(h->obj->record);
    w->disp = d;
    // The coedge list: one entry per pre-image, the list grown when short,
    // the entries beyond the new count emptied.
    int list = w->pedgeList;
    if (list < 1) {
      if (OmIdxListCreate(kCdClsIdxList, 0, &list) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      static_cast<R*>(h->obj->record)->pedgeList = list;
    }
    JsObjHandle l{list, nullptr, 0};
    if (OmDocObjTouch(JgOm, Bin(), &l) != 0) return 1;
    // List positions count from 1 and the vector from 0. With four old entries and two pre-images,
    // positions 1 and 2 take the new coedges and the loop after this one sets 3 and 4 to -1.
    for (int i = 0; i < nImg; ++i) {
      if (OmIdxListSet(&l, coedges[static_cast<size_t>(i)], i + 1, kPedgeListMode) != 0) return 1;
    }
    for (int i = nImg; i < static_cast<int>(old.size()); ++i) {
      if (OmIdxListSet(&l, -1, i + 1, 1) != 0) return 1;
    }
    if (OmUpdHandle(h) != 0) return 1;
    // The count is written after the entries, so a failure in the list leaves the former count
    // standing.
    static_cast<R*>(h->obj->record)->pedgeCount = static_cast<int16_t>(nImg);
    // Layer and display state from the first face.
    if (nImg > 0) {
      JsCdFace f{};
      // A face that cannot be read is no failure: the edge keeps the layer and display state it
      // had.
      if (FaceRec(PedgeFace(coedges[0], false), &f)) {
        R* r = static_cast<R*>(h->obj->record);
        r->layer = f.layer;
        r->wire.last = static_cast<uint8_t>(f.mode);
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdEdgeSetFromTt");
  }
}

int CdEdgeTtCompare(void* check, JsTtBrepCtx* ctx, int position, const JsEdge* edge, JsObjHandle* h) {
  if (!edge || !h) return DbErrLog(kDbErrNullArg, "CdEdgeTtCompare");
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  const R r = *e;
  // Differences go into the report and not into the return value, so an answer of 0 does not mean
  // that the edge matches.
  TtChkReportIdx(check, position, r.tableIdx, h);
  TtChkReportRef(check, r.vertex[0], -1, edge->vertices[0], "vertex[0]", h);
  TtChkReportRef(check, r.vertex[1], -1, edge->vertices[1], "vertex[1]", h);
  TtChkReportRef(check, r.geom, -1, edge->geom_idx, "geometry", h);
  std::vector<int> all;
  const int nImg = edge->list_img ? edge->list_img->count : 0;
  if (PedgeEntries(r, &all) != 0 || r.pedgeCount != nImg) {
    CdObjCountErrPrint(check, h, "pre-edge");
    return 0;
  }
  (void)ctx;
  // The second bound is needed because the test above compares the stored count, not the number of
  // entries read, with the pre-image count.
  for (int i = 0; i < nImg && i < static_cast<int>(all.size()); ++i) {
    JsXRef2 img{};
    if (JkListGet(edge->list_img, i, &img) != 0) {
      CdObjCountErrPrint(check, h, "pre-edge");
      return 0;
    }
    TtChkReportRef(check, all[static_cast<size_t>(i)], -1, img.b, "pre-edge", h);
  }
  return 0;
}
