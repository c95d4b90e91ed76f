// The depth a net walk of method 11 hands its callback, and the answer that
// visits an object without walking its dependents.
#include <vector>

#include "OmFileFixture.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"

using namespace omtest;

namespace {

// The walk gets the address of this record in arg1, so it must live until the walk returns. The
// default of -1 matches no object, so each dependent is followed.
struct Visit {
  std::vector<std::pair<int, int>> seen;  // index, depth
  int noDescend = -1;                     // this index answers kOmTravNoDescend
};

// The depth is read from reserved0 during the call. The visit is noted before the answer is
// chosen, so an object that answers kOmTravNoDescend is still listed.
int DepthCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* v = reinterpret_cast<Visit*>(msg->arg1);
  v->seen.emplace_back(h->idx, msg->reserved0);
  return h->idx == v->noDescend ? kOmTravNoDescend : 0;
}

class OmNetDepth : public DocTest {
 protected:
  int Raw() {
    RawRec r{};
    return Add(bin, kRawClass, 0, &r, sizeof r);
  }
  int Head() {
    JsObjHandle head{-1, nullptr, 0};
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    return head.idx;
  }
  // Inserting with -2 places the member after those already in the group, as the visit order in
  // the tests shows.
  void Ins(int head, int member) { EXPECT_EQ(OmDocGrpIns(doc, bin, head, member, -2), 0); }
  int Walk(int root, Visit* v) {
    JsObjMsg m;
    JsObjMsgInit(&m, 11);
    m.arg1 = reinterpret_cast<uintptr_t>(v);
    m.arg2 = reinterpret_cast<uintptr_t>(&DepthCb);
    return OmNetMsgIdx(root, &m);
  }
};

// outer {a, inner, d}, inner's attached chain b, then c.
TEST_F(OmNetDepth, EachObjectSeesItsDepthBelowTheRoot) {
  const int outer = Head();
  const int a = Raw();
  const int inner = Raw();
  const int b = Raw();
  const int c = Raw();
  const int d = Raw();
  Ins(outer, a);
  Ins(outer, inner);
  Ins(outer, d);
  // The chain is set directly through the link fields: inner leads to b and b to c.
  Obj(bin, inner)->linkIdx = b;
  Obj(bin, b)->linkIdx = c;
  Visit v;
  ASSERT_EQ(Walk(outer, &v), 0);
  // Members are one below the head. Each link adds one more, so b is at 2 and c at 3, and d is
  // back at 1.
  const std::vector<std::pair<int, int>> want = {{outer, 0}, {a, 1}, {inner, 1}, {b, 2}, {c, 3}, {d, 1}};
  EXPECT_EQ(v.seen, want);
}

TEST_F(OmNetDepth, TheNoDescendAnswerSkipsOnlyThatObjectsDependents) {
  const int outer = Head();
  const int inner = Raw();
  const int b = Raw();
  const int d = Raw();
  Ins(outer, inner);
  Ins(outer, d);
  Obj(bin, inner)->linkIdx = b;
  Visit v;
  v.noDescend = inner;
  ASSERT_EQ(Walk(outer, &v), 0);
  // Only b is missing: the walk skips what hangs on inner, then goes on to d and ends with 0.
  const std::vector<std::pair<int, int>> want = {{outer, 0}, {inner, 1}, {d, 1}};
  EXPECT_EQ(v.seen, want);
}

}  // namespace
