// Target statistics over small nets of test objects of the library's real
// class numbers: a record with the variables the count reads and up to four
// dependents that method 5 passes the walk on to.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/CdTargStat.h"
#include "core/JkMem.h"
#include "om/OmMsg.h"

using namespace access_test;

namespace {

struct StatRec {
  int32_t shape = -1;  // variable 233
  int32_t ref = 0;     // variable 51
  uint8_t hidden = 0;  // variable 104
  uint8_t sub = 0;     // variable 180
  uint8_t pad[2] = {};
  int32_t kids[4] = {};  // dependents, 0 none
};

StatRec* Rec(JsObjHandle* h) { return static_cast<StatRec*>(h->obj->record); }

int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  void* out = reinterpret_cast<void*>(m->arg2);
  switch (-*code) {
    case 233: std::memcpy(out, &Rec(h)->shape, 4); return 0;
    case 51: std::memcpy(out, &Rec(h)->ref, 4); return 0;
    case 104: std::memcpy(out, &Rec(h)->hidden, 1); return 0;
    case 180: std::memcpy(out, &Rec(h)->sub, 1); return 0;
    default: *code = 0; return 0;
  }
}

int Pass5(JsObjHandle* h, JsObjMsg* m) {
  for (int k : Rec(h)->kids)
    if (k >= 1 && OmNetMsgIdx(k, m) != 0) return 1;
  return 0;
}

const int kClasses[] = {40, 42, 43, 46, 48, 58, 70, 72, 88, 89, 90, 197, 198};

class TargStat : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    for (int c : kClasses) {
      OmMethodSet(c, 27, Var27);
      OmMethodSet(c, 5, Pass5);
    }
    JgOm->bins[kCdTargSlot] = bin;
  }
  void TearDown() override {
    for (int c : kClasses) {
      OmMethodSet(c, 27, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(c, 5, static_cast<JfOmMethodFn>(nullptr));
    }
    JgTargObj = nullptr;
    AccessTest::TearDown();
  }
  int Obj(int cls, std::vector<int> kids = {}, StatRec r = StatRec{}) {
    for (size_t i = 0; i < kids.size() && i < 4; ++i) r.kids[i] = kids[i];
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    all.push_back(idx);
    return idx;
  }
  void Target(int idx) {
    targ = JsTargObj{};
    targ.cls = static_cast<uint16_t>(HeadOf(idx)->classId);
    targ.handle = {idx, nullptr, 0};
    JgTargObj = &targ;
  }
  int StoredSize() {
    int s = 0;
    for (int i : all) s += HeadOf(i)->size + 36;
    return s;
  }
  JsTargObj targ{};
  std::vector<int> all;
};

// part { feature(shape = body1), body1 { shell, face, face }, body2 { face },
//        2D block { line }, sketch { line } }
TEST_F(TargStat, OwnBodyAndBlockContentsAreNotCounted) {
  const int body1 = Obj(40, {Obj(42), Obj(43), Obj(43)});
  StatRec f;
  f.shape = body1;
  const int ftr = Obj(48, {}, f);
  const int body2 = Obj(40, {Obj(43)});
  const int blk = Obj(197, {Obj(58)});
  const int sk = Obj(70, {Obj(58)});
  const int part = Obj(89, {ftr, body1, body2, blk});
  // The fifth dependent hangs off the body: the sketch ends its scope.
  static_cast<StatRec*>(HeadOf(body2)->record)->kids[1] = sk;
  Target(part);
  JsTargStat st{};
  JsOmList list{};
  st.list = &list;
  ASSERT_EQ(CdInqTargStat(0, 0, -1, &st), 0);
  EXPECT_EQ(st.count[kStatFtrs], 1);
  EXPECT_EQ(st.count[kStatShells], 0);
  EXPECT_EQ(st.count[kStatFaces], 1);
  EXPECT_EQ(st.count[kStatCurves2], 1);
  EXPECT_EQ(st.count[kStatSketches], 1);
  EXPECT_EQ(st.count[kStatSize], StoredSize());
  EXPECT_EQ(st.mode, 0);
  EXPECT_EQ(st.topLevel, 0);
  EXPECT_EQ(st.colour, -1);
  EXPECT_EQ(list.count, 4);
  JkMemFree(&list.array);
}

TEST_F(TargStat, TopLevelSumsNoSizeAndStopsAtLeaves) {
  const int face = Obj(43, {Obj(58)});
  const int part = Obj(89, {Obj(40, {face})});
  Target(part);
  JsTargStat st{};
  ASSERT_EQ(CdInqTargStat(0, 1, -1, &st), 0);
  EXPECT_EQ(st.count[kStatFaces], 1);
  EXPECT_EQ(st.count[kStatCurves2], 0);  // below the face: not walked
  EXPECT_EQ(st.count[kStatSize], 0);
}

TEST_F(TargStat, HiddenObjectsAndSubPartComponentsAreNotCounted) {
  StatRec hidden;
  hidden.hidden = 1;
  StatRec sub;
  sub.sub = 1;
  const int part = Obj(89, {Obj(43, {}, hidden), Obj(88), Obj(88, {}, sub)});
  Target(part);
  JsTargStat st{};
  ASSERT_EQ(CdInqTargStat(0, 0, -1, &st), 0);
  EXPECT_EQ(st.count[kStatFaces], 0);
  EXPECT_EQ(st.count[kStatComps], 1);
}

// A feature counted by one call leaves its shape behind; a later call on
// that body alone must count the body's faces.
TEST_F(TargStat, EachCallStartsWithoutTheLastCallsFeature) {
  const int body = Obj(40, {Obj(43)});
  StatRec f;
  f.shape = body;
  const int ftr = Obj(48, {}, f);
  Target(ftr);
  JsTargStat first{};
  ASSERT_EQ(CdInqTargStat(0, 0, -1, &first), 0);
  EXPECT_EQ(first.count[kStatFtrs], 1);
  Target(body);
  JsTargStat st{};
  ASSERT_EQ(CdInqTargStat(0, 0, -1, &st), 0);
  EXPECT_EQ(st.count[kStatFaces], 1);
}

TEST_F(TargStat, WithoutATargetOrRecordItFails) {
  JsTargStat st{};
  EXPECT_EQ(CdInqTargStat(0, 0, -1, &st), 1);
  Target(Obj(89));
  EXPECT_EQ(CdInqTargStat(0, 0, -1, nullptr), 1);
}

}  // namespace
