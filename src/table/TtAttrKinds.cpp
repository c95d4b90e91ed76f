// The attribute kinds beyond the base one: numeric, "sat" (four doubles and
// one further 64-bit item), blob (a name and two data words) and label (two
// integers), each with its class table.
#include <cstring>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "table/TtAttr.h"

// Builds the records of four attribute kinds and gives each kind a class table holding its record
// size and its split, copy and delete handlers. A maker allocates a zeroed record and passes it to
// the kind's init function, which sets the base fields and the class table before the kind's own
// values. The init functions also work alone, on a record the caller already holds. Numeric and
// label records are deleted through DelKind, which asks the kind's un-initialiser first, while the
// other two kinds name JkTtAttrDel directly.
const JsTtAttrClass JgTtAttrClassNum = {sizeof(JsTtAttrNum), nullptr, JkTtAttrSplit, JkTtAttrCopy, JkTtAttrNumDel};
const JsTtAttrClass JgTtAttrClassSat = {sizeof(JsTtAttrSat), nullptr, JkTtAttrSplit, JkTtAttrCopy, JkTtAttrDel};
const JsTtAttrClass JgTtAttrClassBlob = {sizeof(JsTtAttrBlob), nullptr, JkTtAttrSplit, JkTtAttrCopy, JkTtAttrDel};
const JsTtAttrClass JgTtAttrClassLbl = {sizeof(JsTtAttrLbl), nullptr, JkTtAttrSplit, JkTtAttrCopy, JkTtAttrLblDel};

namespace {

// A zeroed record of kind T, or null when out of memory.
template <class T>
T* NewAttr() {
  T* attr = nullptr;
  if (JkMemAlloc(sizeof(T), &attr) != 0) return nullptr;
  // Gives padding and any field an init function does not write a defined value.
  std::memset(static_cast<void*>(attr), 0, sizeof(T));
  return attr;
}

void InitBase(JsTtAttr* attr, const JsTtAttrClass* cls, int owner, int type, int id) {
  JkTtAttrInit(attr, owner, type, id);
  // Set after the base initialisation, so the kind's own table stands whatever JkTtAttrInit left
  // there.
  attr->cls = cls;
}

// The delete handler of a kind whose un-initialisation may refuse.
template <class T>
int DelKind(JsTtAttr** attr, int (*unInit)(T*)) {
  if (!attr || !*attr) return 0;
  // A refusal returns before the free, so the record and *attr stay as they were and the caller
  // still holds the attribute.
  if (unInit(static_cast<T*>(*attr)) != 0) return 1;
  JkMemFree(attr);
  return 0;
}

}  // namespace

void JkTtAttrNumInit(JsTtAttrNum* attr, int id, double value, int owner, int type) {
  // The order changes here from id first to owner, type, id; all three are int, so the compiler
  // would not notice a swap.
  InitBase(attr, &JgTtAttrClassNum, owner, type, id);
  attr->value = value;
}

JsTtAttr* JkTtAttrNum(int id, double value, int owner, int type) {
  JsTtAttrNum* attr = NewAttr<JsTtAttrNum>();
  if (attr) JkTtAttrNumInit(attr, id, value, owner, type);
  return attr;
}

int JkTtAttrNumUnInit(JsTtAttrNum*) { return 0; }

int JkTtAttrNumDel(JsTtAttr** attr) { return DelKind(attr, JkTtAttrNumUnInit); }

void JkTtAttrSatInit(JsTtAttrSat* attr, int id, const void* items, int owner, int type) {
  InitBase(attr, &JgTtAttrClassSat, owner, type, id);
  static_assert(sizeof(attr->val) + sizeof(attr->extra) == 5 * 8, "five 64-bit items");
  if (items) {
    // items is read as 40 raw bytes: 0 to 31 fill the four doubles and 32 to 39 fill extra, whose
    // bits are never converted through a double.
    std::memcpy(attr->val, items, sizeof(attr->val));
    std::memcpy(&attr->extra, static_cast<const char*>(items) + sizeof(attr->val), sizeof(attr->extra));
  } else {
    std::memset(attr->val, 0, sizeof(attr->val));
    attr->extra = 0;
  }
}

JsTtAttr* JkTtAttrSat(int id, const void* items, int owner, int type) {
  JsTtAttrSat* attr = NewAttr<JsTtAttrSat>();
  if (attr) JkTtAttrSatInit(attr, id, items, owner, type);
  return attr;
}

void JkTtAttrBlobInit(JsTtAttrBlob* attr, int id, const char* name, void* const* data, int owner, int type) {
  InitBase(attr, &JgTtAttrClassBlob, owner, type, id);
  attr->name[0] = '\0';
  attr->data[0] = attr->data[1] = nullptr;
  // Without data the name is ignored too, so the blob stays unnamed with two null words.
  if (!data) return;
  if (name) JkStrCpy(attr->name, name, JK_TT_ATTR_BLOB_NAME);
  // Only the two pointer values are stored; what they point to is not copied here.
  attr->data[0] = data[0];
  attr->data[1] = data[1];
}

JsTtAttr* JkTtAttrBlob(int id, const char* name, void* const* data, int owner, int type) {
  JsTtAttrBlob* attr = NewAttr<JsTtAttrBlob>();
  if (attr) JkTtAttrBlobInit(attr, id, name, data, owner, type);
  return attr;
}

void JkTtAttrLblInit(JsTtAttrLbl* attr, int id, int value, int value2, int owner, int type) {
  InitBase(attr, &JgTtAttrClassLbl, owner, type, id);
  attr->value2 = value2;
  attr->value = value;
}

JsTtAttr* JkTtAttrLbl(int id, int value, int value2, int owner, int type) {
  JsTtAttrLbl* attr = NewAttr<JsTtAttrLbl>();
  if (attr) JkTtAttrLblInit(attr, id, value, value2, owner, type);
  return attr;
}

int JkTtAttrLblUnInit(JsTtAttrLbl*) { return 0; }

int JkTtAttrLblDel(JsTtAttr** attr) { return DelKind(attr, JkTtAttrLblUnInit); }
