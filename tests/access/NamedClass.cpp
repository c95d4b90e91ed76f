/*
 * Supplies objects whose name, byte variable and failure status come from their NamedRec, and the
 * fixture that runs tests on them. The library starts once per suite, while the handlers are
 * installed and the shared application table and log emptied around each test. AddNamed needs the
 * handlers in place before its objects are sent messages.
 */
#include "NamedClass.h"

#include <cstring>

#include "OmTestAdd.h"
#include "StartedLibrary.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "om/OmName.h"

namespace access_test {
namespace {

NamedRec* Rec(JsObjHandle* h) { return static_cast<NamedRec*>(h->obj->record); }

int Name32(JsObjHandle* h, JsObjMsg* m) {
  // The failure is checked before the arguments, so it blocks storing a name as well as asking for
  // one.
  if (Rec(h)->fail32 != 0) return Rec(h)->fail32;
  if (m->arg1) {
    std::strncpy(Rec(h)->name, reinterpret_cast<const char*>(m->arg1), sizeof(Rec(h)->name) - 1);
    return 0;
  }
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), static_cast<const char*>(Rec(h)->name));
}

int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -268) {
    *reinterpret_cast<uint8_t*>(m->arg2) = Rec(h)->revEng;
    return 0;
  }
  *code = 0;
  return 0;
}

}  // namespace

void NamedClassSetup() {
  OmMethodSet(kNamedCls, 32, Name32);
  OmMethodSet(kNamedCls, 27, Var27);
  OmClassNameSet(kNamedCls, "Named");
}

void NamedClassRemove() {
  OmMethodSet(kNamedCls, 32, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kNamedCls, 27, static_cast<JfOmMethodFn>(nullptr));
}

int AddNamed(JsObjDoc* doc, JsObjBin* bin, const char* name, uint8_t revEng, int fail32) {
  NamedRec r;
  // At most 31 characters are copied into a zeroed field, which keeps the text terminated.
  std::strncpy(r.name, name, sizeof(r.name) - 1);
  r.revEng = revEng;
  r.fail32 = fail32;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kNamedCls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}

void StartedTest::SetUpTestSuite() { StartLibrary(); }
void StartedTest::TearDownTestSuite() { StopLibrary(); }

// The base fixture goes first here and last in TearDown, so the class is installed and removed
// while the base set-up is in force.
void StartedTest::SetUp() {
  AccessTest::SetUp();
  NamedClassSetup();
  Halvern::Tarvo::Ap::Base::instance()->reset();
  EsTestReset();
}

void StartedTest::TearDown() {
  Halvern::Tarvo::Ap::Base::instance()->reset();
  EsTestReset();
  NamedClassRemove();
  AccessTest::TearDown();
}

}  // namespace access_test
