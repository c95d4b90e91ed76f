// The colour-pick store of a document's pin blocks and the colour pick
// itself: drawing the candidates in identifier colours (from the display's
// pick buffers or triangle by triangle), reading the identifiers back and
// decoding them into (block, entity) pairs.
#include "block/CdPinColorPick.h"
#include "block/CdBlockPin.h"
#include "block/PinVisitors.h"

#include <algorithm>
#include <new>

#include "access/CdObjAttr.h"
#include "access/CdTargTrav.h"
#include "access/PathEnvScope.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispView.h"
#include "om/OmHandle.h"
#include "disp/DispVbo.h"

namespace {

constexpr int kPhaseColorPick = 3;
constexpr int kDevScreen = 0, kDevPick = 1;
constexpr int kClosestFaces = 2, kClosestOther = 14;  // read-back window side, pixels
constexpr int kProgressDone = -1;

std::vector<int> gsPinColorPickBlocks;
std::map<int, PinColorPickEntry> gsPinColorPickData;
int gsPinColorPickNext = 1;  // the identifier after the store's last

JsObjHandle Handle(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  OmUpdHandle(&h);
  return h;
}

// Identifiers a block owns for the kind: one a face, or three.
long long IdCount(int kind, size_t faces) { return static_cast<long long>(faces) * (kind == kPinPickFaces ? 1 : 3); }

size_t FaceCount(int block) {
  const auto it = gsPinColorPickData.find(block);
  return it == gsPinColorPickData.end() ? 0 : it->second.faces.size();
}

int Load(int kind, int block, const std::vector<float>& c, int first) {
  const int n = static_cast<int>(c.size());
  if (kind == kPinPickFaces) return diVBOPinPickList_LoadFrontFaceData(block, n, c.data(), first);
  if (kind == kPinPickEdges) return diVBOPinPickList_LoadFrontEdgeData(block, n, c.data(), first);
  return diVBOPinPickList_LoadFrontPntData(block, n, c.data(), first);
}

// What a pick changes of the display, put back when it ends.
class DisplayScope {
 public:
  explicit DisplayScope(YeDispPubVars* pv) : pv_(pv), device_(diInqDspDev()) {
    std::copy(pv->pickRect, pv->pickRect + 4, rect_);
    phase_ = pv->drawPhase;
  }
  ~DisplayScope() {
    pv_->colorPick = 0;
    diSetDspDev(device_);
    pv_->drawPhase = phase_;
    std::copy(rect_, rect_ + 4, pv_->pickRect);
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;

 private:
  YeDispPubVars* pv_;
  int device_;
  int phase_;
  float rect_[4];
};

// The window, view and pick rectangle of one block's off-screen pick.
class ViewScope {
 public:
  explicit ViewScope(YeDispPubVars* pv) : pv_(pv), w_(pv->winW), h_(pv->winH) {
    std::copy(pv->pickRect, pv->pickRect + 4, rect_);
    if (pv->curView) view_ = *pv->curView;
  }
  ~ViewScope() {
    pv_->winW = w_;
    pv_->winH = h_;
    if (pv_->curView) *pv_->curView = view_;
    std::copy(rect_, rect_ + 4, pv_->pickRect);
    diSetVuPort(0, 0.0f, 0.0f, 1.0f, 1.0f);
  }
  ViewScope(const ViewScope&) = delete;
  ViewScope& operator=(const ViewScope&) = delete;

 private:
  YeDispPubVars* pv_;
  int w_, h_;
  float rect_[4];
  DiViewRec view_{};
};

// The identifiers of the pick rectangle (y counted down from the top).
std::vector<int> ReadRect(const YeDispPubVars* pv) {
  const float* r = pv->pickRect;
  const int cx = static_cast<int>((r[0] + r[1]) * 0.5f);
  const int cy = pv->winH - static_cast<int>((r[2] + r[3]) * 0.5f);
  int n = 0, *ids = nullptr;
  std::vector<int> out;
  if (diColorPickInqPickedIDs(cx, cy, static_cast<int>(r[1] - r[0]), static_cast<int>(r[3] - r[2]), 0, &n, &ids) == 0 &&
      n > 0)
    out.assign(ids, ids + n);
  JkMemFree(&ids);
  return out;
}

std::vector<int> ReadClosest(const YeDispPubVars* pv, const JsPinPickInput& in) {
  const int side = in.kind == kPinPickFaces ? kClosestFaces : kClosestOther;
  int n = 0, *ids = nullptr;
  std::vector<int> out;
  if (diColorPickInqClosestPickedIDs(static_cast<int>(in.devPnt[0]), pv->winH - static_cast<int>(in.devPnt[1]), side,
                                     side, 0, &n, &ids) == 0 &&
      n > 0)
    out.assign(ids, ids + n);
  JkMemFree(&ids);
  return out;
}

// Buffer path: one off-screen pick per block, each keeping only that
// block's identifiers. false when a view cannot be set up.
bool PickByBuffers(YeDispPubVars* pv, const JsPinPickInput& in, const std::vector<int>& blocks,
                   std::vector<int>& decoded) {
  const int per = in.kind == kPinPickFaces ? 1 : 3;
  for (int b : blocks) {
    ViewScope scope(pv);
    JsObjHandle h = Handle(b);
    std::vector<int> visible;
    if (CdPinColorPickViewSet(&h, blocks, visible) == 1) return false;
    if (visible.empty()) continue;
    diColorPickStart(0);
    diSetDspDev(kDevScreen);
    for (int v : visible) diVBOPinPickList_Draw(v);
    diColorPickEnd();
    const std::vector<int> ids = ReadRect(pv);
    if (ids.empty()) continue;
    long long first = 1, n = 0;
    for (int s : gsPinColorPickBlocks) {
      n = static_cast<long long>(FaceCount(s)) * per;
      if (s == b) break;
      first += n;
    }
    if (std::find(gsPinColorPickBlocks.begin(), gsPinColorPickBlocks.end(), b) == gsPinColorPickBlocks.end()) continue;
    std::vector<bool> mark(static_cast<size_t>(n), false);
    for (int id : ids) {
      const long long k = id - first;
      if (k >= 0 && k < n) mark[static_cast<size_t>(k)] = true;
    }
    for (long long k = 0; k < n; ++k)
      if (mark[static_cast<size_t>(k)]) decoded.push_back(static_cast<int>(first + k));
  }
  return true;
}

// Immediate path: every visible block in view drawn triangle by triangle
// (or from its buffer); the blocks drawn so into drawn.
std::vector<int> PickImmediate(YeDispPubVars* pv, const JsPinPickInput& in, const std::vector<int>& blocks,
                               std::vector<int>& drawn) {
  diColorPickStart(0);
  int next = 1;
  for (int b : blocks) {
    JsObjHandle h = Handle(b);
    if (!CdObjIsVisible(&h)) continue;
    diSetDspDev(kDevPick);
    if (CdPinBoxCheck(&h) == 1) continue;
    diSetDspDev(kDevScreen);
    if (JgVBODisp) {
      diVBOPinPickList_Draw(b);
      continue;
    }
    const auto it = gsPinColorPickData.find(b);
    if (it == gsPinColorPickData.end()) continue;  // not in the store: nothing to draw it from
    const std::vector<float>& c = it->second.coords;
    if (next - 1 + IdCount(in.kind, c.size() / 9) > kPinColorPickMaxId) {
      DbErrLog(kDbErrBadArg, "CdPinColorPick: more entities than colour identifiers");
      break;
    }
    drawn.push_back(b);
    CdPinColorPickDrawBlock(in.kind, c, &next);
  }
  diColorPickEnd();
  if (in.area) return ReadRect(pv);
  // The closest pick keeps the identifier nearest the pick point.
  std::vector<int> ids = ReadClosest(pv, in);
  if (ids.size() > 1) ids.resize(1);
  return ids;
}

// The entry of identifier id (from 1) over the list's face lists; false
// past the last block.
bool Walk(const std::vector<int>& list, long long id, int* block, long long* at) {
  for (int b : list) {
    const long long n = static_cast<long long>(FaceCount(b));
    if (id <= n) {
      *block = b;
      *at = id - 1;
      return true;
    }
    id -= n;
  }
  return false;
}

void Decode(int kind, const std::vector<int>& list, const std::vector<int>& ids, PinColorPickHits& result) {
  for (int id : ids) {
    if (id <= 0) continue;
    int b = -1;
    long long at = 0;
    if (kind == kPinPickFaces) {
      if (Walk(list, id, &b, &at)) result.insert({b, gsPinColorPickData[b].faces[static_cast<size_t>(at)]});
      continue;
    }
    const int r = (id - 1) % 3;
    if (!Walk(list, (id - 1) / 3 + 1, &b, &at)) continue;
    const int f = gsPinColorPickData[b].faces[static_cast<size_t>(at)];
    JsObjHandle h = Handle(b);
    const auto t = kind == kPinPickEdges ? CdPinFaceEdgeIdxs(&h, f) : CdPinFaceVtxIdxs(&h, f);
    result.insert({b, r == 0 ? std::get<0>(t) : r == 1 ? std::get<1>(t) : std::get<2>(t)});
  }
}

}  // namespace

const std::vector<int>& CdPinColorPickBlocks() { return gsPinColorPickBlocks; }

const PinColorPickEntry* CdPinColorPickEntryOf(int block) {
  const auto it = gsPinColorPickData.find(block);
  return it == gsPinColorPickData.end() ? nullptr : &it->second;
}

int CdPinColorPickNextId() { return gsPinColorPickNext; }

void CdPinColorPickDataInit(int kind) {
  gsPinColorPickNext = 1;
  try {
    gsPinColorPickData.clear();
    // The display's pick buffers hold the last store's identifiers (and
    // kind); loading over them would add to them.
    diVBOPinPickList_Clear();
    gsPinColorPickBlocks = CdTargFindBlocksWithPin();
    if (gsPinColorPickBlocks.empty()) return;
    const int d = 2 * static_cast<int>(gsPinColorPickBlocks.size()) + 1;
    JkProgress(0);
    JkProgress(100 / d);
    long long first = 1;
    for (size_t k = 0; k < gsPinColorPickBlocks.size(); ++k) {
      const int b = gsPinColorPickBlocks[k];
      JsObjHandle h = Handle(b);
      PinColorPickEntry& e = gsPinColorPickData[b];
      const int faces = std::max(0, CdBlockNumFace(&h));
      e.faces.reserve(static_cast<size_t>(faces));
      e.coords.reserve(9 * static_cast<size_t>(faces));
      PinColorPickVisitor v(&e.faces, &e.coords);
      try {
        CdPinForEachFace(&h, v, false);
      } catch (const JK::JkExceptionBase&) {
        DbErrLog(kDbErrBadArg, "CdPinColorPickDataInit: a block's mesh cannot be walked");
      }
      const int kk = static_cast<int>(k);
      JkProgress((2 * kk + 2) * 100 / d);
      const long long n = IdCount(kind, e.faces.size());
      if (first - 1 + n > kPinColorPickMaxId) {
        DbErrLog(kDbErrBadArg, "CdPinColorPickDataInit: more entities than colour identifiers");
        gsPinColorPickData.erase(b);
        gsPinColorPickBlocks.resize(k);
        break;
      }
      // The display's buffer holds the corners now: the store keeps the
      // faces only, unless the triangles are drawn one by one.
      if (Load(kind, b, e.coords, static_cast<int>(first)) == 0 && JgVBODisp) {
        e.coords.clear();
        e.coords.shrink_to_fit();
      }
      first += n;
      gsPinColorPickNext = static_cast<int>(first);
      JkProgress((2 * kk + 3) * 100 / d);
    }
  } catch (const std::bad_alloc&) {
    DbErrLog(kDbErrNoMemory, "CdPinColorPickDataInit");
  } catch (...) {
    DbErrCaught("CdPinColorPickDataInit");
  }
  JkProgress(kProgressDone);
}

int CdPinColorPickDataClear() {
  gsPinColorPickData.clear();
  std::vector<int>().swap(gsPinColorPickBlocks);
  gsPinColorPickNext = 1;
  return diVBOPinPickList_Clear();
}

void CdPinColorPick(bool wholeWindow, const JsPinPickInput& input, const std::vector<int>& blocks,
                    PinColorPickHits& result) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return;
  try {
    Halvern::Tarvo::Db::PathEnvScope env;
    DisplayScope display(pv);
    if (wholeWindow) {
      pv->pickRect[0] = 0;
      pv->pickRect[1] = static_cast<float>(pv->winW);
      pv->pickRect[2] = 0;
      pv->pickRect[3] = static_cast<float>(pv->winH);
    }
    diDrawSetupColorPickFace();
    pv->colorPick = 1;
    pv->drawPhase = kPhaseColorPick;
    std::vector<int> decoded, drawn;
    if (input.area && JgVBODisp) {
      if (!PickByBuffers(pv, input, blocks, decoded)) return;
    } else {
      decoded = PickImmediate(pv, input, blocks, drawn);
    }
    const std::vector<int>& list = JgVBODisp ? gsPinColorPickBlocks : drawn;
    pv->colorPick = 0;
    Decode(input.kind, list, decoded, result);
  } catch (const std::bad_alloc&) {
    DbErrLog(kDbErrNoMemory, "CdPinColorPick");
  } catch (const JK::JkExceptionBase&) {
    DbErrLog(kDbErrBadArg, "CdPinColorPick: a block's mesh cannot be read");
  } catch (...) {
    DbErrCaught("CdPinColorPick");
  }
}
