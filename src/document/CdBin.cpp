// Opening, deleting and inspecting bins.
#include "document/CdBin.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "document/CdDoc.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"

namespace {

void RemoveFile(const char* path) {
  if (path && *path) ::unlink(path);
}

}  // namespace

int CdBinOpen(const char* name) {
  try {
    if (OmPrjNotUp()) {
      OmErrStr(kOmErrNoProject, name ? name : "");
      return 1;
    }
    if (!name) return DbErrLog(kDbErrNullArg, "CdBinOpen");
    const int before = JgErrOccurred;
    JgErrOccurred = 0;
    int rc = 0;
    {
      const JkErrOffScope quiet;
      rc = OmBinSetTarget_Notify(name, 1, 0, 1);
    }
    const int errors = JgErrOccurred;
    JgErrOccurred = before || errors;
    return errors || rc != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBinOpen");
  }
}

int CdBinDel(const char* name, int, int ask) {
  try {
    if (OmPrjNotUp()) {
      OmErrStr(kOmErrNoProject, name ? name : "");
      return 1;
    }
    if (!name || !JgOm || !JgOm->bins[0]) return DbErrLog(kDbErrNullArg, "CdBinDel");
    if (std::strcmp(name, JgOm->bins[0]->name) == 0) {
      OmErrStr(kOmErrDelFirstBin, name);
      return 1;
    }
    if (OmBinSetTarget(name, 2, 0) != 0) return 1;
    JsObjBin* bin = JgOm->bins[2];
    if (!bin) return 1;
    const std::string path = bin->path, second = bin->secondPath, temp = bin->tempPath;
    if (ask) {
      char text[80];
      std::snprintf(text, sizeof(text), JkMsg(JkDbMsgID(), kCdDocMsgAskDelBin), bin->name);
      auto* askFn = ApBaseCast<int(const char*, int)>(ApBaseGetFunction(ApBase(kCdDocFnAsk)));
      if (!askFn || askFn(text, 2) == 0) return 0;
    }
    if (OmBinUnMap(bin) != 0) return 1;
    RemoveFile(path.c_str());
    RemoveFile(second.c_str());
    RemoveFile(temp.c_str());
    return 0;
  } catch (...) {
    return DbErrCaught("CdBinDel");
  }
}

int CdBinIsSingle(const char* name) {
  if (!name || !JgOm) {
    DbErrLog(kDbErrNullArg, "CdBinIsSingle");
    return kCdBinIsSingleFailed;
  }
  // Slot 2, the active bin and its slot go back on every way out.
  struct Restore {
    JsObjDoc* doc;
    JsObjBin* slot2;
    JsObjBin* active;
    int32_t slot;
    ~Restore() {
      doc->bins[2] = slot2;
      doc->activeBin = active;
      doc->activeSlot = slot;
      JgOmActiveVBOFile = -1;
    }
  } restore{JgOm, JgOm->bins[2], JgOm->activeBin, JgOm->activeSlot};
  try {
    if (OmBinSetTarget_NoErr(name, 2, 1) == 0 && OmBinFileIsMulti(JgOm->bins[2]) == 0) return CdRootCnt() >= 1 ? 1 : 0;
    return 0;
  } catch (...) {
    // Nothing below throws today: binding the bin and counting its roots
    // catch their own failures (out of memory reads as a bin that cannot be
    // bound). The boundary stays for a callee that comes to throw.
    DbErrCaught("CdBinIsSingle");
    return kCdBinIsSingleFailed;
  }
}
