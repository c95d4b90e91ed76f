#pragma once
// The pick path while one object is picked: the object goes on the pick
// record's path with the display's two pick counters when the scope opens
// and comes off when it closes. Internal to the library.
#include "common/DbMsg.h"
#include "pick/CdPickRec.h"

// Puts the object on the record's path with the two pick counters at its
// depth and, with markFtr and no depth marked yet, marks the depth after it;
// false (nothing pushed) when the path is full.
inline bool CdPickPathPut(JsPickRec* rec, int idx, int cnt0, int cnt1, bool markFtr) {
  if (rec->path.count < 0 || rec->path.count >= kJsPickPathMax) return false;
  const int depth = rec->path.count;
  rec->path.ent[rec->path.count++] = idx;
  rec->depthCnt[0][depth] = cnt0;
  rec->depthCnt[1][depth] = cnt1;
  if (markFtr && rec->ftrDepth < 0) rec->ftrDepth = rec->path.count;
  return true;
}
// Takes what CdPickPathPut put off the path; a marked depth below it is
// cleared.
inline void CdPickPathTake(JsPickRec* rec) {
  --rec->path.count;
  if (rec->path.count < rec->ftrDepth) rec->ftrDepth = -1;
}

// At construction the object and the two counters are pushed (ok() false,
// logged, when the path is full); at destruction the path falls back and a
// marked depth below it is cleared.
class JcPickPathEntry {
 public:
  JcPickPathEntry(JsPickRec* rec, int idx, int cnt0, int cnt1) : rec_(rec) {
    if (!CdPickPathPut(rec, idx, cnt0, cnt1, true)) {
      DbErrLog(kDbErrBadArg, "pick path");
      rec_ = nullptr;
    }
  }
  ~JcPickPathEntry() {
    if (rec_) CdPickPathTake(rec_);
  }
  JcPickPathEntry(const JcPickPathEntry&) = delete;
  JcPickPathEntry& operator=(const JcPickPathEntry&) = delete;
  bool ok() const { return rec_ != nullptr; }

 private:
  JsPickRec* rec_;
};
