// Component explosions: the class-188 record with its operations and
// handlers, the component's explosion group and explosion matrix, and the
// matrices pushed while a message descends into a component's part.
#include "assembly/CdCompExp.h"

#include <cstring>

#include "access/CdMatrix.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompRec.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPartHistSlots.h"
#include "settings/CdPrt.h"
#include "settings/DbPartSettings.h"
#include "display/CdPickData.h"

// Creates, reads and edits the class-188 records, and reaches them from a component through the
// group index in its expGrp. Message handlers registered in CdCompExpClassSetup work on a single
// record, while the component functions walk the group or use the component's own explosion
// matrix. A write first marks the object and then fetches its record again from the refreshed
// handle. The last functions choose and push the matrices of a descent and hand back the count
// that CdCompPopMats must take off.
int JgCdCompNoRtMat = 0;

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdCompExp;
constexpr int kMsgClassName = 2761;  // "Component explosion"
constexpr int kMsgView = 2762;       // "Explosion view"
constexpr int kMsgMatrix = 2763;     // "Explosion matrix"
constexpr int kNameBytes = 32;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live class-188 object (the active bin), null for another
// class (reported unless quiet).
R* ExpRec(JsObjHandle* h, bool quiet = false) {
  if (!h) return nullptr;
  const int st =
      quiet ? OmBinObjCheck(ActiveBin(), h, kCdCompExpClass) : OmBinObjClassErr(ActiveBin(), h, kCdCompExpClass);
  // The size test keeps a shorter record from being read as the full 76 bytes, so callers may use
  // every field up to word72 without a further check.
  if (st != 0 || !h->obj || !h->obj->record || h->obj->size < kCdCompExpSize) return nullptr;
  return static_cast<R*>(h->obj->record);
}

// Checks nothing: use it only once ExpRec or the handler guard has dealt with the handle. Call it
// again after Touch, which refreshes the handle, instead of keeping an earlier pointer.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
JsObjBin* Bin(JsObjHandle* h) { return h->obj && h->obj->bin ? h->obj->bin : ActiveBin(); }
int Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, Bin(h), h) != 0) return 1;
  return OmUpdHandle_Bin(Bin(h), h) != 0 ? 1 : 0;
}

// The first 31 bytes of name, terminated, in a 32-byte field.
void CopyName(char* field, const char* name) {
  // Clearing the whole field leaves no remains of a longer old name behind the terminator, and a
  // null name stores an empty one.
  std::memset(field, 0, kNameBytes);
  if (name) std::strncpy(field, name, kNameBytes - 1);
}

// Compares name as it would be stored, cut to 31 bytes, so a 40-character name whose first 31
// characters are already in the field counts as the same. The extra byte in stored terminates a
// field that uses all 32 bytes.
bool SameName(const char* field, const char* name) {
  char stored[kNameBytes + 1] = {};
  std::memcpy(stored, field, kNameBytes);
  char wanted[kNameBytes] = {};
  CopyName(wanted, name);
  return JkStrSame(stored, wanted) != 0;
}

// The byte offset picks which of the two names is meant, so both setters share one path. The
// comparison comes before Touch, so setting an equal name does not mark the object.
int SetName(JsObjHandle* h, const char* name, int offset, const char* who) {
  if (!name) return DbErrLog(kDbErrNullArg, who);
  R* r = ExpRec(h);
  if (!r) return 1;
  if (SameName(reinterpret_cast<char*>(r) + offset, name)) return 0;
  if (Touch(h) != 0) return 1;
  CopyName(reinterpret_cast<char*>(Rec(h)) + offset, name);
  return 0;
}

int GetName(JsObjHandle* h, char* name, int offset, const char* who) {
  if (!name) return DbErrLog(kDbErrNullArg, who);
  R* r = ExpRec(h);
  if (!r) {
    name[0] = 0;
    return 1;
  }
  std::memcpy(name, reinterpret_cast<char*>(r) + offset, kNameBytes);
  // Ends the text even when the stored field has no terminator; its 32nd byte is then lost.
  name[kNameBytes - 1] = 0;
  return 0;
}

// The matrix of matrix object idx of bin (method 23), the identity first.
int ReadMat(JsObjBin* bin, int idx, JsMat3* out) {
  *out = JgIdentMat3;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodGetMat);
  m.arg2 = reinterpret_cast<uintptr_t>(out);
  return OmDocObjMsgIdx(JgOm, bin, idx, &m) != 0 ? 1 : 0;
}

// ---- class-188 handlers -------------------------------------------------

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdCompExp method 0");
  *size = kCdCompExpSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy, so nothing that happens to the object during printing can change the values
  // shown.
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, Label(kMsgView), r.view);
  CdPrtIdx(msg, Label(kMsgMatrix), r.mat);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  int st = OmIdxMap1(&Rec(h)->view);
  // The second index is mapped even when the first one fails; either failure makes the result 1.
  st |= OmIdxMap1(&Rec(h)->mat);
  return st != 0 ? 1 : 0;
}

// Only the matrix is followed; the view is named by the record but gets no net message through it.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec(h)->mat, msg); }

int ToMatrix(JsObjHandle* h, JsObjMsg* msg) {
  const int mat = Rec(h)->mat;
  // Without a matrix nothing is sent and the answer is 1, so reading never creates one.
  return mat >= 1 ? OmDocObjMsgIdx(JgOm, Bin(h), mat, msg) : 1;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdCompExp method 27");
  // The sign of the code gives the direction: -338 copies view into *value, 338 writes *value into
  // view. Codes 339 and -339 do the same for word72.
  const int n = *code < 0 ? -*code : *code;
  int32_t R::*field = n == kCdCompExpVarView ? &R::view : n == kCdCompExpVarWord ? &R::word72 : nullptr;
  if (!field) {
    *code = 0;
    // An unknown code is set to 0 with status 0, which tells the sender that this class did not
    // handle it. It is tested before value, so value may be null in that case.
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdCompExp method 27");
  if (*code < 0) {
    *value = Rec(h)->*field;
    return 0;
  }
  if (Rec(h)->*field == *value) return 0;
  // Taken before Touch, so the write does not depend on what the sender's pointer refers to
  // afterwards.
  const int32_t v = *value;
  if (Touch(h) != 0) return 1;
  Rec(h)->*field = v;
  return 0;
}

int SetMatIdx(JsObjHandle* h, JsObjMsg* msg) {
  const auto* v = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!v) return DbErrLog(kDbErrNullArg, "CdCompExp method 42");
  const int32_t mat = *v;
  if (Rec(h)->mat == mat) return 0;
  if (Touch(h) != 0) return 1;
  // Replaces the index alone: the matrix object named before is not deleted here.
  Rec(h)->mat = mat;
  return 0;
}

// Gives the record an identity matrix object first when it has none, then forwards the message, so
// a matrix can be set on a record created with matrix -1.
int EnsureMatrix(JsObjHandle* h, JsObjMsg* msg) {
  if (Rec(h)->mat < 1) {
    if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdCompExp method 69: CdMatCreate");
    int made = -1;
    if (JgDbObjCalls.matCreate(&JgIdentMat3, -1, &made) != 0 || made < 1) return 1;
    if (OmUpdHandle_Bin(Bin(h), h) != 0 || Touch(h) != 0) {
      // The new matrix is not yet named by any record, so it is deleted here or it would be left
      // without an owner.
      OmDocNetDelIdx(JgOm, Bin(h), made, 0);
      return 1;
    }
    Rec(h)->mat = made;
  }
  return ToMatrix(h, msg);
}

int MatIdx(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) *out = Rec(h)->mat;
  return 0;
}

// Makes one plain function per handler, with the signature OmMethodSet takes, that runs the
// handler through GuardedRun with the record size.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCompExpSize, "CdCompExp handler", F);
}

// Every stored record of revision 0 is taken as it stands.
int Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCompExpRevise");
  return 0;
}

}  // namespace

int CdCompExpCreate(int viewIdx, int matrixIdx, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdCompExpCreate");
  *idx = -1;
  R r{};
  r.view = viewIdx;
  r.mat = matrixIdx;
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kCdCompExpSize;
  head.classWord = OmClassWord(kCdCompExpClass, kCdCompExpRevision);
  // The add reports into a local, so the caller's index stays -1 when it fails.
  int made = -1;
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) return 1;
  *idx = made;
  return 0;
}

int CdCompExpSetConfigParPart(JsObjHandle* h, const char* name) {
  return SetName(h, name, offsetof(R, parCfg), "CdCompExpSetConfigParPart");
}
int CdCompExpSetConfigRefPart(JsObjHandle* h, const char* name) {
  return SetName(h, name, offsetof(R, refCfg), "CdCompExpSetConfigRefPart");
}
int CdCompExpConfigRefPart(JsObjHandle* h, char* name) {
  return GetName(h, name, offsetof(R, refCfg), "CdCompExpConfigRefPart");
}
int CdCompExpConfigParPart(JsObjHandle* h, char* name) {
  return GetName(h, name, offsetof(R, parCfg), "CdCompExpConfigParPart");
}

void CdCompExpClassSetup() {
  constexpr int c = kCdCompExpClass;
  OmReviseSet(c, Revise, kCdCompExpRevision, kCdCompExpSize);
  // Registered without Guarded: it has another signature and reads no record.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<ToMatrix>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodSetMatIdx, Guarded<SetMatIdx>);
  // Setting goes through EnsureMatrix and may create the matrix, whereas getting goes through
  // ToMatrix and fails without one.
  OmMethodSet(c, kOmMethodSetMat, Guarded<EnsureMatrix>);
  OmMethodSet(c, kOmMethodGetMatIdx, Guarded<MatIdx>);
}

// ---- the component's explosions ----------------------------------------

int CdCompGetCompExp(JsObjHandle* h, int* group) {
  if (!group) return DbErrLog(kDbErrNullArg, "CdCompGetCompExp");
  const JsCdComp* c = CdCompRecOf(nullptr, h);
  if (!c) return 1;
  *group = c->expGrp;
  return 0;
}

int CdCompSetCompExp(JsObjHandle* h, int group) {
  const JsCdComp* c = CdCompRecOf(nullptr, h);
  if (!c) return 1;
  if (c->expGrp == group) return 0;
  if (CdCompTouch(h) != 0) return 1;
  // Goes through the handle again because c was fetched before the touch.
  static_cast<JsCdComp*>(h->obj->record)->expGrp = group;
  return 0;
}

int CdCompExplosionCnt(JsObjHandle* h, int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdCompExplosionCnt");
  *count = 0;
  const JsCdComp* c = CdCompRecOf(nullptr, h);
  if (!c) return 1;
  // Having no group is a normal state: status 0 with a count of 0. A group of three members gives
  // 2, since the head is not an explosion, and a group with the head alone gives 0.
  if (c->expGrp < 1) return 0;
  JsObjHandle g{c->expGrp, nullptr, 0};
  int members = 0;
  if (OmBinGrpCnt(ActiveBin(), &g, &members) != 0) return 1;
  *count = members > 1 ? members - 1 : 0;
  return 0;
}

int CdCompExpViewList(JsObjHandle* h, int* count, int** views) {
  if (!count || !views) return DbErrLog(kDbErrNullArg, "CdCompExpViewList");
  *count = 0;
  *views = nullptr;
  const JsCdComp* c = CdCompRecOf(nullptr, h);
  if (!c) return 1;
  if (c->expGrp < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), c->expGrp, &n, &members) != 0) return 1;
  int* out = nullptr;
  // Sized for all members, which is the upper limit, since the loop below can only drop entries.
  if (n > 0 && JkMemAlloc(static_cast<size_t>(n) * sizeof(int), &out) != 0) {
    JkMemFree(&members);
    return DbErrLog(kDbErrNoMemory, "CdCompExpViewList");
  }
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    JsObjHandle e{members[k], nullptr, 0};
    const R* r = ExpRec(&e, true);
    // Members of another class are passed over without a log entry, unlike in CdCompSearchExp,
    // where one ends the search with 1.
    if (!r) continue;
    if (OmBinObjClassIdx(ActiveBin(), r->view) == kCdClsExpView) out[kept++] = r->view;
  }
  JkMemFree(&members);
  // An empty result is freed here, so a count of 0 always comes with a null pointer.
  if (kept == 0) {
    JkMemFree(&out);
    return 0;
  }
  *count = kept;
  *views = out;
  return 0;
}

int CdCompSearchExp(JsObjHandle* h, int viewIdx, int* expIdx) {
  if (!expIdx) return DbErrLog(kDbErrNullArg, "CdCompSearchExp");
  *expIdx = -1;
  const JsCdComp* c = CdCompRecOf(nullptr, h);
  if (!c) return 1;
  const int head = c->expGrp;
  if (head < 1) return 0;
  int bound = 0;
  JsObjHandle g{head, nullptr, 0};
  if (OmBinGrpCnt(ActiveBin(), &g, &bound) != 0) return 1;
  // The members after the head, each met once: a ring that does not close
  // at its head ends after as many steps as the group has members.
  int cur = -1;
  if (OmGrpNext3(head, &cur) != 0) return 1;
  // With head 10 and members 11 and 12 the bound is 3: the loop tests 11 and 12, then stops
  // because cur is 10 again. An index below 1 ends it as well.
  for (int step = 0; cur >= 1 && cur != head && step < bound; ++step) {
    JsObjHandle e{cur, nullptr, 0};
    const R* r = ExpRec(&e, true);
    if (!r) return 1;
    if (r->view == viewIdx) {
      *expIdx = cur;
      return 0;
    }
    if (OmGrpNext3(cur, &cur) != 0) return 1;
  }
  return 0;
}

int CdCompGetExpMat(JsObjHandle* h, JsMat3* matrix) {
  if (!matrix) return DbErrLog(kDbErrNullArg, "CdCompGetExpMat");
  if (CdCompEnsureMat(h, &JsCdComp::expMat, "CdCompGetExpMat: CdMatCreate") != 0) return 1;
  // The record is taken from the handle only now, because ensuring the matrix may have touched the
  // component.
  return ReadMat(ActiveBin(), static_cast<JsCdComp*>(h->obj->record)->expMat, matrix);
}

int CdCompSetExpMat(JsObjHandle* h, const JsMat3* matrix) {
  if (!matrix) return DbErrLog(kDbErrNullArg, "CdCompSetExpMat");
  if (CdCompEnsureMat(h, &JsCdComp::expMat, "CdCompSetExpMat: CdMatCreate") != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSetMat);
  m.arg1 = reinterpret_cast<uintptr_t>(matrix);
  if (OmDocObjMsgIdx(JgOm, ActiveBin(), static_cast<JsCdComp*>(h->obj->record)->expMat, &m) != 0) return 1;
  // The matrix is already written at this point, so a 1 from here does not mean that it kept its
  // old value.
  return CdPickDataClear() != 0 ? 1 : 0;
}

int CdCompExpMatIdx(int idx, JsMat3* matrix) {
  if (!matrix) return DbErrLog(kDbErrNullArg, "CdCompExpMatIdx");
  JsObjHandle h{idx, nullptr, 0};
  const JsCdComp* c = CdCompRecOf(nullptr, &h);
  // Unlike CdCompGetExpMat this creates nothing, so the component is left unmarked.
  if (!c || c->expMat < 1) return 1;
  return ReadMat(ActiveBin(), c->expMat, matrix);
}

// ---- the matrices of a descent ------------------------------------------

int CdCompDrawMatIdx(JsObjHandle* h) {
  const JsCdComp* c = CdCompRecOf(CdCompBinOf(h), h, true);
  if (!c) return -1;
  // With JgCdExplodeLevel at 2, steps 1 and 2 draw with the explosion matrix, while steps 0 and 3
  // fall through to the placement.
  if (JgCdDispExplode && c->expMat > 0 && c->expStep >= 1 && c->expStep <= JgCdExplodeLevel) return c->expMat;
  return c->mat >= 1 ? c->mat : -1;
}

int CdCompPushMats(JsObjHandle* h, const JsAssemOwnCompAt* at, int* pushed) {
  if (!pushed) return DbErrLog(kDbErrNullArg, "CdCompPushMats");
  *pushed = 0;
  JsObjBin* bin = CdCompBinOf(h);
  const JsCdComp* c = CdCompRecOf(bin, h, true);
  if (!c) return 1;
  // Both indexes are settled before the first push, so the later pushes do not go back to the
  // record.
  const int rtMat = c->rtMat;
  const int drawMat = CdCompDrawMatIdx(h);
  auto push = [&](JsObjBin* from, int idx) {
    JsMat3 m{};
    if (ReadMat(from, idx, &m) != 0) return 1;
    // The answer is the display's status or the freeze counter, not a
    // failure of the push.
    CdPushMat(&m);
    ++*pushed;
    return 0;
  };
  if (at && (at->GetOverFlag() & kCdAssyOwnAtXform) && at->GetMatIdx() >= 1) {
    const char* name = at->BinName(kCdAssyOwnAtXform);
    // No name means the component's own bin. A name for which no bin is found ends the call with 1
    // before anything is pushed.
    JsObjBin* from = name ? OmBinPtr(name) : bin;
    if (!from || push(from, at->GetMatIdx()) != 0) return 1;
  }
  if (rtMat >= 1 && !JgCdCompNoRtMat && push(bin, rtMat) != 0) return 1;
  if (drawMat >= 1 && push(bin, drawMat) != 0) return 1;
  return 0;
}

// Pass the count from the matching CdCompPushMats, also when that call returned 1; a count of 0
// pops nothing.
void CdCompPopMats(int pushed) {
  for (int k = 0; k < pushed; ++k) CdPopMat();
}
