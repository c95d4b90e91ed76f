// The navigation queries of edge objects: coedges, loops, faces, shell and
// vertices; the type and open tests; forwarding for coedges; the small
// edits of display state and tolerance.
#include "part/CdEdgeQuery.h"

#include <cmath>
#include <vector>

#include "access/CdErr.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdDraw.h"
#include "geom/GeomTol.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdEdge.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeInt.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "entity/CdVertex.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::EdgeQ;

namespace Halvern::Tarvo::Db::EdgeQ {

// Answers questions about an edge by walking from its coedge list through coedge and loop to the
// face. ListEntries reads the list, LiveCoedges drops entries below 1, and PedgeFace takes a
// coedge to its face. Functions that follow these indexes work on a copy of the edge record, so
// they hold no pointer into it while other objects are read. List order matters: the shell, the
// face pair and the inherited colour start from the first live coedge. The edits fetch a writable
// record through Touch before they change the edge.
int PedgeEntries(const JsCdEdge& r, std::vector<int>* out) {
  out->clear();
  if (r.pedgeList < 1) return 1;
  return ListEntries(r.pedgeList, out);
}

// List positions run from 1. When a read fails the result is 1 and out keeps the entries read so
// far, so a caller must look at the result before trusting the vector as complete.
int ListEntries(int list, std::vector<int>* out) {
  out->clear();
  JsObjHandle l{list, nullptr, 0};
  int n = 0;
  if (OmBinIdxListCount(Bin(), &l, &n) != 0) return 1;
  for (int k = 1; k <= n; ++k) {
    int v = -1;
    if (OmBinIdxListGet(Bin(), &l, k, &v) != 0) return 1;
    out->push_back(v);
  }
  return 0;
}

// The -1 for a failed read has the same form as a face index, so callers that compare faces must
// pass a real index, or an unreadable coedge would match.
int PedgeFace(int pedge, bool report) {
  JsCdPedge p{};
  if (!Copy<JsCdPedge>(pedge, kCdPedgeClass, &p, report)) return -1;
  JsCdLoop l{};
  if (!Copy<JsCdLoop>(p.loop, kCdLoopClass, &l, report)) return -1;
  return l.face;
}

bool FaceRec(int face, JsCdFace* out) { return Copy<JsCdFace>(face, kCdFaceClass, out, false); }

int LiveCoedges(const JsCdEdge& r, std::vector<int>* out) {
  std::vector<int> all;
  if (PedgeEntries(r, &all) != 0) return 1;
  out->clear();
  for (int p : all)
    if (p >= 1) out->push_back(p);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::EdgeQ

namespace {

using R = JsCdEdge;

// The coedge of the edge's list for which pick answers true; -1 when none.
template <class Pick>
int FindPedge(const R& r, Pick pick) {
  std::vector<int> all;
  if (PedgeEntries(r, &all) != 0) return -1;
  for (int p : all)
    if (p >= 1 && pick(p)) return p;
  return -1;
}

}  // namespace

int CdEdgeInqPedge(JsObjHandle* h, int face, int* pedge) {
  if (!pedge) return DbErrLog(kDbErrNullArg, "CdEdgeInqPedge");
  *pedge = -1;
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  const R r = *e;
  *pedge = FindPedge(r, [&](int p) { return PedgeFace(p, false) == face; });
  return *pedge >= 1 ? 0 : 1;
}

// The array comes from JkMemAlloc and belongs to the caller on success; on failure the outputs
// stay 0 and null. The count is that of the live entries, not the stored pedgeCount: a list of 12,
// 0, 15 gives 2.
int CdEdgeInqPedges(JsObjHandle* h, int* count, int** pedges) {
  if (!count || !pedges) return DbErrLog(kDbErrNullArg, "CdEdgeInqPedges");
  *count = 0;
  *pedges = nullptr;
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  const R r = *e;
  if (r.pedgeCount < 1) return 1;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return 1;
  int* out = nullptr;
  if (JkMemAlloc(live.size() * sizeof(int), reinterpret_cast<void**>(&out)) != 0 || !out) return 1;
  for (size_t k = 0; k < live.size(); ++k) out[k] = live[k];
  *count = static_cast<int>(live.size());
  *pedges = out;
  return 0;
}

int CdEdgeInqPedgeByLoop(JsObjHandle* h, int loop, int* pedge) {
  if (!pedge) return DbErrLog(kDbErrNullArg, "CdEdgeInqPedgeByLoop");
  *pedge = -1;
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  const R r = *e;
  *pedge = FindPedge(r, [&](int p) {
    JsCdPedge c{};
    return Copy<JsCdPedge>(p, kCdPedgeClass, &c, false) && c.loop == loop;
  });
  return *pedge >= 1 ? 0 : 1;
}

// This is the count stored in the record; the list is not walked, so entries below 1 are not
// filtered out.
int CdEdgeInqPedgeNum(JsObjHandle* h, int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdEdgeInqPedgeNum");
  *count = 0;
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  *count = e->pedgeCount;
  return 0;
}

int CdEdgeInqShell(int edge, int* shell) {
  if (!shell) return DbErrLog(kDbErrNullArg, "CdEdgeInqShell");
  *shell = -1;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r)) return 1;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return 1;
  JsCdFace f{};
  if (!FaceRec(PedgeFace(live[0], true), &f)) return 1;
  *shell = f.idx_shell;
  return 0;
}

int CdEdgeIsOpen(JsObjHandle* h) {
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  return e->pedgeCount == 1 ? 1 : 0;
}

// Faces are appended to what the list already holds, one per live coedge, so a seam lying twice on
// a face adds that face twice and an unreadable coedge adds -1.
int CdEdgeFaces(int edge, JsCdIntArray* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdEdgeFaces");
  if (edge < 1) return 0;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r)) return 1;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0) return 1;
  for (int p : live) {
    if (list->count >= list->capacity) {
      // A step below 1 is raised to 1, or the array would not grow before the write below. A full
      // list of capacity 4 with step 8 goes to 12.
      const int step = list->step < 1 ? 1 : list->step;
      const int cap = list->capacity + step;
      if (JkMemResize(static_cast<size_t>(cap) * sizeof(int32_t), reinterpret_cast<void**>(&list->data)) != 0) return 1;
      list->capacity = cap;
    }
    list->data[list->count++] = PedgeFace(p, true);
  }
  return 0;
}

int CdEdgeGetFace(JsObjHandle* h, int face[2]) {
  if (!h || !face) return DbErrLog(kDbErrNullArg, "CdEdgeGetFace");
  face[0] = face[1] = -1;
  if (!Bin() || OmUpdHandle(h) != 0 || !h->obj) return 1;
  const int cls = h->obj->classId;
  // A group has no faces of its own: the call succeeds with both entries at -1, so success alone
  // does not promise a face.
  if (cls == kCdClsGroup) return 0;
  if (cls != kCdEdgeClass || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return 1;
  int saved = 0;
  if (OmBinObjLock(Bin(), h, &saved) != 0) return 1;
  const R r = *static_cast<const R*>(h->obj->record);
  std::vector<int> live;
  int st = 0;
  // The failure is kept in st instead of returned here, so that the unlock below is reached on
  // both paths.
  if (r.pedgeCount == 0 || LiveCoedges(r, &live) != 0 || live.empty()) {
    CdErrObjName(kDbErrEdgeNoPedges, h);
    st = 1;
  } else {
    face[0] = PedgeFace(live[0], true);
    // With a single live coedge both entries name the same face; CdEdgeHasAdjFaces relies on this
    // to rule out open edges.
    face[1] = live.size() >= 2 ? PedgeFace(live[1], true) : face[0];
  }
  OmBinObjUnLock(Bin(), h, &saved);
  return st;
}

int CdEdgeIdxDsp(JsObjHandle* h, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdEdgeIdxDsp");
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  *idx = e->disp;
  JsObjHandle d{*idx, nullptr, 0};
  if (*idx < 1 || OmBinObjClass(Bin(), &d) != kCdClsNullDisp) return 0;
  if (int st = CdEdgeDispData(h, nullptr)) return st;
  // CdEdgeDispData may have replaced the null display object, so the record is fetched again and
  // its index read afresh.
  const R* again = Err<R>(h, kCdEdgeClass);
  if (!again) return 1;
  *idx = again->disp;
  return 0;
}

// A coedge is given when the stored count and the live list both say one. Any other number, or an
// index below 1, is still a success with pedge at -1.
int CdEdgeOnePedge(int edge, int* pedge) {
  if (!pedge) return DbErrLog(kDbErrNullArg, "CdEdgeOnePedge");
  *pedge = -1;
  if (edge < 1) return 0;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r)) return 1;
  std::vector<int> live;
  if (r.pedgeCount != 1 || LiveCoedges(r, &live) != 0 || live.size() != 1) return 0;
  *pedge = live[0];
  return 0;
}

// Finding nothing is not an error: the result is 0 either way, and the caller tests pedge, as
// CdEdgeOnSilhouette does.
int CdEdgeFirstPedge(int edge, int* pedge) {
  if (!pedge) return DbErrLog(kDbErrNullArg, "CdEdgeFirstPedge");
  *pedge = -1;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r, false)) return 0;
  std::vector<int> live;
  if (LiveCoedges(r, &live) == 0 && !live.empty()) *pedge = live[0];
  return 0;
}

int CdEdgeCheckFtr(JsObjHandle* h, int ftr) {
  if (ftr < 1) return 0;
  const R* e = Quiet<R>(h, kCdEdgeClass);
  if (!e) return 0;
  const R r = *e;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return 0;
  // Just the first two live coedges are asked; a feature that owns a face further down the list is
  // not found.
  for (size_t k = 0; k < live.size() && k < 2; ++k) {
    JsCdFace f{};
    if (FaceRec(PedgeFace(live[k], false), &f) && f.idx_ftr == ftr) return 1;
  }
  return 0;
}

int CdEdgeChkFace(int edge, int face, int* pedge) {
  if (!pedge) return DbErrLog(kDbErrNullArg, "CdEdgeChkFace");
  *pedge = -1;
  JsObjHandle h{edge, nullptr, 0};
  const R* e = Err<R>(&h, kCdEdgeClass);
  if (!e) return 1;
  int saved = 0;
  JsObjHandle list{e->pedgeList, nullptr, 0};
  const bool locked = e->pedgeList >= 1 && OmBinObjLock(Bin(), &list, &saved) == 0;
  const R r = *e;
  std::vector<int> all;
  int st = PedgeEntries(r, &all);
  for (int p : all) {
    if (p < 1) continue;
    JsCdPedge c{};
    JsCdLoop l{};
    if (!Copy<JsCdPedge>(p, kCdPedgeClass, &c, false) || !Copy<JsCdLoop>(c.loop, kCdLoopClass, &l, false)) {
      // One unreadable coedge does not end the search, but the result stays 1 even if a later
      // coedge matches. A search without a match over readable coedges returns 0 with pedge at -1.
      st = 1;
      continue;
    }
    if (l.face == face) {
      *pedge = p;
      break;
    }
  }
  if (locked) OmBinObjUnLock(Bin(), &list, &saved);
  return st;
}

int CdEdgeFromPedge(int edge, int8_t dir, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdEdgeFromPedge");
  JsObjHandle h{edge, nullptr, 0};
  R r{};
  // A seam with both coedges on one face would otherwise get the message once from each side;
  // coedges with dir below 1 are dropped, so the forward one passes it on.
  if (Copy<R>(edge, kCdEdgeClass, &r, false) && r.type == 1 && dir < 1 && CdEdgeSeamOnTwoFaces(&h) == 0) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), edge, msg);
}

int CdEdgeGetVtx(int edge, int vtx[2]) {
  if (!vtx) return DbErrLog(kDbErrNullArg, "CdEdgeGetVtx");
  vtx[0] = vtx[1] = -1;
  if (edge < 1) return 0;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r)) return 1;
  vtx[0] = r.vertex[0];
  vtx[1] = r.vertex[1];
  return 0;
}

int CdEdgeHilite(JsObjHandle* h, uint8_t level) {
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  if (e->brep < 1 || static_cast<int8_t>(e->wire.last) < 0) return 0;
  // The erase comes before the change, while the record still holds the state the edge was drawn
  // with. A level of 128 or more reads as negative, and later calls then return above without
  // touching the edge.
  CdErase(h);
  R* w = Touch<R>(h);
  if (!w) return 1;
  w->wire.last = level;
  CdDraw(h);
  return 0;
}

int CdEdgeTtIdx(JsObjHandle* h, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdEdgeTtIdx");
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  *idx = e->tableIdx;
  return 0;
}

int CdEdgeTravPedge(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdEdgeTravPedge");
  const R* e = Quiet<R>(h, kCdEdgeClass);
  if (!e) return 0;
  const R r = *e;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0) return 1;
  // The first nonzero answer ends the traversal and is handed back unchanged, so the remaining
  // coedges do not see the message.
  for (int p : live)
    if (int st = OmDocObjMsgIdx(JgOm, Bin(), p, msg)) return st;
  return 0;
}

int CdEdgeType(JsObjHandle* h) {
  const R* e = Quiet<R>(h, kCdEdgeClass);
  return e ? e->type : 0;
}

// True for an edge between two different faces whose end vertices lie closer than JgTolPoint, that
// is, one closed on itself or shrunk to a point. An ordinary edge with distinct ends gives 0.
int CdEdgeHasAdjFaces(int edge) {
  JsObjHandle h{edge, nullptr, 0};
  int face[2] = {-1, -1};
  if (CdEdgeGetFace(&h, face) != 0 || face[0] < 1 || face[1] < 1 || face[0] == face[1]) return 0;
  R r{};
  if (!Copy<R>(edge, kCdEdgeClass, &r, false)) return 0;
  double a[3], b[3];
  CdVertexPnt(r.vertex[0], a);
  CdVertexPnt(r.vertex[1], b);
  const double d =
      std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  return d < JgTolPoint ? 1 : 0;
}

// One live coedge counts as yes, two count when their faces differ. Zero also stands for an edge
// that is not a seam, so callers check the type themselves where that matters.
int CdEdgeSeamOnTwoFaces(JsObjHandle* h) {
  const R* e = Quiet<R>(h, kCdEdgeClass);
  if (!e || e->type != 1) return 0;
  const R r = *e;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty() || live.size() > 2) return 0;
  if (live.size() == 1) return 1;
  return PedgeFace(live[0], false) != PedgeFace(live[1], false) ? 1 : 0;
}

namespace {

// The shell of the edge's first face, -1 when it cannot be found.
int FirstFaceShell(JsObjHandle* h) {
  const R* e = Quiet<R>(h, kCdEdgeClass);
  if (!e) return -1;
  const R r = *e;
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return -1;
  JsCdFace f{};
  return FaceRec(PedgeFace(live[0], false), &f) ? f.idx_shell : -1;
}

}  // namespace

int CdEdgeMsgIfShell(JsObjHandle* h, void* req) {
  auto* q = static_cast<JsCdEdgeShellReq*>(req);
  if (!h || !q || !q->msg) return DbErrLog(kDbErrNullArg, "CdEdgeMsgIfShell");
  // An edge of another shell answers 0, the same as a message handled without error.
  if (FirstFaceShell(h) != q->shell) return 0;
  return OmDocObjMsg(JgOm, Bin(), h, q->msg);
}

int CdEdgeXformIfShell(JsObjHandle* h, void* req) {
  auto* q = static_cast<JsCdEdgeShellReq*>(req);
  if (!h || !q || !q->mat) return DbErrLog(kDbErrNullArg, "CdEdgeXformIfShell");
  if (FirstFaceShell(h) != q->shell) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodXform);
  m.arg1 = reinterpret_cast<uintptr_t>(q->mat);
  return OmDocObjMsg(JgOm, Bin(), h, &m);
}

int CdEdgeGeomUnmark(JsObjHandle* h) {
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  JsObjHandle g{e->geom, nullptr, 0};
  // The mark is cleared on the geometry object, not on the edge; an edge without live geometry is
  // left alone and still succeeds.
  if (e->geom >= 1 && OmUpdHandle(&g) == 0 && g.obj) g.obj->tabEntry = 0;
  return 0;
}

int CdEdgeFaceColor(JsObjHandle* h, int colour) {
  const R* e = Err<R>(h, kCdEdgeClass);
  if (!e) return 1;
  const R r = *e;
  std::vector<int> live;
  JsCdFace f{};
  // The face is read before Touch, so a failure here leaves the edge unchanged. Layer and display
  // state follow the first face in each case, the colour just when colour is nonzero.
  if (LiveCoedges(r, &live) != 0 || live.empty() || !FaceRec(PedgeFace(live[0], false), &f)) return 1;
  R* w = Touch<R>(h);
  if (!w) return 1;
  w->layer = f.layer;
  w->wire.last = static_cast<uint8_t>(f.mode);
  if (colour) w->wire.color = f.colour;
  return 0;
}

int CdEdgeTolReset(int edge) {
  JsObjHandle h{edge, nullptr, 0};
  const R* e = Err<R>(&h, kCdEdgeClass);
  if (!e) return 1;
  // With both fields already at -1 the function leaves before Touch, so an edge that needs no
  // reset is not opened for writing.
  if (e->tol == -1.0 && e->cont == -1) return 0;
  R* w = Touch<R>(&h);
  if (!w) return 1;
  if (w->tol != -1.0) w->tol = -1.0;
  if (w->cont != -1) w->cont = -1;
  return 0;
}
