#pragma once
// A started library with a document whose slot-0 bin is the input bin, an
// input record, pick-path objects (class 82) and entity objects of a test
// class that accept the path-activation message.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "startup/DbInit.h"

namespace input_test {

constexpr int kEntCls = 490;  // an entity: answers method 24 (activation) with 0
constexpr int kPpathCls = 82;

// The application's report of an unusable input (function 74): calls seen.
struct AppReport {
  int data;
  int field;
};
inline std::vector<AppReport>* gAppReports = nullptr;
inline int AppReport74(int data, int field) {
  if (gAppReports) gAppReports->push_back({data, field});
  return 0;
}
inline int Answer0(JsObjHandle*, JsObjMsg*) { return 0; }

class InputFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }

  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmIdxListCreate(0, 8, &data), 0);
    OmMethodSet(kEntCls, 24, Answer0);
    gAppReports = &reports;
    Halvern::Tarvo::Ap::Base::instance()->setFunction(74, AppReport74);
  }
  void TearDown() override {
    Halvern::Tarvo::Ap::Base::instance()->setFunction(74, static_cast<ApBaseFunc>(nullptr));
    gAppReports = nullptr;
    OmMethodSet(kEntCls, 24, static_cast<JfOmMethodFn>(nullptr));
    JkTimeTestSet(0);
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  int AddObj(int cls, const void* body, std::size_t size, int sub = 0) {
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(body), static_cast<const uint8_t*>(body) + size);
    JsOmAddHead head =
        TestAddHead(copy.data(), size, OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(sub)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &idx), 0);
    return idx;
  }
  int Ent() {
    const int32_t body[2] = {0, 0};
    return AddObj(kEntCls, body, sizeof body);
  }
  // A pick-path object storing {-2, entity} and its closing 0.
  int Ppath(int entity, int kind = 0) {
    const int32_t body[3] = {-2, entity, 0};
    return AddObj(kPpathCls, body, sizeof body, kind);
  }
  void Set(int field, int idx) {
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, idx, field, 2), 0);
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }

  JsObjDoc* doc = nullptr;
  int data = -1;
  std::vector<AppReport> reports;
};

}  // namespace input_test
