// Activating a pick path given as words, the pick error, the path
// environment and the walks that put it back.
#include "access/CdPathAct.h"

#include <cstring>

#include "access/AccessHooks.h"
#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "access/CdPathName.h"
#include "access/CdTarg.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "core/JkFile.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkTime.h"
#include "disp/DispMatrix.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmMsg.h"

JsObjMsg JgCdUpdPathMsg;
JsWireAt JgCdWireAt;

namespace {

// The most entries a path holds (the pick path record's size).
constexpr int kPathMax = 200;
constexpr int kClsComp = 88;
constexpr int kGlobalLevel = 0;
constexpr int kPathLevel = 1;
// A display that is not to hear of pick errors at all.
constexpr int kDisplayQuiet = 99;
constexpr int kPickErrQuietSecs = 30;

// Time of the last reported pick error (JkTime seconds), 0 none yet.
int gPickErrTime = 0;
// Set only while CdPickPathActForDisplay runs.
bool gForDisplay = false;

int Bump() {
  ++JgCdModActMat;
  return 0;
}

// The bin of slot from becomes the bin of level 1, made active.
int BindLevel1(int from) {
  if (!JgOm || !JgOm->bins[from]) return 1;
  JgOm->bins[kPathLevel] = JgOm->bins[from];
  return OmBinSetActive(kPathLevel);
}

bool HasTarget() { return CdTargIdx() >= 1 && JgOm && JgOm->bins[kCdTargSlot]; }

int StartAbsolute() {
  if (JgTargObj && JgTargObj->fileName[0] != '\0') {
    if (OmBinSetTarget(JgTargObj->fileName, kPathLevel, 1) != 0) return CdPickError();
  }
  diMatZero();
  return Bump();
}

int StartGlobal() {
  if (BindLevel1(kGlobalLevel) != 0) return CdPickError();
  diMatSetAct(JgTargObj ? &JgTargObj->mat : &JgIdentMat3);
  return Bump();
}

int StartTarget() {
  if (!HasTarget() || BindLevel1(kCdTargSlot) != 0) return CdPickError();
  diMatSetAct(&JgTargObj->mat);
  Bump();
  // A target whose class carries assembly-context data brings its
  // assembly-owned attributes into the bin it starts in.
  if (CdObjClassHasAssemblyCtxData(JgTargObj->cls) && JkDbAsmCtxLoad) {
    JkDbAsmCtxLoad(JgOm->bins[kPathLevel], CdTargIdx());
  }
  return 0;
}

int StartParent() {
  if (!HasTarget() || OmBinSetActive(kCdTargSlot) != 0) return CdPickError();
  JsMat3 own = JgIdentMat3;
  JsObjHandle h{CdTargIdx(), nullptr, 0};
  CdPickPathGetMat(&h, &own);  // the identity for a class without one
  JsMat3 inv{};
  CdInvMat(&own, &inv);
  diMatSetAct(&JgTargObj->mat);
  diMatPush(&inv);
  return Bump();
}

// The update-path message to word in the active bin; arg, when given, as
// the message's argument pointer.
int Enter(int word, int* arg) {
  if (!JgOm || !JgOm->activeBin) return 1;
  JsObjHandle h{word, nullptr, 0};
  JsObjMsg m = JgCdUpdPathMsg;
  m.arg1 = reinterpret_cast<uintptr_t>(arg);
  return OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m);
}

// Walks the target's own path from its first object: 1 when it reaches
// object in the bin named file (the active bin and matrix are then where
// the object lives), 0 when it does not or a level refuses (the pick error
// reported).
int TargetPathReaches(const char* file, int object) {
  if (!HasTarget() || object < 1 || JgTargObj->fileName[0] == '\0') return 0;
  if (OmBinSetTarget(JgTargObj->fileName, kPathLevel, 1) != 0) {
    CdPickError();
    return 0;
  }
  diMatZero();
  Bump();
  const int count = JgTargObj->pathCount < kPathMax ? JgTargObj->pathCount : kPathMax;
  const int first = CdPathFirstObj2(count, JgTargObj->path);
  if (first < 2) return 0;
  for (int at = first - 1; at < count; ++at) {
    const int word = JgTargObj->path[at];
    if (word == object && JgOm->activeBin && std::strcmp(JgOm->activeBin->name, file) == 0) return 1;
    if (Enter(word, nullptr) != 0) {
      CdPickError();
      return 0;
    }
  }
  return 0;
}

// An absolute path with a name block: the name is a file (by its
// extension; the object is the first word after the block) or an object
// located by name in the active bin (its file and index). On the target's
// own path the path starts where that walk reached; otherwise the file's bin
// becomes the bin of level 1 with the identity current, except while a
// drawing activates (silently refused then). *start the first word after the
// block.
int StartNamed(const int* words, int* start) {
  int pos = 2;
  char name[256] = {};
  if (CdPathGetName(&pos, words, name) != 0) return CdPickError();
  char file[256] = {};
  int object = 0;
  if (JkFileValidExt(name)) {
    std::memcpy(file, name, sizeof file);
    object = words[pos];
  } else {
    if (!JgOm || OmObjLocate(nullptr, name, &object, kOmLocateQuiet) != 0 || !JgOm->activeBin) return CdPickError();
    const size_t n = strnlen(JgOm->activeBin->name, sizeof file - 1);
    std::memcpy(file, JgOm->activeBin->name, n);
  }
  if (TargetPathReaches(file, object)) {
    *start = pos;
    return 0;
  }
  if (gForDisplay) return 1;
  if (OmBinSetTarget(file, kPathLevel, 1) != 0) return CdPickError();
  diMatZero();
  Bump();
  *start = pos;
  return 0;
}

// The matrix of the global-bin object of a -4 path pushed, level 1 taken
// again; the next word to enter.
int PushGlobalMat(int count, const int* words, int* next) {
  if (count < 2) return 0;
  if (OmBinSetActive(kGlobalLevel) != 0) return CdPickError();
  JsMat3 m = JgIdentMat3;
  if (CdObjGetMat(words[1], &m) != 0) {
    OmBinSetActive(kPathLevel);
    return CdPickError();
  }
  diMatPush(&m);
  Bump();
  if (OmBinSetActive(kPathLevel) != 0) return CdPickError();
  *next = 2;
  return 0;
}

// CdPickPathInit within a path of count words: a name block must lie inside
// them (else the pick error), and a path of the kind alone has no block.
int Start(int count, const int* words, int* at) {
  const bool named = count >= 2 && words[1] == kCdPathNameBlock;
  if (named && CdPathFirstObj2(count, words) < 0) return CdPickError();
  return CdPickPathInit(words[0], count >= 2 ? words : nullptr, at);
}

// Starts the path and enters its words from the start up to end (not
// included); *next the first word not entered.
int Activate(int count, const int* words, int end, int* next) {
  if (count < 1 || !words) {
    *next = 0;
    return StartAbsolute();
  }
  if (count > kPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAct: count");
  int at = 1;
  if (Start(count, words, &at) != 0) return 1;
  if (words[0] == kCdPathGlobalMat && PushGlobalMat(count, words, &at) != 0) return 1;
  for (; at < end; ++at) {
    if (Enter(words[at], nullptr) != 0) return CdPickError();
  }
  *next = at;
  return 0;
}

// The bin of level 1 by name and the active level, put back when the walk
// ends however it ends.
class LevelScope {
 public:
  LevelScope() {
    if (JgOm && JgOm->bins[kPathLevel]) std::memcpy(name_, JgOm->bins[kPathLevel]->name, sizeof name_);
    name_[sizeof name_ - 1] = '\0';
    level_ = JgOm ? JgOm->activeSlot : 0;
    JsPathEnv env{};
    ok_ = CdPathEnvGet(&env) == 0;
    mat_ = env.mat;
  }
  ~LevelScope() {
    if (name_[0] != '\0') OmBinSetTarget(name_, kPathLevel, 0);
    if (JgOm) OmBinSetActive(level_);
    JgOmActiveVBOFile = -1;
    if (ok_) {
      diMatSetAct(&mat_);
      Bump();
    }
  }
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;

 private:
  char name_[256] = {};
  int level_ = 0;
  JsMat3 mat_{};
  bool ok_ = false;
};

}  // namespace

int CdPathEnvGet(JsPathEnv* env) {
  if (!env) return DbErrLog(kDbErrNullArg, "CdPathEnvGet");
  *env = JsPathEnv{};
  if (JgOm && JgOm->bins[kPathLevel]) {
    const char* from = JgOm->bins[kPathLevel]->name;
    const size_t n = strnlen(from, sizeof env->bin1 - 1);
    std::memcpy(env->bin1, from, n);
    env->bin1[n] = '\0';
  }
  env->level = JgOm ? JgOm->activeSlot : 0;
  env->mat = JgIdentMat3;
  diMatGetAct(&env->mat);
  env->tolPoint = JgTolPoint;
  env->wireAt = JgCdWireAt;
  return 0;
}

int CdPathEnvSet(const JsPathEnv* env) {
  if (!env) return DbErrLog(kDbErrNullArg, "CdPathEnvSet");
  int st = 0;
  char name[sizeof env->bin1];
  std::memcpy(name, env->bin1, sizeof name);
  name[sizeof name - 1] = '\0';
  if (name[0] != '\0' && OmBinSetTarget(name, kPathLevel, 0) != 0) st = 1;
  if (JgOm && OmBinSetActive(env->level) != 0) st = 1;
  diMatSetAct(&env->mat);
  Bump();
  JgTolPoint = env->tolPoint;
  JgCdWireAt = env->wireAt;
  return st;
}

int CdPickError() {
  if (JgDisplayIsActive == kDisplayQuiet) return 1;
  if (JgDisplayIsActive != 0) {
    const int now = JkTime();
    if (gPickErrTime != 0 && now - gPickErrTime < kPickErrQuietSecs) return 1;
    gPickErrTime = now;
  }
  DbErrLog(kDbErrPickPath, "CdPickPathAct");
  return 1;
}

int CdPathFirstObj2(int count, const int* words) {
  if (count < 2 || !words) return -1;
  if (words[1] != kCdPathNameBlock) return 2;
  const int n = words[2];
  if (n < 0 || count < n + 4) return -1;
  return n + 4;
}

int CdPickPathInit(int kind, const int* words, int* start) {
  try {
    if (!start) return DbErrLog(kDbErrNullArg, "CdPickPathInit");
    int st = 1;
    switch (kind) {
      case kCdPathInvalid: return 1;
      case kCdPathGlobal: st = StartGlobal(); break;
      case kCdPathGlobalMat:
      case kCdPathTarget: st = StartTarget(); break;
      case kCdPathParent: st = StartParent(); break;
      case kCdPathAbsolute:
        if (words && words[1] == kCdPathNameBlock) return StartNamed(words, start);
        st = StartAbsolute();
        break;
      default: return CdPickError();
    }
    if (st == 0) *start = 1;
    return st;
  } catch (...) {
    return DbErrCaught("CdPickPathInit");
  }
}

int CdPickPathAct(int count, const int* words) {
  try {
    int next = 0;
    return Activate(count, words, count, &next);
  } catch (...) {
    return DbErrCaught("CdPickPathAct");
  }
}

int CdPickPathActForDisplay(int count, const int* words) {
  const JkValueSet<bool> forDisplay(&gForDisplay, true);
  return CdPickPathAct(count, words);
}

int CdPickPathActIsForDisplay() { return gForDisplay ? 1 : 0; }

int CdPickPathUpdate(int count, const int* words) {
  try {
    if (count < 2 || !words) return CdPickPathAct(count, words);
    int next = 0;
    if (Activate(count, words, count - 1, &next) != 0) return 1;
    if (next >= count) return 0;  // the last word was the -4 path's matrix object
    int index = count - 1;
    return Enter(words[count - 1], &index);
  } catch (...) {
    return DbErrCaught("CdPickPathUpdate");
  }
}

int CdPickPathClass(int count, const int* words) {
  try {
    if (count < 2 || !words) return -1;
    LevelScope scope;
    if (CdPickPathAct(count - 1, words) != 0 || !JgOm) return -1;
    return OmBinObjClassIdx(JgOm->activeBin, words[count - 1]);
  } catch (...) {
    DbErrCaught("CdPickPathClass");
    return -1;
  }
}

int CdPickPathHasComp(int count, const int* words) {
  try {
    if (!words || count < 0 || count > kPathMax) {
      DbErrLog(words ? kDbErrBadArg : kDbErrNullArg, "CdPickPathHasComp");
      return 0;
    }
    if (count < 2) return 0;
    LevelScope scope;
    int at = 1;
    if (Start(count, words, &at) != 0) return 0;
    if (words[0] == kCdPathGlobalMat && PushGlobalMat(count, words, &at) != 0) return 0;
    for (; at < count; ++at) {
      if (OmBinObjClassIdx(JgOm->activeBin, words[at]) == kClsComp) return 1;
      if (Enter(words[at], nullptr) != 0) return 0;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdPickPathHasComp");
    return 0;
  }
}

int CdPickPathCheckFile(int count, const int* words, const char* fileName) {
  try {
    if (count < 2 || !words || !fileName || count > kPathMax || words[0] == kCdPathGlobalMat) return 0;
    LevelScope scope;
    int at = 1;
    if (Start(count, words, &at) != 0) return 0;
    auto here = [&] { return JgOm && JgOm->activeBin && std::strcmp(JgOm->activeBin->name, fileName) == 0; };
    if (here()) return 1;
    for (; at < count; ++at) {
      if (Enter(words[at], nullptr) != 0) return 0;
      if (here()) return 1;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdPickPathCheckFile");
    return 0;
  }
}
