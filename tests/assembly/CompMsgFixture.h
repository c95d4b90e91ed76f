#pragma once
// Components to send messages to: the component fixture with the explosion
// class registered and its stand-in matrices (class 94) grown to a record
// that also answers variables (method 27) and counts transforms (77); the
// matrix slot makes such records.
#include "CompFixture.h"
#include "TestMat.h"
#include "assembly/CdCompExp.h"
#include "common/DbClasses.h"
#include "om/OmMethods.h"

namespace assy_test {

// The stand-in matrix object's record: the placement first, as the
// component fixture's matrices hold it.
struct FakeMat {
  JsMat3 m;        // the placement
  int32_t var7;    // what variable 7 reads and writes
  int32_t xforms;  // method-77 messages seen
};

class CompMsgTest : public CompTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A component of the active bin from the basic description (file
  // "bolt.prt", root "BOLT"), placed by a stand-in matrix.
  int Comp(const char* base = "bolt");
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
