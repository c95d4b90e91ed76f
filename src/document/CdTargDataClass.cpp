// Class 97, the target data: its stored forms (the current 1544-byte one and
// the three older ones), the reader/writer that keeps the record's handle
// (a pointer in memory) out of the file, the revise handler and the
// messages.
#include <cstdio>
#include <cstring>

#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "document/CdTargData.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"

namespace {

// Where the fields of a stored form lie.
struct StoredForm {
  int size;
  int revision;
  int nameLen;  // bytes of each of the two names
  int second;   // offset of the second name
  int path;     // path count, then 200 words
  int cls;      // 16-bit field
  int idx;      // index of the target object
  int mat;
  int inv;
};
constexpr StoredForm kForms[] = {
    {kCdTargDataStored, 1, 256, 256, 512, 1316, 1320, 1336, 1440},
    {kCdTargDataStoredWide, 1, 256, 256, 512, 1316, 1320, 1344, 1448},
    {kCdTargDataRev0, 0, 32, 32, 64, 868, 872, 896, 1000},
    {kCdTargDataRev0Short, 0, 32, 32, 64, 868, 872, 888, 992},
};
constexpr int kPathWords = 200;
constexpr int kMsgClassName = 138;
constexpr int kMsgBinName = 182;
constexpr int kMsgSecondName = 68;
constexpr int kMsgTargClass = 183;

const StoredForm* FormOf(int size, int revision) {
  for (const StoredForm& f : kForms)
    if (f.size == size && f.revision == revision) return &f;
  return nullptr;
}

void CopyName(char* to, const uint8_t* from, int len) {
  std::memset(to, 0, 256);
  std::memcpy(to, from, static_cast<size_t>(len));
  to[len < 256 ? len : 255] = '\0';
}

// A record in memory of revision 1 is the record the target code reads.
bool IsCurrent(const JsOmObj* o) {
  return o->revision >= kCdTargDataRevision && o->size == static_cast<int>(sizeof(JsTargObj)) && o->record;
}

int TargIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head || head->size <= 0) return DbErrLog(kDbErrNullArg, "CdTargDataIo");
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  uint8_t* rec = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &rec) != 0) return 1;
  uint8_t buf[kCdTargDataStoredWide] = {};
  int32_t n = 0;
  const bool writing = e->direction != 0;
  if (writing) {
    if (IsCurrent(head)) {
      CdTargDataToStored(reinterpret_cast<const JsTargObj*>(rec), buf);
      n = kCdTargDataStored;
    } else if (head->size <= kCdTargDataStoredWide) {
      // An older form that could not be converted is kept as it was stored.
      n = head->size;
      std::memcpy(buf, rec, static_cast<size_t>(n));
    } else {
      e->status = kOmEncBadValue;
    }
  }
  OmIoInt(e, &n);
  if (e->status == 0 && (n <= 0 || n > kCdTargDataStoredWide)) e->status = kOmEncBadValue;
  for (int i = 0; e->status == 0 && i < n; ++i) OmIoChar(e, &buf[i]);
  if (!writing && e->status == 0) {
    JsTargObj t{};
    if (head->size == static_cast<int>(sizeof(JsTargObj)) && head->revision >= kCdTargDataRevision &&
        CdTargDataFromStored(buf, n, head->revision, &t) == 0) {
      std::memcpy(rec, &t, sizeof(t));
    } else if (n == head->size) {
      std::memcpy(rec, buf, static_cast<size_t>(n));
    } else {
      e->status = kOmEncBadValue;
    }
  }
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdTargData method 0");
  // An older form is as long as it was stored (two revision-0 forms exist).
  *size = h->obj->revision >= kCdTargDataRevision ? kCdTargDataStored : h->obj->size;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdTargData method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdTargData method 1");
  if (!IsCurrent(h->obj)) return 1;
  const JsTargObj* t = static_cast<const JsTargObj*>(h->obj->record);
  FILE* f = OmDumpFile(msg);
  OmPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  OmIndent(msg);
  std::fprintf(f, "%s %s\n", JkMsg(JkDbMsgID(), kMsgBinName), DbFieldText(t->fileName).c_str());
  OmIndent(msg);
  std::fprintf(f, "%s %s\n", JkMsg(JkDbMsgID(), kMsgSecondName), DbFieldText(t->rootName).c_str());
  OmIndent(msg);
  std::fprintf(f, "%s %s\n", JkMsg(JkDbMsgID(), kMsgTargClass), t->cls == kCdTargNoClass ? "" : OmObjClassName(t->cls));
  return 0;
}

}  // namespace

int CdTargDataFromStored(const uint8_t* b, int size, int revision, JsTargObj* out) {
  if (!b || !out) return DbErrLog(kDbErrNullArg, "CdTargDataFromStored");
  const StoredForm* f = FormOf(size, revision >= kCdTargDataRevision ? kCdTargDataRevision : 0);
  if (!f) return 1;
  JsTargObj t{};
  CopyName(t.fileName, b, f->nameLen);
  CopyName(t.rootName, b + f->second, f->nameLen);
  std::memcpy(&t.pathCount, b + f->path, 4);
  std::memcpy(t.path, b + f->path + 4, 4 * kPathWords);
  std::memcpy(&t.cls, b + f->cls, 2);
  std::memcpy(&t.handle.idx, b + f->idx, 4);
  std::memcpy(&t.mat, b + f->mat, sizeof(JsMat3));
  std::memcpy(&t.inv, b + f->inv, sizeof(JsMat3));
  *out = t;
  return 0;
}

void CdTargDataToStored(const JsTargObj* t, uint8_t* out) {
  const StoredForm& f = kForms[0];
  std::memset(out, 0, kCdTargDataStored);
  std::memcpy(out, t->fileName, 256);
  std::memcpy(out + f.second, t->rootName, 256);
  std::memcpy(out + f.path, &t->pathCount, 4);
  std::memcpy(out + f.path + 4, t->path, 4 * kPathWords);
  std::memcpy(out + f.cls, &t->cls, 2);
  std::memcpy(out + f.idx, &t->handle.idx, 4);
  std::memcpy(out + f.mat, &t->mat, sizeof(JsMat3));
  std::memcpy(out + f.inv, &t->inv, sizeof(JsMat3));
}

int CdTargDataRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTargDataRevise");
  if (head->revision >= kCdTargDataRevision) return 0;
  JsTargObj t{};
  if (!head->record ||
      CdTargDataFromStored(static_cast<const uint8_t*>(head->record), head->size, head->revision, &t) != 0) {
    // The old form stays as stored, so the file still loads; fetching the
    // record fails.
    DbErrLog(kDbErrBadArg, "CdTargDataRevise: a stored form of an unknown size");
    return 0;
  }
  JsTargObj* rec = nullptr;
  if (JkMemAlloc(sizeof(JsTargObj), &rec) != 0) return 1;
  std::memcpy(static_cast<void*>(rec), &t, sizeof(t));
  JkMemFree(&head->record);
  head->record = rec;
  head->size = static_cast<int32_t>(sizeof(JsTargObj));
  head->revision = kCdTargDataRevision;
  head->flags |= 3;
  head->cache0 = head->cache1 = 0;
  return 0;
}

void CdTargDataClassSetup() {
  const int c = kCdTargDataClass;
  OmReviseSet(c, CdTargDataRevise, kCdTargDataRevision, static_cast<int>(sizeof(JsTargObj)));
  OmIoSet(c, TargIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Dump);
  OmMethodSet(c, kOmMethodClassName, ClassName);
}
