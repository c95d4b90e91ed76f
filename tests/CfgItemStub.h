#pragma once
// Configuration key items as the configuration subsystem will give them, for
// the tests of the classes that keep items: a test item class whose objects
// hold a key (variable 372, method 27), an integer, a value and a text, and
// the create, read and write hooks of JgDbCfgCalls over it.
#include <cstdint>
#include <cstring>

#include "OmTestAdd.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace cfg_item_stub {

constexpr int kItemCls = 498;  // a key item: variable 372 its key (method 27)

struct ItemRec {
  int32_t key;
  int32_t integer;
  double value;
  char text[32];
};

inline int gVar372Reads = 0;
inline int gCreateFailAt = 0;  // the n-th create fails (0 never)
inline int gCreates = 0;

inline ItemRec* Item(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kItemCls) return nullptr;
  return static_cast<ItemRec*>(h.obj->record);
}

inline int Item27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code != -372) {
    *code = 0;
    return 0;
  }
  ++gVar372Reads;
  std::memcpy(reinterpret_cast<void*>(m->arg2), &static_cast<ItemRec*>(h->obj->record)->key, 4);
  return 0;
}

inline int Create(int key, double value, const char* text, JsObjHandle* out) {
  if (gCreateFailAt && ++gCreates == gCreateFailAt) return 1;
  ItemRec r{key, -1, value, {}};
  if (text) std::strncpy(r.text, text, sizeof(r.text) - 1);
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kItemCls), 0));
  int idx = -1;
  if (OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx) != 0) return 1;
  *out = JsObjHandle{idx, nullptr, 0};
  return 0;
}

inline int Get(int item, double* value, const char** text, int* integer) {
  *value = 0.0;
  *text = nullptr;
  ItemRec* r = Item(item);
  if (!r) return 1;
  *value = r->value;
  *text = r->text[0] ? r->text : nullptr;
  if (integer) *integer = r->integer;
  return 0;
}

inline int Set(int item, double value, const char* text, int) {
  ItemRec* r = Item(item);
  if (!r) return 1;
  r->value = value;
  std::memset(r->text, 0, sizeof(r->text));
  if (text) std::strncpy(r->text, text, sizeof(r->text) - 1);
  return 0;
}

}  // namespace cfg_item_stub
