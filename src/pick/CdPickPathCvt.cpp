// Pick-path conversions: between the kinds relative to the target, to its
// parent and absolute; the simplest absolute form, the standard form of
// components, and a named path rewritten against a reference path.
#include "pick/CdPickPathCvt.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/PathEnvScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kVarTargLevel = 199;  // the per-object variable read below the target

using Words = std::vector<int32_t>;

// The target's own path as words; empty without a target record.
Words TargetWords() {
  // The words are copied and cut to 200, so callers can slice them without touching the target
  // record. Word 0 is the kind word, which is why the conversions start at t.begin() + 1.
  if (!JgTargObj || JgTargObj->pathCount < 1) return {};
  const int n = JgTargObj->pathCount < kJsPickPathMax ? JgTargObj->pathCount : kJsPickPathMax;
  return Words(JgTargObj->path, JgTargObj->path + n);
}

bool BadCount(const JsPickPath* p) { return p->count > kJsPickPathMax; }

// The path replaced by words; entity the entity word behind them.
int Write(JsPickPath* path, const Words& w, int entity) {
  // The record is built aside and assigned last, so a refusal leaves the caller's path as it was,
  // and slots past the new count are zero instead of remnants of a longer path. A path of exactly
  // 200 words has no slot for the entity word, which is then dropped.
  if (w.size() > static_cast<size_t>(kJsPickPathMax)) return DbErrLog(kDbErrBadArg, "pick path longer than 200 words");
  JsPickPath out{};
  out.count = static_cast<int32_t>(w.size());
  std::memcpy(out.ent, w.data(), w.size() * sizeof(int32_t));
  if (out.count < kJsPickPathMax) out.ent[out.count] = entity;
  *path = out;
  return 0;
}

int Entity(const JsPickPath* p) { return p->count >= 0 && p->count < kJsPickPathMax ? p->ent[p->count] : 0; }

int Unusable(const char* op) { return DbErrLog(kDbErrPathUnusable, op); }

// The update-path message to word in the active bin.
int Enter(int word) {
  if (!JgOm || !JgOm->activeBin) return 1;
  JsObjHandle h{word, nullptr, 0};
  JsObjMsg m = JgCdUpdPathMsg;
  m.arg1 = 0;
  return OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m);
}

int ActiveClass(int word) { return JgOm && JgOm->activeBin ? OmBinObjClassIdx(JgOm->activeBin, word) : -1; }

// What entering the first k words answers: all entered, a level before the
// last refused (the pick error reported by the activation), or the last
// word refused (not reported).
enum Entered { kAllEntered = 0, kLevelRefused = 1, kLastRefused = 2 };

// The first k words entered as CdPickPathUpdate does, with the class of the
// last of them read in the bin that holds it (before it is entered).
Entered UpdateAndClass(int k, const int32_t* words, int* cls) {
  // Activation stops one word short so that the last word's class is read in the bin that holds
  // it. With k = 3, words 0 and 1 are activated, words[2] is classified, then all three are
  // entered. On kLevelRefused cls is not written, so callers preset it to -1.
  if (CdPickPathAct(k - 1, words) != 0) return kLevelRefused;
  *cls = ActiveClass(words[k - 1]);
  return CdPickPathUpdate(k, words) == 0 ? kAllEntered : kLastRefused;
}

int Cvt(JsPickPath* path) {
  if (path->count < 1) return CdPickError();
  if (BadCount(path)) return DbErrLog(kDbErrBadArg, "CdPickPathCvt");
  const int kind = path->ent[0];
  if (kind == kCdPathInvalid) return 1;
  if (kind == kCdPathGlobal || kind == kCdPathGlobalMat || kind == kCdPathAbsolute) return 0;
  const Words t = TargetWords();
  const int n = static_cast<int>(t.size());
  Words w{kCdPathAbsolute};
  if (kind == kCdPathParent) {
    // The test on first keeps the cut of h words from reaching back past the target's first
    // object. With h = 1, target [-2, 10, 11, 12] and path [-3, 20] give [-2, 10, 11, 20].
    const int h = CdTargHasPar();
    const int first = CdPathFirstObj2(n, t.data());
    if (h == 0 || first < 0 || first + h > n) return Unusable("CdPickPathCvt");
    w.insert(w.end(), t.begin() + 1, t.begin() + (n - h));
    w.insert(w.end(), path->ent + 1, path->ent + path->count);
    return Write(path, w, 0);
  }
  if (kind == kCdPathTarget) {
    // A target path of one word is just a kind word and names no object to put the path under.
    // Target [-2, 5, 6] and path [-1, 7] give [-2, 5, 6, 7], with the entity word carried over.
    if (n < 2) return Unusable("CdPickPathCvt");
    w.insert(w.end(), t.begin() + 1, t.end());
    w.insert(w.end(), path->ent + 1, path->ent + path->count);
    return Write(path, w, Entity(path));
  }
  return Unusable("CdPickPathCvt");
}

int InvCvt(JsPickPath* path) {
  if (path->count < 1) return CdPickError();
  if (BadCount(path)) return DbErrLog(kDbErrBadArg, "CdPickPathInvCvt");
  const int kind = path->ent[0];
  if (kind == kCdPathInvalid) return 1;
  if (kind == kCdPathGlobal || kind == kCdPathParent || kind == kCdPathTarget) return 0;
  if (kind != kCdPathAbsolute) return Unusable("CdPickPathInvCvt");
  const Words t = TargetWords();
  const int n = static_cast<int>(t.size());
  // The length test comes first, so std::equal reads no word past the path's count; it also turns
  // away a path equal to the target, which would leave nothing below it. The kind word is compared
  // too. Target [-2, 5, 6] and path [-2, 5, 6, 7] give [-1, 7].
  if (n < 2 || n >= path->count || !std::equal(t.begin(), t.end(), path->ent)) return 1;
  Words w{kCdPathTarget};
  w.insert(w.end(), path->ent + n, path->ent + path->count);
  return Write(path, w, 0);
}

int Simplify(JsPickPath* path) {
  if (path->count < 1) return CdPickError();
  if (BadCount(path)) return DbErrLog(kDbErrBadArg, "CdPickPathSimplify");
  // Conversion and walk run on the copy, so the early returns leave the caller's path alone even
  // when p has already been made absolute.
  JsPickPath p = *path;
  int kind = p.ent[0];
  if (kind == kCdPathGlobal || kind == kCdPathParent) return 0;
  if (kind == kCdPathTarget) {
    if (Cvt(&p) != 0) return 0;
    kind = p.ent[0];
  }
  if (kind != kCdPathAbsolute) return Unusable("CdPickPathSimplify");
  if (p.count < 2 || p.ent[1] == kCdPathNameBlock) return 0;
  Words kept(p.ent, p.ent + 2);
  {
    PathEnvScope env;
    bool afterComp = false;
    int compPart = -1;
    for (int i = 2; i < p.count; ++i) {
      int cls = -1;
      // Each step enters the prefix again from p, not from kept, so a word dropped from the result
      // still counts as a level for the words after it.
      if (UpdateAndClass(i + 1, p.ent, &cls) != kAllEntered) continue;  // a level that refuses drops its word
      if (cls == kCdClsComp) {
        kept.push_back(p.ent[i]);
        afterComp = true;
        JsObjHandle comp{p.ent[i], nullptr, 0};
        JsObjHandle part{-1, nullptr, 0};
        if (!JgDbPathBinCalls.compInqPart2 || JgDbPathBinCalls.compInqPart2(&comp, &part) != 0) break;
        compPart = part.idx;
        continue;
      }
      // The flag is spent by the first part word after a component, whether or not it matches.
      // With component 12 whose part is 3, [-2, 1, 12, 3, 40] becomes [-2, 1, 12, 40]; a different
      // part in place of 3 would stay.
      if (cls == kCdClsPart && afterComp) {
        afterComp = false;
        if (p.ent[i] == compPart) continue;
      }
      kept.push_back(p.ent[i]);
    }
  }
  return Write(path, kept, Entity(&p));
}

int Std(JsPickPath* path) {
  JsPickPath p = *path;
  if (InvCvt(&p) != 0) return 1;
  if (BadCount(&p)) return 1;
  Words w{kCdPathTarget};
  {
    PathEnvScope env;
    JK::AssyCtx::JkAssemCtxFork fork;
    // k counts words, so the word judged is p.ent[k - 1] and k = 2 is the first object. Each pass
    // walks from the start again, hence the reset of the context fork.
    for (int k = 2; k <= p.count; ++k) {
      fork.reset();
      int cls = -1;
      const Entered st = UpdateAndClass(k, p.ent, &cls);
      if (st == kLastRefused) return CdPickError();
      if (st != kAllEntered) return 1;
      if (cls == kCdClsComp) w.push_back(p.ent[k - 1]);
    }
  }
  return Write(path, w, 0);
}

const char* BinName(JsObjBin* bin) { return bin ? bin->name : ""; }

// The walk of the named path: the part of file f named o, or a component
// linking to it.
int RemoveName(const JsPickPath* ref, JsPickPath* path) {
  if (path->count < 3 || path->ent[1] != kCdPathNameBlock) return 0;
  if (BadCount(path) || BadCount(ref)) return DbErrLog(kDbErrBadArg, "CdPickPathRemoveName");
  // Declared before the reference is activated, so that the later returns put the caller's bin and
  // level back.
  CdOmBinScopeRestore keep;
  if (ref->count < 2 || CdPickPathAct(ref->count, ref->ent) != 0 || !JgOm || !JgOm->activeBin) return 1;
  const int last = ref->ent[ref->count - 1];
  const int lastCls = ActiveClass(last);
  if (lastCls != kCdClsPart && lastCls != kCdClsAnim) return 1;
  // File and object name are copied into strings now because the walk below changes the active bin
  // and still compares against them.
  const std::string f = BinName(JgOm->activeBin);
  const char* on = OmDocObjNameIdx(JgOm, JgOm->activeBin, last);
  const std::string o = on ? on : "";
  JK::AssyCtx::JkAssemCtxFork fork;
  int start = 0;
  if (CdPickPathInit(path->ent[0], path->ent, &start) != 0) return 1;
  Words w(ref->ent, ref->ent + ref->count);
  bool matched = false;
  for (int i = start; i < path->count; ++i) {
    const int word = path->ent[i];
    if (matched) {
      w.push_back(word);
      continue;
    }
    JsObjHandle h{word, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    const int cls = ActiveClass(word);
    if (cls == kCdClsPart) {
      const char* name = OmDocObjNameIdx(JgOm, JgOm->activeBin, word);
      // A reference ending in this part already holds its word, so the word is dropped here.
      // Reference [-1, 12, 3] and a named path that meets that part just before 40 and 41 give
      // [-1, 12, 3, 40, 41].
      if (f == BinName(JgOm->activeBin) && o == (name ? name : "")) {
        matched = true;
        continue;
      }
    } else if (cls == kCdClsComp) {
      bool link = false;
      {
        JK::AssyCtx::JkAssemCtxBarrier barrier;
        JsObjBin* linked = nullptr;
        int root = -1;
        if (JgDbPathBinCalls.compLinkBin && JgDbPathBinCalls.compLinkBin(JgOm->activeBin, &h, &linked, &root) == 0 &&
            linked && root >= 1) {
          const char* name = OmDocObjNameIdx(JgOm, linked, root);
          link = f == BinName(linked) && o == (name ? name : "");
        }
      }
      if (link) {
        w.push_back(word);
        matched = true;
        continue;
      }
    } else if (cls == kCdClsSketch || cls == kCdClsAnim) {
      return 0;
    }
    // The word is entered only after the tests, since its class and name had to be read in the bin
    // holding it; the next word is looked up in the bin this message leaves active.
    if (Enter(word) != 0) return 1;
  }
  if (!matched) return 0;
  if (w.size() > static_cast<size_t>(kJsPickPathMax)) return DbErrLog(kDbErrBadArg, "CdPickPathRemoveName");
  return Write(path, w, Entity(path));
}

}  // namespace

int CdPickPathCvt(JsPickPath* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdPickPathCvt");
  // An exception, such as a failed vector allocation, becomes a status here; since Write assigns
  // last, the path is then still as the caller passed it.
  try {
    return Cvt(path);
  } catch (...) {
    return DbErrCaught("CdPickPathCvt");
  }
}

int CdPickPathInvCvt(JsPickPath* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdPickPathInvCvt");
  try {
    return InvCvt(path);
  } catch (...) {
    return DbErrCaught("CdPickPathInvCvt");
  }
}

int CdPickPathSimplify(JsPickPath* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdPickPathSimplify");
  try {
    return Simplify(path);
  } catch (...) {
    return DbErrCaught("CdPickPathSimplify");
  }
}

int CdPickPathStd(JsPickPath* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdPickPathStd");
  try {
    return Std(path);
  } catch (...) {
    return DbErrCaught("CdPickPathStd");
  }
}

int CdPickPathRemoveName(const JsPickPath* refPath, JsPickPath* path) {
  if (!refPath || !path) return DbErrLog(kDbErrNullArg, "CdPickPathRemoveName");
  try {
    return RemoveName(refPath, path);
  } catch (...) {
    return DbErrCaught("CdPickPathRemoveName");
  }
}

int CdPickTargLevelSet(int count, const int* words) {
  try {
    if (count < 2 || !words || count > kJsPickPathMax) return 0;
    int at = -1;
    if (words[0] == kCdPathTarget) {
      at = 1;
    } else if (words[0] == kCdPathAbsolute && JgTargObj && JgTargObj->pathCount >= 1) {
      // The caller's -2 path must run through the target, as its words are not compared. With
      // target [-2, 5, 6], path [-2, 5, 6, 7] reads word 3, which is 7; the target's own path has
      // no word 3 and answers 0.
      at = JgTargObj->pathCount;
    }
    if (at < 1 || at >= count) return 0;
    // The index in words[at] belongs to the target's bin, so the slot must stay open until the
    // variable is read.
    ActiveSlotScope slot(kCdTargSlot);
    if (slot.status() != 0) return 0;
    int value = 0;
    JsObjHandle h{words[at], nullptr, 0};
    if (CdObjVarGet(&h, kVarTargLevel, &value) != 0) return 0;
    return value;
  } catch (...) {
    // The status is dropped because the return value is the variable itself; 0 stands for a
    // failure as well as for a variable that is 0.
    DbErrCaught("CdPickTargLevelSet");
    return 0;
  }
}
