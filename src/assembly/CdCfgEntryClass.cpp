// The class set-up of configuration entries (class 175) and the conversion
// of entries stored by older versions: suppression entries that named their
// object by index, dimension entries that named their dimension by name.
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/CdObjHelp.h"
#include "access/CdUid.h"
#include "annot/CdDim.h"
#include "assembly/CdCfgEntry.h"
#include "assembly/CdCfgInt.h"
#include "assembly/CdAssyHnd.h"
#include "sketch/CdProfTrav.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdPartHist.h"
#include "part/CdPartTrav.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Cfg;
using namespace Halvern::Tarvo::Db::Assy;

namespace {
constexpr int kMsgObject = 193;
constexpr int kMsgUid = 545;
}  // namespace

void Halvern::Tarvo::Db::Cfg::UidLine(JsObjMsg* msg, const JsUid& u) {
  char line[160];
  // The line is bounded by its 160 bytes, so long message texts are cut, not written past the
  // buffer. A uid of 7, 0 and 12 ends the line as "= 7.0.12".
  std::snprintf(line, sizeof(line), "%s %s = %u.%u.%u\n", JkMsg(JkDbMsgID(), kMsgObject), JkMsg(JkDbMsgID(), kMsgUid),
                static_cast<unsigned>(u.id0), static_cast<unsigned>(u.id1), static_cast<unsigned>(u.seq));
  CdPrtLine(msg, line);
}

namespace {

using E = JsCdCfgEntryRec;
constexpr int kMsgClassName = 2101;  // "Configuration entry"
constexpr int kMsgSuppState = 2107;
constexpr int kMsgNumber = 1234;
constexpr int kMsgDimIdx = 177;
constexpr int kMsgThread = 1218;
constexpr int kMsgThreadDep = 1076;
constexpr int kMsgValue = 530;
constexpr int kMsgName = 68;
constexpr int kMsgTextIdx = 2105;

// Makes no check of class, size or null, unlike EntryRec. Use it in handlers run through Guarded,
// or right after a successful EntryTouch.
E* Rec(JsObjHandle* h) { return static_cast<E*>(h->obj->record); }
// The size does not depend on the object, so the handle is ignored. This handler takes an int
// pointer in place of a message and is therefore registered without Guarded.
int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdCfgEntry method 0");
  *size = kCdCfgEntrySize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy is printed, so the print calls below do not depend on the record staying where it is.
  const E e = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  char* text = nullptr;
  // A string that cannot be read is treated as absent: the dump goes on and leaves out the value
  // line.
  if (e.text >= 1 && OmBinStringInqStringPtr(ActiveBin(), e.text, &text) != 0) text = nullptr;
  switch (e.type) {
    case kCfgEntrySupp:
      UidLine(msg, e.uid);
      CdPrtInt(msg, Label(kMsgSuppState), e.suppState);
      break;
    case kCfgEntryFtrDim:
    case kCfgEntryProfDim:
    case kCfgEntryThread:
    case kCfgEntryThreadDep: {
      UidLine(msg, e.uid);
      if (e.type == kCfgEntryFtrDim) CdPrtInt(msg, Label(kMsgNumber), e.number);
      if (e.type == kCfgEntryProfDim) CdPrtIdx(msg, Label(kMsgDimIdx), e.dimIdx);
      if (text) {
        const int label = e.type == kCfgEntryThread      ? kMsgThread
                          : e.type == kCfgEntryThreadDep ? kMsgThreadDep
                                                         : kMsgValue;
        char line[512];
        // A value too long for the 512 bytes is cut in the dump; the stored string is not
        // affected.
        std::snprintf(line, sizeof(line), "%s: %s", Label(label), text);
        CdPrtLine(msg, line);
      }
      break;
    }
    case kCfgEntryVar: {
      char name[kCdCfgNameField];
      std::memcpy(name, e.name, kCdCfgNameField);
      // The terminator is forced in the copy, so a stored name that fills all 32 bytes cannot be
      // read past its end.
      name[kCdCfgNameField - 1] = 0;
      CdPrtName(msg, Label(kMsgName), name);
      CdPrtIdx(msg, Label(kMsgTextIdx), e.text);
      break;
    }
    default: break;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The indices and the uid are rewritten in place, so the object has to be marked changed before
  // the first of them is mapped.
  if (!EntryTouch(h)) return 1;
  E* e = Rec(h);
  // The results are gathered with |=, so the later references are still mapped when an earlier one
  // fails; the failure is reported once at the end.
  int st = OmIdxMap1(&e->text);
  // A uid with a sequence number below 1 counts as not set and is left alone, as in
  // CdCfgEntrySuppValidate.
  if (JgFtrUidMapDisable == 0 && e->uid.seq >= 1) st |= OmUidMap(&e->uid);
  // The dimension index has a meaning for profile dimensions alone; in other entries the field is
  // not an object reference.
  if (e->type == kCfgEntryProfDim) st |= OmIdxMap1(&e->dimIdx);
  if (st != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const E e = *Rec(h);
  // The text field of an older suppression entry names the suppressed object, and
  // CdCfgEntrySuppValidate may turn such an entry null with the index still in place. Passing the
  // message on would reach an object the entry does not own.
  if (e.type == kCfgEntrySupp || e.type == kCfgEntryNull || e.type == kCfgEntryDimName || e.text < 1) return 0;
  return OmNetMsgIdx(e.text, msg) != 0 ? 1 : 0;
}

// Message 22: the value string goes with the entry.
int DeleteWithText(JsObjHandle* h, JsObjMsg*) {
  // For a suppression entry the field may name the suppressed object itself, which must outlive
  // the entry.
  const int text = Rec(h)->type == kCfgEntrySupp ? -1 : Rec(h)->text;
  // The class test covers null entries that were suppression entries before: their index may still
  // name a history object, and anything but a string is left in place.
  if (text >= 1 && ClassOf(text) == kOmClassString && OmDocNetDelIdx(JgOm, ActiveBin(), text) != 0) return 1;
  // The handle is refreshed because another object of the bin has just been deleted.
  if (OmUpdHandle(h) != 0) return 1;
  return OmDocNetDel(JgOm, ActiveBin(), h) != 0 ? 1 : 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  // The handler is a template argument, so each instance is a plain function that can be
  // registered, and all of them pass the same record size and error name to GuardedRun.
  return GuardedRun(h, msg, kCdCfgEntrySize, "CdCfgEntry handler", F);
}

// Returning 0 accepts the record unchanged; there is one revision, so no fields need filling in.
int ReviseNone(intptr_t, JsOmObj*) { return 0; }

// The value of the trailing decimal digits of a name of at most 32 bytes:
// 0 when there are none; a value beyond the int range stays at its largest.
int TrailingNumber(const char* name) {
  // Scans back from the end over the digits, then reads them forwards: "D12" gives 12, "D1x" gives
  // 0 and "9999999999" gives INT_MAX.
  const int n = static_cast<int>(strnlen(name, kCdCfgNameField));
  int start = n;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  // Wider than int so that the step past INT_MAX can be computed and noticed: v is at most INT_MAX
  // before each multiplication by ten.
  long long v = 0;
  for (int k = start; k < n; ++k) {
    v = v * 10 + (name[k] - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

// A name search over dimensions: the first dimension (class 77) whose name
// is the entry's, sketches entered through their dimensions.
struct DimFind {
  char name[kCdCfgNameField];  // the name looked for, NUL-terminated
  int found;                   // the dimension, -1 none
};

bool NameIs(JsObjHandle* h, const char* want) {
  JsOmName name{};
  CdObjInqName(h, &name);
  const char* text = OmNameGet(&name);
  // When the object yields no name, the one kept for its index in the bin is tried. If that is
  // missing too, the name counts as empty.
  if ((!text || !*text) && OmUpdHandle(h) == 0) text = OmNameGet(h->obj->bin, h->idx);
  const bool same = std::strcmp(text ? text : "", want) == 0;
  // Freed only after the comparison, because text may point into this name.
  OmNameDel(&name);
  return same;
}

int DimFindCb(JsObjHandle* h, JsObjMsg* msg) {
  // The same DimFind serves the part traversal and the nested sketch traversal, so a hit inside a
  // sketch is visible to both.
  auto* f = reinterpret_cast<DimFind*>(msg->arg1);
  JsObjHandle o = *h;
  if (OmUpdHandle(&o) != 0 || !o.obj) return 0;
  if (o.obj->classId == kCdClsDim) {
    if (!NameIs(&o, f->name)) return 0;
    f->found = o.idx;
    return kOmTravStop;
  }
  if (o.obj->classId != kCdClsSketch) return 0;
  // The message is passed on as it is, so its arg2 leads back to this callback for the sketch's
  // own dimensions.
  const int st = CdProfTravDim(&o, msg);
  // A stop is passed outwards when a dimension was found. A stop without a find ends this sketch
  // alone and becomes 0, so the search goes on with the next object; other codes are handed on as
  // failures.
  return f->found >= 1 ? kOmTravStop : (st == kOmTravStop ? 0 : st);
}

int FindDimByName(JsObjHandle* part, const char* name, int* found) {
  *found = -1;
  DimFind f{};
  std::memcpy(f.name, name, kCdCfgNameField);
  f.name[kCdCfgNameField - 1] = 0;
  f.found = -1;
  // The history is searched first and the replay list only when it held no match, so a dimension
  // in the history wins over one of the same name in the replay list. Each pass gets a fresh
  // message and handle.
  for (auto trav : {CdPartTravHist, CdPartTravReplay}) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&f);
    m.arg2 = reinterpret_cast<uintptr_t>(&DimFindCb);
    JsObjHandle p = *part;
    const int st = trav(&p, &m);
    // Tested before the status, since a successful search ends with a non-zero stop code.
    if (f.found >= 1) break;
    if (st != 0 && st != kOmTravStop) return 1;
  }
  *found = f.found;
  return 0;
}

}  // namespace

int CdCfgEntrySuppValidate(JsObjHandle* entry) {
  if (!entry) return DbErrLog(kDbErrNullArg, "CdCfgEntrySuppValidate");
  JsObjHandle h = *entry;
  const E* r = EntryRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgEntrySuppValidate: not a configuration entry");
  // An entry that already has a uid is left alone, so running the conversion again changes
  // nothing.
  if (r->type != kCfgEntrySupp || r->uid.seq >= 1) return 0;
  const int named = r->text;
  E* w = EntryTouch(&h);
  if (!w) return 1;
  JsUid uid{};
  // The index stored in the text field is turned into the uid of the object it names. The record
  // is fetched again afterwards before it is written.
  if (named >= 1 && CdObjUidIdx(named, &uid) == 0) {
    if (!(w = EntryRec(&h))) return 1;
    w->uid = uid;
    return 0;
  }
  if (!(w = EntryRec(&h))) return 1;
  w->type = kCfgEntryNull;
  return 0;
}

int CdCfgEntryDimConvert(JsObjHandle* entry, JsObjHandle* part) {
  if (!entry || !part) return DbErrLog(kDbErrNullArg, "CdCfgEntryDimConvert");
  try {
    JsObjHandle h = *entry;
    const E* r = EntryRec(&h);
    if (!r) return DbErrLog(kDbErrBadArg, "CdCfgEntryDimConvert: not a configuration entry");
    if (r->type != kCfgEntryDimName) return 0;
    if (!EntryTouch(&h)) return 1;
    const E e = *Rec(&h);
    char name[kCdCfgNameField];
    std::memcpy(name, e.name, kCdCfgNameField);
    name[kCdCfgNameField - 1] = 0;
    JsObjHandle p = *part;
    // Two kinds of older entry are told apart here: with a uid, the feature is known and the name
    // gives the dimension number; without one, the name is all there is and the part is searched
    // for it.
    if (!JkIdNull(&e.uid)) {
      const int number = TrailingNumber(name);
      E* w = EntryRec(&h);
      if (!w) return 1;
      w->number = static_cast<uint8_t>(number > 255 ? 255 : number);
      if (number <= 0) return 0;
      JsObjHandle ftr{-1, nullptr, 0};
      // The type is changed only once the feature has been found in the part's history.
      if (CdPartHistFindUid(&p, &e.uid, &ftr) != 1 || ftr.idx < 1) return 0;
      if (!(w = EntryRec(&h))) return 1;
      w->type = kCfgEntryFtrDim;
      JsObjHandle pp = *part;
      const int dim = CdPartFtrDimGet(&pp, ftr.idx, number, nullptr);
      // A dimension that cannot be found is no failure: the entry stays converted, and just the
      // mark on the dimension is left out.
      if (dim >= 1) {
        JsObjHandle d{dim, nullptr, 0};
        if (CdDimMarkConfigured(&d, 1) != 0) return 1;
      }
      return 0;
    }
    int dim = -1;
    if (FindDimByName(&p, name, &dim) != 0) return 1;
    if (dim >= 1) {
      int parent = -1;
      JsUid uid{};
      // Without a usable parent the uid is zeroed and the entry is still converted, since profile
      // dimensions are located by their index alone.
      if (CdObjGetParIdx(dim, &parent) != 0 || parent < 1 || CdObjUidIdx(parent, &uid) != 0) uid = JsUid{0, 0, 0};
      E* w = EntryRec(&h);
      if (!w) return 1;
      w->type = kCfgEntryProfDim;
      w->dimIdx = dim;
      w->uid = uid;
      return 0;
    }
    E* w = EntryRec(&h);
    if (!w) return 1;
    w->type = kCfgEntryNull;
    // Uses the text index copied before the conversion; the record is fetched again after the
    // deletion so that -1 goes into the current one.
    if (e.text >= 1) {
      if (OmDocNetDelIdx(JgOm, ActiveBin(), e.text) != 0) return 1;
      if (!(w = EntryRec(&h))) return 1;
      w->text = -1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgEntryDimConvert");
  }
}

void CdCfgEntryClassSetup() {
  constexpr int c = kCdCfgEntryClass;
  // Revision and size come from the same constants that CdCfgEntryCreate puts into new objects, so
  // the two must change together, along with a revise handler that does real work.
  OmReviseSet(c, ReviseNone, kCdCfgEntryRevision, kCdCfgEntrySize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>);
  OmMethodSet(c, kOmMethodDelete, Guarded<DeleteWithText>);
}
