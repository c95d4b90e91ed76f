// The operations that move whole variants: copying one configuration into
// another, deleting a configuration with the ones derived from it, removing
// every override, and clearing the null entries.
#include <cstring>
#include <set>
#include <vector>

#include "access/CdCfgDataMsg.h"
#include "access/CdObjAttr.h"
#include "access/CdObjHelp.h"
#include "access/JsObjGenAt.h"
#include "annot/CdDim.h"
#include "assembly/CdCfg.h"
#include "assembly/CdCfgInt.h"
#include "assembly/CdCompGrp.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPart.h"
#include "part/CdPartHist.h"
#include "part/CdPartState.h"
#include "part/CdPartTrav.h"

using namespace Halvern::Tarvo::Db::Cfg;

namespace {

// Where a part's colour lies in its surface attribute block (the front colour).
constexpr int kPartColourAt = 40;

// Message 125 with the block to every object of the part: history, replay
// list, assembly, assembly features, all equations, attributes. The first
// non-zero status stops it.
int SendToPart(int part, JsCfgDataMsg* block) {
  using Trav = int (*)(JsObjHandle*, JsObjMsg*);
  // The order matters to the result of a failure: objects reached by earlier traversals have
  // already handled the message when a later one stops.
  const Trav travs[] = {CdPartTravHist,   CdPartTravReplay, CdPartTravAssy,
                        CdPartTravAsmFtr, CdPartTravAllEq,  CdPartTravAt};
  for (Trav t : travs) {
    // Each traversal starts with a fresh handle and message, so whatever the previous one left in
    // them is not carried over.
    JsObjHandle p{part, nullptr, 0};
    if (OmUpdHandle(&p) != 0) return 1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodCfgRequest);
    // The message carries a pointer to the caller's local block, so receivers may use it just
    // while the traversal runs.
    m.arg1 = reinterpret_cast<uintptr_t>(block);
    if (int st = t(&p, &m)) return st;
  }
  return 0;
}

// A copy of the object's net in the active bin, identifiers kept.
int CopyNet(int index, int* out) {
  *out = -1;
  Restore<int> uid(&JgUidDisable, 1);
  // Source and destination are the same slot, which makes this a duplication within one document.
  const int slot = JgOm->activeSlot;
  return OmCopyData(slot, index, slot, out) != 0 ? 1 : 0;
}

// A copy of each member of the group in *from, gathered into a new group in
// *to (held by owner); nothing for a group below 1.
int CopyGroup(JsObjHandle* owner, int from, int32_t JsCdCfgRec::*field) {
  if (from < 1) return 0;
  Members m(from);
  if (m.st != 0) return 1;
  for (int k = 0; k < m.count; ++k) {
    int made = -1;
    if (CopyNet(m.list[k], &made) != 0) return 1;
    JsObjHandle n{made, nullptr, 0};
    // The owner's record is looked up again after each copy, so the field address given to the
    // group call is not one from before the copy. The field must be empty on entry, or the copies
    // would join the old members; CdCfgCopy drops the destination's groups first.
    JsCdCfgRec* r = CfgRec(owner);
    if (!r || OmUpdHandle(&n) != 0) return 1;
    if (OmDocGrpAddTo(JgOm, ActiveBin(), owner, &n, &(r->*field)) != 0) return 1;
  }
  return 0;
}

// Deletes what a record field names: a group member by member, another
// object with its net; the field -1.
int DropGroup(JsObjHandle* cfg, int32_t JsCdCfgRec::*field) {
  JsCdCfgRec* r = CfgRec(cfg);
  if (!r) return 1;
  int v = r->*field;
  if (v < 1) return 0;
  // The call gets the address of a local, not of the field, so it cannot write through a record
  // pointer that the deletion made stale. The field is then reset through a newly fetched record.
  if (CdCompGrpNetDel(JgOm, ActiveBin(), &v) != 0) return 1;
  if (!(r = CfgRec(cfg))) return 1;
  r->*field = -1;
  return 0;
}
// Follows the same steps as DropGroup for a single object. Neither marks the configuration
// changed, so the caller must have touched it before.
int DropNet(JsObjHandle* cfg, int32_t JsCdCfgRec::*field) {
  JsCdCfgRec* r = CfgRec(cfg);
  if (!r) return 1;
  const int v = r->*field;
  if (v < 1) return 0;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), v) != 0) return 1;
  if (!(r = CfgRec(cfg))) return 1;
  r->*field = -1;
  return 0;
}

// The configuration leaves the group of its parent or of its part, so that
// the group's field never names a deleted first member.
int LeaveGroup(JsObjHandle* cfg, const JsCdCfgRec& c) {
  JsObjHandle parent{c.parent, nullptr, 0};
  // A parent that is no longer a configuration does not end the search: the part's own group is
  // tried next, as for a configuration without a parent.
  if (c.parent >= 1 && CfgRec(&parent)) {
    JsCdCfgRec* p = CfgTouch(&parent);
    if (!p) return 1;
    if (p->grpDerived < 1) return 0;
    return OmGrpRmFrom(&parent, cfg, &p->grpDerived) != 0 ? 1 : 0;
  }
  JsObjHandle part{c.part, nullptr, 0};
  // A part that cannot be reached has no group to leave, which counts as success.
  if (OmUpdHandle(&part) != 0 || !part.obj || part.obj->classId != kCdClsPart) return 0;
  auto* pr = static_cast<JsCdPart*>(part.obj->record);
  // The group head stored in the object must match the part's group, so a configuration outside
  // that group is not removed from it. This reads cfg->obj, so the caller must have refreshed the
  // handle.
  if (pr->idxCfgs < 1 || cfg->obj->grpHead != pr->idxCfgs) return 0;
  if (CdDocPartTouch(JgOm, ActiveBin(), 1, &part) != 0 || OmUpdHandle(&part) != 0) return 1;
  // The record is read again because the touch may have moved it, and the removal below writes to
  // its group field.
  pr = static_cast<JsCdPart*>(part.obj->record);
  return OmGrpRmFrom(&part, cfg, &pr->idxCfgs) != 0 ? 1 : 0;
}

// Deletes the objects a configuration owns through its fields.
int DropOwned(JsObjHandle* cfg) {
  using F = int32_t JsCdCfgRec::*;
  // The derived group is left out on purpose of this list: DeleteNet drops it separately, while
  // Del deletes derived configurations one at a time beforehand.
  const F groups[] = {&JsCdCfgRec::grpSupp, &JsCdCfgRec::grpDim, &JsCdCfgRec::grpVar, &JsCdCfgRec::grpThread,
                      &JsCdCfgRec::grpAlignVal};
  for (F f : groups)
    if (DropGroup(cfg, f) != 0) return 1;
  for (F f : {&JsCdCfgRec::frozenBar, &JsCdCfgRec::failList, &JsCdCfgRec::attrObj})
    if (DropNet(cfg, f) != 0) return 1;
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::Cfg {

int DeleteNet(JsObjHandle* h, JsObjMsg*) {
  // The configuration itself goes last, because its record holds the indices of everything it
  // owns.
  if (!CfgTouch(h) || DropOwned(h) != 0) return 1;
  // What is left of the derived group (members met along a cycle) goes too.
  if (DropGroup(h, &JsCdCfgRec::grpDerived) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  return OmDocNetDel(JgOm, ActiveBin(), h) != 0 ? 1 : 0;
}

}  // namespace Halvern::Tarvo::Db::Cfg

namespace {

// The derived configurations still in the group once the derived ones are
// deleted are those met again along a cycle (being deleted further up):
// they leave the group, which the deletion then does not take with it.
int KeepLeftDerived(JsObjHandle* handle) {
  JsCdCfgRec* r = CfgRec(handle);
  if (!r || r->grpDerived < 1) return 0;
  Members left(r->grpDerived);
  if (left.st != 0) return 1;
  // The touch comes after the emptiness test, so a configuration with no derived group is not
  // marked changed.
  if (!(r = CfgTouch(handle))) return 1;
  for (int k = 0; k < left.count; ++k) {
    JsObjHandle m{left.list[k], nullptr, 0};
    if (OmUpdHandle(&m) != 0) continue;
    // The record is fetched for each member because the removal may write the group field, and the
    // next round needs its current value.
    if (!(r = CfgRec(handle)) || OmGrpRmFrom(handle, &m, &r->grpDerived) != 0) return 1;
  }
  if (!(r = CfgRec(handle))) return 1;
  // With the field at -1 the record no longer names a group, so deleting the configuration cannot
  // follow it to the members just released.
  r->grpDerived = -1;
  return 0;
}

// Whether the source is derived, directly or further down, from the
// destination (whose derived group the copy deletes).
bool DerivedFrom(int source, int destination) {
  // Remembering the visited indices ends the walk when the parent links form a cycle. With 30
  // derived from 20 and 20 from 10, asking about source 30 and destination 10 steps to 20, finds
  // parent 10 and answers true.
  std::set<int> seen;
  for (int at = source; at >= 1 && !seen.count(at);) {
    seen.insert(at);
    JsObjHandle h{at, nullptr, 0};
    const JsCdCfgRec* r = CfgRec(&h);
    if (!r) return false;
    if (r->parent == destination) return true;
    at = r->parent;
  }
  return false;
}

// Works depth first: derived configurations, then the data held by the part's objects, the part
// state, the group membership and last the object. The first failure ends it, and derived
// configurations deleted by then stay deleted.
int Del(JsObjHandle* handle, std::set<int>* visited) {
  JsCdCfgRec* r = CfgRec(handle);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgDel: not a configuration");
  if (r->isDefault) {
    char name[kCdCfgNameField] = {};
    // One byte less than the buffer is copied into zeroed storage, so the name in the message is
    // terminated even if the stored field is full.
    std::memcpy(name, r->name, kCdCfgNameField - 1);
    JkErrLogFmt(JkDbErrID(), kCdCfgErrDelDefault, "", 0, static_cast<const char*>(name));
    return 1;
  }
  // Marking comes before the descent. If 12 lists 15 and 15 lists 12, deleting 12 enters 15, which
  // finds 12 already marked and skips it.
  visited->insert(handle->idx);
  // Derived configurations first; one met again along a cycle is not
  // entered twice.
  {
    Members derived(r->grpDerived);
    if (derived.st != 0) return 1;
    for (int k = 0; k < derived.count; ++k) {
      const int d = derived.list[k];
      if (visited->count(d) || d == handle->idx) continue;
      JsObjHandle dh{d, nullptr, 0};
      // The list was read before any deletion, so a member that is no longer a configuration by
      // now is passed over.
      if (!CfgRec(&dh)) continue;
      if (Del(&dh, visited) != 0) return 1;
    }
  }
  if (!(r = CfgRec(handle))) return 1;
  // The later steps need the parent, part and state indices after the record itself is gone, so
  // they use this copy.
  const JsCdCfgRec c = *r;
  JsCfgDataMsg block{kCfgDataOpDelete, c.partStateId, 0, 0, 0, {0, 0}};
  // The part's objects are told while the configuration and its part state still exist. A non-zero
  // status leaves both in place.
  if (int st = SendToPart(c.part, &block)) return st;
  if (c.partState >= 1 && CdPartStateDel(c.partState, c.part) != 0) return 1;
  if (!CfgRec(handle)) return 1;
  if (LeaveGroup(handle, c) != 0 || !CfgRec(handle)) return 1;
  if (KeepLeftDerived(handle) != 0) return 1;
  if (OmDocNetDel(JgOm, ActiveBin(), handle) != 0) return 1;
  JsObjHandle parent{c.parent, nullptr, 0};
  JsCdCfgRec* p = c.parent >= 1 ? CfgRec(&parent) : nullptr;
  // A parent that still has other derived configurations keeps its group. With 20 and 21 derived
  // from it, deleting 20 stops here, and deleting 21 goes on to reset the field to -1.
  if (p && p->grpDerived >= 1 && OmBinGrpGetFirst(ActiveBin(), p->grpDerived) >= 1) return 0;
  if (p && p->grpDerived != -1) {
    if (!(p = CfgTouch(&parent))) return 1;
    p->grpDerived = -1;
  }
  return 0;
}

}  // namespace

// Empties the destination first, then fills it from the source: history position and frozen bar,
// the data held by the part's objects, the entry groups, and last the colour. Copying a
// configuration onto itself succeeds without any change.
int CdCfgCopy(JsObjHandle* source, JsObjHandle* destination) {
  if (!source || !destination) return DbErrLog(kDbErrNullArg, "CdCfgCopy");
  if (source->idx == destination->idx) return 0;
  try {
    JsObjHandle src = *source;
    JsObjHandle dst = *destination;
    if (!CfgRec(&src) || !CfgRec(&dst)) return DbErrLog(kDbErrBadArg, "CdCfgCopy: not a configuration");
    // This must precede every write, since dropping the destination's derived group further down
    // would delete the source along with it.
    if (DerivedFrom(src.idx, dst.idx))
      return DbErrLog(kDbErrBadArg, "CdCfgCopy: the source is derived from the destination");
    const int part = CfgRec(&src)->part;
    JsObjHandle p{part, nullptr, 0};
    int active = -1;
    if (CdPartActiveCfgGet(&p, &active) != 0) return 1;
    if (!CfgTouch(&dst)) return 1;
    // The destination takes over the source's part, so the feature uids in the copied entries
    // still name the right features and must not be mapped. The old setting returns on every exit.
    Restore<int> uidMap(&JgFtrUidMapDisable, 1);
    JsCdCfgRec* d = CfgRec(&dst);
    d->part = part;
    // The mark is raised but not lowered: 0 or 1 becomes 2, and 3 stays 3.
    if (d->outdated < 2) d->outdated = 2;
    using F = int32_t JsCdCfgRec::*;
    for (F f : {&JsCdCfgRec::grpSupp, &JsCdCfgRec::grpDim, &JsCdCfgRec::grpVar})
      if (DropGroup(&dst, f) != 0) return 1;
    if (DropNet(&dst, &JsCdCfgRec::frozenBar) != 0 || DropNet(&dst, &JsCdCfgRec::failList) != 0) return 1;
    if (DropGroup(&dst, &JsCdCfgRec::grpDerived) != 0 || DropNet(&dst, &JsCdCfgRec::attrObj) != 0) return 1;
    if (DropGroup(&dst, &JsCdCfgRec::grpThread) != 0 || DropGroup(&dst, &JsCdCfgRec::grpAlignVal) != 0) return 1;
    // A copy of the source record is used from here on, because the steps below add objects and a
    // pointer into the store might not survive that.
    const JsCdCfgRec s = *CfgRec(&src);
    // For the active configuration the live part is authoritative, so its history end, frozen bar,
    // id and colour are read from the part. The stored values serve an inactive source.
    const bool srcActive = active == src.idx;
    int histEnd = s.histEnd;
    int before = s.beforeFrozen;
    int bar = -1;
    int srcId = s.partStateId;
    if (!srcActive) {
      // The bar is duplicated instead of shared because each configuration deletes its own bar; a
      // shared index would be deleted with the first of the two.
      if (s.frozenBar >= 1 && CopyNet(s.frozenBar, &bar) != 0) return 1;
    } else {
      int hist = -1;
      int last = -1;
      if (CdPartHistIdx(&p, &hist) != 0) return 1;
      if (hist >= 1 && OmGrpLast(hist, &last) != 0) return 1;
      // No history group, no last member, or a last member that is the group object itself all
      // give -1. With group 40 and last member 57 the result is 57; with last member 40 it is -1.
      histEnd = hist < 1 || last < 1 || last == hist ? -1 : last;
      before = -1;
      const int live = CdPartHasFrozenBar(&p) ? CdPartGetFrozenBar(&p) : -1;
      if (live > 0) {
        if (CopyNet(live, &bar) != 0) return 1;
        int prev = -1;
        if (OmGrpPrev(live, &prev) != 0) prev = -1;
        // A group object in front of the bar means the bar is the first member, so no feature
        // precedes it.
        before = prev < 1 || ClassOf(prev) == kCdClsGroup ? -1 : prev;
      }
      srcId = CdCfgIdGet(active);
    }
    if (!(d = CfgRec(&dst))) return 1;
    d->histEnd = histEnd;
    d->beforeFrozen = before;
    d->frozenBar = bar;
    // The block names the source and destination ids and says whether the source is active, so
    // each receiver can copy its own data for the pair.
    JsCfgDataMsg block{kCfgDataOpCopy, srcId, d->partStateId, 1, static_cast<uint8_t>(srcActive ? 1 : 0), {0, 0}};
    if (int st = SendToPart(part, &block)) return st;
    if (CopyGroup(&dst, s.grpDim, &JsCdCfgRec::grpDim) != 0 || CopyGroup(&dst, s.grpVar, &JsCdCfgRec::grpVar) != 0 ||
        CopyGroup(&dst, s.grpThread, &JsCdCfgRec::grpThread) != 0 ||
        CopyGroup(&dst, s.grpAlignVal, &JsCdCfgRec::grpAlignVal) != 0)
      return 1;
    if (!(d = CfgRec(&dst))) return 1;
    // The colour is stored in the part state, so a destination without one gets neither the colour
    // nor the flag.
    if ((s.flags & kCdCfgOwnColour) && d->partState >= 1) {
      d->flags |= kCdCfgOwnColour;
      uint8_t rgb[3] = {};
      if (srcActive) {
        JsObjGenAt g{};
        g.dir = kJsObjGenAtRead;
        if (CdObjGenAt(&p, 0, &g) != 0) return 1;
        std::memcpy(rgb, g.surf + kPartColourAt, sizeof(rgb));
      } else {
        JsObjHandle ss{s.partState, nullptr, 0};
        if (CdPartStateGetColor(&ss, rgb) != 0) return 1;
      }
      JsObjHandle ds{d->partState, nullptr, 0};
      // The first byte goes lowest: 255, 128, 0 packs to 255 + 128 * 256 = 33023.
      const uint32_t colour = uint32_t(rgb[0]) | (uint32_t(rgb[1]) << 8) | (uint32_t(rgb[2]) << 16);
      if (CdPartStateSetColor(&ds, colour) != 0) return 1;
    }
    return 0;
  } catch (...) {
    // Exceptions, such as a failed allocation in the containers used here, are turned into an
    // error status at this boundary.
    return DbErrCaught("CdCfgCopy");
  }
}

int CdCfgDel(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgDel");
  try {
    // One set serves the whole recursion, which is what lets a deeper level recognise a
    // configuration being deleted further up.
    std::set<int> visited;
    JsObjHandle h = *handle;
    return Del(&h, &visited);
  } catch (...) {
    return DbErrCaught("CdCfgDel");
  }
}

int CdCfgUnconfig(int index) {
  JsObjHandle h{index, nullptr, 0};
  JsCdCfgRec* r = CfgRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgUnconfig: not a configuration");
  try {
    // The colour flag is cleared ahead of the early return below, so a configuration whose single
    // override is its colour is handled too.
    if (r->flags & kCdCfgOwnColour) {
      if (!(r = CfgTouch(&h))) return 1;
      r->flags &= static_cast<uint8_t>(~kCdCfgOwnColour);
    }
    const JsCdCfgRec c = *r;
    // With nothing left to delete the function ends here, without a further touch and with the
    // history positions kept.
    if (c.grpSupp < 1 && c.grpDim < 1 && c.grpVar < 1 && c.frozenBar < 1 && c.failList < 1 && c.grpDerived < 1 &&
        c.grpThread < 1 && c.grpAlignVal < 1)
      return 0;
    if (!CfgTouch(&h)) return 1;
    if (DropGroup(&h, &JsCdCfgRec::grpSupp) != 0) return 1;
    // The dimensions are unmarked before the group is dropped, because the entries are what names
    // them. Missing or unsuitable dimensions are skipped without failing the call.
    if (c.grpDim >= 1) {
      Members dims(c.grpDim);
      if (dims.st != 0) return 1;
      for (int k = 0; k < dims.count; ++k) {
        JsObjHandle e{dims.list[k], nullptr, 0};
        const JsCdCfgEntryRec* er = EntryRec(&e);
        if (!er || er->type != kCfgEntryProfDim) continue;
        JsObjHandle dim{er->dimIdx, nullptr, 0};
        if (ClassOf(dim.idx) != kCdClsDim || OmUpdHandle(&dim) != 0 || (dim.obj->flags & 0x10)) continue;
        if (CdDimMarkConfigured(&dim, 0) != 0) return 1;
      }
    }
    using F = int32_t JsCdCfgRec::*;
    for (F f : {&JsCdCfgRec::grpDim, &JsCdCfgRec::grpThread, &JsCdCfgRec::grpVar})
      if (DropGroup(&h, f) != 0) return 1;
    if (DropNet(&h, &JsCdCfgRec::frozenBar) != 0 || DropNet(&h, &JsCdCfgRec::failList) != 0) return 1;
    if (DropGroup(&h, &JsCdCfgRec::grpDerived) != 0 || DropGroup(&h, &JsCdCfgRec::grpAlignVal) != 0) return 1;
    if (!(r = CfgRec(&h))) return 1;
    // These positions belonged to the overrides just removed, so they are reset last, through a
    // record fetched after the deletions.
    r->beforeFrozen = -1;
    r->histEnd = -1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgUnconfig");
  }
}

int CdCfgDataClearNull(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgDataClearNull");
  JsObjHandle h = *handle;
  JsCdCfgRec* r = CfgRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgDataClearNull: not a configuration");
  try {
    // Null entries are collected first and deleted afterwards, because deleting while listing
    // would change the groups being read. Plain indices are kept, and each gets a fresh handle
    // when its turn comes.
    std::vector<int> nulls;
    for (int g = 0; g < kEntryGroups; ++g) {
      Members m(*EntryGroups(r, g));
      if (m.st != 0) return 1;
      for (int k = 0; k < m.count; ++k) {
        JsObjHandle e{m.list[k], nullptr, 0};
        const JsCdCfgEntryRec* er = EntryRec(&e);
        if (er && er->type == kCfgEntryNull) nulls.push_back(e.idx);
      }
      // The record is refreshed before the next group field is read from it.
      if (!(r = CfgRec(&h))) return 1;
    }
    for (int idx : nulls) {
      JsObjHandle e{idx, nullptr, 0};
      if (CdCfgEntryDel(&e, &h) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgDataClearNull");
  }
}
