// A bin of two million objects saved to a file and loaded again, compared
// object by object: the block-wise save and its seal, and the load of a file
// far larger than the others the tests write (label "large", run once).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OmFileFixture.h"

using namespace omtest;

namespace {

// Fills a bin with two kinds of records, saves it to a file, loads that file into a second bin and
// compares the two by index. The original bin stays open as the reference, so the comparison needs
// no second copy of the expected values. ExpectSame holds the rules for one pair of objects, and
// the test body stops at the first pair that differs.
constexpr int kObjects = 2000000;

class OmLargeFile : public DocTest {};

// Every field the file carries, and the record byte for byte.
void ExpectSame(const JsOmObj* a, const JsOmObj* b, int i) {
  SCOPED_TRACE("object " + std::to_string(i));
  // A failing ASSERT leaves only this function; the caller's loop has to check for the failure
  // itself.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->classId, b->classId);
  EXPECT_EQ(a->revision, b->revision);
  EXPECT_EQ(a->flags, b->flags);
  EXPECT_EQ(a->backupFlags, b->backupFlags);
  EXPECT_EQ(a->viewFlags, b->viewFlags);
  EXPECT_EQ(a->isGroup, b->isGroup);
  EXPECT_EQ(a->linkIdx, b->linkIdx);
  EXPECT_EQ(a->grpNext, b->grpNext);
  EXPECT_EQ(a->grpPrev, b->grpPrev);
  EXPECT_EQ(a->grpHead, b->grpHead);
  EXPECT_EQ(a->owner, b->owner);
  EXPECT_EQ(a->procIdx, b->procIdx);
  EXPECT_EQ(a->nameId, b->nameId);
  EXPECT_EQ(a->backupRec, b->backupRec);
  EXPECT_EQ(a->carried[0], b->carried[0]);
  EXPECT_EQ(a->carried[1], b->carried[1]);
  EXPECT_EQ(a->uid.id0, b->uid.id0);
  EXPECT_EQ(a->uid.id1, b->uid.id1);
  EXPECT_EQ(a->uid.seq, b->uid.seq);
  // The lengths must agree before the loop, which reads both labels up to a's length.
  ASSERT_EQ(a->lblLen, b->lblLen);
  for (int k = 0; k < a->lblLen; ++k) EXPECT_EQ(a->lbl[k], b->lbl[k]);
  ASSERT_EQ(a->size, b->size);
  if (a->classId == kIoClass) {
    // Compared field by field, so padding between the fields does not count.
    const auto* x = static_cast<const IoRec*>(a->record);
    const auto* y = static_cast<const IoRec*>(b->record);
    EXPECT_EQ(x->x, y->x);
    EXPECT_EQ(x->y, y->y);
    EXPECT_EQ(x->n, y->n);
    EXPECT_EQ(x->s, y->s);
    EXPECT_EQ(x->c, y->c);
    EXPECT_EQ(x->name.id, y->name.id);
    EXPECT_EQ(x->uid.seq, y->uid.seq);
    EXPECT_STREQ(x->text, y->text);
  } else {
    EXPECT_EQ(std::memcmp(a->record, b->record, static_cast<size_t>(a->size)), 0);
  }
}

TEST_F(OmLargeFile, TwoMillionObjectsComeBackAsTheyWereSaved) {
  strcpy(bin->name, "large");
  for (int i = 1; i <= kObjects; ++i) {
    // Every fourth object is an IoRec, giving 500,000 of them and 1,500,000 raw records.
    if (i % 4 == 0) {
      IoRec r{};
      r.x = i * 0.5;
      r.y = -i;
      r.n = i;
      // The cast wraps above 32767, so 40000 is stored as -25536.
      r.s = static_cast<int16_t>(i);
      r.c = static_cast<char>('a' + i % 26);
      r.uid = JsUid{1, 2, i};
      std::snprintf(r.text, sizeof r.text, "t%d", i);
      // Indices must run from 1 without gaps, since both bins are later read by the same i.
      ASSERT_EQ(Add(bin, kIoClass, 0, &r, sizeof r), i);
    } else {
      RawRec r{i, -i, i * 0.25, i ^ 0x5a5a, i % 7};
      ASSERT_EQ(Add(bin, kRawClass, 0, &r, sizeof r), i);
    }
    JsOmObj* o = Obj(bin, i);
    o->owner = i - 1;
    o->procIdx = i % 1000;
    o->uid = JsUid{i, 3, i % 11};
    o->carried[0] = i;
    // Multiples of 1000 are also multiples of 4, so the 2,000 labelled objects are all IoRec ones.
    if (i % 1000 == 0) SetLabel(o, {i, i + 1, i + 2});
  }
  const std::string path = OutDir("om-large") + "/large.bin";
  strcpy(bin->tempPath, path.c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoad(path.c_str(), "large-back", &back), 0);
  std::remove(path.c_str());
  // Nothing may follow the last saved object.
  EXPECT_EQ(Obj(back, kObjects + 1), nullptr);
  for (int i = 1; i <= kObjects; ++i) {
    ExpectSame(Obj(bin, i), Obj(back, i), i);
    // Without this stop, a fault common to all objects would be reported two million times.
    if (HasFailure()) break;
  }
  OmBinClose(&back);
}

}  // namespace
