// The face object (class 43): its upgrade of older revisions, its stored
// form, its creation for display, the made-and-deleted counters and the
// handlers every class has.
#include <cmath>
#include <cstring>

#include "FaceEdgeFixture.h"
#include "display/CdDispAttr.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomTol.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "om/OmInh.h"

namespace {

// An attached object of this class is what lets a deleted face count in the made-and-deleted
// counters; only the counter test needs it.
constexpr int kClsDelInh = 127;

// The accessors take an object index and look the record up on each call, so a test can go on
// using the index after a revision, a save or a check has changed the record. A pointer kept from
// F() has no such guarantee.
class FaceTest : public FaceEdgeTest {
 protected:
  int Face() {
    // The -1 and the non-fatal EXPECT mean that a failed creation still returns here, with -1; a
    // test that depends on the face asserts on the index itself.
    int f = -1;
    EXPECT_EQ(CdFaceCreateDisp(&f), 0);
    return f;
  }
  JsCdFace* F(int idx) { return Rec<JsCdFace>(idx); }
  // The live objects of the active bin.
  int Live() {
    // Counts the occupied indices 1 to 399 only, so the result is meant for comparing before and
    // after, not as an absolute total.
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Head(i) ? 1 : 0;
    return n;
  }
  uint8_t* B(int idx) { return reinterpret_cast<uint8_t*>(F(idx)); }
  // Reads four bytes at a byte offset through memcpy, so a test can check a position in the layout
  // whatever field lies there.
  int32_t Word(int idx, int at) {
    int32_t w = 0;
    std::memcpy(&w, B(idx) + at, sizeof(w));
    return w;
  }
};

// An old record: box (0,0,0)-(2,4,4), tol 0.5, the run of words from 56
// numbered 1000 + k, and the bytes of the layout set by the test.
std::vector<uint8_t> OldRecord(int size) {
  // The size must be at least 104: box in bytes 0 to 47, tolerance in 48 to 55, then twelve words
  // in 56 to 103. Everything after that stays zero until the test fills it.
  std::vector<uint8_t> r(static_cast<size_t>(size), 0);
  const double box[6] = {0, 0, 0, 2, 4, 4};
  std::memcpy(r.data(), box, sizeof(box));
  const double tol = 0.5;
  std::memcpy(r.data() + 48, &tol, sizeof(tol));
  for (int k = 0; k < 12; ++k) {
    const int32_t w = 1000 + k;
    std::memcpy(r.data() + 56 + 4 * k, &w, sizeof(w));
  }
  return r;
}

TEST_F(FaceTest, ARevisionZeroRecordGetsItsDefaults) {
  std::vector<uint8_t> r = OldRecord(kCdFaceSizeRev1);
  // Only the five letters are copied; the zero fill of OldRecord ends the string. The name starts
  // at 104, right behind the last numbered word.
  std::memcpy(r.data() + 104, "Steel", 5);
  r[142] = r[143] = r[144] = 255;  // red, green, blue: white
  r[151] = 0;                      // colour 0: taken from the bytes
  r[152] = 9;
  r[155] = static_cast<uint8_t>(-1);  // face_dir
  r[161] = 6;                         // byte 212
  r[163] = 12;                        // layer
  const int f = Add(kCdFaceClass, 0, r.data(), kCdFaceSizeRev1);
  ASSERT_EQ(CdFaceRevise(0, Head(f)), 0);
  EXPECT_EQ(Head(f)->revision, 7);
  EXPECT_EQ(Head(f)->size, 256);
  EXPECT_EQ(Head(f)->flags & 0x3, 0x3);
  const JsCdFace* n = F(f);
  uint16_t w184 = 0;
  std::memcpy(&w184, B(f) + 184, sizeof(w184));
  EXPECT_EQ(w184, 3840);
  for (int at : {136, 140, 144, 148}) EXPECT_EQ(Word(f, at), -1) << at;
  // Moved as a block, old word 10 would land here (88 + 4 * 10 = 128) with 1010. The expected -1
  // shows that the upgrade replaces it with a default.
  EXPECT_EQ(Word(f, 128), -1);
  EXPECT_EQ(n->solid_side, 1);
  EXPECT_EQ(n->cone_limit, 2.0);
  EXPECT_EQ(n->cone_axis[0], 0.0);
  // Index 15 is derived from the white bytes at 142 to 144 because the stored colour was 0. From
  // revision 4 on a stored 0 is kept instead.
  EXPECT_EQ(n->colour, 15);
  EXPECT_EQ(n->edge_style, 9);
  EXPECT_EQ(n->face_dir, -1);
  EXPECT_EQ(n->flag_212, 6);
  EXPECT_EQ(n->layer, 12);
  EXPECT_STREQ(n->surf_at.name, "Steel");
  EXPECT_EQ(n->tol, 0.5);
  EXPECT_EQ(n->box[4], 4.0);
  // The words from old 56 start at 88: face_id is old word 11.
  EXPECT_EQ(Word(f, 92), 1001);
  // Word 11 was at 56 + 44 = 100 and carried 1000 + 11, which identifies it after the move.
  EXPECT_EQ(n->face_id, 1011);
  // The sphere is computed from the box: the centre is the midpoint (1, 2, 2), and the radius is
  // half the diagonal, sqrt(4 + 16 + 16) / 2 = 3.
  const float sphere[4] = {1, 2, 2, 3};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(n->sphere[k], sphere[k]) << k;
}

TEST_F(FaceTest, OlderLayoutsMoveTheirFieldsToTheirPlaces) {
  struct Case {
    int rev;
    int surf, dirAt, layerAt, colourAt;
  };
  // Byte offsets for each revision. From 1 to 2 all four move by eight, for example colour 153 to
  // 161. From 2 to 3 three of them move by eight again, but the layer moves by nine, 173 to 182,
  // so one shift for the whole record would misplace it.
  for (const Case c : {Case{1, 104, 157, 165, 153}, Case{2, 112, 165, 173, 161}, Case{3, 120, 173, 182, 169}}) {
    std::vector<uint8_t> r = OldRecord(CdFaceRevSize(c.rev));
    std::memcpy(r.data() + c.surf, "Brass", 5);
    r[c.colourAt] = 4;
    r[c.dirAt] = static_cast<uint8_t>(-1);
    r[c.layerAt] = 21;
    const int f = Add(kCdFaceClass, c.rev, r.data(), static_cast<int>(r.size()));
    ASSERT_EQ(CdFaceRevise(0, Head(f)), 0) << c.rev;
    const JsCdFace* n = F(f);
    EXPECT_STREQ(n->surf_at.name, "Brass") << c.rev;
    EXPECT_EQ(n->colour, 4) << c.rev;
    EXPECT_EQ(n->face_dir, -1) << c.rev;
    EXPECT_EQ(n->layer, 21) << c.rev;
    EXPECT_EQ(n->face_id, 1011) << c.rev;
    // Revisions 1 and 2 get the default 1. At revision 3 the record's own value is taken, which is
    // 0 here because OldRecord zero-fills.
    EXPECT_EQ(n->solid_side, c.rev < 3 ? 1 : 0) << c.rev;
    EXPECT_EQ(Word(f, 136), -1) << c.rev;  // the third texture map
    // The same split one revision earlier: revision 1 gets -1, while revisions 2 and 3 keep the
    // zero from the record.
    EXPECT_EQ(n->idx_ftr, c.rev < 2 ? -1 : 0) << c.rev;
    EXPECT_EQ(n->cone_limit, 2.0) << c.rev;
    EXPECT_EQ(n->sphere[3], 3.0f) << c.rev;
  }
}

TEST_F(FaceTest, RecentRevisionsKeepTheirBytesAndGainTheTextureDefaults) {
  struct Case {
    int rev;
    int32_t idx228;  // word 228 after the upgrade
  };
  // The current struct serves as input, cut to the size of each revision. Revision 4 ends at byte
  // 224, so word 228 is not part of it and comes out 0; revisions 5 and 6 are 240 bytes long and
  // carry the 77.
  for (const Case c : {Case{4, 0}, Case{5, 77}, Case{6, 77}}) {
    JsCdFace r{};
    r.box[3] = r.box[4] = r.box[5] = 2.0;
    r.cone_limit = 0.25;
    r.idx_tri = 31;
    // Set to a real value so that the -1 expected below proves the upgrade overwrites this index
    // even when the old record holds something.
    r.idx_tmap2 = 8;
    r.ref_220 = 55;
    r.idx_228 = 77;
    r.colour = 0;
    const int f = Add(kCdFaceClass, c.rev, &r, CdFaceRevSize(c.rev));
    ASSERT_EQ(CdFaceRevise(0, Head(f)), 0) << c.rev;
    const JsCdFace* n = F(f);
    EXPECT_EQ(n->cone_limit, 0.25) << c.rev;
    EXPECT_EQ(n->idx_tri, 31) << c.rev;
    EXPECT_EQ(n->colour, 0) << c.rev;
    EXPECT_EQ(n->ref_220, 55) << c.rev;
    EXPECT_EQ(n->idx_228, c.idx228) << c.rev;
    EXPECT_EQ(n->idx_tmap2, -1) << c.rev;
    EXPECT_EQ(n->idx_tmap3, -1) << c.rev;
    EXPECT_EQ(n->sphere[0], 1.0f) << c.rev;
    // The box is a cube of side 2 from the origin, so the centre is 1 on each axis and the radius
    // is sqrt(12) / 2 = sqrt(3).
    EXPECT_FLOAT_EQ(n->sphere[3], std::sqrt(3.0f)) << c.rev;
  }
}

TEST_F(FaceTest, AReviseThatCannotGrowKeepsTheOldRecord) {
  std::vector<uint8_t> r = OldRecord(kCdFaceSizeRev1);
  const int f = Add(kCdFaceClass, 1, r.data(), kCdFaceSizeRev1);
  void* const old = Head(f)->record;
  // Makes the next allocation fail; the 0 after the call switches this off before anything else
  // allocates. Revision, size and record pointer must all survive, so the upgrade may touch the
  // head only once it has its memory.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdFaceRevise(0, Head(f)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(f)->record, old);
  EXPECT_EQ(Head(f)->revision, 1);
  EXPECT_EQ(Head(f)->size, kCdFaceSizeRev1);
  // A record shorter than its revision's is refused.
  const int shortRec = Add(kCdFaceClass, 2, r.data(), kCdFaceSizeRev1);
  // Clearing the log ties the single error to this call: revision 2 needs 176 bytes and the record
  // has 168.
  JkErrTestClear();
  EXPECT_EQ(CdFaceRevise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdFaceRevise(0, nullptr), 1);
}

// A face record shorter than its revision's form is never written: at the
// current revision the save refuses it, at an older one the writer's open
// does, before it reads past the record; the face stays as it was.
TEST_F(FaceTest, AShortRecordIsNeitherWrittenNorReadPast) {
  struct Case {
    int rev, size, fault;
  };
  for (const Case c : {Case{kCdFaceRevision, 200, kOmErrFileRecord}, Case{4, kCdFaceSizeRev4, kOmErrFileWriter}}) {
    SCOPED_TRACE(c.rev);
    std::vector<uint8_t> r = OldRecord(c.size);
    const int f = Add(kCdFaceClass, c.rev, r.data(), c.size);
    JkErrTestClear();
    void* bytes = nullptr;
    size_t n = 0;
    EXPECT_EQ(OmBinSaveMem(bin, &bytes, &n), 1);
    // A refused save hands out no buffer, so there is nothing to free here.
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(OmLoggedCount(c.fault), 1);
    EXPECT_EQ(Head(f)->size, c.size);
    // Comparing the bytes as well as the size catches a save that upgrades or rounds the live
    // record before it refuses it.
    EXPECT_EQ(std::memcmp(Head(f)->record, r.data(), r.size()), 0);
    // The short face has to go before the next case, or the next save would meet this record too
    // and the logged error could belong to either.
    JsObjHandle h{f, nullptr, 0};
    ASSERT_EQ(OmDocObjDel(doc, bin, &h), 0);
  }
}

TEST_F(FaceTest, MethodZeroAnswersTheSizeOfEachRevision) {
  struct Case {
    int rev, size;
  };
  // Revisions 0 and 1 share one size, as do 5 and 6. Revision 9, above the current one, answers
  // the current size.
  for (const Case c : {Case{0, 168}, Case{1, 168}, Case{2, 176}, Case{3, 192}, Case{4, 224}, Case{5, 240}, Case{6, 240},
                       Case{7, 256}, Case{9, 256}}) {
    EXPECT_EQ(CdFaceRevSize(c.rev), c.size) << c.rev;
    std::vector<uint8_t> r(static_cast<size_t>(c.size), 0);
    const int f = Add(kCdFaceClass, c.rev, r.data(), c.size);
    EXPECT_EQ(StoredSize(f), c.size) << c.rev;
  }
}

TEST_F(FaceTest, CreateDispGivesTheDefaultsAndThreeNullObjects) {
  // Creation copies these two globals into the new face, so values unlike zero show that they were
  // really read.
  JgCdSurfAtColorIdx = 5;
  std::strcpy(JgCdSurfAt.name, "Default");
  const int f = Face();
  ASSERT_GE(f, 1);
  EXPECT_EQ(Head(f)->classId, kCdFaceClass);
  EXPECT_EQ(Head(f)->revision, 7);
  EXPECT_EQ(Head(f)->size, 256);
  const JsCdFace* r = F(f);
  for (int32_t v : {r->idx_brep, r->idx_first_loop, r->idx_shell, r->idx_geom, r->idx_facets, r->idx_disp_aux,
                    r->idx_tmap, r->idx_tmap2, r->idx_tmap3, r->idx_228})
    EXPECT_EQ(v, -1);
  // Unlike the indices above, these three name live null display objects, made in the order disp,
  // vtx, tri.
  for (int32_t v : {r->idx_disp, r->idx_vtx, r->idx_tri}) EXPECT_EQ(Head(v)->classId, kCdClsNullDisp);
  EXPECT_LT(r->idx_disp, r->idx_vtx);
  EXPECT_LT(r->idx_vtx, r->idx_tri);
  EXPECT_EQ(r->colour, 5);
  EXPECT_STREQ(r->surf_at.name, "Default");
  EXPECT_EQ(r->attr_203, 1);
  EXPECT_EQ(r->iso_u, 255);
  EXPECT_EQ(r->iso_v, 255);
  EXPECT_EQ(r->solid_side, 1);
  EXPECT_EQ(r->cone_limit, 2.0);
  EXPECT_EQ(r->tol, JgTolPoint);
  // A new face has 0 here, whereas the upgrade of a revision 1 record gives -1.
  EXPECT_EQ(r->idx_ftr, 0);
  EXPECT_EQ(CdFaceCreateDisp(nullptr), 1);
}

TEST_F(FaceTest, ACreateThatFailsLeavesNothing) {
  const int before = Live();
  int made = 0;
  // Fails the first allocation, then the second and so on, until a creation gets through. If 60
  // tries are not enough, made stays 0 and the assertion after the loop reports it.
  for (long n = 1; n < 60; ++n) {
    // Starts at 5 so that the -1 expected after a failure must have been written by the call.
    int f = 5;
    JkMemTestFailAt(n);
    const int st = CdFaceCreateDisp(&f);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = f;
      break;
    }
    EXPECT_EQ(f, -1) << n;
    EXPECT_EQ(Live(), before) << n;
  }
  ASSERT_GE(made, 1);
  // Four new objects: the face and its three null display objects.
  EXPECT_EQ(Live(), before + 4);
}

TEST_F(FaceTest, TheCountersAnswerAsTheirModeAsks) {
  // Off: nothing counts.
  const int a = Face();
  // Mode 0 reads, 1 reads and then resets, and -1 switches counting on or off. With one face made
  // and none deleted the answer is still 0; it becomes 1 once a deletion has counted.
  EXPECT_EQ(CdFaceAddDelete(0), 0);
  EXPECT_EQ(CdFaceAddDelete(-1), 0);  // on
  const int b = Face();
  EXPECT_EQ(CdFaceAddDelete(0), 0);  // made 1, deleted 0
  // A deleted face counts only with an attached object of class 127.
  EXPECT_EQ(Send(a, kOmMethodDelete), 0);
  EXPECT_EQ(CdFaceAddDelete(0), 0);
  int owner = b;
  int inh = Plain(kClsDelInh);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &owner, &inh), 0);
  EXPECT_EQ(Send(b, kOmMethodDelete), 0);
  EXPECT_EQ(CdFaceAddDelete(0), 1);
  EXPECT_EQ(CdFaceAddDelete(0), 1);  // mode 0 keeps the counts
  EXPECT_EQ(CdFaceAddDelete(1), 1);  // answers, then resets
  EXPECT_EQ(CdFaceAddDelete(1), 0);
  // Counting is a state outside the fixture's objects, so the test switches it off again for
  // whatever runs next.
  EXPECT_EQ(CdFaceAddDelete(-1), 0);  // off again
  Face();
  EXPECT_EQ(CdFaceAddDelete(0), 0);
}

TEST_F(FaceTest, WritingRoundsTheBoxToFloatsOnlyWithATolerance) {
  const double corner = 1.0000001;
  // Floats just above 1 are about 1.2e-7 apart, so 1.0000001 has no exact float and the rounding
  // is visible; the assertion below makes sure of it.
  const double asFloat = static_cast<float>(corner);
  ASSERT_NE(asFloat, corner);
  struct Case {
    double tol;
    double written;
  };
  for (const Case c : {Case{0.01, asFloat}, Case{0.0, corner}}) {
    const int f = Face();
    F(f)->tol = c.tol;
    F(f)->box[3] = corner;
    F(f)->box[0] = 0.3;  // 0.3 lies farther than a thousandth from its float only when the tolerance is 0
    JsObjBin* loaded = nullptr;
    SaveLoad(&loaded);
    // The live face is checked as well as the loaded one: saving rounds the box in memory too.
    EXPECT_EQ(F(f)->box[3], c.written) << c.tol;
    const JsCdFace* back = RecIn<JsCdFace>(loaded, f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->box[3], c.written) << c.tol;
    EXPECT_EQ(back->tol, c.tol) << c.tol;
    EXPECT_EQ(back->cone_limit, 2.0);
    OmBinClose(&loaded);
    // Cuts the last character off the bin's name before the next pass saves again. The name must
    // not be empty, or the index would fall outside the array.
    bin->name[std::strlen(bin->name) - 1] = '\0';
    EXPECT_EQ(Send(f, kOmMethodDelete), 0);
  }
}

TEST_F(FaceTest, StoredFieldsComeBack) {
  const int f = Face();
  JsCdFace* r = F(f);
  // Neighbouring fields get different values so that a swap on writing or reading shows, and the
  // negative face_dir and mode show that signs survive.
  r->face_id = 42;
  r->ref_220 = 7;
  r->ref_224 = 8;
  r->idx_236 = 9;
  r->face_dir = -1;
  r->layer = 3;
  r->lock_flags = 1;
  r->mode = -3;
  r->iso_on = 1;
  r->iso_u = 4;
  r->cone_axis[2] = 1.0;
  r->sphere[3] = 2.5f;
  r->surf_at.front[0] = 200;
  r->tmp_232 = 99;      // not stored
  r->tt_face_idx = 12;  // not stored
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  const JsCdFace* b = RecIn<JsCdFace>(loaded, f);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->face_id, 42);
  EXPECT_EQ(b->ref_220, 7);
  EXPECT_EQ(b->ref_224, 8);
  EXPECT_EQ(b->idx_236, 9);
  EXPECT_EQ(b->face_dir, -1);
  EXPECT_EQ(b->layer, 3);
  EXPECT_EQ(b->lock_flags, 1);
  EXPECT_EQ(b->mode, -3);
  EXPECT_EQ(b->iso_on, 1);
  EXPECT_EQ(b->iso_u, 4);
  EXPECT_EQ(b->iso_v, 255);
  EXPECT_EQ(b->cone_axis[2], 1.0);
  EXPECT_EQ(b->sphere[3], 2.5f);
  EXPECT_EQ(b->surf_at.front[0], 200);
  EXPECT_EQ(b->attr_203, 1);
  EXPECT_EQ(b->tmp_232, 0);
  EXPECT_EQ(b->tt_face_idx, 0);
  EXPECT_EQ(b->idx_brep, -1);
  OmBinClose(&loaded);
}

TEST_F(FaceTest, AMarkedFaceWritesTransientDisplayIndicesThatTheCheckAccepts) {
  const int f = Face();
  Head(f)->dispMarker = kOmDispTransient;
  JgDispIdxDisable = 1;  // the loaded indices are kept as stored
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  JgDispIdxDisable = 0;
  JsCdFace* b = RecIn<JsCdFace>(loaded, f);
  ASSERT_NE(b, nullptr);
  // For a marked face, positive display indices are written as -369 in place of the real ones.
  EXPECT_EQ(b->idx_disp, -369);
  EXPECT_EQ(b->idx_tri, -369);
  EXPECT_EQ(b->idx_vtx, -369);
  EXPECT_EQ(b->idx_facets, -1);  // -1 is not positive: written as it is
  // The handle below names no bin, so the loaded one must be active for it to resolve there. The
  // old bin is made active again before the loaded one is closed.
  doc->activeBin = loaded;
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Without flag 4 the display indices are not checked at all, and the test would pass without
  // proving that -369 is accepted.
  h.obj->flags |= 4;
  const int errors = JgDbObjErrCount;
  EXPECT_EQ(Send(f, kOmMethodIdxCheck), 0);
  EXPECT_EQ(JgDbObjErrCount, errors);
  EXPECT_EQ(RecIn<JsCdFace>(loaded, f)->idx_disp, -369);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(FaceTest, TheCheckClearsIndicesOfTheWrongClass) {
  struct Case {
    size_t at;
    bool display;  // checked only with flag 4 and outside the corruption-only check
  };
  // A live object of a class that none of the fields below accepts, so a cleared index is due to
  // the class and not to a missing object.
  const int stranger = Plain(kCdClsVector);
  for (const Case c : {Case{offsetof(JsCdFace, idx_brep), false}, Case{offsetof(JsCdFace, idx_geom), false},
                       Case{offsetof(JsCdFace, idx_shell), false}, Case{offsetof(JsCdFace, idx_first_loop), false},
                       Case{offsetof(JsCdFace, idx_tri), true}, Case{offsetof(JsCdFace, idx_vtx), true},
                       Case{offsetof(JsCdFace, idx_facets), true}, Case{offsetof(JsCdFace, idx_disp), true}}) {
    for (int flag4 : {0, 1}) {
      // Each pass needs a new face, since the check changes the record and the flag stays set.
      const int f = Face();
      if (flag4) Head(f)->flags |= 4;
      std::memcpy(B(f) + c.at, &stranger, sizeof(stranger));
      const int errors = JgDbObjErrCount;
      EXPECT_EQ(Send(f, kOmMethodIdxCheck), 0);
      // The first four fields are always checked; the display fields only with flag 4. So idx_tri
      // without the flag keeps the stranger and adds no error, and with it becomes -1 and adds
      // one.
      const bool cleared = !c.display || flag4 == 1;
      EXPECT_EQ(Word(f, static_cast<int>(c.at)), cleared ? -1 : stranger) << c.at << " " << flag4;
      EXPECT_EQ(JgDbObjErrCount, errors + (cleared ? 1 : 0)) << c.at << " " << flag4;
    }
  }
  // The feature may name any class; a null display object passes as strips.
  const int f = Face();
  Head(f)->flags |= 4;
  F(f)->idx_ftr = stranger;
  EXPECT_EQ(Send(f, kOmMethodIdxCheck), 0);
  EXPECT_EQ(F(f)->idx_ftr, stranger);
  EXPECT_EQ(Head(F(f)->idx_tri)->classId, kCdClsNullDisp);
}

TEST_F(FaceTest, DeleteTakesTheDisplayObjectsWithIt) {
  const int f = Face();
  // Copied by value, because the record is gone after the delete while its indices are still
  // needed. The auxiliary object is attached after the copy and is therefore listed separately.
  const JsCdFace r = *F(f);
  const int aux = Null();
  F(f)->idx_disp_aux = aux;
  EXPECT_EQ(Send(f, kOmMethodDelete), 0);
  for (int idx : {f, r.idx_disp, r.idx_vtx, r.idx_tri, aux}) EXPECT_EQ(Head(idx), nullptr) << idx;
}

TEST_F(FaceTest, RemapMapsEveryIndexThroughTheCopy) {
  const int f = Face();
  const int brep = Null();
  F(f)->idx_brep = brep;
  const int mods = Head(f)->modCount;
  EXPECT_EQ(Send(f, kOmMethodRemap), 0);
  // The face counts as modified once even though no index changed its value.
  EXPECT_EQ(Head(f)->modCount, mods + 1);
  EXPECT_EQ(F(f)->idx_brep, brep);  // no copy running: the map keeps each index
}

TEST_F(FaceTest, TheClassAnswersItsNameAndDimension) {
  const int f = Face();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, f, &m), 0);
  // This compares pointers, not text: the handler must hand back the message table's own string,
  // passed as an integer in arg2.
  EXPECT_EQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 11));
  int dim = 0;
  EXPECT_EQ(Send(f, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

}  // namespace
