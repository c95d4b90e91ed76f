// Group vertex buffers: the buffer class, its build from a group's members,
// its draw and the erasures that keep the cache in step with the document.
#include "display/CdGroupVbo.h"

#include <algorithm>
#include <memory>

#include "access/CdObjClass.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispVisible.h"
#include "display/CdObjDisp.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/CdEchoState.h"
#include "view/CdViewState.h"

namespace {

// Keeps the geometry of a group's members in one display buffer set and draws the group from it.
// Drawing looks the buffer up by document name, group index and type, and builds it when none is
// found. A build sends each suitable member a message carrying the set id and the classification
// function, which notes the member in the buffer gBuilding points to. The erasing functions only
// drop buffers; the next draw makes them anew.
constexpr int kMsgVboAdd = 118;  // a member adds its geometry to a set
constexpr int kDspPtrLimit = 28;
constexpr double kOversized = 1.1;  // a buffer made under a limit this much above the current one is rebuilt
constexpr int kClsGroup = 15;
constexpr int kClsNurbsCurve = 54;
constexpr int kClsView3 = 87;

// The buffer being built; null outside a build.
YsDi::GroupVBO* gBuilding = nullptr;

// The document's name the buffers are kept under: its slot-0 bin's.
const char* DocName() {
  JsObjBin* bin = JgOm ? JgOm->bins[0] : nullptr;
  const char* n = bin ? OmNameGet(bin) : nullptr;
  return n ? n : "";
}

// A 2D NURBS curve joins the set on a sheet while the view-curve path ends
// in a 3D view.
bool SheetViewCurve(JsObjHandle* h) {
  if (!CdTargIsSheet() || CdObjDim(h) != 2 || JgViewCurvPPath.count <= 1) return false;
  // The path's count can exceed the entries it stores, so the index is held to the last stored
  // one.
  const int last = JgViewCurvPPath.ent[std::min(JgViewCurvPPath.count, kJsPickPathMax) - 1];
  return JgOm && JgOm->activeBin && OmBinObjClassIdx(JgOm->activeBin, last) == kClsView3;
}

// 0: into the set; 1: drawn one by one; -1: in neither list.
int Classify(int cls, JsObjHandle* h) {
  // The second block of classes joins the set only on a sheet; elsewhere those objects are drawn
  // one by one, as is a class not listed here.
  switch (cls) {
    case 10:
    case kClsGroup:
    case 73: return -1;
    case 56:
    case 64:
    case 75:
    case 457:
    case 458: return 0;
    case kClsNurbsCurve: return SheetViewCurve(h) ? 0 : 1;
    case 58:
    case 61:
    case 63:
    case 65:
    case 74:
    case 76:
    case 111:
    case 126: return CdTargIsSheet() ? 0 : 1;
    default: return 1;
  }
}

// Ends a build whatever way it leaves.
struct BuildScope {
  // While the scope lives, CdGroupVboClassify records into this buffer; leaving by return or
  // exception ends that.
  explicit BuildScope(YsDi::GroupVBO* b) { gBuilding = b; }
  ~BuildScope() { gBuilding = nullptr; }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace

namespace YsDi {

GroupVBO::GroupVBO(int group) : VertexBuffer(group), set_(diVBOSet_New()), group_(group), limit_(0.0) {
  // Without a current limit the buffer keeps 0.0, which CdGroupVboDropOversized does not find too
  // large against a positive limit.
  if (const auto* p = static_cast<const double*>(JgDspPtrs[kDspPtrLimit])) limit_ = *p;
  setType(kType);
}

GroupVBO::~GroupVBO() {
  if (set_ != kDiNoSet) diVBOSet_Delete(set_);
}

bool GroupVBO::hasMember(int32_t index) const {
  return std::find(members_.begin(), members_.end(), index) != members_.end();
}

int GroupVBO::draw() {
  bool ored = false;
  if (diDispIsHilite()) {
    // A copy of the active wire attribute in the highlight colour: the
    // attribute itself is left as it is.
    DiWireAttr at = JgActiveWireAt;
    DiColor c{};
    if (diHiliteColorWire(&c) == 0) {
      at.rgb[0] = c.r;
      at.rgb[1] = c.g;
      at.rgb[2] = c.b;
    }
    // Remembers whether the override took hold, so that only a successful one is lifted after the
    // set is drawn.
    ored = diOrWireAt(&at, 1) == 0;
  }
  diVBOSet_Draw(set_);
  if (ored) diOrWireAt(nullptr, 1);
  // These come after the override is lifted, as each object draws through its own display message.
  for (int32_t idx : individual_) CdObjDispIdx(idx, 0);
  return 1;
}

}  // namespace YsDi

int CdGroupVboClassify(JsObjHandle* member) {
  if (!member || !JgOm || !JgOm->activeBin) return 1;
  const int cls = OmBinObjClass(JgOm->activeBin, member);
  if (cls <= 0) return 1;
  const int r = Classify(cls, member);
  // Recording is a side effect of classifying during a build; outside one the call only answers.
  if (gBuilding && r == 0) gBuilding->addMember(member->idx);
  if (gBuilding && r == 1) gBuilding->addIndividual(member->idx);
  // Classes in neither list answer 1, which keeps their geometry out of the set.
  return r < 0 ? 1 : r;
}

int CdGroupVboDelete(int index) {
  try {
    YsDi::Module::bufMan().erase(DocName(), index, YsDi::GroupVBO::kType);
    return 0;
  } catch (...) {
    return DbErrCaught("CdGroupVboDelete");
  }
}

int CdGroupVboDropOversized(int index) {
  try {
    const auto* cur = static_cast<const double*>(JgDspPtrs[kDspPtrLimit]);
    if (!cur) return 0;
    const auto* buf =
        dynamic_cast<const YsDi::GroupVBO*>(YsDi::Module::bufMan().find(DocName(), index, YsDi::GroupVBO::kType));
    // With a current limit of 10 the threshold is 11: a buffer made under 11.5 is erased, one made
    // under 10.8 stays. The negated test also keeps the buffer when the comparison involves a NaN.
    if (!buf || !(buf->limit() > kOversized * *cur)) return 0;
    YsDi::Module::bufMan().erase(DocName(), index, YsDi::GroupVBO::kType);
    return 1;
  } catch (...) {
    DbErrCaught("CdGroupVboDropOversized");
    return 0;
  }
}

int CdGroupVboDeleteAll() {
  try {
    YsDi::Module::bufMan().clear();
    return 0;
  } catch (...) {
    return DbErrCaught("CdGroupVboDeleteAll");
  }
}

int CdGroupVboUpdate(int index) {
  try {
    if (JgEchoIsActive || !JgOm || !JgOm->activeBin) return 0;
    const bool isGroup = OmBinObjClassIdx(JgOm->activeBin, index) == kClsGroup;
    const char* doc = DocName();
    auto& man = YsDi::Module::bufMan();
    std::vector<int> stale;
    for (YsDi::VertexBuffer* b : man.findAll(doc, YsDi::GroupVBO::kType)) {
      const auto* g = dynamic_cast<const YsDi::GroupVBO*>(b);
      // An object can sit in several groups: if 40 is a member of the buffers of groups 7 and 9,
      // both are erased. Only group numbers are carried into the erasing loop, so no buffer
      // pointer is used once erasing starts.
      if (g && (isGroup ? g->group() == index : g->hasMember(index))) stale.push_back(g->group());
    }
    for (int group : stale) man.erase(doc, group, YsDi::GroupVBO::kType);
    if (!stale.empty()) diDispLimitsInit();
    return 0;
  } catch (...) {
    return DbErrCaught("CdGroupVboUpdate");
  }
}

int CdGroupVboBuild(int group) {
  constexpr char kOp[] = "CdGroupVboBuild";
  try {
    // There is a single gBuilding, so an inner build would take over the records of the outer one
    // and then clear the pointer.
    if (gBuilding) return DbErrLog(kDbErrBadArg, kOp);  // builds do not nest
    if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, kOp);
    // Until the manager accepts it the buffer belongs to this function, so each early return also
    // deletes its set.
    auto buf = std::make_unique<YsDi::GroupVBO>(group);
    if (buf->set() == kDiNoSet) return 1;
    {
      BuildScope scope(buf.get());
      int count = 0;
      int* members = nullptr;
      if (OmDocGrpList(JgOm, JgOm->activeBin, group, &count, &members) != 0) return 1;
      // Frees the member list on each way out of the block, a throw included.
      std::unique_ptr<int, void (*)(int*)> keep(members, [](int* p) { JkMemFree(&p); });
      // A local copy of the id, because the message carries its address; it outlives the loop that
      // sends the messages.
      int set = buf->set();
      for (int i = 0; i < count; ++i) {
        JsObjHandle h{members[i], nullptr, 0};
        // A member whose handle cannot be brought up to date is passed over and does not fail the
        // build.
        if (OmUpdHandle(&h) != 0) continue;
        // This call is also what fills both lists, so it has to run for each member, including
        // those that get no message.
        if (CdGroupVboClassify(&h) != 0 || !buf->hasMember(members[i])) continue;
        JfOmMethodFn fn = nullptr;
        if (OmMethodGet(OmBinObjClass(JgOm->activeBin, &h), kMsgVboAdd, &fn) != 0 || !fn) continue;
        JsObjMsg m;
        JsObjMsgInit(&m, kMsgVboAdd);
        m.arg1 = reinterpret_cast<uintptr_t>(&set);
        m.arg2 = reinterpret_cast<uintptr_t>(&CdGroupVboClassify);
        if (OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m) != 0) return 1;
      }
    }
    // Loaded once, after the last member has added its geometry.
    diVBOSet_LoadData(buf->set());
    // Ownership passes only when the insert succeeds. On a refusal buf still holds the buffer and
    // deletes it; without the release after success it would be destroyed twice.
    if (YsDi::Module::bufMan().insert(DocName(), group, buf.get()) != 0) return 1;
    buf.release();
    return 0;
  } catch (...) {
    gBuilding = nullptr;
    return DbErrCaught(kOp);
  }
}

int CdGrpInstDraw(int group) {
  try {
    // An index below 1 names no group and counts as drawn, whereas 1 tells the caller that the
    // group was not drawn from a buffer.
    if (group < 1) return 0;
    if (!JgVBODisp || !JgInstArraysEnable) return 1;
    auto& man = YsDi::Module::bufMan();
    YsDi::VertexBuffer* b = man.find(DocName(), group, YsDi::GroupVBO::kType);
    if (!b) {
      if (CdGroupVboBuild(group) != 0) return 1;
      // The build hands its buffer to the manager and returns only a status, hence the second
      // lookup.
      b = man.find(DocName(), group, YsDi::GroupVBO::kType);
      if (!b) return 1;
    }
    return b->draw() != 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdGrpInstDraw");
  }
}

double CdDispBufGetValue(int index) {
  try {
    YsDi::VertexBuffer* b = YsDi::Module::bufMan().find(DocName(), index, YsDi::GroupVBO::kType);
    const auto* g = dynamic_cast<const YsDi::GroupVBO*>(b);
    // 0.0 stands both for no buffer and for a buffer made while there was no limit.
    return g ? g->limit() : 0.0;
  } catch (...) {
    DbErrCaught("CdDispBufGetValue");
    return 0.0;
  }
}
