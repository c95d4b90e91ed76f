// Clip objects (classes 136 and 128): creation, the 2D base point, copying
// the clip's groups into another bin, drawing the groups in place (the 3D
// clip's features with their own draw switched off), and their handlers.
#include "curve/CdClip.h"

#include <cstring>
#include <vector>

#include "access/CdObjMsg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int32_t kUnused = -1;

template <class T>
T* Arg(uintptr_t w) {
  return reinterpret_cast<T*>(w);
}

// The clip's record when h names a live object of class cls, else null
// (logged).
template <class R>
R* ClipOf(JsObjHandle* h, int cls, const char* op) {
  if (!h || OmUpdHandle(h) != 0 || h->obj->classId != cls || h->obj->size < static_cast<int>(sizeof(R))) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return static_cast<R*>(h->obj->record);
}

// Whether the group of the active bin has a member other than its head.
bool HasMembers(int group) {
  std::vector<int> members;
  return group >= 1 && NonHeadMembers(group, &members) == 0 && !members.empty();
}

// The copy-source and copy-target words set for one copy, and the active
// bin and its slot put back afterwards, on every path.
class CopyScope {
 public:
  explicit CopyScope(int target)
      : bin_(JgOm->activeBin),
        bin1_(JgOm->bins[1]),
        slot_(JgOm->activeSlot),
        src_(JgOm->srcBin),
        tgt_(JgOm->tgtBin),
        target_(target) {}
  ~CopyScope() {
    JgOm->bins[1] = bin1_;
    JgOm->activeBin = bin_;
    JgOm->activeSlot = slot_;
    JgOm->srcBin = src_;
    JgOm->tgtBin = tgt_;
    JgOmActiveVBOFile = -1;
  }
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;
  // Copies the net of the group into *out when the group has members (0
  // when it has none).
  int Copy(int group, JsObjHandle* out) {
    if (!HasMembers(group)) return 0;
    // The copy reads from a slot 1 to 5: an active bin outside them is
    // bound to slot 1 for the copy.
    if (slot_ >= 1 && slot_ <= 5) {
      JgOm->srcBin = slot_;
    } else {
      JgOm->bins[1] = bin_;
      JgOm->srcBin = 1;
    }
    JgOm->tgtBin = target_;
    JsObjHandle g{group, nullptr, 0};
    return OmNetSuperCopy(&g, out);
  }

 private:
  JsObjBin* bin_;
  JsObjBin* bin1_;
  int slot_, src_, tgt_, target_;
};

// Sets the out handles to {-1, 0, 0}.
void ClearOut(JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
}

// Method 0.
template <int Size>
int SizeOf(JsObjHandle*, JsObjMsg* msg) {
  auto* word = Arg<int32_t>(msg->arg1);
  if (!word) return DbErrLog(kDbErrNullArg, "clip method 0");
  *word = Size;
  return 0;
}

// Method 9.
template <int Label>
int ClipClassName(JsObjHandle*, JsObjMsg* msg) {
  return ClassName(msg, Label);
}

// The group words of a record.
int* Groups(JsCdClip2* r, int* n) {
  *n = 1;
  return &r->grp;
}
int* Groups(JsCdClip3* r, int* n) {
  *n = 2;
  return &r->grp1;
}

// Method 1: the class, the name when it can be brought up to date, the
// (first) group; then the inherited handler.
template <class R, int Label>
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R* r = static_cast<R*>(h->obj->record);
  CdPrtClass(msg, DumpLabel(Label), h->idx);
  auto* name = reinterpret_cast<JsOmName*>(r->name);
  if (OmNameUpdate(h->obj->bin, name) == 0) CdPrtName(msg, DumpLabel(kCdClipNameLabel), OmNameGet(name));
  int n = 0;
  CdPrtIdx(msg, DumpLabel(kCdClipGroupLabel), *Groups(r, &n));
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

// Method 2: the group indices remapped (touching first), then the label map.
template <class R>
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  int n = 0;
  int* g = Groups(static_cast<R*>(h->obj->record), &n);
  for (int i = 0; i < n; ++i) OmIdxMap(&g[i]);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: both names, then the groups; the first non-zero status.
template <class R>
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  R* r = static_cast<R*>(h->obj->record);
  int n = 0;
  int groups[2] = {};
  std::memcpy(groups, Groups(r, &n), sizeof(int32_t) * static_cast<size_t>(n));
  if (const int st = OmNameMsg(reinterpret_cast<JsOmName*>(r->name), msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  r = static_cast<R*>(h->obj->record);
  if (const int st = OmNameMsg(reinterpret_cast<JsOmName*>(r->name2), msg); st != 0) return st;
  for (int i = 0; i < n; ++i) {
    if (const int st = OmNetMsgIdx(groups[i], msg); st != 0) return st;
  }
  return 0;
}

// Methods 6 and 114 to 117: the forward index first, the library's pen, then
// the groups (a 3D clip's first group while the feature draw is off).
template <class R>
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<const R*>(h->obj->record);
  JsObjBin* bin = h->obj->bin;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  CdSetWireAt(&JgCdWireAt, -1);
  if constexpr (sizeof(R) == kCdClip2Bytes) {
    if (r.grp >= 1) OmDocGrpMsgIdx(JgOm, bin, r.grp, msg);
  } else {
    if (r.grp2 >= 1) OmDocGrpMsgIdx(JgOm, bin, r.grp2, msg);
    JfOmMethodFn saved = nullptr;
    if (OmMethodUpdate(kCdClsFeature, kOmMethodDisp, nullptr, &saved) == 0) {
      if (r.grp1 >= 1) OmDocGrpMsgIdx(JgOm, bin, r.grp1, msg);
      OmMethodUpdate(kCdClsFeature, kOmMethodDisp, saved, nullptr);
    }
  }
  return 0;
}

// Method 32: a new name (touching first) or the name copied out.
template <class R>
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) {
    if (OmDocObjTouch(Arg<JsObjDoc>(msg->arg3), Arg<JsObjBin>(msg->arg4), h) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    auto* name = reinterpret_cast<JsOmName*>(static_cast<R*>(h->obj->record)->name);
    OmNameModify(Arg<JsObjDoc>(msg->arg3), Arg<JsObjBin>(msg->arg4), name, Arg<const char>(msg->arg1));
    return 0;
  }
  auto* name = reinterpret_cast<JsOmName*>(static_cast<R*>(h->obj->record)->name);
  auto* out = Arg<JsOmName>(msg->arg2);
  if (out && OmNameUpdate(h->obj->bin, name) == 0) OmNameCpy(out, name);
  return 0;
}

template <class R, int Cls, int Label>
void Register(JfOmMethodFn dim) {
  OmReviseSet(Cls, nullptr, 0, static_cast<int>(sizeof(R)));
  OmMethodSet(Cls, kOmMethodClassName, ClipClassName<Label>);
  OmMethodSet(Cls, kOmMethodDim, dim);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(Cls, m, Guarded<R, Draw<R>>);
  OmMethodSet(Cls, kOmMethodName, Guarded<R, Name<R>>);
  OmMethodSet(Cls, kOmMethodDump, Guarded<R, Dump<R, Label>>);
  OmMethodSet(Cls, kOmMethodRemap, Guarded<R, Remap<R>>);
  OmMethodSet(Cls, kOmMethodSize, SizeOf<static_cast<int>(sizeof(R))>);
  OmMethodSet(Cls, kOmMethodNetMsg, Guarded<R, NetMsg<R>>);
}

// Adds the record (named name) to the active bin.
template <class R>
int Add(R* r, const char* name, int cls, int* index) {
  OmNameCreate(JgOm, ActiveBin(), reinterpret_cast<JsOmName*>(r->name), name ? name : "");
  JsOmAddHead head{};
  head.record = r;
  head.reqIdx = -1;
  head.size = static_cast<int>(sizeof(R));
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  int idx = -1;
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, &idx) != 0) {
    OmNameDel(reinterpret_cast<JsOmName*>(r->name));
    return 1;
  }
  *index = idx;
  return 0;
}

}  // namespace

int CdClip2Create(const char* name, int group, const double base[2], int* index) {
  if (!base || !index) return DbErrLog(kDbErrNullArg, "CdClip2Create");
  *index = -1;
  try {
    JsCdClip2 r{};
    r.base[0] = base[0];
    r.base[1] = base[1];
    r.grp = group;
    r.res = kUnused;
    return Add(&r, name, kCdClip2Class, index);
  } catch (...) {
    return DbErrCaught("CdClip2Create");
  }
}

int CdClip3Create(const char* name, int group1, int group2, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdClip3Create");
  *index = -1;
  try {
    JsCdClip3 r{};
    r.grp1 = group1;
    r.grp2 = group2;
    r.res[0] = r.res[1] = kUnused;
    return Add(&r, name, kCdClip3Class, index);
  } catch (...) {
    return DbErrCaught("CdClip3Create");
  }
}

int CdClip2GetBaseP(JsObjHandle* h, double base[2]) {
  if (!base) return DbErrLog(kDbErrNullArg, "CdClip2GetBaseP");
  const JsCdClip2* r = ClipOf<JsCdClip2>(h, kCdClip2Class, "CdClip2GetBaseP: not a 2D clip");
  if (!r) return 1;
  base[0] = r->base[0];
  base[1] = r->base[1];
  return 0;
}

int CdClip2GetCopy(JsObjHandle* h, int target, JsObjHandle* out) {
  ClearOut(out);
  if (!out || !JgOm) return DbErrLog(kDbErrNullArg, "CdClip2GetCopy");
  try {
    CopyScope scope(target);
    const JsCdClip2* r = ClipOf<JsCdClip2>(h, kCdClip2Class, "CdClip2GetCopy: not a 2D clip");
    if (!r) return 1;
    return scope.Copy(r->grp, out);
  } catch (...) {
    return DbErrCaught("CdClip2GetCopy");
  }
}

int CdClip3GetCopy(JsObjHandle* h, int target, JsObjHandle* out1, JsObjHandle* out2) {
  ClearOut(out1);
  ClearOut(out2);
  if (!out1 || !out2 || !JgOm) return DbErrLog(kDbErrNullArg, "CdClip3GetCopy");
  try {
    CopyScope scope(target);
    const JsCdClip3* r = ClipOf<JsCdClip3>(h, kCdClip3Class, "CdClip3GetCopy: not a 3D clip");
    if (!r) return 1;
    const int grp1 = r->grp1, grp2 = r->grp2;
    // An empty first group copies neither.
    if (!HasMembers(grp1)) return 0;
    if (const int st = scope.Copy(grp1, out1); st != 0) return st;
    return scope.Copy(grp2, out2);
  } catch (...) {
    return DbErrCaught("CdClip3GetCopy");
  }
}

void CdClass136Setup() { Register<JsCdClip2, kCdClip2Class, kCdClip2Label>(CdObjDimIs2); }
void CdClass128Setup() { Register<JsCdClip3, kCdClip3Class, kCdClip3Label>(CdObjDimIs3); }
