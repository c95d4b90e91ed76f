// The bin-file services a document save uses: name updates, backup bins and
// backups, header stamps, root names of a stored file, temporary files,
// composed paths, and joined labels.
#include <sys/stat.h>

#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmBinFile.h"
#include "om/OmLbl.h"
#include "om/OmName.h"

namespace omtest {
namespace {

// Exercises the services around a bin's file on a bin named part_a, with real files in one output
// folder. Tests that need a stored file call Save, which writes through the temporary path and
// renames the result into place; stamps, root lists and loads then work on that path alone. Others
// act on the open bin, its roots or the current project. Bins and projects a test opens are shared
// state, so it closes them itself.
class OmBinFile : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    dir = OutDir("om-binfile");
    std::strcpy(bin->name, "part_a");
  }
  // Saves bin to dir/<file> through its temporary file; the file's path.
  std::string Save(const char* file) {
    std::string p = dir + "/" + file;
    std::strcpy(bin->path, p.c_str());
    // With no temporary path given, OmBinSave chooses one and leaves it in tempPath, where the
    // rename picks it up.
    bin->tempPath[0] = '\0';
    EXPECT_EQ(OmBinSave(0, bin, 0), 0);
    EXPECT_EQ(std::rename(bin->tempPath, p.c_str()), 0);
    bin->tempPath[0] = '\0';
    return p;
  }
  std::string dir;
};

JsOmBinUpdName UpdRec(const char* oldBin, const char* newBin, const char* oldRoot, const char* newRoot) {
  JsOmBinUpdName r{};
  std::strcpy(r.oldBin, oldBin);
  std::strcpy(r.newBin, newBin);
  std::strcpy(r.oldRoot, oldRoot);
  std::strcpy(r.newRoot, newRoot);
  r.marker = 1;
  // Set by default, so a test for "no change" has to clear it.
  r.nameChanged = 1;
  return r;
}

TEST_F(OmBinFile, NameUpdateRenamesTheBinAndItsRoot) {
  RawRec r{};
  const int idx = Add(bin, kRawClass, 0, &r, sizeof(r));
  ASSERT_EQ(OmRootAdd("part_a", idx), 0);
  JsOmBinUpdName rec = UpdRec("part_a", "part_b", "part_a", "part_b");
  EXPECT_EQ(OmBinUpdName(bin, &rec, 1), 0);
  EXPECT_STREQ(bin->name, "part_b");
  // The root moves to the new name with its object index unchanged, and the old name no longer
  // resolves.
  EXPECT_EQ(OmRootGetIdx("part_b"), idx);
  EXPECT_EQ(OmRootGetIdx("part_a"), kOmNoIdx);
}

TEST_F(OmBinFile, NameUpdateOfAnotherBinOrWithoutChangeLeavesTheName) {
  // A record for some other bin is skipped with status 0, not reported as an error.
  JsOmBinUpdName rec = UpdRec("other", "part_b", "", "");
  EXPECT_EQ(OmBinUpdName(bin, &rec, 1), 0);
  EXPECT_STREQ(bin->name, "part_a");
  rec = UpdRec("part_a", "part_b", "", "");
  rec.nameChanged = 0;
  EXPECT_EQ(OmBinUpdName(bin, &rec, 1), 0);
  EXPECT_STREQ(bin->name, "part_a");
}

TEST_F(OmBinFile, NameUpdateToANameAnotherOpenBinHasIsRefused) {
  // Opens a second bin under the wanted name in slot 2, which makes the rename collide.
  ASSERT_EQ(OmBinSetTarget("taken_name", 2, 0), 0);
  JsOmBinUpdName rec = UpdRec("part_a", "taken_name", "", "");
  EXPECT_EQ(OmBinUpdName(bin, &rec, 1), 1);
  EXPECT_STREQ(bin->name, "part_a");
  EXPECT_TRUE(Logged(kOmErrFileOpen, "taken_name"));
  EXPECT_EQ(OmBinUpdName(nullptr, &rec, 1), 1);
  OmBinUnMap(OmBinPtr("taken_name"));
}

TEST_F(OmBinFile, BackupBinIsTheOpenBinOfTheBakName) {
  char name[256];
  ASSERT_EQ(OmBinBakBinName(bin, name), 0);
  EXPECT_STREQ(name, "part_a.bak");
  // The backup name can be composed at any time, but the lookup finds nothing until a bin of that
  // name is open.
  EXPECT_EQ(OmBinBakBin(bin), nullptr);
  ASSERT_EQ(OmBinSetTarget("part_a.bak", 2, 0), 0);
  JsObjBin* bak = OmBinPtr("part_a.bak");
  ASSERT_NE(bak, nullptr);
  EXPECT_EQ(OmBinBakBin(bin), bak);
  OmBinUnMap(bak);
}

TEST_F(OmBinFile, VersionAndLicensorStampsKeepTheFileLoadable) {
  const std::string p = Save("stamp.tvom");
  int64_t when = 0;
  ASSERT_EQ(OmFileSetVersion2(p.c_str(), 2300, &when), 0);
  ASSERT_EQ(OmFileSetLicensor(p.c_str(), 7), 0);
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_GT(when, 0);
  std::vector<uint8_t> b = ReadBytes(p);
  // Guards the fixed offsets read below.
  ASSERT_GE(b.size(), 24u);
  // The version is stored low byte first: 2300 is 252 + 8 * 256, so byte 16 holds 252 and byte 17
  // holds 8.
  EXPECT_EQ(b[16] | b[17] << 8, 2300);
  EXPECT_EQ(b[20], 7);
  // The file was saved as part_a; the open bin gives up that name before the file is loaded beside
  // it.
  std::strcpy(bin->name, "renamed_in_memory");
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoad(p.c_str(), "stamped", &loaded), 0);
  OmBinClose(&loaded);
}

TEST_F(OmBinFile, StampOfAFileThatIsNoObjectFileFails) {
  const std::string p = dir + "/not-an-object-file";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the stamp
  // is tried.
  std::ofstream(p) << "plain text";
  EXPECT_EQ(OmFileSetVersion2(p.c_str(), 1, nullptr), 1);
  EXPECT_TRUE(Logged(kOmErrFileMagic, p));
  EXPECT_EQ(OmFileSetVersion2((dir + "/missing").c_str(), 1, nullptr), 1);
}

TEST_F(OmBinFile, RootListOfAStoredFile) {
  RawRec r{};
  ASSERT_EQ(OmRootAdd("first", Add(bin, kRawClass, 0, &r, sizeof(r))), 0);
  ASSERT_EQ(OmRootAdd("second", Add(bin, kRawClass, 0, &r, sizeof(r))), 0);
  const std::string p = Save("roots.tvom");
  // Starts at -1 so that the count must really have been written by the call.
  int count = -1;
  char* names = nullptr;
  ASSERT_EQ(OmFileRootList2(p.c_str(), &count, &names), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names, "first");
  // The names come back as one block with 256 bytes per name, which the caller frees.
  EXPECT_STREQ(names + 256, "second");
  JkMemFree(&names);

  std::vector<uint8_t> b = ReadBytes(p);
  // Inverting a byte is certain to change it, so the file differs from what was saved.
  b[b.size() / 2] ^= 0xFF;
  const std::string bad = dir + "/roots-damaged.tvom";
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  EXPECT_EQ(OmFileRootList2(bad.c_str(), &count, &names), 1);
  // count still held 2 from the good call, so 0 shows that a failure resets the outputs.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, nullptr);
}

TEST_F(OmBinFile, RemovingTemporaryFilesClearsTheirPaths) {
  std::strcpy(bin->path, (dir + "/temp.tvom").c_str());
  bin->tempPath[0] = '\0';
  ASSERT_EQ(OmBinSaveBegin(-2, bin), 0);
  ASSERT_EQ(OmBinSaveMain(0, bin, 0), 0);
  // Copied because OmFileRmTemp empties tempPath, and the path is needed afterwards to check that
  // the file is gone.
  const std::string temp = bin->tempPath;
  ASSERT_TRUE(std::filesystem::exists(temp));
  EXPECT_EQ(OmFileRmTemp(), 0);
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_STREQ(bin->tempPath, "");
}

TEST_F(OmBinFile, BackupOfTheOldFileGoesIntoTheProjectsBackupFolder) {
  // Without an open project there is no backup folder, so the call fails and logs it.
  EXPECT_EQ(OmPrjBackupFile("x", "y"), 1);
  EXPECT_TRUE(Logged(kOmErrNoProject, "OmPrjBackupFile"));
  ASSERT_EQ(OmPrjOpen(dir.c_str()), 0);
  const std::string p = dir + "/old.tvom";
  std::ofstream(p) << "old bytes";
  EXPECT_EQ(OmPrjBackupFile(p.c_str(), "old.tvom"), 0);
  std::ifstream in(std::string(OmPrjBackupDir()) + "/old.tvom");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "old bytes");
  // A source file that does not exist leaves nothing to back up, which counts as success.
  EXPECT_EQ(OmPrjBackupFile((dir + "/missing").c_str(), "missing"), 0);
  OmPrjClose();
}

TEST_F(OmBinFile, ComposedPaths) {
  char out[1024];
  ASSERT_EQ(OmPathCompose("/a/b", "c.tvom", out), 0);
  EXPECT_STREQ(out, "/a/b/c.tvom");
  // An empty folder adds no separator, so the path stays relative.
  ASSERT_EQ(OmPathCompose("", "c.tvom", out), 0);
  EXPECT_STREQ(out, "c.tvom");
  const std::string longName(1100, 'x');
  // 1100 characters cannot fit the 1024-byte buffer, and the call refuses them.
  EXPECT_EQ(OmPathCompose("/a", longName.c_str(), out), 1);
}

TEST(OmLblCatTest, JoinsLabelsWithinTheBuffer) {
  // Label lists end at 0. The joined list needs 2 + 2 labels and one terminator, 5 of the 6
  // places.
  int dst[6] = {-51, -1, 0, 9, 9, 9};
  const int src[] = {-1, 4, 0};
  ASSERT_EQ(OmLblCat(dst, 6, src), 0);
  const int want[] = {-51, -1, -1, 4, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dst[i], want[i]) << i;
  const int more[] = {7, 8, 0};
  // This needs 4 + 2 + 1 = 7 places. The terminator at index 4 survives, so the refused call did
  // not start appending.
  EXPECT_EQ(OmLblCat(dst, 6, more), 1);
  EXPECT_EQ(dst[4], 0);
}

}  // namespace
}  // namespace omtest

namespace omtest {
namespace {

TEST(OmDocNewFlags, ANewDocumentHasNoTargetDataYetAndWasMadeNow) {
  // This test has no fixture, so it initialises the manager itself before creating a document.
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* d = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &d), 0);
  // Only the lowest bit is tested; other bits may be set freely.
  EXPECT_EQ(d->newDoc & 1, 1);
  EXPECT_EQ(d->flags & 1, 1);
  OmDocFree(&d);
}

}  // namespace
}  // namespace omtest
