#include "AsmTreeFixture.h"

#include <cstring>

#include "base/ApBase.h"
#include "core/JkId.h"
#include "access/AccessHooks.h"

namespace assy_test {

std::vector<int> AsmTreeTest::hostTold;
std::vector<bool> AsmTreeTest::hostBlocked;

namespace {

// Sends a copy, because a handler may write its answer into the message (method 0 does so in
// m.method) and the caller passes the same one to the next component. The traversal record behind
// arg1 is still shared by the whole walk.
int Send86(JsObjHandle* h, JsObjMsg* m) {
  JsObjMsg sub = *m;
  return OmDocObjMsg(JgOm, JgOm->activeBin, h, &sub);
}

int Call(JsObjHandle* h, JsObjMsg* m, int pre) {
  auto* rec = reinterpret_cast<JsAsmTravRec*>(m->arg1);
  auto cb = reinterpret_cast<JfAsmTravCb>(m->arg2);
  rec->visited = JsObjHandle{h->idx, nullptr, 0};
  rec->preVisit = pre;
  return cb(rec);
}

// For a part P with a component C that places Q, the callback sees P, C, Q going in and Q, C, P
// coming out. A nonzero answer ends the walk with 1, without the closing calls. The record is
// copied after the first callback, so components added during that call are walked and later
// changes are not.
int PartVisit(JsObjHandle* h, JsObjMsg* m) {
  if (Call(h, m, 1) != 0) return 1;
  const FakePart copy = *static_cast<FakePart*>(h->obj->record);
  for (int32_t c : copy.comps) {
    if (c < 1) break;
    JsObjHandle ch{c, nullptr, 0};
    if (Send86(&ch, m) != 0) return 1;
  }
  return Call(h, m, 0);
}

// The component stays on the path from its first callback to its last, so for C2 inside C1 the
// count is 2 while C2 is visited. It is taken off after a failure too, which leaves the caller's
// path as it was.
int CompVisit(JsObjHandle* h, JsObjMsg* m) {
  auto* rec = reinterpret_cast<JsAsmTravRec*>(m->arg1);
  const FakeComp copy = *static_cast<FakeComp*>(h->obj->record);
  rec->path.ent[rec->path.count++] = h->idx;
  int st = Call(h, m, 1);
  if (st == 0) {
    JsObjHandle ph{copy.part, nullptr, 0};
    st = Send86(&ph, m);
  }
  if (st == 0) st = Call(h, m, 0);
  --rec->path.count;
  return st;
}

int CompUid(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsUid*>(m->arg2) = static_cast<FakeComp*>(h->obj->record)->uid;
  return 0;
}

// Both lists grow together, so entry i of hostBlocked belongs to entry i of hostTold.
int Host146(JsObjHandle* comp) {
  AsmTreeTest::hostTold.push_back(comp->idx);
  AsmTreeTest::hostBlocked.push_back(JK::AssyCtx::JkAssemCtxManager().isBlocked());
  return 0;
}

}  // namespace

JsSurfAt Surf(uint8_t v) {
  JsSurfAt s{};
  s.front[0] = v;
  return s;
}

JsAssemOwnCompAt AtOf(int kinds, uint8_t surf, int render, int mode) {
  JsAssemOwnCompAt at;
  at.SetOverFlag(kinds);
  at.SetSurfAt(Surf(surf));
  at.SetRenderMode(render);
  at.SetMode(mode);
  return at;
}

void AsmTreeTest::SetUp() {
  AssyTest::SetUp();
  std::strcpy(bin->name, "TopAsm");
  OmMethodSet(kCdClsPart, kOmMethodVisit, PartVisit);
  OmMethodSet(kCdClsComp, kOmMethodVisit, CompVisit);
  OmMethodSet(kCdClsComp, kOmMethodUid, CompUid);
  hostTold.clear();
  hostBlocked.clear();
  Halvern::Tarvo::Ap::Base::instance()->setFunction(JK::AssyCtx::kAsmHostCompFn, Host146);
}

void AsmTreeTest::TearDown() {
  Halvern::Tarvo::Ap::Base::instance()->setFunction(JK::AssyCtx::kAsmHostCompFn, ApBaseFunc{nullptr});
  // Must come before the base TearDown, which frees the document the bin belongs to.
  JK::AssyCtx::BinAttachedAssemOwnAtData::BinClosing(bin);
  // Handlers are set by class and method, not by document, so they are taken out here rather than
  // left for the next test.
  OmMethodSet(kCdClsPart, kOmMethodVisit, JfOmMethodFn{nullptr});
  OmMethodSet(kCdClsComp, kOmMethodVisit, JfOmMethodFn{nullptr});
  OmMethodSet(kCdClsComp, kOmMethodUid, JfOmMethodFn{nullptr});
  AssyTest::TearDown();
}

// Takes at most eight components. Slots not filled stay 0, which ends the list.
int AsmTreeTest::Part(std::initializer_list<int> comps) {
  FakePart r{};
  r.part.idxAssyOwnAt = -1;
  int k = 0;
  for (int c : comps) r.comps[k++] = c;
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsPart, 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  return idx;
}

int AsmTreeTest::Comp(JsUid uid, int part) {
  FakeComp r{uid, part};
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsComp, 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  return idx;
}

// Lets a component join a part that already exists. The part needs a free slot, as the search runs
// until it finds an entry below 1.
void AsmTreeTest::AddComp(int part, int comp) {
  JsObjHandle h{part, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  auto* r = static_cast<FakePart*>(h.obj->record);
  int k = 0;
  while (r->comps[k] >= 1) ++k;
  r->comps[k] = comp;
}

JsCdPart* AsmTreeTest::PartRec(int part) {
  JsObjHandle h{part, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return nullptr;
  return &static_cast<FakePart*>(h.obj->record)->part;
}

// Returns a reference into the record, so Chain can set the head through it.
int32_t& AsmTreeTest::FirstAt(int part) {
  static int32_t none = -1;
  JsObjHandle h{part, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) {
    ADD_FAILURE() << "no part " << part;
    return none;
  }
  return static_cast<FakePart*>(h.obj->record)->part.idxAssyOwnAt;
}

namespace {
// Chains idx after the last object of the list whose head first holds.
void Chain(int32_t& first, JsObjBin* bin, int idx) {
  JsObjHandle nh{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(bin, &nh), 0);
  nh.obj->grpNext = -1;
  // With an empty list, chaining 7 makes the head 7; chaining 9 next leaves the head alone and
  // sets grpNext of 7 to 9.
  if (first < 1) {
    first = idx;
    return;
  }
  int last = first;
  for (;;) {
    JsObjHandle h{last, nullptr, 0};
    ASSERT_EQ(OmUpdHandle_Bin(bin, &h), 0);
    if (h.obj->grpNext < 1) {
      h.obj->grpNext = idx;
      return;
    }
    last = h.obj->grpNext;
  }
}
}  // namespace

int AsmTreeTest::Own(int part, const JsAssemOwnCompAt& at, std::vector<JsUid> uids) {
  JsAssemOwnCompPath path{};
  path.count = static_cast<int32_t>(uids.size());
  for (size_t k = 0; k < uids.size(); ++k) path.uid[k] = uids[k];
  JsObjHandle h{-1, nullptr, 0};
  EXPECT_EQ(CdAssyOwnAtCreate(doc, bin, &path, &at, &h), 0);
  Chain(FirstAt(part), bin, h.idx);
  return h.idx;
}

// Goes around CdAssyOwnAtCreate, so the class and label words are whatever the test asks for; the
// record is the same render override in every case.
int AsmTreeTest::OwnRaw(int part, int cls, const std::vector<int>& label) {
  JsCdAssyOwnAtRec r{};
  r.kinds = kCdAssyOwnAtRender;
  r.render = 3;
  JsOmAddHead add = TestAddHead(&r, sizeof(r), OmClassWord(cls, kCdAssyOwnAtRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &add, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  std::vector<int> words = label;
  // The closing 0 is added here, so callers leave it off: {5, 6} is stored as 5, 6, 0.
  words.push_back(0);
  EXPECT_EQ(OmLblSet(&h, words.data()), 0);
  Chain(FirstAt(part), bin, idx);
  return idx;
}

const JK::AssyCtx::CtxNode* AsmTreeTest::Tree(int key) const {
  const auto* data = JK::AssyCtx::BinAttachedAssemOwnAtData::Of(bin);
  return data ? data->assemOwnData(key) : nullptr;
}

}  // namespace assy_test
