// Whether an edge object is drawn in the current mode, its display mode from
// its faces and the silhouette test of seams; the call table and switches of
// the edge display.
#include <cmath>

#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispRndr.h"
#include "geom/GeomEval.h"
#include "om/OmName.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"

using namespace Halvern::Tarvo::Db::FaceEdge;
using Halvern::Tarvo::Db::Topo::Copy;

// Decides whether an edge object is drawn under the current display settings. CdEdgeDispSkip drops
// edges by type, brep and display byte, then applies the seam rule, then, with JgShadeEdgeDisp
// off, the shaded-edges rule, and leaves the rest to the shading echo. The seam rule leans on
// CdEdgeOnSilhouette, which compares the surface normal at a point of the first coedge with the
// view axis. The switches are globals read on each call, so the same edge can get another answer
// once they change.
JsCdEdgeDispCalls JgCdEdgeDispCalls{};
int JgCdEdgeDispOverride = 0;
int JgCdEdgeDispSel = 0;
int JgCdSeamSilhDisp = 0;

namespace Halvern::Tarvo::Db::EdgeDisp {

// The size test guards the cast: a record smaller than JsCdEdge would be read past its end. The
// result points into the object itself, not to a copy.
JsCdEdge* Edge(JsObjHandle* h) {
  if (!h || OmBinObjCheck(Bin(), h, kCdEdgeClass) != 0 || !h->obj || !h->obj->record) return nullptr;
  if (h->obj->size < static_cast<int>(sizeof(JsCdEdge))) return nullptr;
  return static_cast<JsCdEdge*>(h->obj->record);
}

int RndrIs(int mode) { return CdDispRndrIs(mode) ? 1 : 0; }

int RndrIsAny(std::initializer_list<int> modes) {
  for (int m : modes) {
    const int is = RndrIs(m);
    if (is != 0) return is;
  }
  return 0;
}

int EchoSkip(int object) { return CdShdEchoSkipDisp(object) ? 1 : 0; }

bool SeamTwiceOnFace(JsObjHandle* h, const JsCdEdge& r) {
  if (r.type != 1 || r.cont == 0) return false;
  JsObjHandle e{h->idx, nullptr, 0};
  // Zero also covers an empty or unreadable coedge list and more than two live coedges, so such
  // seams count as lying twice on one face.
  return CdEdgeSeamOnTwoFaces(&e) == 0;
}

bool SectionDrawsEdges(const YeDispPubVars* pv) {
  constexpr int kSectEdgesA = 1, kSectEdgesB = 3;  // section modes that draw the cut's edges
  return pv && pv->dynSection.enabled &&
         (pv->dynSection.edgeMode == kSectEdgesA || pv->dynSection.edgeMode == kSectEdgesB);
}

const char* VboName(JsObjHandle* h) {
  const char* n = h->obj ? OmNameGet(h->obj->bin, h->idx) : nullptr;
  return n ? n : "";
}

}  // namespace Halvern::Tarvo::Db::EdgeDisp

using namespace Halvern::Tarvo::Db::EdgeDisp;

namespace {

// Rule 2 of the skip test: 1 skip, 0 go on.
int SeamRule(JsObjHandle* h, const JsCdEdge& r) {
  if (!SeamTwiceOnFace(h, r)) return 0;
  const int shaded = RndrIsAny({kCdRndrShade, kCdRndrShadeEdge, kCdRndrRealistic});
  // A shaded mode draws the seam when the switch is on and it lies on the silhouette; with the
  // switch at 0 the geometry is not evaluated.
  if (shaded) return JgCdSeamSilhDisp && CdEdgeOnSilhouette(h->idx) ? 0 : 1;
  const int hidden = RndrIs(kCdRndrHidden);
  if (hidden) return CdEdgeOnSilhouette(h->idx) ? 0 : 1;
  return 0;
}

// Rule 3 with shaded edges off: 1 skip, 0 draw, 2 left to the echo, -1 unset.
int ShadedEdgesOffRule(int idx, const YeDispPubVars* pv) {
  if (SectionDrawsEdges(pv)) return EchoSkip(idx);
  const int hidden = RndrIs(kCdRndrHidden);
  const bool overridden =
      (pv && pv->edgeSwitch) || JgCdEdgeDispOverride || (JgCdEdgeDispSel != 0 && JgCdEdgeDispSel != -1);
  if (hidden || overridden) return 2;
  // The realistic mode is missing from this list, so there an edge goes on to the echo unless a
  // dynamic section is enabled.
  const int shaded = RndrIsAny({kCdRndrShade, kCdRndrShadeEdge});
  if (shaded || (pv && pv->dynSection.enabled)) return 1;
  return 2;
}

}  // namespace

int CdEdgeDispSkip(JsObjHandle* h) {
  const JsCdEdge* e = Edge(h);
  if (!e) return 1;
  const JsCdEdge r = *e;
  // The byte is read as signed, so 128 to 255 hide the edge: 254 becomes -2.
  if (r.type == 2 || r.brep < 1 || static_cast<int8_t>(r.wire.last) < 0) return 1;
  const int seam = SeamRule(h, r);
  if (seam != 0) return 1;
  if (!JgShadeEdgeDisp) {
    const int st = ShadedEdgesOffRule(h->idx, YeDispPubVars::get(nullptr));
    if (st != 2) return st == 0 ? 0 : 1;
  }
  return EchoSkip(h->idx) == 0 ? 0 : 1;
}

// The larger mode of the two faces wins, so faces at -2 and 0 give 0 and the edge stays visible.
// Colour and style come from the first face even when the second supplies the mode.
int CdEdgeDispMode(JsObjHandle* h, JsWireAt* at) {
  const JsCdEdge* e = Edge(h);
  if (!e) return -1;
  int face[2] = {-1, -1};
  JsObjHandle eh{h->idx, nullptr, 0};
  if (CdEdgeGetFace(&eh, face) != 0) return -1;
  JsCdFace f0{}, f1{};
  if (!Halvern::Tarvo::Db::EdgeQ::FaceRec(face[0], &f0)) return -1;
  int mode = f0.mode;
  if (face[1] >= 1 && Halvern::Tarvo::Db::EdgeQ::FaceRec(face[1], &f1) && f1.mode > mode) mode = f1.mode;
  if (at) *at = JsWireAt{f0.colour, f0.edge_style, 0, static_cast<uint8_t>(static_cast<int8_t>(mode))};
  return mode;
}

int CdEdgeOnSilhouette(int edge) {
  int pedge = -1;
  CdEdgeFirstPedge(edge, &pedge);
  JsCdPedge p{};
  if (pedge < 1 || !Copy<JsCdPedge>(pedge, kCdPedgeClass, &p, false)) return 0;
  JsCdFace f{};
  if (!Halvern::Tarvo::Db::EdgeQ::FaceRec(Halvern::Tarvo::Db::EdgeQ::PedgeFace(pedge, false), &f)) return 0;
  const ObjGeom uv(p.geom), srf(f.idx_geom);
  if (!uv.crv() || !srf.srf()) return 0;
  JsEvalCurv c{};
  const double t = p.domain[0] + kCdEdgeSilhAt * (p.domain[1] - p.domain[0]);
  if (JkCrvEvalGeom(uv.crv(), t, 0, 0, &c) != 0) return 0;
  JsEvalSurf s{};
  if (JkSrfEvalGeom(srf.srf(), c.pnt.x, c.pnt.y, 1, &s) != 0) return 0;
  double n[3] = {s.su.y * s.sv.z - s.su.z * s.sv.y, s.su.z * s.sv.x - s.su.x * s.sv.z,
                 s.su.x * s.sv.y - s.su.y * s.sv.x};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Written as a negation so that a NaN length is turned away along with zero.
  if (!(len > 0.0)) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  double d[3] = {0.0, 0.0, 1.0};
  // The view direction: the z axis (towards the eye) of the current view.
  if (pv && pv->curVport >= 0 && pv->curVport < pv->nVports) {
    for (int k = 0; k < 3; ++k) d[k] = pv->vports[pv->curVport].view.frame.m[k][2];
  }
  const double dot = (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / len;
  // The dot product is the cosine between normal and view axis, near 0 where the surface is seen
  // edge-on; the absolute value makes the normal's sense irrelevant.
  return std::fabs(dot) < kCdEdgeSilhTol ? 1 : 0;
}
