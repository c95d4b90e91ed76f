// The mesh block's display and pick handlers: drawing through the members,
// the pin or the level of detail the display tolerance asks for; the pick,
// the closest-point pick across vertex objects and the pick by name.
#include "block/CdBlockDisp.h"
#include "block/BlockHooks.h"
#include "block/CdBlock.h"
#include "block/CdBlockInt.h"
#include "block/CdBlockPinDraw.h"

#include <vector>

#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispShader.h"
#include "disp/DispText.h"
#include "disp/DispVbo.h"
#include "dispdata/CdHierStrip.h"
#include "dispdata/CdLodStrip.h"
#include "dispdata/CdMatlShdr.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispMode.h"
#include "display/CdDispRndr.h"
#include "display/CdDispVisible.h"
#include "display/CdDraw.h"
#include "display/CdLod.h"
#include "display/CdSetWireAt.h"
#include "display/CdTargLimits.h"
#include "drawtable/CdDispTol.h"
#include "drawtable/CdTMap.h"
#include "feature/CdObjGeneric.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmFile.h"
#include "om/OmHandle.h"
#include "pick/CdLayer.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "tess/CdTriVtx2.h"
#include "settings/DbPartDispSettings.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;
using Halvern::Tarvo::Db::ObjMsgFwdLinked;
template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = Halvern::Tarvo::Db::BlockMsg::Guarded<R, F>;

constexpr int kPickAnswer = 99999;  // a pick handler's hit
constexpr int kDispModeWire = 8;    // the wire display mode of a block's look
constexpr int kShadeSmooth = 2, kShadeFlat = 1;
constexpr int kShaderOn = 1, kShaderPass = 3;      // the display's shader states
constexpr int kShaderPin = 24;                     // the shader of a pin mesh
constexpr int kStyleWire = 1, kStyleAnalysis = 6;  // render styles
constexpr int kShdrNameMax = 256;
constexpr double kRefineReach =
    1e6;  // half the view line a snapped point is refined along              // a material shader's name

bool TriSubclass(int s) { return s >= kCdBlockSubTri && s <= kCdBlockSubTri6; }

// Restores an int on every exit.
struct IntKeep {
  int* at;
  int was;
  explicit IntKeep(int* p) : at(p), was(*p) {}
  ~IntKeep() { *at = was; }
  IntKeep(const IntKeep&) = delete;
  IntKeep& operator=(const IntKeep&) = delete;
};

// The block's level of detail for the current display tolerance (-1 none).
int LodForDisplay(const R& r) {
  int lod = -1;
  if (r.members < 1 || CdLodFindLod(r.members, CdTolFctLodDsp(), &lod) != 0) return -1;
  return lod;
}

// The shaders, texture and transparency a draw switched on, off again on
// every exit.
struct DrawSwitches {
  bool shader = false, texture = false, transparent = false;
  DrawSwitches() = default;
  DrawSwitches(const DrawSwitches&) = delete;
  DrawSwitches& operator=(const DrawSwitches&) = delete;
  ~DrawSwitches() {
    if (texture) diTxtrDisable();
    if (shader) diShaderOff();
    if (transparent) diDrawSetupFaceOpaque();
  }
};

// A textured block's material switched on for its texture map: 0 when it
// was (the map's data read, its image path freed, the shader named).
int TextureOn(const R& r, bool transparent, DrawSwitches& sw) {
  int mode1 = 0, repeat = 0, mode2 = 0;
  float alpha = 1.0f;
  char* file = nullptr;
  const int st = CdTMapGetData(r.idxSten, &mode1, &repeat, &mode2, &alpha, &file);
  JkMemFree(&file);
  if (st != 0) return 1;
  char name[kShdrNameMax] = {};
  if (CdShdrGetTexName(r.idxSten, name, static_cast<int>(sizeof name)) != 0) return 1;
  if (diShdrMaterialOn(r.idxSten, name) != 0) return 1;
  sw.shader = sw.texture = true;
  if (transparent) {
    diDrawSetupFaceTransFront();
    sw.transparent = true;
  }
  return 0;
}

// Adds one triangle of a strip walk to the block's mesh buffer, its
// corners offset to the vertex object's place among the buffer's vertices.
struct StlTri {
  int file, block, offset;
};
int AddStlTri(void* ctx, int a, int b, int c) {
  const auto* t = static_cast<const StlTri*>(ctx);
  return diVBOSTL_AddTriangle(t->file, t->block, a + t->offset, b + t->offset, c + t->offset) != 0 ? 1 : 0;
}

// Builds the mesh buffer of a pin-less pin block from its levels of
// detail: every level's tolerance, the first level's vertices (every
// vertex object in group order), then the triangles and strip words of
// every tree. 0; 1 when a level, tree or vertex object cannot be read or the
// buffer refuses an addition (the caller drops the buffer).
int BuildStlBuffer(const R& r, int file, int block) {
  IntList levels, vtx;
  if (GroupList(r.members, &levels) != 0 || GroupList(r.idxVtx, &vtx) != 0) return 1;
  if (diVBOSTL_Create(file, block) != 0) return 1;
  std::vector<int> offsets(static_cast<size_t>(vtx.n), 0);
  int total = 0;
  for (int i = 0; i < vtx.n; ++i) {
    JsObjHandle v{vtx.p[i], nullptr, 0};
    int nv = 0;
    const float* pts = nullptr;
    if (CdTriVtx2Inq(&v, nullptr, &nv, &pts, nullptr, nullptr, nullptr, nullptr, nullptr) != 0 || nv < 0 ||
        (nv > 0 && !pts))
      return 1;
    offsets[static_cast<size_t>(i)] = total;
    total += nv;
    for (int k = 0; k < nv; ++k)
      if (diVBOSTL_AddVertex(file, block, pts + 3 * k) != 0) return 1;
  }
  for (int l = 0; l < levels.n; ++l) {
    if (ClassOf(levels.p[l]) != kCdClsLod) continue;
    if (diVBOSTL_AddTolerance(file, block, CdLodInqTol(levels.p[l])) != 0) return 1;
    IntList trees;
    if (CdLodInqHierStrip(levels.p[l], &trees.n, &trees.p) != 0) return 1;
    for (int t = 0; t < trees.n; ++t) {
      int vtx2 = -1;
      StlTri ctx{file, block, 0};
      if (CdHierStripInqTriVtx2(trees.p[t], &vtx2) == 0)
        for (int i = 0; i < vtx.n; ++i)
          if (vtx.p[i] == vtx2) ctx.offset = offsets[static_cast<size_t>(i)];
      if (CdHierStripTreeWalk1(trees.p[t], AddStlTri, &ctx) != 0) return 1;
      if (CdHierStripVboFill(file, block, trees.p[t]) != 0) return 1;
    }
  }
  return 0;
}

// Messages 6 and 114 to 117.
int Display(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int shaderState = pv ? pv->shaderState : 0;
  if (msg->method == kOmMethodDispMode && shaderState != kShaderPass) return 0;
  if (diDispSkip(h, static_cast<int8_t>(r.wire.last))) return 0;
  IntKeep level(&JgCdActHighLightLvl);
  if (pv && pv->hilite && CdPickListRecordObj(h->idx)) ++JgCdActHighLightLvl;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (pv && pv->sectionView == 1 && !pv->dynSection.enabled) diDrawSetupCullNone();
  IntKeep open(&JgCdActOpenShellFlag);
  int st = 0;
  {
    DrawSwitches sw;
    const int mode = CdDispModeGet();
    const bool shaded = CdDispRndrIsShade() != 0;
    int transparent = 0;
    if (r.subclass > 0) {
      if (CdSetWireAt) CdSetWireAt(&r.wire, r.layer);
      if (TriSubclass(r.subclass)) JgCdActOpenShellFlag = 1;
      const bool faceLook = r.subclass == kCdBlockSubTri4 || r.subclass == kCdBlockSubTri6 ||
                            ((r.subclass == kCdBlockSubTri || r.subclass == kCdBlockSubPin) && shaded && mode != 3);
      if (!faceLook) CdDispModeSet(kDispModeWire, 1, 2);
      CdDispAtFromObj(&r.surf, &transparent);
    }
    if (r.idxPin >= 1) {
      if (shaderState == kShaderOn) {
        diShaderOn(kShaderPin);
        sw.shader = true;
      }
      if (pv && pv->renderStyle == kStyleAnalysis && pv->sectionView != 3 && pv->sectionView != 4) {
        diShdrAnalysisOn();
        sw.shader = true;
      }
      st = CdBlockPinListDraw(h);
    } else if (r.subclass != kCdBlockSubPin) {
      const bool textured =
          (r.subclass == kCdBlockSubTri || r.subclass == kCdBlockSubTri4 || r.subclass == kCdBlockSubTri6) &&
          r.idxSten >= 1 && shaderState == kShaderOn && shaded && CdDispRndrIs(4) != 1 && !JgAsAlnColorCode;
      if (textured) TextureOn(r, transparent != 0, sw);
      st = r.subclass == kCdBlockSubPline ? CdDispObjMsg(r.members, msg)
                                          : (r.members >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.members, msg) : 0);
    } else if (pv && pv->geomShaders && shaderState == kShaderOn && pv->renderStyle == kStyleWire) {
      // The mesh buffer of the block, built from its levels on first use.
      const int file = JgOmActiveVBOFile;
      if (diVBOSTL_Draw(file, h->idx) == 0) {
        st = BuildStlBuffer(r, file, h->idx);
        if (st == 0) diVBOSTL_Draw(file, h->idx);
      }
    } else {
      const int lod = LodForDisplay(r);
      if (lod >= 1) {
        diShadeModel(kShadeSmooth);
        st = OmDocObjMsgIdx(JgOm, ActiveBin(), lod, msg);
        diShadeModel(kShadeFlat);
      }
    }
    // Back to the mode in force before (it stays the base mode).
    if (r.subclass > 0 && mode != CdDispModeGet()) CdDispModeSet(mode, 0, 2);
  }
  // A failed draw drops the buffers so that the next one builds them anew.
  if (st != 0) DropBuffers(h);
  return st;
}

// Message 25: arg1 the pick record.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "block method 25");
  const R r = *Rec(h);
  const auto blank = static_cast<int8_t>(r.wire.last);
  if (blank < 0 && (JgCdErefDisp || (blank != -2 && !JgPickBlanked))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  const int depth = rec->path.count;
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  if (r.idxPin >= 1) {
    st = CdBlockPickPin(h, msg);
  } else if (r.subclass != kCdBlockSubPin) {
    st = r.members >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.members, msg) : 0;
  } else {
    const int lod = LodForDisplay(r);
    st = lod >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), lod, msg) : 0;
  }
  bool hit = st == kPickAnswer;
  if (!hit && pv && rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2)) {
    const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
    hit = d0 > 0 && d0 == d1;
  }
  if (!hit) return st;
  if (!rec->test) return 0;
  // A feature asked for stands for the block on the path.
  int frozen = 0;
  if (rec->ftrPick && r.idxFtr >= 1 && CdLayerFrozenVisible(r.layer, kCdLyrFvRead, &frozen, nullptr) == 0 && !frozen)
    rec->path.ent[depth] = r.idxFtr;
  int saved = 0;
  OmBinObjLock(ActiveBin(), h, &saved);
  const int answer = rec->test(h, msg);
  OmBinObjUnLock(ActiveBin(), h, &saved);
  rec->path.ent[depth] = h->idx;
  return answer;
}

// The snapped point moved along the view onto the block's surface: the
// first triangle of the level of detail for the display tolerance that the
// view line through it meets. 0 when it moved; 1 when no triangle is met,
// a level cannot be read, or the block has a pin (its surface is reached by
// colour picking, not here).
int Refine(const R& r, JsPickRec* rec) {
  if (r.idxPin >= 1 || r.members < 1) return 1;
  double d[3] = {0, 0, 1};
  CdTargViewDir(d);
  double line[6];
  for (int k = 0; k < 3; ++k) {
    line[k] = rec->pnt[k] + kRefineReach * d[k];
    line[3 + k] = rec->pnt[k] - kRefineReach * d[k];
  }
  double at[3];
  if (CdLodLineTest(r.members, CdTolFctLodDsp(), line, at) != kCdLodLineHit) return 1;
  for (int k = 0; k < 3; ++k) rec->pnt[k] = at[k];
  return 0;
}

// Message 28: arg1 the pick record. A pin block asks every vertex object
// in its own copy of the record; the answer nearest in depth at the pick
// point wins and its entity becomes ordinal x 10,000,000 + index.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "block method 28");
  const R r = *Rec(h);
  if (r.subclass != kCdBlockSubPin) {
    if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
    return r.members >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.members, msg) : 0;
  }
  IntList l;
  if (GroupList(r.idxVtx, &l) != 0) return 1;
  std::vector<JsPickRec> answers;
  std::vector<float> points;
  for (int i = 0; i < l.n; ++i) {
    JsPickRec copy = *rec;
    copy.pntSet = 0;
    JsObjMsg m = *msg;
    m.arg1 = reinterpret_cast<uintptr_t>(&copy);
    if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), l.p[i], &m); st != 0) return st;
    if (!copy.pntSet) continue;
    // An entity number past what the numbering can tell apart is refused.
    const double local = copy.snap[0];
    const double number = static_cast<double>(i) * kCdBlockEntStride + local;
    if (local < 0 || local >= kCdBlockEntStride || number > 2147483647.0) continue;
    copy.snap[0] = static_cast<float>(number);
    answers.push_back(copy);
    for (int k = 0; k < 3; ++k) points.push_back(static_cast<float>(copy.pnt[k]));
  }
  if (answers.empty()) return 0;
  size_t win = 0;
  if (answers.size() > 1) {
    float best[3];
    const int k = diInqClosestPt3Z(rec->devPnt, points.data(), static_cast<int>(answers.size()), best);
    if (k >= 0 && static_cast<size_t>(k) < answers.size()) win = static_cast<size_t>(k);
  }
  const uint8_t refine = rec->refine;
  *rec = answers[win];
  rec->refine = refine;
  if (rec->refine && CdDispRndrIsShade() && CdDispRndrIs(3) != 1 && Refine(r, rec) != 0) rec->refine = 0;
  return 0;
}

}  // namespace

void CdBlockDispSetup() {
  constexpr int c = kCdBlockClass;
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, G<Display>);
  OmMethodSet(c, kOmMethodPick, G<Pick>);
  OmMethodSet(c, kOmMethodSnap, G<Snap>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
}
