#pragma once
// Components to send messages to: the component and explosion classes
// registered, a stand-in matrix class (class 94: a JsMat3 record answering
// the read, write and transform of a placement and variables through
// method 27) and matrix objects made through the library's matrix slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "AssyFixture.h"
#include "TestMat.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompClass.h"
#include "assembly/CdCompExp.h"
#include "common/DbClasses.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace assy_test {

// The stand-in matrix object's record.
struct FakeMat {
  JsMat3 m;        // the placement
  int32_t var7;    // what variable 7 reads and writes
  int32_t xforms;  // method-77 messages seen
};

class CompTest : public AssyTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A component of the active bin from the basic description (file
  // "bolt.prt", root "BOLT"), placed by a stand-in matrix.
  int Comp(const char* base = "bolt");
  JsCdComp* C(int idx) { return static_cast<JsCdComp*>(Rec(idx)); }
  void* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj->record : nullptr;
  }
  // A stand-in matrix object holding a translation (x, y, z).
  int Mat(double x = 0, double y = 0, double z = 0);
  FakeMat* M(int idx) { return static_cast<FakeMat*>(Rec(idx)); }
  // An object of class cls without handlers.
  int OfClass(int cls);
  // Touches of object idx so far.
  int Mods(int idx) { return Head(idx)->modCount; }


 public:
  // Matrices made through the matrix slot.
  static int made;
};

}  // namespace assy_test
