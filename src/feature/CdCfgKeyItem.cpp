// Configuration suppression state, the configuration request, key items
// and the integer lists of keys they replace.
#include "feature/CdCfgKeyItem.h"

#include <cmath>
#include <set>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "feature/CdEqCfg.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;

namespace {
constexpr int kVarCfgKey = 372;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The integer-list object under index, refreshed into h; false for an index
// below 1 or another class.
bool IntList(int index, JsObjHandle* h) {
  if (index < 1) return false;
  *h = JsObjHandle{index, nullptr, 0};
  return OmUpdHandle(h) == 0 && h->obj && h->obj->classId == kOmClassInteger;
}

std::vector<int32_t> Keys(const JsObjHandle& list) {
  const int n = list.obj->size / 4;
  const auto* w = static_cast<const int32_t*>(list.obj->record);
  return std::vector<int32_t>(w, w + (n > 0 && w ? n : 0));
}

bool NoText(const char* text) { return !text || !*text; }

// Makes an item of the key and adds it to the owner's group headed by *head.
int MakeItem(JsObjHandle* owner, int* head, int key, double value, const char* text, int* made = nullptr) {
  JsObjHandle item{-1, nullptr, 0};
  if (CdEqCfgItemCreate(key, value, text, &item) != 0) return 1;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), owner, &item, head) != 0) {
    OmDocNetDelIdx(JgOm, ActiveBin(), item.idx);
    return 1;
  }
  if (made) *made = item.idx;
  return 0;
}

// Deletes the items made, the last first.
void DropItems(const std::vector<int>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) OmDocNetDelIdx(JgOm, ActiveBin(), *it);
}

}  // namespace

int CdObjCfgSuppStateGet(int index, int cfg, int* s1, int* s2, int* s3) {
  try {
    JsCfgSuppState b{0, cfg, 0, 0, 0};
    JsObjHandle h{index, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodSuppState, &b, nullptr);
    ObjMsgSend(&h, &m);
    if (s1) *s1 = b.s1;
    if (s2) *s2 = b.s2;
    if (s3) *s3 = b.s3;
    return b.s3;
  } catch (...) {
    DbErrCaught("CdObjCfgSuppStateGet");
    return 0;
  }
}

int CdObjCfgSuppStateSet(int index, int cfg, int s1, int s2, int s3) {
  try {
    JsCfgSuppState b{1, cfg, s1, s2, s3};
    JsObjHandle h{index, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodSuppState, &b, nullptr);
    return ObjMsgSend(&h, &m);
  } catch (...) {
    return DbErrCaught("CdObjCfgSuppStateSet");
  }
}

int CdObjCfgItemFind(int start, int key) {
  if (start < 1) return -1;
  try {
    int cur = start;
    // One pass: a ring longer than the bin is damaged.
    for (long steps = 0; steps < 100000000L; ++steps) {
      JsObjHandle h{cur, nullptr, 0};
      if (OmUpdHandleErr(&h) != 0) return -1;
      int32_t k = -1;
      if (CdObjVarGet(&h, kVarCfgKey, &k) == 0 && k == key) return cur;
      const int next = h.obj->grpNext;
      if (next < 1 || next == start) return -1;
      cur = next;
    }
    return -1;
  } catch (...) {
    DbErrCaught("CdObjCfgItemFind");
    return -1;
  }
}

int CdObjKeyItemSet(JsObjHandle* owner, int* group, int key, int value, const char* text) {
  if (!owner || !group) return DbErrLog(kDbErrNullArg, "CdObjKeyItemSet");
  try {
    const int item = CdObjCfgItemFind(*group, key);
    const bool clear = value == 0 && NoText(text);
    if (item < 1) return clear ? 0 : MakeItem(owner, group, key, value, text);
    if (clear) {
      // Deleting the group's first member moves the head to the next one.
      int next = -1;
      if (item == *group) {
        JsObjHandle h{item, nullptr, 0};
        if (OmUpdHandleErr(&h) != 0) return 1;
        next = h.obj->grpNext >= 1 && h.obj->grpNext != item ? h.obj->grpNext : -1;
      }
      if (OmDocNetDelIdx(JgOm, ActiveBin(), item) != 0) return 1;
      if (item == *group) *group = next;
      return 0;
    }
    return CdEqCfgItemSet(item, static_cast<double>(value), text, -1) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjKeyItemSet");
  }
}

int CdObjCfgSuppFlagGet(int head, int key, int* flag, const char** text) {
  if (flag) *flag = 0;
  if (text) *text = nullptr;
  if (key < 0) return 1;
  try {
    const int item = CdObjCfgItemFind(head, key);
    if (item < 1) return 0;
    double v = 0.0;
    const char* t = nullptr;
    if (CdEqCfgItemGet(item, &v, &t, nullptr) != 0) return 1;
    if (flag) *flag = std::fabs(v) > 0.5 ? 1 : 0;
    if (text) *text = t;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjCfgSuppFlagGet");
  }
}

int CdObjTouchNetDel(JsObjHandle* owner, int* object) {
  if (!owner || !object) return DbErrLog(kDbErrNullArg, "CdObjTouchNetDel");
  if (*object < 1) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), owner) != 0) return 1;
  return OmDocNetDelIdx(JgOm, ActiveBin(), object, 0) != 0 ? 1 : 0;
}

int CdObjKeyItemIntSet(JsObjHandle* owner, int* holder, int key) {
  if (!owner || !holder) return DbErrLog(kDbErrNullArg, "CdObjKeyItemIntSet");
  if (*holder < 1) return 0;
  try {
    JsObjHandle list{};
    if (!IntList(*holder, &list)) {
      const int item = CdObjCfgItemFind(*holder, key);
      if (item < 1) return 0;
      return CdObjKeyItemSet(owner, holder, key, 0, nullptr);
    }
    std::vector<int32_t> keys = Keys(list);
    if (keys.size() == 1 && keys[0] == key) return CdObjTouchNetDel(owner, holder);
    std::vector<int32_t> rest;
    for (int32_t k : keys)
      if (k != key) rest.push_back(k);
    if (rest.size() == keys.size()) return 0;
    return OmDocIntegerMod(JgOm, ActiveBin(), &list, static_cast<int>(rest.size()), rest.data()) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjKeyItemIntSet");
  }
}

int CdPartKeyItemsUpd(JsObjHandle* owner, int* holder) {
  if (!owner || !holder) return DbErrLog(kDbErrNullArg, "CdPartKeyItemsUpd");
  try {
    JsObjHandle list{};
    if (!IntList(*holder, &list)) return 0;
    const std::vector<int32_t> raw = Keys(list);
    const std::set<int32_t> keys(raw.begin(), raw.end());
    // The items first, in a group of their own: when one cannot be made the
    // ones made go again and the list stays, so no key is lost.
    int head = -1;
    std::vector<int> made;
    for (int32_t k : keys) {
      int idx = -1;
      if (MakeItem(owner, &head, k, 1.0, nullptr, &idx) != 0) {
        DropItems(made);
        return 1;
      }
      made.push_back(idx);
    }
    if (OmDocObjTouch(JgOm, ActiveBin(), owner) != 0 || OmDocNetDelIdx(JgOm, ActiveBin(), holder, 0) != 0) {
      DropItems(made);
      return 1;
    }
    *holder = head;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartKeyItemsUpd");
  }
}
