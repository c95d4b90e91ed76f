// Object files: save, close, reopen; upgrades on load; bad files; memory.
#include <cstdio>

#include "OmFileFixture.h"
#include "om/OmUndo.h"
#include "om/OmMem.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace omtest;

namespace {

// What a reloaded object must match: the header fields a file keeps, the
// label and the record bytes.
struct Snap {
  int idx;
  int cls, rev, flags, bflags, linkIdx, grpNext, grpPrev, grpHead, owner, procIdx, isGroup;
  JsUid uid;
  std::vector<int32_t> lbl;
  std::vector<uint8_t> rec;
  std::string name;  // the object's name, and the text of a reader/writer record's name
};

std::vector<Snap> Snapshot(JsObjBin* bin, int upTo) {
  std::vector<Snap> v;
  for (int i = 1; i < upTo; ++i) {
    JsOmObj* o = Obj(bin, i);
    if (!o) continue;
    Snap s{i,          o->classId, o->revision, o->flags,   o->backupFlags, o->linkIdx, o->grpNext, o->grpPrev,
           o->grpHead, o->owner,   o->procIdx,  o->isGroup, o->uid,         {},         {},         {}};
    if (o->lbl) s.lbl.assign(o->lbl, o->lbl + o->lblLen);
    const uint8_t* r = static_cast<const uint8_t*>(o->record);
    if (r) s.rec.assign(r, r + o->size);
    s.name = OmDocObjNameIdx(nullptr, bin, i);
    if (o->classId == kIoClass && r) {
      // A name record holds an id into its bin's table: compare its text.
      const IoRec* io = static_cast<const IoRec*>(o->record);
      s.name += std::string("/") + OmNameGet(&io->name);
      std::memset(s.rec.data() + offsetof(IoRec, name), 0, sizeof(JsOmName));
    }
    v.push_back(std::move(s));
  }
  return v;
}

void ExpectSame(const std::vector<Snap>& a, const std::vector<Snap>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("object " + std::to_string(a[i].idx));
    EXPECT_EQ(a[i].idx, b[i].idx);
    EXPECT_EQ(a[i].cls, b[i].cls);
    EXPECT_EQ(a[i].rev, b[i].rev);
    EXPECT_EQ(a[i].flags, b[i].flags);
    EXPECT_EQ(a[i].bflags, b[i].bflags);
    EXPECT_EQ(a[i].linkIdx, b[i].linkIdx);
    EXPECT_EQ(a[i].grpNext, b[i].grpNext);
    EXPECT_EQ(a[i].grpPrev, b[i].grpPrev);
    EXPECT_EQ(a[i].grpHead, b[i].grpHead);
    EXPECT_EQ(a[i].owner, b[i].owner);
    EXPECT_EQ(a[i].procIdx, b[i].procIdx);
    EXPECT_EQ(a[i].isGroup, b[i].isGroup);
    EXPECT_EQ(std::memcmp(&a[i].uid, &b[i].uid, sizeof(JsUid)), 0);
    EXPECT_EQ(a[i].lbl, b[i].lbl);
    EXPECT_EQ(a[i].rec, b[i].rec);
    EXPECT_EQ(a[i].name, b[i].name);
  }
}

class OmFile : public DocTest {
 protected:
  // A bin with raw, reader/writer and float-array objects, a group, an
  // attached object and labels.
  void Fill() {
    strcpy(bin->name, "round");
    for (int i = 0; i < 3; ++i) {
      RawRec r{i, -i, 1.5 * i, 7, 8};
      raw[i] = Add(bin, kRawClass, 0, &r, sizeof r);
    }
    IoRec io{};
    io.x = 3.25;
    io.y = -1e300;
    io.n = 123456;
    io.s = -77;
    io.c = 'q';
    io.uid = JsUid{11, 12, 13};
    strcpy(io.text, "nineteen chars long");
    ASSERT_EQ(OmNameCreate(doc, bin, &io.name, "wheel"), 0);
    ioIdx = Add(bin, kIoClass, 0, &io, sizeof io);
    float f[5] = {1.f, -2.5f, 3.f, 0.f, 1e-30f};
    floatIdx = Add(bin, kFloatClass, 0, f, sizeof f);
    JsObjHandle head{-1, nullptr, 0};
    ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    group = head.idx;
    for (int i : raw) ASSERT_EQ(OmDocGrpIns(doc, bin, group, i, -2), 0);
    Obj(bin, raw[0])->linkIdx = floatIdx;  // attached chain
    Obj(bin, floatIdx)->owner = raw[0];
    Obj(bin, raw[1])->backupFlags = 0x10;
    Obj(bin, raw[2])->uid = JsUid{1, 2, 3};
    Obj(bin, raw[2])->procIdx = 99999;
    SetLabel(Obj(bin, raw[1]), {5, -78, 9});
    SetLabel(Obj(bin, ioIdx), {-1});
    JsOmName n{};
    ASSERT_EQ(OmNameCreate(doc, bin, &n, "first raw"), 0);
    Obj(bin, raw[0])->nameId = n.id;
    ASSERT_EQ(OmRootAdd("rootA", raw[1]), 0);
  }
  int raw[3] = {};
  int ioIdx = 0, floatIdx = 0, group = 0;
};

TEST_F(OmFile, SaveCloseReopenGivesIdenticalObjects) {
  Fill();
  int end = floatIdx + 8;
  std::vector<Snap> before = Snapshot(bin, end);
  int count0 = 0;
  int* members0 = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, bin, group, &count0, &members0), 0);
  std::vector<int> ring0(members0, members0 + count0);
  JkMemFree(&members0);
  ASSERT_GE(count0, 3);
  std::string dir = OutDir("om-file");
  std::string path = dir + "/round.bin";
  std::remove(path.c_str());
  strcpy(bin->tempPath, (path + ".tmp").c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  // The save wrote the temporary file only; renaming is the caller's.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(std::rename(bin->tempPath, path.c_str()), 0);
  std::vector<uint8_t> bytes = ReadBytes(path);
  WriteSeed("round.bin", bytes.data(), bytes.size());
  EXPECT_EQ(bytes, Bytes(bin));

  ASSERT_EQ(OmBinClose(&bin), 0);
  EXPECT_EQ(doc->bins[0], nullptr);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoad(path.c_str(), nullptr, &back), 0);
  EXPECT_STREQ(back->name, "round");
  EXPECT_STREQ(back->path, path.c_str());
  ExpectSame(before, Snapshot(back, end));
  // Group ring walks as before.
  int count = 0;
  int* members = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, back, group, &count, &members), 0);
  EXPECT_EQ(std::vector<int>(members, members + count), ring0);
  JkMemFree(&members);
  JsObjHandle root{-1, nullptr, 0};
  ASSERT_EQ(OmBinRootGet(back, "rootA", &root), 0);
  EXPECT_EQ(root.idx, raw[1]);
  EXPECT_EQ(std::string(OmDocObjNameIdx(nullptr, back, raw[0])), "first raw");
  // And it saves to the same bytes again.
  EXPECT_EQ(Bytes(back), bytes);
  OmBinClose(&back);
}

// The seal the save computes is zlib's CRC-32 of the payload, whatever the
// payload's length: bins whose files end at every offset of a 16-byte block
// and span the short, the folded and the multi-block saves.
TEST_F(OmFile, SealIsZlibsCrcForEveryPayloadLength) {
  const std::string path = OutDir("om-file") + "/seal.bin";
  struct Case {
    int objects;    // raw objects of 24 bytes
    int nameBytes;  // bytes of the bin's name (moves the length within a block)
  };
  std::vector<Case> cases;
  // 3 to 7 objects move the length across every 16-byte block of a 128-byte
  // one from 256 bytes on (the widest fold's step).
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 40, 12000})
    for (int k = 0; k < 16; ++k) cases.push_back({n, k + 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.objects) + " objects, name of " + std::to_string(c.nameBytes));
    JsObjDoc* d = nullptr;
    ASSERT_EQ(OmDocNew(nullptr, &d), 0);
    JsObjBin* b = d->bins[0];
    strcpy(b->name, std::string(static_cast<size_t>(c.nameBytes), 'n').c_str());
    RawRec r{1, 2, 3, 4, 5};
    for (int i = 0; i < c.objects; ++i) Add(b, kRawClass, 0, &r, sizeof r);
    strcpy(b->tempPath, path.c_str());
    ASSERT_EQ(OmBinSave(0, b, 0), 0);
    const std::vector<uint8_t> f = ReadBytes(path);
    ASSERT_GE(f.size(), 16u);
    uint32_t length = 0, crc = 0;
    std::memcpy(&length, &f[8], 4);
    std::memcpy(&crc, &f[12], 4);
    EXPECT_EQ(length, f.size() - 16);
    EXPECT_EQ(crc, static_cast<uint32_t>(crc32_z(0, f.data() + 16, f.size() - 16)));
    EXPECT_EQ(Bytes(b), f);
    // The load takes the same CRC-32 over the bytes as they come in.
    JsObjBin* back = nullptr;
    EXPECT_EQ(OmBinLoad(path.c_str(), "seal-back", &back), 0);
    ASSERT_NE(back, nullptr);
    if (c.objects > 0) {
      EXPECT_NE(Obj(back, c.objects), nullptr);
    }
    EXPECT_EQ(Obj(back, c.objects + 1), nullptr);
    OmBinClose(&back);
    OmDocFree(&d);
  }
  std::remove(path.c_str());
}

// The records of a loaded bin share its memory: each can still be resized,
// freed, replaced, touched and rolled back on its own, outlive the bin in
// the undo log, and nothing stays allocated once all of it is gone.
TEST_F(OmFile, RecordsOfALoadedBinAreFreedAndResizedOneByOne) {
  strcpy(bin->name, "shared");
  RawRec r{1, 2, 3.5, 4, 5};
  int idx[6];
  for (int& i : idx) i = Add(bin, kRawClass, 0, &r, sizeof r);
  const std::vector<uint8_t> file = Bytes(bin);
  strcpy(bin->name, "source");
  const long live = JkMemTestLiveBlocks();
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "shared.bin", &back), 0);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const int pos = OmXnOpCnt();
  // A record grown in place of its slab piece keeps its bytes.
  JsOmObj* o = Obj(back, idx[0]);
  ASSERT_EQ(OmMemResize(2 * static_cast<int>(sizeof r), &o->record), 0);
  o->size = 2 * static_cast<int>(sizeof r);
  EXPECT_EQ(std::memcmp(o->record, &r, sizeof r), 0);
  // One freed and replaced, one touched and changed, one deleted.
  o = Obj(back, idx[1]);
  void* rec = nullptr;
  ASSERT_EQ(OmMemAlloc(8, &rec), 0);
  ASSERT_EQ(OmMemFree(o->size, &o->record), 0);
  o->record = rec;
  o->size = 8;
  ASSERT_EQ(OmDocObjTouchIdx(doc, back, idx[2]), 0);
  static_cast<RawRec*>(Obj(back, idx[2])->record)->a = 99;
  ASSERT_EQ(OmDocObjDelIdx(doc, back, idx[3]), 0);
  // Rolled back, the touched and the deleted object are as loaded.
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(static_cast<RawRec*>(Obj(back, idx[2])->record)->a, 1);
  ASSERT_NE(Obj(back, idx[3]), nullptr);
  EXPECT_EQ(std::memcmp(Obj(back, idx[3])->record, &r, sizeof r), 0);
  // Deleted again, the object waits in the undo log while the bin closes.
  ASSERT_EQ(OmXnStart(0), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, back, idx[4]), 0);
  ASSERT_EQ(OmBinClose(&back), 0);
  doc->undoOn = 0;
  OmXnUndoTo(0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(OmFile, FreeIndicesAreReusedInTheSameOrderAfterReload) {
  strcpy(bin->name, "holes");
  RawRec r{};
  int idx[5];
  for (int& i : idx) i = Add(bin, kRawClass, 0, &r, sizeof r);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, idx[1]), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, idx[3]), 0);
  std::vector<uint8_t> b = Bytes(bin);
  OmBinClose(&bin);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(b.data(), b.size(), "holes", &back), 0);
  int next = Add(back, kRawClass, 0, &r, sizeof r);
  EXPECT_EQ(next, idx[3]);
  EXPECT_EQ(Add(back, kRawClass, 0, &r, sizeof r), idx[1]);
  OmBinClose(&back);
}

TEST_F(OmFile, OlderRevisionIsUpgradedBeforeAnyOtherMessage) {
  strcpy(bin->name, "old");
  RegisterReviseClass(1);
  struct {
    int32_t a, b;
    double c;
  } r1{4, 5, 6.5};
  int a = Add(bin, kReviseClass, 1, &r1, sizeof r1);
  int b = Add(bin, kReviseClass, 1, &r1, sizeof r1);
  std::vector<uint8_t> file = Bytes(bin);
  WriteSeed("revision1.bin", file.data(), file.size());
  OmBinClose(&bin);

  RegisterReviseClass(2);
  gEvents.clear();
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "old", &back), 0);
  std::vector<std::string> want = {"size " + std::to_string(a), "size " + std::to_string(b),
                                   "revise " + std::to_string(a), "revise " + std::to_string(b)};
  EXPECT_EQ(gEvents, want);
  for (int i : {a, b}) {
    JsOmObj* o = Obj(back, i);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->revision, 2);
    EXPECT_EQ(o->size, 32);
    EXPECT_EQ(o->flags & 3, 3);
    const int32_t* w = static_cast<const int32_t*>(o->record);
    EXPECT_EQ(w[0], 4);
    EXPECT_EQ(w[1], 5);
    EXPECT_EQ(w[4], -1);  // link default
    EXPECT_EQ(w[5], 7);   // flag default
  }
  JsObjMsg m;
  JsObjMsgInit(&m, 27);
  ASSERT_EQ(OmDocObjMsgIdx(doc, back, a, &m), 0);
  EXPECT_EQ(gEvents.back(), "ask " + std::to_string(a) + " link -1");
  // A current record is not touched again.
  std::vector<uint8_t> again = Bytes(back);
  gEvents.clear();
  JsObjBin* twice = nullptr;
  OmBinClose(&back);
  ASSERT_EQ(OmBinLoadMem(again.data(), again.size(), "again", &twice), 0);
  EXPECT_TRUE(gEvents.empty());
  OmBinClose(&twice);
}

TEST_F(OmFile, RevisionsAtOrAboveTheCurrentOneAreLeftAlone) {
  strcpy(bin->name, "frozen");
  RawRec r{};
  Add(bin, kFrozenClass, 1, &r, sizeof r);  // class registered at 255
  char big[40] = {1, 2, 3};
  Add(bin, kReviseClass, 3, big, sizeof big);  // newer than revision 2
  std::vector<uint8_t> file = Bytes(bin);
  strcpy(bin->name, "source");
  gFrozenRevises = 0;
  gEvents.clear();
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "frozen2", &back), 0);
  EXPECT_EQ(gFrozenRevises, 0);
  EXPECT_TRUE(gEvents.empty());
  OmBinClose(&back);
}

TEST_F(OmFile, StoredSizeThatDisagreesWithMethodZeroIsRefused) {
  strcpy(bin->name, "badsize");
  char r[20] = {};
  Add(bin, kReviseClass, 1, r, sizeof r);  // revision 1 has 16 bytes
  std::vector<uint8_t> file = Bytes(bin);
  strcpy(bin->name, "source");
  JsObjBin* back = nullptr;
  EXPECT_NE(OmBinLoadMem(file.data(), file.size(), "badsize.bin", &back), 0);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "badsize.bin"));
}

TEST_F(OmFile, FileCutAtAnyLengthIsRefusedAndChangesNothing) {
  Fill();
  std::vector<uint8_t> file = Bytes(bin);
  ASSERT_GT(file.size(), 100u);
  strcpy(bin->name, "source");
  long live = JkMemTestLiveBlocks();
  for (size_t n = 0; n < file.size(); ++n) {
    JkErrTestClear();
    JsObjBin* back = nullptr;
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
    ASSERT_NE(OmBinLoadMem(cut.data(), cut.size(), "cut.bin", &back), 0) << "length " << n;
    EXPECT_EQ(back, nullptr);
    EXPECT_GE(JkErrTestCount(), 1);
    EXPECT_TRUE(Logged(kOmErrFileShort, "cut.bin") || Logged(kOmErrFileLength, "cut.bin")) << "length " << n;
    ASSERT_EQ(JkMemTestLiveBlocks(), live) << "length " << n;
  }
  strcpy(bin->name, "round");
  EXPECT_EQ(Bytes(bin), file);  // the open bin is as it was
}

// Offsets in the file of a bin named "h" with one or two raw objects: magic,
// version, payload length and CRC-32, application version, flags, name,
// then the counts.
constexpr size_t kNameAt = 4 + 4 + 4 + 4 + 4 + 4;
constexpr size_t kObjCountAt = kNameAt + (4 + 1) + 4 + 4 + 4 + 4 + 4;
constexpr size_t kFirstEntryAt = kObjCountAt + 4;
constexpr size_t kEntrySize = 76 + sizeof(RawRec);

TEST_F(OmFile, BadFilesAreRefusedWithTheirFault) {
  strcpy(bin->name, "h");
  RawRec r{};
  Add(bin, kRawClass, 0, &r, sizeof r);
  Add(bin, kRawClass, 0, &r, sizeof r);
  const std::vector<uint8_t> good = Bytes(bin);
  ASSERT_EQ(good.size(), kFirstEntryAt + 2 * kEntrySize + 4);
  strcpy(bin->name, "source");
  // Each change sealed again, so the fault itself is what the loader finds.
  auto patch32 = [](std::vector<uint8_t> v, size_t at, uint32_t x) {
    std::memcpy(&v[at], &x, 4);
    Reseal(&v);
    return v;
  };
  auto patch16 = [](std::vector<uint8_t> v, size_t at, uint16_t x) {
    std::memcpy(&v[at], &x, 2);
    Reseal(&v);
    return v;
  };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int alert;
  } cases[] = {
      {"wrong magic", patch32(good, 0, 0x12345678), kOmErrFileMagic},
      {"newer version", patch32(good, 4, kOmFileVersion + 1), kOmErrFileVersion},
      {"name past the end", patch32(good, kNameAt, 1000), kOmErrFileLength},
      {"object count past the end", patch32(good, kObjCountAt, 0x7fffffff), kOmErrFileLength},
      {"unknown class", patch16(good, kFirstEntryAt + 4, 499), kOmErrFileClass},
      {"duplicate index", patch32(good, kFirstEntryAt + kEntrySize, 1), kOmErrFileDupIdx},
      {"index out of range", patch32(good, kFirstEntryAt, 77), kOmErrFileIdx},
      // index range, then the free-index count (0), then the object count
      {"index range past the objects", patch32(good, kObjCountAt - 8, 1u << 20), kOmErrFileIdx},
      {"payload past the end", patch32(good, kFirstEntryAt + 72, 1u << 30), kOmErrFileLength},
      {"bytes after the end", trailing, kOmErrFileTrailer},
  };
  long live = JkMemTestLiveBlocks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    JsObjBin* back = nullptr;
    EXPECT_NE(OmBinLoadMem(c.bytes.data(), c.bytes.size(), "bad.bin", &back), 0);
    EXPECT_TRUE(Logged(c.alert, "bad.bin"));
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  strcpy(bin->name, "h");
  EXPECT_EQ(Bytes(bin), good);
}

TEST_F(OmFile, MissingFileIsReportedByPath) {
  JsObjBin* back = nullptr;
  EXPECT_EQ(OmBinLoad("/nonexistent/dir/x.bin", nullptr, &back), 1);
  EXPECT_TRUE(Logged(kOmErrFileRead, "/nonexistent/dir/x.bin"));
}

TEST_F(OmFile, BinOfAnOpenNameIsNotLoadedTwice) {
  strcpy(bin->name, "twice");
  std::vector<uint8_t> file = Bytes(bin);
  JsObjBin* back = nullptr;
  EXPECT_NE(OmBinLoadMem(file.data(), file.size(), "twice.bin", &back), 0);
  EXPECT_TRUE(Logged(kOmErrFileOpen, "twice"));
}

TEST_F(OmFile, SaveWithoutAPlaceToGoIsRefused) {
  bin->name[0] = 0;
  bin->path[0] = 0;
  bin->tempPath[0] = 0;
  OM.curDir[0] = 0;
  EXPECT_EQ(OmBinSave(0, bin, 0), 1);
  EXPECT_TRUE(Logged(kOmErrFileNoPath, ""));
}

TEST_F(OmFile, SaveBeginPutsTheTemporaryFileBesideTheBinFile) {
  strcpy(bin->name, "beside");
  std::string path = OutDir("om-file") + "/beside.bin";
  strcpy(bin->path, path.c_str());
  ASSERT_EQ(OmBinSaveBegin(-2, bin), 0);
  EXPECT_EQ(std::string(bin->tempPath), path + ".tmp");
  ASSERT_EQ(OmBinSaveMain(0, bin, 0), 0);
  ASSERT_EQ(OmBinSaveEnd(0, bin), 0);
  EXPECT_EQ(ReadBytes(bin->tempPath), Bytes(bin));
  std::remove(bin->tempPath);
}

TEST_F(OmFile, FailedSaveLeavesNoTemporaryFile) {
  strcpy(bin->name, "unwritable");
  strcpy(bin->tempPath, "/nonexistent/dir/unwritable.tmp");
  EXPECT_EQ(OmBinSave(0, bin, 0), 1);
  EXPECT_EQ(bin->tempPath[0], 0);
  EXPECT_TRUE(Logged(kOmErrFileWrite, "/nonexistent/dir/unwritable.tmp"));
}

TEST_F(OmFile, AllocationFailureAnywhereInSaveLeaksNothingAndKeepsTheBin) {
  Fill();
  RawRec r{};
  // More than one block of the file: the save writes the first blocks and
  // then the header's seal over them.
  for (int i = 0; i < 12000; ++i) Add(bin, kRawClass, 0, &r, sizeof r);
  const std::vector<uint8_t> good = Bytes(bin);
  std::string path = OutDir("om-file") + "/fail.bin";
  bool done = false;
  long points = 0;
  for (long k = 1; !done && k < 10000; ++k) {
    long live = JkMemTestLiveBlocks();
    long calls = JkMemTestAllocCount();
    ++points;
    strcpy(bin->tempPath, (path + ".tmp").c_str());
    JkMemTestFailAt(k);
    int rc = OmBinSave(0, bin, 0);
    JkMemTestFailAt(0);
    if (JkMemTestAllocCount() - calls < k) {
      ASSERT_EQ(rc, 0);
      done = true;
    } else {
      SCOPED_TRACE("allocation " + std::to_string(k));
      ASSERT_EQ(rc, 1);
      EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
    }
  }
  EXPECT_TRUE(done);
  // The block buffer and the free-index scratch fail in turn before the save
  // goes through.
  EXPECT_GE(points, 3);
  EXPECT_GT(std::filesystem::file_size(path + ".tmp"), size_t(1) << 20);
  EXPECT_EQ(ReadBytes(path + ".tmp"), good);
  EXPECT_EQ(Bytes(bin), good);
  std::remove((path + ".tmp").c_str());
}

TEST_F(OmFile, AllocationFailureAnywhereInLoadLeaksNothing) {
  Fill();
  RegisterReviseClass(1);
  struct {
    int32_t a, b;
    double c;
  } r1{1, 2, 3};
  Add(bin, kReviseClass, 1, &r1, sizeof r1);
  const std::vector<uint8_t> file = Bytes(bin);
  RegisterReviseClass(2);
  OmBinClose(&bin);
  bool done = false;
  long points = 0;
  for (long k = 1; !done && k < 10000; ++k) {
    long live = JkMemTestLiveBlocks();
    long calls = JkMemTestAllocCount();
    ++points;
    JsObjBin* back = nullptr;
    JkMemTestFailAt(k);
    int rc = OmBinLoadMem(file.data(), file.size(), "mem.bin", &back);
    JkMemTestFailAt(0);
    if (JkMemTestAllocCount() - calls < k) {
      ASSERT_EQ(rc, 0);
      done = true;
      OmBinClose(&back);
    } else {
      SCOPED_TRACE("allocation " + std::to_string(k));
      ASSERT_EQ(rc, 1);
      EXPECT_EQ(back, nullptr);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
    }
  }
  EXPECT_TRUE(done);
  EXPECT_GT(points, 10);  // bin, headers, records, labels, the upgrade
}

}  // namespace

namespace {

TEST_F(OmFile, SetTargetLoadsTheNamedFileFromTheCurrentFolder) {
  Fill();
  std::string dir = OutDir("om-target");
  strcpy(bin->tempPath, (dir + "/round").c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  std::vector<Snap> before = Snapshot(bin, floatIdx + 8);
  OmBinClose(&bin);
  char saved[256];
  std::memcpy(saved, OM.curDir, sizeof saved);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  ASSERT_EQ(OmBinSetTarget("round", 1, 0), 0);
  std::memcpy(OM.curDir, saved, sizeof saved);
  ASSERT_NE(doc->bins[1], nullptr);
  ExpectSame(before, Snapshot(doc->bins[1], floatIdx + 8));
  JsObjBin* b = doc->bins[1];
  OmBinClose(&b);
}

}  // namespace

namespace {

// A file that is there but does not load must not be replaced by an empty
// bin: the next save of that bin would overwrite the file.
TEST_F(OmFile, SetTargetRefusesACorruptFileAndKeepsIt) {
  std::string dir = OutDir("om-target-bad");
  const std::string path = dir + "/broken";
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "not an object file";
  }
  const std::vector<uint8_t> bytes = ReadBytes(path);
  char saved[256];
  std::memcpy(saved, OM.curDir, sizeof saved);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  JsObjBin* slotBefore = doc->bins[1];
  const int errsBefore = JkErrTestCount();
  EXPECT_EQ(OmBinSetTarget("broken", 1, 0), 1);
  std::memcpy(OM.curDir, saved, sizeof saved);
  EXPECT_EQ(doc->bins[1], slotBefore);
  EXPECT_EQ(OmBinPtr("broken"), nullptr);
  EXPECT_GT(JkErrTestCount(), errsBefore);
  EXPECT_EQ(ReadBytes(path), bytes);
}

}  // namespace
