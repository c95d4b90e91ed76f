#pragma once
// Internal scopes of the document layer: a document made current for the
// life of the scope (the previous one restored unless dismissed), and undo
// recording and escape polling switched off with both restored.
#include <cstdint>

#include "core/JkEsc.h"
#include "om/OmGlobals.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class CdDocScope {
 public:
  explicit CdDocScope(JsObjDoc* doc) : saved_(JgOm) { JgOm = doc; }
  ~CdDocScope() {
    if (!dismissed_) JgOm = saved_;
  }
  void dismiss() { dismissed_ = true; }
  JsObjDoc* previous() const { return saved_; }
  CdDocScope(const CdDocScope&) = delete;
  CdDocScope& operator=(const CdDocScope&) = delete;

 private:
  JsObjDoc* saved_;
  bool dismissed_ = false;
};

// Undo recording of the current document and escape polling off.
class SwitchesOff {
 public:
  SwitchesOff() : doc_(JgOm), escape_(JgEscapeDisable) {
    if (doc_) {
      undo_ = doc_->undoOn;
      doc_->undoOn = 0;
    }
    JgEscapeDisable = 1;
  }
  ~SwitchesOff() {
    if (doc_) doc_->undoOn = undo_;
    JgEscapeDisable = escape_;
  }
  SwitchesOff(const SwitchesOff&) = delete;
  SwitchesOff& operator=(const SwitchesOff&) = delete;

 private:
  JsObjDoc* doc_;
  int32_t undo_ = 0;
  int escape_;
};

}  // namespace Halvern::Tarvo::Db
