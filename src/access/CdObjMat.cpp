// Reading, setting, transforming and clearing an object's placement matrix,
// and the local coordinate system taken from a datum.
#include "access/CdObjMat.h"

#include <cmath>

#include "access/CdAccessState.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/UndoOffScope.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomXform.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kVarCoord = 201;
constexpr int kUndoBackupCode = -100;
// Absolute tolerance, used alike for the diagonal and the translation, whatever the size of the
// model.
constexpr double kIdentTol = 1e-12;

// Addresses an object by bare index. Exceptions pass through; the matrix reads catch them in their
// own try blocks.
int SendIdx(int index, uint32_t method, const void* a1, const void* a2) {
  JsObjHandle h{index, nullptr, 0};
  JsObjMsg m;
  ObjMsgMake(&m, method, a1, a2);
  return ObjMsgSend(&h, &m);
}

// Null in word 1 asks for the object's plain matrix; CdObjGetXform sends the same method with a
// kind there.
int OwnMat(int index, JsMat3* mat) { return SendIdx(index, kOmMethodGetMat, nullptr, mat); }

int ClassOf(int index) {
  JsObjBin* bin = ObjActiveBin();
  if (!bin || index < 1) return kOmNoClass;
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjClass(bin, &h);
}

// Steps 4 and 5 of the composed read: the position matrix of variable 120
// goes before mat when its read succeeds; that read's status (0 when there
// is none to read).
int ComposePos(int index, JsMat3* mat) {
  int32_t pos = -1;
  // An object without the variable, or with an index below 1 in it, simply has no position matrix:
  // mat stays as it is and the answer is 0.
  if (CdObjVarGetIdx(index, kCdVarPosMat, &pos) != 0 || pos < 1) return 0;
  JsMat3 m2 = JgIdentMat3;
  const int st = OwnMat(pos, &m2);
  if (st == 0) {
    // The product is written over mat, so its old value is copied first to keep input and output
    // apart. The position matrix stands on the left: an own translation of 5 in x under a position
    // translation of 10 in x gives 15.
    const JsMat3 own = *mat;
    diMultMat(&m2, &own, mat);
  }
  return st;
}

int IsNearIdentity(const JsMat3& m) {
  for (int i = 0; i < 3; ++i) {
    // Column 3 holds the translation. A diagonal term of 1 + 5e-13 passes, while a translation of
    // 0.001 on one axis is enough to answer 0.
    if (std::fabs(m.m[i][i] - 1.0) > kIdentTol || std::fabs(m.m[i][3]) > kIdentTol) return 0;
  }
  return 1;
}
}  // namespace

int CdObjGetMat(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjGetMat");
  *mat = JgIdentMat3;
  if (index < 1) return 0;
  try {
    const int st = OwnMat(index, mat);
    // When the object's own read fails there is nothing sound to compose, so its status goes back
    // at once. JgCdTmpMatIgnore stops at the same place with the object's own matrix.
    if (st != 0 || JgCdTmpMatIgnore) return st;
    return ComposePos(index, mat);
  } catch (...) {
    return DbErrCaught("CdObjGetMat");
  }
}

int CdObjGetMat2(JsObjHandle* h, JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdObjGetMat2");
  *mat = JgIdentMat3;
  if (h->idx < 1) return 0;
  try {
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodGetMat, nullptr, mat);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjGetMat2");
  }
}

int CdObjGetXform(int index, int kind, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjGetXform");
  *mat = JgIdentMat3;
  if (index < 1) return 0;
  try {
    // A non-null word 1 is what tells method 23 that a particular kind is wanted.
    int32_t k = kind;
    return SendIdx(index, kOmMethodGetMat, &k, mat);
  } catch (...) {
    return DbErrCaught("CdObjGetXform");
  }
}

int CdObjGetTrgMat(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjGetTrgMat");
  *mat = JgIdentMat3;
  if (index < 1) return 0;
  try {
    // Classes that carry their own matrix skip this read, so the identity takes the place of own
    // in the product below.
    if (!CdObjHasMat(ClassOf(index))) {
      const int st = OwnMat(index, mat);
      if (st != 0) return st;
    }
    // Without an active target, or without display variables, the identity stands in, so the
    // product reduces to whichever of the two is present.
    const JsMat3 inv = JgTargObj ? JgTargObj->inv : JgIdentMat3;
    const YeDispPubVars* dv = YeDispPubVars::get(JgOm);
    const JsMat3 cur = dv ? dv->curMat : JgIdentMat3;
    JsMat3 m = JgIdentMat3;
    diMultMat(&inv, &cur, &m);
    const JsMat3 own = *mat;
    // The full order is position, target inverse, display matrix, own matrix, from left to right.
    // Matrix products do not commute, so these calls cannot be swapped.
    diMultMat(&m, &own, mat);
    if (JgCdTmpMatIgnore) return 0;
    return ComposePos(index, mat);
  } catch (...) {
    return DbErrCaught("CdObjGetTrgMat");
  }
}

int CdObjGetPos(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjGetPos");
  *mat = JgIdentMat3;
  try {
    int32_t pos = -1;
    if (index < 1 || CdObjVarGetIdx(index, kCdVarPosMat, &pos) != 0 || pos < 1) return 1;
    // Reads through CdObjGetMat, so a variable 120 on the position-matrix object itself is
    // followed too; ComposePos takes only that object's own matrix.
    return CdObjGetMat(pos, mat) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjGetPos");
  }
}

int CdObjUpdatePos(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjUpdatePos");
  try {
    // Lasts until the function returns, so making, linking and transforming the position matrix
    // all go unrecorded.
    UndoOffScope undoOff;
    // Cleaning comes before the identity test so that the flag describes the values actually sent.
    // Both change the caller's matrix in place.
    JkMatClean(mat);
    mat->ident = IsNearIdentity(*mat);
    int32_t pos = -1;
    // Only a variable that reads but holds no index leads to a new object; a variable that cannot
    // be read ends the call.
    if (index < 1 || CdObjVarGetIdx(index, kCdVarPosMat, &pos) != 0) return 1;
    if (pos < 1) {
      if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdObjUpdatePos: CdMatCreate");
      int made = -1;
      // Made from the identity so that the transform below is the only thing that moves it.
      if (JgDbObjCalls.matCreate(&JgIdentMat3, -1, &made) != 0 || made < 1) return 1;
      pos = made;
      if (CdObjVarSetIdx(index, kCdVarPosMat, &pos) != 0) return 1;
    }
    return SendIdx(pos, kOmMethodXform, mat, nullptr) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjUpdatePos");
  }
}

int CdObjClearPos(int index) {
  try {
    int32_t pos = -1;
    if (index < 1 || CdObjVarGetIdx(index, kCdVarPosMat, &pos) != 0 || pos < 1) return 0;
    UndoOffScope undoOff;
    JsObjHandle h{pos, nullptr, 0};
    const int st = OmDocObjDel(JgOm, ObjActiveBin(), &h);
    // The variable is cleared only once the object is gone; after a failed delete it still names
    // an object that exists.
    if (st == 0) {
      const int32_t none = -1;
      CdObjVarSetIdx(index, kCdVarPosMat, &none);
    }
    return st;
  } catch (...) {
    return DbErrCaught("CdObjClearPos");
  }
}

int CdObjCoord(JsObjHandle* h, int datum) {
  if (!h) {
    JgLocalCoordMat = JgIdentMat3;
    JgLocalCoordIdx = -1;
    return 0;
  }
  try {
    // The backup hook is optional and has to run before variable 201 is first written.
    if (OmObjHQRBackup) OmObjHQRBackup(h, kUndoBackupCode);
    int32_t ref = -1;
    if (CdObjVarGet(h, kVarCoord, &ref) != 0) return 1;
    const int32_t none = -1;
    // Null means leave the variable alone. That covers datum 0 with a valid datum already stored,
    // and also a positive index that is not a datum, which keeps the old reference.
    const int32_t* write = nullptr;
    int32_t chosen = datum;
    if (datum < 0) {
      write = &none;
    } else if (datum == 0) {
      if (ClassOf(ref) != kCdClsDatum) write = &none;
    } else if (ClassOf(datum) == kCdClsDatum) {
      write = &chosen;
    }
    if (write && CdObjVarSet(h, kVarCoord, write) != 0) return 1;
    ref = -1;
    // Read again so that the matrix follows what the variable now holds. When that is -1,
    // CdObjGetMat answers the identity with status 0, and the index ends as -1.
    if (CdObjVarGet(h, kVarCoord, &ref) != 0) return 1;
    if (CdObjGetMat(ref, &JgLocalCoordMat) != 0) return 1;
    if (JgLocalCoordMat.ident) {
      // An identity datum adds nothing, so its reference is removed; with no reference stored
      // there is nothing to write.
      if (ref >= 0) {
        if (CdObjVarSet(h, kVarCoord, &none) != 0) return 1;
        ref = -1;
      }
    }
    JgLocalCoordIdx = ref;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjCoord");
  }
}

int CdObjSetMat(JsObjHandle* h, const JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdObjSetMat");
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodSetMat, mat, nullptr);
  return ObjMsgSend(h, &m);
}

int CdObjSetMat2(int index, const JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjSetMat2");
  return SendIdx(index, kOmMethodSetMat, mat, mat);
}

int CdObjSetMat3(int index, const JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjSetMat3");
  return SendIdx(index, kOmMethodSetMat, mat, nullptr);
}

int CdObjSetMatIdx(int index, int matObj) {
  int32_t v = matObj;
  return SendIdx(index, kOmMethodSetMatIdx, &v, nullptr);
}

int CdObjGetMatIdx(int index, int* matObj) {
  if (!matObj) return DbErrLog(kDbErrNullArg, "CdObjGetMatIdx");
  *matObj = -1;
  int32_t v = -1;
  const int st = SendIdx(index, kOmMethodGetMatIdx, nullptr, &v);
  *matObj = v;
  return st;
}

int CdObjXform(JsObjHandle* h, const JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdObjXform");
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodXform, mat, nullptr);
  return ObjMsgSend(h, &m);
}

int CdObjXform_KeepData(JsObjHandle* h, const JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdObjXform_KeepData");
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodXform, mat, mat);
  return ObjMsgSend(h, &m);
}

int CdPickPathGetMat(JsObjHandle* h, JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdPickPathGetMat");
  *mat = JgIdentMat3;
  // Tested before the slots are touched, so a refused pick leaves the active slot as it was.
  if (!CdObjHasMat(ClassOf(h->idx))) return 1;
  JsObjDoc* doc = JgOm;
  if (doc) {
    doc->bins[1] = doc->activeBin;
    doc->activeSlot = 1;
    JgOmActiveVBOFile = -1;
  }
  return CdObjGetMat(h->idx, mat);
}

// Both CdObjGetTrgMat and CdPickPathGetMat depend on this list: a class added here loses its own
// matrix from the first product and becomes acceptable to the second.
int CdObjHasMat(int cls) {
  switch (cls) {
    case 70:
    case 76:
    case 77:
    case 88:
    case 95:
    case 99:
    case 198: return 1;
    default: return 0;
  }
}
