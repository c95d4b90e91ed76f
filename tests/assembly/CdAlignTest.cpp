// Alignment objects (class 114) through the exported operations and their
// messages, in a started library with a document whose slot-0 bin is active:
// the accessors, the updates, the names and the messages of the record.
#include "AlignFixture.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmStore.h"
#include "assembly/AssemblyHooks.h"

namespace align_test {
namespace {

// ---- accessors ------------------------------------------------------------

TEST_F(Align, AccessorsReadTheRecord) {
  JsObjHandle h{Make(256, 9), nullptr, 0};
  int type = 0, g1 = 0, g2 = 0, on = 0, flip = 0, path = 0;
  double mn = 0, mx = 0, gear = 0;
  EXPECT_EQ(CdAlignGetType(&h, &type), 0);
  EXPECT_EQ(type, 256);
  EXPECT_EQ(CdAlignGetGeomTyp(&h, &g1, &g2), 0);
  EXPECT_EQ(g1, 3);
  EXPECT_EQ(g2, 2);
  EXPECT_EQ(CdAlignGetRange(&h, &on, &mn, &mx), 0);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(mn, -1.0);
  EXPECT_EQ(mx, 30.0);
  EXPECT_EQ(CdAlignGetGearRatio(&h, &gear), 0);
  EXPECT_EQ(gear, 1.0);
  EXPECT_EQ(CdAlignGetFlip(&h, &flip), 0);
  EXPECT_EQ(flip, 1);
  EXPECT_EQ(CdAlignGetPathType(&h, &path), 0);
  EXPECT_EQ(path, 4);
  JsCdAlignHelp h1{}, h2{};
  EXPECT_EQ(CdAlignGetHelp(&h, &h1, &h2), 0);
  EXPECT_EQ(h1.pnt.z, 3.0);
  EXPECT_EQ(h2.uv.u, 0.75);
  int sub = -1, data = 0, c1 = 0, c2 = 0;
  double value = 0;
  // The two null outputs are accepted, so a caller may ask for just the parts it needs.
  EXPECT_EQ(CdAlignGetLcl(&h, &sub, &data, &c1, &c2, nullptr, nullptr, &value), 0);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(data, 9);
  EXPECT_EQ(c1, 2);
  EXPECT_EQ(c2, 1);
  EXPECT_EQ(value, 12.5);
  EXPECT_EQ(CdGetSubAsmData(&h, &c1, &c2, &data), 0);
  EXPECT_EQ(data, 9);
  const int newOn = 0;
  const double newValue = 3.0;
  // A null argument leaves its field alone: the switch and the value change while the upper limit
  // keeps its 30.
  EXPECT_EQ(CdAlignSetRange(&h, &newOn, nullptr, nullptr, &newValue), 0);
  EXPECT_EQ(A(h.idx)->rangeOn, 0);
  EXPECT_EQ(A(h.idx)->rangeMax, 30.0);
  EXPECT_EQ(A(h.idx)->value, 3.0);
}

TEST_F(Align, AnotherClassIsRefused) {
  JsObjHandle other{Plain(), nullptr, 0};
  int type = 77;
  // A refused getter leaves the output untouched, so callers must look at the status and not at
  // the value.
  EXPECT_EQ(CdAlignGetType(&other, &type), 1);
  EXPECT_EQ(type, 77);
  double ratio = 2.0;
  EXPECT_EQ(CdAlignGetGearRatio(&other, &ratio), 1);
  // These two answer a question instead of giving a status, so 0 here means not configured and
  // does not signal success.
  EXPECT_EQ(CdAlignCheckConfig(&other), 0);
  EXPECT_EQ(CdAlignCheckValConfig(&other), 0);
  EXPECT_EQ(CdAlignMarkValConfigured(&other, 1), 1);
  JsObjHandle start{5, nullptr, 0};
  // The start handle is reset to -1 even when the answer is no, so the 5 put in does not survive.
  EXPECT_EQ(CdAlignIsFromStartData(&other, &start), 0);
  EXPECT_EQ(start.idx, -1);
  char name[64] = "x";
  // The name buffer, unlike the type above, is emptied on refusal, and no old text is left in it.
  EXPECT_EQ(CdAlignGetNameExt(&other, nullptr, name, sizeof(name)), 1);
  EXPECT_STREQ(name, "");
}

TEST_F(Align, ConfigurationBits) {
  JsObjHandle h{Make(), nullptr, 0};
  EXPECT_EQ(CdAlignCheckConfig(&h), 0);
  // Bit 2 tells that the value is configured and bit 1 that the alignment itself is. Marking the
  // value turns 0 into 2, and unmarking it turns 3 into 1, leaving the other bit as it was.
  EXPECT_EQ(CdAlignMarkValConfigured(&h, 1), 0);
  EXPECT_EQ(A(h.idx)->cfgFlags, 2);
  EXPECT_EQ(CdAlignCheckValConfig(&h), 1);
  EXPECT_EQ(CdAlignCheckConfig(&h), 0);
  A(h.idx)->cfgFlags = 3;
  EXPECT_EQ(CdAlignCheckConfig(&h), 1);
  EXPECT_EQ(CdAlignMarkValConfigured(&h, 0), 0);
  EXPECT_EQ(A(h.idx)->cfgFlags, 1);
}

// ---- updates --------------------------------------------------------------

TEST_F(Align, UpdAlign3TurnsTheOldSubTypeIntoTheType) {
  struct Case {
    uint8_t sub;
    int oldType;
    uint8_t flip;
    int g1, g2, type;
    double value;
  } cases[] = {
      {0, 0, 0, 3, 3, 2, -90.0}, {0, 0, 1, 3, 3, 2, 90.0},  {1, 0, 0, 3, 3, 32, 1.5707963267948966},
      {2, 1, 0, 3, 2, 2, 90.0},  {2, 5, 0, 3, 2, 64, 90.0}, {2, 0, 0, 3, 2, 16, 90.0},
      {4, 0, 0, 2, 2, 1, 90.0},  {6, 0, 0, 3, 1, 64, 90.0}, {7, 0, 0, 2, 1, 64, 90.0},
      {8, 0, 0, 1, 1, 2, 90.0},  {3, 7, 0, 3, 2, 7, 90.0},
  };
  // The old sub-type picks the geometry pair and the new type. Sub-type 0 negates the value unless
  // flipped, 90 to -90; sub-type 1 turns degrees into radians, 90 to 1.5708. For sub-type 2 the
  // old type decides too: 1 gives 2, 5 gives 64 and 0 gives 16. Sub-type 3 is left as it was, with
  // type 7 and the definition's geometry.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.sub) << " " << c.oldType);
    JsObjHandle h{Make(), nullptr, 0};
    JsCdAlign* r = A(h.idx);
    r->oldSub = c.sub;
    r->type = c.oldType;
    r->flip = c.flip;
    r->value = 90.0;
    EXPECT_EQ(CdAlignUpdAlign3(&h, nullptr), 0);
    // The record is looked up again after the update instead of relying on the pointer taken
    // before it.
    r = A(h.idx);
    EXPECT_EQ(r->geom1, c.g1);
    EXPECT_EQ(r->geom2, c.g2);
    EXPECT_EQ(r->type, c.type);
    EXPECT_EQ(r->value, c.value);
  }
  JsObjHandle other{Plain(), nullptr, 0};
  // An object of another class is passed over with 0, where the accessors answer 1.
  EXPECT_EQ(CdAlignUpdAlign3(&other, nullptr), 0);
}

TEST_F(Align, UpdAlign2ReadsTheCommandName) {
  struct Case {
    const char* name;
    uint8_t sub0;
    int sub, g1, g2;
  } cases[] = {
      {"AsAlnPlnPln", 9, 0, 3, 3}, {"AsAlnPlnPlnS", 9, 0, 3, 3}, {"AsAlnPlnAngPln", 9, 1, 3, 3},
      {"AsAlnLinLin", 9, 4, 2, 2}, {"AsAlnPntPnt", 9, 8, 1, 1},  {"AsAlnCirCir", 5, 8, 1, 1},
      {"AsAlnCirCir", 4, 0, 3, 3}, {"AsOther", 9, 9, 3, 2},
  };
  // The command name of the input data sets the sub-type and both geometries. For AsAlnCirCir the
  // earlier sub-type also counts: 5 becomes 8 with points, 4 becomes 0 with planes. A name that is
  // not known, AsOther, leaves sub-type 9 and the geometries 3 and 2 from the definition.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << int(c.sub0));
    int data = -1;
    ASSERT_EQ(InDataCreate(c.name, 1, 4, &data), 0);
    JsObjHandle h{Make(2, data), nullptr, 0};
    A(h.idx)->oldSub = c.sub0;
    EXPECT_EQ(CdAlignUpdAlign2(&h, nullptr), 0);
    const JsCdAlign* r = A(h.idx);
    EXPECT_EQ(r->oldSub, c.sub);
    EXPECT_EQ(r->geom1, c.g1);
    EXPECT_EQ(r->geom2, c.g2);
  }
}

TEST_F(Align, GearRatioFromTheInputs) {
  struct Case {
    int mode;
    double num, den, given;
    int status;
    double want;
  } cases[] = {
      {1, 2.0, -2.0, 0.0, 0, 1.0},  {1, 3.0, 2.0, 0.0, 0, 1.5}, {1, -1.0005, 1.0, 0.0, 0, 1.0},
      {0, 2.0, 4.0, 2.25, 0, 2.25}, {1, 2.0, 0.0, 0.0, 1, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.num << "/" << c.den);
    const int data = Data();
    // Input 31 chooses the source of the ratio: 1 divides input 32 by input 33, 0 takes input 34
    // as given. The sign is dropped, so 2 / -2 gives 1, and a result very close to 1 becomes
    // exactly 1, as 1.0005 does. With mode 0 the given 2.25 wins over 2 / 4.
    SetNum(data, 31, c.mode);
    SetNum(data, 32, c.num);
    SetNum(data, 33, c.den);
    SetNum(data, 34, c.given);
    // The ratio starts at 9, which no case computes, so a 9 afterwards means that the call did not
    // write it, as with the zero divisor.
    double ratio = 9.0;
    EXPECT_EQ(CdAlignUpdateGearRatio(Make(256), data, &ratio), c.status);
    EXPECT_EQ(ratio, c.want);
  }
  // A missing input leaves the ratio; another type is refused.
  double ratio = 9.0;
  // Type 16384 is accepted like 256, so empty inputs are not an error there, while type 2 fails
  // whatever its inputs hold.
  EXPECT_EQ(CdAlignUpdateGearRatio(Make(16384), Data(), &ratio), 0);
  EXPECT_EQ(ratio, 9.0);
  EXPECT_EQ(CdAlignUpdateGearRatio(Make(2), Data(), &ratio), 1);
  EXPECT_EQ(ratio, 9.0);
}

// ---- names ----------------------------------------------------------------

TEST_F(Align, NamesFromTheNumberOrTheNameSource) {
  JsObjHandle h{Make(), nullptr, 0};
  char name[64] = {};
  A(h.idx)->nameNum = 3;
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate 3");
  // Five bytes hold four characters and the terminator, so "Mate 3" is cut to "Mate". Cutting is
  // not an error.
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, 5), 0);
  EXPECT_STREQ(name, "Mate");
  // Without a number: the name source's trailing digits, stored back.
  struct Case {
    const char* source;
    const char* want;
    int stored;
  } cases[] = {{"Bolt12", "Mate 12", 12}, {"Bolt", "Mate", 0}, {"N99999999999", "Mate 2147483647", INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const int str = Plain();
    gNameText = c.source;
    // The number found is stored back and would be used first the next time, so it is cleared
    // before each case for the source to be read again.
    A(h.idx)->nameNum = 0;
    A(h.idx)->nameSrc = str;
    // Only digits at the end of the source count: Bolt12 gives 12, Bolt gives none and so the base
    // name alone. The eleven digits of the last source exceed an int and stop at INT_MAX.
    EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
    EXPECT_STREQ(name, c.want);
    EXPECT_EQ(A(h.idx)->nameNum, c.stored);
  }
  A(h.idx)->type = 3;  // no base name
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 1);
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, nullptr, 8), 1);
}

TEST_F(Align, AnOldLargeNumberAsksThePart) {
  JsObjHandle h{Make(), nullptr, 0};
  // A plain object stands in for the part, and being of the wrong class it can only refuse. That
  // makes it visible in the status whether the part was asked.
  JsObjHandle notPart{Plain(), nullptr, 0};
  char name[64] = {};
  A(h.idx)->nameNum = 5000;
  // Revision 8 and later: the number stands; the part is not asked.
  EXPECT_EQ(CdAlignGetNameExt(&h, &notPart, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate 5000");
  // Revision 7: it counts as none and the part is asked (here one that
  // refuses: the status is the part's).
  Head(h.idx)->revision = 7;
  EXPECT_EQ(CdAlignGetNameExt(&h, &notPart, name, sizeof(name)), 1);
  // The failed request does not overwrite the stored number.
  EXPECT_EQ(A(h.idx)->nameNum, 5000);
  // Without a part the base name alone.
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate");
}

TEST_F(Align, PickEntityNameNeedsABuffer) {
  EXPECT_EQ(CdAlnPickEntNameGet(Data(), 2, 1, nullptr), 1);
  char buf[kCdAlnEntNameMax] = "x";
  // The buffer is emptied although the call fails, so the earlier "x" cannot be taken for a name.
  EXPECT_EQ(CdAlnPickEntNameGet(Data(), 2, 1, buf), 1);  // no input
  EXPECT_STREQ(buf, "");
}

// ---- messages -------------------------------------------------------------

TEST_F(Align, ObjectVariablesByCode) {
  const int idx = Make();
  struct Case {
    int code;
    int value;
  } cases[] = {{kCdAlnVarNameNum, 7}, {kCdAlnVarDispObj, 12}, {kCdAlnVarI584, -3},
               {kCdAlnVarEnabled, 1}, {kCdAlnVarShow, 1},     {kCdAlnVarB295, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The sign of the code gives the direction: a positive code stores what the second argument
    // points to, and the same code negated reads the field into it.
    int32_t code = c.code;
    int32_t v = c.value;
    EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
    code = -c.code;
    int32_t back = 0;
    EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&back)), 0);
    EXPECT_EQ(back, c.value);
  }
  EXPECT_EQ(A(idx)->nameNum, 7);
  EXPECT_EQ(A(idx)->dispObj, 12);
  EXPECT_EQ(A(idx)->b295, 4);
  // This code works on a double where those above use a 32-bit integer, so the caller must match
  // the pointer to the code.
  int32_t code = kCdAlnVarValue;
  double d = 4.5;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&d)), 0);
  EXPECT_EQ(A(idx)->value, 4.5);
  code = 999;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&d)), 0);
  // An unknown code is not reported by the status, which is still 0, but by setting the caller's
  // code to 0.
  EXPECT_EQ(code, 0);
}

TEST_F(Align, UidIsTakenOnceFromTheSource) {
  const int idx = Make();
  JsUid source{4, 5, 1};
  // The alignment takes the source's identifier with sequence 1, and the source moves on to 2 for
  // the next taker.
  EXPECT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&source)), 0);
  EXPECT_EQ(A(idx)->uid.id0, 4);
  EXPECT_EQ(A(idx)->uid.seq, 1);
  EXPECT_EQ(source.seq, 2);
  // The alignment already has an identifier, so the second request changes neither side; otherwise
  // the sequence would become 2 and the source 3.
  EXPECT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&source)), 0);
  EXPECT_EQ(A(idx)->uid.seq, 1);
  EXPECT_EQ(source.seq, 2);
  JsUid out{};
  EXPECT_EQ(Send(idx, kOmMethodUid, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out.id1, 5);
  // With neither a source nor an output the message clears the identifier.
  EXPECT_EQ(Send(idx, kOmMethodUid), 0);
  EXPECT_EQ(A(idx)->uid.seq, 0);
}

TEST_F(Align, NameSourceMethods) {
  const int idx = Make();
  int32_t v = 23;
  EXPECT_EQ(Send(idx, kOmMethodSetFeature, reinterpret_cast<uintptr_t>(&v)), 0);
  int32_t out = 0;
  EXPECT_EQ(Send(idx, kOmMethodFeature, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out, 23);
  int32_t data = 0;
  A(idx)->inpData = 31;
  // With an output the message reads the input data index; without one it deletes the data, so a
  // forgotten output here would be destructive.
  EXPECT_EQ(Send(idx, kOmMethodData, 0, reinterpret_cast<uintptr_t>(&data)), 0);
  EXPECT_EQ(data, 31);
}

// Asked for its name source without an output, an alignment fails, logged:
// the answer 0 would read as a feature found.
TEST_F(Align, NameSourceWithoutAnOutputFailsApartFromFound) {
  const int idx = Make();
  // The log may already hold entries of this kind, so the check is for one more than before and
  // not for a fixed count.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Send(idx, kOmMethodFeature), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdAlign method 63"), std::string::npos);
}

TEST_F(Align, DumpShowsTheRecord) {
  const int idx = Make();
  A(idx)->cfgFlags = 1;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, idx, m); });
  // The labels are looked up by message number, so the check follows the message table and not one
  // fixed wording.
  for (int n : {223, 139, 177, 1391, 530, 1275, 1274, 277, 2454, 2097})
    EXPECT_NE(text.find(JkMsg(JkDbMsgID(), n)), std::string::npos) << n << "\n" << text;
  EXPECT_NE(text.find("Component of input 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Component of input 3"), std::string::npos) << text;
}

TEST_F(Align, AddingWithoutATargetChangesNothing) {
  const JsCdAlignDef d = Def();
  JsObjHandle h{-1, nullptr, 0};
  // The handle stays at -1, so a refused add gives the caller no index to use by mistake.
  EXPECT_EQ(CdAlignAdd(&d, Data(), &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(CdAlignAdd(nullptr, 0, &h), 1);
}

TEST_F(Align, TheObjectLayersStateBlockReachesTheAlignment) {
  const int idx = Make();
  A(idx)->enabled = 1;
  // The configured state ends up in bit 1 of the flags, the bit that CdAlignCheckConfig reports;
  // the value's bit 2 stays clear.
  EXPECT_EQ(CdObjCfgSuppStateSet(idx, -1, 1, 1, 0), 0);
  EXPECT_EQ(A(idx)->cfgFlags, 1);
  EXPECT_EQ(A(idx)->enabled, 1);
  int configured = 0, enabled = 0;
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, -1, &configured, &enabled, nullptr), 0);
  EXPECT_EQ(configured, 1);
  EXPECT_EQ(enabled, 1);
}

TEST_F(Align, TheHostsEvaluationRunsWithThePickFlagsOverridden) {
  static int seen;
  seen = -1;
  JkDbDataEvalIgnoreFail = [](int, int flag) {
    // Both numbers are packed into one: the override times ten plus the flag. The 11 expected
    // below means that the override was 1 during the evaluation and that the flag passed was 1.
    seen = JgPickFlagOverride * 10 + flag;
    return 0;
  };
  JgPickFlagOverride = 0;
  JsObjHandle h{Make(2, Data()), nullptr, 0};
  int list = -1;
  ASSERT_EQ(CdAlignInpData(&h, &list), 0);
  EXPECT_GE(list, 1);
  EXPECT_EQ(seen, 11);
  // The override is a global, so it must be back at its earlier value once the call returns.
  EXPECT_EQ(JgPickFlagOverride, 0);
  EXPECT_EQ(CdAlignInpDataFree(list), 0);
  // The list is a temporary object that the caller has to free, after which its index holds no
  // object.
  EXPECT_EQ(OmBinObjClassIdx(bin, list), kOmNoClass);
}

// Input data of a class whose net message reaches an object its record
// names while its deletion does not take it (as a damaged record may have
// it): freeing the evaluation copy still takes every object the copy made.
constexpr int kDepCls = 484;  // a record whose first word names a dependent
int DepNet(JsObjHandle* h, JsObjMsg* msg) {
  // An index below 1 names no dependent and ends the forwarding with success.
  const int dep = static_cast<const int32_t*>(h->obj->record)[0];
  return dep >= 1 ? OmNetMsgIdx(dep, msg) : 0;
}
// When the object is copied its stored index must be mapped to the copied dependent; without this
// the copy would still name the original.
int DepRemap(JsObjHandle* h, JsObjMsg*) { return OmIdxMap(static_cast<int32_t*>(h->obj->record)); }

TEST_F(Align, FreeingTheInputCopyTakesEveryObjectTheCopyMade) {
  OmMethodSet(kDepCls, kOmMethodNetMsg, DepNet);
  OmMethodSet(kDepCls, kOmMethodRemap, DepRemap);
  JkDbDataEvalIgnoreFail = [](int, int) { return 0; };
  // Objects are counted over all bins of the document, so a copy left behind in a bin other than
  // the active one is noticed too.
  auto live = [this] {
    int n = 0;
    for (JsObjBin* b : doc->bins)
      if (b)
        for (const JsOmObj* o : b->store->objs) n += o != nullptr;
    return n;
  };
  const int leaf = Plain(kDepCls);
  const int root = Plain(kDepCls);
  static_cast<int32_t*>(Head(root)->record)[0] = leaf;
  JsObjHandle h{Make(2, root), nullptr, 0};
  // The count is taken after the alignment and its data exist, so the difference below comes from
  // the evaluation copy: one root and one leaf.
  const int before = live();
  int list = -1;
  ASSERT_EQ(CdAlignInpData(&h, &list), 0);
  EXPECT_EQ(live(), before + 2);
  EXPECT_EQ(CdAlignInpDataFree(list), 0);
  // Both copies must go, though deleting the root does not take its leaf along. The originals
  // stay, or the count would fall below the starting value.
  EXPECT_EQ(live(), before);
  // The handlers are registered for the class and not for this test, so they are removed for the
  // tests that follow.
  OmMethodSet(kDepCls, kOmMethodNetMsg, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kDepCls, kOmMethodRemap, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Align, NetworkMessagesGoToTheInputDataAndTheStates) {
  const int idx = Make();
  const int data = Plain(), states = Plain();
  A(idx)->inpData = data;
  A(idx)->suppState = states;
  EXPECT_EQ(Send(idx, kOmMethodNetMsg), 0);
  // The order is part of the check: the input data receives the message before the states.
  const std::vector<std::pair<int, uint32_t>> want = {{data, kOmMethodNetMsg}, {states, kOmMethodNetMsg}};
  EXPECT_EQ(gPassed, want);
  // Method 16 goes on only when its byte 30 is set: to the input data's
  // net, then to the attached objects.
  JsObjHandle aln{idx, nullptr, 0};
  JsObjHandle attached{Plain(), nullptr, 0};
  // The handle is completed from its index before it is used to attach the second object.
  ASSERT_EQ(OmUpdHandle(&aln), 0);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &aln, &attached), 0);
  gPassed.clear();
  uint8_t block[32] = {};
  EXPECT_EQ(Send(idx, kOmMethodUpdName, reinterpret_cast<uintptr_t>(block)), 0);
  EXPECT_TRUE(gPassed.empty());
  block[30] = 1;
  EXPECT_EQ(Send(idx, kOmMethodUpdName, reinterpret_cast<uintptr_t>(block)), 0);
  // The input data's class forwards the message once more from its net handler.
  const std::vector<std::pair<int, uint32_t>> got = {
      {data, kOmMethodUpdName}, {data, kOmMethodUpdName}, {attached.idx, kOmMethodUpdName}};
  EXPECT_EQ(gPassed, got);
}

TEST_F(Align, WireAttributeAndDefaultName) {
  const int idx = Make();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  // Reading fills in the attribute and marks it valid, so the caller can tell that there is one.
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&g)), 0);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(std::memcmp(&g.wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{5, 1, 2, 0};
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&w)), 0);
  // Not valid: the stored attribute stays.
  EXPECT_EQ(std::memcmp(&A(idx)->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
  // The same block is sent again with the valid mark set, and now the attribute is taken.
  w.validWire = 1;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&w)), 0);
  EXPECT_EQ(A(idx)->wire.color, 5);
  EXPECT_EQ(A(idx)->wire.width, 2);
  JsOmName name{};
  // An empty name receives the default text, message 223. A name that is already there, as "Mine"
  // below, is left alone.
  EXPECT_EQ(Send(idx, kOmMethodName, 0, reinterpret_cast<uintptr_t>(&name)), 0);
  EXPECT_STREQ(OmNameGet(&name), JkMsg(JkDbMsgID(), 223));
  OmNameSet(&name, "Mine");
  EXPECT_EQ(Send(idx, kOmMethodName, 0, reinterpret_cast<uintptr_t>(&name)), 0);
  EXPECT_STREQ(OmNameGet(&name), "Mine");
}

TEST_F(Align, MethodThirtyEightDeletesTheInputData) {
  const int idx = Make();
  const int data = Data();
  A(idx)->inpData = data;
  EXPECT_EQ(Send(idx, kOmMethodData), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, data), kOmNoClass);
  // The index is set to -1 along with the deletion, so the record does not keep naming a deleted
  // object and a repeated message has nothing to do.
  EXPECT_EQ(A(idx)->inpData, -1);
  EXPECT_EQ(Send(idx, kOmMethodData), 0);  // nothing left to delete
}

TEST_F(Align, CopyNeedsTheDataBin) {
  const int idx = Make(2, Data());
  const int slot = doc->activeSlot;
  EXPECT_EQ(CdAlignCopy(idx, 0), 1);
  // The refused copy must leave the active slot and bin as they were, since later operations work
  // on whichever bin is active.
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, bin);
  // An object of another class is refused as well.
  EXPECT_EQ(CdAlignCopy(Plain(), 0), 1);
}

}  // namespace
}  // namespace align_test
