// Setting, pushing, popping, saving and restoring the active target and
// activating it: the target bin of slot 4, its path and its matrix.
#include "access/CdTargSet.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdBinSession.h"
#include "access/CdMatrix.h"
#include "access/CdNameValid.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjState.h"
#include "access/CdPathAct.h"
#include "access/CdTargData.h"
#include "access/CdTargPred.h"
#include "access/IntScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

int JgAsmIgnoreOwnAt = 0;
int JgCdPartRender = 0;

namespace {

constexpr int kFileMarker = -2;

// The targets CdTargObjSet keeps, with the names of their bins.
JsTargObj gSaved[kCdTargSaveMax];
char gSavedFile[kCdTargSaveMax][256];
int gDepth = 0;

int Err(int n) {
  JkErrLogNum(JkDbErrID(), n, "", 0);
  return 1;
}

bool HasObject() { return JgTargObj && JgTargObj->handle.idx >= 1; }

// Makes the bin of slot 4 the active bin.
int SelectBin() {
  if (!JgOm) return 1;
  JgOm->activeBin = JgOm->bins[kCdTargSlot];
  JgOm->activeSlot = kCdTargSlot;
  JgOmActiveVBOFile = -1;
  return 0;
}

int SetMatrix() {
  const int st = diMatSetAct(&JgTargObj->mat);
  ++JgCdModActMat;
  return st;
}

// Enters the target's path; then slot 3's bin becomes slot 0's and slot 1's
// becomes the target bin. A slot without a bin is not copied: the document
// would lose the bin it holds.
int ActivatePath() {
  if (CdPickPathAct(JgTargObj->pathCount, JgTargObj->path) != 0) return 1;
  if (!JgOm) return 1;
  if (JgOm->bins[3]) JgOm->bins[0] = JgOm->bins[3];
  if (JgOm->bins[1]) JgOm->bins[kCdTargSlot] = JgOm->bins[1];
  return SelectBin();
}

// Takes the display's current matrix when it differs from the target's.
int TakeDisplayMatrix(bool touch) {
  YeDispPubVars* disp = YeDispPubVars::get(JgOm);
  if (!disp || CdCmpMat(&JgTargObj->mat, &disp->curMat) == 0) return 0;
  if (touch && CdTargDataTouch() != 0) return 1;
  JgTargObj->mat = disp->curMat;
  return CdInvMat(&JgTargObj->mat, &JgTargObj->inv);
}

// The target handle's header and class from the object manager.
int TakeClass() {
  JgTargObj->handle.obj = nullptr;
  JgTargObj->handle.z = 0;
  if (OmUpdHandleErr(&JgTargObj->handle) != 0) return 1;
  JgTargObj->cls = JgTargObj->handle.obj->classId;
  return 0;
}

void NoObject() {
  JgTargObj->handle = JsObjHandle{-1, nullptr, 0};
  JgTargObj->cls = kCdTargNoClass;
}

int SendActive(int notActive) {
  if (!HasObject()) return 0;
  if (!notActive && OmBinObjInactive(JgOm ? JgOm->activeBin : nullptr, &JgTargObj->handle)) return 1;
  if (SelectBin() != 0) return 1;
  SetMatrix();
  JsObjMsg m;
  int32_t word = notActive;
  ObjMsgMake(&m, kOmMethodActive, &word, nullptr);
  JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
  return ObjMsgSend(&h, &m) != 0 ? 1 : 0;
}

bool SameTarget(const JsTargObj& a, const JsTargObj& b) {
  if (a.pathCount != b.pathCount || a.cls != b.cls) return false;
  const int n = a.pathCount < 0 ? 0 : (a.pathCount > 200 ? 200 : a.pathCount);
  if (std::memcmp(a.path, b.path, sizeof(int32_t) * static_cast<size_t>(n)) != 0) return false;
  return JkStrSame(a.fileName, b.fileName) && JkStrSame(a.rootName, b.rootName);
}

}  // namespace

int CdTargActivate() {
  if (!HasObject()) return Err(kDbErrNoTarget);
  return ActivatePath();
}

int CdTargActivate2() {
  if (!JgTargObj) return Err(kDbErrNoTarget);
  if (!OmBinIsEditable(JgTargObj->fileName, 0)) return 1;
  return ActivatePath();
}

int CdTargAct_NoErr() {
  if (!HasObject() || SelectBin() != 0) return 1;
  SetMatrix();
  return 0;
}

int CdTargAct() { return HasObject() ? CdTargAct_NoErr() : Err(kDbErrNoTarget); }

int CdTargBin_NoErr() { return HasObject() ? SelectBin() : 1; }

int CdTargBin() { return HasObject() ? SelectBin() : Err(kDbErrNoTarget); }

int CdTargFile_NoErr() { return JgTargObj && JgTargObj->fileName[0] != '\0' ? SelectBin() : 1; }

int CdTargFile() {
  if (!JgTargObj || JgTargObj->fileName[0] == '\0') return Err(kDbErrTargNoFile);
  return SelectBin();
}

int CdTargValid() {
  if (!OmPrjValid()) return 0;
  if (JgTargObj && JgTargObj->pathCount >= 2 && JgTargObj->handle.idx >= 1) return 1;
  Err(kDbErrNoTarget);
  return 0;
}

int CdTargZero() {
  JgTargObj = nullptr;
  return 0;
}

int CdTargXform() { return JgTargObj ? SetMatrix() : 0; }

int CdTargSetActive() {
  try {
    if (SendActive(0) != 0) return 1;
    if (HasObject()) {
      JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
      CdObjVersionCheck(&h);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargSetActive");
  }
}

int CdTargSetNotActive() {
  try {
    return SendActive(1);
  } catch (...) {
    return DbErrCaught("CdTargSetNotActive");
  }
}

int CdTargUpdate() {
  if (!JgTargObj || JgTargObj->fileName[0] == '\0') return 0;
  try {
    IntScope upd(JgOmTargUpdActive, 1);
    if (ActivatePath() != 0) return 1;
    if (TakeDisplayMatrix(true) != 0) return 1;
    return CdTargSetActive();
  } catch (...) {
    return DbErrCaught("CdTargUpdate");
  }
}

int CdTargSet(const int32_t* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdTargSet");
  if (!JgTargObj || !OmBinIsEditable(JgTargObj->fileName, 0)) return 0;
  // The count is copied into 200 entries: a count beyond them is refused.
  if (path[0] < 0 || path[0] > 200) return DbErrLog(kDbErrBadArg, "CdTargSet: path count");
  if (path[1] != kFileMarker) return Err(kDbErrTargPathMarker);
  try {
    CdTargSetNotActive();
    if (CdTargDataTouch() != 0) return 1;
    JgTargObj->pathCount = path[0];
    std::memcpy(JgTargObj->path, path + 1, sizeof(JgTargObj->path));
    if (ActivatePath() != 0) return 1;
    if (TakeDisplayMatrix(false) != 0) return 1;
    const int first = CdPathFirstObj2(JgTargObj->pathCount, JgTargObj->path);
    if (first < 0 || JgTargObj->pathCount < first) {
      NoObject();
    } else {
      JgTargObj->handle.idx = JgTargObj->path[JgTargObj->pathCount - 1];
      if (TakeClass() != 0) return 1;
    }
    CdTargSetActive();
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargSet");
  }
}

int CdTargSet_NoMenu(const int32_t* path) {
  IntScope regen(JgCdRegenIsActive, 1);
  return CdTargSet(path);
}

int CdTargEdit(char* names) {
  if (!names) return DbErrLog(kDbErrNullArg, "CdTargEdit");
  if (!JgTargObj || !JgOm) return Err(kDbErrTargNothing);
  try {
    char* file = names;
    char* root = names + 256;
    file[255] = '\0';
    root[255] = '\0';
    char kept[256] = "";
    JkStrCpy(kept, JgTargObj->fileName, sizeof(kept));
    if (OmBinSetTarget_NoErr(file, 2, 0) != 0) JkStrCpy(file, kept, 256);
    CdTargSetNotActive();
    if (root[0] == '\0' || root[0] == '*') return Err(kDbErrTargRootName);
    if (!CdNameIsOkUtil(root, 256, -1)) return 1;
    JsObjHandle h{-1, nullptr, 0};
    if (OmBinSetTarget(file, kCdTargSlot, 1) != 0 || OmBinRootGet(JgOm->activeBin, root, &h) != 0) return 1;
    if (CdTargDataTouch() != 0 || OmUpdHandleErr(&h) != 0) return 1;
    JsTargObj& t = *JgTargObj;
    JkStrCpy(t.fileName, file, sizeof(t.fileName));
    JkStrCpy(t.rootName, root, sizeof(t.rootName));
    t.pathCount = 2;
    t.path[0] = kFileMarker;
    t.path[1] = h.idx;
    t.cls = h.obj->classId;
    t.handle = JsObjHandle{h.idx, nullptr, 0};
    t.mat = JgIdentMat3;
    t.inv = JgIdentMat3;
    if (CdTargUpdate() != 0) return 1;
    // The target is the root object of its file (a path of 2), so it is the
    // first displayed object of its path: the view is reset unless disabled
    // and the file's vertex buffers are cleared.
    if (SelectBin() != 0) return 1;
    if (!JgCdDisableSetView) {
      diVuLimits(CdTargDim());
      diClearActVu();
    }
    if (JgOm->activeBin) diVBOClearFile(JgOm->activeBin->name);
    JgOmActiveVBOFile = -1;
    if (t.cls == kCdClsPart) JgCdPartRender = 0;
    if (CdTargAct() != 0) return 1;
    CdBinInSession(kCdTargSlot);
    YsCdDocUpdate(JgOm, 2);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargEdit");
  }
}

int CdTargObjInit(int index, JsTargObj* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdTargObjInit");
  *rec = JsTargObj{};
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (bin) JkStrCpy(rec->fileName, OmNameGet(bin), sizeof(rec->fileName));
  if (index > 0) {
    JsOmName name{};
    CdObjGetNameIdx(index, &name);
    JkStrCpy(rec->rootName, OmNameGet(&name), sizeof(rec->rootName));
    rec->pathCount = 2;
    rec->path[0] = kFileMarker;
    rec->path[1] = index;
    rec->handle = JsObjHandle{index, nullptr, 0};
    JsObjHandle h{index, nullptr, 0};
    const int cls = OmBinObjClass(bin, &h);
    rec->cls = cls < 0 ? kCdTargNoClass : static_cast<uint16_t>(cls);
  }
  rec->mat = JgIdentMat3;
  rec->inv = JgIdentMat3;
  return 0;
}

int CdTargObjAct(const JsTargObj* newRec, JsTargObj* saved) {
  if (!JgTargObj) return Err(kDbErrTargNothing);
  try {
    if (saved) *saved = *JgTargObj;
    if (newRec && SameTarget(*newRec, *JgTargObj)) return 0;
    if (CdTargDataTouch() != 0) return 1;
    CdTargSetNotActive();
    if (newRec) *JgTargObj = *newRec;
    JgTargObj->handle.obj = nullptr;
    JgTargObj->handle.z = 0;
    if (JgTargObj->fileName[0] != '\0' && CdTargUpdate() != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargObjAct");
  }
}

int CdTargObjSet(const char* fileName, const char* objectName) {
  if (!JgTargObj) return Err(kDbErrTargNothing);
  try {
    if (fileName && *fileName && objectName && *objectName) {
      if (gDepth >= kCdTargSaveMax) return Err(kDbErrTargSaveFull);
      const JsTargObj kept = *JgTargObj;
      JsObjBin* targBin = JgOm ? JgOm->bins[kCdTargSlot] : nullptr;
      JkStrCpy(gSavedFile[gDepth], JgTargObj->fileName[0] && targBin ? OmNameGet(targBin) : "", 256);
      gSaved[gDepth] = kept;
      if (CdTargDataTouch() != 0) return 1;
      CdTargSetNotActive();
      JsObjHandle root{-1, nullptr, 0};
      // A failure after the record was re-initialised puts the kept target back.
      if (OmBinSetTarget(fileName, kCdTargSlot, 1) != 0 || OmBinRootGet(JgOm->activeBin, objectName, &root) != 0 ||
          CdTargObjInit(root.idx, JgTargObj) != 0 || CdTargUpdate() != 0) {
        *JgTargObj = kept;
        return 1;
      }
      ++gDepth;
      return 0;
    }
    if (CdTargDataTouch() != 0) return 1;
    CdTargSetNotActive();
    if (gDepth == 0) return Err(kDbErrTargSaveNone);
    --gDepth;
    if (gSavedFile[gDepth][0] != '\0' && OmBinSetTarget(gSavedFile[gDepth], kCdTargSlot, 1) != 0) return 1;
    *JgTargObj = gSaved[gDepth];
    JgTargObj->handle.obj = nullptr;
    JgTargObj->handle.z = 0;
    if (JgTargObj->fileName[0] != '\0' && CdTargUpdate() != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargObjSet");
  }
}

int CdTargSavedDepth() { return gDepth; }

int CdTargPush_Comp(JsObjHandle* h, int component) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTargPush_Comp");
  if (CdTargActivate2() != 0) return 1;
  try {
    // The entries to append must fit the 200 of the path.
    const int need = (JgTargObj->pathCount < 1 ? 1 : 0) + (component > 0 ? 1 : 0) + 1;
    if (JgTargObj->pathCount < 0 || JgTargObj->pathCount + need > 200) {
      return DbErrLog(kDbErrBadArg, "CdTargPush_Comp: the path is full");
    }
    CdTargSetNotActive();
    if (CdTargDataTouch() != 0) return 1;
    if (JgTargObj->pathCount < 1) JgTargObj->path[JgTargObj->pathCount++] = kFileMarker;
    if (component > 0) JgTargObj->path[JgTargObj->pathCount++] = component;
    JgTargObj->path[JgTargObj->pathCount++] = h->idx;
    JgTargObj->handle = JsObjHandle{h->idx, nullptr, 0};
    IntScope own(JgAsmIgnoreOwnAt, 1);
    if (CdTargActivate2() != 0 || TakeClass() != 0) return 1;
    if (CdTargUpdate() != 0) {
      CdTargPop_Comp(-1);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargPush_Comp");
  }
}

int CdTargPush(JsObjHandle* h) { return CdTargPush_Comp(h, -1); }

int CdTargPop_Comp(int component) {
  if (!JgTargObj || JgTargObj->pathCount < 2) return Err(kDbErrTargNothing);
  try {
    CdTargSetNotActive();
    if (CdTargDataTouch() != 0) return 1;
    JgTargObj->pathCount -= component > 0 ? 2 : 1;
    if (JgTargObj->pathCount < 2) {
      JgTargObj->pathCount = 0;
      NoObject();
      return CdTargUpdate() != 0 ? 1 : 0;
    }
    JgTargObj->handle = JsObjHandle{JgTargObj->path[JgTargObj->pathCount - 1], nullptr, 0};
    if (CdTargActivate2() != 0 || TakeClass() != 0) return 1;
    return CdTargUpdate() != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTargPop_Comp");
  }
}

int CdTargPop() { return CdTargPop_Comp(-1); }
