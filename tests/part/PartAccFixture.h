/*
 * Extends the named-part fixture so that objects of the layer class answer name and variable
 * messages, and turns the raw blocks that list accessors return into vectors a test can compare.
 */
#pragma once
// The fixture of the part accessor tests: a named part with the layer
// class's name and variable handlers, and readers of the lists it hands out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartNameFixture.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "feature/CdMtat.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmInh.h"
#include "access/CdObjVar.h"
#include "access/CdTargTrav.h"
#include "part/CdLyr.h"
#include "part/CdLyrVar.h"
#include "sketch/CdPat.h"
#include "common/DbCallbacks.h"
#include "AsmCtxStore.h"
#include "part/CdPartMsgSlots.h"
#include "part/CdPartUpd.h"
#include "pick/CdLayer.h"

namespace part_acc_test {

using namespace part_name_test;

class PartAcc : public PartNameTest {
 protected:
  void SetUp() override {
    PartNameTest::SetUp();
    OmMethodSet(kCdClsLayer, kOmMethodName, ObjName);
    OmMethodSet(kCdClsLayer, kOmMethodVar, ObjVar);
  }
  // Undoes this fixture's own setup before the base teardown runs, while bin still names the bin
  // the test used.
  void TearDown() override {
    OmMethodSet(kCdClsLayer, kOmMethodName, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCdClsLayer, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    AsmCtxDropStore(bin);
    PartNameTest::TearDown();
  }
  // A named object of class cls.
  int NamedOf(int cls, const char* name) {
    // Zero-filled, so every field but the name is stored as 0.
    Obj r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // Takes over the block: it is freed here through a local copy of the pointer, so the caller's
  // own pointer dangles afterwards.
  std::vector<int> Array(int count, int* array) {
    std::vector<int> v(array, array + count);
    JkMemFree(reinterpret_cast<void**>(&array));
    return v;
  }
  std::vector<std::string> Names(int count, char* names) {
    std::vector<std::string> v;
    // Names sit at a fixed stride, so entry 2 starts at byte 2 * kCdPartListName, however short
    // the earlier names are.
    for (int k = 0; k < count; ++k) v.emplace_back(names + k * kCdPartListName);
    JkMemFree(reinterpret_cast<void**>(&names));
    return v;
  }
};

}  // namespace part_acc_test
