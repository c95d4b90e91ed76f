// Component paths: the part-file listing and the path re-resolution over
// the assembly classes' component visit.
#include "access/CdCompPath.h"

#include <cstring>
#include <string>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/CdAsmCtx.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "core/JkSort.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmBinFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::ObjActiveBin;
using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;

namespace {
constexpr int kVarCompPath = 140;
constexpr int kNameSize = 256;
constexpr int kListGrowth = 128;
constexpr int kAppListDone = 102;
constexpr int kInspectSlot = 2;

int ClassOf(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj) return -1;
  return h->obj->classId;
}

int NameCmp(const void* a, const void* b) { return std::memcmp(a, b, kNameSize); }

// Visits the components under h, calling cb for each.
int Visit(JsObjHandle* h, JsCompVisitRec* rec, JfCompVisitCb cb) {
  JK::AssyCtx::JkAssemCtxFork fork;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodVisit, rec, reinterpret_cast<const void*>(cb));
  return ObjMsgSend(h, &m);
}

int ListCb(JsCompVisitRec* rec, JsObjHandle* visited) {
  if (!rec || !rec->visitedValid || ClassOf(visited ? visited : &rec->visited) != kCdClsPart) return 0;
  if (rec->count >= rec->capacity) {
    const int cap = rec->capacity + (rec->growth > 0 ? rec->growth : kListGrowth);
    if (JkMemResize(static_cast<size_t>(cap) * kNameSize, reinterpret_cast<void**>(&rec->names)) != 0) return 1;
    rec->capacity = cap;
  }
  char name[kNameSize] = {};
  JkStrCpy(name, OmNameGet(ObjActiveBin()), kNameSize);
  return JkSortIns2(rec->names, &rec->count, name, kNameSize, NameCmp);
}

int PathCb(JsCompVisitRec* rec, JsObjHandle* visited) {
  if (!rec || !rec->visitedValid) return 0;
  JsObjHandle comp = visited ? *visited : rec->visited;
  if (ClassOf(&comp) != kCdClsComp) return 0;
  char stored[kNameSize] = {};
  if (CdObjVarGet(&comp, kVarCompPath, stored) != 0) return 0;
  if (!JgDbObjCalls.compPathSet) {
    DbErrLog(kDbErrNoService, "CdCompPathSet");
    return 0;
  }
  JgDbObjCalls.compPathSet(&comp, stored, rec->text ? rec->text : "", rec->value ? *rec->value : 0);
  return 0;
}

void AppListDone() {
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kAppListDone))) ApBaseCast<int()>(fn)();
}

// Visits the components of every listed root of file (256-char names).
int VisitRoots(const char* file, const char* names, int count, const char* text, int* value) {
  for (int i = 0; i < count; ++i) {
    const char* root = names + static_cast<size_t>(i) * kNameSize;
    if (CdTargObjSet(file, root) != 0) {
      CdTargObjSet("", "");
      return 1;
    }
    const int cls = JgTargObj ? JgTargObj->cls : -1;
    if (cls == kCdClsPart || cls == kCdClsSheet) {
      JsCompVisitRec rec{};
      rec.option = 1;
      rec.optBytes[0] = rec.optBytes[1] = 1;
      rec.text = text;
      rec.value = value;
      JsObjHandle h{CdTargIdx(), nullptr, 0};
      ActiveSlotScope slot(kCdTargSlot);
      Visit(&h, &rec, PathCb);
    }
    CdTargObjSet("", "");
  }
  return 0;
}

// The roots of the active bin under the root-class filter.
int ActiveRoots(int* count, char** names) {
  CdTargSetRootFilt();
  const JkScopeExit noFilter([] { OmNameListFilt(nullptr); });
  return OmBinRootListGetAll(ObjActiveBin(), count, names);
}

}  // namespace

int CdInqComps2(int* count, char** names) {
  if (!count || !names) return DbErrLog(kDbErrNullArg, "CdInqComps2");
  *count = 0;
  *names = nullptr;
  int st = 0;
  try {
    JsCompVisitRec rec{};
    rec.option = -1;
    rec.optBytes[0] = rec.optBytes[1] = 1;
    rec.growth = kListGrowth;
    if (CdTargBin() == 0) {
      JsObjHandle h{CdTargIdx(), nullptr, 0};
      if (CdTargIsProf() || CdTargIsProf3()) {
        JsObjHandle par{-1, nullptr, 0};
        if (CdObjGetPar(&h, &par) == 0 && par.idx >= 1) h = par;
      }
      Visit(&h, &rec, ListCb);
    }
    if (rec.count > 0) {
      char* out = nullptr;
      if (JkMemAlloc(static_cast<size_t>(rec.count) * kNameSize, &out) != 0) {
        st = 1;
      } else {
        std::memcpy(out, rec.names, static_cast<size_t>(rec.count) * kNameSize);
        *names = out;
        *count = rec.count;
      }
    }
    JkMemFree(reinterpret_cast<void**>(&rec.names));
  } catch (...) {
    st = DbErrCaught("CdInqComps2");
  }
  AppListDone();
  return st;
}

int CdSetCurFileCompsPath() {
  try {
    JsObjHandle h{CdTargIdx(), nullptr, 0};
    if (CdTargIsPart()) {
      if (!JgDbObjCalls.vuGetDispObj) return DbErrLog(kDbErrNoService, "CdVuGetDispObj");
      if (JgDbObjCalls.vuGetDispObj(&h) != 0) return 1;
      if (!JgDbObjCalls.partIsAsm || JgDbObjCalls.partIsAsm(&h) == 0) return 0;
    }
    JsCompVisitRec rec{};
    rec.option = -1;
    rec.optBytes[0] = rec.optBytes[1] = 1;
    Visit(&h, &rec, PathCb);
    return 0;
  } catch (...) {
    return DbErrCaught("CdSetCurFileCompsPath");
  }
}

int CdSetCompsPath(const char* file, const char* text, int* value) {
  if (!JgOm) return DbErrLog(kDbErrNullArg, "CdSetCompsPath");
  const std::string savedTarg = JgOm->bins[kCdTargSlot] ? OmNameGet(JgOm->bins[kCdTargSlot]) : "";
  int count = 0;
  char* names = nullptr;
  int st = 0;
  {
    // The active slot and bin come back on every way out.
    const Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    try {
      std::string visitFile;
      if (!file) {
        st = ActiveRoots(&count, &names);
        visitFile = OmNameGet(ObjActiveBin());
      } else {
        JsObjBin* loaded = file[0] != '\0' ? OmBinGet(file) : nullptr;
        if (!loaded || loaded->path[0] == '\0') {
          if (file[0] != '\0' && OmBinSetTarget(file, kInspectSlot, 1) == 0) {
            st = ActiveRoots(&count, &names);
          } else {
            st = 1;
          }
        } else if (OmFileRootList2(loaded->path, &count, &names) != 0) {
          st = 1;
        }
        visitFile = file;
      }
      if (st == 0) st = VisitRoots(visitFile.c_str(), names, count, text, value);
    } catch (...) {
      st = DbErrCaught("CdSetCompsPath");
    }
    if (!savedTarg.empty() && OmBinSetTarget(savedTarg.c_str(), kCdTargSlot, 0) != 0) st = 1;
  }
  JgOmActiveVBOFile = -1;
  JkMemFree(&names);
  return st;
}
