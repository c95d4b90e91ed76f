// The object remover: nested collectors of the objects an operation takes
// out of the history, and the queries over them.
#include "access/CdObjRemover.h"

#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdObjMsg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

using Halvern::Tarvo::Db::ObjActiveBin;

namespace {

YeObjectRemover* gCurrent = nullptr;

constexpr int kErrBadIndex = 20;
constexpr long kMaxGroupSteps = 100000000;

std::string BinKey(JsObjBin* bin) {
  const char* name = OmNameGet(bin);
  return name ? std::string(name) : std::string();
}

}  // namespace

YeObjectRemover::YeObjectRemover() : previous_(gCurrent), flags_(nullptr) { gCurrent = this; }

YeObjectRemover::~YeObjectRemover() {
  delete flags_;
  gCurrent = previous_;
}

void YeObjectRemover::enable() { gCurrent = this; }
void YeObjectRemover::disable() { gCurrent = nullptr; }

void YeObjectRemover::append(JsObjBin* bin, int index) {
  if (!bin) {
    DbErrLog(kDbErrNullArg, "YeObjectRemover::append");
    return;
  }
  if (!flags_) flags_ = new std::map<std::string, std::set<int32_t>>();
  (*flags_)[BinKey(bin)].insert(index);
}

bool YeObjectRemover::hasObject(JsObjBin* bin, int index) const {
  if (!flags_ || !bin) return false;
  const auto it = flags_->find(BinKey(bin));
  return it != flags_->end() && it->second.count(index) != 0;
}

bool YeObjectRemover::empty() const { return !flags_ || flags_->empty(); }

YeObjectRemover* YeObjectRemover::current() { return gCurrent; }

int CdObjIsFlagRemoved(JsObjBin* bin, int index) {
  try {
    return gCurrent && gCurrent->hasObject(bin, index) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdObjIsFlagRemoved");
    return 0;
  }
}

int CdHistFtrFlagRemovedIdx(int index) {
  try {
    if (index < 1) {
      CdErrInt(kErrBadIndex, index);
      return 0;
    }
    if (JgDbObjCalls.histFtrRemovedRename) JgDbObjCalls.histFtrRemovedRename(index);
    if (!gCurrent) return 0;
    JsObjHandle h{index, nullptr, 0};
    if (OmUpdHandleErr(&h) != 0) return 1;
    gCurrent->append(ObjActiveBin(), index);
    return 0;
  } catch (...) {
    return DbErrCaught("CdHistFtrFlagRemovedIdx");
  }
}

int CdObjGrpGetRemovedList(int index, int* count, int** list) {
  if (!count || !list) return DbErrLog(kDbErrNullArg, "CdObjGrpGetRemovedList");
  *count = 0;
  *list = nullptr;
  try {
    std::vector<int32_t> found;
    JsObjBin* bin = ObjActiveBin();
    int member = index;
    for (long steps = 0;; ++steps) {
      if (steps > kMaxGroupSteps) {
        JkErrLogNum(JkOmErrID(), kOmErrEndlessGroup, "CdObjGrpGetRemovedList", 0);
        return 1;
      }
      JsObjHandle h{member, nullptr, 0};
      if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
      if (gCurrent && gCurrent->hasObject(bin, member)) found.push_back(member);
      const int next = h.obj->grpNext;
      if (next < 1 || next == index) break;
      member = next;
    }
    if (found.empty()) return 0;
    int32_t* out = nullptr;
    if (JkMemAlloc(found.size() * sizeof(int32_t), &out) != 0) return 1;
    std::memcpy(out, found.data(), found.size() * sizeof(int32_t));
    *list = out;
    *count = static_cast<int>(found.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjGrpGetRemovedList");
  }
}
