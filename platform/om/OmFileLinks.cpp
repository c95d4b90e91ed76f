// Checking the links of the objects an object-file load placed: the index
// range of every link field, the attached chains and the group rings.
#include "om/OmFileLinks.h"

#include <algorithm>

#include "om/OmArray.h"
#include "om/OmStreamInt.h"

std::string OmFileCheckLinks(JsObjBin* bin, int32_t idxEnd, uint32_t version, const OmLinkNotes& links) {
  const int32_t limit = version == kOmFileVersionNoChecksum
                            ? static_cast<int32_t>(std::min<int64_t>(
                                  int64_t{idxEnd} + static_cast<int64_t>(kOmMaxUnlistedHoles), kOmFileMaxIndex))
                            : idxEnd;
  auto outside = [&](int i, const char* field, int32_t v) {
    return std::string("object " + std::to_string(i) + ": " + field + " " + std::to_string(v) +
                       " outside the index range 1.." + std::to_string(limit - 1));
  };
  // The index table read in place: every walk below takes a step per object.
  const JkVector<JsOmObj*>& objs = bin->store->objs;
  auto find = [&](int32_t i) -> const JsOmObj* {
    return i >= 1 && static_cast<size_t>(i) < objs.size() ? objs[static_cast<size_t>(i)] : nullptr;
  };
  for (int32_t i = 1; (links.top >= limit || links.lists) && i < idxEnd; ++i) {
    const JsOmObj* o = objs[static_cast<size_t>(i)];
    if (!o) continue;
    if (std::max({o->linkIdx, o->grpNext, o->grpPrev, o->grpHead, o->owner}) >= limit)
      for (const OmLinkField& lf : kOmLinkFields)
        if (o->*lf.field >= limit) return outside(i, lf.name, o->*lf.field);
    if (o->classId != kOmClassIdxList) continue;
    int32_t n = 0;
    const int32_t* entries = OmIdxListEntries(o, &n);
    // The kept entry 0 is the word after the entries, when there is one.
    const int32_t words = entries && o->size >= 12 + 4 * n ? n + 1 : n;
    for (int32_t k = 0; k < words; ++k)
      if (entries[k] >= limit) return outside(i, "index-list entry", entries[k]);
  }
  // Each link is a walk of one step to one next object, so a walk either
  // ends or runs into a cycle: colour the objects by walks from each one.
  enum : uint8_t { kUnseen, kOnWalk, kDone, kOnCycle };
  // When no object names a next one, every walk ends where it starts.
  if (!links.anyChain && !links.anyRing) return std::string();
  JkVector<uint8_t> mark;
  JkVector<int> walk;
  mark.assign(static_cast<size_t>(idxEnd), kUnseen);
  for (int ring = 0; ring < 2; ++ring) {
    if (!(ring ? links.anyRing : links.anyChain)) continue;
    std::fill(mark.begin(), mark.end(), kUnseen);
    // The next object of the walk: the attached chain's (OmStoreChainNext),
    // or the next member of the group ring when that is a live object.
    const JkVector<int32_t>& step = ring ? links.ring : links.chain;
    auto next = [&](int i) -> int {
      const int32_t j = step[static_cast<size_t>(i)];
      return j >= 1 && find(j) ? j : 0;
    };
    for (int32_t i = 1; i < idxEnd; ++i) {
      if (!objs[static_cast<size_t>(i)] || mark[static_cast<size_t>(i)] != kUnseen) continue;
      // An object whose link names nothing is a walk of its own.
      if (next(i) == 0) {
        mark[static_cast<size_t>(i)] = kDone;
        continue;
      }
      walk.clear();
      int j = i;
      for (; j >= 1 && mark[static_cast<size_t>(j)] == kUnseen; j = next(j)) {
        mark[static_cast<size_t>(j)] = kOnWalk;
        walk.push_back(j);
      }
      const bool cycle = j >= 1 && mark[static_cast<size_t>(j)] == kOnWalk;
      if (cycle && !ring)
        return std::string("object " + std::to_string(walk.back()) +
                           ": its linked index leads the attached chain back to object " + std::to_string(j));
      bool onCycle = false;
      for (int k : walk) {
        onCycle = onCycle || (cycle && k == j);
        mark[static_cast<size_t>(k)] = onCycle ? kOnCycle : kDone;
      }
    }
    if (!ring) continue;
    for (int32_t i = 1; i < idxEnd; ++i) {
      if (mark[static_cast<size_t>(i)] != kDone) continue;
      const int j = next(i);
      if (j >= 1 && mark[static_cast<size_t>(j)] == kOnCycle)
        return std::string("object " + std::to_string(i) + ": the group ring through its next member " +
                           std::to_string(j) + " does not close");
    }
  }
  return std::string();
}
