// Configuration entries (class 175): making, finding, storing, reading and
// deleting the overrides of a configuration, and the inquiries by type.
#include "assembly/CdCfgEntry.h"

#include <cstring>

#include "assembly/CdCfg.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db::Cfg;

namespace {

using E = JsCdCfgEntryRec;
// Passed to OmDocStringCreate by both places that make a value string, CdCfgEntryCreate and
// CdCfgEntryUpd, so the two make strings of the same kind.
constexpr int kStringKind = 0;  // the value strings are plain strings

// Two uids are equal when both ids and the sequence number agree; Matches relies on this for the
// types that are looked up by uid.
bool SameUid(const JsUid& a, const JsUid& b) { return a.id0 == b.id0 && a.id1 == b.id1 && a.seq == b.seq; }

// Whether the type keeps its value as a string object.
bool HasText(int type) {
  // Suppression entries are left out because their value is the state byte, and null and older
  // by-name entries because they are not made or updated here. A type added to this list gets its
  // string from CdCfgEntryCreate and becomes updatable and readable through CdCfgEntryUpd and
  // CdCfgEntryGet.
  return type == kCfgEntryFtrDim || type == kCfgEntryProfDim || type == kCfgEntryVar || type == kCfgEntryThread ||
         type == kCfgEntryThreadDep || type == kCfgEntryAlignVal;
}

// The name field: at most 31 characters and a NUL.
void NameCopy(char* field, const char* text) {
  // The whole field is cleared first because Matches compares all 32 bytes: "abc" must be followed
  // by 29 zero bytes, or two equal names could differ behind their NUL. A null text gives an empty
  // name.
  std::memset(field, 0, kCdCfgNameField);
  if (text) std::memcpy(field, text, strnlen(text, kCdCfgNameField - 1));
}

// The text of the entry's string object, null when it has none.
const char* StoredText(const E& e) {
  // An index below 1 names no object, so both the -1 of suppression entries and a 0 mean no text.
  // The pointer returned belongs to the string object and must not be freed by the caller.
  if (e.text < 1) return nullptr;
  char* text = nullptr;
  if (OmBinStringInqStringPtr(ActiveBin(), e.text, &text) != 0) return nullptr;
  return text;
}

// Finds the entry of a locate.
struct Find {
  // Borrowed from the caller of CdCfgLocateEntry for the length of one traversal.
  const JsCfgEntryData* data;  // what is looked for
  int found;                   // the entry, -1 none
};

bool Matches(const E& e, const JsCfgEntryData& d) {
  // The type is compared first because a group can hold several types: thread and thread-dependent
  // entries share one, and may carry the same feature uid.
  if (e.type != d.type) return false;
  switch (d.type) {
    case kCfgEntrySupp:
    case kCfgEntryThread:
    case kCfgEntryThreadDep: return SameUid(e.uid, d.uid);
    case kCfgEntryFtrDim:
    // The number is cut to its low byte, as CdCfgEntryCreate does when storing it, so a number of
    // 258 is stored as 2 and found again as 2.
    case kCfgEntryAlignVal: return SameUid(e.uid, d.uid) && e.number == static_cast<uint8_t>(d.number);
    // The parent's uid is not compared; the dimension index alone identifies the entry.
    case kCfgEntryProfDim: return e.dimIdx == d.dimIdx;
    case kCfgEntryVar: {
      char want[kCdCfgNameField];
      // The wanted name goes through the same cut and padding as the stored one, so a name longer
      // than 31 characters still finds the entry that was made from it.
      NameCopy(want, d.name);
      return std::memcmp(e.name, want, kCdCfgNameField) == 0;
    }
    default: return false;
  }
}

// Called for the members of the group, with the Find passed in arg1. Returning 0 goes on to the
// next member, also past one that is not a readable entry; kOmTravStop ends the traversal at the
// first match.
int FindCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* f = reinterpret_cast<Find*>(msg->arg1);
  JsObjHandle e = *h;
  const E* r = EntryRec(&e);
  if (!r || !Matches(*r, *f->data)) return 0;
  f->found = e.idx;
  return kOmTravStop;
}

// The group field of the entry's configuration whose first member heads the
// ring the entry is in; null when none does.
int32_t* OwningGroup(JsCdCfgRec* c, JsObjHandle* entry) {
  // The entry's object knows the first member of its ring, and a group field of the configuration
  // holds that same index. If the entry's head is 40 and grpVar holds 40, the address of grpVar is
  // returned. The address points into the record, so it must be worked out again after the
  // configuration is touched.
  const int head = entry->obj->grpHead;
  if (head < 1) return nullptr;
  for (int k = 0; k < kEntryGroups; ++k)
    if (*EntryGroups(c, k) == head) return EntryGroups(c, k);
  return nullptr;
}

}  // namespace

// Builds the record on the stack, makes the value string where the type has one, then adds the
// object. The entry is in no group afterwards; CdCfgCustomUpdate links it.
int CdCfgEntryCreate(JsCfgEntryData* data, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfgEntryCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!data) return DbErrLog(kDbErrNullArg, "CdCfgEntryCreate");
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdCfgEntryCreate: no document");
  try {
    // Set early and taken back on each failure below, so that a caller sees 1 only when the entry
    // was really added.
    data->changed = 1;
    E r{};
    r.type = static_cast<int8_t>(data->type);
    switch (data->type) {
      case kCfgEntrySupp:
        r.suppState = static_cast<uint8_t>(data->suppState);
        r.uid = data->uid;
        // Suppression entries own no string; -1 keeps the text field from being taken for an
        // object index.
        r.text = -1;
        break;
      case kCfgEntryFtrDim:
      case kCfgEntryAlignVal:
        r.uid = data->uid;
        r.number = static_cast<uint8_t>(data->number);
        break;
      case kCfgEntryProfDim:
        r.uid = data->uid;
        r.dimIdx = data->dimIdx;
        break;
      case kCfgEntryVar: NameCopy(r.name, data->name); break;
      case kCfgEntryThread:
      case kCfgEntryThreadDep: r.uid = data->uid; break;
      default: data->changed = 0; return DbErrLog(kDbErrBadArg, "CdCfgEntryCreate: an entry type not listed");
    }
    if (HasText(data->type)) {
      int str = -1;
      // A null text is stored as an empty string, so a new entry of a text type has a string
      // object from the start.
      if (OmDocStringCreate(JgOm, ActiveBin(), data->text ? data->text : "", kStringKind, &str) != 0) {
        data->changed = 0;
        return 1;
      }
      r.text = str;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdCfgEntrySize;
    head.classWord = OmClassWord(kCdCfgEntryClass, kCdCfgEntryRevision);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
      *out = JsObjHandle{-1, nullptr, 0};
      data->changed = 0;
      // The string already exists in the document when the add fails, and no entry names it, so it
      // is deleted here.
      if (r.text >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.text);
      return 1;
    }
    return 0;
  } catch (...) {
    data->changed = 0;
    return DbErrCaught("CdCfgEntryCreate");
  }
}

int CdCfgLocateEntry(JsObjHandle* cfg, JsCfgEntryData* data, int* entry) {
  if (!entry) return DbErrLog(kDbErrNullArg, "CdCfgLocateEntry");
  *entry = -1;
  if (!cfg || !data) return DbErrLog(kDbErrNullArg, "CdCfgLocateEntry");
  JsObjHandle c = *cfg;
  JsCdCfgRec* r = CfgRec(&c);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgLocateEntry: not a configuration");
  // By-name entries would have passed the group test below, since they belong to the dimension
  // group; they are answered as not found, without an error.
  if (data->type == kCfgEntryDimName) return 0;  // older data only: never looked for
  const int32_t* group = GroupOfType(r, data->type);
  if (!group || *group < 1) return 0;
  Find f{data, -1};
  JsObjMsg m;
  // The traversal message carries the search state in arg1 and the callback in arg2, as FindCb
  // expects.
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&f);
  m.arg2 = reinterpret_cast<uintptr_t>(&FindCb);
  const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), *group, &m);
  // The stop code is what a successful search returns, so it must not be taken for a failure.
  if (st != 0 && st != kOmTravStop) return 1;
  *entry = f.found;
  return 0;
}

int CdCfgCustomUpdate(JsObjHandle* cfg, JsCfgEntryData* data) {
  if (!cfg || !data) return DbErrLog(kDbErrNullArg, "CdCfgCustomUpdate");
  try {
    JsObjHandle c = *cfg;
    JsCdCfgRec* r = CfgRec(&c);
    if (!r) return DbErrLog(kDbErrBadArg, "CdCfgCustomUpdate: not a configuration");
    // Checked before the search because CdCfgLocateEntry returns 0 for these types, which would
    // otherwise look like an entry that has yet to be made.
    if (!GroupOfType(r, data->type) || data->type == kCfgEntryDimName)
      return DbErrLog(kDbErrBadArg, "CdCfgCustomUpdate: an entry type without a group");
    int found = -1;
    if (CdCfgLocateEntry(&c, data, &found) != 0) return 1;
    if (found >= 1) {
      JsObjHandle e{found, nullptr, 0};
      if (CdCfgEntryUpd(&e, data) != 0) return 1;
      // An update that stored the same value leaves changed at 0, and the configuration is then
      // not marked outdated.
      return data->changed ? OutdatedWrite(&c, 1) : 0;
    }
    data->changed = 0;
    // Not suppressed is the state of an object without an entry, so nothing needs storing. The low
    // byte decides, as it does in the record: 256 counts as 0.
    if (data->type == kCfgEntrySupp && static_cast<uint8_t>(data->suppState) == 0) return 0;
    JsObjHandle made{-1, nullptr, 0};
    if (CdCfgEntryCreate(data, &made) != 0) return 1;
    // The order matters: the touch yields the current configuration record, the new entry's handle
    // is refreshed after it, and the group field is then taken from that record, not from the
    // pointer held before the entry was made.
    if (!(r = CfgTouch(&c)) || OmUpdHandle(&made) != 0 ||
        OmDocGrpAddTo(JgOm, ActiveBin(), &c, &made, GroupOfType(r, data->type)) != 0) {
      // The new entry did not reach a group, so nothing would lead to it; it is deleted to leave
      // the configuration without a stray object.
      if (OmUpdHandle(&made) == 0) OmDocNetDel(JgOm, ActiveBin(), &made);
      data->changed = 0;
      return 1;
    }
    data->changed = 1;
    return OutdatedWrite(&c, 1);
  } catch (...) {
    return DbErrCaught("CdCfgCustomUpdate");
  }
}

int CdCfgEntryUpd(JsObjHandle* entry, JsCfgEntryData* data) {
  if (!entry || !data) return DbErrLog(kDbErrNullArg, "CdCfgEntryUpd");
  try {
    JsObjHandle h = *entry;
    const E* r = EntryRec(&h);
    if (!r) return DbErrLog(kDbErrBadArg, "CdCfgEntryUpd: not a configuration entry");
    if (r->type != data->type) return DbErrLog(kDbErrBadArg, "CdCfgEntryUpd: the types differ");
    data->changed = 0;
    // A copy of the old values, so that the comparisons below do not depend on the record pointer
    // once the object has been touched or a string deleted.
    const E e = *r;
    if (e.type == kCfgEntrySupp) {
      const auto state = static_cast<uint8_t>(data->suppState);
      if (state == e.suppState) return 0;
      E* w = EntryTouch(&h);
      if (!w) return 1;
      w->suppState = state;
      // The entry is made null instead of being deleted, so it stays a member of its group and the
      // ring is not altered here.
      if (state == 0) w->type = kCfgEntryNull;
      data->changed = 1;
      return 0;
    }
    if (!HasText(e.type)) return 0;
    const char* text = data->text;
    if (!text || !*text) {
      E* w = EntryTouch(&h);
      if (!w) return 1;
      // Type first, then the string, then the text field: the record is fetched again after the
      // deletion, and -1 keeps it from naming an object that is gone.
      w->type = kCfgEntryNull;
      if (e.text >= 1) {
        if (OmDocNetDelIdx(JgOm, ActiveBin(), e.text) != 0) return 1;
        if (!(w = EntryRec(&h))) return 1;
        w->text = -1;
      }
      data->changed = 1;
      return 0;
    }
    if (e.text >= 1) {
      const char* stored = StoredText(e);
      if (!stored) return DbErrLog(kDbErrBadArg, "CdCfgEntryUpd: the value text cannot be read");
      if (std::strcmp(stored, text) == 0) return 0;
      // The contents are replaced within the same string object, so the index in the entry stays
      // valid and the entry record is not written.
      if (OmDocStringMod(JgOm, ActiveBin(), e.text, text) != 0) return 1;
      data->changed = 1;
      return 0;
    }
    if (e.type == kCfgEntryVar) return 0;
    // The entry is touched before the string is made, so a refused touch cannot leave a string
    // that no entry names.
    if (!EntryTouch(&h)) return 1;
    int str = -1;
    if (OmDocStringCreate(JgOm, ActiveBin(), text, kStringKind, &str) != 0) return 1;
    // Fetched again because making the string adds an object to the bin; the new index is written
    // through the current record.
    E* w = EntryRec(&h);
    if (!w) return 1;
    w->text = str;
    data->changed = 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgEntryUpd");
  }
}

int CdCfgEntryGet(JsObjHandle* entry, JsCfgEntryData* data) {
  if (!entry || !data) return DbErrLog(kDbErrNullArg, "CdCfgEntryGet");
  JsObjHandle h = *entry;
  if (OmUpdHandleErr(&h) != 0) return 1;
  const E* r = EntryRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgEntryGet: not a configuration entry");
  // The caller sets data->type before the call; it says which value is expected and is not filled
  // in here.
  if (r->type != data->type) return DbErrLog(kDbErrBadArg, "CdCfgEntryGet: the types differ");
  if (r->type == kCfgEntrySupp) {
    data->suppState = r->suppState;
    return 0;
  }
  if (!HasText(r->type)) return DbErrLog(kDbErrBadArg, "CdCfgEntryGet: an entry type not listed");
  const char* text = StoredText(*r);
  if (!text) return 1;
  // No copy is made: the text stays in the string object, so a caller that needs it beyond a
  // change or deletion of the entry must copy it.
  data->text = text;
  return 0;
}

int CdCfgEntryDel(JsObjHandle* entry, JsObjHandle* cfg) {
  if (!entry || !cfg) return DbErrLog(kDbErrNullArg, "CdCfgEntryDel");
  try {
    JsObjHandle h = *entry;
    const E* r = EntryRec(&h);
    if (!r) return DbErrLog(kDbErrBadArg, "CdCfgEntryDel: not a configuration entry");
    JsObjHandle c = *cfg;
    // Deleting an active suppression changes what the configuration describes, so it is outdated
    // first; if that fails, the entry is still there and the call can be repeated.
    if (r->type == kCfgEntrySupp && r->suppState == 1) {
      if (!CfgRec(&c)) return DbErrLog(kDbErrBadArg, "CdCfgEntryDel: not a configuration");
      if (OutdatedWrite(&c, 1) != 0) return 1;
    }
    // The entry leaves its group first, so that the configuration's field
    // never names a deleted first member.
    JsCdCfgRec* cr = CfgRec(&c);
    // An entry that heads or follows in none of this configuration's rings skips the removal and
    // is deleted directly.
    if (cr && OmUpdHandle(&h) == 0 && OwningGroup(cr, &h)) {
      if (!(cr = CfgTouch(&c)) || OmUpdHandle(&h) != 0) return 1;
      // Looked up a second time because the touch may have replaced the record that the first
      // address pointed into.
      int32_t* group = OwningGroup(cr, &h);
      if (group && OmGrpRmFrom(&c, &h, group) != 0) return 1;
    }
    if (OmUpdHandle(&h) != 0) return 1;
    return OmDocNetDel(JgOm, ActiveBin(), &h) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCfgEntryDel");
  }
}

namespace {

// The checked entry of an inquiry of one type; null (logged) otherwise.
const E* Inq(JsObjHandle* entry, int type, const char* op) {
  if (!entry) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  // The refresh works on a copy, so the caller's handle is left as it was. The pointer returned
  // leads into the stored record and serves for reading at once, not for keeping.
  JsObjHandle h = *entry;
  const E* r = EntryRec(&h);
  if (!r || r->type != type) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return r;
}

void Zero(JsUid* uid) {
  if (uid) *uid = JsUid{0, 0, 0};
}
void SetText(const E& e, const char** text) {
  if (text) *text = StoredText(e);
}

// An inquiry of the uid, the text and, when field is given, one number of
// the entry of type: uid and number are cleared first (the number to none),
// then each output asked for is filled from the checked entry.
template <class V = uint8_t>
int InqUidText(JsObjHandle* entry, int type, const char* op, JsUid* uid, const char** text, int* number = nullptr,
               V E::*field = nullptr, int none = 0) {
  // The outputs are cleared before the entry is checked, so a failed inquiry leaves a zero uid and
  // the none value, not what the caller had there. The text output is written only after the
  // check.
  Zero(uid);
  if (number) *number = none;
  const E* r = Inq(entry, type, op);
  if (!r) return 1;
  if (uid) *uid = r->uid;
  // The member pointer chooses the field: the byte number for feature dimensions and alignments,
  // the 32-bit index for profile dimensions. Thread inquiries pass none, and V then falls back to
  // its default.
  if (number && field) *number = r->*field;
  SetText(*r, text);
  return 0;
}

}  // namespace

int CdCfgEntryInqSuppState(JsObjHandle* entry, JsUid* uid, int* state) {
  const E* r = Inq(entry, kCfgEntrySupp, "CdCfgEntryInqSuppState");
  if (!r) return 1;
  if (uid) *uid = r->uid;
  if (state) *state = r->suppState;
  return 0;
}

int CdCfgEntryInqFtrDim(JsObjHandle* entry, JsUid* uid, int* number, const char** text) {
  return InqUidText(entry, kCfgEntryFtrDim, "CdCfgEntryInqFtrDim", uid, text, number, &E::number, 0);
}

int CdCfgEntryInqProfDim(JsObjHandle* entry, JsUid* uid, int* dimIdx, const char** text) {
  // A failed inquiry gives -1, which cannot be taken for a dimension's object index.
  return InqUidText(entry, kCfgEntryProfDim, "CdCfgEntryInqProfDim", uid, text, dimIdx, &E::dimIdx, -1);
}

int CdCfgEntryInqThread(JsObjHandle* entry, JsUid* uid, const char** text) {
  return InqUidText(entry, kCfgEntryThread, "CdCfgEntryInqThread", uid, text);
}

int CdCfgEntryInqThreadDep(JsObjHandle* entry, JsUid* uid, const char** text) {
  return InqUidText(entry, kCfgEntryThreadDep, "CdCfgEntryInqThreadDep", uid, text);
}

int CdCfgEntryInqVar(JsObjHandle* entry, const char** name, const char** text) {
  const E* r = Inq(entry, kCfgEntryVar, "CdCfgEntryInqVar");
  if (!r) return 1;
  // The name points into the entry record itself, not into a string object, so it holds only as
  // long as that record stays in place.
  if (name) *name = r->name;
  SetText(*r, text);
  return 0;
}

int CdCfgEntryInqAlignVal(JsObjHandle* entry, JsUid* uid, int* number, const char** text) {
  return InqUidText(entry, kCfgEntryAlignVal, "CdCfgEntryInqAlignVal", uid, text, number, &E::number, -1);
}

int CdCfgEntryType(JsObjHandle* entry) {
  if (!entry) return 0;
  JsObjHandle h = *entry;
  const E* r = EntryRec(&h);
  // 0 is also the type of a null entry, so the result alone does not tell an invalidated entry
  // from an object of another class.
  return r ? r->type : 0;
}
