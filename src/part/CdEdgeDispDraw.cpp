// Drawing an edge object: its wire through its vertex buffer or display
// polyline in render mode 1, through the shading data of a side in the
// shaded modes; and its addition to the shaded-edge vertex buffers.
#include <cstring>

#include "access/CdObjMsg.h"
#include "access/IntScope.h"
#include "access/UndoOffScope.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "common/JsAttr.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdRndrFrame.h"
#include "display/CdSetWireAt.h"
#include "om/OmMsg.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFace.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdShdData.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db::FaceEdge;

namespace Halvern::Tarvo::Db::EdgeDisp {

namespace {

// The curve display tolerance and the highlight level put back on every way
// out of a draw.
class DrawScope {
 public:
  DrawScope() : tol_(JgTolCrvDsp), lvl_(JgCdActHighLightLvl) {}
  ~DrawScope() {
    JgTolCrvDsp = tol_;
    JgCdActHighLightLvl = lvl_;
  }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  double tol_;
  int lvl_;
};

void SetWire(const JsWireAt& at, int layer) {
  if (CdSetWireAt) CdSetWireAt(&at, layer);
}

// Render mode 1: the open-edge look, then the edge's vertex buffer, or when
// the display cannot draw it the refreshed polyline: drawn through the
// display data without buffers, else made into a new buffer and drawn.
int DrawWire(JsObjHandle* h, JsObjMsg* msg, const JsCdEdge& r, JsWireAt at, const YeDispPubVars* pv) {
  if (r.pedgeCount == 1 && JgCdOpenEdgeDisp) {
    if (JgCdOpenColor) at.color = static_cast<uint8_t>(JgCdOpenColor);
    at.lineType = static_cast<uint8_t>(JgCdOpenType);
  }
  SetWire(at, r.layer);
  const char* name = VboName(h);
  if (diVBOEdge_Draw(name) != 0) return 0;  // drawn from the buffer
  JgTolCrvDsp *= JgVBOPartEdgeTolFac;
  JsObjHandle d{};
  if (const int st = CdEdgeDispData(h, &d); st != 0) return st;
  if (d.idx < 1) return 0;
  if (!JgVBODisp || JgPrintActive || (pv && pv->outputMode == kCdEdgeDispOutDirect)) {
    return OmDocObjMsgIdx(JgOm, Bin(), d.idx, msg);
  }
  if (!Has(JgCdEdgeDispCalls.crvVboEdgeCreate, "CdCrvVBOEdgeCreate")) return 1;
  if (const int st = JgCdEdgeDispCalls.crvVboEdgeCreate(name, d.idx); st != 0) return st;
  diVBOEdge_Draw(name);
  return 0;
}

// The surface attribute of face, null when it names no live face.
const JsSurfAt* FaceAt(int face) {
  JsObjHandle f{face, nullptr, 0};
  if (face < 1 || OmUpdHandle(&f) != 0 || !f.obj || f.obj->classId != kCdClsFace || !f.obj->record) return nullptr;
  return &static_cast<const JsCdFace*>(f.obj->record)->surf_at;
}

// The shaded modes: the shaded-edge colour or the edge's own (the display
// mode's while the pick list records), the display face attribute from the
// first face, whose shading data draws the edge (the override in force, if
// any, instead), unless edges are forced or highlighted, then the draw to
// that shading data.
int DrawShaded(JsObjHandle* h, JsObjMsg* msg, const JsCdEdge& r, JsWireAt at, const YeDispPubVars* pv, bool rec) {
  const int hidden = RndrIs(kCdRndrHidden);
  const bool forced = JgShadeEdgeDisp || SectionDrawsEdges(pv) || hidden || (pv && pv->edgeSwitch);
  const uint8_t shEdge = static_cast<uint8_t>(JgShEdgColor & 0xff);
  if (forced && shEdge) {
    at.color = shEdge;
  } else if (rec) {
    JsWireAt m{};
    if (CdEdgeDispMode(h, &m) != -1) at.color = m.color;
  }
  SetWire(at, r.layer);
  if (!forced && !JgCdActHighLightLvl && !diDispIsHilite()) {
    int own[2] = {-1, -1};
    JsObjHandle e{h->idx, nullptr, 0};
    if (CdEdgeGetFace(&e, own) != 0) return 0;  // logged; no shading data to draw either
    CdDispAtFromObj(FaceAt(own[0]), nullptr);   // highlighting is excluded above
  }
  const int shd = CdEdgeShdData(h, -1);
  if (shd < 1) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), shd, msg);
}

}  // namespace

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (CdEdgeDispSkip(h)) return 0;
  const DrawScope scope;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool rec = pv && pv->hilite;
  if (rec && CdPickListRecordObj(h->idx)) ++JgCdActHighLightLvl;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  const JsCdEdge* e = Edge(h);
  if (!e) return 0;
  const JsCdEdge r = *e;
  const JsWireAt at{r.wire.color, r.wire.lineType, JgEdgeThickness, r.wire.last};
  const int wire = RndrIs(kCdRndrWire);
  return wire ? DrawWire(h, msg, r, at, pv) : DrawShaded(h, msg, r, at, pv, rec);
}

int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  const UndoOffScope undoOff;
  const DrawScope scope;
  const JsCdEdge* e = Edge(h);
  if (!e) return 0;
  const JsCdEdge r = *e;
  const int wire = RndrIs(kCdRndrWire);
  int mode = 0;
  if (r.pedgeCount >= 1) {
    mode = CdEdgeDispMode(h, nullptr);
    if (!wire && SeamTwiceOnFace(h, r)) return 0;
  }
  if (r.type == 2 || r.brep < 1 || static_cast<int8_t>(r.wire.last) < 0 || mode < 0) return 0;
  const bool open = JgCdOpenEdgeDisp && r.pedgeCount == 1;
  auto colour = [](int idx, uint8_t style, uint8_t width) {
    const DiColor& c = JgColorEnv.color[idx & 0xff];
    return DiWireAttr{0, {c.r, c.g, c.b}, style, width};
  };
  DiWireAttr at = colour(r.wire.color, r.wire.lineType, JgEdgeThickness);
  if (open) {
    at = colour(JgCdOpenColor ? JgCdOpenColor : r.wire.color, static_cast<uint8_t>(JgCdOpenType),
                static_cast<uint8_t>(JgCdOpenSize));
  }
  void* request = reinterpret_cast<void*>(msg->arg1);
  if (wire) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return 1;
    JgTolCrvDsp *= JgVBOPartEdgeTolFac;
    JsObjHandle d{};
    {
      const IntScope all(pv->entityDrawMode, kCdEdgeDispModeAll);
      if (const int st = CdEdgeDispData(h, &d); st != 0) return st;
    }
    const int skip = EchoSkip(CdEdgeShdData(h, -1));
    if (skip < 0) return 1;
    if (skip || d.idx < 1) return 0;
    if (!Has(JgCdEdgeDispCalls.crvVboEdgeAdd, "CdCrvVBOEdgeAdd")) return 1;
    return JgCdEdgeDispCalls.crvVboEdgeAdd(d.idx, &at, request);
  }
  const int shd = CdEdgeShdData(h, -1);
  if (shd < 1) return 0;
  if ((JgShEdgColor & 0xff) && !open) at = colour(JgShEdgColor & 0xff, at.style, at.width);
  // A brep's own set is filled without a request; a group's set names itself.
  const int set = request ? *static_cast<const int*>(request) : -1;
  const int brep = request ? -1 : r.brep;
  uint8_t bytes[sizeof at];
  std::memcpy(bytes, &at, sizeof at);
  if (const int st = CdShdDataAddShEdges(shd, CdShdDataValidFace(shd), bytes, brep, set); st != 0) return st;
  if (!open) return 0;
  // An overridden open edge also gives the display's point buffer its curve.
  const ObjGeom g(r.geom);
  return g.crv() ? CdDispPntBufAppend(g.crv()) : 0;
}

}  // namespace Halvern::Tarvo::Db::EdgeDisp
