// The blanking log switch, the blanking of an object on a hidden layer and
// the unblanking of one object on a utility request.
#include <gtest/gtest.h>

#include <cstdint>

#include "OmTestAdd.h"
#include "access/JsObjGenAt.h"
#include "block/CdBlank.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"

namespace {

// Expects the switch to start at 1 and puts it back to 1 at the end, so tests that run later in
// the same process find it unchanged. The second call passes null for the previous state, which is
// accepted.
TEST(BlankLog, SetsTheStateAndGivesThePreviousOne) {
  EXPECT_EQ(JgCdBlankLog, 1);
  int previous = -1;
  EXPECT_EQ(CdBlankLog(0, &previous), 0);
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(JgCdBlankLog, 0);
  EXPECT_EQ(CdBlankLog(1, nullptr), 0);
  EXPECT_EQ(JgCdBlankLog, 1);
}

// An object with a mode, a layer (or none) and variable 75.
constexpr int kObj = 478;
// The record is added to the document as raw bytes of this struct, so its members must stay plain
// values.
struct Obj {
  int8_t mode = 0;
  int16_t layer = -1;  // -1: no layer information
  int32_t keep = 0;    // variable 75
  int32_t draws = 0;   // display messages received
};
Obj* R(JsObjHandle* h) { return static_cast<Obj*>(h->obj->record); }
// Answers reads only. The signed mode travels as a byte, so -1 goes out as 255 and -3 as 253. The
// layer is marked valid only when it is 0 or more, which keeps -1 from being narrowed to layer
// 255.
int GenAt(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  if (at->dir != kJsObjGenAtRead) return 0;
  at->wire.last = static_cast<uint8_t>(R(h)->mode);
  at->validWire = 1;
  if (R(h)->layer >= 0) {
    at->layer = static_cast<uint8_t>(R(h)->layer);
    at->validLayer = 1;
  }
  return 0;
}
// Reverses the narrowing in GenAt: byte 255 is stored as mode -1.
int SetMode(JsObjHandle* h, JsObjMsg* m) {
  R(h)->mode = static_cast<int8_t>(*reinterpret_cast<const uint8_t*>(m->arg1));
  return 0;
}
// The variable is requested by its negated number. For another code the handler writes 0 back into
// the code and leaves arg2 untouched.
int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -kCdBlankVarKeep)
    *reinterpret_cast<int32_t*>(m->arg2) = R(h)->keep;
  else
    *code = 0;
  return 0;
}
int Disp(JsObjHandle* h, JsObjMsg*) { return ++R(h)->draws, 0; }

class Blank : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kObj, 35, GenAt);
    OmMethodSet(kObj, kOmMethodSetMode, SetMode);
    OmMethodSet(kObj, 27, Var);
    OmMethodSet(kObj, 6, Disp);
    JgNoUnblank = 0;
  }
  void TearDown() override {
    // Handlers are registered per class, not per document, so they are removed here.
    for (int m : {35, kOmMethodSetMode, 27, 6}) OmMethodSet(kObj, m, static_cast<JfOmMethodFn>(nullptr));
    int shown = 1;
    for (int layer : {3, 4}) CdLayerFrozenVisible(layer, -1, nullptr, &shown);
    JgNoUnblank = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjHandle Make(const Obj& o) {
    Obj copy = o;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(kObj), 0));
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
    return h;
  }
  // Takes the handle by value and refreshes that copy before reading through its obj pointer; the
  // caller's handle stays as it was.
  Obj* At(JsObjHandle h) {
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return R(&h);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(Blank, AnObjectOnAHiddenLayerIsBlanked) {
  int hidden = 0, shown = 1;
  ASSERT_EQ(CdLayerFrozenVisible(3, -1, nullptr, &hidden), 0);
  ASSERT_EQ(CdLayerFrozenVisible(4, -1, nullptr, &shown), 0);
  const struct {
    int16_t layer;
    int blanked;
  } cases[] = {{3, 1}, {4, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    Obj o;
    o.layer = c.layer;
    JsObjHandle h = Make(o);
    // Starts at 7, neither expected answer, so a call that failed to write its result would show.
    int blanked = 7;
    ASSERT_EQ(CdBlankIfLayerOff(&h, &blanked), 0);
    EXPECT_EQ(blanked, c.blanked);
    EXPECT_EQ(At(h)->mode, c.blanked ? -1 : 0);
  }
  // An object that gives no attributes: 1, untouched.
  JsObjHandle none{9999, nullptr, 0};
  int blanked = 7;
  EXPECT_EQ(CdBlankIfLayerOff(&none, &blanked), 1);
  EXPECT_EQ(blanked, 0);
}

// Without force, JgNoUnblank selects the test. At 0, mode -1 is shown and -3 stays. At 1, variable
// 75 decides: 1 keeps the object blanked, while 0 shows even mode -3. Force shows the object in
// both settings.
TEST_F(Blank, UtilityUnblankKeepsHiddenOrKeptObjectsUnlessForced) {
  const struct {
    int8_t mode;
    int32_t keep;
    int noUnblank, force;
    bool shown;
  } cases[] = {
      {-1, 0, 0, 0, true},  {-3, 0, 0, 0, false}, {-3, 0, 0, 1, true},
      {-1, 1, 1, 0, false}, {-1, 1, 1, 1, true},  {-3, 0, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.mode} << " keep " << c.keep << " noUnblank " << c.noUnblank << " force "
                                    << c.force);
    Obj o;
    o.mode = c.mode;
    o.keep = c.keep;
    JsObjHandle h = Make(o);
    JgNoUnblank = c.noUnblank;
    int changed = 0;
    ASSERT_EQ(CdBlankUtil(&h, c.force, &changed), 0);
    EXPECT_EQ(changed, c.shown ? 1 : 0);
    EXPECT_EQ(At(h)->mode, c.shown ? 0 : c.mode);
    // Each case makes a new object, so draws starts at 0 and a refused request must send no
    // display message.
    EXPECT_EQ(At(h)->draws, c.shown ? 1 : 0);
  }
}

}  // namespace
