// Callbacks per display environment.
#include "disp/DispCallback.h"

#include "disp/DispInt.h"

namespace {

// Stores up to three application callbacks for each named display environment, along with their
// arguments. The diSetAppFuncPtrDoc overloads pass their kind and the matching Slot member to
// SetSlot, which finds the environment by name and fills the slot. diEnvMakeCurrent selects an
// environment by name, and the test runners call what is registered there.
struct Slot {
  int kind = 0;  // 0 none, else the slot's kind
  DiDispTravFn disp = nullptr;
  DiPickTravFn pick = nullptr;
  DiPickCntFn cnt = nullptr;
  int arg1 = 0;
  void* arg2 = nullptr;
};

// Slot i holds only kind i + 1: 0 display traversal, 1 pick traversal, 2 pick count.
struct Env {
  Slot slot[3];
};

// The current environment is kept as a name and looked up when needed, so no pointer goes stale
// when the map is replaced.
struct Envs {
  std::map<std::string, Env> byName;
  std::string current;
};

Envs& E() {
  static Envs e;
  return e;
}

Slot* Find(const char* call, const char* doc, int slot) {
  if (slot < 0 || slot > 2) {
    DiErrLog(kDispErrRange, call, slot, 2);
    return nullptr;
  }
  // Indexing the map creates the environment on first mention, so callbacks can be registered
  // before it is made current. A null doc means the environment with the empty name.
  return &E().byName[doc ? doc : ""].slot[slot];
}

#ifdef TARVO_TEST_HOOKS
// The callbacks registered in the current environment, for the test runs.
Slot* Current(int slot) {
  Envs& e = E();
  auto it = e.byName.find(e.current);
  if (it == e.byName.end()) return nullptr;
  Slot* s = &it->second.slot[slot];
  return s->kind ? s : nullptr;
}
#endif  // TARVO_TEST_HOOKS

// Registers fn in slot (which must be the slot of its kind); a null fn
// empties the slot.
template <class Fn>
int SetSlot(const char* doc, int slot, int kind, Fn Slot::*member, Fn fn, int arg1, void* arg2) {
  return DiGuard("diSetAppFuncPtrDoc", [&] {
    Slot* s = Find("diSetAppFuncPtrDoc", doc, slot);
    // A callback's type fixes its slot: a pick traversal (kind 2) given for slot 0 is logged and
    // refused with 1, leaving the slot as it was.
    if (s && slot != kind - 1) DiErrLog(kDispErrSlotKind, "diSetAppFuncPtrDoc", slot);
    if (!s || slot != kind - 1) return Rec("diSetAppFuncPtrDoc").i(slot).t(doc).done(1);
    *s = Slot{};
    // Kind 0 marks the slot empty, which is what Current tests, even though the arguments are
    // still stored.
    s->kind = fn ? kind : 0;
    s->*member = fn;
    s->arg1 = arg1;
    s->arg2 = arg2;
    return Rec("diSetAppFuncPtrDoc").i(slot).i(arg1).t(doc).done(0);
  });
}

}  // namespace

void DiEnvResetAll() { E() = Envs{}; }

int diSetAppFuncPtrDoc(const char* doc, int slot, DiDispTravFn fn, int arg1, void* arg2) {
  return SetSlot(doc, slot, 1, &Slot::disp, fn, arg1, arg2);
}
int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickTravFn fn, int arg1, void* arg2) {
  return SetSlot(doc, slot, 2, &Slot::pick, fn, arg1, arg2);
}
int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickCntFn fn, int arg1, void* arg2) {
  return SetSlot(doc, slot, 3, &Slot::cnt, fn, arg1, arg2);
}

int diSetAppFuncPtrDoc(const char* doc, int slot, DiDispTravFn fn) {
  return diSetAppFuncPtrDoc(doc, slot, fn, 0, nullptr);
}
int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickTravFn fn) {
  return diSetAppFuncPtrDoc(doc, slot, fn, 0, nullptr);
}
int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickCntFn fn) {
  return diSetAppFuncPtrDoc(doc, slot, fn, 0, nullptr);
}

int diEnvMakeCurrent(const char* doc) {
  return DiGuard("diEnvMakeCurrent", [&] {
    E().current = doc ? doc : "";
    // Creates the entry if the name is new, with all slots empty.
    E().byName[E().current];
    return Rec("diEnvMakeCurrent").t(doc).done(0);
  });
}

#ifdef TARVO_TEST_HOOKS
int DiTestRunDispTrav() {
  Slot* s = Current(0);
  if (!s) return 1;
  return s->disp();
}

int DiTestRunPickTrav(int view) {
  Slot* s = Current(1);
  if (!s) return 1;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int saved = pv->pickMode;
  // The callback runs with a non-zero pick mode; one already set is kept, and the saved value is
  // put back afterwards.
  if (!pv->pickMode) pv->pickMode = 1;
  DiSt().entryCalls = 0;
  const int st = s->pick(view, s->arg1, s->arg2);
  pv->pickMode = saved;
  return st;
}

int DiTestRunPickCount(int* count) {
  Slot* s = Current(2);
  if (!s || !count) return 1;
  return s->cnt(count);
}
#endif  // TARVO_TEST_HOOKS
