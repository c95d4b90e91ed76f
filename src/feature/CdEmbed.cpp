// Embedded objects (class 153): making, finding and saving them, the
// temporary file of one, the record's reader and writer and the handlers.
#include "feature/CdEmbed.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkFile.h"
#include "core/JkGlobals.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "disp/DispText.h"
#include "feature/CdEqInt.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

using R = JsCdEmbed;
constexpr int kSize = static_cast<int>(sizeof(R));

R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  CdPrtClass(msg, "Embedded object", h->idx);
  CdPrtText(msg, "name", r.name);
  CdPrtInt(msg, "bytes", r.size);
  CdPrtIdx(msg, "data", r.data);
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEmbed handler", F);
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEmbedIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdEmbedNameMax);
        OmIoInt(e, &r->data);
        OmIoInt(e, &r->size);
      },
      [](const R& r) {
        return std::memchr(r.name, 0, kCdEmbedNameMax) != nullptr && r.size >= 0 &&
               (r.data >= 1 || (r.data == -1 && r.size == 0));
      });
}

// The bytes of the object (its size of them), or false when its data
// object does not hold them.
bool Bytes(const R& r, std::vector<char>* out) {
  out->assign(static_cast<size_t>(r.size), 0);
  if (r.size == 0) return true;
  JsObjHandle d{r.data, nullptr, 0};
  if (OmUpdHandle(&d) != 0 || !d.obj || !d.obj->record) return false;
  if (static_cast<size_t>(d.obj->size) < out->size()) return false;
  std::memcpy(out->data(), d.obj->record, out->size());
  return true;
}

struct Search {
  const char* name;
  int found;
};

int FindCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* s = reinterpret_cast<Search*>(msg->arg1);
  if (!h->obj || h->obj->classId != kCdEmbedClass || h->obj->size < kSize) return 0;
  if (std::strcmp(static_cast<const R*>(h->obj->record)->name, s->name) != 0) return 0;
  s->found = h->idx;
  return kOmTravStop;
}

// What follows the name's last '/' or '\', null when that leaves no file
// name ("", "." or "..").
const char* PlainName(const char* name) {
  const char* base = name;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\') base = c + 1;
  if (!*base || std::strcmp(base, ".") == 0 || std::strcmp(base, "..") == 0) return nullptr;
  return base;
}

}  // namespace

int CdEmbedCreate(const char* name, const void* bytes, int size, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdEmbedCreate");
  *index = -1;
  if (!name || std::strlen(name) >= static_cast<size_t>(kCdEmbedNameMax) || size < 0 || (size > 0 && !bytes))
    return DbErrLog(kDbErrBadArg, "CdEmbedCreate");
  try {
    R r{};
    JkStrCpy(r.name, name, kCdEmbedNameMax);
    r.size = size;
    r.data = -1;
    if (size > 0) {
      std::vector<int> words((static_cast<size_t>(size) + 3) / 4, 0);
      std::memcpy(words.data(), bytes, static_cast<size_t>(size));
      if (OmDocIntegerCreate(JgOm, ActiveBin(), 0, static_cast<int>(words.size()), words.data(), &r.data) != 0)
        return 1;
    }
    if (AddRecord(&r, kSize, kCdEmbedClass, index) != 0) {
      if (r.data >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.data, 0);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdEmbedCreate");
  }
}

int CdEmbedFind(const char* name) {
  if (!name || !ActiveBin()) return -1;
  try {
    Search s{name, -1};
    OmBinTrav(FindCb, &s, 0, 0, 0);
    return s.found;
  } catch (...) {
    DbErrCaught("CdEmbedFind");
    return -1;
  }
}

int CdEmbedSave(int embed, const char* path) {
  if (!path || !*path) return DbErrLog(kDbErrNullArg, "CdEmbedSave");
  try {
    JsObjHandle h{embed, nullptr, 0};
    const R* r = RecOf<R>(&h, kCdEmbedClass, false);
    if (!r) return 1;
    std::vector<char> bytes;
    if (!Bytes(*r, &bytes)) return DbErrLog(kDbErrBadArg, "CdEmbedSave: the bytes are not held");
    if (JkFileWriteSynced(path, bytes.data(), bytes.size()) != 0)
      return DbErrLog(kDbErrBadArg, "CdEmbedSave: the file cannot be written");
    return 0;
  } catch (...) {
    return DbErrCaught("CdEmbedSave");
  }
}

int CdEmbedTemp2(const char* name, char* path, int size) {
  if (!name || !path || size < 1) return DbErrLog(kDbErrNullArg, "CdEmbedTemp2");
  path[0] = '\0';
  const char* base = PlainName(name);
  if (!base) return DbErrLog(kDbErrBadArg, "CdEmbedTemp2: no file name");
  const size_t folder = std::strlen(JgPathTemp);
  if (folder >= static_cast<size_t>(size)) return DbErrLog(kDbErrBadArg, "CdEmbedTemp2: temporary folder");
  std::memcpy(path, JgPathTemp, folder + 1);
  if (JkPathCompose(path, size, base, 0) != 0) {
    path[0] = '\0';
    return DbErrLog(kDbErrBadArg, "CdEmbedTemp2: the path does not fit");
  }
  if (diImageFileExists(path)) return 0;
  int embed = CdEmbedFind(name);
  if (embed < 1 && base != name) embed = CdEmbedFind(base);
  if (embed < 1) {
    path[0] = '\0';
    return 0;
  }
  if (CdEmbedSave(embed, path) != 0) {
    path[0] = '\0';
    return 1;
  }
  return 0;
}

void CdEmbedClassSetup() {
  constexpr int c = kCdEmbedClass;
  OmReviseSet(c, ReviseNone, kCdEmbedRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<OwnedRemap<R, c, &R::data>>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<OwnedNetMsg<R, &R::data>>);
  OmMethodSet(c, kOmMethodDelete, Guarded<OwnedDelete<R, &R::data>>);
  OmMethodSet(c, kOmMethodName, Guarded<RecordName<R, kCdEmbedClass, kCdEmbedNameMax>>);
}
