// The part record's reader and writer, its upgrade from older revisions,
// the field search of stored records and the stored sizes.
#include <string>

#include "DbLogged.h"
#include "PartFixture.h"
#include "om/OmClass.h"
#include "om/OmName.h"

namespace {

// A record of revision 19 with a distinct value in every stored field.
std::vector<uint8_t> Patterned() {
  // Byte i holds (7i + 3) mod 256: byte 36 is 255 and byte 37 wraps to 6. The pattern repeats only
  // after 256 bytes, so a field read a few bytes off shows up in a byte comparison.
  std::vector<uint8_t> b(kCdPartSize);
  for (int i = 0; i < kCdPartSize; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
  auto* r = reinterpret_cast<JsCdPart*>(b.data());
  // The names are filled through OmNameModify and read through OmNameGet, so they start as zeros
  // and not as pattern bytes.
  std::memset(&r->name, 0, 32);
  std::memset(&r->nameAlt, 0, 32);
  std::memset(&r->nameThird, 0, 32);
  // The copies overwrite only the text and its terminator. The pattern bytes behind stay in place,
  // which is why Unstored leaves out the full width of each text.
  std::strcpy(r->nameText, "text at 64");
  std::strcpy(r->surfAttr.name, "surface");
  std::strcpy(r->activeLayerName, "layer name");
  std::strcpy(r->longText, "the long text");
  std::strcpy(r->dispBg.text, "background.png");
  for (int k = 0; k < 6; ++k) r->box[k] = k + 0.25;
  for (int k = 0; k < 3; ++k) r->refPoint[k] = 10.0 + k;
  for (int k = 0; k < 6; ++k) r->refAxis[k] = 20.0 + k;
  // The stream holds this value times 1000, yet the byte comparison needs the same bits back.
  // 0.002 * 1000 is exactly 2.0.
  r->tolPoint = 0.002;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 6; ++k) r->dftValues[s][k] = 30.0 + 6 * s + k;
  r->value1168 = 4.5;
  r->dispBg.d = 7.75;
  return b;
}

// Bytes a stored part does not keep (1089, the six unstored bytes of the
// background block, 2396-2399), and the names and texts, which come back as
// texts (compared as such).
bool Unstored(int i) {
  // Ranges include their start and exclude their end. The first one spans the three names and the
  // text at 64, 32 bytes each.
  const int texts[][2] = {{0, 128}, {1000, 1032}, {1057, 1089}, {1528, 1880}};
  for (const auto& t : texts)
    if (i >= t[0] && i < t[1]) return true;
  return i == 1089 || (i >= 1496 + 18 && i < 1496 + 24) || i >= 2396;
}

// A record keeps its index over a save and reload, so Rec(idx) after Reloaded reads the loaded
// copy and can be held against the bytes first added.
class PartIoTest : public PartTest {
 protected:
  // Names the record at idx "P", "Alt" and "Third" in the active bin.
  void Name(int idx) {
    JsCdPart* r = Rec(idx);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(OmNameModify(doc, doc->activeBin, &r->name, "P"), 0);
    ASSERT_EQ(OmNameModify(doc, doc->activeBin, &r->nameAlt, "Alt"), 0);
    ASSERT_EQ(OmNameModify(doc, doc->activeBin, &r->nameThird, "Third"), 0);
  }
};

TEST_F(PartIoTest, EveryStoredFieldComesBackAtStreamVersionFour) {
  const std::vector<uint8_t> src = Patterned();
  const int idx = AddRaw(src, 19);
  Name(idx);
  JsObjBin* back = Reloaded("io4");
  ASSERT_NE(back, nullptr);
  const JsCdPart* r = Rec(idx);
  ASSERT_NE(r, nullptr);
  const auto* got = reinterpret_cast<const uint8_t*>(r);
  // The byte loop also covers fields without a check of their own. A new stored field is tested
  // here as soon as the pattern fills it, while a new unstored one has to be added to Unstored.
  for (int i = 0; i < kCdPartSize; ++i) {
    if (Unstored(i)) continue;
    ASSERT_EQ(got[i], src[i]) << "byte " << i;
  }
  // The source bytes here are not zero (byte 1089 is 202, byte 2396 is 135), so a zero shows that
  // the value was dropped and not carried over.
  EXPECT_EQ(got[1089], 0);
  for (int i = 2396; i < 2400; ++i) EXPECT_EQ(got[i], 0) << i;
  for (int i = 1514; i < 1520; ++i) EXPECT_EQ(got[i], 0) << i;
  EXPECT_EQ(std::string(r->nameText), "text at 64");
  EXPECT_EQ(std::string(r->surfAttr.name), "surface");
  EXPECT_EQ(std::string(r->activeLayerName), "layer name");
  EXPECT_EQ(std::string(r->longText), "the long text");
  EXPECT_EQ(std::string(r->dispBg.text), "background.png");
  EXPECT_EQ(std::string(OmNameGet(&r->name)), "P");
  EXPECT_EQ(std::string(OmNameGet(&r->nameAlt)), "Alt");
  EXPECT_EQ(std::string(OmNameGet(&r->nameThird)), "Third");
  // The name must belong to the bin just loaded, not to the one it was saved from.
  EXPECT_EQ(r->name.binId, back->id);
  EXPECT_EQ(Head(idx)->revision, 19);
  OmBinClose(&back);
}

// The writer at an older stream version, so that the reader meets it.
uint8_t gWriteVersion = 4;
// The handler arguments carry no stream version, so it comes from gWriteVersion, which must be set
// before the save starts.
int WriteAt(void* ctx, intptr_t, JsOmObj* head, void** rec, int* size, void** enc) {
  return CdPartIoAt(gWriteVersion, ctx, head, rec, size, enc);
}

// Each round saves one record through WriteAt, loads the bytes with the normal handler and checks
// which fields arrived. Fields that a version lacks must come back as fixed defaults, and those
// behind them must still be read from the right place.
TEST_F(PartIoTest, OlderStreamVersionsLackTheirLaterFields) {
  struct Case {
    uint8_t version;
    bool has1156;  // 1156 to 1167 stored (else one double stands for them)
    bool has2380;  // 2380 to 2392 stored
  };
  const Case cases[] = {{2, false, false}, {3, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    std::vector<uint8_t> src = Patterned();
    const auto* s = reinterpret_cast<const JsCdPart*>(src.data());
    const int idx = AddRaw(src, 19);
    gWriteVersion = c.version;
    OmIoSet(89, WriteAt);
    void* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(doc->activeBin, &bytes, &size), 0);
    // The normal handler is put back before the load, so the reader has to find the version from
    // the stream itself.
    OmIoSet(89, CdPartIo);
    std::strcat(doc->activeBin->name, "~");
    JsObjBin* back = nullptr;
    ASSERT_EQ(OmBinLoadMem(bytes, size, "older", &back), 0) << int(c.version);
    JkMemFree(&bytes);
    JsObjBin* before = doc->activeBin;
    // Rec looks in the active bin, so the loaded bin takes that place for the checks. The earlier
    // bin must be active again before the loaded one is closed, and the deletion below works on
    // it.
    doc->activeBin = back;
    const JsCdPart* r = Rec(idx);
    ASSERT_NE(r, nullptr);
    // The defaults differ by field: the two indices of the 1156 block become -1, while its four
    // bytes, and idx2380 further on, become 0.
    EXPECT_EQ(r->idx1156, c.has1156 ? s->idx1156 : -1) << int(c.version);
    EXPECT_EQ(r->idxAuxFtrs, c.has1156 ? s->idxAuxFtrs : -1) << int(c.version);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r->bytes1164[k], c.has1156 ? s->bytes1164[k] : 0) << k;
    // This field follows the block whose stored form changes. Version 2 keeps one 8-byte double
    // for those 12 bytes, so a reader that consumed the wrong amount would get this value and the
    // later ones wrong.
    EXPECT_EQ(r->value1168, 4.5);
    EXPECT_EQ(r->idxIopPname, s->idxIopPname);
    EXPECT_EQ(r->setting383, s->setting383);
    EXPECT_EQ(r->idxExtra, s->idxExtra);
    EXPECT_EQ(r->idx2376, s->idx2376);
    EXPECT_EQ(r->idx2380, c.has2380 ? s->idx2380 : 0) << int(c.version);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r->rsv2384[k], c.has2380 ? s->rsv2384[k] : 0) << k;
    doc->activeBin = before;
    OmBinClose(&back);
    // The record is removed from the source bin so that the next version starts without it.
    JsObjHandle added{idx, nullptr, 0};
    OmDocObjDel(doc, doc->activeBin, &added);
  }
}

// 808 bytes is the size of revisions 0 and 1, too short for the writer. The context is a plain int
// that only supplies a non-null pointer, so the refusal has to come before the context is used.
TEST_F(PartIoTest, AShortRecordIsNotWritten) {
  std::vector<uint8_t> b(808, 0);
  JsOmObj head{};
  head.record = b.data();
  head.size = 808;
  head.classId = 89;
  int ctx = 1;
  EXPECT_EQ(CdPartIo(&ctx, 0, &head, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

// Whether the saved bytes hold the double v.
bool Holds(const void* bytes, size_t size, double v) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  // The step is one byte because a double may start at any offset in the stream. Writing i + 8 <=
  // size keeps short input right: with 5 bytes the loop never runs, whereas size - 8 would wrap
  // around.
  for (size_t i = 0; i + 8 <= size; ++i)
    if (std::memcmp(p + i, &v, 8) == 0) return true;
  return false;
}

TEST_F(PartIoTest, TheToleranceIsStoredAThousandTimesLarger) {
  std::vector<uint8_t> src = Patterned();
  reinterpret_cast<JsCdPart*>(src.data())->tolPoint = 0.0123;
  const int idx = AddRaw(src, 19);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The search compares bits, so the product is computed here and not written as 12.3, which may
  // round differently.
  EXPECT_TRUE(Holds(bytes, size, 0.0123 * 1000.0));
  EXPECT_FALSE(Holds(bytes, size, 0.0123));
  JkMemFree(&bytes);
  JsObjBin* back = Reloaded("tol");
  ASSERT_NE(back, nullptr);
  // Scaling up and down again may cost a last bit, hence the comparison that allows a few units of
  // rounding.
  EXPECT_DOUBLE_EQ(Rec(idx)->tolPoint, 0.0123);
  OmBinClose(&back);
}

TEST_F(PartIoTest, NullHeadIsRefused) { EXPECT_EQ(CdPartIo(nullptr, 0, nullptr, nullptr, nullptr, nullptr), 1); }

// ---- stored sizes --------------------------------------------------------------

TEST_F(PartTest, StoredSizeOfEveryRevision) {
  // Several revisions share a size, so the size alone does not tell the layout: revisions 0 and 1
  // both have 808 bytes but keep the layer name at 751 and 753.
  const int sizes[20] = {808,  808,  1112, 1112, 1112, 1112, 1112, 1112, 1496, 1496,
                         1784, 1880, 1904, 1944, 2344, 2368, 2368, 2384, 2384, 2400};
  for (int rev = 0; rev <= 19; ++rev) EXPECT_EQ(CdPartRevSize(rev), sizes[rev]) << rev;
  EXPECT_EQ(CdPartRevSize(20), -1);
  EXPECT_EQ(CdPartRevSize(-1), -1);
}

TEST_F(PartTest, MessageZeroAnswersTheSizeOfTheObjectsRevision) {
  struct Case {
    int rev;
    int size;
  };
  // Every buffer has the full current size, so the answer can only come from the revision: 8 gives
  // 1496 although 2400 bytes are there.
  for (const Case c : {Case{15, 2368}, Case{8, 1496}, Case{19, 2400}}) {
    OmReviseSet(89, nullptr, 19, kCdPartSize);  // keep the stored revision
    const int idx = AddRaw(std::vector<uint8_t>(kCdPartSize), c.rev);
    EXPECT_EQ(StoredSize(idx), c.size) << c.rev;
  }
}

// ---- upgrade -------------------------------------------------------------------

class PartReviseTest : public PartTest {
 protected:
  // Upgrades a record of the revision and size; the upgraded record (null
  // when the upgrade failed).
  JsCdPart* Revise(std::vector<uint8_t> bytes, int rev, int* idx) {
    *idx = AddRaw(std::move(bytes), rev);
    // The upgrade is called directly on the head. The record is looked up only afterwards, because
    // a pointer taken before could still name the old one.
    JsOmObj* h = Head(*idx);
    if (!h || CdPartRevise(0, h) != 0) return nullptr;
    return Rec(*idx);
  }
};

TEST_F(PartReviseTest, RevisionZeroMovesItsFieldsAndTakesEveryLaterDefault) {
  std::vector<uint8_t> old(808, 0);
  std::memcpy(old.data(), "Old name", 9);
  std::memcpy(old.data() + 32, "Second", 7);
  std::memcpy(old.data() + 64, "beside", 7);
  std::memcpy(old.data() + 96, "Third", 6);
  // From here on the fields get distinct values at their old offsets, so a mix-up between two
  // moves is visible. The word at 352, for example, must arrive in timeMark1 and the one at 368 in
  // idxRefs.
  for (int k = 0; k < 6; ++k) Put<double>(old, 128 + 8 * k, 1.5 + k);
  Put<double>(old, 248, 0.01);
  Put<int32_t>(old, 352, 111);
  Put<int32_t>(old, 368, 222);
  Put<int32_t>(old, 416, 333);
  // The old counters run from 420 to the next field at 660, which is room for 60 words. Entry 0
  // must therefore keep its 7, while entries 60 and 119 below get the default 1.
  Put<int32_t>(old, 420, 7);
  Put<int32_t>(old, 660, 444);
  std::memcpy(old.data() + 696, "surface", 8);
  std::memcpy(old.data() + 751, "L7", 3);
  old[790] = 9;
  int idx = -1;
  JsCdPart* r = Revise(old, 0, &idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(OmNameGet(&r->name)), "Old name");
  EXPECT_EQ(std::string(OmNameGet(&r->nameAlt)), "Second");
  EXPECT_EQ(std::string(OmNameGet(&r->nameThird)), "Third");
  EXPECT_EQ(std::string(r->nameText), "beside");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r->box[k], 1.5 + k) << k;
  EXPECT_EQ(r->tolPoint, 0.01);
  EXPECT_EQ(r->timeMark1, 111);
  EXPECT_EQ(r->idxRefs, 222);
  EXPECT_EQ(r->idxReplay, 333);
  EXPECT_EQ(r->nameCounters0[0], 7);
  EXPECT_EQ(r->rsv932, 444);
  EXPECT_EQ(std::string(r->surfAttr.name), "surface");
  EXPECT_EQ(std::string(r->activeLayerName), "L7");
  EXPECT_EQ(r->settingM88, 9);
  // The defaults of every later revision.
  EXPECT_EQ(At<int16_t>(r, 1032), 3840);
  EXPECT_EQ(r->idxViews, -1);
  EXPECT_EQ(r->idxAttrib, -1);
  EXPECT_EQ(r->setting1102, 1);
  EXPECT_EQ(r->attrLevel, 1);
  EXPECT_EQ(r->nameCounters0[60], 1);
  EXPECT_EQ(r->nameCounters0[119], 1);
  EXPECT_EQ(r->dftValues[0][0], 5.0);
  EXPECT_EQ(r->dftValues[1][1], 0.41);
  EXPECT_EQ(r->dftBytes[0], 2);
  EXPECT_EQ(r->dftBytes[3], 1);
  EXPECT_EQ(r->idxDmatGrp, -1);
  EXPECT_EQ(r->idxMtat, -1);
  EXPECT_EQ(r->autoMerge, 1);
  EXPECT_EQ(r->idxAssy, -1);
  EXPECT_EQ(r->nameCounters1[79], 1);
  EXPECT_EQ(r->idxPat, -1);
  EXPECT_EQ(r->setting332, -1);
  EXPECT_EQ(r->idxPmiMgr, -1);
  EXPECT_EQ(r->nextStateId, 0);
  EXPECT_EQ(r->nameCounters2[99], 1);
  EXPECT_EQ(r->unitMass, 12);
  EXPECT_EQ(r->idxCfgKeyItems, -1);
  EXPECT_EQ(r->idxExtra, -1);
  // The head must be brought up to date together with the record: revision, size and the two low
  // flag bits.
  EXPECT_EQ(Head(idx)->revision, 19);
  EXPECT_EQ(Head(idx)->size, kCdPartSize);
  EXPECT_EQ(Head(idx)->flags & 3, 3);
}

TEST_F(PartReviseTest, RevisionOneMovesItsOwnLayout) {
  std::vector<uint8_t> old(808, 0);
  std::memcpy(old.data(), "One", 4);
  // This block moves up by 304 bytes as a whole: 696 goes to 1000, 744 to 1048, 745 to 1049 and
  // 753 to 1057.
  for (int k = 0; k < 48; ++k) old[696 + k] = static_cast<uint8_t>(k + 1);
  old[744] = 50;
  Put<int32_t>(old, 745, 0x04030201);
  std::memcpy(old.data() + 753, "L1", 3);
  for (int k = 0; k < 9; ++k) old[785 + k] = static_cast<uint8_t>(60 + k);
  old[795] = 77;
  int idx = -1;
  JsCdPart* r = Revise(old, 1, &idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(OmNameGet(&r->name)), "One");
  const auto* b = reinterpret_cast<const uint8_t*>(r);
  for (int k = 0; k < 48; ++k) EXPECT_EQ(b[1000 + k], k + 1) << k;
  EXPECT_EQ(b[1048], 50);
  EXPECT_EQ(At<int32_t>(r, 1049), 0x04030201);
  EXPECT_EQ(std::string(r->activeLayerName), "L1");
  // The loop starts at 1 because entry 0 would land on byte 1089, which a stored part does not
  // keep.
  for (int k = 1; k < 9; ++k) EXPECT_EQ(b[1089 + k], 60 + k) << k;
  EXPECT_EQ(r->modBits, 77);
  EXPECT_EQ(r->lblMethod, 0);
  EXPECT_EQ(r->byte1101, 0);
  EXPECT_EQ(r->idxViews, -1);
  EXPECT_EQ(r->unitMass, 12);
}

TEST_F(PartReviseTest, RevisionTwelveStoredShortTakesTheRevisionThirteenDefaults) {
  // Revision 12 normally has 1904 bytes; this record ends at 1880. The words at 1880 and 1884 are
  // thus missing and must become -1, and the fill of 0x11 tells stored bytes from defaults.
  std::vector<uint8_t> old(1880, 0x11);
  int idx = -1;
  JsCdPart* r = Revise(old, 12, &idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->idx1880, -1);
  EXPECT_EQ(r->idx1884, -1);
  EXPECT_EQ(r->setting284, -1);
  EXPECT_EQ(r->setting332, -1);
  for (int32_t v :
       {r->idxPmiMgr, r->stateId, r->idxOwnerPart, r->idxActiveState, r->idxStates, r->idxDefaultState, r->idxCfg})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(r->nextStateId, 0);
  // What was stored is kept; nothing is read past it.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(r)[1879], 0x11);
  EXPECT_EQ(r->nameCounters2[0], 1);
}

TEST_F(PartReviseTest, RevisionSeventeenTakesOnlyTheExtraObjectDefault) {
  std::vector<uint8_t> old(2384, 0);
  old[2000] = 5;
  int idx = -1;
  JsCdPart* r = Revise(old, 17, &idx);
  ASSERT_NE(r, nullptr);
  std::vector<uint8_t> want(kCdPartSize, 0);
  want[2000] = 5;
  // The word at 2372 lies inside the 2384 stored bytes, so the upgrade overwrites it there. The 16
  // bytes added at the end stay zero.
  Put<int32_t>(want, 2372, -1);
  EXPECT_EQ(std::memcmp(r, want.data(), kCdPartSize), 0);
}

TEST_F(PartReviseTest, DefaultsByStoredRevision) {
  struct Case {
    int rev;
    int offset;  // a word the revision lacks
    int32_t want;
  };
  // The records are all zero, so a -1 can only come from the upgrade. Some words lie within the
  // stored size (940 in the 1112 bytes of revision 3), others behind it (2332 after the 1944 bytes
  // of revision 13).
  const Case cases[] = {{1, 936, -1}, {3, 940, -1},   {4, 968, -1},   {6, 980, -1},   {7, 984, -1},
                        {8, 992, -1}, {11, 1128, -1}, {13, 2332, -1}, {14, 2344, -1}, {16, 2360, -1}};
  for (const Case& c : cases) {
    int idx = -1;
    JsCdPart* r = Revise(std::vector<uint8_t>(CdPartRevSize(c.rev), 0), c.rev, &idx);
    ASSERT_NE(r, nullptr) << c.rev;
    EXPECT_EQ(At<int32_t>(r, c.offset), c.want) << c.rev;
  }
}

TEST_F(PartReviseTest, ACurrentRecordIsLeft) {
  std::vector<uint8_t> b(kCdPartSize, 0x22);
  const int idx = AddRaw(b, 19);
  EXPECT_EQ(CdPartRevise(0, Head(idx)), 0);
  // An upgrade step run by mistake would have put -1 here.
  EXPECT_EQ(Rec(idx)->idxExtra, 0x22222222);
}

TEST_F(PartReviseTest, AFailedAllocationKeepsTheOldRecord) {
  std::vector<uint8_t> old(2384, 0x33);
  const int idx = AddRaw(old, 17);
  JsOmObj* h = Head(idx);
  void* before = h->record;
  // The failure is armed only after the record was added, so it hits the first allocation of the
  // upgrade, and it is switched off before the checks.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdPartRevise(0, h), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(h->record, before);
  EXPECT_EQ(h->revision, 17);
  EXPECT_EQ(h->size, 2384);
}

// ---- field search ----------------------------------------------------------------

class PartSearchTest : public PartTest {
 protected:
  // The answer of key on the stored bytes of the revision; "-" when nothing
  // is written.
  std::string Ask(std::vector<uint8_t> b, int rev, const char* key, bool text) {
    JsOmObj head{};
    head.record = b.data();
    head.size = static_cast<int32_t>(b.size());
    head.revision = static_cast<uint8_t>(rev);
    char out[64];
    // The fill marks an untouched buffer, since the search returns 0 even when it writes nothing.
    // An answer whose first two bytes are both 0x7F, such as the number 32639, would be taken for
    // none, so test values must avoid it.
    std::memset(out, 0x7F, sizeof(out));
    EXPECT_EQ(CdPartSearch(&head, key, out), 0);
    if (static_cast<uint8_t>(out[0]) == 0x7F && static_cast<uint8_t>(out[1]) == 0x7F) return "-";
    // The length is capped at 32, so a text without a terminator in that width is not read
    // further.
    if (text) return std::string(out, strnlen(out, 32));
    return std::to_string(At<int32_t>(out, 0));
  }
};

TEST_F(PartSearchTest, KeysByStoredRevision) {
  std::vector<uint8_t> b(kCdPartSize, 0);
  std::memcpy(b.data(), "raw name", 9);
  // Each word holds its own offset, so the answer names the place that was read: idx_notes gives
  // 404 up to revision 1 and 436 from revision 2.
  Put<int32_t>(b, 404, 404);
  Put<int32_t>(b, 436, 436);
  Put<int32_t>(b, 676, 676);
  Put<int32_t>(b, 948, 948);
  struct Case {
    int rev;
    const char* key;
    const char* want;
  };
  const Case cases[] = {
      {0, "idx_attrib", "-"},   {1, "idx_attrib", "676"},
      {2, "idx_attrib", "948"}, {19, "idx_attrib", "948"},
      {0, "idx_notes", "404"},  {1, "idx_notes", "404"},
      {2, "idx_notes", "436"},  {12, "idx_notes", "436"},
      {0, "is_root", "1"},      {7, "is_root", "1"},
      {8, "is_root", "1"},      {19, "is_root", "1"},
      {5, "unknown", "-"},      {19, "", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(b, c.rev, c.key, false), c.want) << c.rev << " " << c.key;
  EXPECT_EQ(Ask(b, 11, "name", true), "raw name");
}

TEST_F(PartSearchTest, IsRootAnswersNothingForANonRootFromRevisionEight) {
  std::vector<uint8_t> b(kCdPartSize, 0);
  // Byte 1115 lies behind the 1112 bytes of revision 7, so that revision answers 1 whatever is
  // there. From revision 8 a nonzero byte leaves the output untouched; no 0 is written.
  b[1115] = 1;
  EXPECT_EQ(Ask(b, 8, "is_root", false), "-");
  EXPECT_EQ(Ask(b, 19, "is_root", false), "-");
  EXPECT_EQ(Ask(b, 7, "is_root", false), "1");
}

TEST_F(PartSearchTest, NameFromRevisionTwelveIsTheNameTableText) {
  std::vector<uint8_t> b(kCdPartSize, 0);
  // From revision 12 the record starts with a JsOmName whose text is looked up. Up to revision 11
  // the same place holds the characters themselves.
  auto* n = reinterpret_cast<JsOmName*>(b.data());
  ASSERT_EQ(OmNameModify(doc, doc->activeBin, n, "Table name"), 0);
  EXPECT_EQ(Ask(b, 12, "name", true), "Table name");
  EXPECT_EQ(Ask(b, 19, "name", true), "Table name");
}

TEST_F(PartSearchTest, ARecordShorterThanItsFieldAnswersNothing) {
  struct Case {
    int size;
    int rev;
    const char* key;
  };
  // Each size ends before the field does. With 1115 bytes the last offset is 1114, one short of
  // the root byte, and 20 bytes hold only part of the 32-byte name.
  const Case cases[] = {
      {400, 2, "idx_notes"}, {900, 2, "idx_attrib"}, {1115, 8, "is_root"}, {20, 12, "name"}, {600, 1, "idx_attrib"}};
  for (const Case& c : cases) {
    std::vector<uint8_t> b(c.size, 0);
    EXPECT_EQ(Ask(b, c.rev, c.key, false), "-") << c.key << " " << c.size;
  }
}

TEST_F(PartSearchTest, NullArgumentsAreRefused) {
  JsOmObj head{};
  char out[8];
  EXPECT_EQ(CdPartSearch(nullptr, "name", out), 1);
  EXPECT_EQ(CdPartSearch(&head, nullptr, out), 1);
  EXPECT_EQ(CdPartSearch(&head, "name", nullptr), 1);
}

}  // namespace

namespace {

TEST_F(PartTest, TheClassRegistersItsHandlersInTableOrder) {
  int count = 0;
  const JsCdPartMethod* m = CdPartMethods(&count);
  const int want[] = {34, 9, 96, 59, 54, 6,  114, 115, 116, 117, 48, 14, 35, 37, 72, 32, 66, 67, 62, 109, 51, 52, 55,
                      88, 2, 78, 73, 25, 40, 30,  1,   91,  0,   58, 70, 5,  86, 15, 16, 24, 87, 27, 120, 36, 33};
  // The count is asserted first because the loop below indexes want by it. A handler added to the
  // class table needs its number at the same position in want.
  ASSERT_EQ(count, static_cast<int>(sizeof(want) / sizeof(want[0])));
  for (int k = 0; k < count; ++k) EXPECT_EQ(m[k].method, want[k]) << k;
  for (int k = 0; k < count; ++k) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodGet(89, m[k].method, &fn), 0);
    // Besides the order, the function registered for class 89 must be the very one in the table,
    // which also shows a number registered twice with different functions.
    EXPECT_EQ(fn, m[k].fn) << m[k].method;
  }
}

}  // namespace
