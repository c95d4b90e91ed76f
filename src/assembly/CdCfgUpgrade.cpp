// The configuration steps of the part upgrade: the check of each
// configuration of a part stored before version 23 (part states, old
// entries, the history end) and the per-configuration states of a part
// stored before version 25.
#include <cstring>

#include "feature/CdCfgKeyItem.h"
#include "access/CdErr.h"
#include "assembly/CdCfg.h"
#include "assembly/CdCfgInt.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdVar.h"
#include "part/CdPart.h"
#include "part/CdPartHist.h"
#include "part/CdPartState.h"
#include "part/CdPartUpdSlots.h"
#include "pick/CdObjFindName.h"

using namespace Halvern::Tarvo::Db::Cfg;

namespace {

// The normalised history end of a configuration.
int HistEnd(JsObjHandle* part, int end) {
  // Steps the stored end back by one object, with -1 for no end. In a history of 50, 51, 52 a
  // stored end of 52 gives 51. The handle is copied anew before each call so that a call which
  // moves it does not affect the next.
  int last = -1;
  JsObjHandle p = *part;
  if (CdPartHistLastIdx(&p, &last) != 0) last = -1;
  p = *part;
  // An end that is unset or no longer in the history falls back to the last history object.
  if (end < 1 || !CdPartHistObjExist(&p, end)) return last;
  int replay = -1;
  p = *part;
  if (CdPartReplayIdx(&p, &replay) != 0) replay = -1;
  // A group object is not a usable end. The replay list's group stands for the whole history and
  // gives its last object, while another group gives -1.
  if (ClassOf(end) == kCdClsGroup) return end == replay ? last : -1;
  int prev = -1;
  if (OmGrpPrev(end, &prev) != 0 || prev < 1) return -1;
  // An ordinary predecessor is the answer. If it is a group object, the stored end was first in
  // its list, and the same replay rule applies.
  if (ClassOf(prev) != kCdClsGroup) return prev;
  return prev == replay ? last : -1;
}

// Logs the entry as unreadable and lets the caller go on to the next, so one bad entry does not
// stop the upgrade.
int RaiseUnreadable(JsObjHandle* cfg) {
  JkErrLogFmt(JkDbErrID(), kCdCfgErrEntryRead, "", 0, cfg->idx);
  return 0;
}

}  // namespace

int CdCfgUpgradeCheck(JsObjHandle* part, JsObjHandle* cfg, int* verdict) {
  if (!part || !cfg || !verdict) return DbErrLog(kDbErrNullArg, "CdCfgUpgradeCheck");
  *verdict = kCdCfgCheckValid;
  try {
    JsObjHandle c = *cfg;
    JsCdCfgRec* r = CfgRec(&c);
    if (!r) return 0;
    JsObjHandle p = *part;
    // The comparison below needs the origin part, since that is the index the configuration's
    // record is checked against.
    if (CdPartGotoOrigin(&p) > 0 || OmUpdHandle(&p) != 0) return 1;
    if (r->part != p.idx) {
      *verdict = kCdCfgCheckInvalid;
      return 0;
    }
    if (r->isDefault) {
      JsObjHandle pp = p;
      // A part has one default: a configuration flagged as default that is not the one found for
      // the part is judged invalid and is not converted further.
      const int first = CdCfgPartDefault(&pp);
      *verdict = first == c.idx ? kCdCfgCheckDefault : kCdCfgCheckInvalid;
      if (*verdict == kCdCfgCheckInvalid) return 0;
    }
    // A missing part state is made before the entries are converted. The default's is prepared
    // through the part, any other gets a new one.
    if (r->partState < 1) {
      if (r->isDefault) {
        JsObjHandle pp = p;
        if (CdPartDefCfgStatePrep(&pp) != 0) return 1;
      } else {
        if (!CfgTouch(&c)) return 1;
        JsObjHandle state{-1, nullptr, 0};
        JsObjHandle pp = p;
        if (CdPartMakePartState(&pp, &state) != 0) return 1;
        // The link is stored on both sides. If either half fails, the new state is deleted so that
        // it does not remain without its configuration.
        if (CdPartStateSetCfg(&state, c.idx) != 0 || CdCfgPartStateSet(&c, state.idx) != 0) {
          CdPartStateDel(state.idx, p.idx);
          return 1;
        }
      }
    }
    // The record is fetched again here and after each entry loop, because the calls in between may
    // have moved it.
    if (!(r = CfgRec(&c))) return 1;
    {
      Members supp(r->grpSupp);
      if (supp.st != 0) return 1;
      for (int k = 0; k < supp.count; ++k) {
        JsObjHandle e{supp.list[k], nullptr, 0};
        if (EntryRec(&e) && CdCfgEntrySuppValidate(&e) != 0) return 1;
      }
    }
    if (!(r = CfgRec(&c))) return 1;
    {
      Members dims(r->grpDim);
      if (dims.st != 0) return 1;
      for (int k = 0; k < dims.count; ++k) {
        JsObjHandle e{dims.list[k], nullptr, 0};
        JsObjHandle pp = p;
        if (EntryRec(&e) && CdCfgEntryDimConvert(&e, &pp) != 0) return 1;
      }
    }
    if (!(r = CfgRec(&c))) return 1;
    const int end = HistEnd(&p, r->histEnd);
    // Only this last step uses the end, so its status becomes the result while the verdict set
    // above stands.
    return CdCfgUpdateHistEnd(&c, end);
  } catch (...) {
    return DbErrCaught("CdCfgUpgradeCheck");
  }
}

int CdCfgUpgradeStates(JsObjHandle* cfg) {
  if (!cfg) return DbErrLog(kDbErrNullArg, "CdCfgUpgradeStates");
  try {
    JsObjHandle c = *cfg;
    JsCdCfgRec* r = CfgRec(&c);
    if (!r) return DbErrLog(kDbErrBadArg, "CdCfgUpgradeStates: not a configuration");
    if (!(r = CfgTouch(&c))) return 1;
    const int id = r->partState >= 1 ? CdPartStateIdInq(r->partState) : 0;
    r = CfgRec(&c);
    // A missing part state or a failed query both leave 0 as the id.
    r->partStateId = id > 0 ? id : 0;
    const JsCdCfgRec now = *r;
    JsObjHandle part{now.part, nullptr, 0};
    {
      Members supp(now.grpSupp);
      if (supp.st != 0) return 1;
      for (int k = 0; k < supp.count; ++k) {
        JsObjHandle e{supp.list[k], nullptr, 0};
        JsUid uid{};
        int state = 0;
        if (CdCfgEntryType(&e) != kCfgEntrySupp) continue;
        if (CdCfgEntryInqSuppState(&e, &uid, &state) != 0) {
          RaiseUnreadable(&c);
          continue;
        }
        // States other than 1 are not passed on to the object.
        if (state != 1) continue;
        JsObjHandle obj{-1, nullptr, 0};
        JsObjHandle p = part;
        // An entry whose feature is no longer in the history is skipped; it is not an error.
        if (CdPartHistFindUid(&p, &uid, &obj) != 1 || obj.idx < 1) continue;
        if (CdObjCfgSuppStateSet(obj.idx, now.partStateId, 1, 1, 0) != 0) return 1;
      }
    }
    {
      Members vars(now.grpVar);
      if (vars.st != 0) return 1;
      for (int k = 0; k < vars.count; ++k) {
        JsObjHandle e{vars.list[k], nullptr, 0};
        if (CdCfgEntryType(&e) != kCfgEntryVar) continue;
        const char* name = nullptr;
        const char* text = nullptr;
        if (CdCfgEntryInqVar(&e, &name, &text) != 0 || !name) {
          RaiseUnreadable(&c);
          continue;
        }
        JsObjHandle var{-1, nullptr, 0};
        JsObjHandle p = part;
        if (CdObjFindName(&p, name, &var) != 0 || var.idx < 1) continue;
        // A variable without stored text gets an empty string, so the call does not receive a null
        // pointer.
        if (CdEqConfigDataSet(&var, now.partStateId, 1, text ? text : "") != 0) return 1;
      }
    }
    // The active configuration gets no outdated mark. The others receive 2, the level CdCfgCopy
    // also sets on its destination.
    if (CdCfgIsActive(&c)) return 0;
    return OutdatedWrite(&c, 2);
  } catch (...) {
    return DbErrCaught("CdCfgUpgradeStates");
  }
}
