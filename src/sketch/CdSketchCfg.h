#pragma once
// Internal to the folder: the suppression per configuration that the 2D and
// 3D sketches share (methods 124 and 125) over any record with the state
// flags (bit 1: held per configuration), the key-item chain and the
// suppressed byte, given the touch of its class.
#include <cmath>
#include <cstdint>

#include "feature/CdCfgKeyItem.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "settings/CdExprEval.h"

namespace Halvern::Tarvo::Db::SketchCfg {

using SketchMsg::kPerCfg;
constexpr int kInhCls = 3;         // the inherited equation string: class 3 ...
constexpr int kInhKind = 120;      // ... sub-kind 120
constexpr uint8_t kCollected = 2;  // the suppressed byte of a sketch collected for a configuration
constexpr double kSuppHalf = 0.5;
constexpr int kOpIntKey = 1, kOpStore = 2, kOpRead = 3, kOpStoreFor = 4, kOpDrop = 5;
constexpr int kRequestKeepByte = 13;  // the request's byte that keeps the flag and expression read before

inline JsObjBin* CfgBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The text of the inherited equation string, empty when there is none.
inline const char* InheritedExpr(JsObjHandle* h) {
  JsObjHandle s{-1, nullptr, 0};
  char* text = nullptr;
  if (OmBinObjGetInhSub(CfgBin(), h, kInhCls, kInhKind, &s) != 0 || s.idx < 1 || OmObjInqString(&s, &text) != 0 ||
      !text)
    return "";
  return text;
}

// Stores a non-empty expression in the inherited equation string (changed,
// or made and inherited) and evaluates it; *flag := |value| > 0.5.
inline int StoreExpr(JsObjHandle* h, const char* expr, int* flag) {
  if (!expr || !*expr) return 0;
  JsObjHandle s{-1, nullptr, 0};
  if (OmBinObjGetInhSub(CfgBin(), h, kInhCls, kInhKind, &s) != 0) return 1;
  if (s.idx >= 1) {
    if (OmDocStringMod(JgOm, CfgBin(), s.idx, expr) != 0) return 1;
  } else {
    JsObjHandle made{-1, nullptr, 0};
    if (OmStringCreate(expr, kInhKind, &made) != 0) return 1;
    if (OmUpdHandle(h) != 0 || OmDocObjInherit(JgOm, CfgBin(), h, &made) != 0) return 1;
  }
  double value = 0.0;
  int constant = 0;
  if (CdEvalNum(0, expr, &value, &constant) != 0) return 1;
  *flag = std::fabs(value) > kSuppHalf ? 1 : 0;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

// The handlers over record R with the class's touch.
template <class R, int (*Touch)(JsObjHandle*)>
struct Handlers {
  static R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

  // The suppressed byte written (after a touch) only when it changes.
  static int WriteSuppressed(JsObjHandle* h, int flag) {
    if (Rec(h)->suppressed == static_cast<uint8_t>(flag)) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->suppressed = static_cast<uint8_t>(flag);
    return 0;
  }

  // State bit 1 cleared (touching when set) and the key-item chain dropped.
  static int DropChain(JsObjHandle* h) {
    if (Rec(h)->state & kPerCfg) {
      if (Touch(h) != 0) return 1;
      Rec(h)->state = static_cast<uint8_t>(Rec(h)->state & ~kPerCfg);
    }
    int32_t chain = Rec(h)->keyItem;
    if (CdObjTouchNetDel(h, &chain) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec(h)->keyItem = chain;
    return 0;
  }

  // A key item of the chain for key: value and text.
  static int SetKeyItem(JsObjHandle* h, int key, int value, const char* text) {
    int32_t chain = Rec(h)->keyItem;
    if (CdObjKeyItemSet(h, &chain, key, value, text) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    if (chain != Rec(h)->keyItem) {
      if (Touch(h) != 0) return 1;
      Rec(h)->keyItem = chain;
    }
    return 0;
  }

  // 124: the suppression state. The block carries the set flag (dir), the
  // configuration, the per-configuration flag (s1) and the suppressed flag
  // (s2).
  static int SuppState(JsObjHandle* h, JsObjMsg* msg) {
    auto* b = reinterpret_cast<JsCfgSuppState*>(msg->arg1);
    if (!b) return DbErrLog(kDbErrNullArg, "sketch method 124");
    if (b->dir == 0) {
      b->s1 = (Rec(h)->state & kPerCfg) ? 1 : 0;
      if (b->s1 && b->cfg >= 0) {
        int flag = 0;
        const char* text = nullptr;
        if (CdObjCfgSuppFlagGet(Rec(h)->keyItem, b->cfg, &flag, &text) != 0) return 1;
        b->s2 = flag;
      } else {
        b->s2 = Rec(h)->suppressed == 1 ? 1 : 0;
      }
      return 0;
    }
    if (!b->s1) return DropChain(h);
    if (!(Rec(h)->state & kPerCfg)) {
      if (Touch(h) != 0) return 1;
      Rec(h)->state |= kPerCfg;
    }
    if (b->cfg >= 0) return SetKeyItem(h, b->cfg, b->s2, nullptr);
    return WriteSuppressed(h, b->s2 ? 1 : 0);
  }

  // 125: the configuration operations.
  static int CfgRequest(JsObjHandle* h, JsObjMsg* msg) {
    auto* q = reinterpret_cast<JsCfgRequest*>(msg->arg1);
    if (!q) return DbErrLog(kDbErrNullArg, "sketch method 125");
    if (Rec(h)->suppressed == kCollected && q->mode == kOpStore && q->list) {
      auto* list = static_cast<JsListObj*>(q->list);
      const int32_t idx = h->idx;
      if (JkListIns(list, list->count, &idx) != 0) return 1;
    }
    if (!(Rec(h)->state & kPerCfg)) return 0;
    switch (q->mode) {
      case kOpIntKey: {
        int32_t chain = Rec(h)->keyItem;
        if (CdObjKeyItemIntSet(h, &chain, q->stateId) != 0) return 1;
        if (OmUpdHandle(h) != 0) return 1;
        Rec(h)->keyItem = chain;
        return 0;
      }
      case kOpStore: return SetKeyItem(h, q->stateId, Rec(h)->suppressed == 1 ? 1 : 0, InheritedExpr(h));
      case kOpRead: {
        int flag = 0;
        const char* text = nullptr;
        if (CdObjCfgSuppFlagGet(Rec(h)->keyItem, q->stateId, &flag, &text) != 0) return 1;
        if (StoreExpr(h, text, &flag) != 0) return 1;
        return WriteSuppressed(h, flag);
      }
      case kOpStoreFor: {
        const auto* bytes = reinterpret_cast<const uint8_t*>(q);
        const bool keep = bytes[kRequestKeepByte] != 0;
        int flag = Rec(h)->suppressed == 1 ? 1 : 0;
        const char* text = InheritedExpr(h);
        if (!keep) {
          const char* read = nullptr;
          if (CdObjCfgSuppFlagGet(Rec(h)->keyItem, q->stateId, &flag, &read) != 0) return 1;
          if (read) text = read;
        }
        return SetKeyItem(h, static_cast<int>(msg->arg2), flag, text);
      }
      case kOpDrop: return DropChain(h);
      default: return 0;
    }
  }
};

}  // namespace Halvern::Tarvo::Db::SketchCfg
