// Object files that parse but are damaged: links out of range, attached
// chains and group rings that do not end, changed bytes, index ranges the
// file cannot justify, files of the older format, and paths that are no
// regular file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "OmFileFixture.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

using namespace omtest;

namespace {

uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, &f[at], 4);
  return v;
}
void Put32(std::vector<uint8_t>* f, size_t at, uint32_t v) { std::memcpy(&(*f)[at], &v, 4); }

// Where the fields of a saved file sit (format 1 or 2).
struct Layout {
  size_t idxEndAt = 0;
  size_t freeAt = 0;            // the first free index
  std::vector<size_t> entries;  // object entries, in file order
};
Layout Parse(const std::vector<uint8_t>& f) {
  Layout l;
  size_t p = 8 + (U32(f, 4) >= 2 ? 8 : 0) + 8;
  p += 4 + U32(f, p);  // bin name
  for (uint32_t n = U32(f, p), i = (p += 4, 0); i < n; ++i) p += 4 + U32(f, p);
  for (uint32_t n = U32(f, p), i = (p += 4, 0); i < n; ++i) p += 4 + U32(f, p) + 4;
  for (uint32_t n = U32(f, p), i = (p += 4, 0); i < n; ++i) p += 4 + (4 + U32(f, p + 4)) + 4;
  l.idxEndAt = p;
  const uint32_t nFree = U32(f, p + 4);
  l.freeAt = p + 8;
  p = l.freeAt + 4 * nFree;
  for (uint32_t n = U32(f, p), i = (p += 4, 0); i < n; ++i) {
    l.entries.push_back(p);
    const uint32_t words = U32(f, p + 64);
    p += 76 + 4 * words + U32(f, p + 72 + 4 * words);
  }
  return l;
}
// Offsets of the link words inside an object entry.
constexpr size_t kLinkedAt = 12, kNextAt = 16, kPrevAt = 20, kHeadAt = 24, kOwnerAt = 28;

class OmDamagedFile : public DocTest {
 protected:
  // Refused with alert n, whose entry names the file and mentions what;
  // nothing left open, nothing leaked.
  void ExpectRefused(const std::vector<uint8_t>& file, int n, const std::string& what) {
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    JsObjBin* back = nullptr;
    EXPECT_EQ(OmBinLoadMem(file.data(), file.size(), "damaged.bin", &back), 1);
    EXPECT_EQ(back, nullptr);
    EXPECT_TRUE(Logged(n, "damaged.bin")) << what;
    EXPECT_TRUE(Logged(n, what)) << what;
    EXPECT_EQ(JkErrTestCount(), 1);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (back) OmBinClose(&back);
  }
  // A group head with three raw members, an owner with two attached objects
  // and an index list of two entries, saved.
  std::vector<uint8_t> Sample() {
    strcpy(bin->name, "sample");
    RawRec r{};
    for (int& i : raw) i = Add(bin, kRawClass, 0, &r, sizeof r);
    JsObjHandle head{-1, nullptr, 0};
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    group = head.idx;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OmDocGrpIns(doc, bin, group, raw[i], -2), 0);
    JsObjHandle owner{raw[3], nullptr, 0};
    EXPECT_EQ(OmDocObjAddInh(doc, bin, &owner, &raw[4]), 0);
    EXPECT_EQ(OmDocObjAddInh(doc, bin, &owner, &raw[5]), 0);
    EXPECT_EQ(OmIdxListCreate(0, 2, &list), 0);
    JsObjHandle lh{list, nullptr, 0};
    EXPECT_EQ(OmIdxListSet(&lh, raw[0], 1, 0), 0);
    std::vector<uint8_t> f = Bytes(bin);
    strcpy(bin->name, "source");
    return f;
  }
  size_t EntryOf(const std::vector<uint8_t>& f, int idx) {
    for (size_t at : Parse(f).entries)
      if (static_cast<int>(U32(f, at)) == idx) return at;
    ADD_FAILURE() << "no entry for object " << idx;
    return 0;
  }
  int raw[6] = {};
  int group = 0, list = 0;
};

TEST_F(OmDamagedFile, ALinkOutsideTheIndexRangeIsRefusedNamingObjectAndField) {
  const std::vector<uint8_t> good = Sample();
  const uint32_t far = U32(good, Parse(good).idxEndAt) + 1000;
  const size_t listPayload = EntryOf(good, list) + 76 + 8;  // {kind, count}, then the entries
  const struct Case {
    int obj;
    size_t at;  // offset inside the entry
    const char* field;
  } cases[] = {
      {raw[3], kLinkedAt, "linked index"}, {raw[0], kNextAt, "next in group"}, {raw[1], kPrevAt, "previous in group"},
      {raw[2], kHeadAt, "group head"},     {raw[4], kOwnerAt, "owner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::vector<uint8_t> f = good;
    Put32(&f, EntryOf(f, c.obj) + c.at, far);
    Reseal(&f);
    ExpectRefused(f, kOmErrFileLink, "object " + std::to_string(c.obj) + ": " + c.field + " " + std::to_string(far));
  }
  std::vector<uint8_t> f = good;
  Put32(&f, listPayload + 4, far);
  Reseal(&f);
  ExpectRefused(f, kOmErrFileLink, "object " + std::to_string(list) + ": index-list entry " + std::to_string(far));
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(good.data(), good.size(), "good.bin", &back), 0);
  OmBinClose(&back);
  // A file of the first format may hold links a little past its range (its
  // writer let the range shrink under them); saved again, the range covers them.
  std::vector<uint8_t> v1(good.begin(), good.begin() + 8);
  v1.insert(v1.end(), good.begin() + 16, good.end());
  v1[4] = 1;
  const uint32_t end = U32(v1, Parse(v1).idxEndAt);
  for (uint32_t past : {1000u, 70000u}) {
    SCOPED_TRACE(past);
    std::vector<uint8_t> g = v1;
    Put32(&g, EntryOf(g, raw[4]) + kOwnerAt, end + past);
    if (past > 65536) {
      ExpectRefused(g, kOmErrFileLink, "owner " + std::to_string(end + past));
      continue;
    }
    ASSERT_EQ(OmBinLoadMem(g.data(), g.size(), "old.bin", &back), 0);
    const std::vector<uint8_t> again = Bytes(back);
    OmBinClose(&back);
    EXPECT_EQ(U32(again, Parse(again).idxEndAt), end + past + 1);
    ASSERT_EQ(OmBinLoadMem(again.data(), again.size(), "again.bin", &back), 0);
    EXPECT_EQ(Bytes(back), again);
    OmBinClose(&back);
  }
}

TEST_F(OmDamagedFile, TwoObjectsLinkingEachOtherAreRefused) {
  strcpy(bin->name, "pair");
  RawRec r{};
  const int a = Add(bin, kRawClass, 0, &r, sizeof r);
  const int b = Add(bin, kRawClass, 0, &r, sizeof r);
  std::vector<uint8_t> f = Bytes(bin);
  strcpy(bin->name, "source");
  Put32(&f, EntryOf(f, a) + kLinkedAt, static_cast<uint32_t>(b));
  Put32(&f, EntryOf(f, b) + kLinkedAt, static_cast<uint32_t>(a));
  Reseal(&f);
  ExpectRefused(f, kOmErrFileLink, "leads the attached chain back to object");
  // A chain that runs back into itself further down, and one back to its owner.
  const std::vector<uint8_t> sample = Sample();
  for (int to : {raw[4], raw[3]}) {
    std::vector<uint8_t> g = sample;
    Put32(&g, EntryOf(g, raw[5]) + kLinkedAt, static_cast<uint32_t>(to));
    Reseal(&g);
    ExpectRefused(g, kOmErrFileLink, "object " + std::to_string(raw[5]) + ": its linked index");
  }
}

// Ring links in a bin without attached chains (and chain links without
// rings) are walked all the same: each walk that does not end is refused,
// each that does loads.
TEST_F(OmDamagedFile, LinksOfOneKindAloneAreWalked) {
  strcpy(bin->name, "kinds");
  RawRec r{};
  int o[3];
  for (int& i : o) i = Add(bin, kRawClass, 0, &r, sizeof r);
  const std::vector<uint8_t> plain = Bytes(bin);
  strcpy(bin->name, "source");
  struct Case {
    size_t field;         // kNextAt or kLinkedAt
    int to[3];            // the field of o[0], o[1], o[2] (-1 none)
    const char* refused;  // the fault's text after "object <o[0]>: ", null: loads
  };
  const Case cases[] = {
      {kNextAt, {o[1], o[2], o[1]}, "the group ring through its next member"},
      {kNextAt, {o[1], o[2], o[0]}, nullptr},
      {kLinkedAt, {o[1], o[2], o[0]}, "its linked index leads the attached chain back to object"},
      {kLinkedAt, {o[1], o[2], -1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field == kNextAt ? "ring " : "chain ") + std::to_string(c.to[0]) + " " +
                 std::to_string(c.to[1]) + " " + std::to_string(c.to[2]));
    std::vector<uint8_t> f = plain;
    for (int k = 0; k < 3; ++k) Put32(&f, EntryOf(f, o[k]) + c.field, static_cast<uint32_t>(c.to[k]));
    Reseal(&f);
    if (c.refused) {
      // The chain's fault names the object its walk ends on.
      const int named = c.field == kNextAt ? o[0] : o[2];
      ExpectRefused(f, kOmErrFileLink, "object " + std::to_string(named) + ": " + c.refused);
      continue;
    }
    JsObjBin* back = nullptr;
    ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "kinds.bin", &back), 0);
    EXPECT_EQ(Obj(back, o[0])->*(c.field == kNextAt ? &JsOmObj::grpNext : &JsOmObj::linkIdx), o[1]);
    OmBinClose(&back);
  }
}

TEST_F(OmDamagedFile, AGroupRingThatDoesNotCloseIsRefused) {
  const std::vector<uint8_t> good = Sample();
  // The last member's next names the first member, not the head the walk
  // starts from: the walk from the head would never end.
  std::vector<uint8_t> f = good;
  Put32(&f, EntryOf(f, raw[2]) + kNextAt, static_cast<uint32_t>(raw[0]));
  Reseal(&f);
  ExpectRefused(f, kOmErrFileLink, "object " + std::to_string(group) + ": the group ring");
  // A ring that closes on the object a walk starts from is a ring.
  std::vector<uint8_t> closed = good;
  Put32(&closed, EntryOf(closed, raw[2]) + kNextAt, static_cast<uint32_t>(group));
  Reseal(&closed);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(closed.data(), closed.size(), "closed.bin", &back), 0);
  int n = 0;
  JsObjHandle g{group, nullptr, 0};
  ASSERT_EQ(OmBinGrpCnt(back, &g, &n), 0);
  EXPECT_EQ(n, 4);
  OmBinClose(&back);
}

TEST_F(OmDamagedFile, NoSingleChangedByteLoads) {
  const std::vector<uint8_t> good = Sample();
  long loaded = 0;
  for (size_t i = 0; i < good.size(); ++i)
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> f = good;
      f[i] ^= flip;
      JkErrTestClear();
      JsObjBin* back = nullptr;
      if (OmBinLoadMem(f.data(), f.size(), "flipped.bin", &back) == 0) {
        ++loaded;
        OmBinClose(&back);
      }
    }
  EXPECT_EQ(loaded, 0);
  // A changed payload byte is the checksum's fault, named with the file.
  std::vector<uint8_t> f = good;
  f[EntryOf(f, raw[1]) + 76] ^= 0x10;
  ExpectRefused(f, kOmErrFileChecksum, "CRC-32");
}

// A file is checked as it is read, a window at a time: a changed byte
// anywhere is refused once, by the checksum when the byte is one of the
// payload's, whatever the parser met first; nothing stays open or allocated.
TEST_F(OmDamagedFile, NoSingleChangedByteLoadsFromAFile) {
  const std::vector<uint8_t> good = Sample();
  const std::string path = OutDir("om-damaged") + "/flipped.bin";
  for (size_t i = 0; i < good.size(); ++i) {
    SCOPED_TRACE("byte " + std::to_string(i));
    std::vector<uint8_t> f = good;
    f[i] ^= 0x01;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    }
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    const int32_t open = OM.binCount;
    JsObjBin* back = nullptr;
    EXPECT_EQ(OmBinLoad(path.c_str(), nullptr, &back), 1);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(JkErrTestCount(), 1);
    if (i >= 16) {
      EXPECT_TRUE(Logged(kOmErrFileChecksum, path));
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    EXPECT_EQ(OM.binCount, open) << "a bin stayed open";
    if (back) OmBinClose(&back);
  }
  std::remove(path.c_str());
}

// Several windows of a file: a changed byte in the last one, after every
// object parsed, is the checksum's; an object larger than a window loads.
TEST_F(OmDamagedFile, ChangedByteAfterManyWindowsIsTheChecksumsFault) {
  strcpy(bin->name, "windows");
  std::vector<uint8_t> big(3u << 20);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  const int large = Add(bin, kRawClass, 0, big.data(), static_cast<int>(big.size()));
  RawRec r{1, 2, 3, 4, 5};
  for (int i = 0; i < 30000; ++i) Add(bin, kRawClass, 0, &r, sizeof r);
  const std::vector<uint8_t> good = Bytes(bin);
  strcpy(bin->name, "source");
  const std::string path = OutDir("om-damaged") + "/windows.bin";
  auto write = [&](const std::vector<uint8_t>& f) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
  };
  write(good);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoad(path.c_str(), "windows", &back), 0);
  ASSERT_NE(Obj(back, large), nullptr);
  ASSERT_EQ(Obj(back, large)->size, static_cast<int>(big.size()));
  EXPECT_EQ(std::memcmp(Obj(back, large)->record, big.data(), big.size()), 0);
  EXPECT_EQ(Bytes(back), good);
  OmBinClose(&back);
  for (size_t at : {good.size() - 90, size_t(2u << 20), size_t(5u << 20)}) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::vector<uint8_t> f = good;
    f[at] ^= 0x40;
    write(f);
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    EXPECT_EQ(OmBinLoad(path.c_str(), "windows", &back), 1);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(JkErrTestCount(), 1);
    EXPECT_TRUE(Logged(kOmErrFileChecksum, "CRC-32"));
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  std::remove(path.c_str());
}

TEST_F(OmDamagedFile, FilesOfTheFirstFormatLoadAsBefore) {
  const std::string dir = TARVO_OM_TEST_FILES;
  const std::vector<uint8_t> v1 = ReadBytes(dir + "/v1-round.bin");
  ASSERT_GT(v1.size(), 100u);
  ASSERT_EQ(v1[4], 1);
  WriteSeed("v1-round.bin", v1.data(), v1.size());
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(v1.data(), v1.size(), "v1-round.bin", &back), 0);
  EXPECT_STREQ(back->name, "round");
  JsObjHandle root{-1, nullptr, 0};
  ASSERT_EQ(OmBinRootGet(back, "rootA", &root), 0);
  EXPECT_STREQ(OmDocObjNameIdx(nullptr, back, 1), "first raw");
  // Saved again it is the same content in the second format: the same bytes
  // once the seal is taken out.
  std::vector<uint8_t> v2 = Bytes(back);
  ASSERT_EQ(v2[4], 2);
  std::vector<uint8_t> unsealed(v2.begin(), v2.begin() + 8);
  unsealed.insert(unsealed.end(), v2.begin() + 16, v2.end());
  unsealed[4] = 1;
  EXPECT_EQ(unsealed, v1);
  OmBinClose(&back);

  // An object of an older revision is upgraded on load, as before.
  RegisterReviseClass(2);
  gEvents.clear();
  const std::vector<uint8_t> old = ReadBytes(dir + "/v1-revision1.bin");
  WriteSeed("v1-revision1.bin", old.data(), old.size());
  ASSERT_EQ(OmBinLoadMem(old.data(), old.size(), "v1-revision1.bin", &back), 0);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"size 1", "size 2", "revise 1", "revise 2"}));
  for (int i : {1, 2}) {
    const JsOmObj* o = Obj(back, i);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->revision, 2);
    EXPECT_EQ(o->size, 32);
  }
  OmBinClose(&back);
}

TEST_F(OmDamagedFile, AnIndexRangeTheFileCannotAccountForIsRefused) {
  // One object at the top of a range of 2^24: a file of a few hundred bytes
  // would cost an index table of 128 MiB.
  strcpy(bin->name, "many");
  const std::vector<uint8_t> empty = Bytes(bin);
  strcpy(bin->name, "wide");
  RawRec r{};
  Add(bin, kRawClass, 0, &r, sizeof r);
  std::vector<uint8_t> f = Bytes(bin);
  strcpy(bin->name, "source");
  const Layout l = Parse(f);
  Put32(&f, l.idxEndAt, 1u << 24);
  Put32(&f, l.entries[0], (1u << 24) - 1);
  Reseal(&f);
  ExpectRefused(f, kOmErrFileIdx, "index range 16777216 for 1 objects and 0 free indices");
  // A range its free indices account for loads.
  JsObjBin* many = nullptr;
  ASSERT_EQ(OmBinLoadMem(empty.data(), empty.size(), "many", &many), 0);
  const int n = 65536 + 100;  // more holes than a file may leave unlisted
  int last = -1;
  for (int i = 0; i < n; ++i) last = Add(many, kRawClass, 0, &r, sizeof r);
  for (int i = 1; i < last; ++i) ASSERT_EQ(OmDocObjDelIdx(doc, many, i), 0);
  const std::vector<uint8_t> sparse = Bytes(many);
  OmBinClose(&many);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(sparse.data(), sparse.size(), "sparse.bin", &back), 0);
  EXPECT_NE(Obj(back, last), nullptr);
  EXPECT_EQ(Bytes(back), sparse);
  OmBinClose(&back);
}

TEST_F(OmDamagedFile, ARequestedIndexFarBeyondTheObjectsIsRefused) {
  RawRec r{};
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kRawClass, 0));
  head.reqIdx = 1 << 20;
  int idx = -1;
  JkErrTestClear();
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(Logged(kOmErrBadArg, "index too far beyond the objects"));
  head.reqIdx = 1000;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(idx, 1000);
}

TEST_F(OmDamagedFile, AFreeIndexAtTheTopOfTheIntegersIsRefused) {
  strcpy(bin->name, "top");
  RawRec r{};
  const int a = Add(bin, kRawClass, 0, &r, sizeof r);
  Add(bin, kRawClass, 0, &r, sizeof r);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, a), 0);
  std::vector<uint8_t> f = Bytes(bin);
  strcpy(bin->name, "source");
  Put32(&f, Parse(f).freeAt, 0x7fffffffu);
  Reseal(&f);
  ExpectRefused(f, kOmErrFileIdx, "free index 2147483647 is not a free slot");
}

// Links the manager itself leaves behind when the last objects of a bin go
// (the range shrinks) still load: the saved range covers them, and the
// indices it adds are given out again in the order appending would.
TEST_F(OmDamagedFile, LinksToIndicesTheRangeLostAreSavedWithinIt) {
  strcpy(bin->name, "shrunk");
  RawRec r{};
  const int a = Add(bin, kRawClass, 0, &r, sizeof r);
  const int b = Add(bin, kRawClass, 0, &r, sizeof r);
  const int c = Add(bin, kRawClass, 0, &r, sizeof r);
  JsObjHandle owner{c, nullptr, 0};
  JsObjHandle member{a, nullptr, 0};
  int field = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, &field), 0);
  ASSERT_EQ(Obj(bin, a)->owner, c);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, c), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, b), 0);
  const std::vector<uint8_t> f = Bytes(bin);
  JsObjBin* back = nullptr;
  strcpy(bin->name, "source");
  ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "shrunk.bin", &back), 0);
  EXPECT_EQ(Obj(back, a)->owner, c);
  EXPECT_EQ(Bytes(back), f);
  EXPECT_EQ(Add(back, kRawClass, 0, &r, sizeof r), b);
  EXPECT_EQ(Add(back, kRawClass, 0, &r, sizeof r), c);
  OmBinClose(&back);
  // A link no file could hold fails the save instead of writing a file that
  // would not load.
  Obj(bin, a)->owner = 1 << 24;
  JkErrTestClear();
  void* bytes = nullptr;
  size_t n = 0;
  EXPECT_EQ(OmBinSaveMem(bin, &bytes, &n), 1);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_TRUE(Logged(kOmErrFileWriter, "object " + std::to_string(a) + ": owner 16777216"));
  Obj(bin, a)->owner = -1;
}

// A link past the bin's last object shows only as the objects are written:
// a save that has sent blocks to the file by then writes the file again from
// its start, to the bytes a save in memory gives.
TEST_F(OmDamagedFile, ALinkPastTheLastObjectFoundAfterABlockWentOutSavesTheSameFile) {
  strcpy(bin->name, "late");
  RawRec r{};
  int last = 0;
  for (int i = 0; i < 12000; ++i) last = Add(bin, kRawClass, 0, &r, sizeof r);  // over a block of 1 MiB
  const int top = Add(bin, kRawClass, 0, &r, sizeof r);
  Obj(bin, last)->owner = top;
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, top), 0);
  const std::vector<uint8_t> mem = Bytes(bin);
  ASSERT_GT(mem.size(), size_t(1) << 20);
  EXPECT_EQ(U32(mem, Parse(mem).idxEndAt), static_cast<uint32_t>(top + 1));
  const std::string path = OutDir("om-damaged") + "/late.bin";
  strcpy(bin->tempPath, path.c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  EXPECT_EQ(ReadBytes(path), mem);
  strcpy(bin->name, "source");
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoad(path.c_str(), nullptr, &back), 0);
  EXPECT_EQ(Obj(back, last)->owner, top);
  EXPECT_EQ(Obj(back, top), nullptr);
  EXPECT_EQ(Bytes(back), mem);
  OmBinClose(&back);
  std::remove(path.c_str());
}

// What a bin loaded from a file keeps: saved, loaded and saved again it gives
// the same bytes, and a roll-back to a mark gives back the bytes it had there,
// here with a range that runs past its last object (the slots its links
// keep, written as free indices).
TEST_F(OmDamagedFile, ALoadedBinSavesAndRollsBackToTheSameBytes) {
  Sample();
  strcpy(bin->name, "kept");
  RawRec r{};
  const int top = Add(bin, kRawClass, 0, &r, sizeof r);
  Obj(bin, raw[0])->owner = top;
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, top), 0);
  const std::vector<uint8_t> linked = Bytes(bin);
  strcpy(bin->name, "source");
  // Loaded, the link gone and saved again: the range keeps the slot past the
  // last object, which nothing names now.
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(linked.data(), linked.size(), "linked.bin", &back), 0);
  ASSERT_EQ(Bytes(back), linked);
  Obj(back, raw[0])->owner = -1;
  const std::vector<uint8_t> f = Bytes(back);
  OmBinClose(&back);
  ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "kept.bin", &back), 0);
  ASSERT_EQ(Bytes(back), f);
  ASSERT_EQ(Parse(f).idxEndAt, Parse(linked).idxEndAt);
  ASSERT_EQ(U32(f, Parse(f).idxEndAt), static_cast<uint32_t>(top + 1));
  doc->bins[1] = back;
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const int pos = OmXnOpCnt();
  JsObjHandle h{raw[1], nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, back, &h), 0);
  static_cast<RawRec*>(h.obj->record)->a = 77;
  int copy = -1;
  ASSERT_EQ(OmCopyData(1, group, 1, &copy), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, back, list), 0);
  ASSERT_EQ(OmDocNetDelIdx(doc, back, raw[3]), 0);
  ASSERT_EQ(OmDocNetDelIdx(doc, back, group), 0);
  ASSERT_NE(Bytes(back), f);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Bytes(back), f);
  doc->undoOn = 0;
  doc->bins[1] = nullptr;
  OmBinClose(&back);
}

// Opens the FIFO for writing while something holds it open for reading, so
// a reader blocked in open() comes free; stops when told.
void UnblockReaders(const std::string& path, std::atomic<bool>* stop) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!*stop && std::chrono::steady_clock::now() < until) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(OmDamagedFile, WhatIsNoRegularFileIsRefusedWithoutOpeningIt) {
  const std::string dir = OutDir("om-not-regular");
  const std::string fifo = dir + "/pipe";
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir + "/folder";
  std::filesystem::create_directories(folder);
  for (const std::string& path : {fifo, folder}) {
    SCOPED_TRACE(path);
    std::atomic<bool> stop{false};
    std::thread unblock(UnblockReaders, fifo, &stop);
    JkErrTestClear();
    JsObjBin* back = nullptr;
    EXPECT_EQ(OmBinLoad(path.c_str(), nullptr, &back), 1);
    stop = true;
    unblock.join();
    EXPECT_EQ(back, nullptr);
    EXPECT_TRUE(Logged(kOmErrFileRead, path + ": not a regular file"));
  }
  // Binding a target by name refuses it too, and binds nothing in its place.
  char saved[256];
  std::memcpy(saved, OM.curDir, sizeof saved);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  std::atomic<bool> stop{false};
  std::thread unblock(UnblockReaders, fifo, &stop);
  JsObjBin* slot = doc->bins[1];
  EXPECT_EQ(OmBinSetTarget("pipe", 1, 0), 1);
  stop = true;
  unblock.join();
  std::memcpy(OM.curDir, saved, sizeof saved);
  EXPECT_EQ(doc->bins[1], slot);
  EXPECT_EQ(OmBinPtr("pipe"), nullptr);
  EXPECT_TRUE(Logged(kOmErrFileRead, "not a regular file"));
  std::remove(fifo.c_str());
}

}  // namespace
