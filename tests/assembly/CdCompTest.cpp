// The component object (class 88): creation, the description, upgrades of
// older records, the stored form, setters and the undo mark.
#include <cstring>
#include <vector>

#include "AssyFixture.h"
#include "DbLogged.h"
#include "FtrClassScope.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompClass.h"
#include "assembly/CdCompPick.h"
#include "core/JkTime.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "settings/DbPartSettings.h"
#include "access/AccessHooks.h"

namespace {

using assy_test::AssyTest;
using assy_test::Put;

// Fixture for the component tests. Creation copies its display and sub-part defaults from three
// process-wide globals, so SetUp saves them and puts in known values, and TearDown puts them back.
// Without that, the result of a test would depend on which test ran before it.
class Comps : public AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    CdCompClassSetup();
    savedWire = JgCdWireAt;
    savedSurf = JgCdSurfAt;
    savedSub = JgCreateSubPart;
    // Creation copies this block into the record: the 3 reads back as wire.color, and wire.last
    // stays 0 for a shown component, while a blanked one gets 255 there.
    JgCdWireAt = JsWireAt{3, 1, 2, 0};
    JgCdSurfAt = JsSurfAt{};
    std::memcpy(JgCdSurfAt.name, "steel", 6);
    // The values differ from each other and from 0, so a cleared byte can be told from one taken
    // over. After an upgrade from revisions 0 to 3, front[0] reads 0 and not 10, while back[0]
    // still reads 20.
    JgCdSurfAt.front[0] = 10;
    JgCdSurfAt.back[0] = 20;
    JgCdSurfAt.back[1] = 21;
    JgCdSurfAt.back[2] = 22;  // bytes 340 to 342 of the record
    JgCdSurfAt.third[0] = 30;
    JgCreateSubPart = 0;
  }
  // GoogleTest runs this even when an ASSERT ends the test early, so the globals are put back on
  // that path too.
  void TearDown() override {
    JgCdWireAt = savedWire;
    JgCdSurfAt = savedSurf;
    JgCreateSubPart = savedSub;
    AssyTest::TearDown();
  }
  // A stamp of 0 makes creation take the current time, so the default is a fixed 1234 that can be
  // compared exactly. The matrix index 7 is a bare number with no matrix object made for it; a
  // test whose message follows the matrix puts -1 or a live index there first.
  static CdCompDesc Desc(const char* base = "bolt", int stamp = 1234) {
    CdCompDesc d{};
    std::snprintf(d.base, sizeof(d.base), "%s", base);
    std::snprintf(d.file, sizeof(d.file), "bolt.prt");
    std::snprintf(d.root, sizeof(d.root), "BOLT");
    d.mat = 7;
    d.partState = 3;
    d.rootCls = 89;
    d.b200 = 4;
    d.b156 = 5;
    d.suppressed = 1;
    d.unresolved = 1;
    d.flex = 1;
    d.stamp = stamp;
    return d;
  }
  // A failed creation is reported but does not stop the test. The caller then goes on with -1, the
  // index a failed creation leaves.
  int Comp(const CdCompDesc& d) {
    int idx = -1;
    EXPECT_EQ(CdCompCreate(&d, &idx), 0);
    return idx;
  }
  // Looks the record up by index on each call and gives null when the handle cannot be resolved.
  // Tests ask again after a setter, an upgrade or an undo instead of keeping the old pointer,
  // because the record may have been replaced.
  JsCdComp* C(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdComp*>(h.obj->record) : nullptr;
  }
  JsWireAt savedWire{};
  JsSurfAt savedSurf{};
  int savedSub = 0;
};

// Reads a field by its byte offset, which checks the record layout itself and not just the member
// names. The copy through memcpy keeps the read legal for an offset that is not aligned for T; T
// must be trivially copyable.
template <class T>
T Get(const void* rec, int at) {
  T v;
  std::memcpy(&v, static_cast<const uint8_t*>(rec) + at, sizeof(v));
  return v;
}

// The base name is stored twice, as base and as the active alternate, so a new component starts
// with both equal. The renaming message depends on that equality.
TEST_F(Comps, CreateFillsTheRecordFromTheDescription) {
  const int idx = Comp(Desc());
  const JsCdComp* r = C(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(OmNameGet(&r->base), "bolt");
  EXPECT_STREQ(OmNameGet(&r->alt), "bolt");
  EXPECT_STREQ(OmNameGet(&r->file), "bolt.prt");
  EXPECT_STREQ(OmNameGet(&r->root), "BOLT");
  EXPECT_EQ(r->mat, 7);
  EXPECT_EQ(r->partState, 3);
  EXPECT_EQ(r->rootCls, 89);
  // These words are object indexes, and -1 means no object, so zero-filled memory would not do.
  // Offsets 128, 132 and 164, for instance, are rtMat, dep and owner.
  for (int at : {128, 132, 164, 172, 176, 180, 184, 240, 244, 248, 256}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(Get<int32_t>(r, at), -1);
  }
  EXPECT_EQ(r->level, 1);
  EXPECT_EQ(r->bom, 0);
  EXPECT_EQ(r->render, 0);
  EXPECT_EQ(r->flex, 1);
  EXPECT_EQ(r->b200, 4);
  EXPECT_EQ(r->b156, 5);
  EXPECT_EQ(r->suppressed, 1);
  EXPECT_EQ(r->unresolved, 1);
  EXPECT_EQ(r->wire.color, 3);
  EXPECT_EQ(r->wire.last, 0);
  EXPECT_EQ(r->stamp, 1234);
  EXPECT_STREQ(r->surf.name, "steel");
  const uint8_t colour[3] = {0, 0, 0};
  // The three bytes are compared against 0 and not against the current surface block: creation
  // takes the block over and then clears them. back[0] and third[0] below prove that the rest of
  // the block was kept.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(r) + 340, colour, 3), 0);  // the colour cleared
  EXPECT_EQ(r->surf.back[0], 20);
  EXPECT_EQ(r->surf.third[0], 30);
  EXPECT_EQ(Head(idx)->revision, kCdCompRevision);
  EXPECT_EQ(Head(idx)->size, 352);
}

// Covers the creation paths the default description leaves out: stamp 0, a blanked component and a
// sub-part kind other than 0. The record is then read back through CdCompInqComp, which has to
// turn wire.last 255 into blanked 1 again.
TEST_F(Comps, CreateStampsNowAndBlanks) {
  CdCompDesc d = Desc("nut", 0);
  d.blanked = 1;
  // Creation takes the sub-part kind from this global, not from the description. With 2 in the
  // record CdCompIsFtrset answers 1.
  JgCreateSubPart = 2;
  // The clock may tick during creation, so the stamp is checked against a reading before and one
  // after, not against a single value.
  const int before = JkTime();
  const int idx = Comp(d);
  const int after = JkTime();
  const JsCdComp* r = C(idx);
  EXPECT_GE(r->stamp, before);
  EXPECT_LE(r->stamp, after);
  EXPECT_EQ(r->wire.last, 255);
  EXPECT_EQ(r->subPart, 2);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdCompIsFtrset(&h), 1);
  CdCompDesc back{};
  ASSERT_EQ(CdCompInqComp(idx, &back), 0);
  EXPECT_EQ(back.blanked, 1);
  EXPECT_STREQ(back.base, "nut");
  EXPECT_STREQ(back.file, "bolt.prt");
  EXPECT_EQ(back.mat, 7);
  EXPECT_EQ(back.partState, 3);
  EXPECT_EQ(back.b212, 1);
  EXPECT_EQ(back.stamp, r->stamp);
}

// While an exploded view is shown a component is placed by its explosion
// matrix, when it has one.
TEST_F(Comps, TheDescriptionTakesTheExplosionMatrixOnlyInAnExplodedView) {
  struct Case {
    int explode;
    int32_t expMat;
    int32_t want;
  };
  const int idx = Comp(Desc("nut", 0));
  // The record's own matrix is 7. With the view off, an explosion matrix of 9 is ignored and 7
  // comes back; with the view on, 9 comes back. Both 0 and -1 count as no explosion matrix, so
  // those rows fall back to 7.
  for (const Case& c : {Case{0, 9, 7}, Case{1, 9, 9}, Case{1, 0, 7}, Case{1, -1, 7}}) {
    C(idx)->expMat = c.expMat;
    JgCdDispExplode = c.explode;
    CdCompDesc back{};
    ASSERT_EQ(CdCompInqComp(idx, &back), 0);
    EXPECT_EQ(back.mat, c.want) << c.explode << " " << c.expMat;
  }
  // The fixture does not save this global, so the test sets it back itself.
  JgCdDispExplode = 0;
}

// Fails the first allocation of a creation, then the second, and so on until one creation gets
// through. After each failure the status must be 1, the index -1, the object slot empty and the
// count of live blocks the same as at the start, so a block missed on one error path shows up with
// its allocation number.
TEST_F(Comps, AFailedCreateLeavesNothing) {
  const long live = JkMemTestLiveBlocks();
  int failures = 0;
  const CdCompDesc d = Desc();
  // The bound of 64 only keeps the loop finite; the normal way out is the break at the first
  // creation that succeeds.
  for (long n = 1; n < 64; ++n) {
    JkMemTestFailAt(n);
    int idx = 0;
    const int st = CdCompCreate(&d, &idx);
    // Injection is switched off before the checks, so that nothing they call is made to fail.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GE(idx, 1);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, -1);
    // The bin holds no other object here, so a half-made component would sit in slot 1.
    EXPECT_EQ(OmBinObjClassIdx(bin, 1), kOmNoClass);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
  }
  // Without this, a creation that never met an injected failure would pass on the first round with
  // nothing tested.
  EXPECT_GE(failures, 1);
}

TEST_F(Comps, AddingWithoutATargetFails) {
  // Starts at a value that is neither valid here nor -1, so the check below proves that the
  // failing call wrote the output.
  int idx = 5;
  const CdCompDesc d = Desc();
  EXPECT_EQ(CdAddComp(&d, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, 1), kOmNoClass);
}

// The stored size depends on the revision: 208 bytes up to revision 3, 332 for revision 4 and 352
// for revision 5. The upgrade relies on the same pairs and refuses a record whose revision and
// size disagree.
TEST_F(Comps, MethodZeroAnswersTheStoredSizeOfTheRevision) {
  struct Case {
    int revision;
    int size;
  } cases[] = {{0, 208}, {2, 208}, {3, 208}, {4, 332}, {5, 352}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision);
    const int idx = Stored(kCdCompClass, c.revision, std::vector<uint8_t>(static_cast<size_t>(c.size)));
    EXPECT_EQ(Size0(idx), c.size);
  }
}

// Builds a revision 4 record byte by byte and upgrades it. The fields in front, such as dep at 132
// and mat at 168, are checked by name, and those behind them must arrive at new offsets. The
// fields that revision 4 lacked must come out with defaults.
TEST_F(Comps, RevisionFourMovesItsTailFields) {
  std::vector<uint8_t> b(332);
  Put<int32_t>(b, 132, 44);
  Put(b, 136, JsUid{9, 8, 7});
  Put<int32_t>(b, 168, 12);
  b[149] = 3;
  b[197] = 255;
  Put<int32_t>(b, 212, 1);
  // Seven words from offset 220 hold 100 to 106 and must arrive from offset 224, four bytes
  // further on. Byte 328, set to 77 below, must arrive at 348, twenty bytes further on. As the
  // values differ, a field moved by the wrong distance is noticed.
  for (int k = 0; k < 7; ++k) Put<int32_t>(b, 220 + 4 * k, 100 + k);
  std::memcpy(b.data() + 248, "v4.2", 5);
  std::memcpy(b.data() + 280, "brass", 6);
  b[328] = 77;
  const int idx = Stored(kCdCompClass, 4, b);
  EXPECT_EQ(Size0(idx), 332);
  const int before = JkTime();
  ASSERT_EQ(CdCompRevise(0, Head(idx)), 0);
  // Fetched after the upgrade, since the record grows from 332 to 352 bytes.
  const JsCdComp* r = C(idx);
  EXPECT_EQ(Head(idx)->revision, 5);
  EXPECT_EQ(Head(idx)->size, 352);
  EXPECT_EQ(r->dep, 44);
  EXPECT_EQ(r->uid.id0, 9);
  EXPECT_EQ(r->uid.seq, 7);
  EXPECT_EQ(r->mat, 12);
  EXPECT_EQ(r->expStep, 3);
  EXPECT_EQ(r->wire.last, 255);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Get<int32_t>(r, 224 + 4 * k), 100 + k);
  EXPECT_STREQ(r->version, "v4.2");
  EXPECT_STREQ(r->surf.name, "brass");
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(r)[348], 77);
  EXPECT_EQ(r->relPath, -1);
  EXPECT_EQ(r->bom, 0);
  // The old record brings no stamp, so the upgrade puts in the current time, checked between two
  // clock readings.
  EXPECT_GE(r->stamp, before);
  EXPECT_LE(r->stamp, JkTime());
  EXPECT_EQ(Size0(idx), 352);
}

// All four revisions share the 208-byte layout but differ in which bytes may be believed. The same
// bytes are stored under each revision number, and the table says what must survive. Under
// revision 1 the uid 9, 8, 7 stays but dep 44 becomes -1; under revision 3 dep 44, rtMat 5 and
// eqDriven 1 all stay.
TEST_F(Comps, OlderRevisionsGetTheDefaultsTheyLacked) {
  struct Case {
    int revision;
    bool newUid;
    int dep;
    int rtMat;     // kept from revision 3 on
    int eqDriven;  // kept from revision 3 on
  } cases[] = {{0, true, -1, -1, 0}, {1, false, -1, -1, 0}, {2, false, 44, -1, 0}, {3, false, 44, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision);
    std::vector<uint8_t> b(208);
    Put<int32_t>(b, 128, 5);
    Put<int32_t>(b, 132, 44);
    Put(b, 136, JsUid{9, 8, 7});
    // Bytes 151 and 153 are set so that their reset to 0 can be seen under all four revisions.
    // Byte 154 is eqDriven, which survives under revision 3 alone.
    b[151] = 6;
    b[153] = 2;
    b[154] = 1;
    Put<int32_t>(b, 164, 21);
    const int idx = Stored(kCdCompClass, c.revision, b);
    ASSERT_EQ(CdCompRevise(0, Head(idx)), 0);
    const JsCdComp* r = C(idx);
    // Both sides are truth values: under revision 0 the uid must differ from the stored one, under
    // the others it must be the same.
    EXPECT_EQ(r->uid.id0 == 9 && r->uid.id1 == 8 && r->uid.seq == 7, !c.newUid);
    EXPECT_EQ(r->dep, c.dep);
    EXPECT_EQ(r->rtMat, c.rtMat);
    EXPECT_EQ(r->owner, 21);
    EXPECT_EQ(r->b151, 0);
    EXPECT_EQ(r->render, 0);
    EXPECT_EQ(r->eqDriven, c.eqDriven);
    EXPECT_STREQ(r->surf.name, "steel");  // the surface block reset from the current one
    EXPECT_EQ(r->surf.front[0], 0);
    EXPECT_EQ(r->surf.back[0], 20);
    EXPECT_EQ(r->relPath, -1);
  }
}

// A revision is accepted only with its own size: revision 4 needs 332 bytes and revision 2 needs
// 208. A refused or failed upgrade must leave revision and size as they were, because the head
// still describes the old record.
TEST_F(Comps, ReviseRefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    int revision;
    int size;
  } cases[] = {{"revision 4 of 208 bytes", 4, 208}, {"revision 2 of 332 bytes", 2, 332}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int idx = Stored(kCdCompClass, c.revision, std::vector<uint8_t>(static_cast<size_t>(c.size), 1));
    EXPECT_EQ(CdCompRevise(0, Head(idx)), 1);
    EXPECT_EQ(Head(idx)->revision, c.revision);
    EXPECT_EQ(Head(idx)->size, c.size);
  }
  const int idx = Stored(kCdCompClass, 4, std::vector<uint8_t>(332, 1));
  // The first allocation of the upgrade fails, and the size of 332 below shows that the head was
  // not changed ahead of it.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdCompRevise(0, Head(idx)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(idx)->size, 332);
}

TEST_F(Comps, TheStoredFormComesBackWhole) {
  CdCompDesc d = Desc();
  const int idx = Comp(d);
  JsCdComp* r = C(idx);
  // Every stored field a value of its own.
  auto* bytes = reinterpret_cast<uint8_t*>(r);
  // Byte 128 gets 896 % 255 + 1 = 132. As 7 and 255 share no factor, the 224 bytes written all
  // differ, so a byte read back into the wrong place cannot pass by chance. The names must not be
  // overwritten, as they are compared as texts after loading.
  for (int at = 128; at < 352; ++at) bytes[at] = static_cast<uint8_t>((at * 7) % 255 + 1);  // never 0
  // The two texts need a closing 0 in their last byte after the fill above.
  r->surf.name[31] = 0;
  r->version[31] = 0;
  r->rootCls = 89;
  r->stamp = 4321;
  void* saved = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &saved, &size), 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(saved, size, "comps", &loaded), 0);
  // The saved image is freed before the loaded bin is read, so that bin must not depend on it.
  JkMemFree(&saved);
  JsObjHandle h{idx, nullptr, 0};
  // The same index is looked up in the loaded bin, while bytes still points into the original
  // record, which serves as the reference.
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &h), 0);
  const auto* back = static_cast<const uint8_t*>(h.obj->record);
  EXPECT_EQ(h.obj->size, 352);
  EXPECT_STREQ(OmNameGet(&static_cast<const JsCdComp*>(h.obj->record)->base), "bolt");
  EXPECT_STREQ(OmNameGet(&static_cast<const JsCdComp*>(h.obj->record)->root), "BOLT");
  EXPECT_EQ(Get<int32_t>(back, 128), -1);  // run-time: not stored
  for (int at = 132; at < 352; ++at) {
    // Run-time fields (the explosion step is renumbered while drawing) and
    // padding are not stored.
    if (at == 149 || at == 205 || (at >= 206 && at < 208) || at >= 349) continue;
    EXPECT_EQ(back[at], bytes[at]) << "byte " << at;
  }
  // Byte 205 held 1435 % 255 + 1 = 161 before saving. It is left out of the stored form and must
  // read 0 after loading, not 161.
  EXPECT_EQ(static_cast<int8_t>(back[205]), 0);
  OmBinClose(&loaded);
}

// A setter given the value already in the record must return success without marking it as
// modified; a new value must raise the count by exactly 1. Otherwise a harmless set would make the
// document look changed.
TEST_F(Comps, SettersWithTheStoredValueTouchNothing) {
  const int idx = Comp(Desc());
  JsObjHandle h{idx, nullptr, 0};
  struct Case {
    const char* name;
    int (*set)(JsObjHandle*, int);
    // Must equal what Desc and creation leave in the record, or the first set of a row would
    // already count as a change.
    int stored;
    int other;
    int offset;
  } cases[] = {
      {"flex", CdCompSetFlex, 1, 0, 221},
      {"BOM structure", CdCompBomStructSet, 0, 2, 220},
      {"render", CdCompSetRender, 0, 3, 153},
      {"part state", [](JsObjHandle* c, int v) { return CdCompPartStateIdSet_Bin(nullptr, c->idx, v); }, 3, 8, 236},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int mods = Head(idx)->modCount;
    ASSERT_EQ(c.set(&h, c.stored), 0);
    EXPECT_EQ(Head(idx)->modCount, mods);
    ASSERT_EQ(c.set(&h, c.other), 0);
    EXPECT_EQ(Head(idx)->modCount, mods + 1);
    const auto* rec = reinterpret_cast<const uint8_t*>(C(idx));
    // The part state is a four-byte word at 236, the other three fields are single bytes.
    EXPECT_EQ(c.offset == 236 ? Get<int32_t>(rec, 236) : rec[c.offset], c.other);
  }
  int v = -1;
  ASSERT_EQ(CdCompGetFlex(&h, &v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(CdCompBomStructGet(&h), 2);
  ASSERT_EQ(CdCompGetRender(&h, &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(CdCompPartStateIdInq(idx), 8);
}

// A setter marks the record for undo before it writes. The copy taken for undo has the run-time
// fields at their defaults, while the live record gets them back afterwards. So render 6 comes
// with reentry still 3, and undoing gives render 0 with reentry 0, rtMat -1 and rtFlag 0.
TEST_F(Comps, TheUndoCopyHoldsNoRunTimeField) {
  const int idx = Comp(Desc());
  JsCdComp* r = C(idx);
  r->reentry = 3;
  r->rtMat = 9;
  r->rtFlag = 1;
  // The low byte 1 is the stored level and the high byte 5 the run-time display level. After the
  // undo just the 1 is left.
  r->level = 0x0501;
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The operation count before the change is the position the undo goes back to.
  const int pos = OmXnOpCnt();
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdCompSetRender(&h, 6), 0);
  r = C(idx);
  EXPECT_EQ(r->render, 6);
  EXPECT_EQ(r->reentry, 3);  // put back after the mark
  EXPECT_EQ(r->rtMat, 9);
  EXPECT_EQ(r->rtFlag, 1);
  EXPECT_EQ(r->level, 0x0501);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  r = C(idx);
  EXPECT_EQ(r->render, 0);
  EXPECT_EQ(r->reentry, 0);
  EXPECT_EQ(r->rtMat, -1);
  EXPECT_EQ(r->rtFlag, 0);
  EXPECT_EQ(r->level, 1);
  doc->undoOn = 0;
}

// The mark clears run-time fields while it takes its copy, so it must put them back on failure
// too. With undo on and the first allocation failing, the setter and the plain touch must both
// answer 1 and leave the record the same byte for byte, reentry 2 included.
TEST_F(Comps, ARefusedMarkLeavesTheRecordUnchanged) {
  const int idx = Comp(Desc());
  C(idx)->reentry = 2;
  const JsCdComp before = *C(idx);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  JsObjHandle h{idx, nullptr, 0};
  JkMemTestFailAt(1);  // the before-image
  EXPECT_EQ(CdCompSetRender(&h, 6), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(std::memcmp(C(idx), &before, sizeof(before)), 0);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdDocCompTouch(doc, bin, &h), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(std::memcmp(C(idx), &before, sizeof(before)), 0);
  doc->undoOn = 0;
}

TEST_F(Comps, TheIntegrityCheckResetsTheReentryCounter) {
  const int idx = Comp(Desc());
  // With -1 the check has no matrix to follow; the 7 from the description names no object.
  C(idx)->mat = -1;
  C(idx)->reentry = 4;
  const int errors = JgOmObjError;
  // The check repairs and still answers 0. The finding shows in the log and in JgOmObjError,
  // compared with its earlier value since it is a running count.
  EXPECT_EQ(Send(idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(C(idx)->reentry, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrCompReentry), 1);
  EXPECT_EQ(JgOmObjError, errors + 1);
  // The log is emptied so that the second check, run on the repaired record, can be seen to log
  // nothing.
  JkErrTestClear();
  EXPECT_EQ(Send(idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrCompReentry), 0);
}

TEST_F(Comps, WrongHandlesAnswerOneOrZero) {
  // A live object of another class, so it is the class test that must turn it away and not a
  // failed lookup.
  JsObjHandle wrong{Plain(), nullptr, 0};
  int v = 0;
  // The calls run while the table is being built. Queries that answer a value directly give 0 for
  // a wrong object, functions that return a status give 1.
  struct Case {
    const char* name;
    int got;
    int want;
  } cases[] = {
      {"merged", CdIsCompMerged(&wrong), 0},
      {"suppressed", CdCompIsSuppressed(&wrong), 0},
      {"feature set", CdCompIsFtrset(&wrong), 0},
      {"BOM get", CdCompBomStructGet(&wrong), 0},
      {"part state", CdCompPartStateIdInq(wrong.idx), 0},
      {"flex get", CdCompGetFlex(&wrong, &v), 1},
      {"flex set", CdCompSetFlex(&wrong, 1), 1},
      {"BOM set", CdCompBomStructSet(&wrong, 1), 1},
      {"render set", CdCompSetRender(&wrong, 1), 1},
      {"part state set", CdCompPartStateIdSet_Bin(bin, wrong.idx, 2), 1},
      {"config", CdCompCheckConfig(&wrong, &v, &v, &v), 1},
      {"touch", CdDocCompTouch(doc, bin, &wrong), 1},
      {"description", CdCompInqComp_ActBin(wrong.idx, nullptr), 1},
      {"valid", CdCompIsValid(wrong.idx, &wrong), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

// Sends the record messages in their two forms: the first argument points to a value to store, the
// second to a place for the answer. Later parts build on the state left by earlier ones, so their
// order matters.
TEST_F(Comps, TheRecordMessagesReadAndWriteTheirFields) {
  const int idx = Comp(Desc());
  // 33 and 36: the owner.
  JsObjHandle owner{55, nullptr, 0};
  ASSERT_EQ(Send(idx, kOmMethodSetParent, reinterpret_cast<uintptr_t>(&owner)), 0);
  JsObjHandle parent{-7, nullptr, 0};
  ASSERT_EQ(Send(idx, kOmMethodParent, 0, reinterpret_cast<uintptr_t>(&parent)), 0);
  EXPECT_EQ(parent.idx, 55);
  // 63 and 68: the assembly feature.
  int32_t ftr = 12;
  ASSERT_EQ(Send(idx, kOmMethodSetFeature, reinterpret_cast<uintptr_t>(&ftr)), 0);
  int32_t got = 0;
  ASSERT_EQ(Send(idx, kOmMethodFeature, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  EXPECT_EQ(got, 12);
  // 119 and 89: the matrix handed out and detached.
  ASSERT_EQ(Send(idx, kOmMethodGetMatIdx, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  EXPECT_EQ(got, 7);
  // Detaching hands out the index and leaves -1 in the record, where the plain query above leaves
  // the index in place.
  ASSERT_EQ(Send(idx, kOmMethodDetachMat, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  EXPECT_EQ(got, 7);
  EXPECT_EQ(C(idx)->mat, -1);
  // 42: a new matrix, the old net deleted.
  const int oldMat = Plain();
  C(idx)->mat = oldMat;
  const int32_t newMat = Plain();
  ASSERT_EQ(Send(idx, kOmMethodSetMatIdx, reinterpret_cast<uintptr_t>(&newMat)), 0);
  EXPECT_EQ(C(idx)->mat, newMat);
  EXPECT_FALSE(Live(oldMat));
  // 32: renaming renames the active alternate while it is the base.
  ASSERT_EQ(Send(idx, kOmMethodName, reinterpret_cast<uintptr_t>("washer")), 0);
  EXPECT_STREQ(OmNameGet(&C(idx)->base), "washer");
  EXPECT_STREQ(OmNameGet(&C(idx)->alt), "washer");
  JsOmName name{};
  ASSERT_EQ(Send(idx, kOmMethodName, 0, reinterpret_cast<uintptr_t>(&name)), 0);
  EXPECT_STREQ(OmNameGet(&name), "washer");
  // 13: the link record read and written.
  JsCdCompLink link{};
  ASSERT_EQ(Send(idx, kOmMethodLink, 0, reinterpret_cast<uintptr_t>(&link)), 0);
  EXPECT_STREQ(link.file, "bolt.prt");
  EXPECT_EQ(link.b200, 4);
  JsCdCompLink in{};
  std::snprintf(in.file, sizeof(in.file), "screw.prt");
  std::snprintf(in.root, sizeof(in.root), "SCREW");
  in.b200 = 9;
  ASSERT_EQ(Send(idx, kOmMethodLink, reinterpret_cast<uintptr_t>(&in)), 0);
  EXPECT_STREQ(OmNameGet(&C(idx)->file), "screw.prt");
  EXPECT_STREQ(OmNameGet(&C(idx)->root), "SCREW");
  EXPECT_EQ(C(idx)->b200, 9);
  // 15: the unique id from a generator, once.
  C(idx)->uid = JsUid{};
  JsUid gen{1, 2, 5};
  ASSERT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&gen)), 0);
  EXPECT_EQ(C(idx)->uid.seq, 5);
  EXPECT_EQ(gen.seq, 6);
  // The component took 5 and moved the generator on to 6. Now that it has an id, a second request
  // must not use up another number, so the generator stays at 6.
  ASSERT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&gen)), 0);
  EXPECT_EQ(gen.seq, 6);
  JsUid out{};
  ASSERT_EQ(Send(idx, kOmMethodUid, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out.id0, 1);
}

// Asked for its feature without an output, a component fails, logged: the
// answer 0 would read as a feature found.
TEST_F(Comps, FeatureWithoutAnOutputFailsApartFromFound) {
  const int idx = Comp(Desc());
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Send(idx, kOmMethodFeature), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdComp method 63"), std::string::npos);
}

TEST_F(Comps, ConfigBitsAndPNames) {
  const int idx = Comp(Desc());
  C(idx)->cfgFlags = 5;
  JsObjHandle h{idx, nullptr, 0};
  int supp = -1, cfg = -1, colour = -1;
  ASSERT_EQ(CdCompCheckConfig(&h, &supp, &cfg, &colour), 0);
  // The flags 5 are binary 101: bit 0 gives suppressed 1, bit 1 gives configuration 0 and bit 2
  // gives colour 1.
  EXPECT_EQ(supp, 1);
  EXPECT_EQ(cfg, 0);
  EXPECT_EQ(colour, 1);
  char buf[16] = "x";
  // A component with no name group answers success and an empty text, and deleting the absent
  // group succeeds as well.
  ASSERT_EQ(CdCompGetPName(idx, buf, sizeof(buf)), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(CdCompDelPName(idx), 0);
}

TEST_F(Comps, TheReaderRefusesAnUnknownRevision) {
  const int idx = Comp(Desc());
  // A copy of the head is changed, so the live object keeps its true revision.
  JsOmObj head = *Head(idx);
  head.revision = 6;
  void* rec = nullptr;
  int size = 0;
  EXPECT_EQ(CdCompIo(nullptr, 0, &head, &rec, &size, nullptr), 1);
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  head.revision = 6;
  EXPECT_EQ(CdCompRevise(0, &head), 1);
  EXPECT_EQ(head.revision, 6);
}

// A component is valid when its owner is the object of the active target. A new component has
// owner -1 and fails, index 0 fails, and with no target at all nothing passes. On success the
// handle is filled with the component's index.
TEST_F(Comps, ValidOnlyInTheActiveTargetPart) {
  const int idx = Comp(Desc());
  JsTargObj targ{};
  targ.handle = JsObjHandle{Plain(), nullptr, 0};
  JsTargObj* saved = JgTargObj;
  JgTargObj = &targ;
  JsObjHandle h{-1, nullptr, 0};
  EXPECT_EQ(CdCompIsValid(idx, &h), 0);  // owned by no part yet
  C(idx)->owner = targ.handle.idx;
  EXPECT_EQ(CdCompIsValid(idx, &h), 1);
  EXPECT_EQ(h.idx, idx);
  EXPECT_EQ(CdCompIsValid(0, &h), 0);
  JgTargObj = nullptr;
  EXPECT_EQ(CdCompIsValid(idx, &h), 0);
  JgTargObj = saved;
}

TEST_F(Comps, PNamesGiveTheSecondMembersText) {
  const int idx = Comp(Desc());
  int first = -1;
  int second = -1;
  ASSERT_EQ(OmStringCreate("first", 0, &first), 0);
  ASSERT_EQ(OmStringCreate("second", 0, &second), 0);
  ASSERT_EQ(CdCompAddPName(idx, first), 0);
  char buf[16] = "x";
  // A group with one member is an error, unlike no group at all, because the text is taken from
  // the second member.
  EXPECT_EQ(CdCompGetPName(idx, buf, sizeof(buf)), 1);  // one member only
  ASSERT_EQ(CdCompAddPName(idx, second), 0);
  ASSERT_EQ(CdCompGetPName(idx, buf, sizeof(buf)), 0);
  EXPECT_STREQ(buf, "second");
  ASSERT_EQ(CdCompDelPName(idx), 0);
  EXPECT_EQ(C(idx)->pnameGrp, -1);
  EXPECT_FALSE(Live(first));
  EXPECT_FALSE(Live(second));
}

int gNextMat = -1;
// Matrix creation goes through a function pointer that carries no state, so the index to hand out
// is passed in gNextMat. The matrix given is ignored.
int MakeMat(const JsMat3*, int, int* index) {
  *index = gNextMat;
  return 0;
}

// A copy needs a matrix of its own. Without a creation function the call fails and sets the index
// to -1. With one, the name is the source's plus the suffix, "bolt" and "-2" giving "bolt-2", and
// the copy is shown although its source is blanked and stays so.
TEST_F(Comps, AnInstanceCopyIsShownAndNamedWithTheSuffix) {
  CdCompDesc d = Desc();
  d.blanked = 1;
  const int idx = Comp(d);
  JsObjHandle h{idx, nullptr, 0};
  const JsMat3 m = JgIdentMat3;
  int copy = 0;
  JgDbObjCalls.matCreate = nullptr;
  EXPECT_EQ(CdCompInstCpy(&h, &m, "-2", &copy), 1);
  EXPECT_EQ(copy, -1);
  gNextMat = Plain();
  JgDbObjCalls.matCreate = MakeMat;
  ASSERT_EQ(CdCompInstCpy(&h, &m, "-2", &copy), 0);
  EXPECT_STREQ(OmNameGet(&C(copy)->base), "bolt-2");
  EXPECT_EQ(C(copy)->mat, gNextMat);
  EXPECT_EQ(C(copy)->wire.last, 0);
  EXPECT_EQ(C(idx)->wire.last, 255);
}

TEST_F(Comps, FromAnAssemblyFeatureAsTheFeaturesSay) {
  const int idx = Comp(Desc());
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdCompFromAsmFtr(&h), 0);  // no feature
  FtrClassScope ftrClasses;
  C(idx)->asmFtr = Plain();
  EXPECT_EQ(CdCompFromAsmFtr(&h), 0);  // no feature object
  C(idx)->asmFtr = TestFtr("Ext", "FtExtrude");
  EXPECT_EQ(CdCompFromAsmFtr(&h), 0);  // a feature that is no assembly feature
  C(idx)->asmFtr = TestFtr("Cut", "FtAssemCut", kCdFtrKindPlain, 0, 1);
  EXPECT_EQ(CdCompFromAsmFtr(&h), 1);
}

TEST_F(Comps, UnlinkingDeletesTheWholeAlignmentGroup) {
  const int idx = Comp(Desc());
  // Unlinking would otherwise follow matrix index 7, which names no object.
  C(idx)->mat = -1;
  std::vector<int> aligns;
  for (int k = 0; k < 2; ++k) {
    JsObjHandle m{Plain(), nullptr, 0};
    aligns.push_back(m.idx);
    // alignGrp starts at -1; adding the first member makes the group and stores its index there,
    // and the second member joins it.
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m, &C(idx)->alignGrp), 0);
  }
  JsObjHandle h{idx, nullptr, 0};
  int count = 0;
  int* list = nullptr;
  ASSERT_EQ(CdCompOldAlign(&h, &count, &list), 0);
  EXPECT_EQ(std::vector<int>(list, list + count), aligns);
  // The list is allocated for the caller, who has to free it.
  JkMemFree(&list);
  ASSERT_EQ(Send(idx, kOmMethodUnlink), 0);
  EXPECT_EQ(C(idx)->alignGrp, -1);
  for (int a : aligns) EXPECT_FALSE(Live(a));
  // With the group gone the query still succeeds and resets both outputs, which held the earlier
  // result.
  ASSERT_EQ(CdCompOldAlign(&h, &count, &list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
}

// A null handle to the component probes is a logged bad argument that reads
// as no.
TEST_F(Comps, TheProbesReadANullHandleAsALoggedNo) {
  const struct {
    const char* op;
    int (*probe)(JsObjHandle*);
  } cases[] = {{"CdIsCompMerged", CdIsCompMerged},
               {"CdCompIsSuppressed", CdCompIsSuppressed},
               {"CdCompIsFtrset", CdCompIsFtrset},
               {"CdCompIsFromStartData", [](JsObjHandle* h) {
                  // This probe has two outputs as well. They start at 5 and must both be -1 after
                  // the call; if not, the 99 makes the comparison with 0 fail.
                  int start = 5, match = 5;
                  const int from = CdCompIsFromStartData(h, &start, &match);
                  return start == -1 && match == -1 ? from : 99;
                }}};
  for (const auto& c : cases) {
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(c.probe(nullptr), 0) << c.op;
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1) << c.op;
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find(c.op), std::string::npos) << c.op;
  }
}

}  // namespace
