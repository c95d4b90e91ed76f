#pragma once
// A class whose objects answer what the name operations ask of them: their
// name (32), parent (33), body (37), group name query (71), full name and
// component switch (27, variables 55 and 46) and UID (15).
#include <cstdint>

#include "om/OmTypes.h"

namespace access_test {

constexpr int kNameNumCls = 457;

struct NameNumRec {
  char name[32] = {};
  char full[64] = {};   // variable 55
  int32_t parent = -1;  // method 33 answers it when 1 or more
  int32_t body = -1;    // method 37 answers it
  JsUid uid{};          // method 15
  uint8_t open = 0;     // variable 46
  uint8_t pad[3] = {};
};

void NameNumClassSetup(int cls = kNameNumCls);
void NameNumClassRemove(int cls = kNameNumCls);
// Adds an object to the bin; its index.
int AddNameNum(JsObjDoc* doc, JsObjBin* bin, const NameNumRec& r, int cls = kNameNumCls);
int AddNameNum(JsObjDoc* doc, JsObjBin* bin, const char* name, int cls = kNameNumCls);
// The record of object idx of the active bin.
NameNumRec* NameNumOf(int idx);

}  // namespace access_test
