// Steps of the table-to-object conversion that work on table records and
// the table's database entries.
#include "part/CdTtToBrep.h"

#include <cstring>

#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "access/CdObjHelp.h"
#include "access/CdObjMsg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "entity/CdAttribute.h"
#include "core/JkKeyList.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepOps.h"
#include "part/CdEdge.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "part/CdShellOps.h"
#include "entity/CdVertexEdge.h"
#include "feature/CdNat.h"
#include "query/FaceLim.h"
#include "table/FcXRef.h"
#include "table/ShlTreeXlate.h"
#include "table/TtAttr.h"
#include "table/TtUtil.h"
#include "assembly/CdBackup.h"

using namespace Halvern::Tarvo::Db;

namespace {
// These steps bring document objects in line with a topology table. CdTtToBrepShells works through
// database index records, first collecting unused shell objects if asked and then deleting the
// unused objects; CdTtToBrepIdMap walks the split-forward lists shell by shell and face by face.
// The rest are independent helpers for names, labels, boxes and lookups. The public functions that
// call into the document or table catch exceptions and, where they answer a status, turn them into
// one.
constexpr int kErrNoDbIdx = 63;
constexpr int kBackupOpen = -99;
constexpr int kBackupClose = -100;

constexpr int kOwnerShellName = 22;

// The name an attribute carries: a blob attribute's, else none.
bool AttrName(const JsTtAttr* attr, char name[JK_TT_ATTR_BLOB_NAME]) {
  // The class size is tested before the cast, because a smaller attribute has no name field to
  // read. A name of only spaces and tabs counts as none, although it has already been copied to
  // the caller's buffer.
  if (!attr->cls || attr->cls->size < sizeof(JsTtAttrBlob)) return false;
  JkStrCpy(name, static_cast<const JsTtAttrBlob*>(attr)->name, JK_TT_ATTR_BLOB_NAME);
  for (const char* c = name; *c; ++c) {
    if (*c != ' ' && *c != '\t') return true;
  }
  return false;
}

// Copies the attribute objects of rec's source onto its pieces' objects.
int MapSplit(JsApplTopTable* tt, const JsFcXRefSplit& rec) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, rec.root.a, rec.root.b, nullptr, &fc) != 0 || !fc) return 1;
  // A source without an object has nothing to hand on, so the pieces are not even looked up; the
  // root face must still be readable.
  if (rec.db_id == -1) return 0;
  for (int k = 0; k < rec.count; ++k) {
    const JsXRef2 piece = rec.pieces[k];
    if (JkFaceGet(tt, piece.a, piece.b, nullptr, &fc) != 0 || !fc) return 1;
    // A piece with no index record is passed over, but one whose record cannot be resolved fails
    // the whole mapping.
    if (fc->db_idx == -1) continue;
    int db = -1;
    if (JkDbIdxGet(fc->db_idx, tt, &db) != 0 || CdObjOwnerChainHas(rec.db_id, db) != 0) return 1;
  }
  return 0;
}

// Each split record of the split-forward lists, shells and faces by key.
int MapSplits(JsApplTopTable* tt, JsListObj* shells, JsListObj* faces) {
  const JsListObj* fwd = tt->fc_xref ? tt->fc_xref->split_fwd : nullptr;
  // The split lists are nested: the outer one is keyed by shell and each inner one by face, so the
  // keys are first turned into plain lists that can be walked by position.
  if (JkKeyListCnvrt(fwd, shells) != 0) return 1;
  for (int i = 0; i < shells->count; ++i) {
    int32_t shell = -1;
    JsListObj* inner = nullptr;
    if (JkListGet(shells, i, &shell) != 0 || JkListGet(fwd, shell, &inner) != 0) return 1;
    // JkListGet fills a JsFcXRefSplit below, so an inner list with another element size is refused
    // before any record is read.
    if (!inner || inner->elemSize != static_cast<int>(sizeof(JsFcXRefSplit))) return 1;
    // One face list serves all shells, so the previous shell's keys are dropped first.
    faces->count = 0;
    if (JkKeyListCnvrt(inner, faces) != 0) return 1;
    for (int j = 0; j < faces->count; ++j) {
      int32_t face = -1;
      JsFcXRefSplit rec{};
      if (JkListGet(faces, j, &face) != 0 || JkListGet(inner, face, &rec) != 0) return 1;
      if (MapSplit(tt, rec) != 0) return 1;
    }
  }
  return 0;
}

// The backup update of the active part.
int BackupUpdate(int mode) { return CdBackupUpdate(mode, 0); }

// Record number n of the table's database index list, or error 63 and 1.
int DbIdxRec(JsApplTopTable* tt, JsListObj* numbers, int i, JsDbIdx** rec) {
  int32_t n = -1;
  if (JkListGet(numbers, i, &n) != 0) return 1;
  if (JkTtGetPtr(tt->list_idxs, n, rec) != 0 || !*rec) {
    CdErrInt(kErrNoDbIdx, n);
    return 1;
  }
  return 0;
}

int Collect(JsApplTopTable* tt, JsListObj* numbers, JsOmList* objects, JsOmPtrList* labels) {
  JsObjBin* bin = ObjActiveBin();
  for (int i = 0; i < JkTtCount(numbers); ++i) {
    JsDbIdx* rec = nullptr;
    if (int st = DbIdxRec(tt, numbers, i, &rec)) return st;
    // The same test as in DeleteUnused picks the records: count 0 with object 57 is taken, while
    // count 1 with object 57, or count 0 with object -1, is passed over.
    if (rec->cnt != 0 || rec->db <= 0) continue;
    JsObjHandle h{rec->db, nullptr, 0};
    if (!bin || OmBinObjClass(bin, &h) != kCdClsShell || OmObjInactiveOrBackup(&h)) continue;
    CdShellHasAt(&h);  // counts the shell; the answer is no status
    if (objects && OmAddToList(objects, h.idx) != 0) return 1;
    void* label = nullptr;
    if (int st = CdShellLblMk(&h, 0, &label)) return st;
    // Until the append succeeds the label belongs to this function. The caller's cleanup reaches
    // only labels already in the list, so this one is freed here.
    if (labels && OmAddPtrToList(labels, label) != 0) {
      JkMemFree(&label);
      return 1;
    }
  }
  return 0;
}

int DeleteUnused(JsApplTopTable* tt, JsListObj* numbers) {
  for (int i = 0; i < JkTtCount(numbers); ++i) {
    JsDbIdx* rec = nullptr;
    if (int st = DbIdxRec(tt, numbers, i, &rec)) return st;
    if (rec->cnt != 0 || rec->db <= 0) continue;
    JsObjHandle h{rec->db, nullptr, 0};
    // Cleared before the delete, so the record names no object even when the object is left as
    // inactive or backup. A number listed twice is passed over the second time, since its object
    // is then -1.
    rec->db = -1;
    if (!OmObjInactiveOrBackup(&h)) {
      JsObjMsg m;
      ObjMsgMake(&m, kOmMethodDelete, nullptr, nullptr);
      if (int st = OmDocObjMsg(JgOm, ObjActiveBin(), &h, &m)) return st;
    }
  }
  return 0;
}

}  // namespace

JsTtNameTag* CdTtBrepCtxInit(JsTtNameTag* rec) {
  if (rec) std::memset(rec, 0, sizeof(*rec));
  return rec;
}

int CdTtDbItemSet(int index, const char* name, const int32_t data[26]) {
  if (!name || !data) return DbErrLog(kDbErrNullArg, "CdTtDbItemSet");
  // JkListSet is given a JsTtDbEnt, so the list must hold elements of exactly that size.
  if (!JgTtDb || JgTtDb->elemSize != static_cast<int>(sizeof(JsTtDbEnt))) return 1;
  static_assert(sizeof(JsMat3) == 26 * sizeof(int32_t), "the data words fill the placement");
  JsTtDbEnt ent{};
  JkStrCpy(ent.binName, name, static_cast<int>(sizeof(ent.binName)));
  std::memcpy(&ent.mat, data, sizeof(ent.mat));
  return JkListSet(JgTtDb, index, &ent) != 0 ? 1 : 0;
}

int CdTtToBrepShells(JsApplTopTable* tt, JsListObj* numbers, int collect, JsOmList* objects, JsOmPtrList* labels) {
  if (!tt) return DbErrLog(kDbErrNullArg, "CdTtToBrepShells");
  int st = 0;
  try {
    // The status of the opening update is not used. The closing one below runs after a failure or
    // an exception too, and its own failure turns the result into 1.
    BackupUpdate(kBackupOpen);
    if (collect) st = Collect(tt, numbers, objects, labels);
    // Deletion has to follow collection: Collect needs the objects to exist and the records to
    // name them still, and DeleteUnused ends both.
    if (st == 0) st = DeleteUnused(tt, numbers);
  } catch (...) {
    st = DbErrCaught("CdTtToBrepShells");
  }
  if (BackupUpdate(kBackupClose) != 0) st = 1;
  // On failure every block in labels is freed, including any the list held before the call. The
  // objects list is not emptied.
  if (st != 0 && labels) {
    for (int i = 0; i < labels->count; ++i) JkMemFree(&labels->array[i]);
    labels->count = 0;
  }
  return st;
}

void CdTtLblAttrDelAll(JsApplTopTable* tt) {
  if (!tt || !tt->tbl_shell) return;
  try {
    for (int i = 0; i < JkTtCount(tt->tbl_shell); ++i) {
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, i, &shl) != 0 || shl->mod == JK_TT_DELETED) continue;
      const JsTtAttr* attr = TtBaseGetAttr(shl, kOwnerShellName, 0);
      char name[JK_TT_ATTR_BLOB_NAME];
      if (!attr || !AttrName(attr, name)) continue;
      CdNameIsOkUtil(name, JK_TT_ATTR_BLOB_NAME, -2);
      int db = -1;
      // A shell without an object has nothing to take the name; its attribute is still removed at
      // the end.
      if (JkDbIdxGet(shl->db_idx, tt, &db) != 0 || db < 0) continue;
      // The new name attribute replaces the object's old one only once it
      // is made, so that no object loses its name.
      JsObjHandle nat{-1, nullptr, 0};
      CdNatCreate(-1, db, name, &nat);
    }
  } catch (...) {
    DbErrCaught("CdTtLblAttrDelAll");
  }
  // Placed after the try block so that it also runs when the loop was cut short by an exception.
  // It covers the shells the loop passed over.
  JkTtAttrShlDelAll(tt, kOwnerShellName);
}

int CdTtToBrepIdMap(JsApplTopTable* tt) {
  if (!tt) return DbErrLog(kDbErrNullArg, "CdTtToBrepIdMap");
  JsListObj* shells = nullptr;
  JsListObj* faces = nullptr;
  // Starts as a failure, so a work list that cannot be made is reported without a branch of its
  // own.
  int st = 1;
  try {
    if (ttutil::IntListMk(8, 8, &shells) == 0 && ttutil::IntListMk(8, 8, &faces) == 0) {
      st = MapSplits(tt, shells, faces);
    }
  } catch (...) {
    st = DbErrCaught("CdTtToBrepIdMap");
  }
  JkListDel(&shells);
  JkListDel(&faces);
  return st;
}

int CdTtBrepEntIdGet(JsTtBrepCtx* ctx, int edgeIdx, int* object) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdTtBrepEntIdGet");
  *object = -1;
  // A negative index means no edge and is a valid question: the answer is 0 with object -1, and no
  // error is logged.
  if (edgeIdx < 0) return 0;
  try {
    if (!ctx || Topo::CtxObjOf(ctx, kCdEdgeClass, edgeIdx, object) != 0) {
      *object = -1;
      CdErrInt(kDbErrTableEntry, edgeIdx);
      return 1;
    }
    return 0;
  } catch (...) {
    *object = -1;
    return DbErrCaught("CdTtBrepEntIdGet");
  }
}

int CdTtToBrepMsg(const int32_t* conversion) {
  if (!conversion) return DbErrLog(kDbErrNullArg, "CdTtToBrepMsg");
  try {
    // Only the first word of the record is read, as the index of the brep.
    JsObjHandle brep{conversion[0], nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodLblMake, nullptr, nullptr);
    return CdBrepMsgGrp(&brep, &m);
  } catch (...) {
    return DbErrCaught("CdTtToBrepMsg");
  }
}

int CdTtXformShell(JsApplTopTable* tt, int shell, const JsMat3* placement) {
  if (!tt || !placement) return DbErrLog(kDbErrNullArg, "CdTtXformShell");
  try {
    if (placement->ident) return 0;
    bool axes = true;
    // The axes are compared exactly. An entry of 0.9999999 instead of 1 already takes the
    // rebuilding path, because merely moving the boxes would ignore that difference.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) axes = axes && placement->m[i][j] == (i == j ? 1.0 : 0.0);
    if (!axes) return JkShlSetBndBox2(tt, shell);
    // The translation is the fourth column: rows ending in 5, 0 and -2 move the boxes by (5, 0,
    // -2).
    const double vec[3] = {placement->m[0][3], placement->m[1][3], placement->m[2][3]};
    return JkShlTreeXlate(tt, shell, vec);
  } catch (...) {
    return DbErrCaught("CdTtXformShell");
  }
}
