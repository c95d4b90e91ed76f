// Input records: reading, writing, appending, deleting and iterating the
// fields of an input record, in the input bin (slot 0) or the active bin.
#include "input/JkInp.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/UndoOffScope.h"
#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Inputs live in the bin of this slot. The plain functions enter it through an ActiveSlotScope and
// then share the helpers below, which look only at the active bin and never choose a slot
// themselves.
constexpr int kInputSlot = 0;

// Null before the object manager exists. The value is fetched anew for each call because any slot
// change replaces it, so don't keep it across one.
JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The field's object index: 0 with *index, non-zero when the entry cannot be read.
int EntryOf(int data, int field, int* index) {
  *index = kJkInpNone;
  JsObjHandle list{data, nullptr, 0};
  return OmBinIdxListGet(ActiveBin(), &list, field, index);
}

// The field's object when it is valid, else -1.
int FieldObj(int data, int field) {
  int idx = kJkInpNone;
  if (EntryOf(data, field, &idx) != 0 || idx < 1) return kJkInpNone;
  // An entry can still hold the number of an object that is no longer valid. The class lookup
  // filters those out, so callers get either a usable index or -1.
  return OmBinObjClassIdx(ActiveBin(), idx) == kOmNoClass ? kJkInpNone : idx;
}

// The members of the value that starts at object idx: the ring from idx on
// for a group, idx alone otherwise. The walk stops at the group's count, so a
// damaged ring cannot run past the array.
int ValueOf(int idx, int wantCls, int* count, int** array) {
  *count = 0;
  *array = nullptr;
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjClass(ActiveBin(), &h) == kOmNoClass) return 1;
  int isGrp = 0;
  // An object that is not a group keeps this 1, which sizes the array for one entry. A group
  // replaces it with its own count, and a count below 1 is refused before the allocation.
  int n = 1;
  if (OmBinObjIsGrp(ActiveBin(), &h, &isGrp) != 0) return 1;
  if (isGrp && (OmBinGrpCnt(ActiveBin(), &h, &n) != 0 || n < 1)) return 1;
  int* a = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &a) != 0) return 1;
  int got = 0;
  int cur = idx;
  while (got < n && cur >= 1) {
    int next = kJkInpNone;
    JsObjHandle m{};
    if (InGetItemUtil(cur, wantCls, &m, &next) != 0) {
      JkMemFree(&a);
      return 1;
    }
    a[got++] = cur;
    // The ring has closed when the next member is the start. For example, a ring 10, 11, 12
    // entered at 11 gives 11, 12, 10 and stops because 12 is followed by 10, then 11. A lone
    // object stops after one entry, whatever its link says.
    if (!isGrp || next == idx) break;
    cur = next;
  }
  *count = got;
  *array = a;
  return 0;
}

// The number readers' sub-class check and message.
int ReadNum(int data, int field, double* value, int msg, int count, const int* accepted) {
  if (!value) return DbErrLog(kDbErrNullArg, "JkInpNum");
  int sub = 0;
  double v = 0.0;
  if (CdNumGetData(data, field, &sub, &v) != 0) return 1;
  for (int i = 0; i < count; ++i) {
    if (accepted[i] == sub) {
      *value = v;
      return 0;
    }
  }
  CdErrIntStr(kDbErrInpNumKind, field, JkMsg(JkDbMsgID(), msg));
  return 1;
}

int Truncate(double v) {
  // Converting a double outside the int range is undefined, so NaN, infinities and values too
  // large either way become INT32_MIN. The lower bound is one further out because truncation pulls
  // inwards: -2147483648.5 still becomes -2147483648, and 2147483647.9 becomes 2147483647.
  if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return INT32_MIN;
  return static_cast<int>(std::trunc(v));
}

constexpr int kMsgDst = 167;
constexpr int kMsgAng = 168;
constexpr int kMsgNum = 169;

}  // namespace

int InGetIdx(int data, int field, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "InGetIdx");
  return EntryOf(data, field, index);
}

// The lookup by class also fills o.obj, which is why the group link can be read right after it. A
// successful lookup is therefore required before touching o.obj.
int InGetItemUtil(int index, int cls, JsObjHandle* h, int* next) {
  JsObjHandle o{index, nullptr, 0};
  const int c = OmBinObjClass(ActiveBin(), &o);
  if (c == kOmNoClass) return 1;
  // The link is handed out before the class test, so a caller that gets 1 for a wrong class still
  // has the next member and can walk on.
  if (next) *next = o.obj->grpNext;
  if (cls >= 0 && c != cls) return 1;
  if (h) *h = o;
  return 0;
}

// An empty field needs no test of its own: its index names no valid object, so the class lookup in
// InGetItemUtil refuses it.
int InGetItem(int data, int field, int cls, JsObjHandle* h, int* next) {
  int idx = kJkInpNone;
  if (EntryOf(data, field, &idx) != 0) return 1;
  return InGetItemUtil(idx, cls, h, next);
}

// Ownership of the object passes to this call. After a failure the index must not be used again,
// because the object has been deleted along with its network. An index below 1 has nothing to
// delete.
int InSetIdx2(JsObjHandle* data, int field, int index) {
  if (!data) return DbErrLog(kDbErrNullArg, "InSetIdx2");
  if (OmIdxListSet(data, index, field, 2) == 0) return 0;
  if (index >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), index);
  return 1;
}

int InSetIdx(JsObjHandle* data, int field, int index) {
  if (!data) return DbErrLog(kDbErrNullArg, "InSetIdx");
  if (!JgOm) return 1;
  try {
    // Slot 0 stays selected for the caller.
    JgOm->activeBin = JgOm->bins[kInputSlot];
    // Slot number and bin pointer have to change together, since other code reads either one. The
    // undo scope ends on return, but the slot selection does not.
    JgOm->activeSlot = kInputSlot;
    JgOmActiveVBOFile = -1;
    UndoOffScope undo;
    return InSetIdx2(data, field, index);
  } catch (...) {
    return DbErrCaught("InSetIdx");
  }
}

int JkInpIdx_ActBin(int data, int field) { return FieldObj(data, field); }

int JkInpIdx(int data, int field) {
  ActiveSlotScope slot(kInputSlot);
  return slot.status() == 0 ? FieldObj(data, field) : kJkInpNone;
}

// On failure *index is -1, not its earlier value, because the lookup result is stored before it is
// tested.
int JkInpItem(int data, int field, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "JkInpItem");
  *index = JkInpIdx(data, field);
  return *index >= 1 ? 0 : 1;
}

int JkInpClass(int data, int field) {
  ActiveSlotScope slot(kInputSlot);
  const int idx = FieldObj(data, field);
  return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : kJkInpNone;
}

int JkInpList_ActBin(int data, int field, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "JkInpList_ActBin");
  *count = 0;
  *array = nullptr;
  try {
    int idx = kJkInpNone;
    // An empty field is a failure here, unlike in JkInpDel_ActBin, where it counts as already
    // done. Callers that accept an empty list must treat 1 accordingly.
    if (EntryOf(data, field, &idx) != 0 || idx < 1) return 1;
    return ValueOf(idx, -1, count, array);
  } catch (...) {
    return DbErrCaught("JkInpList_ActBin");
  }
}

int JkInpList(int data, int field, int* count, int** array) {
  ActiveSlotScope slot(kInputSlot);
  return JkInpList_ActBin(data, field, count, array);
}

int JkInpDelItem(int data, int field, int index) {
  ActiveSlotScope slot(kInputSlot);
  UndoOffScope undo;
  JsObjHandle list{data, nullptr, 0};
  return OmIdxListDelObj(&list, field, index);
}

int JkInpDel_ActBin(int data, int field) {
  int idx = kJkInpNone;
  if (EntryOf(data, field, &idx) != 0) return 1;
  if (idx < 1) return 0;
  // Clear first: a failed clear keeps the field naming a live object.
  JsObjHandle list{data, nullptr, 0};
  if (OmIdxListSet(&list, -1, field, 1) != 0) return 1;
  // The index was read before the field was cleared, since afterwards nothing in the record would
  // lead to the network. A failure here leaves the field empty, not the old value in place.
  return OmDocNetDelIdx(JgOm, ActiveBin(), idx);
}

// The old entry is read first because the store overwrites it. If it cannot be read it is treated
// as absent and the text is still written. A null text is stored as an empty string object, not as
// an empty field.
int JkLogStr_ActBin(int data, int field, const char* text) {
  try {
    int old = kJkInpNone;
    if (EntryOf(data, field, &old) != 0) old = kJkInpNone;
    int str = kJkInpNone;
    if (OmStringCreate(text ? text : "", 0, &str) != 0) return 1;
    JsObjHandle list{data, nullptr, 0};
    // On failure InSetIdx2 has already deleted the new string, so there is nothing to clean up
    // here and the old object stays untouched.
    if (InSetIdx2(&list, field, str) != 0) return 1;
    // The new text is stored: the old one goes only now.
    if (old >= 1 && old != str) return OmDocNetDelIdx(JgOm, ActiveBin(), old);
    return 0;
  } catch (...) {
    return DbErrCaught("JkLogStr_ActBin");
  }
}

int JkLogStr(int data, int field, const char* text) {
  ActiveSlotScope slot(kInputSlot);
  if (slot.status() != 0) return 1;
  UndoOffScope undo;
  return JkLogStr_ActBin(data, field, text);
}

// Without asGroup, appending 40 to an empty field stores 40 itself; appending 41 then marks 40 as
// a group and adds 41 to it, so 40 is both the first value and the group's head. With asGroup a
// separate head object is created first and the field names that head.
int JkLogIdx_Append_ActBin(int data, int field, int index, int asGroup) {
  try {
    int cur = kJkInpNone;
    if (EntryOf(data, field, &cur) != 0) return 1;
    JsObjHandle list{data, nullptr, 0};
    if (cur < 1) {
      if (!asGroup) return InSetIdx2(&list, field, index);
      int head = kJkInpNone;
      if (OmDocHeadCreate(JgOm, ActiveBin(), 0, 0, &head) != 0) return 1;
      JsObjHandle hh{head, nullptr, 0};
      // The head becomes a group before the field names it, and the object joins last. If the last
      // step fails, the field keeps an empty group.
      if (OmBinGrpCreate(ActiveBin(), &hh) != 0 || InSetIdx2(&list, field, head) != 0) return 1;
      return OmGrpAdd(head, index);
    }
    // This runs for each append to a filled field, so also when the field's object is a group
    // already, and must succeed before the object may join.
    if (OmGrpFlag(cur) != 0) return 1;
    return OmGrpAdd(cur, index);
  } catch (...) {
    return DbErrCaught("JkLogIdx_Append_ActBin");
  }
}

int JkLogIdx_Append(int data, int field, int index) {
  ActiveSlotScope slot(kInputSlot);
  if (slot.status() != 0) return 1;
  UndoOffScope undo;
  return JkLogIdx_Append_ActBin(data, field, index, 0);
}

int JkInpNum(int data, int field, double* value) {
  const int ok[] = {kCdNumPlain};
  return ReadNum(data, field, value, kMsgNum, 1, ok);
}

// Only a plain number passes, because the read goes through JkInpNum; angles and distances are
// refused with its message. Thus 2.9 gives 2 and -2.9 gives -2.
int JkInpInt(int data, int field, int* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "JkInpInt");
  double v = 0.0;
  if (JkInpNum(data, field, &v) != 0) return 1;
  *value = Truncate(v);
  return 0;
}

int JkInpAng(int data, int field, double* value) {
  const int ok[] = {kCdNumAng};
  return ReadNum(data, field, value, kMsgAng, 1, ok);
}

// The angle sub-class is accepted in any case and the caller's list only adds to it. Without a
// list the call is the same as JkInpAng.
int JkInpAngWeak(int data, int field, int count, const int* subClasses, double* value) {
  if (count <= 0 || !subClasses) return JkInpAng(data, field, value);
  try {
    // One extra place holds the angle code in front, so two extra sub-classes give three accepted
    // codes.
    std::vector<int> ok(static_cast<size_t>(count) + 1);
    ok[0] = kCdNumAng;
    std::memcpy(ok.data() + 1, subClasses, sizeof(int) * static_cast<size_t>(count));
    return ReadNum(data, field, value, kMsgAng, count + 1, ok.data());
  } catch (...) {
    return DbErrCaught("JkInpAngWeak");
  }
}

int JkInpDst(int data, int field, double* value) {
  const int ok[] = {kCdNumDist};
  return ReadNum(data, field, value, kMsgDst, 1, ok);
}

int JkInpDstWeak(int data, int field, double* value) {
  const int ok[] = {kCdNumDist, kCdNumPlain};
  return ReadNum(data, field, value, kMsgDst, 2, ok);
}

// Unlike JkInpInt this takes a number of any sub-class and logs nothing when the field holds none,
// which suits callers that have a default, such as JkInpClr_ActBin.
int JkInpInt_ActBin(int data, int field, int* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "JkInpInt_ActBin");
  JsObjHandle h{};
  if (InGetItem(data, field, kCdNumClass, &h, nullptr) != 0) return 1;
  double v = 0.0;
  if (CdNumInq(&h, nullptr, &v) != 0) return 1;
  *value = Truncate(v);
  return 0;
}

void JkInpFlt_ActBin(int data, int field, float def, float* value) {
  if (!value) return;
  *value = def;
  JsObjHandle h{};
  double v = 0.0;
  if (InGetItem(data, field, kCdNumClass, &h, nullptr) == 0 && CdNumInq(&h, nullptr, &v) == 0) {
    *value = static_cast<float>(v);
  }
}

void JkInpClr_ActBin(int data, int field, int def, float rgb[3]) {
  if (!rgb) return;
  int c = def;
  int v = 0;
  if (JkInpInt_ActBin(data, field, &v) == 0) c = v;
  // The lowest byte is red. For 33023, which is 255 + 128 * 256, the result is 1.0, about 0.502
  // and 0. Bits above 23 are ignored.
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>((c >> (8 * i)) & 0xFF) / 255.0f;
}

int JkInpIntList_ActBin(int data, int field, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "JkInpIntList_ActBin");
  *count = 0;
  *array = nullptr;
  try {
    int idx = kJkInpNone;
    if (EntryOf(data, field, &idx) != 0 || idx < 1) return 1;
    int n = 0;
    int* a = nullptr;
    if (ValueOf(idx, kCdNumClass, &n, &a) != 0) return 1;
    for (int i = 0; i < n; ++i) {
      JsObjHandle h{a[i], nullptr, 0};
      double v = 0.0;
      if (CdNumInq(&h, nullptr, &v) != 0) {
        JkMemFree(&a);
        return 1;
      }
      // The array that came back with object indices is reused for their values: slot i is read
      // into h before it is overwritten, so no second allocation is needed. Members are checked
      // one by one, and a failure frees the whole array.
      a[i] = Truncate(v);
    }
    *count = n;
    *array = a;
    return 0;
  } catch (...) {
    return DbErrCaught("JkInpIntList_ActBin");
  }
}

int JkInpStrUtil(int data, int field, int size, char* out) {
  if (!out || size < 1) return DbErrLog(kDbErrNullArg, "JkInpStrUtil");
  out[0] = '\0';
  int idx = kJkInpNone;
  if (EntryOf(data, field, &idx) != 0 || idx < 1) return 1;
  JsObjHandle h{idx, nullptr, 0};
  const int cls = OmBinObjClass(ActiveBin(), &h);
  if (cls == kOmNoClass) return 1;
  char* text = nullptr;
  if (cls == kOmClassString) {
    if (OmObjInqString(&h, &text) != 0 || !text) return 1;
    // The terminator needs a place too: 31 characters fit a size of 32, while 32 raise the error.
    // The cut text is still delivered with 0, so the status does not tell that text was lost.
    if (static_cast<int>(std::strlen(text)) >= size) {
      JkErrLogFmt(JkDbErrID(), kDbErrInpStrLong, "", 0, text, size, 0);
    }
    JkStrCpy(out, text, size);
    return 0;
  }
  // Another object's string form, cut to the buffer like a string's.
  if (OmObjInqString(&h, &text) != 0 || !text) return 1;
  JkStrCpy(out, text, size);
  // A string object may be blank and still count as found, but a blank string form of another
  // object means the field offers no text.
  return JkStrIsBlank(out) ? 1 : 0;
}

int JkInpStr(int data, int field, int size, char* out) {
  ActiveSlotScope slot(kInputSlot);
  if (slot.status() != 0) {
    // The buffer is emptied here as well, because JkInpStrUtil, which does so otherwise, is not
    // reached when the slot cannot be selected.
    if (out && size > 0) out[0] = '\0';
    return 1;
  }
  return JkInpStrUtil(data, field, size, out);
}

// Only string objects qualify, without the fallback to string forms that JkInpStr has. The copy
// has the full length and belongs to the caller, who releases it with JkMemFree.
int JkInpStrDup(int data, int field, char** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpStrDup");
  *out = nullptr;
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{};
  if (InGetItem(data, field, kOmClassString, &h, nullptr) != 0) return 1;
  char* text = nullptr;
  if (OmObjInqString(&h, &text) != 0 || !text) return 1;
  const size_t n = std::strlen(text) + 1;
  char* copy = nullptr;
  if (JkMemAlloc(n, &copy) != 0) return 1;
  std::memcpy(copy, text, n);
  *out = copy;
  return 0;
}

int JkInpItrInit(int data, int field, JsInpItr* itr) {
  if (!itr) return DbErrLog(kDbErrNullArg, "JkInpItrInit");
  *itr = JsInpItr{data >= 1 ? data : -1, field >= 1 ? field : -1, -1, -1, -1, 0};
  return 0;
}

int JkInpItrListInit(int start, JsInpItr* itr) {
  if (!itr) return DbErrLog(kDbErrNullArg, "JkInpItrListInit");
  *itr = JsInpItr{-1, -1, start >= 1 ? start : -1, -1, -1, 0};
  return 0;
}

int JkInpItrZero(JsInpItr* itr) {
  if (!itr) return DbErrLog(kDbErrNullArg, "JkInpItrZero");
  *itr = JsInpItr{};
  return 0;
}

// The step reads one member ahead. On a ring 10, 11, 12 the calls give 10, 11, 12 and then -1,
// since the link of 12 equals first. A missing iterator or index answers 1, which is not the end
// mark.
int JkInpItr_ActBin(JsInpItr* itr, int* index) {
  if (index) *index = kJkInpNone;
  if (!itr || !index) return 1;
  if (itr->start < 1 && (itr->data < 1 || itr->field < 1)) return kJkInpNone;
  int next = kJkInpNone;
  if (itr->first < 1) {
    int first = kJkInpNone;
    if (itr->start >= 1) {
      first = itr->start;
    } else if (EntryOf(itr->data, itr->field, &first) != 0) {
      return kJkInpNone;
    }
    if (InGetItemUtil(first, -1, nullptr, &next) != 0) return kJkInpNone;
    *index = itr->first = first;
    itr->next = next;
    itr->count = 1;
    return 0;
  }
  // A ring holds no more members than its group counts: stop there too.
  int limit = 1;
  JsObjHandle head{itr->first, nullptr, 0};
  int isGrp = 0;
  if (OmBinObjIsGrp(ActiveBin(), &head, &isGrp) == 0 && isGrp) OmBinGrpCnt(ActiveBin(), &head, &limit);
  if (itr->next >= 1 && itr->next != itr->first && itr->count < limit) {
    const int cur = itr->next;
    if (InGetItemUtil(cur, -1, nullptr, &next) != 0) return 1;
    *index = cur;
    itr->next = next;
    ++itr->count;
    return 0;
  }
  // Clearing the link makes the end permanent: later calls find no next member and answer -1
  // again.
  itr->next = kJkInpNone;
  return kJkInpNone;
}

int JkInpItrItem(JsInpItr* itr, int* index) {
  ActiveSlotScope slot(kInputSlot);
  return JkInpItr_ActBin(itr, index);
}
