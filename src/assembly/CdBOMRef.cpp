// The bill-of-materials reference (class 195): making, reading and writing
// a reference from the caller's data, its component path, thumbnail and
// index list, its revisions, object variables and message handlers.
#include "assembly/CdBOMRef.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/DbRevise.h"
#include "assembly/CdCompLink.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkTime.h"
#include "feature/CdLblOps.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdBOMRef;
constexpr int kLabelTag = 30;  // the integer array of a copied label
constexpr int kMsgClassName = 595;
constexpr int kMsgName1 = 584, kMsgName2 = 585, kMsgTime = 192, kMsgPath = 586, kMsgValue = 1430;
constexpr int kMsgParent = 560, kMsgUid = 67, kMsgFlag1 = 1593;
// Object variables (message 27).
constexpr int kVarFlag2 = 195, kVarFlag1 = 225, kVarFlag8 = 316, kVarList = 263, kVarValue = 314;
// The record flags as the data's six bytes.
constexpr uint8_t kFlagBits[6] = {kCdBOMRefFlag1, kCdBOMRefFlag2,  kCdBOMRefFlagList,
                                  kCdBOMRefFlag8, kCdBOMRefFlag16, kCdBOMRefFlag32};
// Position of the list flag in the data's six bytes; it must stay the place of kCdBOMRefFlagList
// in kFlagBits, since MakeList tests the byte and FlagsOf stores the bit.
constexpr int kFlagListByte = 2;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
// Does no checks: the handle must be refreshed and its record at least kCdBOMRefBytes long. Fetch
// the pointer again after a touch or refresh instead of keeping an older one.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The record of a live class-195 object of full size, else null (a wrong
// class reported); Touched after the change mark.
R* Checked(JsObjHandle* h, const char* op) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdBOMRefClass) != 0) return nullptr;
  // A record still at revision 0 or 1 (100 or 116 bytes) is refused here, because the R fields
  // reach up to byte 148.
  if (!h->obj || !h->obj->record || h->obj->size < kCdBOMRefBytes) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return Rec(h);
}
R* Touched(JsObjHandle* h, const char* op) {
  if (!Checked(h, op)) return nullptr;
  // The touch comes before the pointer is taken, so the caller writes into the record as it stands
  // after the change mark, not into the one Checked saw.
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return Rec(h);
}
// A quiet class test (0 for another class).
R* Quiet(JsObjHandle* h) {
  // The class is asked by index before the handle is refreshed, so an index of another class ends
  // here without the log entry Checked would make.
  if (h->idx < 1 || OmBinObjClassIdx(ActiveBin(), h->idx) != kCdBOMRefClass || OmUpdHandle(h) != 0 ||
      h->obj->size < kCdBOMRefBytes)
    return nullptr;
  return Rec(h);
}

uint8_t FlagsOf(const JsBOMRefData& d) {
  uint8_t f = 0;
  // Any nonzero byte counts as set: bytes {1, 0, 1, 0, 0, 1} give 1 | 4 | 32 = 37.
  for (int k = 0; k < 6; ++k)
    if (d.flags[k]) f = static_cast<uint8_t>(f | kFlagBits[k]);
  return f;
}

// The index list of the data (with the list flag and entries) as a new
// list object into *list; -1 and 0 when none is asked for. A failing add
// deletes the list again (1).
int MakeList(const JsBOMRefData& d, int32_t* list) {
  *list = -1;
  // A set list flag without entries is no error. FlagsOf still stores bit 4, so the record ends up
  // with the flag and list -1, the state Var reports as 1.
  if (!d.flags[kFlagListByte] || d.listCount <= 0 || !d.list) return 0;
  int made = -1;
  if (OmIdxListCreate(kCdBOMRefListType, 0, &made) != 0 || made < 1) return 1;
  for (int k = 0; k < d.listCount; ++k) {
    // *list is filled in only after the last add, so a caller sees either a complete list or -1
    // and has nothing to delete after a failure.
    if (OmIdxListAdd(made, d.list[k], 0) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), made);
      return 1;
    }
  }
  *list = made;
  return 0;
}

// The label of the component path as a tagged integer array (-1 when the
// path is empty or gives an empty label).
int MakePathLabel(const JsBOMRefData& d, int32_t* out) {
  *out = -1;
  if (d.pathCount <= 0) return 0;
  // A path of 201 entries is refused rather than cut short, as a shortened path would name a
  // different component.
  if (d.pathCount > kCdBOMRefPathMax) return DbErrLog(kDbErrBadArg, "CdBOMRefCreate: path over 200 entries");
  int* label = nullptr;
  int len = 0;
  // The label array has to be freed on both outcomes, hence the free in the failure branch as well
  // as after the object is made.
  if (CdLblFromPath(d.pathCount, d.path, &label, &len) != 0) {
    JkMemFree(&label);
    return 1;
  }
  int st = 0;
  // An empty label leaves *out at -1 with status 0, so the reference is made without a path
  // object.
  if (label && len > 0) st = OmDocIntegerCreate(JgOm, ActiveBin(), kLabelTag, len, label, out) != 0 ? 1 : 0;
  JkMemFree(&label);
  return st;
}

// Deletes the objects a failed create made (names, label, list).
void Undo(R* r) {
  // Can run at any stage of a create, provided the record started zeroed with its indices at -1: a
  // label or list not made yet is then skipped by the test for idx >= 1.
  for (JsOmName* n : {&r->name1, &r->name2, &r->name3}) OmNameDel(n);
  for (int idx : {r->pathLabel, r->list})
    if (idx >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), idx);
}

// A name of the data, bounded and terminated.
void Text(const char* from, char* to) {
  // Copies the full 256 bytes whatever the text length, so the source must be a whole name buffer.
  // A text without terminator keeps its first 255 characters.
  std::memcpy(to, from, kCdBOMRefNameBytes);
  to[kCdBOMRefNameBytes - 1] = 0;
}

// Replaces a stored name when its text differs.
int Rename(JsObjHandle* h, JsOmName R::*field, const char* text) {
  // The caller must have touched the object already. A null stored name compares as empty, so
  // setting an empty text on an unset name changes nothing.
  R* r = Rec(h);
  OmNameUpdate(ActiveBin(), &(r->*field));
  const char* now = OmNameGet(&(r->*field));
  if (std::strcmp(now ? now : "", text) == 0) return 0;
  // The record is fetched anew for the write instead of going through r from above.
  return OmNameModify(JgOm, ActiveBin(), &(Rec(h)->*field), text) != 0 ? 1 : 0;
}

// Answers from the revision alone, because older records are shorter: 0 gives 100 bytes, 1 gives
// 116, anything else 148.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdBOMRef method 0");
  *size = h->obj->revision == 0 ? kCdBOMRefRev0Bytes : h->obj->revision == 1 ? kCdBOMRefRev1Bytes : kCdBOMRefBytes;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Prints from a copy, so the output doesn't depend on the record staying in place while names
  // and indices are looked up.
  R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtName(msg, Label(kMsgName1), OmNameGet(&r.name1));
  CdPrtName(msg, Label(kMsgName2), OmNameGet(&r.name2));
  // The third uid word is a time; 0 means none was set and the line is left out.
  if (r.uid.seq != 0) CdPrtText(msg, Label(kMsgTime), JkTimeToAsc(r.uid.seq));
  CdPrtIdx(msg, Label(kMsgPath), r.pathLabel);
  CdPrtInt(msg, Label(kMsgValue), r.value);
  CdPrtIdx(msg, Label(kMsgParent), r.parent);
  CdPrtInt(msg, Label(kMsgUid), r.uid.id0);
  if (r.flags & kCdBOMRefFlag1) CdPrtLine(msg, Label(kMsgFlag1));
  CdPrtNewLine(msg);
  // The inherited handling runs last and its status becomes the result of the dump.
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Rec(h);
  const uintptr_t map = msg->arg1;
  for (JsOmName* n : {&r->name1, &r->name2, &r->name3})
    if (OmNameMap(map, n) != 0) return 1;
  // From here on pathLabel holds the mapped index, so the label opened below is the one belonging
  // to the mapped reference. The order of the two steps matters.
  for (int32_t* f : {&r->pathLabel, &r->parent, &r->parentRef, &r->list, &r->thumbnail})
    if (OmIdxMap1(f) != 0) return 1;
  if (r->pathLabel >= 1) {
    JsObjHandle l{r->pathLabel, nullptr, 0};
    if (OmUpdHandle(&l) == 0 && l.obj && l.obj->classId == kOmClassInteger && l.obj->size >= 4) {
      // The label is an object of its own and needs its own touch; the touch of h doesn't cover
      // it.
      if (OmDocObjTouch(JgOm, h->obj->bin, &l) != 0 || OmUpdHandle(&l) != 0) return 1;
      auto* words = static_cast<int32_t*>(l.obj->record);
      // Size in words: a 20-byte label has n = 5, and words[4] is the end marker set aside below.
      const int n = l.obj->size / 4;
      // The end marker stays out of the mapping.
      const int32_t end = words[n - 1];
      words[n - 1] = 0;
      const int st = CdLblMapIdx(words);
      // Restored before the status is tested, so the label keeps its marker even when the mapping
      // fails.
      words[n - 1] = end;
      if (st != 0) return 1;
    }
  }
  // The label was touched in between, so h is refreshed before it is handed on.
  if (OmUpdHandle(h) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  // Passes the message to the list, label and thumbnail, stopping at the first nonzero status. The
  // parent and parent reference are mapped by Remap but not visited here.
  for (int idx : {r.list, r.pathLabel, r.thumbnail}) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// Message 16: the first name follows a file rename, the second a root
// rename (null or empty old root: any; null or empty new root: kept).
int RenameMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<JsCdCompRename*>(msg->arg2);
  if (!q) return 0;
  const char* first = OmNameGet(&Rec(h)->name1);
  // The comparison is exact, including case. With checkOnly set the match is counted but nothing
  // is touched, so a caller can ask first what a rename would affect.
  if (q->oldFile && q->newFile && first && std::strcmp(first, q->oldFile) == 0) {
    if (!q->checkOnly) {
      if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
      if (Rename(h, &R::name1, q->newFile) != 0) return 1;
    }
    ++q->matched;
  }
  // The first rename may have touched the object, so the second name is read through a refreshed
  // handle. This part runs whether or not the first name matched.
  if (OmUpdHandle(h) != 0) return 1;
  const char* second = OmNameGet(&Rec(h)->name2);
  const bool anyRoot = !q->oldRoot || !*q->oldRoot;
  // A name already equal to the new root is not counted. With old root empty and new root "B", a
  // stored "A" becomes "B" and versions goes up by one, while a stored "B" is left alone.
  if (q->newRoot && *q->newRoot && second && (anyRoot || std::strcmp(second, q->oldRoot) == 0) &&
      std::strcmp(second, q->newRoot) != 0) {
    if (!q->checkOnly) {
      if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
      if (Rename(h, &R::name2, q->newRoot) != 0) return 1;
    }
    ++q->versions;
  }
  return 0;
}

// A code of 0 with status 0 marks a number, or a write to a read-only variable, that this class
// does not take; it is not reported as an error.
int Unanswered(int32_t* code) {
  *code = 0;
  return 0;
}

// Message 27: flags 195, 225, 316 (bytes 0/1), 263 and 314 (words, read only).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdBOMRef method 27");
  // The sign selects the direction: -225 reads variable 225 into value, 225 writes it from value.
  const bool read = *code < 0;
  const int number = read ? -*code : *code;
  if (!value) return number == 0 ? 0 : DbErrLog(kDbErrNullArg, "CdBOMRef method 27");
  const R r = *Rec(h);
  const bool listFlag = (r.flags & kCdBOMRefFlagList) != 0;
  uint8_t bit = 0;
  switch (number) {
    case kVarFlag2: bit = kCdBOMRefFlag2; break;
    case kVarFlag1: bit = kCdBOMRefFlag1; break;
    case kVarFlag8: bit = kCdBOMRefFlag8; break;
    case kVarList:
      // Reads 0 without the list flag, 1 with the flag but no list object, 2 with both.
      if (!read) return Unanswered(code);
      *static_cast<int32_t*>(value) = !listFlag ? 0 : r.list < 1 ? 1 : 2;
      return 0;
    case kVarValue:
      if (!read) return Unanswered(code);
      *static_cast<int32_t*>(value) = r.value;
      return 0;
    default: return Unanswered(code);
  }
  if (read) {
    *static_cast<uint8_t*>(value) = (r.flags & bit) != 0 ? 1 : 0;
    return 0;
  }
  const bool on = *static_cast<const uint8_t*>(value) != 0;
  // An unchanged flag returns before the touch, so the object isn't marked changed for nothing.
  if (on == ((r.flags & bit) != 0)) return 0;
  // While the list flag is set but no list object exists, variables 195 and 316 ignore writes and
  // still return 0; variable 225 is exempt.
  if (bit != kCdBOMRefFlag1 && listFlag && r.list < 1) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* w = Rec(h);
  // Works on the flags of the touched record, changing one bit: 5 with bit 2 switched on gives 7,
  // and the other bits stay.
  w->flags = on ? static_cast<uint8_t>(w->flags | bit) : static_cast<uint8_t>(w->flags & ~bit);
  return 0;
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  // The answer carries only the index; the receiver has to refresh the handle before it uses the
  // object.
  if (!out) return DbErrLog(kDbErrNullArg, "CdBOMRef method 33");
  *out = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "CdBOMRef method 36");
  // Setting the same parent again succeeds without marking the object changed.
  if (Rec(h)->parent == p->idx) return 0;
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  Rec(h)->parent = p->idx;
  return 0;
}

// Wraps a handler with the checks it relies on: F may use Rec(h) and msg without testing them.
// Exceptions become a status here, so none leaves through the message call.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdBOMRef handler");
  if (h->obj->size < kCdBOMRefBytes) return DbErrLog(kDbErrBadArg, "CdBOMRef handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdBOMRef handler");
  }
}

}  // namespace

int CdBOMRefCreate(const JsBOMRefData* data, JsObjHandle* out) {
  if (!data || !out) return DbErrLog(kDbErrNullArg, "CdBOMRefCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  R r{};
  // Set before anything can fail, because Undo deletes any index of 1 or more. The parent stays -1
  // after a create and is filled in by message 36; the data supplies only parentRef.
  r.pathLabel = r.list = r.thumbnail = r.parent = -1;
  try {
    char text[kCdBOMRefNameBytes];
    const char* names[] = {data->name1, data->name2, data->name3};
    JsOmName* fields[] = {&r.name1, &r.name2, &r.name3};
    for (int k = 0; k < 3; ++k) {
      Text(names[k], text);
      if (OmNameCreate(JgOm, ActiveBin(), fields[k], text) != 0) {
        Undo(&r);
        return 1;
      }
    }
    // The label comes first; if the list then fails, Undo removes the label together with the
    // three names.
    if (MakePathLabel(*data, &r.pathLabel) != 0 || MakeList(*data, &r.list) != 0) {
      Undo(&r);
      return 1;
    }
    r.value = data->value;
    r.parentRef = data->parentRef;
    r.uid = JsUid{data->uid[0], data->uid[1], data->uid[2]};
    r.isShell = data->isShell;
    r.flags = FlagsOf(*data);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdBOMRefBytes;
    head.classWord = OmClassWord(kCdBOMRefClass, kCdBOMRefRev);
    // Until this add succeeds the names, label and list belong to no object, so a failure has to
    // remove them by hand.
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
      Undo(&r);
      *out = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    return 0;
  } catch (...) {
    Undo(&r);
    return DbErrCaught("CdBOMRefCreate");
  }
}

int CdBOMRefInqPath(int index, int pathMode, JsBOMRefData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdBOMRefInqPath");
  // Cleared before the class check, so a failure never leaves a count from an earlier read.
  data->pathCount = 0;
  JsObjHandle h{index, nullptr, 0};
  const R* r = Checked(&h, "CdBOMRefInqPath");
  if (!r) return 1;
  // Both values are copied out now, since r is not used again once another object is opened.
  const int labelIdx = r->pathLabel;
  const int parent = r->parent;
  if (labelIdx < 1) return 0;
  JsObjHandle l{labelIdx, nullptr, 0};
  if (OmUpdHandle(&l) != 0 || !l.obj || l.obj->classId != kOmClassInteger || l.obj->size < 4)
    return DbErrLog(kDbErrBadArg, "CdBOMRefInqPath: unreadable path label");
  const auto* words = static_cast<const int32_t*>(l.obj->record);
  const int n = l.obj->size / 4;
  if (pathMode == 0 || pathMode == 1) {
    int count = 0;
    int st = 0;
    {
      // The conversion runs with JgParentOfPick set to this reference's parent; the inner block
      // limits that to the one call.
      const JkValueSet<int> parentOfPick(&JgParentOfPick, parent);
      st = CdLblToPath(words, &count, data->path);
    }
    if (st != 0) return 1;
    if (count > kCdBOMRefPathMax) count = kCdBOMRefPathMax;
    // A trailing 0 is not a component: {12, 7, 0} gives a count of 2.
    if (count > 0 && data->path[count - 1] == 0) --count;
    data->pathCount = count;
    return 0;
  }
  // Raw mode leaves out the end marker: a label of 6 words gives 5, one of a single word gives 0,
  // and longer ones stop at 200.
  const int count = n - 1 < kCdBOMRefPathMax ? n - 1 : kCdBOMRefPathMax;
  std::memcpy(data->path, words, sizeof(int32_t) * static_cast<size_t>(count));
  data->pathCount = count;
  return 0;
}

int CdBOMRefGet(int index, int pathMode, JsBOMRefData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdBOMRefGet");
  // Overwrites data->list without freeing it, so a caller reusing the structure must free the
  // array of the previous read first.
  std::memset(data, 0, sizeof(*data));
  try {
    JsObjHandle h{index, nullptr, 0};
    R* r = Checked(&h, "CdBOMRefGet");
    if (!r) return 1;
    const char* names[] = {OmNameGet(&r->name1), OmNameGet(&r->name2), OmNameGet(&r->name3)};
    char* to[] = {data->name1, data->name2, data->name3};
    for (int k = 0; k < 3; ++k) std::snprintf(to[k], kCdBOMRefNameBytes, "%s", names[k] ? names[k] : "");
    {
      // A path that can't be read doesn't fail the whole read, so its errors are kept quiet and
      // the count is 0.
      const JkErrOffScope quiet;
      if (CdBOMRefInqPath(index, pathMode, data) != 0) data->pathCount = 0;
    }
    // The path read opened other objects; the record pointer is taken again before the remaining
    // fields are copied.
    if (OmUpdHandle(&h) != 0) return 1;
    r = Rec(&h);
    data->uid[0] = r->uid.id0;
    data->uid[1] = r->uid.id1;
    data->uid[2] = r->uid.seq;
    data->value = r->value;
    data->parentRef = r->parentRef;
    data->index = index;
    data->isShell = r->isShell;
    for (int k = 0; k < 6; ++k) data->flags[k] = (r->flags & kFlagBits[k]) != 0 ? 1 : 0;
    // Needs both the flag and an object; otherwise the count of 0 and the null list from the
    // clearing above stand.
    if ((r->flags & kCdBOMRefFlagList) && r->list >= 1) {
      int count = 0;
      int* list = nullptr;
      if (OmIdxListGetAll(r->list, &count, &list) != 0) {
        JkMemFree(&list);
        // Also wipes the names and path already read, so a failed call gives no partial data.
        std::memset(data, 0, sizeof(*data));
        return 1;
      }
      data->listCount = count;
      data->list = list;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdBOMRefGet");
  }
}

int CdBOMRefSet(int index, const JsBOMRefData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdBOMRefSet");
  try {
    JsObjHandle h{index, nullptr, 0};
    if (!Touched(&h, "CdBOMRefSet")) return 1;
    // The new list first: a failure leaves the reference as it was.
    int32_t list = -1;
    if (MakeList(*data, &list) != 0) return 1;
    char text[kCdBOMRefNameBytes];
    const char* names[] = {data->name1, data->name2, data->name3};
    JsOmName R::*fields[] = {&R::name1, &R::name2, &R::name3};
    for (int k = 0; k < 3; ++k) {
      Text(names[k], text);
      // Each name change may affect the record, so the handle is refreshed on every round.
      if (OmUpdHandle(&h) != 0 || Rename(&h, fields[k], text) != 0) {
        if (list >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), list);
        return 1;
      }
    }
    if (OmUpdHandle(&h) != 0) return 1;
    const int oldList = Rec(&h)->list;
    // The old list goes only now, when the new one and the names are in place. Data without a list
    // gives list = -1, so the old list is removed with no successor.
    if (oldList >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), oldList) != 0) {
      if (list >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), list);
      return 1;
    }
    if (OmUpdHandle(&h) != 0) return 1;
    // The path label, thumbnail and parent are not taken from the data: a changed data->path has
    // no effect here.
    R* r = Rec(&h);
    r->list = list;
    r->uid = JsUid{data->uid[0], data->uid[1], data->uid[2]};
    r->value = data->value;
    r->parentRef = data->parentRef;
    r->isShell = data->isShell;
    r->flags = FlagsOf(*data);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBOMRefSet");
  }
}

int CdBOMRefIsShell(int index) {
  JsObjHandle h{index, nullptr, 0};
  // A short record also answers 0, the same as a reference that is not a shell.
  const R* r = Quiet(&h);
  return r ? r->isShell : 0;
}

int CdBOMRefGetParRef(int index, int* parent) {
  if (!parent) return DbErrLog(kDbErrNullArg, "CdBOMRefGetParRef");
  *parent = -1;
  JsObjHandle h{index, nullptr, 0};
  const R* r = Checked(&h, "CdBOMRefGetParRef");
  // The value returned is parentRef, not the parent object that messages 33 and 36 handle.
  if (!r) return 1;
  *parent = r->parentRef;
  return 0;
}

int CdBOMRefGetThmNl(int index, int* thumbnail) {
  if (!thumbnail) return DbErrLog(kDbErrNullArg, "CdBOMRefGetThmNl");
  *thumbnail = -1;
  JsObjHandle h{index, nullptr, 0};
  const R* r = Checked(&h, "CdBOMRefGetThmNl");
  if (!r) return 1;
  *thumbnail = r->thumbnail;
  return 0;
}

int CdBOMRefSetThmNl(int index, int thumbnail) {
  JsObjHandle h{index, nullptr, 0};
  R* r = Touched(&h, "CdBOMRefSetThmNl");
  if (!r) return 1;
  // Only the index is stored; the object at the previous index is not deleted.
  r->thumbnail = thumbnail;
  return 0;
}

// Revisions 0 (100 bytes) and 1 (116): the two names stay, the eight words
// at 64 move to 96, the flags from 96 to 128, revision 1's thumbnail from
// 100 to 132.
int CdBOMRefRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdBOMRefRevise");
  const int rev = head->revision;
  // A record already at revision 2 is left untouched and counts as success.
  if (rev >= kCdBOMRefRev) return 0;
  const int oldSize = rev == 0 ? kCdBOMRefRev0Bytes : kCdBOMRefRev1Bytes;
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdBOMRefRevise: short record");
  try {
    // The old bytes are saved before the new record is begun, so the moves below read from this
    // copy and can't overlap.
    uint8_t old[kCdBOMRefRev1Bytes] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kCdBOMRefBytes, &rec) != 0) return 1;
    auto* n = static_cast<uint8_t*>(rec);
    // Clears everything behind the first two 32-byte names, so the third name, which older
    // revisions lack, starts as zeros.
    std::memset(n + 64, 0, kCdBOMRefBytes - 64);
    // The eight words are pathLabel, value, parent, parentRef, list and the three uid words:
    // value, for example, moves from byte 68 to byte 100.
    std::memcpy(n + 96, old + 64, 32);
    n[128] = old[96];
    R* r = static_cast<R*>(rec);
    // Revision 0 ends at byte 100 and has no thumbnail to copy. It gets -1 because the cleared 0
    // is not the mark for none.
    if (rev == 1)
      std::memcpy(&r->thumbnail, old + 100, sizeof(int32_t));
    else
      r->thumbnail = -1;
    r->isShell = 0;
    // Only the two names carried over are updated; the third is still empty.
    OmNameUpdate(head->bin, &r->name1);
    OmNameUpdate(head->bin, &r->name2);
    return DbReviseEnd(head, oldSize, rec, kCdBOMRefBytes, kCdBOMRefRev);
  } catch (...) {
    return DbErrCaught("CdBOMRefRevise");
  }
}

void CdBOMRefClassSetup() {
  constexpr int c = kCdBOMRefClass;
  OmReviseSet(c, CdBOMRefRevise, kCdBOMRefRev, kCdBOMRefBytes);
  // Registered without Guarded, whose size check would refuse the 100- and 116-byte records this
  // method has to answer for.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetPass>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<RenameMsg>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodParent, Guarded<Parent>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetParent>);
}
