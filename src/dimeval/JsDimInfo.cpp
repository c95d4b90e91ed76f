// List storage and release of the dimension evaluation records.
#include "dimeval/JsDimInfo.h"

#include <algorithm>
#include <cstring>

#include "core/JkMem.h"
#include "dimeval/DimenErr.h"
#include "dimeval/JsDimOut.h"

namespace {

// Manages lists whose element size follows from a kind code. Storage grows in steps of five zeroed
// elements, and dmVLAlloc leaves raising the count to the caller. dmVLFree releases a list's own
// block but not lists nested in its elements, so the release functions for members and information
// records work from the inside out.
constexpr int kGrowStep = 5;

// Rounds up to a multiple of five by integer division: 1 and 5 give 5, 6 gives 10.
int RoundUp(int more) { return (more + kGrowStep - 1) / kGrowStep * kGrowStep; }

}  // namespace

int dmVLElemSize(int kind) {
  switch (kind) {
    case kDmVLByte: return 1;
    case kDmVLPoint2: return 16;
    case kDmVLLine: return static_cast<int>(sizeof(JsDmLine));
    case kDmVLPolyline: return static_cast<int>(sizeof(JsDmPline));
    case kDmVLCircle: return static_cast<int>(sizeof(JsDmCircle));
    case kDmVLArc: return static_cast<int>(sizeof(JsDmArc));
    case kDmVLTerminator: return static_cast<int>(sizeof(JsDmTerm));
    case kDmVLTextLine: return static_cast<int>(sizeof(JsDmTextLine));
    case kDmVLTextBundle: return static_cast<int>(sizeof(JsDimTextBndl));
    case kDmVLMember: return static_cast<int>(sizeof(JsPerDmAttr));
    case kDmVLCritPoint: return static_cast<int>(sizeof(JsDmCritPnt));
    case kDmVLInfoObj: return static_cast<int>(sizeof(JsDmNumVal));
    default: return 0;
  }
}

int dmVLAlloc(int kind, int more, JsDimVList* list) {
  constexpr const char* kOp = "dmVLAlloc";
  try {
    if (!list) return DimenErrLog(kDimenErrNullArg, kOp);
    if (more == 0) return 0;
    const int size = dmVLElemSize(kind);
    if (size == 0 || more < 0) return DimenErrLog(kDimenErrInternal, kOp);
    // Capacity 0 alone marks a list without storage; its other fields are not looked at and are
    // overwritten, the count becoming 0.
    if (list->capacity == 0) {
      const int cap = RoundUp(more);
      void* mem = nullptr;
      if (JkMemAlloc(static_cast<size_t>(cap) * size, &mem) != 0 || !mem) return 1;
      std::memset(mem, 0, static_cast<size_t>(cap) * size);
      *list = JsDimVList{1, kind, cap, 0, mem};
      return 0;
    }
    // Only an owned block may be resized, and the kind must match because the byte sizes below are
    // computed from it.
    if (list->owned != 1 || !list->data || list->kind != kind || list->count < 0 || list->count > list->capacity)
      return DimenErrLog(kDimenErrInternal, kOp);
    if (list->count + more <= list->capacity) return 0;
    // The rounded request is added to the capacity, not to the count: capacity 5, count 4 and 6
    // more give 15.
    const int cap = list->capacity + RoundUp(more);
    // The resize works on a local pointer; the list's pointer and capacity are updated only after
    // it succeeded.
    void* mem = list->data;
    if (JkMemResize(static_cast<size_t>(cap) * size, &mem) != 0 || !mem) return 1;
    std::memset(static_cast<char*>(mem) + static_cast<size_t>(list->capacity) * size, 0,
                static_cast<size_t>(cap - list->capacity) * size);
    list->data = mem;
    list->capacity = cap;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmVLFree(JsDimVList* list) {
  if (!list) return 0;
  // A list that does not own its elements is just zeroed, and the memory stays with its owner.
  if (list->owned == 1 && list->capacity >= 1 && list->data) JkMemFree(&list->data);
  *list = JsDimVList{};
  return 0;
}

// Empties the lists inside each member but does not release the member array itself, which belongs
// to the caller's list.
int dmFreePerDmAttr(int count, JsPerDmAttr* members) {
  if (!members) return 0;
  for (int i = 0; i < count; ++i) {
    dmVLFree(&members[i].text);
    dmVLFree(&members[i].points);
    dmVLFree(&members[i].altPoints);
  }
  return 0;
}

int dmFreeDimInfo(JsDimInfo* info) {
  if (!info) return 0;
  // The members' lists go first, while the array that holds them still exists. The smaller of
  // count and capacity keeps a damaged count from reading past the block.
  if (info->members.capacity > 0 && info->members.data)
    dmFreePerDmAttr(std::min(info->members.count, info->members.capacity),
                    static_cast<JsPerDmAttr*>(info->members.data));
  dmVLFree(&info->members);
  dmVLFree(&info->infoObjs);
  if (info->points) JkMemFree(&info->points);
  info->pointCount = 0;
  if (info->labels) JkMemFree(&info->labels);
  info->labelCount = 0;
  return 0;
}
