// Message delivery to objects, groups, nets, index lists and whole bins, and
// the traversal (method 11) the manager answers itself.
#include "om/OmMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmStore.h"

namespace {

enum class Missing { Fail, Skip };

// Calls the handler of class cls for o. `handled` tells whether a handler
// (or the manager's own method 11 / method 0) answered.
int Call(JsObjHandle* h, JsOmObj* o, JsObjMsg* msg, int cls, bool* handled) {
  *handled = false;
  h->obj = o;
  if (msg->method == kOmMethodTrav) {
    // The manager answers method 11 itself, so a missing callback is a bad
    // message, not a missing handler.
    *handled = true;
    auto cb = reinterpret_cast<JfOmTravCb>(msg->arg2);
    if (!cb) return OmStoreErr(kOmErrBadArg, "method 11 without a callback");
    return cb(h, msg);
  }
  OmClassEntry* e = OmClassAt(cls);
  if (!e) return 1;
  if (msg->method >= static_cast<uint32_t>(kOmMethodMax)) return 1;
  if (msg->method == kOmMethodSize) {
    *handled = true;
    int size = o->size;
    int st = 0;
    if (e->method0) {
      st = e->method0(h, &size);
    } else if (e->methods[kOmMethodSize]) {
      st = e->methods[kOmMethodSize](h, msg);
      return st;  // the handler wrote the size into the first word itself
    }
    std::memcpy(&msg->method, &size, sizeof(size));
    return st;
  }
  JfOmMethod fn = e->methods[msg->method];
  if (!fn) return 1;
  *handled = true;
  return fn(h, msg);
}

// One object, with errors reported.
int Deliver(JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg, int cls, Missing missing) {
  if (!h || !msg) return OmStoreErr(kOmErrBadArg, "message without handle or record");
  JsObjBin* b = OmStoreBin(nullptr, bin);
  JsOmObj* o = OmStoreFind(b, h->idx);
  if (!o) {
    h->obj = nullptr;
    if (missing == Missing::Skip) return 0;
    char t[64];
    std::snprintf(t, sizeof(t), "message %u to index %d", msg->method, h->idx);
    return OmStoreErr(kOmErrNoObject, t);
  }
  h->obj = o;
  if (o->flags & 0x10) {
    if (missing == Missing::Skip) return 0;
    return OmStoreErr(kOmErrRefused, "message to an inactive object");
  }
  if (cls < 0) cls = o->classId;
  bool handled = false;
  int st = Call(h, o, msg, cls, &handled);
  if (!handled) {
    if (missing == Missing::Skip) return 0;
    char t[80];
    std::snprintf(t, sizeof(t), "class %d, message %u", cls, msg->method);
    return OmStoreErr(kOmErrNoHandler, t);
  }
  return st;
}

int GroupMsg(JsObjBin* bin, int group, JsObjMsg* msg, bool reverse, int skipClass) {
  if (!msg) return OmStoreErr(kOmErrBadArg, "group message without a record");
  if (group < 1) return 0;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "group message");
  JkVector<int> mem;
  if (OmStoreRingMembers(b, group, &mem) != 0) return 1;
  if (reverse) std::reverse(mem.begin(), mem.end());
  for (int i : mem) {
    JsOmObj* o = OmStoreFind(b, i);  // an earlier member's handler may delete one
    if (!o) continue;
    if (skipClass >= 0 && o->classId == skipClass) continue;
    JsObjHandle h{i, o, 0};
    int st = Deliver(b, &h, msg, -1, Missing::Skip);
    if (st != 0) return st;
  }
  return 0;
}

// ---- nets ----
// Indices a method 5 handler forwards the running net message to (in the
// walk's own bin): they join the walk instead of starting a walk inside the
// handler, so a long forwarding chain never nests.
struct Forwards {
  const JsObjMsg* msg;
  const JsObjBin* bin;
  JkVector<int> idx;
};

struct NetState {
  JkSortedSet<std::pair<const JsObjBin*, int>> seen;
  int depth = 0;
  Forwards* forwards = nullptr;  // of the method 5 handler running now
};
NetState& Net() {
  static NetState s;
  return s;
}

// The net of idx, walked with a stack of its own, in the order of a
// depth-first walk: the object, its attached chain, the members of a group it
// heads, then its method 5 handler and what that forwards to; each object
// once per message.
int NetWalk(JsObjBin* b, int root, JsObjMsg* msg) {
  struct Frame {
    Frame(int i, int d) : idx(i), depth(d) {}
    int idx;
    int depth;      // steps from the walk's root (a nested walk goes on counting)
    int phase = 0;  // 0 deliver, 1 group members, 2 member walk, 3 method 5
    int next = -1;  // first member after a group head
    bool group = false;
    JkVector<int> mem;
    size_t pos = 0;
  };
  NetState& ns = Net();
  JkVector<Frame> stack;
  // A walk started from inside a traversal callback continues below the
  // object that callback was visiting.
  const int rootDepth = msg->method == kOmMethodTrav && ns.depth > 1 ? msg->reserved0 + 1 : 0;
  stack.emplace_back(root, rootDepth);
  // Frames past delivery each hold an object of their own (seen once), so
  // they can never be more than the bin's objects.
  long active = 0;
  while (!stack.empty()) {
    Frame& f = stack.back();
    const int idx = f.idx;
    if (f.phase == 0) {
      JsOmObj* o = OmStoreFind(b, idx);
      if (!o) {
        char t[64];
        std::snprintf(t, sizeof(t), "net message to index %d", idx);
        return OmStoreErr(kOmErrNoObject, t);
      }
      if (!ns.seen.insert({b, idx}).second) {
        stack.pop_back();
        continue;
      }
      if (++active > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "net message");
      JsObjHandle h{idx, o, 0};
      if (msg->method == kOmMethodTrav) msg->reserved0 = static_cast<uint8_t>(f.depth < 255 ? f.depth : 255);
      int st = Deliver(b, &h, msg, -1, Missing::Skip);
      if (msg->method == kOmMethodTrav && st == kOmTravNoDescend) {
        // Visited, but its dependents are not walked.
        --active;
        stack.pop_back();
        continue;
      }
      if (st != 0) return st;
      o = OmStoreFind(b, idx);
      if (!o) {  // the handler deleted it
        --active;
        stack.pop_back();
        continue;
      }
      const int link = o->linkIdx;
      f.group = o->isGroup != 0;
      f.next = o->grpNext;
      f.phase = 1;
      const int below = f.depth + 1;
      if (link >= 1 && link != idx) stack.emplace_back(link, below);  // f is not used past this point
      continue;
    }
    if (f.phase == 1) {
      f.phase = 3;
      if (f.group && f.next >= 1) {
        if (OmStoreRingMembers(b, f.next, &f.mem) != 0) return 1;
        f.phase = 2;
      }
      continue;
    }
    if (f.phase == 2) {
      if (f.pos < f.mem.size() && f.mem[f.pos] != idx) {
        const int m = f.mem[f.pos++];
        const int below = f.depth + 1;
        stack.emplace_back(m, below);  // f is not used past this point
      } else {
        f.phase = 3;
      }
      continue;
    }
    const int below = f.depth + 1;
    stack.pop_back();
    --active;
    JsOmObj* o = OmStoreFind(b, idx);
    if (!o || msg->method == kOmMethodNetMsg || msg->method == kOmMethodSize) continue;
    OmClassEntry* e = OmClassAt(o->classId);
    if (!e || !e->methods[kOmMethodNetMsg] || (o->flags & 0x10)) continue;
    JsObjHandle h{idx, o, 0};
    Forwards fw{msg, b, {}};
    Forwards* saved = ns.forwards;
    ns.forwards = &fw;
    int st = 1;
    try {
      st = e->methods[kOmMethodNetMsg](&h, msg);
    } catch (...) {
      ns.forwards = saved;
      throw;
    }
    ns.forwards = saved;
    if (st != 0) return st;
    for (auto it = fw.idx.rbegin(); it != fw.idx.rend(); ++it) stack.emplace_back(*it, below);
  }
  return 0;
}

// The net message of the exported operation op (named in what it logs).
int NetMsg(const char* op, JsObjBin* bin, int idx, JsObjMsg* msg) {
  if (!msg) return OmStoreErr(kOmErrBadArg, "net message without a record");
  if (idx < 1) return 0;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "net message");
  NetState& ns = Net();
  if (ns.forwards && ns.forwards->msg == msg && ns.forwards->bin == b) {
    try {
      ns.forwards->idx.push_back(idx);
    } catch (...) {
      return OmCatch(op);
    }
    return 0;
  }
  ++ns.depth;
  Forwards* saved = ns.forwards;
  ns.forwards = nullptr;  // a walk of its own forwards into itself
  int st = 1;
  try {
    st = NetWalk(b, idx, msg);
  } catch (...) {
    st = OmCatch(op);
  }
  ns.forwards = saved;
  if (--ns.depth == 0) ns.seen.clear();
  return st;
}

int ListEntries(int list, JkVector<int>* out) {
  int n = 0;
  int* arr = nullptr;
  if (OmIdxListGetAll(list, &n, &arr) != 0) return 1;
  try {
    out->assign(arr, arr + n);
  } catch (...) {
    JkMemFree(&arr);
    throw;  // reported by the operation's own catch
  }
  JkMemFree(&arr);
  return 0;
}

}  // namespace

int OmDocObjMsg(JsObjDoc*, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg) {
  try {
    return Deliver(bin, h, msg, -1, Missing::Fail);
  } catch (...) {
    return OmCatch("OmDocObjMsg");
  }
}

int OmDocObjMsgIdx(JsObjDoc* doc, JsObjBin* bin, int index, JsObjMsg* msg) {
  JsObjHandle h{index, nullptr, 0};
  return OmDocObjMsg(doc, bin, &h, msg);
}

int OmDocObjMsgInh(JsObjDoc*, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg) {
  try {
    if (!h || !msg) return OmStoreErr(kOmErrBadArg, "OmDocObjMsgInh");
    JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, bin), h->idx);
    if (!o) return OmStoreErr(kOmErrNoObject, "OmDocObjMsgInh");
    h->obj = o;
    OmClassEntry* e = OmClassAt(o->classId);
    if (!e || e->parent < 0) return 0;
    if (msg->method == kOmMethodTrav) return 0;  // the traversal already reached the object
    bool handled = false;
    int st = Call(h, o, msg, e->parent, &handled);
    return handled ? st : 0;
  } catch (...) {
    return OmCatch("OmDocObjMsgInh");
  }
}

int OmDocObjMsgInh2(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg) {
  try {
    int st = OmDocObjMsgInh(doc, bin, h, msg);
    if (st != 0) return st;
    JsObjBin* b = OmStoreBin(nullptr, bin);
    JsOmObj* o = OmStoreFind(b, h->idx);
    if (!o) return 0;
    long steps = 0;
    int self = h->idx;
    for (int i = o->linkIdx; i >= 1 && i != self;) {
      JsOmObj* a = OmStoreFind(b, i);
      if (!a) break;
      if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "attached chain");
      int next = a->linkIdx;
      JsObjHandle ah{i, a, 0};
      st = Deliver(b, &ah, msg, -1, Missing::Skip);
      if (st != 0) return st;
      if (next == i) break;
      i = next;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmDocObjMsgInh2");
  }
}

int OmDocGrpMsgIdx(JsObjDoc*, JsObjBin* bin, int group, JsObjMsg* msg) {
  try {
    return GroupMsg(bin, group, msg, false, -1);
  } catch (...) {
    return OmCatch("OmDocGrpMsgIdx");
  }
}

int OmDocGrpMsg(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* group, JsObjMsg* msg) {
  if (!group) return OmStoreErr(kOmErrBadArg, "OmDocGrpMsg");
  return OmDocGrpMsgIdx(doc, bin, group->idx, msg);
}

int OmGrpMsgIdx_Rev(int group, JsObjMsg* msg) {
  try {
    return GroupMsg(nullptr, group, msg, true, -1);
  } catch (...) {
    return OmCatch("OmGrpMsgIdx_Rev");
  }
}

int OmGrpMsgIgnore(JsObjHandle* group, JsObjMsg* msg, int skipClass) {
  if (!group) return OmStoreErr(kOmErrBadArg, "OmGrpMsgIgnore");
  try {
    return GroupMsg(nullptr, group->idx, msg, false, skipClass);
  } catch (...) {
    return OmCatch("OmGrpMsgIgnore");
  }
}

int OmNetMsgIdx(int index, JsObjMsg* msg) { return NetMsg("OmNetMsgIdx", nullptr, index, msg); }

int OmDocNetMsg(JsObjDoc*, JsObjBin* bin, JsObjHandle* h, JsObjMsg* msg) {
  if (!h) return OmStoreErr(kOmErrBadArg, "OmDocNetMsg");
  return NetMsg("OmDocNetMsg", bin, h->idx, msg);
}

int OmIdxListMsg(int list, JsObjMsg* msg) {
  try {
    if (!msg) return OmStoreErr(kOmErrBadArg, "OmIdxListMsg");
    JkVector<int> ent;
    if (ListEntries(list, &ent) != 0) return 1;
    for (int i : ent) {
      JsObjHandle h{i, nullptr, 0};
      int st = Deliver(nullptr, &h, msg, -1, Missing::Skip);
      if (st != 0) return st;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmIdxListMsg");
  }
}

int OmIdxListMsg(JsObjHandle* list, JsObjMsg* msg) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListMsg");
  return OmIdxListMsg(list->idx, msg);
}

int OmIdxListNetMsg(int list, JsObjMsg* msg, JfOmTravCb cb) {
  try {
    if (!msg) return OmStoreErr(kOmErrBadArg, "OmIdxListNetMsg");
    JkVector<int> ent;
    if (ListEntries(list, &ent) != 0) return 1;
    JsObjMsg m = *msg;
    if (cb) {
      m.method = kOmMethodTrav;
      m.arg2 = reinterpret_cast<uintptr_t>(cb);
    }
    for (int i : ent) {
      int st = NetMsg("OmIdxListNetMsg", nullptr, i, cb ? &m : msg);
      if (st != 0) return st;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmIdxListNetMsg");
  }
}

int OmIdxListNetMsg(JsObjHandle* list, JsObjMsg* msg, JfOmTravCb cb) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListNetMsg");
  return OmIdxListNetMsg(list->idx, msg, cb);
}

namespace {
JsObjBin* TravBin(int target) {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d) return nullptr;
  if (target == 1 && d->bins[4]) return d->bins[4];
  return d->activeBin;
}
}  // namespace

int OmBinMsg(JsObjMsg* msg, int, int target) {
  try {
    if (!msg) return OmStoreErr(kOmErrBadArg, "OmBinMsg");
    JsObjBin* b = TravBin(target);
    if (!b) return OmStoreErr(kOmErrNoBin, "OmBinMsg");
    for (int i = 1; i < OmStoreIdxEnd(b); ++i) {
      if (!OmStoreFind(b, i)) continue;
      JsObjHandle h{i, nullptr, 0};
      int st = Deliver(b, &h, msg, -1, Missing::Skip);
      if (st != 0) return st;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmBinMsg");
  }
}

int OmBinTrav(JfOmTravCb cb, void* ctx, int, int, int target) {
  if (!cb) return OmStoreErr(kOmErrBadArg, "OmBinTrav without a callback");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return OmBinMsg(&m, 0, target);
}

int OmUidFindCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg || !msg->arg1) return OmStoreErr(kOmErrBadArg, "OmUidFindCb");
  auto* data = reinterpret_cast<JsOmUidFind*>(msg->arg1);
  JsUid uid = h->obj->uid;
  OmClassEntry* e = OmClassAt(h->obj->classId);
  if (e && e->methods[kOmMethodUid]) {
    JsObjMsg q;
    JsObjMsgInit(&q, kOmMethodUid);
    JsUid got{};
    q.arg2 = reinterpret_cast<uintptr_t>(&got);
    if (e->methods[kOmMethodUid](h, &q) == 0) uid = got;
  }
  if (uid.id0 == data->uid.id0 && uid.id1 == data->uid.id1 && uid.seq == data->uid.seq &&
      (uid.id0 | uid.id1 | uid.seq) != 0) {
    data->index = h->idx;
    return kOmTravStop;
  }
  return 0;
}

int OmSetProcIdx(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return OmStoreErr(kOmErrBadArg, "OmSetProcIdx");
  h->obj->procIdx = static_cast<int32_t>(static_cast<intptr_t>(msg->arg1));
  return 0;
}

int OmNameMsg(JsOmName* name, JsObjMsg* msg) {
  if (!name || !msg) return OmStoreErr(kOmErrBadArg, "OmNameMsg");
  const char* text = OmStoreNameOf(name);
  JsObjBin* b = OmStoreBinById(name->binId);
  if (!b) b = OmStoreBin(nullptr, nullptr);
  if (!b || !*text) return OmStoreErr(kOmErrNoObject, "name names no object");
  for (const OmRootEntry& e : b->store->roots)
    if (e.name == text) return NetMsg("OmNameMsg", b, e.idx, msg);
  for (const OmNameListEntry& e : b->store->nameLists)
    if (e.name == text) return NetMsg("OmNameMsg", b, e.idx, msg);
  return OmStoreErr(kOmErrNoObject, text);
}
