// Definition borders, the hatches adjacent to a hatch of a section view by
// body or feature face, and the sub-face labels of a split face.
#include "drawview/CdV3DefnBorder.h"

#include <cstring>
#include <vector>

#include "access/CdObjAttr.h"
#include "annotobj/CdHatch.h"
#include "access/CdObjVar.h"
#include "access/CdScope.h"
#include "access/CdTargName.h"
#include "access/PathEnvScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdV3SectLine.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/CdView3Var.h"
#include "feature/CdId.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblWords.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmLocate.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceOps.h"

using Halvern::Tarvo::Db::PathEnvScope;

namespace {

constexpr int kVarSectFeature = 73;  // i32: the section feature, a target index
constexpr int kVarLblLevel = 103;    // i32: the version the view's labels were made at (times 100)
constexpr int kVarSectMeth = 127;    // u8: the section method
constexpr int kNoKey = -1;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The source label of an object (id slot 3): the words of the holder's
// label, or of an integer array holding them, bounded by the record. The
// words stay the manager's; null when there is none.
const int32_t* SrcLbl(int obj, int* len) {
  *len = 0;
  int src = -1;
  if (CdIdGet(obj, kCdIdKindModel, &src) != 0 || src < 1) return nullptr;
  if (const int* w = OmLblPtrIdx(src)) {
    *len = OmLblLen(w);
    return *len > 1 ? w : nullptr;
  }
  JsObjHandle h{src, nullptr, 0};
  if (OmBinObjGet(Bin(), src, &h) != 0 || !h.obj || h.obj->classId != kOmClassInteger) return nullptr;
  const auto* w = static_cast<const int32_t*>(h.obj->record);
  const int n = h.obj->size / static_cast<int>(sizeof(int32_t));
  for (int k = 0; w && k < n; ++k)
    if (w[k] == 0) return (*len = k + 1) > 1 ? w : nullptr;
  return nullptr;  // no terminator within the record
}

bool Uid(const int32_t* label, const int32_t uid[3]) {
  int32_t f[3] = {0, 0, 0};
  return CdLblFtrUid(label, f) == 0 && f[0] == uid[0] && f[1] == uid[1] && f[2] == uid[2];
}

// The shell of the entity the label names in the active part; -1 none.
int ShellOf(const int32_t* label) {
  JsObjHandle e{-1, nullptr, 0};
  if (CdLblEval(0, label, &e) != 0 || e.idx < 1) return -1;
  int shell = -1;
  switch (OmBinObjClassIdx(Bin(), e.idx)) {
    case kCdClsFace: return CdFaceInqShell(e.idx, &shell) == 0 ? shell : -1;
    case kCdClsEdge: return CdEdgeInqShell(e.idx, &shell) == 0 ? shell : -1;
    case kCdClsShell: return e.idx;
    default: return -1;
  }
}

// What a view answers the hatch search: its type, section method group,
// label level and section feature.
struct ViewKey {
  int view = -1;
  int group = 0;
  int level = 0;
  int32_t uid[3] = {0, 0, 0};
  bool section = false;
};

// The view of reference ref and what the search needs of it; 1 when the
// reference or the view cannot be read or the feature has no identifier.
int ReadView(int ref, ViewKey* k) {
  JsObjHandle rh{ref, nullptr, 0};
  if (ref < 1 || OmBinObjGet(Bin(), ref, &rh) != 0 || !rh.obj || rh.obj->classId != kCdV3refClass) return 1;
  k->view = static_cast<const JsV3ref*>(rh.obj->record)->owner;
  JsObjHandle vh{k->view, nullptr, 0};
  uint8_t type = 0, meth = 0;
  if (CdObjVarGet(&vh, kCdV3VarType, &type) != 0) return 1;
  k->section = type == kCdV3AdjHatViewTypes[0] || type == kCdV3AdjHatViewTypes[1] || type == kCdV3AdjHatViewTypes[2];
  if (!k->section) return 0;
  int32_t level = 0, feature = -1;
  if (CdObjVarGet(&vh, kVarSectMeth, &meth) != 0 || CdObjVarGet(&vh, kVarLblLevel, &level) != 0) return 1;
  k->group = CdV3GetSectMeth(meth);
  k->level = level;
  if (k->group == 2 || k->group == 3) {
    if (CdObjVarGet(&vh, kVarSectFeature, &feature) != 0) return 1;
    JsUid u{};
    if (feature > 0) {
      if (CdTargUidIdx(feature, &u) != 0) return 1;
      k->uid[0] = u.id0, k->uid[1] = u.id1, k->uid[2] = u.seq;
    }
  }
  return 0;
}

// The key of one curve's source label; kNoKey when it gives none.
// byShell: every group but 2 keys by the body's shell.
int CurveKey(int curve, int ref, const ViewKey& k, bool byShell, bool* labelled) {
  int len = 0;
  const int32_t* lbl = SrcLbl(curve, &len);
  if (!lbl) return kNoKey;
  *labelled = true;
  if (k.group == 2) {
    const int pos = CdV3SectFindFtrFace(lbl, len, k.uid);
    const int* code = pos > 0 ? CdLblPosCodePtr(lbl + pos) : nullptr;
    return code && *code != -1 ? *code : kNoKey;
  }
  if (!byShell) return kNoKey;
  JsObjHandle rh{ref, nullptr, 0};
  return CdV3HatShellKey(&rh, lbl, len, k.uid, k.level);
}

// The key of a hatch: that of its first curve that gives one. 1 when its
// curves cannot be read.
int HatchKey(JsObjHandle* hatch, int ref, const ViewKey& k, bool byShell, int* key, bool* labelled) {
  *key = kNoKey;
  int n = 0;
  int* crvs = nullptr;
  if (CdHatchAssCrvsGet(hatch->idx, &n, &crvs) != 0) {
    JkMemFree(&crvs);
    return 1;
  }
  for (int c = 0; c < n && *key == kNoKey; ++c) *key = CurveKey(crvs[c], ref, k, byShell, labelled);
  JkMemFree(&crvs);
  return 0;
}

// The per-candidate test, as a traversal callback.
struct Collect {
  int ref;
  int key;
  JsListObj* result;
  int status;  // the first failed append
};

int CollectCb(JsObjHandle* h, JsObjMsg* m) {
  auto* c = reinterpret_cast<Collect*>(m->arg1);
  if (!h || OmBinObjClassIdx(Bin(), h->idx) != kCdClsHatch) return 0;
  int ref = -1;
  if (CdIdGet(h->idx, kCdIdKindRegion, &ref) != 0 || ref < 1 || ref != c->ref) return 0;
  ViewKey k;
  if (ReadView(ref, &k) != 0 || !k.section) return 0;
  int key = kNoKey;
  bool labelled = false;
  if (HatchKey(h, ref, k, k.group != 2, &key, &labelled) != 0 || key != c->key) return 0;
  const int32_t idx = h->idx;
  if (JkListIns(c->result, c->result->count, &idx) != 0 && c->status == 0) c->status = 1;
  return 0;
}

int Append(JsListObj* list, int idx) {
  const int32_t w = idx;
  return JkListIns(list, list->count, &w) != 0 ? 1 : 0;
}

}  // namespace

int CdV3CrDefnBorder(int curve, int viewRef, int word1, int word2, const uint32_t* attrWord, uint8_t attrByte,
                     JsV3AssTbl* tbl) {
  if (!JgOm) return DbErrLog(kDbErrNullArg, "CdV3CrDefnBorder: no document");
  CdValueScopeRestore<JsObjDoc*> keepDoc(&JgOm, JgOm);
  PathEnvScope keepEnv;
  JsObjGenAt at{};
  auto* raw = reinterpret_cast<uint8_t*>(&at);
  at.dir = kJsObjGenAtWrite;
  if (attrWord) std::memcpy(raw + kCdV3DefnAttrWordAt, attrWord, sizeof(*attrWord));
  raw[kCdV3DefnAttrByteAt] = attrByte;
  raw[kCdV3DefnAttrMarkAt] = 1;
  JsObjHandle ch{curve, nullptr, 0};
  if (CdObjGenAt(&ch, 0, &at) != 0) return 0;  // not associative; the caller goes on
  int32_t* lbl = nullptr;
  if (JkMemAlloc(sizeof(int32_t) * kCdV3BorderLblWords, &lbl) != 0) return DbErrLog(kDbErrNoMemory, "CdV3CrDefnBorder");
  const int32_t words[kCdV3BorderLblWords] = {kLblSkip, -1, -1, word1, word2, 0};
  lbl[0] = 0;
  int st = OmLblCat(lbl, kCdV3BorderLblWords, words);
  const int len = st == 0 ? OmLblLen(lbl) : 0;
  if (st == 0) st = CdIdCreate(curve, kCdIdKindRegion, viewRef, nullptr) != 0 ? 1 : 0;
  if (st == 0 && len > 1) {
    JsObjHandle arr{-1, nullptr, 0};
    st = OmDocIntegerCreate(JgOm, Bin(), kCdV3refLabelTag, len - 1, lbl, &arr) != 0 ? 1 : 0;
    if (st == 0) st = OmLblSet(&arr, lbl) != 0 ? 1 : 0;
    if (st == 0) st = CdIdCreate(curve, kCdIdKindModel, arr.idx, nullptr) != 0 ? 1 : 0;
  }
  if (st == 0 && tbl) {
    JsV3AssItem item{};
    item.elem = static_cast<uint32_t>(curve);
    item.v3ref = static_cast<uint32_t>(viewRef);
    item.lblLen = len;
    item.lbl = lbl;
    int isShell = 0;
    st = CdV3Info2AssTbl(tbl, 2, 0, &item, &isShell) != 0 ? 1 : 0;
    if (st == 0) lbl = nullptr;  // the table's now
  }
  JkMemFree(&lbl);
  return st;
}

int CdV3LblSubFaces(const int32_t* p, int len, const int32_t uid[3], JsListObj* list) {
  if (!p || !uid || !list || len < 1) return DbErrLog(kDbErrNullArg, "CdV3LblSubFaces");
  int at = 0;  // position in the len words from p
  if (IsFaceType3(p[0])) {
    const int par = CdLblGetPar(p);
    if (par < 1 || par >= len) return 1;
    at = par;
    if (!Uid(p + at, uid)) return 0;
  }
  if (p[at] != kCdV3LblSplitFace) return 0;
  ++at;
  auto skip = [&](int from) {
    if (from >= len) return -1;
    const int e = CdLblEnd(p + from);
    return e < 1 || from + e >= len ? -1 : from + e;
  };
  if ((at = skip(at)) < 0) return 1;  // past the parent label
  const int n = p[at++];
  for (int k = 0; k < n; ++k) {
    if (at >= len) return 1;
    const int32_t* sub = p + at;
    if (JkListIns(list, list->count, &sub) != 0) return 1;
    if ((at = skip(at)) < 0) return 1;
  }
  return 0;
}

int CdV3HatShellKey(JsObjHandle* ref, const int32_t* label, int len, const int32_t uid[3], int level) {
  if (!ref || !label || !uid || len < 2 || label[0] != kLblSkip) return -1;
  CdOmBinScopeRestore keepBin;
  CdValueScopeRestore<JsObjDoc*> keepDoc(&JgOm, JgOm);
  JsV3refData data{};
  int part = -1;
  if (CdV3refGetData(ref, 0, &data, 0) != 0 || OmObjLocate(data.file, data.part, &part, kOmLocateQuiet) != 0 ||
      CdPickPathAct(data.pathCount, data.path) != 0)
    return -1;
  int face = 1;
  if (level >= kCdV3LblLevelSkip2) face = label[1] == kLblSkip ? 3 : 2;
  if (face >= len - 1) return -1;
  const int32_t* f = label + face;
  if (Uid(f, uid)) {
    JsListObj* subs = nullptr;
    if (JkListMk(2, sizeof(const int32_t*), 4, 4, 0, &subs) != 0) return -1;
    int shell = -1;
    if (CdV3LblSubFaces(f, len - face, uid, subs) == 0)
      for (int k = 0; k < subs->count && shell < 0; ++k)
        shell = ShellOf(static_cast<const int32_t* const*>(subs->data)[k]);
    JkListDel(&subs);
    if (shell >= 0) return shell;
  }
  int shell = ShellOf(f);
  if (shell < 0 && IsFaceType3(f[0])) {
    const int par = CdLblGetPar(f);
    if (par >= 1 && face + par < len - 1 && Uid(f + par, uid)) shell = ShellOf(f + par);
  }
  return shell;
}

int CdV3FindAdjHat(JsObjHandle* hatch, JsListObj* result, const JsListObj* candidates) {
  if (!hatch || !result) return DbErrLog(kDbErrNullArg, "CdV3FindAdjHat");
  int ref = -1;
  if (CdIdGet(hatch->idx, kCdIdKindRegion, &ref) != 0 || ref < 1) return 1;
  JsObjHandle rh{ref, nullptr, 0};
  JsV3refData data{};
  if (OmBinObjClassIdx(Bin(), ref) != kCdV3refClass || CdV3refGetData(&rh, 0, &data, 0) != 0) return 1;
  if (data.pathCount < 2) return 0;
  if (OmBinObjClassIdx(Bin(), data.path[1]) != kCdClsComp) return 1;
  ViewKey k;
  if (ReadView(ref, &k) != 0) return 1;
  if (!k.section) return Append(result, hatch->idx);
  int key = kNoKey;
  bool labelled = false;
  if (HatchKey(hatch, ref, k, k.group == 1 || k.group == 3, &key, &labelled) != 0) return 1;
  if (key == kNoKey) return Append(result, hatch->idx);  // keyless: no partner is sure
  Collect c{ref, key, result, 0};
  JsObjMsg m{};
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&c);
  m.arg2 = reinterpret_cast<uintptr_t>(&CollectCb);
  if (candidates) {
    for (int i = 0; i < candidates->count; ++i) {
      const int32_t idx = static_cast<const int32_t*>(candidates->data)[i];
      if (idx >= 0) OmDocObjMsgIdx(JgOm, Bin(), idx, &m);
    }
    return c.status;
  }
  JsObjHandle vh{k.view, nullptr, 0};
  const int st = CdView3TravSectGeom(&vh, &m);
  return st != 0 ? st : c.status;
}
