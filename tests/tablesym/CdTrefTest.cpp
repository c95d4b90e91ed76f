// The table reference object (class 150): names and numbers, balloons,
// variables, the stored form and its upgrade, and the references of a
// table by group.
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "TableFixture.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"
#include "tablesym/CdTref.h"

namespace {

// Drives table reference objects through creation, field access, balloons, upgrade on load and
// dump, then checks the stored record itself. Ref creates a reference through CdTrefCreate and
// TableOf ties references to a table through CdTableAddTo, while Rf reaches into the record to
// plant or check a state. The class must be set up before the first reference is created, which is
// why SetUp does it right after the base fixture.
class TrefTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CdClass150Setup();
  }
  // The number stays 0 whatever the name says, so a test that needs one sets it itself. Balloons
  // must be -1 for none, since the zero fill would read as object index 0.
  JsObjHandle Ref(const char* name, int group = 0, uint8_t head = 0) {
    JsCdTref t{};
    std::strncpy(t.name, name, sizeof t.name - 1);
    t.group = group;
    t.head = head;
    t.balloons = -1;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrefCreate(&t, &h), 0);
    return h;
  }
  // Gives the stored record itself, not a copy: a write through it skips the class's own methods,
  // such as the deletion of a replaced dependent object.
  JsCdTrefRec* Rf(JsObjHandle h) { return Rec<JsCdTrefRec>(h.idx); }
  // Returns the method's status, which is 0 also for an object that the reference ignores.
  int AddBalloon(JsObjHandle ref, int dim) {
    JsObjHandle d{dim, nullptr, 0};
    return Send(ref.idx, kOmMethodAddTo, &d, nullptr);
  }
  // A table whose references group holds the given members in order.
  JsObjHandle TableOf(const std::vector<int>& members) {
    JsObjHandle t = Make(Bare(kCdTableBom, 1, 1));
    for (int m : members) {
      JsObjHandle mh{m, nullptr, 0};
      JsObjMsg msg;
      JsObjMsgInit(&msg, kOmMethodAddTo);
      // The message carries only the address of mh, so the handle has to outlive the call.
      msg.arg1 = reinterpret_cast<uintptr_t>(&mh);
      EXPECT_EQ(CdTableAddTo(&t, &msg), 0);
    }
    return t;
  }
  std::vector<std::string> Names(const JsCdTref* refs, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(refs[i].name);
    return v;
  }
};

TEST_F(TrefTest, ANewReferenceStoresItsRecord) {
  JsCdTref t{};
  std::strcpy(t.name, "4");
  t.pos[2] = 7.5;
  t.number = 4;
  t.byte117 = 9;
  t.uid[1] = 33;
  t.index = 999;  // not stored
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdTrefCreate(&t, &h), 0);
  const JsOmObj* head = Head(h.idx);
  EXPECT_EQ(head->classId, kCdClsTref);
  EXPECT_EQ(head->revision, 3);
  EXPECT_EQ(head->size, 136);
  EXPECT_EQ(Rf(h)->depend, -1);
  EXPECT_EQ(Rf(h)->flags, 0);
  EXPECT_EQ(Rf(h)->byte117, 9);
  JsCdTref back{};
  // Planted so that the 0 expected below shows that the inquiry writes this field too.
  back.byte127 = 5;
  ASSERT_EQ(CdTrefInq(&h, &back), 0);
  EXPECT_STREQ(back.name, "4");
  EXPECT_EQ(back.index, h.idx);
  EXPECT_EQ(back.pos[2], 7.5);
  EXPECT_EQ(back.uid[1], 33);
  EXPECT_EQ(back.byte127, 0);
  // Set writes all but the own index, byte 117 and the flags.
  back.byte117 = 1;
  back.number = 8;
  // Planted after the record was read into back, so the 1 that survives the Set shows that the
  // flags are left alone.
  Rf(h)->flags = 1;
  ASSERT_EQ(CdTrefSet(&h, &back), 0);
  EXPECT_EQ(Rf(h)->number, 8);
  EXPECT_EQ(Rf(h)->byte117, 9);
  EXPECT_EQ(Rf(h)->flags, 1);
}

TEST_F(TrefTest, NamesAndNumbers) {
  JsObjHandle h = Ref("");
  ASSERT_EQ(CdTrefSetName(&h, "12"), 0);
  EXPECT_EQ(Rf(h)->number, 12);
  ASSERT_EQ(CdTrefSetName(&h, "A3"), 0);  // not a number: the number stays
  EXPECT_EQ(Rf(h)->number, 12);
  EXPECT_STREQ(Rf(h)->name, "A3");
  for (int k = 3; k < 32; ++k) EXPECT_EQ(Rf(h)->name[k], 0) << k;  // zero past the text
  ASSERT_EQ(CdTrefSetName(&h, "12abc"), 0);                        // read as 12
  EXPECT_EQ(Rf(h)->number, 12);
  // The name field has 32 bytes: of 40 characters 31 are kept, and the last byte ends the text.
  const std::string longName(40, 'x');
  ASSERT_EQ(CdTrefSetName(&h, longName.c_str()), 0);
  EXPECT_EQ(std::string(Rf(h)->name), std::string(31, 'x'));
  char name[32];
  ASSERT_EQ(CdTrefGetName(&h, name), 0);
  EXPECT_EQ(std::string(name), std::string(31, 'x'));

  JsObjHandle seven = Ref("7");
  int id = -1;
  ASSERT_EQ(CdTrefGetID(&seven, &id), 0);  // number 0: the name's
  EXPECT_EQ(id, 7);
  // Writes name and number together, so the ID read next is 15 and no longer depends on parsing
  // the name.
  ASSERT_EQ(CdTrefSetNameID(&seven, 15), 0);
  EXPECT_STREQ(Rf(seven)->name, "15");
  ASSERT_EQ(CdTrefGetID(&seven, &id), 0);
  EXPECT_EQ(id, 15);
  JsCdTref t{};
  // Works on a plain struct without an object and returns the length of the written name, 4 for
  // "-205", not a status.
  EXPECT_EQ(CdTblRefSetNameID(&t, -205), 4);
  EXPECT_STREQ(t.name, "-205");
  EXPECT_EQ(t.number, -205);
  JsObjHandle dim{Dimension(65, false), nullptr, 0};
  // The 9 shows that a failing call still resets the output to 0.
  id = 9;
  EXPECT_EQ(CdTrefGetID(&dim, &id), 1);
  EXPECT_EQ(id, 0);
}

TEST_F(TrefTest, BalloonsBecomeAListWhenASecondComes) {
  JsObjHandle h = Ref("1");
  const int b1 = Dimension(65, false), b2 = Dimension(65, false);
  // A single balloon is stored as its own index, without a list object. Once b2 is added, the same
  // field holds the index of a list with b1 and b2.
  Rf(h)->balloons = b1;
  int count = -1;
  int* arr = nullptr;
  // The result is a yes or no, not a status. The array is allocated for the caller, who frees it.
  EXPECT_EQ(CdTrefHasBln(&h, &count, &arr), 1);
  EXPECT_EQ(count, 1);
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(arr[0], b1);
  JkMemFree(&arr);
  ASSERT_EQ(AddBalloon(h, b2), 0);
  const int list = Rf(h)->balloons;
  EXPECT_EQ(Entries(list), (std::vector<int>{b1, b2}));
  const uint8_t raw[8] = {};
  ASSERT_EQ(AddBalloon(h, AddRaw(kCdClsFeature, raw, 8)), 0);  // not a dimension: ignored
  EXPECT_EQ(Entries(list).size(), 2u);
  ASSERT_EQ(CdTrefHasBln(&h, &count, nullptr), 1);
  EXPECT_EQ(count, 2);
  // Removing from a list takes out only the named balloon; the list object stays, even with one
  // entry left.
  ASSERT_EQ(CdTrefRemoveBln(&h, b1), 0);
  EXPECT_EQ(Entries(list), (std::vector<int>{b2}));

  JsObjHandle single = Ref("2");
  Rf(single)->balloons = b1;
  ASSERT_EQ(CdTrefRemoveBln(&single, b2), 0);  // a single balloon is cleared whatever is named
  EXPECT_EQ(Rf(single)->balloons, -1);
  EXPECT_EQ(CdTrefHasBln(&single, &count, &arr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  JsObjHandle other{b1, nullptr, 0};
  EXPECT_EQ(CdTrefHasBln(&other, &count, &arr), 0);  // failures answer 0
}

TEST_F(TrefTest, VariablesReadAndWriteTheirFields) {
  JsObjHandle h = Ref("3");
  int32_t word = 44;
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarComp, &word), 0);
  EXPECT_EQ(Rf(h)->comp, 44);
  int32_t got = 0;
  ASSERT_EQ(CdObjVarGet(&h, kCdTrefVarComp, &got), 0);
  EXPECT_EQ(got, 44);
  uint8_t on = 1;
  // The variable is passed as a byte but stored as a bit of the flags.
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarFlagged, &on), 0);
  EXPECT_EQ(Rf(h)->flags, kCdTrefFlagged);
  const double pos[3] = {1, 2, 3};
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarPos, pos), 0);
  EXPECT_EQ(Rf(h)->pos[1], 2.0);
  // The dependent object: the old one goes; the same one stays.
  const uint8_t raw[8] = {};
  const int dep = AddRaw(kCdClsFeature, raw, 8);
  int32_t d = dep;
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarDepend, &d), 0);
  EXPECT_EQ(Rf(h)->depend, dep);
  // Setting the index already held must not delete the object, or the reference would point at a
  // dead one.
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarDepend, &d), 0);
  EXPECT_TRUE(Alive(dep));
  const int next = AddRaw(kCdClsFeature, raw, 8);
  d = next;
  ASSERT_EQ(CdObjVarSet(&h, kCdTrefVarDepend, &d), 0);
  EXPECT_FALSE(Alive(dep));
  EXPECT_EQ(Rf(h)->depend, next);
  // A read is asked for by the negated variable number. For a variable it cannot read the method
  // still returns 0 and sets the code to 0, so the status alone does not tell whether a value came
  // back.
  int32_t code = -400;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, &code, &got), 0);
  EXPECT_EQ(code, 0);
  code = -kCdTrefVarLink1;  // set only
  ASSERT_EQ(Send(h.idx, kOmMethodVar, &code, &got), 0);
  EXPECT_EQ(code, 0);
  // A flagged reference is reported by its bill of materials.
  JsObjHandle t = TableOf({h.idx, Ref("4").idx});
  T(t)->fmt27 = 2;
  T(t)->rows = 0;
  T(t)->cols = 0;
  ASSERT_EQ(CdTableGet(2, &t, &tbl), 0);
  ASSERT_NE(tbl.flagged, nullptr);
  ASSERT_EQ(tbl.flagged->count, 1);
  EXPECT_EQ(static_cast<int*>(tbl.flagged->data)[0], h.idx);
}

TEST_F(TrefTest, TheReferencesOfATableComeByGroup) {
  // Only the low byte of the group counts in matching: 0x101 belongs to head group 1 just as 1
  // does.
  const JsObjHandle h1 = Ref("H1", 1, 1), o2 = Ref("o2", 2), h2 = Ref("H2", 2, 1), o1a = Ref("o1a", 1),
                    o1b = Ref("o1b", 0x101);
  JsObjHandle t = TableOf({h1.idx, o2.idx, h2.idx, o1a.idx, o1b.idx});
  int heads = -1, others = -1;
  JsCdTref* refs = nullptr;
  ASSERT_EQ(CdTableGtTrfDat(&t, &heads, &others, &refs), 0);
  EXPECT_EQ(heads, 2);
  ASSERT_EQ(others, 3);
  // Heads are counted but not returned. The others follow the order of their heads, and table
  // order within a group, so o2 comes last although it stands before o1a and o1b in the table.
  EXPECT_EQ(Names(refs, 3), (std::vector<std::string>{"o1a", "o1b", "o2"}));
  JkMemFree(&refs);

  // Heads sharing a low byte, a reference in no head's group: one entry per
  // other, the unmatched last.
  const JsObjHandle h3 = Ref("H3", 0x201, 1), stray = Ref("stray", 9);
  // Groups 1 and 0x201 share the low byte 1, so o1a matches both heads yet is listed once. The
  // stray of group 9 matches none and moves behind o1a.
  JsObjHandle t2 = TableOf({h1.idx, h3.idx, stray.idx, o1a.idx});
  ASSERT_EQ(CdTableGtTrfDat(&t2, &heads, &others, &refs), 0);
  EXPECT_EQ(heads, 2);
  ASSERT_EQ(others, 2);
  EXPECT_EQ(Names(refs, 2), (std::vector<std::string>{"o1a", "stray"}));
  JkMemFree(&refs);

  // A group of 3D lines: nothing.
  const uint8_t raw[8] = {};
  JsObjHandle lines = TableOf({AddRaw(kCdClsLine3, raw, 8)});
  ASSERT_EQ(CdTableGtTrfDat(&lines, &heads, &others, &refs), 0);
  EXPECT_EQ(heads, 0);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(refs, nullptr);
}

TEST_F(TrefTest, AFailedReadFreesTheArray) {
  JsObjHandle t = TableOf({Ref("H", 1, 1).idx, Ref("a", 1).idx, Ref("b", 1).idx});
  bool failed = false;
  // Fails the first allocation, then the second and so on, until the call needs fewer than n and
  // succeeds. The bound of 60 keeps the loop finite.
  for (long n = 1; n < 60; ++n) {
    int heads = -1, others = -1;
    JsCdTref* refs = nullptr;
    JkMemTestFailAt(n);
    const int st = CdTableGtTrfDat(&t, &heads, &others, &refs);
    // Switched off before the checks, so that no later allocation fails by accident.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(others, 2);
      JkMemFree(&refs);
      break;
    }
    failed = true;
    EXPECT_EQ(refs, nullptr) << n;
    EXPECT_EQ(heads, 0) << n;
  }
  // Shows that at least one injected failure really reached the call.
  EXPECT_TRUE(failed);
  JsObjHandle ref = Ref("x");
  int heads = 0, others = 0;
  JsCdTref* refs = nullptr;
  EXPECT_EQ(CdTableGtTrfDat(&ref, &heads, &others, &refs), 1);  // not a table
}

TEST_F(TrefTest, OlderRecordsAreUpgradedOnLoad) {
  JsCdTrefRec old{};
  std::strcpy(old.name, "5");
  old.number = 5;
  old.grpHlId = 77;
  old.depend = 88;
  old.byte118 = 6;
  old.head = 1;
  // Both records hold the same first 120 bytes and differ only in revision, so any difference
  // after loading comes from the upgrade. Revision 3 adds 16 bytes, for 136.
  const int rev1 = AddRaw(kCdClsTref, &old, 120, 1);
  const int rev2 = AddRaw(kCdClsTref, &old, 120, 2);
  EXPECT_EQ(StoredSize(rev1), 120);
  EXPECT_EQ(StoredSize(rev2), 120);
  JsObjBin* loaded = Reloaded("tref.bin");
  ASSERT_NE(loaded, nullptr);
  for (int idx : {rev1, rev2}) {
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(loaded, idx, &h), 0);
    EXPECT_EQ(h.obj->revision, 3);
    ASSERT_EQ(h.obj->size, 136);
    const auto* r = static_cast<const JsCdTrefRec*>(h.obj->record);
    EXPECT_EQ(r->number, 5);
    EXPECT_EQ(r->head, 1);
    const bool cleared = idx == rev1;  // below revision 2
    // Revision 1 loses 77, 88 and 6 to zeros, while revision 2 keeps them; number and head survive
    // in both.
    EXPECT_EQ(r->grpHlId, cleared ? 0 : 77);
    EXPECT_EQ(r->depend, cleared ? 0 : 88);
    EXPECT_EQ(r->byte118, cleared ? 0 : 6);
    EXPECT_EQ(r->word128, 0);
  }
  // Closed only after the last read, as the handles above point into this bin.
  OmBinClose(&loaded);
  JsObjHandle now = Ref("6");
  EXPECT_EQ(StoredSize(now.idx), 136);
}

TEST_F(TrefTest, TheDumpShowsTheFields) {
  JsObjHandle h = Ref("21");
  Rf(h)->number = 21;
  Rf(h)->group = 3;
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, h.idx));
  ASSERT_EQ(lines.size(), 15u);  // the class, fourteen fields (the label: none), the end of line
  auto endsWith = [](const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a line shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(lines[0], "(" + std::to_string(h.idx) + ")")) << lines[0];
  EXPECT_TRUE(endsWith(lines[1], ": 21")) << lines[1];    // the name
  EXPECT_TRUE(endsWith(lines[8], "= -1")) << lines[8];    // the balloons
  EXPECT_TRUE(endsWith(lines[10], ": 21")) << lines[10];  // the number
  EXPECT_TRUE(endsWith(lines[11], ": 3")) << lines[11];   // the group
  EXPECT_EQ(lines[14], "");
}

}  // namespace
