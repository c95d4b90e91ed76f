// Animations with their keys, parameters and values: the sorted key group,
// key searches, capturing and reading values, deleting keys, members by
// class, default names, object variables and the change mark.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "annot/CdDim.h"
#include "assembly/CdAnim.h"
#include "assembly/CdAnimParam.h"
#include "assembly/CdCompLink.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "dimeval/DimenInit.h"
#include "disp/DispPubVars.h"
#include "display/CdLite.h"
#include "ds/DsSystem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickRec.h"
#include "settings/CdUnit.h"
#include "settings/DbObjNames.h"

namespace {

constexpr int kAnimated = 484;  // an object whose variable 72 is a double and 195 a byte
constexpr int kForeign = 485;   // a class no animation group takes

// Object() passes these bytes to OmDocObjAdd, and AnimatedVar and Var72 cast the stored record
// back to this type, so the three have to agree on the layout.
struct Animated {
  double number;
  uint8_t byte;
};

// The sign of the code gives the direction: -72 copies the double out to arg2, 72 copies it in
// from arg2. A code without a case is set to 0 while the status stays 0, so the sender has to look
// at the code to learn that nothing was done. A write of 195 ends there too; the byte is given its
// value through the record in Object().
int AnimatedVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* r = static_cast<Animated*>(h->obj->record);
  switch (*code) {
    case -72: *reinterpret_cast<double*>(msg->arg2) = r->number; return 0;
    case 72: r->number = *reinterpret_cast<const double*>(msg->arg2); return 0;
    case -195: *reinterpret_cast<uint8_t*>(msg->arg2) = r->byte; return 0;
    default: *code = 0; return 0;
  }
}

class Anims : public ::testing::Test {
 protected:
  // The class setups and the variable method of kAnimated come before the first object, because
  // CdAnimCreate and the later messages depend on them. JgOm has to name the new document by then,
  // since the create calls take no document argument.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdAnimClassSetup();
    CdAnimParamClassSetup();
    CdAnimKeyClassSetup();
    CdAnimValueClassSetup();
    OmMethodSet(kAnimated, kOmMethodVar, AnimatedVar);
    // The insertion mode is a global that one case changes, so its value is kept for TearDown.
    savedInsert = JgCdInsertMode;
    JsObjHandle a{-1, nullptr, 0};
    ASSERT_EQ(CdAnimCreate("Walk", 0, 0, 5, &a), 0);
    anim = a;
    // Cases count log entries, so whatever the start-up logged is dropped here.
    JkErrTestClear();
  }
  // The global pointer is cleared before the document it names is freed, so it does not dangle
  // between cases.
  void TearDown() override {
    JgCdInsertMode = savedInsert;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Refreshes a copy of the handle on each call and gives the live record, or null when the handle
  // can't be resolved. Cases call it again after adding objects instead of keeping the pointer, as
  // a record may move.
  JsCdAnimRec* Rec() {
    JsObjHandle h = anim;
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdAnimRec*>(h.obj->record) : nullptr;
  }
  // Sends the add message to the animation with the member's handle in arg1 and returns the status
  // unchecked, so that cases can also test a refusal: 0 is taken, 1 is refused.
  int AddTo(int member) {
    JsObjHandle m{member, nullptr, 0};
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodAddTo);
    msg.arg1 = reinterpret_cast<uintptr_t>(&m);
    return OmDocObjMsg(doc, bin, &anim, &msg);
  }
  // Creates the key first and then adds it as a member; creation alone does not put it in the
  // animation's key group. The result is the key's object index, not its place in the group.
  int Key(double t) {
    JsObjHandle k{-1, nullptr, 0};
    EXPECT_EQ(CdAnimKeyCreate(t, &k), 0);
    EXPECT_EQ(AddTo(k.idx), 0);
    return k.idx;
  }
  int Object(double number, uint8_t byte = 0) {
    Animated r{number, byte};
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kAnimated, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Makes a parameter that drives one variable of one object and adds it to the animation; it
  // holds no values until CdAnimParamSetKeyVal captures one.
  int Param(int variable, int object) {
    JsObjHandle p{-1, nullptr, 0};
    EXPECT_EQ(CdAnimParamCreate(variable, object, &p), 0);
    EXPECT_EQ(AddTo(p.idx), 0);
    return p.idx;
  }
  // Gives the members in group order. A group index below 1, such as the -1 of a record without
  // that group, gives an empty vector, and so does a failing listing. The list comes from
  // OmDocGrpList and is freed here after the copy.
  std::vector<int> Members(int group) {
    std::vector<int> out;
    int count = 0;
    int* list = nullptr;
    if (group >= 1 && OmDocGrpList(doc, bin, group, &count, &list) == 0) out.assign(list, list + count);
    if (list) JkMemFree(&list);
    return out;
  }
  // Reads the record directly and not through the variable message, so a case can check what a
  // setter really stored.
  double Var72(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return static_cast<Animated*>(h.obj->record)->number;
  }
  // The group index of the parameter's values, to be handed to Members().
  int ValuesOf(int param) {
    JsObjHandle h{param, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return static_cast<JsCdAnimParamRec*>(h.obj->record)->values;
  }
  // Sends the negated number, which asks for a read into out. A class that doesn't know the
  // variable zeroes the code and may still answer 0, so a zeroed code is turned into -1 here. T
  // has to match the variable's stored type, since just its address is passed.
  template <class T>
  int GetVar(int number, T* out) {
    int32_t code = -number;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(out);
    const int st = OmDocObjMsg(doc, bin, &anim, &m);
    return code == 0 ? -1 : st;
  }
  // Sends the positive number, which asks for a write from v. The result is the message status
  // alone: 0 when stored, 1 for a variable that can't be set, such as 72 or 37 of an animation.
  template <class T>
  int SetVar(int number, const T& v) {
    int32_t code = number;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(&v);
    return OmDocObjMsg(doc, bin, &anim, &m);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsObjHandle anim{-1, nullptr, 0};
  int savedInsert = 0;
};

}  // namespace

TEST_F(Anims, ANewAnimationHasItsDefaults) {
  // A copy by value, so the checks don't depend on the live record staying where it is.
  const JsCdAnimRec r = *Rec();
  for (int32_t g :
       {r.params, r.keys, r.part, r.assy, r.lights, r.layers, r.wire, r.temp, r.annot, r.dims, r.objIdx, r.views})
    EXPECT_EQ(g, -1);
  // The anchor is a real object from the start, unlike the groups above, where -1 stands for none.
  EXPECT_GE(r.anchor, 1);
  // The 5 is the fourth argument given to CdAnimCreate in SetUp.
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(r.viewSecond[0], 1000.0);
  EXPECT_EQ(r.viewThird[2], 1.0);
  EXPECT_EQ(r.viewScale, 1.0);
  EXPECT_EQ(r.units, JgCdInitUnits);
  EXPECT_STREQ(OmNameGet(&r.name), "Walk");
  JsObjHandle h = anim;
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->revision, kCdAnimRevision);
  EXPECT_EQ(h.obj->size, kCdAnimSize);
}

TEST_F(Anims, KeysAreKeptInTimeOrderAndFoundWithinTheTolerance) {
  // The keys are added as 3, 1, 2, so the sorted list below can't come from the order of adding.
  const int k3 = Key(3.0), k1 = Key(1.0), k2 = Key(2.0);
  EXPECT_EQ(Members(Rec()->keys), (std::vector<int>{k1, k2, k3}));
  struct Case {
    double time;
    int key;
  };
  // A time 1e-13 away from a key still finds it and one 1e-11 away does not, so the tolerance lies
  // between the two. No match gives -1.
  const Case cases[] = {{2.0, k2}, {2.0 + 1e-13, k2}, {2.0 - 1e-13, k2}, {2.0 + 1e-11, -1}, {2.5, -1}, {1.0, k1}};
  for (const Case& c : cases) EXPECT_EQ(CdAnimKeyFromTime(&anim, c.time), c.key) << c.time;
}

TEST_F(Anims, PreviousAndNextKeys) {
  const int k1 = Key(1.0), k2 = Key(2.0), k3 = Key(3.0);
  struct Case {
    double time;
    int prev;
    int next;
  };
  // Both searches are strict: at 2.0, the time of k2 itself, they give k1 and k3 and not k2.
  // Before the first key or after the last one the missing side is -1, as at 0.5 and 9.0.
  const Case cases[] = {{2.5, k2, k3}, {1.0, -1, k2}, {3.0, k2, -1}, {0.5, -1, k1}, {9.0, k3, -1}, {2.0, k1, k3}};
  for (const Case& c : cases) {
    EXPECT_EQ(CdAnimPrvKey(anim.idx, c.time), c.prev) << c.time;
    EXPECT_EQ(CdAnimNxtKey(anim.idx, c.time), c.next) << c.time;
  }
  EXPECT_EQ(CdAnimPrvKey(k1, 2.0), -1) << "not an animation";
}

TEST_F(Anims, TheLengthIsTheLastKeysTime) {
  // Starts at a value that is not the answer, so the 0.0 below must have been written by the read.
  double length = 7.0;
  ASSERT_EQ(GetVar(72, &length), 0);
  EXPECT_EQ(length, 0.0);
  // The later time is added first; the length follows the greatest time, 4.0, and not the key
  // added last.
  Key(4.0);
  Key(1.5);
  ASSERT_EQ(GetVar(72, &length), 0);
  EXPECT_EQ(length, 4.0);
  EXPECT_EQ(SetVar(72, 1.0), 1) << "read only";
}

TEST_F(Anims, MembersGoToTheGroupOfTheirClassAndOthersAreRefused) {
  // An object of a class that has no group of its own in the animation; its content doesn't
  // matter.
  Animated r{0, 0};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kForeign, 0));
  int foreign = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &foreign), 0);
  JkErrTestClear();
  EXPECT_EQ(AddTo(foreign), 1);
  int logged = 0;
  // Counts just the entries with the add-item number, so other messages logged on the way do not
  // disturb the check.
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.number == kOmErrAddItem) ++logged;
  }
  EXPECT_EQ(logged, 1);
  // Taken after the refusal: a refused member must not leave an empty group behind in the record.
  const JsCdAnimRec after = *Rec();
  for (int32_t g : {after.params, after.keys, after.assy, after.wire, after.temp, after.annot, after.dims})
    EXPECT_EQ(g, -1);
  const int p = Param(72, Object(1.0));
  EXPECT_EQ(Members(Rec()->params), (std::vector<int>{p}));
  // The object refused above is added again, so the mode alone accounts for the different answer.
  // TearDown puts the mode back.
  JgCdInsertMode = kCdAnimInsTemp;
  EXPECT_EQ(AddTo(foreign), 0) << "in the insertion mode every member goes to the temporary group";
  EXPECT_EQ(Members(Rec()->temp), (std::vector<int>{foreign}));
}

TEST_F(Anims, TheChangeMarkNeverRecordsTheTemporaryGroup) {
  // Just a mark that can be told from -1; no group with this index is needed, as nothing lists it.
  Rec()->temp = 42;
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The position before the touch, so that undoing to it takes back what the touch records.
  const int pos = OmXnOpCnt();
  ASSERT_EQ(CdDocAnimTouch(doc, bin, 1, &anim), 0);
  EXPECT_EQ(Rec()->temp, 42) << "the live record keeps it";
  // Changed after the touch, so undo has to bring back the 0 held in the recorded image. The same
  // undo turns temp from 42 into -1, which shows that the image differs from the live record in
  // that field.
  Rec()->layerId = 9;
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Rec()->layerId, 0);
  EXPECT_EQ(Rec()->temp, -1) << "the recorded image holds no temporary group";
  // Recording ends before the next key is made, so its creation is not part of the undo data.
  doc->undoOn = 0;
  JsObjHandle key{Key(1.0), nullptr, 0};
  // A key is no animation, so both calls answer 1; the third argument decides whether the refusal
  // is also logged.
  EXPECT_EQ(CdDocAnimTouch(doc, bin, 0, &key), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 0) << "report 0: silent";
  EXPECT_EQ(CdDocAnimTouch(doc, bin, 1, &key), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(Anims, CapturingTwiceAtOneKeyReusesTheValue) {
  const int obj = Object(2.5);
  const int p = Param(72, obj);
  const int k = Key(1.0);
  ASSERT_EQ(CdAnimParamSetKeyVal(p, k), 0);
  // The value objects after the first capture, kept so that the second capture can be compared by
  // object index and not just by count.
  const std::vector<int> first = Members(ValuesOf(p));
  ASSERT_EQ(first.size(), 1u);
  JsObjHandle o{obj, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&o), 0);
  // Changes the driven object behind the parameter's back. The next capture must overwrite the
  // existing value, 2.5 becoming 4.0, and not add a second one for the same key.
  static_cast<Animated*>(o.obj->record)->number = 4.0;
  ASSERT_EQ(CdAnimParamSetKeyVal(p, k), 0);
  EXPECT_EQ(Members(ValuesOf(p)), first);
  double v = 0.0;
  ASSERT_EQ(CdAnimParamInqValue(p, k, &v), 0);
  EXPECT_EQ(v, 4.0);
  EXPECT_EQ(CdAnimParamSetKeyVal(k, k), -1) << "not a parameter";
}

TEST_F(Anims, KeyMinusOneReadsTheLiveValue) {
  const int obj = Object(6.5);
  const int p = Param(72, obj);
  const int k = Key(1.0);
  double v = 0.0;
  // With key -1 the answer comes from the driven object itself, so it works before anything has
  // been captured.
  ASSERT_EQ(CdAnimParamInqValue(p, -1, &v), 0);
  EXPECT_EQ(v, 6.5);
  // The two failures differ: 1 means a parameter with no value at that key, -1 means that the
  // first argument is no parameter.
  EXPECT_EQ(CdAnimParamInqValue(p, k, &v), 1) << "nothing captured at the key";
  EXPECT_EQ(CdAnimParamInqValue(k, -1, &v), -1);
  const double applied = 8.0;
  // Setting a parameter's value writes to the driven object, which Var72 then reads straight from
  // its record.
  ASSERT_EQ(CdAnimParamSetVal(p, &applied), 0);
  EXPECT_EQ(Var72(obj), 8.0);
}

TEST_F(Anims, ValuesIgnoreVariablesTheyDoNotHold) {
  JsObjHandle v{-1, nullptr, 0};
  ASSERT_EQ(CdAnimValueCreate(72, 3, &v), 0);
  // Numbers the value has no place for are passed over with status 0 and leave the buffer as it
  // was. A caller therefore can't tell from the status that nothing was copied.
  for (int variable : {73, 250, 0, 6, 197}) {
    double buf = 1.25;
    EXPECT_EQ(CdAnimValueGetVal(v.idx, variable, &buf), 0) << variable;
    EXPECT_EQ(buf, 1.25) << variable;
    EXPECT_EQ(CdAnimValueSetVal(v.idx, variable, &buf), 0) << variable;
  }
  // Variable 196 is ten doubles, three vectors of three and then the scale. The fourth number, 4,
  // opens the second vector and the tenth, 10, is the scale.
  const double view[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(CdAnimValueSetVal(v.idx, 196, view), 0);
  double back[10] = {};
  ASSERT_EQ(CdAnimValueGetVal(v.idx, 196, back), 0);
  EXPECT_EQ(std::vector<double>(back, back + 10), std::vector<double>(view, view + 10));
  ASSERT_EQ(OmUpdHandle(&v), 0);
  const auto* r = static_cast<JsCdAnimValueRec*>(v.obj->record);
  EXPECT_EQ(r->view[3], 4.0) << "the second vector at 176";
  EXPECT_EQ(r->viewScale, 10.0);
  const uint8_t byte = 7;
  ASSERT_EQ(CdAnimValueSetVal(v.idx, 195, &byte), 0);
  EXPECT_EQ(r->byteVal, 7);
}

TEST_F(Anims, DeletingAKeyDropsItsValuesFromEveryParameter) {
  // One parameter drives a double and the other a byte, so deletion is tested with both kinds of
  // value.
  const int p1 = Param(72, Object(1.0)), p2 = Param(195, Object(2.0, 3));
  const int k1 = Key(1.0), k2 = Key(2.0);
  for (int p : {p1, p2})
    for (int k : {k1, k2}) ASSERT_EQ(CdAnimParamSetKeyVal(p, k), 0);
  // Besides leaving the key group, the key has to be followed into the value group of each
  // parameter; otherwise values would remain that name a deleted key.
  ASSERT_EQ(CdAnimDelKey(&anim, k1), 0);
  EXPECT_EQ(Members(Rec()->keys), (std::vector<int>{k2}));
  for (int p : {p1, p2}) {
    JsObjHandle ph{p, nullptr, 0};
    // The value for k1 is gone while the one for k2 is still found, so the deletion picks by key
    // and doesn't empty the group.
    EXPECT_EQ(CdAnimParamFindValue(&ph, k1), -1);
    EXPECT_GE(CdAnimParamFindValue(&ph, k2), 1);
    int count = 0;
    int* list = nullptr;
    ASSERT_EQ(CdAnimParamInqKeys(&anim, &ph, &count, &list), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0], k2);
    // The list belongs to the caller, who frees it after use.
    JkMemFree(&list);
  }
  // A parameter for variable 195 exists, but the object made here is new, so the search must
  // compare the object as well as the variable.
  EXPECT_EQ(CdAnimFindParam(&anim, 195, Object(0.0)), -1);
  int count = 0;
  int* list = nullptr;
  ASSERT_EQ(CdAnimInqParam(&anim, &count, &list), 0);
  EXPECT_EQ(std::vector<int>(list, list + count), (std::vector<int>{p1, p2}));
  JkMemFree(&list);
  ASSERT_EQ(CdAnimDelParam(&anim, p1), 0);
  EXPECT_EQ(Members(Rec()->params), (std::vector<int>{p2}));
}

TEST_F(Anims, ParameterInquiriesAndDistances) {
  const int obj = Object(1.0);
  const int p = Param(72, obj);
  int variable = 0, object = 0;
  ASSERT_EQ(CdAnimParamInqType(p, &variable), 0);
  ASSERT_EQ(CdAnimParamInqObj(p, &object), 0);
  EXPECT_EQ(variable, 72);
  EXPECT_EQ(object, obj);
  // For an object that is no parameter these inquiries answer 1 and set the output to -1, so the
  // 72 read before does not linger. CdAnimParamSetKeyVal answers -1 in the same situation.
  EXPECT_EQ(CdAnimParamInqType(obj, &variable), 1);
  EXPECT_EQ(variable, -1);
  EXPECT_EQ(CdAnimParamInqObj(obj, &object), 1);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(CdAnimParamIsDist(p), 1) << "variable 72 of an object that is no dimension";
  EXPECT_EQ(CdAnimParamIsDist(Param(195, obj)), 0);
  // By now a second parameter drives variable 195 of the same object, so finding p needs the
  // variable to match too.
  EXPECT_EQ(CdAnimFindParam(&anim, 72, obj), p);
}

TEST_F(Anims, NameKindsOutsideTheTableAreRefused) {
  // Two kinds above the table and one below it; the index has to be checked at both ends before
  // the table is read.
  for (int kind : {300, 1000, -1}) {
    char name[32] = "untouched";
    // Cleared for each kind, so the count of 1 below belongs to this call.
    JkErrTestClear();
    EXPECT_EQ(CdAnimObjName(&anim, kind, name), 1) << kind;
    EXPECT_EQ(DbLoggedCount(kCdAnimErrKind), 1) << kind;
    EXPECT_STREQ(name, "untouched");
  }
}

TEST_F(Anims, ObjectVariables) {
  const double view[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 2};
  ASSERT_EQ(SetVar(196, view), 0);
  double back[10] = {};
  ASSERT_EQ(GetVar(196, &back), 0);
  EXPECT_EQ(std::vector<double>(back, back + 10), std::vector<double>(view, view + 10));
  // The fourth number of variable 196, here 3, opens the second vector. The record's order differs
  // from the variable's, so the two can't be copied as one block.
  EXPECT_EQ(Rec()->viewSecond[0], 3.0) << "the second vector is stored first";
  // Starts at 9 so that the 0 must come from the read.
  uint8_t active = 9;
  ASSERT_EQ(GetVar(37, &active), 0);
  EXPECT_EQ(active, 0);
  // Variable 37 can be read but not set; the active mark changes through the kOmMethodActive
  // message.
  EXPECT_EQ(SetVar(37, uint8_t{1}), 1);
  ASSERT_EQ(SetVar(201, int32_t{12}), 0);
  int32_t idx = 0;
  ASSERT_EQ(GetVar(201, &idx), 0);
  EXPECT_EQ(idx, 12);
  int32_t other = 0;
  EXPECT_EQ(GetVar(999, &other), -1) << "not handled";
}

TEST_F(Anims, TheActiveLayer) {
  char name[32] = "Layer A";
  uint8_t id = 4;
  // The second argument gives the direction: 1 stores the name and id in the animation, 0 copies
  // them out.
  ASSERT_EQ(CdAnimActLyr(&anim, 1, name, &id), 0);
  char out[32] = {};
  uint8_t outId = 0;
  ASSERT_EQ(CdAnimActLyr(&anim, 0, out, &outId), 0);
  EXPECT_STREQ(out, "Layer A");
  EXPECT_EQ(outId, 4);
  // A handle of another class is refused, here a key of the same animation.
  JsObjHandle key{Key(1.0), nullptr, 0};
  EXPECT_EQ(CdAnimActLyr(&key, 0, out, &outId), 1);
}

TEST_F(Anims, ADumpShowsALayerNameThatFillsItsFieldWithoutReadingPastIt) {
  // A record loaded from a damaged file may fill the active layer's name to
  // the last byte with no NUL after it: the dump shows the 32 bytes and
  // stops there, before the uid that follows the field.
  Rec()->layerId = 3;
  std::memset(Rec()->layerName, 'l', sizeof Rec()->layerName);
  // Each byte of the uid is 0x41, the letter A, so reading beyond the name would show up as extra
  // letters in the dumped line.
  Rec()->uid = JsUid{0x41414141, 0x41414141, 0x41414141};
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, anim.idx, bin));
  ASSERT_EQ(lines.size(), 20u);
  // Its label is the message file's (empty while the file is not loaded).
  EXPECT_EQ(lines[18],
            std::string(JkMsg(JkDbMsgID(), 237)) + " = " + std::string(sizeof Rec()->layerName, 'l') + " (3)");
}

TEST_F(Anims, ADefaultNameTakesTheKindsBaseAndTheFirstFreeNumber) {
  // The table of base names is shared by the whole process, so the entry is saved before it is
  // changed.
  char saved[32];
  std::memcpy(saved, JgCdObjName[7], sizeof(saved));
  std::snprintf(JgCdObjName[7], sizeof(JgCdObjName[7]), "%s", "Light");
  char name[32] = {};
  const int st = CdAnimObjName(&anim, 7, name);
  // Put back before the first ASSERT, which would leave the function on failure and let the
  // changed name reach later cases.
  std::memcpy(JgCdObjName[7], saved, sizeof(saved));
  ASSERT_EQ(st, 0);
  EXPECT_STREQ(name, "Light1");
}

TEST_F(Anims, EveryNameInUseUpToTheLastNumberIsAFailure) {
  char saved[32];
  std::memcpy(saved, JgCdObjName[8], sizeof(saved));
  // A base no name may start with: every name formed counts as taken.
  std::snprintf(JgCdObjName[8], sizeof(JgCdObjName[8]), "%s", "*x");
  char name[32] = {};
  // The numbers are tried in turn after the base, and each one counts as taken, so the search runs
  // to its end and answers 1. The buffer still holds the last name tried, so a caller has to go by
  // the status and not by the buffer.
  const int st = CdAnimObjName(&anim, 8, name);
  std::memcpy(JgCdObjName[8], saved, sizeof(saved));
  EXPECT_EQ(st, 1);
  EXPECT_STREQ(name, "*x9998") << "the last name formed";
}

TEST_F(Anims, OlderRevisionsMoveTheirFields) {
  // A record with the layout of revision 0, filled by byte offset because the current struct
  // doesn't fit it. Fields from 68 on move up by 4, those from 88 on by 8. The layer name moves by
  // 9, from 179 to 188, because a new byte sits at 187; the uid words move by 8 again.
  std::vector<uint8_t> old(kCdAnimSizeRev0, 0);
  // Copies the bytes instead of writing through a cast pointer, so alignment and aliasing don't
  // matter.
  auto put = [&](size_t at, int32_t v) { std::memcpy(old.data() + at, &v, 4); };
  put(32, 11);  // parameter group
  put(64, 12);  // anchor
  put(68, 13);  // old 68 -> 72, the dimension group
  put(76, 14);  // old 76 -> 80
  const double d88 = 2.5, v96 = 1000.0, scale = 3.0;
  std::memcpy(old.data() + 88, &d88, 8);
  std::memcpy(old.data() + 96, &v96, 8);     // -> 104, the second vector
  std::memcpy(old.data() + 168, &scale, 8);  // -> 176, the scale
  old[176] = 7;                              // -> 184, units
  old[177] = 1;                              // -> 185, active
  old[178] = 4;                              // -> 186, layer id
  std::memcpy(old.data() + 179, "Top", 4);   // -> 188
  put(212, 21);                              // uid words -> 220
  put(216, 22);
  put(220, 23);     // -> 228
  old[224] = 0x5A;  // background -> 232
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsAnim, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  ASSERT_EQ(CdAnimRevise(0, h.obj), 0);
  // The revised record has another size, so the handle is refreshed before the record is read.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->revision, kCdAnimRevision);
  ASSERT_EQ(h.obj->size, kCdAnimSize);
  const auto* r = static_cast<const JsCdAnimRec*>(h.obj->record);
  EXPECT_EQ(r->params, 11);
  EXPECT_EQ(r->anchor, 12);
  // Revision 0 had no annotation group, so it becomes -1 and not the zero of the old bytes or the
  // 13 that stood at this offset.
  EXPECT_EQ(r->annot, -1);
  EXPECT_EQ(r->dims, 13);
  EXPECT_EQ(r->zero80, 14);
  EXPECT_EQ(*reinterpret_cast<const double*>(r->data96), 2.5);
  EXPECT_EQ(r->viewSecond[0], 1000.0);
  EXPECT_EQ(r->viewScale, 3.0);
  EXPECT_EQ(r->units, 7);
  EXPECT_EQ(r->active, 1);
  EXPECT_EQ(r->layerId, 4);
  // This field is also new since revision 0 and starts at 0.
  EXPECT_EQ(r->assyLights, 0);
  EXPECT_STREQ(r->layerName, "Top");
  EXPECT_EQ(r->uid.id0, 21);
  EXPECT_EQ(r->uid.id1, 22);
  EXPECT_EQ(r->uid.seq, 23);
  EXPECT_EQ(r->bg[0], 0x5A);
  // The last two fields are new against both older revisions and start as -1, meaning none.
  EXPECT_EQ(r->objIdx, -1);
  EXPECT_EQ(r->views, -1);

  std::vector<uint8_t> one(kCdAnimSizeRev1, 0);
  // The index of the object above serves as a mark; the check is that offset 68 is carried over
  // unchanged and not taken for the dimension group, as in revision 0.
  std::memcpy(one.data() + 68, &idx, 4);  // revision 1 keeps the annotation group
  one[187] = 1;
  JsOmAddHead h1 = TestAddHead(one.data(), one.size(), OmClassWord(kCdClsAnim, 1));
  int idx1 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h1, &idx1), 0);
  JsObjHandle g{idx1, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&g), 0);
  ASSERT_EQ(CdAnimRevise(0, g.obj), 0);
  ASSERT_EQ(OmUpdHandle(&g), 0);
  const auto* r1 = static_cast<const JsCdAnimRec*>(g.obj->record);
  EXPECT_EQ(r1->annot, idx);
  EXPECT_EQ(r1->assyLights, 1);
  EXPECT_EQ(r1->objIdx, -1);
  EXPECT_EQ(r1->views, -1);
}

TEST_F(Anims, TheStoredSizeFollowsTheRevision) {
  std::vector<uint8_t> old(kCdAnimSizeRev0, 0);
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsAnim, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  // The first object keeps revision 0, since CdAnimRevise is not called on it; the second is the
  // current one from SetUp. The answer must go by each object's own revision.
  for (const auto& [object, size] : {std::pair{idx, kCdAnimSizeRev0}, std::pair{anim.idx, kCdAnimSize}}) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, object, &m), 0);
    // The size comes back in the message's method field, replacing the method number that was
    // sent.
    EXPECT_EQ(static_cast<int>(m.method), size);
  }
}

TEST_F(Anims, EnteringAndLeavingAsTheEditingTarget) {
  ASSERT_EQ(JkDimenInit(0, 0), 0);
  ASSERT_EQ(CdCfInit(), 0);
  // The document reads its variable blocks from the global document, which
  // the dimension start-up gave its blocks.
  doc->owner = Halvern::Tarvo::Ds::System::instance()->globalDocument();
  Rec()->units = JgCfLin.id;
  CdLiteClassSetup();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Emptied first, so that the light slots checked below can have been filled only during this
  // case.
  std::memset(pv->lights, 0, sizeof pv->lights);
  JsCdLite light{};
  light.type = 2;
  JsObjHandle lh{-1, nullptr, 0};
  ASSERT_EQ(CdLiteAddNew(&light, &lh), 0);
  const int lite = lh.idx;
  ASSERT_EQ(AddTo(lite), 0);
  // The flag is passed by address in arg1: 0 enters the animation, 1 leaves it.
  auto send = [&](int32_t leave) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = reinterpret_cast<uintptr_t>(&leave);
    return OmDocObjMsg(doc, bin, &anim, &m);
  };
  // Results are collected first and checked after the unit and the owner have been put back,
  // because a failing ASSERT would skip that clean-up.
  const int entered = send(0);
  const uint8_t activeIn = Rec()->active;
  const int current = JgCdAnimCur;
  const int left = send(1);
  CdCfSetLin(1);
  // The owner is the global document and not this fixture's, so the link is dropped before
  // TearDown frees doc.
  doc->owner = nullptr;
  ASSERT_EQ(entered, 0);
  EXPECT_EQ(activeIn, 1);
  EXPECT_EQ(current, anim.idx);
  EXPECT_EQ(pv->lights[0].objIdx, lite) << "the animation's one light";
  // The second slot still has the zero from the memset, so exactly one light was entered.
  EXPECT_EQ(pv->lights[1].objIdx, 0);
  ASSERT_EQ(left, 0);
  EXPECT_EQ(Rec()->active, 0);
  EXPECT_EQ(JgCdAnimCur, -1);
}

// ---- drawing, picking and walks ---------------------------------------------

namespace {

constexpr int kLight = 118, kComp = 88, kDim = 77;

// The (object, method) of every message the stand-in members received.
std::vector<std::pair<int, uint32_t>> gGot;
// Answers 0 so that the animation goes on to its next member, which lets gGot show the full order
// of a pass.
int Got(JsObjHandle* h, JsObjMsg* msg) {
  gGot.emplace_back(h->idx, msg->method);
  return 0;
}

class AnimDisp : public Anims {
 protected:
  void SetUp() override {
    Anims::SetUp();
    for (int cls : {kLight, kComp, kDim})
      for (uint32_t m :
           {kOmMethodDisp, kOmMethodDispEdges, kOmMethodUpdName, kOmMethodPick, kOmMethodFindName, kOmMethodVisit})
        OmMethodSet(cls, m, Got);
    gGot.clear();
    light = Member(kLight);
    comp = Member(kComp);
    dim = Member(kDim);
    key = Key(1.0);
    // Cleared again after the members are added, so a case sees just the messages it sends itself.
    gGot.clear();
  }
  void TearDown() override {
    // The current parameter is a global index into this fixture's document, so it is reset before
    // that document is freed.
    JgCdAnimCurParam = -1;
    Anims::TearDown();
  }
  // Makes an object with a zeroed record of 80 bytes and adds it to the animation, which picks the
  // group by its class.
  int Member(int cls) {
    int32_t words[20] = {};
    JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    EXPECT_EQ(AddTo(idx), 0);
    return idx;
  }
  int Send(uint32_t method, void* arg1, uintptr_t arg2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(arg1);
    m.arg2 = arg2;
    return OmDocObjMsg(doc, bin, &anim, &m);
  }
  // A pick record whose tables admit the classes given (traversal and pick).
  JsPickRec* PickRec(std::initializer_list<int> classes) {
    // Both tables are cleared on each call, so classes admitted by an earlier call don't carry
    // over.
    for (uint8_t* t : {trav, pickable}) std::memset(t, 0, 512);
    for (int c : classes) trav[c] = pickable[c] = 1;
    rec = JsPickRec{};
    rec.classTables = tables;
    // The path starts with one entry, so an object sent the record lands at depth 1 and its
    // members at depth 2.
    rec.path.count = 1;
    rec.path.ent[0] = -1;
    rec.ftrDepth = -1;
    // Each call resets and returns the same member, so a pointer from an earlier call sees the new
    // content.
    return &rec;
  }
  // Filters the log by method and keeps its order.
  std::vector<std::pair<int, uint32_t>> Only(uint32_t method) {
    std::vector<std::pair<int, uint32_t>> out;
    for (const auto& g : gGot)
      if (g.second == method) out.push_back(g);
    return out;
  }

  int light = -1, comp = -1, dim = -1, key = -1;
  uint8_t trav[512] = {}, pickable[512] = {};
  uint8_t* tables[3] = {nullptr, trav, pickable};
  JsPickRec rec{};
};

using Got2 = std::vector<std::pair<int, uint32_t>>;

}  // namespace

TEST_F(AnimDisp, OnlyAnActiveAnimationIsDrawn) {
  // An inactive animation answers 0, not an error, and passes nothing on.
  EXPECT_EQ(Send(kOmMethodDisp, nullptr), 0);
  EXPECT_TRUE(gGot.empty());
  Rec()->active = 1;
  EXPECT_EQ(Send(kOmMethodDispEdges, nullptr), 0);
  // The assembly group first, then lights before dimensions; the anchor (a
  // null object) is not drawn.
  EXPECT_EQ(gGot, (Got2{{comp, kOmMethodDispEdges}, {light, kOmMethodDispEdges}, {dim, kOmMethodDispEdges}}));
}

TEST_F(AnimDisp, TheRenamePassGoesOnOnlyWithTheInheritedPass) {
  JsCdCompRename req{};
  EXPECT_EQ(Send(kOmMethodUpdName, &req), 0);
  EXPECT_TRUE(gGot.empty());
  req.passInherited = 1;
  EXPECT_EQ(Send(kOmMethodUpdName, &req), 0);
  EXPECT_EQ(gGot, (Got2{{comp, kOmMethodUpdName}})) << "keys, parameters and the assembly group only";
}

TEST_F(AnimDisp, PickingCountsTheAnimationAndItsKeys) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  // Two different marks, so that swapped counters would show: pickCount[0] goes to depthCnt[0] and
  // pickCount[1] to depthCnt[1], at the depth of the object counted.
  pv->pickCount[0] = 7;
  pv->pickCount[1] = 9;
  JsPickRec* r = PickRec({kCdAnimKeyClass});
  // A value the count can't be mistaken for, so that the 7 below proves a write at depth 2.
  r->depthCnt[0][2] = -5;
  EXPECT_EQ(Send(kOmMethodPick, r), 0);
  EXPECT_EQ(r->path.count, 1) << "the path falls back";
  EXPECT_EQ(r->depthCnt[0][1], 7) << "the animation at depth 1";
  EXPECT_EQ(r->depthCnt[1][1], 9);
  EXPECT_EQ(r->depthCnt[0][2], 7) << "its key at depth 2";
  // The order here is assembly, dimensions, lights, which differs from the drawing order.
  EXPECT_EQ(Only(kOmMethodPick), (Got2{{comp, kOmMethodPick}, {dim, kOmMethodPick}, {light, kOmMethodPick}}));
  // A key its class table does not admit is not counted.
  r = PickRec({});
  r->depthCnt[0][2] = -5;
  pv->pickCount[0] = 0;
  pv->pickCount[1] = 0;
  EXPECT_EQ(Send(kOmMethodPick, r), 0);
  EXPECT_EQ(r->depthCnt[0][2], -5);
  EXPECT_EQ(Send(kOmMethodPick, nullptr), 1);
}

TEST_F(AnimDisp, PickCountingOfParametersKeysAndValues) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickCount[0] = 3;
  pv->pickCount[1] = 4;
  JsObjHandle p{-1, nullptr, 0}, v{-1, nullptr, 0};
  ASSERT_EQ(CdAnimParamCreate(72, light, &p), 0);
  ASSERT_EQ(CdAnimValueCreate(72, key, &v), 0);
  for (int obj : {p.idx, key, v.idx}) {
    for (uint32_t method : {kOmMethodPick, kOmMethodFindName}) {
      JsObjHandle h{obj, nullptr, 0};
      ASSERT_EQ(OmUpdHandle(&h), 0);
      // Admits just the object's own class, so the count must come from that entry.
      JsPickRec* r = PickRec({h.obj->classId});
      JsObjMsg m;
      JsObjMsgInit(&m, method);
      m.arg1 = reinterpret_cast<uintptr_t>(r);
      EXPECT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
      EXPECT_EQ(r->path.count, 1);
      EXPECT_EQ(r->depthCnt[0][1], 3) << obj << " " << method;
      EXPECT_EQ(r->depthCnt[1][1], 4);
      // The same object again with empty tables: the status stays 0 but the counter keeps its
      // mark.
      r = PickRec({});
      r->depthCnt[0][1] = -5;
      m.arg1 = reinterpret_cast<uintptr_t>(r);
      EXPECT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
      EXPECT_EQ(r->depthCnt[0][1], -5) << "a class the record does not admit";
    }
  }
}

TEST_F(AnimDisp, ThePickNamePassStopsAtTheWantedHitsAndSkipsAnActiveTarget) {
  JsPickRec* r = PickRec({});
  EXPECT_EQ(Send(kOmMethodFindName, r), 0);
  EXPECT_EQ(gGot, (Got2{{dim, kOmMethodFindName}, {comp, kOmMethodFindName}, {light, kOmMethodFindName}}));
  gGot.clear();
  // One hit wanted and one already found, so the pass has to end before it reaches a member.
  r->wantCount = 1;
  r->hitCount = 1;
  EXPECT_EQ(Send(kOmMethodFindName, r), 0);
  EXPECT_TRUE(gGot.empty());
  r = PickRec({});
  // Set together with the active mark below; with both in place the members are passed over, still
  // with status 0.
  r->skipTargLen = 1;
  Rec()->active = 1;
  EXPECT_EQ(Send(kOmMethodFindName, r), 0);
  EXPECT_TRUE(gGot.empty());
}

namespace {
std::vector<std::pair<int, int>> gVisited;  // (object, path count) before (1) and after (0)
int gPreAnswer = 0;
// Logs the path count as seen from inside the call, then gives the answer chosen by the case.
int Pre(JsCdPartPickTrav* w, JsObjHandle* h) {
  gVisited.emplace_back(h->idx, w->path.count);
  return gPreAnswer;
}
// The index is stored negated, which tells a call after the members from one before them in the
// same list.
int Post(JsCdPartPickTrav* w, JsObjHandle* h) {
  gVisited.emplace_back(-h->idx, w->path.count);
  return 0;
}
}  // namespace

TEST_F(AnimDisp, TheWalkCountsTheAnimationAndDescendsWhenAsked) {
  // The answer of pre steers the walk: 0 goes on and descends if asked, -1 leaves out the members
  // but still calls post, and 1 ends the walk at once with status 1 and no post.
  const struct {
    int pre;
    uint8_t descend;
    int status;
    bool compGot;
    bool post;
  } cases[] = {{0, 1, 0, true, true}, {0, 0, 0, false, true}, {-1, 1, 0, false, true}, {1, 1, 1, false, false}};
  for (const auto& c : cases) {
    gVisited.clear();
    gGot.clear();
    gPreAnswer = c.pre;
    JsCdPartPickTrav walk{};
    walk.path.count = 1;
    walk.descend = c.descend;
    walk.pre = Pre;
    walk.post = Post;
    EXPECT_EQ(Send(kOmMethodVisit, &walk), c.status) << c.pre;
    // The count is back at 1, while the entry written at depth 1 is left in place; inside the
    // callbacks the count was 2.
    EXPECT_EQ(walk.path.count, 1);
    EXPECT_EQ(walk.path.ent[1], anim.idx);
    std::vector<std::pair<int, int>> want{{anim.idx, 2}};
    if (c.post) want.emplace_back(-anim.idx, 2);
    EXPECT_EQ(gVisited, want) << c.pre;
    EXPECT_EQ(gGot == (Got2{{comp, kOmMethodVisit}}), c.compGot) << c.pre;
  }
}

TEST_F(AnimDisp, TheAlignmentTheCurrentParameterDrivesIsDrawn) {
  Rec()->active = 1;
  // A record too short for an alignment: the alignment drawing refuses it
  // (logged under its name), which tells that it was reached.
  int32_t alignRec[4] = {};
  JsOmAddHead ah = TestAddHead(alignRec, sizeof(alignRec), OmClassWord(kCdClsAlign, 0));
  int align = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &ah, &align), 0);
  int32_t dimRec[20] = {};
  // The offset is in bytes and the record is an array of four-byte words, hence the division.
  dimRec[kCdDimOffFtr / 4] = align;
  JsOmAddHead head = TestAddHead(dimRec, sizeof(dimRec), OmClassWord(kDim, 0));
  int alignDim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &alignDim), 0);
  // The parameter may drive the alignment itself or a dimension whose feature link leads to it;
  // both reach the drawing. The light leads to no alignment, so the status is 0 and nothing is
  // logged.
  const struct {
    int object;
    int status;
  } cases[] = {{align, 1}, {alignDim, 1}, {light, 0}};
  for (const auto& c : cases) {
    JsObjHandle p{-1, nullptr, 0};
    ASSERT_EQ(CdAnimParamCreate(72, c.object, &p), 0);
    JgCdAnimCurParam = p.idx;
    JkErrTestClear();
    EXPECT_EQ(Send(kOmMethodDisp, nullptr), c.status) << c.object;
    // The alert's text, or its number while the alert file is not loaded.
    const std::string bad = JkDbErrID() != 0 ? "CdAlignDraw: an argument is out of range" : "Error 9005: CdAlignDraw";
    EXPECT_EQ(DbLoggedText(kDbErrBadArg), c.status == 1 ? bad : "") << c.object;
  }
}
