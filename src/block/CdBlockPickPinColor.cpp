// Colour-buffer tests on a block's point-index mesh: whether a point is seen
// in front of its faces, the faces under a pixel, and the faces at a pick
// record's point through the colour-pick store.
#include "block/CdPinColorPick.h"
#include "block/CdBlockPin.h"
#include "block/CdBlockPinDraw.h"
#include "block/PinVisitors.h"

#include <algorithm>
#include <new>

#include "access/CdObjAttr.h"
#include "access/PathEnvScope.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "pick/CdPickRec.h"

namespace {

constexpr int kPhaseFaces = 1, kPhaseEdges = 2, kPhaseColorPick = 3;
constexpr int kContextFaces = 1, kContextColorPick = 15;
constexpr int kDevScreen = 0;
constexpr int kShaderFaceIds = 24;
constexpr int kPixelWindow = 2;

// What a colour test changes of the display, put back when it ends.
class TestScope {
 public:
  // Phase, context and device are saved here, so the scope must be built before anything else in
  // the test changes them.
  explicit TestScope(YeDispPubVars* pv)
      : pv_(pv), phase_(pv->drawPhase), context_(pv->drawContext), device_(diInqDspDev()) {}
  // After End this only restores the saved values. When an exception leaves the test between Start
  // and End, picking_ is still true and the colour pick is ended here instead.
  ~TestScope() {
    if (picking_) diColorPickEnd();
    pv_->colorPick = 0;
    pv_->drawPhase = phase_;
    pv_->drawContext = context_;
    diSetDspDev(device_);
  }
  TestScope(const TestScope&) = delete;
  TestScope& operator=(const TestScope&) = delete;
  void Start() {
    diDrawSetupColorPickFace();
    diColorPickStart(0);
    picking_ = true;
    diDrawSetupCullNone();
    pv_->colorPick = 1;
    pv_->drawPhase = kPhaseColorPick;
    diSetDspDev(kDevScreen);
  }
  // Ends the drawing part but leaves context and device alone until the destructor. The callers
  // therefore read the identifiers back after End, with the scope still alive and the screen
  // device still set.
  void End() {
    pv_->drawPhase = phase_;
    pv_->colorPick = 0;
    diColorPickEnd();
    picking_ = false;
  }

 private:
  YeDispPubVars* pv_;
  int phase_, context_, device_;
  bool picking_ = false;
};

// Copies the identifiers into a vector and frees the library's array. A failed read gives an empty
// vector, just as an area without identifiers does.
std::vector<int> Read(bool closest, int x, int y, int w, int h) {
  int n = 0, *ids = nullptr;
  const int st = closest ? diColorPickInqClosestPickedIDs(x, y, w, h, 0, &n, &ids)
                         : diColorPickInqPickedIDs(x, y, w, h, 0, &n, &ids);
  std::vector<int> out;
  if (st == 0 && n > 0) out.assign(ids, ids + n);
  JkMemFree(&ids);
  return out;
}

// The block's faces in walk order with their corners.
void Faces(JsObjHandle* block, std::vector<int>* faces, std::vector<float>* coords) {
  // The walk is not parallel, so the order is fixed and a face's position in the list can serve as
  // its identifier.
  PinColorPickVisitor v(faces, coords);
  CdPinForEachFace(block, v, false);
}

}  // namespace

// Draws the faces, then the point under an identifier of its own, and looks for that identifier in
// the buffer. 0 means it was found; 1 covers a hidden point, an invisible block, a null argument
// and each caught failure.
int CdColorPickObjs(JsObjHandle* block, const double point[3]) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!block || !point || !pv) return 1;
  try {
    if (!CdObjIsVisible(block)) return 1;
    Halvern::Tarvo::Db::PathEnvScope env;
    TestScope scope(pv);
    scope.Start();
    // Either branch leaves in id the number the point is drawn with, so the faces must be drawn
    // first.
    int id = 1;
    if (JgVBODisp) {
      diVBOPinPickList_Draw(block->idx);
      id = CdPinColorPickNextId();
    } else {
      std::vector<int> faces;
      std::vector<float> coords;
      Faces(block, &faces, &coords);
      CdPinColorPickDrawBlock(kPinPickFaces, coords, &id);
    }
    pv->drawPhase = kPhaseEdges;
    DiPointRec p{};
    // The identifier becomes a colour, low byte first: 70000 is 1 * 65536 + 17 * 256 + 112, giving
    // rgb 112, 17, 1. Bits above the 24th are dropped.
    const unsigned u = static_cast<unsigned>(id);
    p.rgb[0] = static_cast<uint8_t>(u & 0xFF);
    p.rgb[1] = static_cast<uint8_t>((u >> 8) & 0xFF);
    p.rgb[2] = static_cast<uint8_t>((u >> 16) & 0xFF);
    for (int k = 0; k < 3; ++k) p.p[k] = static_cast<float>(point[k]);
    if (pv->fn.point) pv->fn.point(&p);
    scope.End();
    // The search spans the window's full width and height, because the point's pixel is not
    // computed here.
    const std::vector<int> ids = Read(false, pv->winW / 2, pv->winH / 2, pv->winW, pv->winH);
    return std::find(ids.begin(), ids.end(), id) != ids.end() ? 0 : 1;
  } catch (const std::bad_alloc&) {
    DbErrLog(kDbErrNoMemory, "CdColorPickObjs");
  } catch (const JK::JkExceptionBase&) {
    DbErrLog(kDbErrBadArg, "CdColorPickObjs: the block's mesh cannot be read");
  } catch (...) {
    DbErrCaught("CdColorPickObjs");
  }
  return 1;
}

int CdBlockPickPinColor(JsObjHandle* block, float x, float y, std::vector<int>* ids) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!block || !ids || !pv) return DbErrLog(kDbErrNullArg, "CdBlockPickPinColor");
  // Cleared before the visibility test, so an invisible block returns 0 with an empty list.
  ids->clear();
  try {
    if (!CdObjIsVisible(block)) return 0;
    Halvern::Tarvo::Db::PathEnvScope env;
    TestScope scope(pv);
    scope.Start();
    // Without vertex buffers this sets phase 2 and context 15, the one pair for which
    // CdBlockPinListDraw falls back to drawing edge by edge.
    pv->drawPhase = JgVBODisp ? kPhaseFaces : kPhaseEdges;
    pv->drawContext = JgVBODisp ? kContextFaces : kContextColorPick;
    diShaderOn(kShaderFaceIds);
    // The status is only tested after the shader is off and the pick has ended, so a failed draw
    // leaves neither active.
    const int st = CdBlockPinListDraw(block);
    diShaderOff();
    scope.End();
    if (st != 0) return 1;
    // y is flipped against the window height: in a window 800 high, y = 100 is read at 700.
    // Fractions are cut off before the flip.
    const std::vector<int> read =
        Read(true, static_cast<int>(x), pv->winH - static_cast<int>(y), kPixelWindow, kPixelWindow);
    if (read.empty()) return 0;
    // Identifier k is the k-th face of the walk.
    std::vector<int> faces;
    std::vector<float> coords;
    Faces(block, &faces, &coords);
    // Identifiers start at 1, so 1 maps to faces[0]; 0 and numbers past the last face are skipped.
    for (int k : read)
      if (k >= 1 && static_cast<size_t>(k) <= faces.size()) ids->push_back(faces[static_cast<size_t>(k) - 1]);
    return 0;
  } catch (const std::bad_alloc&) {
    // Faces may already have been appended, so the list is emptied to keep a failure from
    // returning a partial result.
    ids->clear();
    return DbErrLog(kDbErrNoMemory, "CdBlockPickPinColor");
  } catch (const JK::JkExceptionBase&) {
    ids->clear();
    return DbErrLog(kDbErrBadArg, "CdBlockPickPinColor: the block's mesh cannot be read");
  } catch (...) {
    ids->clear();
    return DbErrCaught("CdBlockPickPinColor");
  }
}

int CdBlockPickPinList(JsObjHandle* block, const JsPickRec* rec, std::vector<int>* ids) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (ids) ids->clear();
  if (!block || !rec || !ids || !pv) return DbErrLog(kDbErrNullArg, "CdBlockPickPinList");
  try {
    // The block's pick data is built only when it has no entry yet; later picks reuse the entry.
    if (!CdPinColorPickEntryOf(block->idx)) CdPinColorPickDataInit(kPinPickFaces);
    JsPinPickInput in{};
    in.kind = kPinPickFaces;
    in.devPnt[0] = rec->devPnt[0];
    in.devPnt[1] = static_cast<float>(pv->winH) - rec->devPnt[1];  // counted down from the top
    PinColorPickHits hits;
    CdPinColorPick(false, in, {block->idx}, hits);
    // Only this block was passed to the pick, so the first half of a hit is ignored and the second
    // is handed out.
    for (const auto& h : hits) ids->push_back(h.second);
    return 0;
  } catch (...) {
    ids->clear();
    return DbErrCaught("CdBlockPickPinList");
  }
}
