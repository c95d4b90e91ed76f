// The persistent pick path (class 82): create, read and change its words,
// evaluate its placement, and the handlers of its messages.
#include "pick/CdPpath.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdObjMsg.h"
#include "access/TargetBinScope.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "access/CdPathName.h"
#include "pick/CdPickPathAct.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kMarkPnt = -78;
constexpr int kMarkUid = -16;
constexpr int kMarkAbsolute = -2;
constexpr int kMarkName = -12;
constexpr int kUnHiMode = 3;        // the pick display mode that takes every highlight off
constexpr int kMsgClassName = 215;  // "Pick path"
constexpr int kVarPath = 83;
constexpr uint8_t kFlagsChanged = 0x03;
constexpr uint8_t kFlagRetried = 0x20;  // the label found its entity only with the pick flags overridden
constexpr int kNameSize = 256;
constexpr int kMaxWords = INT_MAX / 4 - 1;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

int* Words(const JsObjHandle* h) { return static_cast<int*>(h->obj->record); }
int WordCount(const JsObjHandle* h) { return h->obj->size / 4; }
// The path's length: its words without the terminator.
int PathLen(const JsObjHandle* h) { return WordCount(h) > 0 ? WordCount(h) - 1 : 0; }

// h refreshed and checked against class 82 in bin; no log entry.
bool IsPpath(JsObjBin* bin, JsObjHandle* h) {
  return h && OmBinObjCheck(bin, h, kCdPpathClass) == 0 && h->obj && h->obj->record;
}

// The changes of a record the handlers replace or extend: the two leading
// words reset and flag bits 0 and 1 set (the touch has marked the object
// and its bin changed).
void MarkChanged(JsObjHandle* h) {
  h->obj->cache0 = 0;
  h->obj->cache1 = 0;
  h->obj->flags |= kFlagsChanged;
}

// Puts a new record of n words in place of the object's (touched first);
// the old record is freed. 1 when the touch or the allocation fails (the
// old record kept).
int Replace(JsObjHandle* h, const int* words, int n) {
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  int* rec = nullptr;
  if (OmMemAlloc(n * 4, &rec) != 0) return 1;
  std::memcpy(rec, words, static_cast<size_t>(n) * 4);
  void* old = h->obj->record;
  OmMemFree(h->obj->size, &old);
  h->obj->record = rec;
  h->obj->size = n * 4;
  MarkChanged(h);
  return 0;
}

// The position of the -78 marker among the path words, -1 when none; the
// words after -78 and -16 are data and are skipped.
int FindPnt(const int* w, int len) {
  for (int i = 0; i < len; ++i) {
    if (w[i] == kMarkPnt) return i;
    if (w[i] == kMarkUid) i += 3;
  }
  return -1;
}

// Where the name block of the path's prefix starts (its word count N), -1
// when the path has none that fits in its words: after a first word -12,
// or after a negative first word and -12.
int NameBlockPos(const int* w, int len) {
  int pos = -1;
  if (len >= 2 && w[0] == kMarkName) pos = 1;
  if (len >= 3 && w[0] < 0 && w[1] == kMarkName) pos = 2;
  if (pos < 0 || w[pos] < 0 || pos + w[pos] >= len) return -1;
  return pos;
}

// The rename request of method 16 (argument word 1): a mode (0 renames,
// anything else only counts) and two pairs of an old and a new name, each
// with the count of the places it changed; an empty old name turns its
// pair off.
struct RenameReq {
  int32_t mode;
  char old1[256];
  char new1[256];
  int32_t count1;
  char old2[256];
  char new2[256];
  int32_t count2;
};

// Method 16: a path whose prefix names an old name of the request takes
// the new name (in mode 0) and is counted; the request goes on to the
// object attached to the path.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  auto* req = reinterpret_cast<RenameReq*>(msg->arg1);
  if (!req) return DbErrLog(kDbErrNullArg, "CdPpath method 16");
  const int len = PathLen(h);
  const int pos = NameBlockPos(Words(h), len);
  if (pos >= 0) {
    char name[kNameSize] = {};
    int end = pos;
    if (CdPathGetName(&end, Words(h), name, len) != 0) return 1;
    struct Pair {
      const char* from;
      const char* to;
      int32_t* count;
    } pairs[2] = {{req->old1, req->new1, &req->count1}, {req->old2, req->new2, &req->count2}};
    for (const Pair& p : pairs) {
      if (p.from[0] == '\0' || std::strncmp(p.from, name, kNameSize) != 0) continue;
      if (req->mode == 0) {
        char to[kNameSize];
        std::snprintf(to, sizeof(to), "%s", p.to);
        std::vector<int> w(static_cast<size_t>(pos + 1 + CdPathNameLen(to) + (len + 1 - end)));
        std::memcpy(w.data(), Words(h), static_cast<size_t>(pos) * 4);
        int at = pos;
        if (CdPathAddName(&at, w.data(), to) != 0) return 1;
        std::memcpy(w.data() + at, Words(h) + end, static_cast<size_t>(len + 1 - end) * 4);
        if (Replace(h, w.data(), at + len + 1 - end) != 0) return 1;
      }
      ++*p.count;
      break;
    }
  }
  return ObjMsgFwdLinked(h, msg);
}

int ClassName82(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPpath method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
}

// The heading, the words as a label (plainly, then readably), then the
// parent class's part. The words are copied with a terminator of their own,
// so that a record that lost its 0 cannot run the printer past its end.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const int n = h->obj->size / static_cast<int>(sizeof(int32_t));
  std::vector<int> words(static_cast<size_t>(n) + 1, 0);
  std::memcpy(words.data(), h->obj->record, static_cast<size_t>(n) * sizeof(int32_t));
  OmPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  if (JkDbPrtLbl) {
    JkDbPrtLbl(words.data(), msg);
  } else {
    DbErrLog(kDbErrNoService, "CdPpath method 1: the label lines");
  }
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Methods 25 and 28: the message goes to the entity the path names, with
// the path active.
int PickFwd(JsObjHandle* h, JsObjMsg* msg) {
  JsPickPath p;
  if (CdPpathInqPpath(h->idx, &p) != 0) return 1;
  if (p.count < 1) return 0;
  JK::AssyCtx::JkAssemCtxFork fork;  // the path is activated from an empty assembly context
  if (CdPickPathAct(p.count, p.ent) != 0) return 1;
  JsObjHandle ent{p.ent[p.count - 1], nullptr, 0};
  return ObjMsgSend(&ent, msg);
}

// Method 27: -83 reads the path into the JsPickPath of word 2, 83 replaces
// the record by the JsPickPath of word 2 and a terminator.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* path = reinterpret_cast<JsPickPath*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPpath method 27");
  if (*code != kVarPath && *code != -kVarPath) {
    *code = 0;
    return 0;
  }
  if (!path) return DbErrLog(kDbErrNullArg, "CdPpath method 27");
  if (*code < 0) return CdPpathInqPpath(h->idx, path);
  if (path->count < 0 || path->count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPpath method 27: count");
  int words[kJsPickPathMax + 1];
  std::memcpy(words, path->ent, static_cast<size_t>(path->count) * 4);
  words[path->count] = 0;
  return Replace(h, words, path->count + 1);
}

// Method 49: word 1 points at the direction (0 path to label, else label
// to path), word 2 at an optional list of objects whose label needed the
// second try. A conversion that fails leaves the record as it was.
int Persist(JsObjHandle* h, JsObjMsg* msg) {
  auto* flag = reinterpret_cast<const int*>(msg->arg1);
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!flag) return DbErrLog(kDbErrNullArg, "CdPpath method 49");
  const int len = PathLen(h);
  if (*flag == 0) {
    if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kCdAppFnPathToLbl))) {
      if (ApBaseCast<int(int, const int*)>(fn)(len, Words(h)) != 0) return 0;
    }
    if (!JgDbLblCalls.fromPath) return DbErrLog(kDbErrLblEval, "CdPpath method 49");
    int* label = nullptr;
    int n = 0;
    if (JgDbLblCalls.fromPath(len, Words(h), &label, &n) != 0) return 1;
    int st = label && n >= 1 ? Replace(h, label, n) : DbErrLog(kDbErrLblEval, "CdPpath method 49");
    JkMemFree(&label);
    if (st != 0) return st;
  } else {
    int path[kJsPickPathMax + 1] = {};
    int count = 0;
    int st = JgDbLblCalls.toPath ? JgDbLblCalls.toPath(Words(h), &count, path) : 1;
    bool retried = false;
    if (st != 0 && list && list->count > 0 && JgDbLblCalls.toPathUtil) {
      st = JgDbLblCalls.toPathUtil(1, 0, Words(h), &count, path);
      if (OmAddToList(list, -h->idx) != 0) return 1;
      retried = st == 0;
    }
    if (st != 0) return st;
    if (count < 0 || count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPpath method 49: path");
    path[count] = 0;
    if (Replace(h, path, count + 1) != 0) return 1;
    if (retried) h->obj->flags |= kFlagRetried;
  }
  if (OmUpdHandle(h) != 0) return 1;
  return OmDocObjMsgInh(JgOm, Bin(), h, msg);
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg || h->obj->size < 4) {
    return DbErrLog(kDbErrNullArg, "CdPpath handler");
  }
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdPpath handler");
  }
}

}  // namespace

int CdPpathCreate(uint8_t kind, int count, const int* words, JsObjHandle* out) {
  if (count <= 0 || !words) return DbErrLog(kDbErrPathUnusable, "CdPpathCreate");
  if (!out) return DbErrLog(kDbErrNullArg, "CdPpathCreate");
  if (count > kMaxWords) return DbErrLog(kDbErrBadArg, "CdPpathCreate: count");
  try {
    const int n = words[count - 1] == 0 ? count : count + 1;
    std::vector<int> rec(static_cast<size_t>(n), 0);
    std::memcpy(rec.data(), words, static_cast<size_t>(count) * 4);
    JsOmAddHead head{};
    head.record = rec.data();
    head.reqIdx = -1;
    head.size = n * 4;
    head.classWord = uint32_t(kCdPpathClass) | (uint32_t(kind) << 16);  // flag byte 0
    return OmDocObjAdd(JgOm, Bin(), &head, out);
  } catch (...) {
    return DbErrCaught("CdPpathCreate");
  }
}

int CdPpathIsPersistent(int count, const int* words) {
  if (count > kJsPickPathMax) return 1;
  if (count < 2 || !words) return 0;
  return JgDbLblCalls.isValid && JgDbLblCalls.isValid(words + 1) != 0 ? 1 : 0;
}

int CdPpathInqPpath(int index, JsPickPath* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPpathInqPpath");
  JsObjHandle h{index, nullptr, 0};
  if (!IsPpath(Bin(), &h)) return DbErrLog(kDbErrBadArg, "CdPpathInqPpath: not a pick path");
  const int len = PathLen(&h);
  if (len > kJsPickPathMax || CdPpathIsPersistent(len, Words(&h))) {
    return DbErrLog(kDbErrPathUnusable, "CdPpathInqPpath");
  }
  out->count = len;
  std::memcpy(out->ent, Words(&h), static_cast<size_t>(len) * 4);
  return 0;
}

int CdPpathInqLblBin(JsObjBin* bin, int index, int* count, int** words) {
  if (!count || !words) return DbErrLog(kDbErrNullArg, "CdPpathInqLbl");
  JsObjHandle h{index, nullptr, 0};
  if (!IsPpath(bin, &h)) return DbErrLog(kDbErrBadArg, "CdPpathInqLbl: not a pick path");
  *count = PathLen(&h);
  *words = Words(&h);
  return 0;
}

int CdPpathInqLbl(int index, int* count, int** words) { return CdPpathInqLblBin(Bin(), index, count, words); }

int CdPpathInqName(int index, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdPpathInqName");
  JsObjHandle h{index, nullptr, 0};
  if (!IsPpath(Bin(), &h)) return DbErrLog(kDbErrBadArg, "CdPpathInqName: not a pick path");
  name[0] = '\0';
  const int* w = Words(&h);
  const int len = PathLen(&h);
  int pos = NameBlockPos(w, len);
  if (pos >= 0) CdPathGetName(&pos, w, name, len);
  if (name[0] != '\0') return 0;
  JsObjHandle s{-1, nullptr, 0};
  char* text = nullptr;
  if (OmBinObjGetInhSub(Bin(), &h, kOmClassString, 0, &s) == 0 && s.idx >= 1 && OmObjInqString(&s, &text) == 0 &&
      text) {
    std::snprintf(name, kNameSize, "%s", text);
  }
  return 0;
}

int CdPpathEvalXform(JsObjHandle* h, int asLabel, JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdPpathEvalXform");
  try {
    TargetBinScope keep;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return DbErrLog(kDbErrPpathEval, "CdPpathEvalXform: no display");
    const JsMat3 savedMat = pv->curMat;
    JsObjBin* bin = Bin();
    if (!IsPpath(bin, h)) return DbErrLog(kDbErrPpathEval, "CdPpathEvalXform: not a pick path");
    int lock = 0;
    if (OmBinObjLock(bin, h, &lock) != 0) return DbErrLog(kDbErrPpathEval, "CdPpathEvalXform: lock");
    int path[kJsPickPathMax + 1] = {};
    int count = 0;
    int st = 0;
    if (asLabel) {
      st = JgDbLblCalls.toPath ? JgDbLblCalls.toPath(Words(h), &count, path) : 1;
    } else if (PathLen(h) > kJsPickPathMax) {
      st = 1;
    } else {
      count = PathLen(h);
      std::memcpy(path, Words(h), static_cast<size_t>(count) * 4);
    }
    if (st == 0 && (count < 0 || count > kJsPickPathMax)) st = 1;
    JK::AssyCtx::JkAssemCtxFork fork;
    if (st == 0) st = CdPickPathAct(count, path);
    if (st == 0) *mat = YeDispPubVars::get(nullptr)->curMat;
    diMatSetAct(&savedMat);
    OmBinObjUnLock(bin, h, &lock);
    return st == 0 ? 0 : DbErrLog(kDbErrPpathEval, "CdPpathEvalXform");
  } catch (...) {
    return DbErrCaught("CdPpathEvalXform");
  }
}

int CdPpathUpdPnt(JsObjHandle* h, JsPpathPntCursor* cursor) {
  if (!h || !cursor) return DbErrLog(kDbErrNullArg, "CdPpathUpdPnt");
  if (!IsPpath(Bin(), h) || cursor->pos < 0 || cursor->pos >= cursor->count || !cursor->pts) return 0;
  const JsPoint p = cursor->pts[cursor->pos++];
  const float f[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  const int len = PathLen(h);
  const int at = FindPnt(Words(h), len);
  if (at >= 0 && at + 3 < len) {
    std::memcpy(Words(h) + at + 1, f, sizeof(f));
  } else {
    void* rec = h->obj->record;
    const int n = len + 5;
    if (OmMemResize(n * 4, &rec) != 0) return 1;
    int* w = static_cast<int*>(rec);
    w[len] = kMarkPnt;
    std::memcpy(w + len + 1, f, sizeof(f));
    w[len + 4] = 0;
    h->obj->record = rec;
    h->obj->size = n * 4;
  }
  MarkChanged(h);
  return 0;
}

namespace {
// The header of the object the path's last word names, with the path but
// that word activated; null when the object is not a pick path or the path
// cannot be activated.
JsOmObj* LastObject(JsObjHandle* h) {
  if (!IsPpath(Bin(), h)) return nullptr;
  const int len = PathLen(h);
  if (len < 1 || len > kJsPickPathMax) return nullptr;
  int words[kJsPickPathMax];
  std::memcpy(words, Words(h), static_cast<size_t>(len) * 4);
  JK::AssyCtx::JkAssemCtxFork fork;
  if (CdPickPathAct(len - 1, words) != 0) return nullptr;
  JsObjHandle last{words[len - 1], nullptr, 0};
  if (OmUpdHandle(&last) != 0) return nullptr;
  return last.obj;
}
}  // namespace

int CdPpathGetProcIdx(JsObjHandle* h) {
  if (!h) return 0;
  try {
    TargetBinScope keep;
    const JsOmObj* o = LastObject(h);
    return o ? o->procIdx : 0;
  } catch (...) {
    DbErrCaught("CdPpathGetProcIdx");
    return 0;
  }
}

int CdPpathSetProcIdx(JsObjHandle* h, const int* value) {
  if (!h || !value) return DbErrLog(kDbErrNullArg, "CdPpathSetProcIdx");
  try {
    TargetBinScope keep;
    JsOmObj* o = LastObject(h);
    if (!o) return 1;
    o->procIdx = *value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPpathSetProcIdx");
  }
}

int CdPpathToRoot(JsObjHandle* h, const char* rootName) {
  if (!h || !rootName) return DbErrLog(kDbErrNullArg, "CdPpathToRoot");
  if (!IsPpath(Bin(), h)) return DbErrLog(kDbErrBadArg, "CdPpathToRoot: not a pick path");
  const int n = WordCount(h);
  if (n < 1 || Words(h)[0] <= kMarkAbsolute) return 0;
  try {
    const int nameWords = CdPathNameLen(rootName);
    std::vector<int> w(static_cast<size_t>(n + 3 + nameWords));
    int at = 0;
    w[at++] = kMarkAbsolute;
    w[at++] = kMarkName;
    if (CdPathAddName(&at, w.data(), rootName) != 0) return 1;
    std::memcpy(w.data() + at, Words(h), static_cast<size_t>(n) * 4);
    return Replace(h, w.data(), at + n);
  } catch (...) {
    return DbErrCaught("CdPpathToRoot");
  }
}

int CdPpathUnHi(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdPpathUnHi");
  try {
    if (!IsPpath(Bin(), h)) return 0;
    if (!JgDbPpathCalls.pickDisp) return DbErrLog(kDbErrNoService, "CdPpathUnHi: the pick display");
    const std::vector<int> w(Words(h), Words(h) + PathLen(h));  // the record may move while drawing
    TargetBinScope keep;
    return JgDbPpathCalls.pickDisp(static_cast<int>(w.size()), w.data(), kUnHiMode, 0, 1, 0);
  } catch (...) {
    return DbErrCaught("CdPpathUnHi");
  }
}

int CdPpathUpdUid(JsObjHandle* h, const JsUid* oldUid, const JsUid* newUid, int* count) {
  if (!h || !oldUid || (!count && !newUid)) return DbErrLog(kDbErrNullArg, "CdPpathUpdUid");
  if (!IsPpath(Bin(), h) || WordCount(h) < 5) return 0;
  const JsUid from = *oldUid;
  const JsUid to = newUid ? *newUid : JsUid{};
  bool touched = false;
  const int n = WordCount(h);
  for (int i = 0; i + 3 < n; ++i) {
    int* w = Words(h);
    if (w[i] != kMarkUid || w[i + 1] != from.id0 || w[i + 2] != from.id1 || w[i + 3] != from.seq) continue;
    if (count) {
      ++*count;
    } else {
      if (!touched) {
        if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
        touched = true;
        w = Words(h);
      }
      w[i + 1] = to.id0;
      w[i + 2] = to.id1;
      w[i + 3] = to.seq;
    }
    i += 3;
  }
  return 0;
}

void CdPpathClassSetup() {
  constexpr int c = kCdPpathClass;
  OmIoSet(c, OmIntegerIo);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodClassName, ClassName82);
  OmMethodSet(c, kOmMethodUpdName, Guarded<UpdName>);
  OmMethodSet(c, kOmMethodPick, Guarded<PickFwd>);
  OmMethodSet(c, kOmMethodSnap, Guarded<PickFwd>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodCvtLbl, Guarded<Persist>);
}
