// Entity display attributes (class 179): the update of the entity list as
// entities go (the attribute goes with the last one), the texture object's
// record served alike, the stored form, dump, copy and deletion, the
// refusals and allocation failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "FeatureDoc.h"
#include "StoreReload.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdEntDispAt.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

// Drives the update that takes an entity off an attribute's list by its label. Entities are plain
// objects with a label, an input object holds their indices in this field, and the attribute's
// record names both the input object and the field. The tests pass a label to CdEntDispAtListUpd
// and read the list back from the input object, not from the attribute. The rest covers reload,
// copy, damaged records and failed makers, with Live() showing whether objects were left behind.
constexpr int kList = 2;  // the input field of the entity list

class EntDispAt : public FeatureDoc {
 protected:
  // An entity carrying the label {-43, n, 1, 1}.
  int Entity(int n) {
    const int e = Plain();
    // The closing 0 ends the words and is not part of the label: entity 2 carries the four words
    // -43, 2, 1, 1.
    const int label[] = {-43, n, 1, 1, 0};
    JsObjHandle h{e, nullptr, 0};
    EXPECT_EQ(OmLblSet(&h, label), 0);
    return e;
  }
  // An input object whose entity list holds the entities given.
  int Data(std::initializer_list<int> entities) {
    int data = -1;
    EXPECT_EQ(InDataCreate("Texture", 1, 3, &data), 0);
    // Appending keeps the order given, and the expected lists below depend on it.
    for (int e : entities) EXPECT_EQ(JkLogIdx_Append_ActBin(data, kList, e, 0), 0);
    return data;
  }
  std::vector<int> ListOf(int data) {
    int n = 0;
    int* a = nullptr;
    std::vector<int> out;
    // A list that cannot be read comes back as an empty vector. The array belongs to the caller
    // and is freed in both cases.
    if (JkInpList_ActBin(data, kList, &n, &a) == 0) out.assign(a, a + n);
    JkMemFree(&a);
    return out;
  }
  // Gives null for a deleted object as well as for one of another class, so a non-null result also
  // proves the class.
  const JsCdEntDispAt* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdEntDispAtClass) return nullptr;
    return static_cast<const JsCdEntDispAt*>(h.obj->record);
  }
};

}  // namespace

TEST_F(EntDispAt, EachEntityThatGoesLeavesTheListAndTheLastTakesTheAttribute) {
  const int e1 = Entity(1), e2 = Entity(2), e3 = Entity(3);
  const int data = Data({e1, e2, e3});
  int at = -1;
  ASSERT_EQ(CdEntDispAtCreate(data, kList, 1, 4, &at), 0);
  ASSERT_NE(Rec(at), nullptr);
  EXPECT_EQ(Rec(at)->data, data);
  EXPECT_EQ(Rec(at)->type, 4);
  JsObjHandle h{at, nullptr, 0};
  // The steps run on one list, so each expected list builds on the step before: {e1, e2, e3} loses
  // e2 to become {e1, e3}, then e1 to become {e3}. The last step names e2 again and finds nothing
  // to take.
  struct Step {
    const char* what;
    int label[6];
    std::vector<int> left;
  } steps[] = {
      {"a label no entity carries", {-43, 9, 1, 1, 0}, {e1, e2, e3}},
      {"a label one word short", {-43, 2, 1, 0}, {e1, e2, e3}},
      {"the middle entity, its label behind the marker -1", {-1, -43, 2, 1, 1, 0}, {e1, e3}},
      {"the first entity", {-43, 1, 1, 1, 0}, {e3}},
      {"the middle entity again", {-43, 2, 1, 1, 0}, {e3}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(CdEntDispAtListUpd(&h, s.label), 0) << s.what;
    EXPECT_EQ(ListOf(data), s.left) << s.what;
  }
  // A frozen attribute keeps its list.
  OmMethodSet(
      kCdEntDispAtClass, kOmMethodFrozen, +[](JsObjHandle*, JsObjMsg* m) {
        *reinterpret_cast<int32_t*>(m->arg2) = 1;
        // The answer goes through arg2; the return value is just the status.
        return 0;
      });
  // The label of the one entity still listed, so without the freeze this call would empty the
  // list.
  const int third[] = {-43, 3, 1, 1, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&h, third), 0);
  // The method must be gone before the last update, or the attribute would still count as frozen
  // and keep its list.
  OmMethodSet(kCdEntDispAtClass, kOmMethodFrozen, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_EQ(ListOf(data), std::vector<int>{e3});
  // The entities themselves stay; the last one takes the attribute and its
  // input object.
  const int last[] = {-43, 3, 1, 1, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&h, last), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, at), kOmNoClass);
  EXPECT_EQ(OmBinObjClassIdx(bin, data), kOmNoClass);
  // Exactly the entities are left, so the attribute and its input object went without leaving
  // anything behind.
  EXPECT_EQ(Live(), 3);
  for (int e : {e1, e2, e3}) EXPECT_EQ(OmBinObjClassIdx(bin, e), kPlainCls);
}

// Two entities carrying one label: only the first listed goes, wherever it
// stands in the list.
TEST_F(EntDispAt, OnlyTheFirstEntityOfTheLabelGoes) {
  const int a[] = {-43, 1, 1, 1, 0};
  struct Case {
    const char* what;
    std::vector<int> labels;  // the entities' label numbers, in list order
    std::vector<int> left;    // the positions left, in list order
  } cases[] = {
      {"{A, B, A}", {1, 2, 1}, {1, 2}},
      {"{B, A, A}", {2, 1, 1}, {0, 2}},
      {"{A, A}", {1, 1}, {1}},
      {"{A, A, B}", {1, 1, 2}, {1, 2}},
  };
  // Positions count from 0. In {B, A, A} label 1 stands at 1 and 2; the update takes position 1,
  // which leaves {0, 2}.
  for (const Case& c : cases) {
    std::vector<int> ents;
    for (int n : c.labels) ents.push_back(Entity(n));
    // Built here because Data() takes an initializer list, which a vector cannot be turned into.
    int data = -1;
    ASSERT_EQ(InDataCreate("Texture", 1, 3, &data), 0);
    for (int e : ents) ASSERT_EQ(JkLogIdx_Append_ActBin(data, kList, e, 0), 0);
    int at = -1;
    ASSERT_EQ(CdEntDispAtCreate(data, kList, 1, 4, &at), 0);
    JsObjHandle h{at, nullptr, 0};
    EXPECT_EQ(CdEntDispAtListUpd(&h, a), 0) << c.what;
    std::vector<int> want;
    // Turns positions into object indices, which are known only once the entities are made.
    // Entities of earlier cases are still in the bin, so the indices differ from case to case.
    for (int i : c.left) want.push_back(ents[static_cast<size_t>(i)]);
    EXPECT_EQ(ListOf(data), want) << c.what;
  }
}

TEST_F(EntDispAt, ATextureObjectsListIsUpdatedAlikeAndOtherObjectsAreRefused) {
  // Gives the texture class the record size of an attribute for the length of this test; the call
  // with size 0 further down takes it back.
  OmReviseSet(kCdEntDispAtTextureClass, nullptr, 0, static_cast<int>(sizeof(JsCdEntDispAt)));
  const int e1 = Entity(1), e2 = Entity(2);
  const int data = Data({e1, e2});
  JsCdEntDispAt r{};
  r.data = data;
  r.listId = kList;
  // Added by hand, since CdEntDispAtCreate makes objects of the attribute's own class.
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdEntDispAtTextureClass, 0));
  int tex = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &tex), 0);
  JsObjHandle t{tex, nullptr, 0};
  const int first[] = {-43, 1, 1, 1, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&t, first), 0);
  EXPECT_EQ(ListOf(data), std::vector<int>{e2});
  const int second[] = {-43, 2, 1, 1, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&t, second), 0);
  // The second label empties the list, and the texture object goes with its last entity just as an
  // attribute does.
  EXPECT_EQ(OmBinObjClassIdx(bin, tex), kOmNoClass);
  OmReviseSet(kCdEntDispAtTextureClass, nullptr, 0, 0);

  // Another class: 1 from the class check; no list: nothing to do.
  JkErrTestClear();
  JsObjHandle plain{Plain(), nullptr, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&plain, first), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  int bare = -1;
  const int data2 = Data({Entity(1)});
  // The list field is 0. The input object does list an entity with the label passed below, yet the
  // update returns 0 and the attribute stays.
  ASSERT_EQ(CdEntDispAtCreate(data2, 0, 0, 0, &bare), 0);
  JsObjHandle b{bare, nullptr, 0};
  EXPECT_EQ(CdEntDispAtListUpd(&b, first), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, bare), kCdEntDispAtClass);
  JkErrTestClear();
  EXPECT_EQ(CdEntDispAtListUpd(&b, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(EntDispAt, TheStoredFormDumpAndCopyKeepTheRecord) {
  const int data = Data({Entity(1)});
  int at = -1;
  ASSERT_EQ(CdEntDispAtCreate(data, kList, 1, 7, &at), 0);
  const std::string dump = DumpOf(doc, at);
  EXPECT_NE(dump.find("Entity display attribute"), std::string::npos);
  EXPECT_NE(dump.find("entity list field"), std::string::npos);
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, at, doc->activeSlot, &copy), 0);
  ASSERT_NE(Rec(copy), nullptr);
  const int copiedData = Rec(copy)->data;
  // The copy has an input object of its own. Were it shared, the attribute that lost its last
  // entity would take the other one's list along.
  EXPECT_NE(copiedData, data);
  EXPECT_EQ(OmBinObjClassIdx(bin, copiedData), OmBinObjClassIdx(bin, data));
  EXPECT_EQ(ListOf(copiedData).size(), 1u);
  // The stored form (its input object a plain one here).
  TearDown();
  // Starts over with a new document; the indices made above mean nothing in it.
  SetUp();
  const int plainData = Plain();
  ASSERT_EQ(CdEntDispAtCreate(plainData, kList, 1, 7, &at), 0);
  int st = -1;
  JsObjBin* const original = bin;
  JsObjBin* loaded = feature_store_test::Reloaded(bin, &st);
  ASSERT_EQ(st, 0);
  // Rec() looks in the active bin, so the loaded one has to stand there while its record is read.
  doc->activeBin = bin = loaded;
  ASSERT_NE(Rec(at), nullptr);
  EXPECT_EQ(Rec(at)->data, plainData);
  EXPECT_EQ(Rec(at)->nameId, 1);
  EXPECT_EQ(Rec(at)->listId, kList);
  EXPECT_EQ(Rec(at)->type, 7);
  // The original goes back before the loaded bin is closed, so the document is not left with a
  // closed one.
  doc->activeBin = bin = original;
  OmBinClose(&loaded);

  JsCdEntDispAt good{};
  // -1 stands for no input object and is accepted, while 0 and -2 are refused below. Each case
  // spoils one field of this record, so a refusal has one cause.
  good.data = -1;
  struct Case {
    const char* what;
    void (*spoil)(JsCdEntDispAt*);
  } cases[] = {
      {"an input object of index 0", [](JsCdEntDispAt* r) { r->data = 0; }},
      {"an input object of index -2", [](JsCdEntDispAt* r) { r->data = -2; }},
      {"a list field of -1", [](JsCdEntDispAt* r) { r->listId = -1; }},
      {"a name field of -1", [](JsCdEntDispAt* r) { r->nameId = -1; }},
      {"a reserved word set", [](JsCdEntDispAt* r) { r->reserved[3] = 5; }},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, as each must log exactly one error.
    TearDown();
    SetUp();
    JsCdEntDispAt r = good;
    c.spoil(&r);
    EXPECT_EQ(feature_store_test::LoadRaw(doc, bin, kCdEntDispAtClass, &r, sizeof(r)), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
  }
  TearDown();
  SetUp();
  // The unspoiled record loads, which shows that the refusals came from the spoiled fields.
  EXPECT_EQ(feature_store_test::LoadRaw(doc, bin, kCdEntDispAtClass, &good, sizeof(good)), 0);
}

TEST_F(EntDispAt, RefusedAndFailedMakersLeaveNothing) {
  const int data = Data({Entity(1)});
  const int before = Live();
  int at = 5;
  EXPECT_EQ(CdEntDispAtCreate(99, kList, 0, 0, &at), 1);
  EXPECT_EQ(at, -1);
  EXPECT_EQ(CdEntDispAtCreate(data, -1, 0, 0, &at), 1);
  EXPECT_EQ(CdEntDispAtCreate(data, kList, -1, 0, &at), 1);
  EXPECT_EQ(CdEntDispAtCreate(data, kList, 0, 0, nullptr), 1);
  // The count includes the input object and its entity: a refused maker leaves what the caller
  // passed in.
  EXPECT_EQ(Live(), before);
  bool failed = false;
  for (long n = 1; n < 60; ++n) {
    JkMemTestFailAt(n);
    at = 5;
    const int st = CdEntDispAtCreate(data, kList, 0, 0, &at);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(at, -1) << n;
    // Counted after each failed round, so an object left by any one of them shows at once.
    EXPECT_EQ(Live(), before) << n;
  }
  EXPECT_TRUE(failed);
  // The round that got through left the loop before its count was checked; it added the attribute
  // and nothing else.
  EXPECT_EQ(Live(), before + 1);
}
