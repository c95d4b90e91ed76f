// The pin picks drawn highlighted: the pick lists through the active file's
// pin highlight buffer or entity by entity, single entities under the
// prehighlight flag, the highlight set and the prehighlight.
#include "block/CdPinPickDraw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "block/CdBlockPin.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispNest.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "pick/CdPickState.h"

namespace {

using Halvern::Tarvo::Db::ActiveSlotScope;

constexpr int kPhaseFaces = 1, kPhaseEdges = 2;
constexpr int kContextFaces = 1, kContextWire = 15;
constexpr int kShaderPickList = 7;  // the pick list's highlighted faces
constexpr int kShaderEntity = 8;    // one highlighted face
constexpr int kNoLayer = -1;

enum class Style { kNone, kWire, kShaded };

Style StyleOf(const YeDispPubVars* pv) {
  if (!pv) return Style::kNone;
  if (pv->drawPhase == kPhaseEdges && pv->drawContext == kContextWire) return Style::kWire;
  if (pv->drawPhase == kPhaseFaces && pv->drawContext == kContextFaces) return Style::kShaded;
  return Style::kNone;
}

// The target's bin for the life of the scope (none to switch: as it is).
class TargBin {
 public:
  TargBin() {
    if (JgOm && JgOm->bins[kCdTargSlot]) slot_.emplace(kCdTargSlot);
  }

 private:
  std::optional<ActiveSlotScope> slot_;
};

// A shader switched on for the scope; the one in force before (or none)
// comes back.
class ShaderScope {
 public:
  explicit ShaderScope(int n) : saved_(JgDspShdrActiveId) {
    diShaderOn(n);
    diShdrSetHilite(0);
  }
  ~ShaderScope() {
    if (saved_ != 0)
      diShaderOn(saved_);
    else
      diShaderOff();
  }
  ShaderScope(const ShaderScope&) = delete;
  ShaderScope& operator=(const ShaderScope&) = delete;

 private:
  int saved_;
};

// One highlight nesting level opened highlighted for the scope.
class HiliteOn {
 public:
  HiliteOn() { CdDispNestSet(1, 1); }
  ~HiliteOn() { CdDispNestSet(0, 0); }
  HiliteOn(const HiliteOn&) = delete;
  HiliteOn& operator=(const HiliteOn&) = delete;
};

// The active wire attribute kept for the scope: JgActiveWireAt and the
// display's pen are put back after it.
class PenKeep {
 public:
  explicit PenKeep(YeDispPubVars* pv) : pv_(pv), saved_(JgActiveWireAt) {}
  ~PenKeep() {
    JgActiveWireAt = saved_;
    if (pv_->fn.wireAt) pv_->fn.wireAt(&JgActiveWireAt);
  }
  PenKeep(const PenKeep&) = delete;
  PenKeep& operator=(const PenKeep&) = delete;

 private:
  YeDispPubVars* pv_;
  DiWireAttr saved_;
};

// The highlight pen: the highlight colour over the active wire attribute,
// width 3, handed to the display.
void HilitePen(YeDispPubVars* pv) {
  DiColor c{};
  diHiliteColorWire(&c);
  JgActiveWireAt.rgb[0] = c.r;
  JgActiveWireAt.rgb[1] = c.g;
  JgActiveWireAt.rgb[2] = c.b;
  JgActiveWireAt.width = kCdPinHiliteWidth;
  if (pv->fn.wireAt) pv->fn.wireAt(&JgActiveWireAt);
}

void Put(std::vector<float>* out, const JsPoint& p) { out->insert(out->end(), {float(p.x), float(p.y), float(p.z)}); }

// The unit normal of the triangle (0 for a degenerate one).
void Normal(const JsPoint& a, const JsPoint& b, const JsPoint& c, float out[3]) {
  const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) out[k] = len > 0.0 ? float(n[k] / len) : 0.0f;
}

// The points of an entity read from its mesh (throws when they cannot be):
// a vertex one, an edge its two ends, a face its three corners and normal.
struct Shape {
  std::vector<float> pts;  // 3 floats a point
  float normal[3] = {0, 0, 0};
};
Shape Read(int kind, int mesh, int entity) {
  JsObjHandle h{mesh, nullptr, 0};
  Shape s;
  if (kind == kCdPinEntVtx) {
    Put(&s.pts, CdPinVtxCoords(&h, entity));
  } else if (kind == kCdPinEntEdge) {
    const auto [a, b] = CdPinEdgeVtxs(&h, entity);
    Put(&s.pts, a);
    Put(&s.pts, b);
  } else {
    const auto [a, b, c] = CdPinFaceVtxs(&h, entity);
    for (const JsPoint& p : {a, b, c}) Put(&s.pts, p);
    Normal(a, b, c, s.normal);
  }
  return s;
}

// A face's triangle and normal through the one-face buffer.
void DrawTriangle(const Shape& s) {
  float tri[9];
  std::copy(s.pts.begin(), s.pts.begin() + 9, tri);
  diVBOPinPreHili_Draw(tri, s.normal);
}

// A vertex as a point, an edge as a line, a face as the closed outline of
// its corners (the first again at the end), with the pen in force.
void DrawWire(YeDispPubVars* pv, int kind, int mesh, const Shape& s) {
  if (kind == kCdPinEntVtx) {
    DiPointRec rec{};
    for (int k = 0; k < 3; ++k) {
      rec.rgb[k] = JgActiveWireAt.rgb[k];
      rec.p[k] = s.pts[k];
    }
    if (pv->fn.point) pv->fn.point(&rec);
  } else if (kind == kCdPinEntEdge) {
    DiLineRec rec{};
    rec.flag = 1;
    std::copy(s.pts.begin(), s.pts.begin() + 3, rec.p0);
    std::copy(s.pts.begin() + 3, s.pts.begin() + 6, rec.p1);
    if (pv->fn.line) pv->fn.line(mesh, &rec);
  } else {
    std::vector<float> pts(s.pts);
    pts.insert(pts.end(), s.pts.begin(), s.pts.begin() + 3);
    DiPlineRec rec{};
    rec.precision = 1;
    rec.count = 4;
    for (int k = 0; k < 3; ++k) {
      rec.boxMin[k] = std::fmin(pts[k], std::fmin(pts[3 + k], pts[6 + k]));
      rec.boxMax[k] = std::fmax(pts[k], std::fmax(pts[3 + k], pts[6 + k]));
    }
    rec.points = pts.data();
    if (pv->fn.polyline) pv->fn.polyline(mesh, &rec);
  }
}

// JgCdActHighLightFlag set for the scope and put back after it.
class FlagScope {
 public:
  explicit FlagScope(bool set) : saved_(JgCdActHighLightFlag) {
    if (set) JgCdActHighLightFlag = kCdPinHiliteFlag;
  }
  ~FlagScope() { JgCdActHighLightFlag = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  int saved_;
};

// The single-entity draw behind CdPinPickEntHili and CdPinPickEntDraw:
// the entity read first (one that cannot be read changes nothing), then
// drawn in the style in force.
int EntDraw(const char* call, int kind, int mesh, int entity, bool flag) {
  try {
    if (entity < 0 || kind < kCdPinEntFace || kind > kCdPinEntVtx) return DbErrLog(kDbErrBadArg, call);
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    const Style style = StyleOf(pv);
    if (style == Style::kNone || (style == Style::kShaded && kind != kCdPinEntFace)) return 0;
    TargBin bin;
    const Shape s = Read(kind, mesh, entity);
    FlagScope hiFlag(flag);
    if (style == Style::kWire) {
      PenKeep keep(pv);
      HilitePen(pv);
      DrawWire(pv, kind, mesh, s);
    } else {
      CdDispAtFromObj(&JgCdSurfAt, nullptr);
      ShaderScope shader(kShaderEntity);
      DrawTriangle(s);
    }
    return 0;
  } catch (const JK::JkExceptionBase&) {
    // The entity's mesh cannot be read: nothing of it is drawn.
    return 1;
  } catch (...) {
    return DbErrCaught(call);
  }
}

// The picked vertices one by one as points (wireframe only).
void DrawVertices(YeDispPubVars* pv) {
  if (StyleOf(pv) != Style::kWire) return;
  for (const auto& [field, list] : gsPinPickList) {
    if (list.kind != kCdPinEntVtx) continue;
    for (const auto& [mesh, entity] : list.ents) CdPinPickEntDraw(kCdPinEntVtx, mesh, entity);
  }
}

}  // namespace

int CdPinPickHiliDraw() {
  try {
    if (!JgVBODisp) return 1;
    if (CdPinPickListCnt() == 0) return 0;
    TargBin bin;
    const int file = JgOmActiveVBOFile;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (diVBOPinHili_Draw(file) != kCdPinHiliDrawn) {
      std::vector<float> edges, faces;
      for (const auto& [field, list] : gsPinPickList)
        for (const auto& [mesh, entity] : list.ents) {
          if (list.kind == kCdPinEntVtx) continue;
          try {
            const Shape sh = Read(list.kind, mesh, entity);
            if (list.kind == kCdPinEntEdge) {
              edges.insert(edges.end(), sh.pts.begin(), sh.pts.end());
            } else {
              for (int k = 0; k < 3; ++k) {
                faces.insert(faces.end(), sh.pts.begin() + 3 * k, sh.pts.begin() + 3 * k + 3);
                faces.insert(faces.end(), sh.normal, sh.normal + 3);
              }
            }
          } catch (const JK::JkExceptionBase&) {
            // An entity that cannot be read is left out of the buffer.
          }
        }
      if (diVBOPinHili_Create(file, static_cast<int>(edges.size()), edges.empty() ? nullptr : edges.data(),
                              static_cast<int>(faces.size()), faces.empty() ? nullptr : faces.data()) != 0)
        return 1;
      if (diVBOPinHili_Draw(file) != kCdPinHiliDrawn) return 1;
    }
    if (pv) DrawVertices(pv);
    return 0;
  } catch (...) {
    DbErrCaught("CdPinPickHiliDraw");
    return 1;
  }
}

int CdPinPickEntHili(int kind, int mesh, int entity) { return EntDraw("CdPinPickEntHili", kind, mesh, entity, true); }

int CdPinPickEntDraw(int kind, int mesh, int entity) { return EntDraw("CdPinPickEntDraw", kind, mesh, entity, false); }

int CdPinPickFaceDraw(int mesh, int face) {
  try {
    if (face < 0) return DbErrLog(kDbErrBadArg, "CdPinPickFaceDraw");
    DrawTriangle(Read(kCdPinEntFace, mesh, face));
    return 0;
  } catch (const JK::JkExceptionBase&) {
    // Its corners cannot be read: this face is not drawn.
    return 1;
  } catch (...) {
    return DbErrCaught("CdPinPickFaceDraw");
  }
}

int CdPinPickListDraw() {
  try {
    if (CdPinPickListCnt() == 0) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    const Style s = StyleOf(pv);
    if (s == Style::kNone) return 0;
    TargBin bin;
    HiliteOn hilite;
    if (s == Style::kWire) {
      PenKeep keep(pv);
      JsWireAt at = JgCdWireAt;
      at.width = kCdPinHiliteWidth;
      if (CdSetWireAt) CdSetWireAt(&at, kNoLayer);
      if (CdPinPickHiliDraw() == 0) return 0;
      for (const auto& [field, list] : gsPinPickList)
        for (const auto& [mesh, entity] : list.ents) CdPinPickEntDraw(list.kind, mesh, entity);
      return 0;
    }
    CdDispAtFromObj(&JgCdSurfAt, nullptr);
    ShaderScope shader(kShaderPickList);
    if (CdPinPickHiliDraw() == 0) return 0;
    for (const auto& [field, list] : gsPinPickList) {
      if (list.kind != kCdPinEntFace) continue;
      for (const auto& [mesh, entity] : list.ents) CdPinPickFaceDraw(mesh, entity);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinPickListDraw");
  }
}

int CdPinPickHiListDisp() {
  try {
    if (gsPinPickHiliteList.empty()) return 0;
    const std::vector<JsPinEnt> set(gsPinPickHiliteList.begin(), gsPinPickHiliteList.end());
    for (const JsPinEnt& e : set) CdPinPickDisp(e.kind, e.mesh, e.entity, kCdPinPickHilite);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinPickHiListDisp");
  }
}

int CdPinPickPreHiliDisp() {
  int kind = 0, mesh = 0, entity = 0;
  if (CdPinGetPreHilite(&kind, &mesh, &entity) != 0) return 0;
  CdPinPickDisp(kind, mesh, entity, kCdPinPickHilite);
  return 0;
}
