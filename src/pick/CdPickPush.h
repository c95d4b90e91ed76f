#pragma once
// The pick path while one object is picked: the object goes on the pick
// record's path with the display's two pick counters when the scope opens
// and comes off when it closes. Internal to the library.
#include "common/DbMsg.h"
#include "pick/CdPickRec.h"

// At construction the object and the two counters are pushed (ok() false,
// logged, when the path is full); at destruction the path falls back and a
// marked depth below it is cleared.
class JcPickPathEntry {
 public:
  JcPickPathEntry(JsPickRec* rec, int idx, int cnt0, int cnt1) : rec_(rec) {
    if (rec->path.count < 0 || rec->path.count >= kJsPickPathMax) {
      DbErrLog(kDbErrBadArg, "pick path");
      rec_ = nullptr;
      return;
    }
    const int depth = rec->path.count;
    rec->path.ent[rec->path.count++] = idx;
    rec->depthCnt[0][depth] = cnt0;
    rec->depthCnt[1][depth] = cnt1;
    if (rec->ftrDepth < 0) rec->ftrDepth = rec->path.count;
  }
  ~JcPickPathEntry() {
    if (!rec_) return;
    --rec_->path.count;
    if (rec_->path.count < rec_->ftrDepth) rec_->ftrDepth = -1;
  }
  JcPickPathEntry(const JcPickPathEntry&) = delete;
  JcPickPathEntry& operator=(const JcPickPathEntry&) = delete;
  bool ok() const { return rec_ != nullptr; }

 private:
  JsPickRec* rec_;
};
