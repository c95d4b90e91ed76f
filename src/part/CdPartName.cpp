// The automatic names of new objects in a part and the counters behind
// them, with the saved copy of the counters a command restores when it
// backs out.
#include "part/CdPartName.h"

#include <cstring>

#include "access/CdObjHelp.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmName.h"
#include "part/CdPart.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "settings/DbObjNames.h"

int JgCdCustomSubFtr = 0;

namespace {

using namespace Halvern::Tarvo::Db::PartState;

constexpr int kBlock0 = kCdPartCntBlock1;                     // counters of the first block
constexpr int kBlock1 = kCdPartCntBlock2 - kCdPartCntBlock1;  // of the second
constexpr int kBlock2 = kCdPartCounters - kCdPartCntBlock2;   // of the third
static_assert(kBlock0 == 120 && kBlock1 == 80 && kBlock2 == 100, "the three blocks of name counters");

// The counter of kind (0 to 299) in the record.
int32_t* Counter(JsCdPart* r, int kind) {
  if (kind < kCdPartCntBlock1) return &r->nameCounters0[kind];
  if (kind < kCdPartCntBlock2) return &r->nameCounters1[kind - kCdPartCntBlock1];
  return &r->nameCounters2[kind - kCdPartCntBlock2];
}

// The copy CdPartNameCnt(0) saves: which part it is of, its modification
// count and its counters.
struct SavedCounters {
  bool valid = false;     // a save was made
  int32_t binId = -1;     // the bin of the part saved
  int32_t part = -1;      // the part's index in it
  int32_t nChanges = 0;   // its modification count
  int32_t c0[kBlock0]{};  // its counters, block by block
  int32_t c1[kBlock1]{};
  int32_t c2[kBlock2]{};
};
SavedCounters gSaved;

bool SameCounters(const JsCdPart* r, const SavedCounters& s) {
  return r->nChanges == s.nChanges && std::memcmp(r->nameCounters0, s.c0, sizeof s.c0) == 0 &&
         std::memcmp(r->nameCounters1, s.c1, sizeof s.c1) == 0 && std::memcmp(r->nameCounters2, s.c2, sizeof s.c2) == 0;
}

}  // namespace

int CdPartObjName(JsObjHandle* part, int kind, int* counter, char* name) {
  return CdPartObjName2(0, part, kind, counter, name);
}

int CdPartObjName2(int skip, JsObjHandle* part, int kind, int* counter, char* name) {
  try {
    if (counter) *counter = 0;
    if (name) name[0] = '\0';
    if (!counter && !name) return 0;
    // A kind outside the table would index before or past the counters.
    if (kind < 0 || kind >= kCdPartCounters) return DbErrLog(kDbErrBadArg, "CdPartObjName2: object kind");
    if (skip == 0) {
      char ftr[kOmNameCap] = {};
      if (CdTargFtrName3(ftr) != 0) return 1;
      if (ftr[0] != '\0') {
        if (name) JkStrCpy(name, ftr, kCdPartObjNameMax);
        return 0;
      }
    }
    // The counters are the part's own: a state names its owner's.
    JsObjBin* bin = ActiveBin();
    Loaded l;
    if (!RecErr(bin, part) || Load(part, &l, true) != 0) return 1;
    JsCdPart* r = l.p;
    if (JgCustomFtrIdx > 0) {
      if (name) JkSprintf(name, kCdPartObjNameMax, "C%d.%d", JgCustomFtrIdx, JgCdCustomSubFtr);
      if (counter) *counter = JgCdCustomSubFtr;
      return 0;
    }
    const int number = *Counter(r, kind);
    if (!JgCdDisableNameInc) {
      if (CdDocPartTouch(JgOm, bin, 1, &l.part) != 0) return 1;
      ++*Counter(static_cast<JsCdPart*>(l.part.obj->record), kind);
    }
    if (counter) *counter = number;
    if (name) JkSprintf(name, kCdPartObjNameMax, "%s%d", JgCdObjName[kind], number);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartObjName2");
  }
}

int CdPartNameCnt(int restore) {
  try {
    if (!CdTargIsPart() || !JgOm) return 0;
    JsObjBin* bin = JgOm->bins[kCdTargSlot];
    JsObjHandle h{CdTargIdx(), nullptr, 0};
    JsCdPart* r = RecErr(bin, &h);
    if (!r) return 1;
    if (restore == 0) {
      gSaved.valid = true;
      gSaved.binId = bin->id;
      gSaved.part = h.idx;
      gSaved.nChanges = r->nChanges;
      std::memcpy(gSaved.c0, r->nameCounters0, sizeof gSaved.c0);
      std::memcpy(gSaved.c1, r->nameCounters1, sizeof gSaved.c1);
      std::memcpy(gSaved.c2, r->nameCounters2, sizeof gSaved.c2);
      return 0;
    }
    // Only the part saved takes its copy back: without a save, or with
    // another part as target, nothing is written.
    if (!gSaved.valid || gSaved.binId != bin->id || gSaved.part != h.idx) return 0;
    if (SameCounters(r, gSaved)) return 0;
    if (CdDocPartTouch(JgOm, bin, 1, &h) != 0) return 1;
    r = static_cast<JsCdPart*>(h.obj->record);
    r->nChanges = gSaved.nChanges;
    std::memcpy(r->nameCounters0, gSaved.c0, sizeof gSaved.c0);
    std::memcpy(r->nameCounters1, gSaved.c1, sizeof gSaved.c1);
    std::memcpy(r->nameCounters2, gSaved.c2, sizeof gSaved.c2);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartNameCnt");
  }
}
