// Target names: default names of new objects, the target's own name, and
// look-ups by UID in the target's part.
#include "access/CdTargName.h"

#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/CdObjReuse.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdUid.h"
#include "access/CdAccessState.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

int JgFtrRegen = 0;
int JgFtrIndex = 0;
int JgCreateSubPart = 0;

namespace {
constexpr int kNameSize = 32;
char gTargName[256];
char gComposed[kNameSize];

int NoTarget() {
  JkErrLogNum(JkDbErrID(), kDbErrNoTarget, "", 0);
  return 1;
}

int NoService(const char* op) { return DbErrLog(kDbErrNoService, op); }

bool Regenerating() { return JgFtrRegen != 0 && JgFtrIndex >= 1; }

// The name of object index (method 32 and the name attribute) into name (32).
int NameOfIdx(int index, char* name) {
  char text[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, text, sizeof(text));
  const int st = CdObjGetNameIdx(index, &n);
  JkStrCpy(name, OmNameGet(&n), kNameSize);
  return st;
}

int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  JsObjBin* bin = ObjActiveBin();
  if (!bin || OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

int PlanObjName(int kind, char* name) {
  if (kind == 3) {
    ApBaseFunc f = ApBaseGetFunction(ApBase(217));
    return f ? ApBaseCast<int(char*)>(f)(name) : 0;
  }
  if (kind == 35) {
    ApBaseFunc f = ApBaseGetFunction(ApBase(216));
    return f ? ApBaseCast<int(int, char*)>(f)(125, name) : 0;
  }
  if (JgJkTmpFrmNam >= 0 && JgJkTmpFrmSetup >= 0) {
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(218)))
      ApBaseCast<int(int, int, int)>(f)(JgJkTmpFrmSetup, 95, JgJkTmpFrmNam);
    JgJkTmpFrmNam = -1;
    JgJkTmpFrmSetup = -1;
  }
  JkStrCpy(name, kCdTmpFrmName, kNameSize);
  return 0;
}

int KindOf(int cls) {
  switch (cls) {
    case 70: return kCdNameKindSketch;
    case 88: return kCdNameKindComponent;
    case 89: return JgCreateSubPart == 2 ? kCdNameKindSubPart : kCdNameKindPart;
    case 90: return kCdNameKindSheet;
    case 163: return kCdNameKindAnim;
    case 192: return kCdNameKindSketch3;
    default: return -1;
  }
}

// The feature of a part target being regenerated, else the one being reused.
int CurrentFtr(int* idx) {
  *idx = -1;
  if (Regenerating()) {
    *idx = JgFtrIndex;
    return 0;
  }
  return CdObjReuse(-1, idx);
}

// The part of the target: the target itself, or a 2D sketch's part.
int TargPart(JsObjHandle* part) {
  JsObjHandle targ{CdTargIdx(), nullptr, 0};
  if (JgTargObj->cls == kCdClsPart) {
    *part = targ;
    return 0;
  }
  if (JgTargObj->cls != kCdClsSketch) return 1;
  JsObjHandle par{-1, nullptr, 0};
  if (const int st = CdObjGetPar_Map(&targ, &par); st != 0) return st;
  if (par.idx < 1 || ClassOf(par.idx) != kCdClsPart) return 1;
  *part = JsObjHandle{par.idx, nullptr, 0};
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db {

int CdTargFilePart(JsObjHandle* part) {
  if (const int st = CdTargFile_NoErr(); st != 0) return st;
  return TargPart(part);
}

}  // namespace Halvern::Tarvo::Db

const char* CdTargName() {
  gTargName[0] = '\0';
  try {
    if (CdTargIdx() < 1) return gTargName;
    ActiveSlotScope slot(kCdTargSlot);
    if (slot.status() != 0) return gTargName;
    char text[kOmNameCap] = {};
    JsOmName n{};
    OmNameProxy(&n, text, sizeof(text));
    JsObjHandle h{CdTargIdx(), nullptr, 0};
    if (CdObjGetName(&h, &n) == 0) JkStrCpy(gTargName, OmNameGet(&n), sizeof(gTargName));
  } catch (...) {
    DbErrCaught("CdTargName");
    gTargName[0] = '\0';
  }
  return gTargName;
}

int CdTargObjName(int kind, char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdTargObjName");
    if (name[0] != '\0' && name[0] != '*') return 0;
    if (CdTargIdx() < 1) return NoTarget();
    if (CdTargBin_NoErr() != 0) return 1;
    JsObjHandle t{CdTargIdx(), nullptr, 0};
    const JsDbObjCalls& c = JgDbObjCalls;
    switch (JgTargObj->cls) {
      case 70: return c.profObjName ? c.profObjName(&t, kind, name) : NoService("CdProfObjName");
      case 89: return c.partObjName ? c.partObjName(&t, kind, nullptr, name) : NoService("CdPartObjName");
      case 91: return c.dwgObjName ? c.dwgObjName(&t, kind, name) : NoService("CdDwgObjName");
      case 163: return c.animObjName ? c.animObjName(&t, kind, name) : NoService("CdAnimObjName");
      case 192: return c.prof3ObjName ? c.prof3ObjName(&t, kind, name) : NoService("CdProf3ObjName");
      case 200: return PlanObjName(kind, name);
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdTargObjName");
  }
}

int CdTargComposeName(int cls, char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdTargComposeName");
    if (cls == -1) {
      if (JkStrIsBlank(gComposed)) return 1;
      JkStrCpy(name, gComposed, kNameSize);
      return 0;
    }
    const int kind = KindOf(cls);
    if (kind < 0) {
      JkErrLogFmt(JkDbErrID(), kDbErrNoNameKind, "", 0, OmClassName(cls));
      return 1;
    }
    if (CdTargObjName(kind, name) != 0) return 1;
    JkStrCpy(gComposed, name, sizeof(gComposed));
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargComposeName");
  }
}

int CdTargFtrName(int kind, char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdTargFtrName");
    if (Regenerating()) {
      if (CdTargBin_NoErr() != 0) return 1;
      NameOfIdx(JgFtrIndex, name);
      return 0;
    }
    name[0] = '\0';
    return CdTargObjName(kind, name);
  } catch (...) {
    return DbErrCaught("CdTargFtrName");
  }
}

int CdTargFtrName3(char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdTargFtrName3");
    name[0] = '\0';
    if (!CdTargIsPart()) return 0;
    int ftr = -1;
    if (const int st = CurrentFtr(&ftr); st != 0) return st;
    if (ftr < 1) return 0;
    if (const int st = CdTargActivate(); st != 0) return st;
    char text[kOmNameCap] = {};
    JsOmName n{};
    OmNameProxy(&n, text, sizeof(text));
    JsObjHandle h{ftr, nullptr, 0};
    const int st = CdObjInqName(&h, &n);
    JkStrCpy(name, OmNameGet(&n), kNameSize);
    return st;
  } catch (...) {
    return DbErrCaught("CdTargFtrName3");
  }
}

int CdTargFtrName4(char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdTargFtrName4");
  name[0] = '\0';
  if (JgFtrName[0] != '\0') {
    JkStrCpy(name, JgFtrName, kNameSize);
    JgFtrName[0] = '\0';
    return 0;
  }
  return CdTargFtrName3(name);
}

int CdTargFtrName2(int kind, char* name) {
  if (const int st = CdTargFtrName4(name); st != 0) return st;
  return name[0] == '\0' ? CdTargObjName(kind, name) : 0;
}

int CdTargFtrIdx(int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdTargFtrIdx");
  *idx = -1;
  if (!CdTargIsPart()) return 0;
  return CurrentFtr(idx);
}

int CdTargPartFtrGet(const JsUid* uid, JsObjHandle* h, char* name) {
  try {
    ActiveBinKeepScope keep;
    if (h) *h = JsObjHandle{-1, nullptr, 0};
    if (name) name[0] = '\0';
    JsObjHandle part{-1, nullptr, 0};
    if (const int st = CdTargFilePart(&part); st != 0) return st;
    JsObjHandle found{-1, nullptr, 0};
    const int st = CdPartFtrByUid(&part, uid, &found, name);
    if (h) *h = found;
    return st;
  } catch (...) {
    return DbErrCaught("CdTargPartFtrGet");
  }
}

int CdTargUid(JsUid* uid) {
  try {
    if (!uid) return DbErrLog(kDbErrNullArg, "CdTargUid");
    if (CdTargIdx() < 1) return 0;
    ActiveSlotScope slot(kCdTargSlot);
    if (slot.status() != 0) return 1;
    JsObjHandle h{CdTargIdx(), nullptr, 0};
    return CdObjUid(&h, uid);
  } catch (...) {
    return DbErrCaught("CdTargUid");
  }
}

int CdTargUidIdx(int index, JsUid* uid) {
  try {
    if (!uid) return DbErrLog(kDbErrNullArg, "CdTargUidIdx");
    JkIdMinusOne(uid);
    if (CdTargBin_NoErr() != 0) return NoTarget();
    JsObjHandle h{index, nullptr, 0};
    CdObjUid(&h, uid);
    if (JkIdNull(uid)) {
      CdErrObjName(kDbErrNoUid, &h);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargUidIdx");
  }
}
