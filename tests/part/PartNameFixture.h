#pragma once
// Parts with names, counters and the groups the accessors list: named test
// objects (class 530) that answer their name and the variables the
// accessors read and write (40 the bill-of-materials text, 26 and 27 the
// material, 195 the flag byte), a part target in slot 4, a brep whose
// shells are such objects, and doubles of the accessors' services that
// record what they were asked.
#include <cstring>
#include <string>
#include <vector>

#include "PartStateFixture.h"
#include "access/CdTarg.h"
#include "core/JkConfig.h"
#include "core/JkStr.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartName.h"
#include "part/CdPartSlots.h"
#include "settings/DbObjNames.h"

namespace part_name_test {

constexpr int kNamedCls = 507;

// The record of a named test object.
struct Obj {
  char name[32];   // its name (method 32)
  char bom[256];   // variable 40
  char mat[32];    // variable 26
  double density;  // variable 27
  uint8_t flag;    // variable 195
  uint8_t pad[7];  // zero
};

inline Obj* ObjRec(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj->size >= static_cast<int>(sizeof(Obj)) ? static_cast<Obj*>(h.obj->record)
                                                                              : nullptr;
}

inline int ObjName(JsObjHandle* h, JsObjMsg* msg) {
  auto* r = static_cast<Obj*>(h->obj->record);
  if (msg->arg1) {
    JkStrCpy(r->name, reinterpret_cast<const char*>(msg->arg1), sizeof(r->name));
    return 0;
  }
  return OmNameSet(reinterpret_cast<JsOmName*>(msg->arg2), r->name);
}

inline int ObjVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* r = static_cast<Obj*>(h->obj->record);
  void* buf = reinterpret_cast<void*>(msg->arg2);
  switch (*code) {
    case -40: std::memcpy(buf, r->bom, sizeof(r->bom)); break;
    case -26: std::memcpy(buf, r->mat, sizeof(r->mat)); break;
    case 26: std::memcpy(r->mat, buf, sizeof(r->mat)); break;
    case -27: std::memcpy(buf, &r->density, sizeof(double)); break;
    case 27: std::memcpy(&r->density, buf, sizeof(double)); break;
    case -195: *static_cast<uint8_t*>(buf) = r->flag; break;
    case 195: r->flag = *static_cast<const uint8_t*>(buf); break;
    default: *code = 0;
  }
  return 0;
}

// Counts every object the light walk meets.
inline int LiteLog(JsObjHandle*, JsObjMsg* msg) {
  ++*reinterpret_cast<int*>(msg->arg1);
  return 0;
}

}  // namespace part_name_test

class PartNameTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    using namespace part_name_test;
    OmMethodSet(kNamedCls, kOmMethodName, ObjName);
    OmMethodSet(kNamedCls, kOmMethodVar, ObjVar);
    std::memcpy(savedNames, JgCdObjName, sizeof savedNames);
    for (int k = 0; k < kJgCdObjNameCnt; ++k) JkSprintf(JgCdObjName[k], 32, "K%d_", k);
    JgCdDisableNameInc = 0;
    JgCdPartAccCalls = JsCdPartAccCalls{};
    savedPartCalls = JgCdPartCalls;
    doc->bins[kCdTargSlot] = bin;
    JkConfigTestClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgCdPartAccCalls = JsCdPartAccCalls{};
    JgCdPartCalls = savedPartCalls;
    JgCdDisableNameInc = 0;
    std::memcpy(JgCdObjName, savedNames, sizeof savedNames);
    JkConfigTestClear();
    PartStateTest::TearDown();
  }
  // A named test object.
  int Named(const char* name, const char* bom = "") {
    part_name_test::Obj r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    JkStrCpy(r.bom, bom, sizeof(r.bom));
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(part_name_test::kNamedCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // A part (MakePart) named name.
  int NamedPart(const char* name) {
    const int p = MakePart();
    EXPECT_EQ(OmNameCreate(doc, bin, &Rec(p)->name, name), 0);
    return p;
  }
  // The part becomes the active target (slot 4 holds the fixture's bin).
  void Target(int part, uint16_t cls = 89) {
    targ = JsTargObj{};
    targ.cls = cls;
    targ.handle = JsObjHandle{part, nullptr, 0};
    JgTargObj = &targ;
  }
  // A brep of the part whose shells are the named objects given.
  int ShellBrep(int part, const std::vector<int>& shells) {
    int brep = -1;
    EXPECT_EQ(CdBrepCreate2(part, &brep), 0);
    JsObjHandle b{brep, nullptr, 0};
    for (int s : shells) {
      JsObjHandle m{s, nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&b), 0);
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    }
    Rec(part)->idxBrep = brep;
    return brep;
  }
  // The members of a group held in the part's field.
  std::vector<int> MembersOf(int part, int32_t JsCdPart::*field) {
    std::vector<int> out;
    int n = 0;
    int* m = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, bin, Rec(part)->*field, &n, &m), 0);
    out.assign(m, m + n);
    JkMemFree(reinterpret_cast<void**>(&m));
    return out;
  }
  JsTargObj targ{};
  char savedNames[kJgCdObjNameCnt][32] = {};
  JsCdPartCalls savedPartCalls{};
};
