// Pick-list vertex buffers: the buffer class, its build from the pick list,
// its draw, the instanced draw of the list and the erasure of its buffers.
#include "display/CdPickListVbo.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "access/CdAsmCtx.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispRndr.h"
#include "display/CdPickListMat.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/JsPickPath.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Draws the pick list from cached buffers. CdPickListDrawInst looks up the buffer by document name
// and id, and rebuilds it when it is absent, out of date or fails to draw. Build activates each
// entry's path, chooses a set by matrix and record, and sends the object a message with that set.
// The filled sets are loaded together and the buffer passes to the manager, from which it is then
// fetched and drawn.
constexpr int kMsgVboAdd = 118;
constexpr int kIdPlain = 1;
constexpr int kIdRenderMode1 = 2;
constexpr int kOutputNoVbo = 5;
constexpr int kPhaseFaces = 1;
constexpr int kPhaseEdges = 2;
constexpr int kClsHatch = 111;
// Classes whose geometry joins a set off sheets.
constexpr int kSetClasses[] = {43, 44, 45, 46, 56, 64, 75, 185, 211};

// The pick list's change count at the last build.
uint32_t gBuiltChanges = 0;

// Finding, inserting and erasing all go through this name, so they agree only while the same
// document is global. No document, bin or name gives an empty string.
const char* DocName() {
  JsObjDoc* doc = JgOg ? JgOg : JgOm;
  JsObjBin* bin = doc ? doc->bins[0] : nullptr;
  const char* n = bin ? OmNameGet(bin) : nullptr;
  return n ? n : "";
}

// The highlight colour bytes (JgCdHiAt bytes 7 to 9), put back at the end.
class HiColourScope {
 public:
  HiColourScope() { std::memcpy(saved_, JgCdHiAt[1].rgb, sizeof saved_); }
  ~HiColourScope() { std::memcpy(JgCdHiAt[1].rgb, saved_, sizeof saved_); }
  HiColourScope(const HiColourScope&) = delete;
  HiColourScope& operator=(const HiColourScope&) = delete;
  // The low byte goes first: colour 0x102030 is stored as 0x30, 0x20, 0x10. Being static it saves
  // nothing, so a HiColourScope must be alive around the call.
  static void From(const JsPickListRec& rec) {
    JgCdHiAt[1].rgb[0] = static_cast<uint8_t>(rec.colour & 0xFF);
    JgCdHiAt[1].rgb[1] = static_cast<uint8_t>(rec.colour >> 8 & 0xFF);
    JgCdHiAt[1].rgb[2] = static_cast<uint8_t>(rec.colour >> 16 & 0xFF);
  }

 private:
  uint8_t saved_[3];
};

bool JoinsOffSheets(int cls) {
  return std::find(std::begin(kSetClasses), std::end(kSetClasses), cls) != std::end(kSetClasses);
}

// Fills a new buffer from the pick list; inserted under (document, id).
int Build(const YeDbPriVars& pri, int id) {
  auto buf = std::make_unique<YsDi::PickListVBO>(id);
  {
    HiColourScope colour;
    for (const auto& [key, rec] : pri.pickList) {
      if (key.empty() || key.size() > static_cast<size_t>(kJsPickPathMax)) continue;
      JK::AssyCtx::JkAssemCtxFork fork;
      // The last word is the object itself, so only the words before it are activated: a key of 3
      // words activates 2.
      if (CdPickPathAct(static_cast<int>(key.size()) - 1, key.data()) != 0) continue;
      // The order matters: the placement is combined with the transforms of the path just
      // activated, and only then is the matrix read that chooses the set.
      PickListOwnMat own(&rec.mat);
      JsMat3 cur = JgIdentMat;
      if (diMatGetAct(&cur) != 0) continue;
      int set = buf->setFor(cur, rec);
      if (set == kDiNoSet) continue;
      HiColourScope::From(rec);
      JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
      if (!bin) continue;
      const int obj = key.back();
      if (!CdTargIsSheet() && !JoinsOffSheets(OmBinObjClassIdx(bin, obj))) continue;
      JsObjHandle h{obj, nullptr, 0};
      JsObjMsg m;
      JsObjMsgInit(&m, kMsgVboAdd);
      // The message carries the address of the local set number, not its value, so it is valid
      // only within this pass of the loop.
      m.arg1 = reinterpret_cast<uintptr_t>(&set);
      OmDocObjMsg(JgOm, bin, &h, &m);
    }
    // Loading waits until the loop has ended because several entries can share one set.
    buf->load();
  }
  if (YsDi::Module::bufMan().insert(DocName(), id, buf.get()) != 0) return 1;
  // Ownership is given up only after a successful insert; when that fails, the unique_ptr destroys
  // the buffer and its destructor deletes the sets.
  buf.release();
  return 0;
}

YsDi::VertexBuffer* Find(int id) { return YsDi::Module::bufMan().find(DocName(), id, YsDi::PickListVBO::kType); }

}  // namespace

namespace YsDi {

PickListVBO::PickListVBO(int id) : VertexBuffer(id) { setType(kType); }

PickListVBO::~PickListVBO() {
  for (const Entry& e : entries_) diVBOSet_Delete(e.set);
}

int PickListVBO::setFor(const JsMat3& mat, const JsPickListRec& rec) {
  for (const Entry& e : entries_) {
    // The whole record is compared, so two entries at one placement with different colours get two
    // sets, and draw can apply one record to each set.
    if (diMatrixEqual(&e.mat, &mat) == 1 && std::memcmp(&e.rec, &rec, sizeof rec) == 0) return e.set;
  }
  const int set = diVBOSet_New();
  if (set == kDiNoSet) return kDiNoSet;
  diVBOSet_WireTruFace(set, 1);
  entries_.push_back(Entry{set, 0, mat, rec});
  return set;
}

void PickListVBO::load() {
  for (const Entry& e : entries_) diVBOSet_LoadData(e.set);
}

int PickListVBO::draw() {
  HiColourScope colour;
  JsMat3 saved = JgIdentMat;
  const bool haveMat = diMatGetAct(&saved) == 0;
  // Each entry holds the whole current matrix read in Build, so drawing starts from the identity
  // instead of the caller's matrix.
  diMatSetAct(&JgIdentMat);
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  const int current = YeDbPriVars::get(nullptr).pickListDefault;
  const int phase = v ? v->drawPhase : 0;
  const bool faceSwitch = v && v->sectionView;
  bool all = true;
  for (const Entry& e : entries_) {
    diMatPush(&e.mat);
    HiColourScope::From(e.rec);
    const bool otherPart = e.rec.generation != current;
    // With generation 2, current 3 and depthFlag 0, a set is skipped in the face phase but drawn
    // in the edge phase with JgShadeEdgeDisp at 1. With depthFlag set it is skipped in every
    // phase. Skipped sets do not count as failures.
    const bool skip = (e.rec.depthFlag != 0 && otherPart) || (phase == kPhaseFaces && (otherPart || faceSwitch));
    if (!skip) {
      const int shadeEdge = JgShadeEdgeDisp;
      if (phase == kPhaseEdges && (otherPart || faceSwitch)) JgShadeEdgeDisp = 1;
      if (diVBOSet_Draw(e.set) == 0) all = false;
      JgShadeEdgeDisp = shadeEdge;
    }
    diMatPop();
  }
  if (haveMat) diMatSetAct(&saved);
  return all ? 1 : 0;
}

}  // namespace YsDi

int CdPickListVboDelete() {
  try {
    auto& man = YsDi::Module::bufMan();
    man.erase(DocName(), kIdPlain, YsDi::PickListVBO::kType);
    man.erase(DocName(), kIdRenderMode1, YsDi::PickListVBO::kType);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickListVboDelete");
  }
}

int CdPickListDrawInst() {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!JgVBODisp || !JgInstArraysEnable || !v || v->outputMode == kOutputNoVbo) return 1;
    const YeDbPriVars& pri = YeDbPriVars::get(nullptr);
    const int id = CdDispRndrIs(1) ? kIdRenderMode1 : kIdPlain;
    const bool hatch = std::any_of(pri.pickList.begin(), pri.pickList.end(),
                                   [](const auto& kv) { return kv.second.cls == kClsHatch; });
    // The flag is restored on every way out, exceptions included, and stays raised through both
    // the build and the draw.
    struct HatchScope {
      YeDispPubVars* v;
      uint8_t saved;
      ~HatchScope() { v->hatchInBuf = saved; }
    } keep{v, v->hatchInBuf};
    if (hatch) v->hatchInBuf = 1;
    int st = 1;
    YsDi::VertexBuffer* b = Find(id);
    if (b && pri.pickListChanges == gBuiltChanges && b->draw() != 0) {
      st = 0;
    } else {
      gBuiltChanges = pri.pickListChanges;
      YsDi::Module::bufMan().erase(DocName(), id, YsDi::PickListVBO::kType);
      // The old pointer is no longer usable after the erase, so the buffer is looked up again. A
      // second failed draw is not retried: the answer stays 1.
      if (Build(pri, id) == 0 && (b = Find(id)) != nullptr && b->draw() != 0) st = 0;
    }
    return st;
  } catch (...) {
    return DbErrCaught("CdPickListDrawInst");
  }
}
