// Net copy between bins: index and UID maps, undo, failures.
#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

using namespace omtest;

namespace {

constexpr int kBadRemapClass = 447;
// Registered as method 2, the remap a copy sends to its new objects; the answer 1 makes the whole
// copy fail.
int FailRemap(JsObjHandle*, JsObjMsg*) { return 1; }
// A damaged class whose remap deletes the copy it is sent to and answers 0.
constexpr int kSelfDelClass = 448;
// Relies on the destination being the active bin while a remap runs: h->idx is the index of the
// copy, not of its source.
int SelfDelRemap(JsObjHandle* h, JsObjMsg*) { return OmDocObjDelIdx(JgOm, JgOm->activeBin, h->idx) != 0 ? 1 : 0; }

// Two bins and a small net to copy between them. The source sits in slot 1 and the destination in
// slot 2, and the copy calls name them by those slot numbers. A's net is A, B and C, so a full
// copy of it adds three objects; X is named by A's record but does not belong to the net, which
// lets the tests see what becomes of an index that was not carried.
class OmCopy : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmReviseSet(kBadRemapClass, nullptr, 0, sizeof(NetRec));
    OmMethodSet(kBadRemapClass, 2, static_cast<JfOmMethodFn>(FailRemap));
    OmReviseSet(kSelfDelClass, nullptr, 0, sizeof(NetRec));
    OmMethodSet(kSelfDelClass, 2, static_cast<JfOmMethodFn>(SelfDelRemap));
    src = NewBin("copy-src");
    dst = NewBin("copy-dst");
    doc->bins[1] = src;
    doc->bins[2] = dst;
    // A -> B through its stored index (method 5), C attached to A, X outside.
    RawRec x{};
    xIdx = Add(src, kRawClass, 0, &x, sizeof x);
    // B has to exist before A can store its index, so B's own index of A is filled in once A has
    // been added.
    NetRec b{-1, -1, JsUid{0, 7, 2}};
    bIdx = Add(src, kNetClass, 0, &b, sizeof b);
    NetRec a{bIdx, xIdx, JsUid{0, 7, 1}};
    aIdx = Add(src, kNetClass, 0, &a, sizeof a);
    static_cast<NetRec*>(Obj(src, bIdx)->record)->other = aIdx;
    RawRec c{9, 9, 9, 9, 9};
    cIdx = Add(src, kRawClass, 0, &c, sizeof c);
    // The attachment is held in the object headers and has two ends: A's linkIdx names C, and C's
    // owner names A. A copy has to remap both.
    Obj(src, aIdx)->linkIdx = cIdx;
    Obj(src, cIdx)->owner = aIdx;
    // The header repeats the identifier stored in A's record, so a test can check that both places
    // receive the same new one.
    Obj(src, aIdx)->uid = JsUid{0, 7, 1};
  }
  void TearDown() override {
    // These switches are globals; left set, they would change the copies made by later tests.
    JgUidDisable = 0;
    JgOmIdxMapZero = 0;
    OmBinClose(&src);
    OmBinClose(&dst);
    DocTest::TearDown();
  }
  // An empty open bin of that name (through the object file of an empty bin).
  JsObjBin* NewBin(const char* name) {
    // Slot 0 must still be empty here, because its saved image becomes the content of the new bin.
    std::vector<uint8_t> empty = Bytes(doc->bins[0]);
    JsObjBin* b = nullptr;
    EXPECT_EQ(OmBinLoadMem(empty.data(), empty.size(), "empty", &b), 0);
    strcpy(b->name, name);
    return b;
  }
  // Counts objects at indices 1 to 63, so a test that uses it has to keep its bins below index 64.
  int Count(JsObjBin* b) {
    int n = 0;
    for (int i = 1; i < 64; ++i) n += Obj(b, i) != nullptr;
    return n;
  }
  // Valid for objects whose record is a NetRec, such as A and B but not C or X; the index must
  // name an existing object.
  NetRec* Rec(JsObjBin* b, int i) { return static_cast<NetRec*>(Obj(b, i)->record); }
  JsObjBin* src = nullptr;
  JsObjBin* dst = nullptr;
  int aIdx = 0, bIdx = 0, cIdx = 0, xIdx = 0;
};

TEST_F(OmCopy, NetCopyRemapsIndicesAndIdentifiers) {
  // OmNetCopy is given no slots: it reads the object from slot 1 and writes to slot 2.
  JsObjHandle h{aIdx, nullptr, 0};
  int na = -1;
  ASSERT_EQ(OmNetCopy(&h, &na), 0);
  EXPECT_EQ(Count(dst), 3);  // A, its attached C and B; not X
  NetRec* a2 = Rec(dst, na);
  ASSERT_GE(a2->ref, 1);
  NetRec* b2 = Rec(dst, a2->ref);
  EXPECT_EQ(b2->other, na);  // B's index of A now names A's copy
  EXPECT_EQ(a2->other, -1);  // X was not copied: no index into another bin
  JsOmObj* ah = Obj(dst, na);
  ASSERT_GE(ah->linkIdx, 1);
  EXPECT_EQ(Obj(dst, ah->linkIdx)->owner, na);
  EXPECT_EQ(static_cast<RawRec*>(Obj(dst, ah->linkIdx)->record)->a, 9);
  // New identifiers, the same one wherever the old one was stored.
  EXPECT_FALSE(a2->uid.id1 == 7 && a2->uid.seq == 1);
  EXPECT_EQ(std::memcmp(&a2->uid, &ah->uid, sizeof(JsUid)), 0);
  EXPECT_NE(std::memcmp(&a2->uid, &b2->uid, sizeof(JsUid)), 0);
  // The source is untouched.
  EXPECT_EQ(Rec(src, aIdx)->ref, bIdx);
  EXPECT_EQ(Rec(src, aIdx)->other, xIdx);
}

// With JgUidDisable set, A's copy keeps the identifier with id1 7 and seq 1. With JgOmIdxMapZero
// set, the index of X becomes 0 where a copy otherwise stores -1.
TEST_F(OmCopy, SwitchesKeepIdentifiersAndZeroUncarriedIndices) {
  JgUidDisable = 1;
  JgOmIdxMapZero = 1;
  JsObjHandle h{aIdx, nullptr, 0};
  int na = -1;
  ASSERT_EQ(OmNetCopy(&h, &na), 0);
  EXPECT_EQ(Rec(dst, na)->uid.seq, 1);
  EXPECT_EQ(Rec(dst, na)->uid.id1, 7);
  EXPECT_EQ(Rec(dst, na)->other, 0);
}

TEST_F(OmCopy, CopyInsideOneBinKeepsIndicesItDidNotCarry) {
  int na = -1;
  // Source and destination are both slot 1. X's index still means the same object there, so it
  // stays, while the index of B moves on to B's copy.
  ASSERT_EQ(OmCopyData(1, aIdx, 1, &na), 0);
  EXPECT_NE(na, aIdx);
  EXPECT_EQ(Rec(src, na)->other, xIdx);
  EXPECT_NE(Rec(src, na)->ref, bIdx);
}

TEST_F(OmCopy, ListCopyCopiesASharedObjectOnce) {
  // B is listed and also belongs to A's net. Copied separately the two entries would give 3 + 1 =
  // 4 objects; sharing gives 3, and A's copy refers to the very copy reported for B.
  int srcs[2] = {aIdx, bIdx};
  int copies[2] = {-1, -1};
  ASSERT_EQ(OmCopyListDataZeroProc(2, 1, srcs, 2, copies), 0);
  EXPECT_EQ(Count(dst), 3);
  EXPECT_EQ(Rec(dst, copies[0])->ref, copies[1]);
}

TEST_F(OmCopy, CopyWithoutGroupsLeavesTheGroupMembersBehind) {
  JsObjHandle head{-1, nullptr, 0};
  ASSERT_EQ(OmDocHeadCreate(doc, src, 0, 0, &head), 0);
  ASSERT_EQ(OmDocGrpIns(doc, src, head.idx, xIdx, -2), 0);
  int n1 = -1;
  ASSERT_EQ(OmCopyData(1, head.idx, 2, &n1), 0);
  int withGroup = Count(dst);
  int n2 = -1;
  // The destination still holds the first copy, so the difference is what this call added: the
  // head alone, without its member X.
  ASSERT_EQ(OmCopyDataNoGrp(1, head.idx, 2, &n2), 0);
  EXPECT_EQ(Count(dst) - withGroup, 1);
  EXPECT_GE(withGroup, 2);
}

// The first call leaves each copied object's target in the source's procIdx. The second call finds
// it there and hands back the same index without adding objects, until the clear call ends this
// state.
TEST_F(OmCopy, KeptCopyTargetsAreReusedUntilCleared) {
  int copies[1] = {-1};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &aIdx, 2, copies), 0);
  int n = Count(dst);
  int again[1] = {-1};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &aIdx, 2, again), 0);
  EXPECT_EQ(again[0], copies[0]);
  EXPECT_EQ(Count(dst), n);
  EXPECT_EQ(OmCopyKeepProcidxAndUidMapClear(), 0);
}

TEST_F(OmCopy, AKeptCopyMapsAnIndexItDidNotCarryToItsCopyTarget) {
  int x[1] = {-1};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &xIdx, 2, x), 0);
  ASSERT_GE(x[0], 1);
  ASSERT_EQ(Obj(src, xIdx)->procIdx, x[0]);
  int a[1] = {-1};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &aIdx, 2, a), 0);
  EXPECT_EQ(Rec(dst, a[0])->other, x[0]);  // X stays outside A's net, its copy is named
  // A plain copy still leaves an index it did not carry unset.
  int plain = -1;
  // X's procIdx is not reset, so the -1 below shows that a plain copy does not map an uncarried
  // index through it.
  Obj(src, aIdx)->procIdx = 0;
  Obj(src, bIdx)->procIdx = 0;
  ASSERT_EQ(OmCopyData(1, aIdx, 2, &plain), 0);
  EXPECT_EQ(Rec(dst, plain)->other, -1);
  EXPECT_EQ(OmCopyKeepProcidxAndUidMapClear(), 0);
}

TEST_F(OmCopy, UndoTakesACopyBack) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The mark is taken before the copy, so undoing to it removes all three new objects and nothing
  // older.
  int pos = OmXnOpCnt();
  JsObjHandle h{aIdx, nullptr, 0};
  int na = -1;
  ASSERT_EQ(OmNetCopy(&h, &na), 0);
  ASSERT_EQ(Count(dst), 3);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Count(dst), 0);
}

TEST_F(OmCopy, FailedRemapRemovesEveryCopy) {
  NetRec r{aIdx, -1, JsUid{}};
  int bad = Add(src, kBadRemapClass, 0, &r, sizeof r);
  std::vector<uint8_t> before = Bytes(dst);
  long live = JkMemTestLiveBlocks();
  // The clean-up must work with and without undo recording. The bytes and the block count taken
  // before the loop are compared after it, so something left by either round would show.
  for (int undo : {0, 1}) {
    doc->undoOn = undo;
    JkErrTestClear();
    int n = -1;
    EXPECT_EQ(OmCopyData(1, bad, 2, &n), 1);
    EXPECT_EQ(Count(dst), 0);
    EXPECT_TRUE(Logged(242, "class 447"));
  }
  doc->undoOn = 0;
  EXPECT_EQ(Bytes(dst), before);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(OmCopy, ACopyDeletedWhileItsNetIsCopiedFailsTheCopy) {
  NetRec r{-1, -1, JsUid{}};
  const int root = Add(src, kSelfDelClass, 0, &r, sizeof r);
  std::vector<uint8_t> before = Bytes(dst);
  const long live = JkMemTestLiveBlocks();
  JkErrTestClear();
  int n = -1;
  // The remap itself answers 0, so the failure has to come from the copy noticing that its new
  // object is gone.
  EXPECT_EQ(OmCopyData(1, root, 2, &n), 1);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(Count(dst), 0);
  EXPECT_TRUE(Logged(242, "was deleted while its net was copied"));
  EXPECT_EQ(Bytes(dst), before);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(OmCopy, MissingBinsAndObjectsAreReported) {
  doc->bins[2] = nullptr;
  JsObjHandle h{aIdx, nullptr, 0};
  int n = -1;
  EXPECT_EQ(OmNetCopy(&h, &n), 1);
  EXPECT_TRUE(Logged(241, ""));
  // The destination is put back first, so that the next error is about the missing object and not
  // about the bin.
  doc->bins[2] = dst;
  JsObjHandle none{999, nullptr, 0};
  EXPECT_EQ(OmNetCopy(&none, &n), 1);
  EXPECT_TRUE(Logged(240, "999"));
}

TEST_F(OmCopy, ListCopyMapsIndicesBetweenTheNetsItCarries) {
  int srcs[2] = {aIdx, xIdx};
  int copies[2] = {-1, -1};
  ASSERT_EQ(OmCopyListData(2, 1, srcs, 2, copies), 0);
  EXPECT_EQ(Count(dst), 4);  // A, B, C and X
  // X came along this time, so A's stored index of X names X's copy.
  EXPECT_EQ(Rec(dst, copies[0])->other, copies[1]);
  // X's record is all zeros while C's starts with 9, so the 0 tells that the second result is X's
  // copy.
  EXPECT_EQ(static_cast<RawRec*>(Obj(dst, copies[1])->record)->a, 0);
  int none[1] = {-1};
  // Starts at 7 to show that an empty entry has its result overwritten with -1.
  int out[1] = {7};
  ASSERT_EQ(OmCopyListData(1, 1, none, 2, out), 0);  // an empty entry copies nothing
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(OmCopyListData(1, 1, nullptr, 2, out), 1);
}

TEST_F(OmCopy, SuperCopyHandsBackAHandleToTheCopy) {
  JsObjHandle h{aIdx, nullptr, 0};
  JsObjHandle copy{};
  ASSERT_EQ(OmNetSuperCopy(&h, &copy), 0);
  ASSERT_GE(copy.idx, 1);
  ASSERT_NE(copy.obj, nullptr);
  EXPECT_EQ(copy.obj, Obj(dst, copy.idx));
  EXPECT_EQ(Count(dst), 3);
  JsObjHandle none{999, nullptr, 0};
  EXPECT_EQ(OmNetSuperCopy(&none, &copy), 1);
  // The handle still held the earlier copy, so a failed call resets it and does not leave a stale
  // index behind.
  EXPECT_EQ(copy.idx, -1);
  EXPECT_EQ(OmNetSuperCopy(&h, nullptr), 1);
}

// One object, as it is: no net, no remap, the header links kept (the backup
// copies of the document subsystem keep their source's group links).
TEST_F(OmCopy, ObjectCopyTakesOneObjectAsItIs) {
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, src, &n, "Axle"), 0);
  Obj(src, aIdx)->nameId = n.id;
  ASSERT_EQ(OmBinSetActive(1), 0);  // the copy reads the active bin
  JsObjHandle h{aIdx, nullptr, 0};
  JsObjHandle copy{};
  ASSERT_EQ(OmObjCopyUtil(dst, &h, 4, &copy, 0, 0), 0);
  ASSERT_EQ(Count(dst), 1);
  ASSERT_NE(copy.obj, nullptr);
  EXPECT_EQ(Rec(dst, copy.idx)->ref, bIdx);  // not remapped
  // The header link is carried as a bare number: it is C's index in the source, and the
  // destination holds no copy of C.
  EXPECT_EQ(copy.obj->linkIdx, cIdx);
  EXPECT_STREQ(OmDocObjNameIdx(nullptr, dst, copy.idx), "Axle");
  JsObjHandle none{999, nullptr, 0};
  EXPECT_EQ(OmObjCopyUtil(dst, &none, 4, &copy, 0, 0), 1);
  EXPECT_EQ(copy.idx, -1);
  EXPECT_EQ(OmObjCopyUtil(nullptr, &h, 4, &copy, 0, 0), 1);
  // Slot 0 becomes active again before TearDown closes the source bin.
  ASSERT_EQ(OmBinSetActive(0), 0);
}

TEST_F(OmCopy, KeptUidMapEntriesAreUsedByTheNextCopy) {
  // Drops entries kept by earlier copies, so the pair added next is the one that decides. It maps
  // A's identifier {0, 7, 1} to {5, 6, 7}, and the copy takes that in both record and header
  // instead of a new one.
  ASSERT_EQ(OmCopyKeepProcidxAndUidMapClear(), 0);
  JsUid from{0, 7, 1}, to{5, 6, 7};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMapAdd(&from, &to), 0);
  int copies[1] = {-1};
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &aIdx, 2, copies), 0);
  EXPECT_EQ(std::memcmp(&Rec(dst, copies[0])->uid, &to, sizeof to), 0);
  EXPECT_EQ(std::memcmp(&Obj(dst, copies[0])->uid, &to, sizeof to), 0);
  EXPECT_EQ(Obj(src, aIdx)->procIdx, copies[0]);  // the source names its copy target
  EXPECT_EQ(OmCopyKeepProcidxAndUidMapClear(), 0);
  EXPECT_NE(OmCopyKeepProcidxAndUidMapAdd(nullptr, &to), 0);
}

namespace {
// Shares its number with kSelfDelClass, for which SetUp has already registered a remap; the test
// has to replace method 2 before it copies an object of this class.
constexpr int kNamedClass = 448;
struct NamedRec {
  JsOmName name;
  int32_t pad[2];
};
// Passes on the map that the copy sends in arg4; the variant below passes null, which OmNameMap
// takes as the map of the copy now running.
int RemapName(JsObjHandle* h, JsObjMsg* m) { return OmNameMap(m->arg4, &static_cast<NamedRec*>(h->obj->record)->name); }
int RemapNameRunning(JsObjHandle* h, JsObjMsg*) {
  return OmNameMap(static_cast<void*>(nullptr), &static_cast<NamedRec*>(h->obj->record)->name);
}
}  // namespace

TEST_F(OmCopy, NameMapEntersTheTextInTheDestinationBin) {
  OmReviseSet(kNamedClass, nullptr, 0, sizeof(NamedRec));
  for (JfOmMethodFn remap : {&RemapName, &RemapNameRunning}) {
    OmMethodSet(kNamedClass, 2, remap);
    NamedRec r{};
    ASSERT_EQ(OmNameCreate(doc, src, &r.name, "Hub"), 0);
    int i = Add(src, kNamedClass, 0, &r, sizeof r);
    int c = -1;
    ASSERT_EQ(OmCopyData(1, i, 2, &c), 0);
    // The name was created in the source bin. After the copy it carries the destination's bin id
    // and still reads as Hub, so the text was entered there too.
    const JsOmName& got = static_cast<NamedRec*>(Obj(dst, c)->record)->name;
    EXPECT_EQ(got.binId, dst->id);
    EXPECT_STREQ(OmNameGet(&got), "Hub");
  }
  // Outside a copy the name is left alone.
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, src, &n, "Rim"), 0);
  JsOmName before = n;
  // The same null argument with no copy running is no error: the answer is 0 and the name keeps
  // its bytes.
  EXPECT_EQ(OmNameMap(static_cast<void*>(nullptr), &n), 0);
  EXPECT_EQ(std::memcmp(&n, &before, sizeof n), 0);
  int junk = 0;
  EXPECT_EQ(OmNameMap(static_cast<void*>(&junk), &n), 1);  // not a copy's map
  OmMethodSet(kNamedClass, 2, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
