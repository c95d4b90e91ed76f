// Object groups of the active bin.
#include "pick/CdGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "pick/CdObjCollect.h"
#include "pick/CdObjFindName.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kCritName = 13;
constexpr int kCritTpl = 27;
constexpr int kNoCase = 255;
constexpr uint8_t kFlagRing = 0x40;
constexpr int kVarOrder = 192;
constexpr int kLevelMax = 255;
constexpr int kValueText = 1024;
const JsObjHandle kNone{-1, nullptr, 0};

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

JsObjFilt OneCriterion(int code) {
  JsObjFilt f{};
  f.codes[0] = static_cast<uint8_t>(code);
  f.found = -1;
  return f;
}

void CopyText(char* to, const char* from, size_t cap) { std::snprintf(to, cap, "%s", from ? from : ""); }

// The first member the filter passes, or -1; a walk that fails with a
// positive status gives 1.
int FirstMatch(int group, JsObjFilt* f, int* found) {
  *found = -1;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodTrav, f, reinterpret_cast<const void*>(&CdObjFindFirstCb));
  if (OmDocGrpMsgIdx(JgOm, Bin(), group, &m) > 0) return 1;
  *found = f->found;
  return 0;
}

// A member's name: its answer to the naming message, else the name the
// object manager holds for it.
void MemberName(int index, char* text, size_t cap) {
  text[0] = '\0';
  JsOmName name;
  OmNameProxy(&name, text, static_cast<int>(cap));
  JsObjHandle h{index, nullptr, 0};
  if (CdObjInqName(&h, &name) == 0 && text[0] != '\0') return;
  CopyText(text, OmDocObjNameIdx(JgOm, Bin(), index), cap);
}

int LogInUse(const char* text) { return JkErrLogFmt(JkDbErrID(), kDbErrNameInUse, "", 0, text), 1; }

// The ring members of the group in *first after the insertion point of a
// new object: the member it goes after (0: it becomes the first), or -1
// when it clashes with a member (84 logged by clash).
template <class Cmp, class Clash>
int InsertAfter(int first, Cmp cmp, Clash clash, int* after) {
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, Bin(), first, &count, &members) != 0) return 1;
  int st = 0;
  int prev = 0;
  bool stopped = false;
  for (int i = 0; i < count && !stopped && st == 0; ++i) {
    JsObjHandle h{members[i], nullptr, 0};
    if (OmUpdHandle(&h) != 0) continue;
    if (h.obj->classId == kOmClassHead) {
      prev = members[i];
      continue;
    }
    int c = 0;
    st = cmp(members[i], &c);
    if (st != 0) break;
    if (c == 0) {
      st = clash();
    } else if (c > 0) {
      stopped = true;
    } else {
      prev = members[i];
    }
  }
  if (st == 0 && !stopped && count > 0) prev = members[count - 1];
  JkMemFree(&members);
  *after = prev;
  return st;
}

// Inserts h into the group held in *first after member `after` (0: as the
// new first member).
int Insert(JsObjHandle* owner, JsObjHandle* h, int* first, int after) {
  if (after < 1) return OmDocGrpAddToLoc(JgOm, Bin(), owner, h, first, 1) != 0 ? 1 : 0;
  return OmDocGrpIns(JgOm, Bin(), *first, h, after) != 0 ? 1 : 0;
}

struct FtrUpdate {
  int oldFtr;
  int newFtr;
};

int UpdateFtrCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* u = reinterpret_cast<FtrUpdate*>(msg->arg1);
  JsObjHandle m{h->idx, nullptr, 0};
  if (u->oldFtr >= 1) {
    int cur = -1;
    if (CdObjGetFtr(&m, &cur) != 0 || cur <= 0 || cur != u->oldFtr) return 0;
  }
  return CdObjSetFtr(&m, u->newFtr) != 0 ? 1 : 0;
}

bool Eligible(int index, int method) {
  if (method >= 1 && OmObjValidMethodIdx(index, method) == 0) return false;
  return OmObjValidMethodIdx(index, kOmMethodName) != 0;
}

bool Exists(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmUpdHandle(&h) == 0;
}

bool ByName(const JsGrpNameElem& a, const JsGrpNameElem& b) { return std::strcmp(a.name, b.name) < 0; }
}  // namespace

int CdGrpFindNameUtil(int group, const char* name, int flag, JsObjHandle* h) {
  try {
    if (!h || !name) return DbErrLog(kDbErrNullArg, "CdGrpFindNameUtil");
    *h = kNone;
    JsObjFilt f = OneCriterion(kCritName);
    CopyText(f.name, name, sizeof(f.name));
    if (flag) f.nameNoCase = kNoCase;
    int found = -1;
    if (FirstMatch(group, &f, &found) != 0) return 1;
    *h = JsObjHandle{found, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdGrpFindNameUtil");
  }
}

int CdGrpFindName(int group, const char* name, JsObjHandle* h) { return CdGrpFindNameUtil(group, name, 0, h); }

int CdGrpFindTpl(int group, const char* tpl) {
  try {
    if (!tpl) return DbErrLog(kDbErrNullArg, "CdGrpFindTpl"), 0;
    JsObjFilt f = OneCriterion(kCritTpl);
    CopyText(f.tplName, tpl, sizeof(f.tplName));
    int found = -1;
    if (FirstMatch(group, &f, &found) != 0) return 0;
    return found > 0 ? found : 0;
  } catch (...) {
    DbErrCaught("CdGrpFindTpl");
    return 0;
  }
}

int CdGrpAllMtchName(int group, const char* name, int* count, int** list) {
  try {
    if (!name || !count || !list) return DbErrLog(kDbErrNullArg, "CdGrpAllMtchName");
    *count = 0;
    *list = nullptr;
    JsObjIdxByFilt r{};
    r.filt = OneCriterion(kCritName);
    CopyText(r.filt.name, name, sizeof(r.filt.name));
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &r, reinterpret_cast<const void*>(&CdNObjIdxByFilt));
    if (OmDocGrpMsgIdx(JgOm, Bin(), group, &m) > 0) {
      JkMemFree(&r.list.array);
      return 1;
    }
    *count = r.list.count;
    *list = r.list.array;
    return 0;
  } catch (...) {
    return DbErrCaught("CdGrpAllMtchName");
  }
}

int CdGrpFindFtr(JsObjHandle* start, int cls, int ftr, JsObjHandle* h) {
  try {
    if (!start || !h) return DbErrLog(kDbErrNullArg, "CdGrpFindFtr"), 0;
    *h = kNone;
    if (OmUpdHandle(start) != 0) return 0;
    if ((start->obj->flags & kFlagRing) == 0) return 0;
    int cur = start->idx;
    for (long steps = 0; cur >= 1; ++steps) {
      if (steps >= kCdGrpWalkMax) return JkErrLogFmt(JkOmErrID(), kOmErrEndlessGroup, "CdGrpFindFtr", 0), 0;
      JsObjHandle m{cur, nullptr, 0};
      if (OmUpdHandle(&m) != 0) return 0;
      int f = -1;
      if (m.obj->classId == cls && CdObjGetFtr(&m, &f) == 0 && f == ftr) {
        *h = JsObjHandle{cur, nullptr, 0};
        return 1;
      }
      cur = m.obj->grpNext;
      if (cur == start->idx) break;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdGrpFindFtr");
    return 0;
  }
}

int CdGrpUpdateFtr(int group, int oldFtr, int newFtr) {
  try {
    FtrUpdate u{oldFtr, newFtr};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &u, reinterpret_cast<const void*>(&UpdateFtrCb));
    return OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
  } catch (...) {
    return DbErrCaught("CdGrpUpdateFtr");
  }
}

int CdGrpRegenIdx(int group) {
  try {
    const JkValueSet<decltype(JgCdRegenIsActive)> regen(&JgCdRegenIsActive, 1);
    JsObjRegenCtx ctx{};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodRegen, &ctx, nullptr);
    return OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
  } catch (...) {
    return DbErrCaught("CdGrpRegenIdx");
  }
}

int CdGrpDisp(int group, int level) {
  try {
    uint8_t out[8] = {};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodDisp, out, nullptr);
    m.depth = static_cast<uint8_t>(level >= 1 && level <= kLevelMax ? level : kLevelMax);
    JsObjHandle g{group, nullptr, 0};
    return OmDocGrpMsg(JgOm, Bin(), &g, &m);
  } catch (...) {
    return DbErrCaught("CdGrpDisp");
  }
}

int CdGrpVarSet(int group, int variable, const void* value) {
  try {
    if (group < 1) return 0;
    if (!value) return DbErrLog(kDbErrNullArg, "CdGrpVarSet");
    if (variable < 0) return DbErrLog(kDbErrBadArg, "CdGrpVarSet");
    int32_t code = variable;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodVar, &code, value);
    return OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
  } catch (...) {
    return DbErrCaught("CdGrpVarSet");
  }
}

int CdGrpDelObjsIf(int group, int (*test)(int index)) {
  try {
    if (group < 1) return 0;
    if (!test) return DbErrLog(kDbErrNullArg, "CdGrpDelObjsIf");
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, Bin(), group, &count, &members) != 0) return 1;
    int st = 0;
    for (int i = 0; i < count && st == 0; ++i) {
      // An earlier deletion may have taken this member with its network.
      if (!Exists(members[i])) continue;
      if (test(members[i]) != 0 && OmDocNetDelIdx(JgOm, Bin(), members[i]) != 0) st = 1;
    }
    JkMemFree(&members);
    if (st != 0) return 1;
    // The group object itself (a class-15 head) goes when it is all that is
    // left of the group; a first member that stays keeps the group.
    JsObjHandle root{group, nullptr, 0};
    if (OmUpdHandle(&root) != 0 || root.obj->classId != kOmClassHead) return 0;
    int left = 0;
    if (OmGrpCntIdx(group, &left) != 0) return 1;
    if (left > 1) return 0;
    return OmDocNetDelIdx(JgOm, Bin(), group) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdGrpDelObjsIf");
  }
}

int CdGrpAddTo_Sort(JsObjHandle* owner, JsObjHandle* h, int* first) {
  try {
    if (!h || !first) return DbErrLog(kDbErrNullArg, "CdGrpAddTo_Sort");
    if (*first < 1) return OmDocGrpAddTo(JgOm, Bin(), owner, h, first);
    char text[kOmNameCap];
    MemberName(h->idx, text, sizeof(text));
    auto cmp = [&](int member, int* c) {
      char other[kOmNameCap];
      MemberName(member, other, sizeof(other));
      *c = std::strcmp(other, text);
      return 0;
    };
    int after = 0;
    if (InsertAfter(
            *first, cmp, [&] { return LogInUse(text); }, &after) != 0)
      return 1;
    return Insert(owner, h, first, after);
  } catch (...) {
    return DbErrCaught("CdGrpAddTo_Sort");
  }
}

int CdDocGrpAddVar(JsObjHandle* owner, JsObjHandle* h, int* first) {
  try {
    if (!h || !first) return DbErrLog(kDbErrNullArg, "CdDocGrpAddVar");
    if (*first < 1) return OmDocGrpAddTo(JgOm, Bin(), owner, h, first);
    double value = 0.0;
    JsObjHandle self{h->idx, nullptr, 0};
    int st = CdObjVarGet(&self, kVarOrder, &value);
    if (st != 0) return st;
    auto cmp = [&](int member, int* c) {
      double other = 0.0;
      JsObjHandle m{member, nullptr, 0};
      const int rd = CdObjVarGet(&m, kVarOrder, &other);
      if (rd != 0) return rd;
      *c = other == value ? 0 : (other > value ? 1 : -1);
      return 0;
    };
    auto clash = [&] {
      char text[kValueText];
      std::snprintf(text, sizeof(text), "%g", value);
      return LogInUse(text);
    };
    int after = 0;
    st = InsertAfter(*first, cmp, clash, &after);
    if (st != 0) return st;
    return Insert(owner, h, first, after);
  } catch (...) {
    return DbErrCaught("CdDocGrpAddVar");
  }
}

int CdGrpNameList(int group, int method, int count, JsGrpNameElem** list, int* n) {
  try {
    if (!list || !n) return DbErrLog(kDbErrNullArg, "CdGrpNameList");
    *list = nullptr;
    *n = 0;
    if (group < 1) return 0;
    int total = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, Bin(), group, &total, &members) != 0) return 1;
    if (count < 0) {
      count = 0;
      for (int i = 0; i < total; ++i)
        if (Eligible(members[i], method)) ++count;
    }
    if (count == 0) {
      JkMemFree(&members);
      return 0;
    }
    JsGrpNameElem* out = nullptr;
    if (JkMemAlloc(sizeof(JsGrpNameElem) * static_cast<size_t>(count), &out) != 0) {
      JkMemFree(&members);
      return 1;
    }
    int filled = 0;
    for (int i = 0; i < total && filled < count; ++i) {
      if (!Eligible(members[i], method)) continue;
      JsGrpNameElem& e = out[filled++];
      e = JsGrpNameElem{};
      MemberName(members[i], e.name, sizeof(e.name));
      e.index = members[i];
    }
    JkMemFree(&members);
    std::sort(out, out + filled, ByName);
    *list = out;
    *n = filled;
    return 0;
  } catch (...) {
    return DbErrCaught("CdGrpNameList");
  }
}

int CdGrpNameIdx(const JsGrpNameElem* list, int n, const char* name, int* index) {
  if (index) *index = -1;
  if (!index || !name) {
    DbErrLog(kDbErrNullArg, "CdGrpNameIdx");
    return kCdGrpNameIdxFailed;
  }
  if (!list || n < 1) return 0;
  const JsGrpNameElem* end = list + n;
  const JsGrpNameElem* it = std::lower_bound(
      list, end, name, [](const JsGrpNameElem& e, const char* s) { return std::strcmp(e.name, s) < 0; });
  if (it == end || !JkStrSame(it->name, name)) return 0;
  *index = it->index;
  return 1;
}
