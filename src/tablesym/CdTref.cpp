// The table reference object (class 150): its exchange record, names and
// numbers, balloons, the handlers of its messages, its upgrade, and the
// references of a table ordered by their groups.
#include "tablesym/CdTref.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "access/DbRevise.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "settings/CdPrt.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableInt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace TableSym = Halvern::Tarvo::Db::TableSym;

namespace {

using R = JsCdTrefRec;
// Keeps table references as fixed-size records and converts them to and from the exchange record
// JsCdTref. The exported functions check class and size first, through IsTref for reading and
// TouchTref for writing, and then reach the fields with Rec. CdClass150Setup registers the message
// handlers and the upgrade that brings records of older revisions to the present size. The
// balloons field may hold the index of a single dimension or of an index list, so code that uses
// it must tell the two apart. CdTableGtTrfDat collects a table's references and orders them by
// group.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsTref;
constexpr int kMsgClassName = 1050;
// The dump's labels of the component link and the second linked object:
// 595 and 65, the numbers first given them, name the bill-of-materials
// reference and the NURBS curve classes.
constexpr int kMsgCompLink = 2845;
constexpr int kMsgSecondLink = 2846;
constexpr int kRevDefaults = 2;  // below it the highlight id, dependent object and byte 118 were not stored

// A record shorter than kSize, as older revisions have, is refused here, so the fields behind its
// end are not read through R.
bool Live(JsObjHandle* h) { return h->obj && h->obj->record && h->obj->size >= kSize; }
bool IsTref(JsObjHandle* h) { return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && Live(h); }
bool TouchTref(JsObjHandle* h) { return h && OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) == 0 && Live(h); }

// The name, up to its end and at most 31 characters, the rest zero.
void PutName(char* dst, const char* src) {
  std::memset(dst, 0, 32);
  if (src) std::strncpy(dst, src, 31);
}

// The integer a name reads as ("%d"); false when it does not.
bool NameNumber(const char* name, int* n) {
  char buf[33];
  // The copy gets a terminator of its own because the 32 stored bytes need not contain one.
  std::memcpy(buf, name, 32);
  buf[32] = '\0';
  // Leading digits are enough for sscanf: "12A" reads as 12, while "A12" does not read as a
  // number.
  return std::sscanf(buf, "%d", n) == 1;
}

bool IsIdxList(int index) { return index > 0 && OmBinObjClassIdx(ActiveBin(), index) == kCdClsIdxList; }

// The record's fields that Create and Set write from an exchange record.
void ToRec(const JsCdTref& t, R* r) {
  // The name, byte117, depend and flags are left to the callers. CdTrefCreate sets them itself;
  // CdTrefSet writes just the name, so the other three survive an update.
  for (int k = 0; k < 3; ++k) r->pos[k] = t.pos[k];
  r->value1 = t.value1;
  r->value2 = t.value2;
  r->link1 = t.link1;
  r->comp = t.comp;
  r->link2 = t.link2;
  r->balloons = t.balloons;
  r->link3 = t.link3;
  r->number = t.number;
  r->group = t.group;
  r->grpHlId = t.grpHlId;
  r->word76 = t.word76;
  r->uid[0] = t.uid[0];
  r->uid[1] = t.uid[1];
  r->word128 = t.word128;
  r->head = t.head;
  r->byte118 = t.byte118;
}

int ClassNameR(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// An object not yet upgraded still has the short record, so the answer must follow its revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdTref method 0");
  *size = h->obj->revision < kCdTrefRevision ? kCdTrefSizeOld : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy, so the output does not depend on the record staying in place during the print
  // calls.
  const R r = *Rec<R>(h);
  char name[33];
  std::memcpy(name, r.name, 32);
  name[32] = '\0';
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtText(msg, DumpLabel(68), name);
  CdPrtPnt3Unit(msg, r.pos, "");
  CdPrtValUnit(msg, DumpLabel(60), r.value1);
  CdPrtVal(msg, DumpLabel(274), r.value2);
  CdPrtIdx(msg, DumpLabel(31), r.link1);
  CdPrtIdx(msg, DumpLabel(kMsgCompLink), r.comp);
  CdPrtIdx2(msg, DumpLabel(kMsgSecondLink), DumpLabel(1439), r.link2);
  CdPrtIdx(msg, DumpLabel(1171), r.balloons);
  CdPrtIdx2(msg, DumpLabel(376), DumpLabel(1439), r.link3);
  CdPrtInt(msg, DumpLabel(1440), r.number);
  CdPrtInt(msg, DumpLabel(1441), r.group);
  CdPrtInt(msg, DumpLabel(177), r.byte117);
  CdPrtInt(msg, DumpLabel(2056), r.byte118);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  CdPrtNewLine(msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->link2, &r->balloons, &r->link3, &r->link1, &r->comp}) OmIdxMap(f);
  OmIdxMap1(&r->depend);
  // The record keeps two words of the uid, so it is mapped in a JsUid whose third word is 0, and
  // the two are copied back.
  JsUid uid{r->uid[0], r->uid[1], 0};
  OmUidMap(&uid);
  r->uid[0] = uid.id0;
  r->uid[1] = uid.id1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // The dependent object gets the message first, and its failure keeps the balloons from getting
  // it. A single balloon in the field, not being a list, is not sent the message.
  if (const int st = OmNetMsgIdx(r.depend, msg); st != 0) return st;
  return IsIdxList(r.balloons) ? OmNetMsgIdx(r.balloons, msg) : 0;
}

// Method 31: a dimension joins the balloons; the field becomes an index
// list (the former single balloon first) when it is not one yet.
int AddBalloon(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdTref method 31");
  if (!TouchTref(h)) return 1;
  // A member of another class is ignored with status 0, though the reference has been touched by
  // then.
  if (OmBinObjClass(ActiveBin(), member) != kCdClsDim) return 0;
  int list = Rec<R>(h)->balloons;
  if (!IsIdxList(list)) {
    const int single = list;
    int made = -1;
    if (OmIdxListCreate(0, 0, &made) != 0) return 1;
    // The former single balloon enters the list before the field is switched. On a failure the
    // field still names that balloon, and the new list, which nothing refers to yet, is deleted.
    if (single > 0 && OmIdxListAdd(made, single, 0) != 0) {
      OmDocObjDelIdx(JgOm, ActiveBin(), made);
      return 1;
    }
    // Objects have been created since the record was last reached, so the handle is refreshed
    // before the write.
    if (OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->balloons = list = made;
  }
  return OmIdxListAdd(list, member->idx, 0);
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdTref method 27");
  // The sign of the code gives the direction: minus n reads variable n into the place arg2 points
  // to, n writes it from there. A code not served is set to 0 and the status is still 0, so a
  // caller has to look at the code too.
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  R* r = Rec<R>(h);
  int32_t* word = nullptr;
  uint8_t* byte = nullptr;
  switch (n) {
    case kCdTrefVarLink3: word = &r->link3; break;
    case kCdTrefVarComp: word = &r->comp; break;
    case kCdTrefVarLink2: word = &r->link2; break;
    case kCdTrefVarBalloons: word = &r->balloons; break;
    case kCdTrefVarDepend: word = &r->depend; break;
    // This variable and kCdTrefVarPos can be written but not read: a read leaves both pointers
    // null and is answered like an unknown code.
    case kCdTrefVarLink1: word = read ? nullptr : &r->link1; break;
    case kCdTrefVarByte117: byte = &r->byte117; break;
    case kCdTrefVarByte118: byte = &r->byte118; break;
    case kCdTrefVarFlagged: byte = &r->flags; break;
    case kCdTrefVarPos:
      if (read) break;
      {
        const auto* v = reinterpret_cast<const double*>(msg->arg2);
        if (!v) return DbErrLog(kDbErrNullArg, "CdTref method 27");
        if (Touch(h) != 0) return 1;
        std::memcpy(Rec<R>(h)->pos, v, sizeof(double) * 3);
        return 0;
      }
    default: break;
  }
  if (!word && !byte) {
    *code = 0;
    return 0;
  }
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdTref method 27");
  if (read) {
    // This variable is one bit of the flags byte and is answered as 0 or 1, not as the byte
    // itself.
    if (n == kCdTrefVarFlagged) {
      *static_cast<uint8_t*>(value) = (r->flags & kCdTrefFlagged) != 0 ? 1 : 0;
    } else if (word) {
      *static_cast<int32_t*>(value) = *word;
    } else {
      *static_cast<uint8_t*>(value) = *byte;
    }
    return 0;
  }
  if (n == kCdTrefVarFlagged) {
    const bool on = *static_cast<const uint8_t*>(value) != 0;
    // Setting the bit to what it already is returns before Touch, so the object is not marked as
    // changed for nothing.
    if (on == ((r->flags & kCdTrefFlagged) != 0)) return 0;
    if (Touch(h) != 0) return 1;
    // Fetched again, so the write does not rely on the pointer from before Touch. The other bits
    // of flags are kept.
    r = Rec<R>(h);
    r->flags = static_cast<uint8_t>(on ? r->flags | kCdTrefFlagged : r->flags & ~kCdTrefFlagged);
    return 0;
  }
  if (byte) {
    if (Touch(h) != 0) return 1;
    // The variable byte points into the record as it was before Touch, so the field is looked up
    // anew; the words below are treated the same way.
    std::memcpy(n == kCdTrefVarByte117 ? &Rec<R>(h)->byte117 : &Rec<R>(h)->byte118, value, 1);
    return 0;
  }
  const int32_t v = *static_cast<const int32_t*>(value);
  // These change only when the value does; the dependent object is replaced.
  if ((n == kCdTrefVarComp || n == kCdTrefVarLink1 || n == kCdTrefVarDepend) && v == *word) return 0;
  if (Touch(h) != 0) return 1;
  if (n == kCdTrefVarDepend) {
    int old = Rec<R>(h)->depend;
    // The old dependent object goes before its index is overwritten, and a failed deletion keeps
    // the field as it was. An index of 0 or below stands for no object and skips this.
    if (old > 0 && OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
    // The deletion may have affected the handle, so it is refreshed before the record is reached
    // again.
    if (OmUpdHandle(h) != 0) return 1;
  }
  r = Rec<R>(h);
  // The chain can end in link1 without a test, because the byte variables, the flag and the
  // position have returned by now.
  int32_t* target = n == kCdTrefVarLink3      ? &r->link3
                    : n == kCdTrefVarComp     ? &r->comp
                    : n == kCdTrefVarLink2    ? &r->link2
                    : n == kCdTrefVarBalloons ? &r->balloons
                    : n == kCdTrefVarDepend   ? &r->depend
                                              : &r->link1;
  *target = v;
  return 0;
}

// Revisions 0 to 2 stored the first 120 bytes.
int Upgrade(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdTref revise");
  const int rev = head->revision;
  if (rev >= kCdTrefRevision) return 0;
  // The old revision is captured by value, as Revise is handed the head together with the new one.
  // Revisions 0 and 1 get zeros in the three fields; revision 2 keeps what it stored.
  return Revise<R>(head, kCdTrefSizeOld, kCdTrefRevision, [rev](R& r) {
    if (rev < kRevDefaults) {
      r.grpHlId = 0;
      r.depend = 0;
      r.byte118 = 0;
    }
  });
}

}  // namespace

int CdTrefCreate(const JsCdTref* ref, JsObjHandle* out) {
  if (!ref || !out) return DbErrLog(kDbErrNullArg, "CdTrefCreate");
  R r{};
  if (ref->name[0] != '\0') {
    std::memcpy(r.name, ref->name, sizeof r.name);
    // A name that fills the field loses its last character to the terminator.
    r.name[sizeof r.name - 1] = '\0';
  }
  ToRec(*ref, &r);
  r.byte117 = ref->byte117;
  // This -1 and the 0 given by Upgrade both mean no dependent object, since Var deletes an old one
  // just for an index above 0.
  r.depend = -1;
  r.flags = 0;
  return AddRecord(kCls, kCdTrefRevision, &r, kSize, out) != 0 ? 1 : 0;
}

int CdTrefInq(JsObjHandle* h, JsCdTref* out) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdTrefInq");
  *out = JsCdTref{};
  if (!IsTref(h)) return 1;
  const R& r = *Rec<R>(h);
  std::memcpy(out->name, r.name, sizeof out->name);
  out->name[sizeof out->name - 1] = '\0';
  for (int k = 0; k < 3; ++k) out->pos[k] = r.pos[k];
  out->value1 = r.value1;
  out->value2 = r.value2;
  // The index comes from the handle and is not a stored field; ToRec does not write it back.
  out->index = h->idx;
  out->link1 = r.link1;
  out->comp = r.comp;
  out->link2 = r.link2;
  out->balloons = r.balloons;
  out->link3 = r.link3;
  out->number = r.number;
  out->group = r.group;
  out->grpHlId = r.grpHlId;
  out->word76 = r.word76;
  out->uid[0] = r.uid[0];
  out->uid[1] = r.uid[1];
  out->word128 = r.word128;
  out->head = r.head;
  out->byte117 = r.byte117;
  out->byte118 = r.byte118;
  out->byte127 = 0;
  return 0;
}

int CdTrefSet(JsObjHandle* h, const JsCdTref* ref) {
  if (!h || !ref) return DbErrLog(kDbErrNullArg, "CdTrefSet");
  if (!TouchTref(h)) return 1;
  R* r = Rec<R>(h);
  std::memcpy(r->name, ref->name, sizeof r->name);
  r->name[sizeof r->name - 1] = '\0';
  ToRec(*ref, r);
  return 0;
}

int CdTrefGetName(JsObjHandle* h, char* name) {
  if (!h || !name) return DbErrLog(kDbErrNullArg, "CdTrefGetName");
  if (!IsTref(h)) return 1;
  // The caller's buffer must take 32 bytes, because the whole field is copied however short the
  // name is.
  std::memcpy(name, Rec<R>(h)->name, 32);
  return 0;
}

int CdTrefSetName(JsObjHandle* h, const char* name) {
  if (!h || !name) return DbErrLog(kDbErrNullArg, "CdTrefSetName");
  if (!TouchTref(h)) return 1;
  R* r = Rec<R>(h);
  PutName(r->name, name);
  int n = 0;
  // The name "7" also stores the number 7. A name that does not read as a number leaves the former
  // number, which CdTrefGetID goes on answering unless it is 0.
  if (NameNumber(r->name, &n)) r->number = n;
  return 0;
}

int CdTrefSetNameID(JsObjHandle* h, int number) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTrefSetNameID");
  if (!TouchTref(h)) return 1;
  R* r = Rec<R>(h);
  std::memset(r->name, 0, sizeof r->name);
  std::snprintf(r->name, sizeof r->name, "%d", number);
  r->number = number;
  return 0;
}

int CdTblRefSetNameID(JsCdTref* ref, int number) {
  if (!ref) return DbErrLog(kDbErrNullArg, "CdTblRefSetNameID");
  std::memset(ref->name, 0, sizeof ref->name);
  // The return value is the length of the text and not a status: the number 120 gives 3.
  const int n = std::snprintf(ref->name, sizeof ref->name, "%d", number);
  ref->number = number;
  return n;
}

int CdTrefGetID(JsObjHandle* h, int* number) {
  if (!h || !number) return DbErrLog(kDbErrNullArg, "CdTrefGetID");
  *number = 0;
  if (!IsTref(h)) return 1;
  const R& r = *Rec<R>(h);
  // A stored number other than 0 wins over the name. With 0 stored, the name "5" answers 5 and the
  // name "A" answers 0.
  int n = 0;
  *number = r.number == 0 && NameNumber(r.name, &n) ? n : r.number;
  return 0;
}

int CdTrefSetGrpHlID(JsObjHandle* h, int id) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTrefSetGrpHlID");
  if (!TouchTref(h)) return 1;
  Rec<R>(h)->grpHlId = id;
  return 0;
}

int CdTrefRemoveBln(JsObjHandle* h, int balloon) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTrefRemoveBln");
  if (!TouchTref(h)) return 1;
  R* r = Rec<R>(h);
  // A list gives up the entry and stays in the field even if that was its last one; a field
  // without a list becomes -1, which stands for no balloon.
  if (IsIdxList(r->balloons)) return OmIdxListRem(r->balloons, balloon);
  r->balloons = -1;
  return 0;
}

int CdTrefHasBln(JsObjHandle* h, int* count, int** balloons) {
  if (count) *count = 0;
  if (balloons) *balloons = nullptr;
  // The result is 1 when at least one dimension is found and 0 otherwise, so a failure looks the
  // same to the caller as a reference without balloons.
  if (!h || !count || !IsTref(h)) return 0;
  try {
    const int field = Rec<R>(h)->balloons;
    std::vector<int> dims;
    if (field > 0 && OmBinObjClassIdx(ActiveBin(), field) == kCdClsDim) {
      dims.push_back(field);
    } else if (IsIdxList(field)) {
      std::vector<int> all;
      if (TableSym::ListEntries(field, &all) != 0) return 0;
      for (int m : all) {
        // Entries of other classes are dropped, so the count can be smaller than the list.
        if (OmBinObjClassIdx(ActiveBin(), m) == kCdClsDim) dims.push_back(m);
      }
    }
    if (dims.empty()) return 0;
    if (balloons) {
      int* arr = nullptr;
      // The array passes to the caller, who has to release it with JkMemFree. With balloons null
      // just the count is answered.
      if (JkMemAlloc(dims.size() * sizeof(int), &arr) != 0) return 0;
      std::memcpy(arr, dims.data(), dims.size() * sizeof(int));
      *balloons = arr;
    }
    *count = static_cast<int>(dims.size());
    return 1;
  } catch (...) {
    DbErrCaught("CdTrefHasBln");
    if (balloons && *balloons) JkMemFree(balloons);
    *count = 0;
    return 0;
  }
}

int CdTableGtTrfDat(JsObjHandle* table, int* heads, int* others, JsCdTref** refs) {
  constexpr const char* kOp = "CdTableGtTrfDat";
  if (!table || !heads || !others || !refs) return DbErrLog(kDbErrNullArg, kOp);
  *heads = 0;
  *others = 0;
  *refs = nullptr;
  if (!TableSym::IsTable(table, true)) return 1;
  try {
    std::vector<int> members;
    if (TableSym::GroupMembers(TableSym::TableRec(table)->refs, &members) != 0) return 1;
    if (members.empty()) return 0;
    // The first member's class decides how the group is read: a line leaves the outputs empty, and
    // another class that is not a reference gives the member count in others without records.
    const int first = OmBinObjClassIdx(ActiveBin(), members[0]);
    if (first == kCdClsLine3) return 0;
    if (first != kCls) {
      *others = static_cast<int>(members.size());
      return 0;
    }
    std::vector<JsCdTref> all(members.size());
    std::vector<size_t> headAt;
    for (size_t i = 0; i < members.size(); ++i) {
      // A group that begins with a reference must hold nothing else; a foreign member ends the
      // call with status 0 and empty outputs.
      if (OmBinObjClassIdx(ActiveBin(), members[i]) != kCls) return 0;
      JsObjHandle m{members[i], nullptr, 0};
      if (CdTrefInq(&m, &all[i]) != 0) return 1;
      if (all[i].head) headAt.push_back(i);
    }
    const size_t n = members.size() - headAt.size();
    JsCdTref* arr = nullptr;
    // With heads alone n is 0, nothing is allocated and refs stays null.
    if (n > 0) {
      if (JkMemAlloc(n * sizeof(JsCdTref), &arr) != 0) return 1;
    }
    std::vector<bool> taken(members.size(), false);
    size_t at = 0;
    // The members that are not heads are copied in the order of the heads they belong to, then the
    // rest. Head (group 1), a (2), b (1), head (2), c (3) give b, a, c with 2 heads and 3 others.
    for (size_t hIdx : headAt) {
      // Just the low byte of the group is compared, so 0x102 and 0x002 belong together.
      const int low = all[hIdx].group & 0xff;
      for (size_t i = 0; i < members.size(); ++i) {
        if (all[i].head || taken[i] || (all[i].group & 0xff) != low) continue;
        arr[at++] = all[i];
        // Without this mark two heads with the same low byte would copy their members twice and
        // run past the n entries of arr.
        taken[i] = true;
      }
    }
    for (size_t i = 0; i < members.size(); ++i) {
      if (!all[i].head && !taken[i]) arr[at++] = all[i];
    }
    *heads = static_cast<int>(headAt.size());
    *others = static_cast<int>(n);
    *refs = arr;
    return 0;
  } catch (...) {
    if (*refs) JkMemFree(refs);
    *heads = *others = 0;
    return DbErrCaught(kOp);
  }
}

void CdClass150Setup() {
  OmReviseSet(kCls, Upgrade, kCdTrefRevision, kSize);
  // StoredSize has to answer for records of the old size and checks its arguments itself, so it is
  // registered without Guarded. Handlers such as Dump and Net read Rec<R>(h) without a check of
  // their own and rely on that wrapper.
  OmMethodSet(kCls, kOmMethodSize, StoredSize);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameR);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, AddBalloon>);
}
