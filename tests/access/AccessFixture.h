#pragma once
// A document whose slot-0 bin is the active bin of JgOm, with small test
// classes that answer the accessors' messages and record what they received.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace access_test {

// Class ids of these tests.
constexpr int kVarCls = 470;     // variables 5, 10, 103 and 180 (method 27), parent (method 33)
constexpr int kBareCls = 471;    // no handlers at all
constexpr int kSilentCls = 472;  // method 27 and 33 answer 0 and write nothing
constexpr int kChurnCls = 473;   // method 27 adds 64 objects, then deletes itself

// Record of kVarCls.
struct VarRec {
  int32_t v5 = 0;          // variable 5 (i32)
  int32_t appVersion = 0;  // variable 103 (i32)
  double tol = 0.0;        // variable 10 (double)
  uint8_t subPart = 0;     // variable 180 (byte)
  uint8_t pad[3] = {};
  int32_t parent = -1;   // answered by method 33 when 1 or more
  int32_t failWith = 0;  // non-zero: method 27 answers this status and does nothing
};

// What the handlers received, one entry per message.
struct Received {
  int index;
  JsObjMsg msg;    // the record as it arrived
  int32_t code;    // *arg1 of method 27 as it arrived
  int32_t undoOn;  // the document's undo switch during the call
  uint8_t flags;   // the object's header flags during the call
};

class AccessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int Add(int cls, const VarRec& r = VarRec{});
  VarRec* RecOf(int idx);
  JsOmObj* HeadOf(int idx);
  // Removes the class's message handlers (method 0's size form aside) for
  // this case; TearDown puts them back. A library start earlier in the
  // process fills real class ids, which these cases take as bare.
  void Bare(int cls);

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  std::vector<Received> seen;
  // Handlers as they were before Bare, in the order removed: class, method, handler.
  struct Saved {
    int cls;
    int method;
    JfOmMethodFn fn;
  };
  std::vector<Saved> bared;
};

// Whether the error log holds manager alert n.
bool OmLogged(int n);
// How many entries of the error log are the library's alert n.
int DbLoggedCount(int n);

}  // namespace access_test
