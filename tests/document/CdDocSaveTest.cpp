// The save of a document's target bin: the file and what it holds, the
// names kept or moved, and every refusal with what it leaves.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "DocFixture.h"
#include "access/CdTarg.h"
#include "entity/CdAttribute.h"
#include "entity/CdVertex.h"
#include "core/DmFile.h"
#include "core/JkMem.h"
#include "document/CdDoc.h"
#include "document/CdTargData.h"
#include "om/OmArray.h"
#include "om/OmBinFile.h"
#include "om/OmFile.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace fs = std::filesystem;

namespace doctest {
namespace {

// Saves the bin at slot 4 of a freshly activated document and checks the disk, the bin's name and
// path fields, and the result code. The fixture binds "part_s" at slot 4 and keeps the document
// and bin pointers; Fill adds content for the tests that load the file back. The third argument of
// YsCdDocSaveFile decides whether the bin takes the name of the new file, and an empty path stands
// for the bin's own file. Tests that bind a backup bin at slot 2 make slot 4 active again before
// they save.
class DocSave : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_save");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OmBinSetTarget("part_s", 4, 0), 0);
    bin = doc->bins[4];
    ASSERT_NE(bin, nullptr);
  }
  // A target-data object and an environment text in the bin to save.
  void Fill() {
    JsTargObj rec{};
    std::strcpy(rec.fileName, "kept_bin");
    rec.pathCount = 1;
    rec.path[0] = -2;
    rec.cls = 89;
    rec.handle.idx = 6;
    rec.mat = JgIdentMat3;
    // The two matrices differ in this one element, so a reload that swapped them or read one twice
    // would show.
    rec.mat.m[2][3] = 12.5;
    rec.inv = JgIdentMat3;
    targ = AddRecord(doc, bin, &rec, sizeof(rec), kCdTargDataClass, kCdTargDataRevision);
    ASSERT_GE(targ, 1);
    ASSERT_EQ(OmDocStringCreate(doc, bin, "6,1,0,11,12,13,", 0, &env), 0);
    // The text object is reachable only through this name-list entry; the reload looks it up with
    // the same name and kind 10.
    ASSERT_EQ(OmDocNameListIns(doc, bin, -1, "jk_cad_env", env, 10), 0);
  }
  std::string Path(const char* name) const { return dir + "/" + name; }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  int targ = -1, env = -1;
};

TEST_F(DocSave, TheSavedFileHoldsTheTargetDataAndTheEnvironment) {
  Fill();
  const std::string p = Path("part_s");
  // The last argument, 2300, is written into the file and is looked for in its bytes at the end of
  // the test.
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 2300), 0);
  EXPECT_TRUE(fs::exists(p));
  EXPECT_FALSE(fs::exists(p + ".tmp"));
  EXPECT_STREQ(bin->path, p.c_str());
  EXPECT_STREQ(bin->tempPath, "");
  EXPECT_GT(bin->writeTime, 0);
  EXPECT_STREQ(OM.curDir, dir.c_str());

  JsObjBin* back = nullptr;
  // The copy gets a name of its own because "part_s" is still open. Object indices survive the
  // round trip, so targ is valid in the loaded bin too.
  ASSERT_EQ(OmBinLoad(p.c_str(), "part_reloaded", &back), 0);
  JsTargObj* t = nullptr;
  ASSERT_EQ(CdTargDataGet(back, targ, &t), 0);
  EXPECT_STREQ(t->fileName, "kept_bin");
  EXPECT_EQ(t->pathCount, 1);
  EXPECT_EQ(t->cls, 89);
  EXPECT_EQ(t->handle.idx, 6);
  EXPECT_EQ(t->mat.m[2][3], 12.5);
  EXPECT_EQ(std::memcmp(&t->inv, &JgIdentMat3, sizeof(JsMat3)), 0);
  int idx = -1;
  ASSERT_EQ(OmBinNameListGet(back, "jk_cad_env", 10, &idx), 0);
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(back, idx, &text), 0);
  EXPECT_STREQ(text, "6,1,0,11,12,13,");
  OmBinClose(&back);
  // The temporary stream lives until the end of this whole expression, which is long enough for
  // the vector to be filled from its buffer.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(std::ifstream(p, std::ios::binary).rdbuf())),
                                std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 20u);
  // The number is stored low byte first: 2300 is 0x08FC, so byte 16 is 0xFC and byte 17 is 0x08.
  // Without the casts a signed char would turn 0xFC into a negative number and spoil the result.
  EXPECT_EQ((static_cast<uint8_t>(bytes[16]) | static_cast<uint8_t>(bytes[17]) << 8), 2300);
}

TEST_F(DocSave, TheSavedFileHoldsVertexAndAttributeObjects) {
  Fill();
  JsCdVertex vtx{};
  vtx.p[0] = 1.0;
  vtx.p[1] = -2.0;
  vtx.p[2] = 3.5;
  vtx.tol = 0.25;
  vtx.edgeCount = 0;
  const int v = AddRecord(doc, bin, &vtx, sizeof(vtx), kCdVertexClass, kCdVertexRevision);
  ASSERT_GE(v, 1);
  JsCdSat sat{};
  std::strcpy(sat.name, "mass");
  sat.value = 2.5;
  sat.integer = 7;
  const int a = AddRecord(doc, bin, &sat, sizeof(sat), kCdSatClass, 17);
  ASSERT_GE(a, 1);
  const std::string p = Path("part_s");
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 2300), 0);

  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoad(p.c_str(), "part_reloaded", &back), 0);
  JsObjHandle h{v, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, v, &h), 0);
  // The record is untyped, so the class number is what makes the cast below valid.
  EXPECT_EQ(h.obj->classId, kCdVertexClass);
  const auto* rv = static_cast<const JsCdVertex*>(h.obj->record);
  EXPECT_EQ(rv->p[0], 1.0);
  EXPECT_EQ(rv->p[1], -2.0);
  EXPECT_EQ(rv->p[2], 3.5);
  EXPECT_EQ(rv->tol, 0.25);
  EXPECT_EQ(rv->edgeCount, 0);
  h = JsObjHandle{a, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, a, &h), 0);
  EXPECT_EQ(h.obj->classId, kCdSatClass);
  // The revision is kept per object: the 17 given to AddRecord has to come back unchanged.
  EXPECT_EQ(h.obj->revision, 17);
  const auto* ra = static_cast<const JsCdSat*>(h.obj->record);
  EXPECT_STREQ(ra->name, "mass");
  EXPECT_EQ(ra->value, 2.5);
  EXPECT_EQ(ra->integer, 7);
  OmBinClose(&back);
}

TEST_F(DocSave, ACopyUnderANewNameLeavesTheBinsName) {
  const std::string p = Path("copy_s");
  // With 0 as third argument the file is written and fileName follows it, but the name by which
  // the bin is found stays.
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 0, 0), 0);
  EXPECT_TRUE(fs::exists(p));
  EXPECT_STREQ(bin->name, "part_s");
  EXPECT_STREQ(bin->fileName, "copy_s");
  EXPECT_EQ(bin->renameCount, 1);
}

TEST_F(DocSave, KeepingTheNameRenamesTheBin) {
  ASSERT_EQ(YsCdDocSaveFile(0, Path("renamed_s").c_str(), 1, 0), 0);
  EXPECT_STREQ(bin->name, "renamed_s");
  // Bins are looked up by name, so after the rename the old name finds nothing.
  EXPECT_EQ(OmBinPtr("part_s"), nullptr);
}

TEST_F(DocSave, ASecondSaveGoesToTheBinsOwnFileAndBacksUpTheOldOne) {
  const std::string p = Path("part_s");
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 0);
  // The empty path falls back to the path set by the first save. The file already there goes to
  // the project's backup folder under the same file name before the new one takes its place.
  ASSERT_EQ(YsCdDocSaveFile(0, "", 1, 0), 0);
  EXPECT_TRUE(fs::exists(p));
  EXPECT_TRUE(fs::exists(std::string(OmPrjBackupDir()) + "/part_s"));
}

TEST_F(DocSave, ABinNamedAsTheFirstBinIsNotSaved) {
  // Pointing slot 4 at the first bin itself makes the target's name and the first bin's name
  // equal, whatever the name is.
  doc->bins[4] = doc->bins[0];
  std::strcpy(doc->bins[0]->name, "");
  EXPECT_EQ(YsCdDocSaveFile(0, Path("first").c_str(), 1, 0), 1);
  EXPECT_TRUE(Logged(JkOmErrID(), kOmErrSaveFirstBin));
  EXPECT_FALSE(fs::exists(Path("first")));
  // The document must not go on holding its first bin in two slots, so slot 4 gets its own bin
  // back.
  doc->bins[4] = bin;
}

TEST_F(DocSave, AProtectedOwnFileIsNotSavedOver) {
  const std::string p = Path("part_s");
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 0);
  // The time is taken before the refused save; an unchanged time afterwards shows that the file
  // was not rewritten.
  const auto when = fs::last_write_time(p);
  bin->noSaveOver = 1;
  // The protected file has a result of its own, 2, which callers can tell from the 1 of the other
  // refusals here.
  EXPECT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 2);
  EXPECT_EQ(fs::last_write_time(p), when);
  // Elsewhere it may go, and the guard is lifted by the save.
  EXPECT_EQ(YsCdDocSaveFile(0, Path("elsewhere").c_str(), 1, 0), 0);
  EXPECT_EQ(bin->noSaveOver, 0);
}

TEST_F(DocSave, AnUnwritableFolderGivesCoreErrorTwentyTwo) {
  // A regular file stands where the path needs a folder, so the write fails for any user, whereas
  // a read-only folder would still let a privileged one through.
  std::ofstream(Path("a_file")) << "x";
  const std::string p = Path("a_file") + "/part_s";
  EXPECT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 1);
  EXPECT_TRUE(Logged(JkErrFileBase("Core.ALERT"), 22));
  EXPECT_STREQ(bin->name, "part_s");
  // The end of the save runs on every stop: the folder and the switch return.
  EXPECT_STREQ(OM.curDir, dir.c_str());
  EXPECT_EQ(JgOmFileOpActive, 0);
}

TEST_F(DocSave, AWriteTheDocumentChecksRefuseStops) {
  const std::string p = Path("refused");
  DmFileTestRefuse(p.c_str());
  EXPECT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 1);
  // The refusal is held outside the fixture, so it has to be lifted here or it would still be set
  // for later tests.
  DmFileTestRefuse(nullptr);
  EXPECT_FALSE(fs::exists(p));
}

TEST_F(DocSave, AFailedRenameKeepsTheOldPathAndNoTemporaryFile) {
  const std::string first = Path("part_s");
  ASSERT_EQ(YsCdDocSaveFile(0, first.c_str(), 1, 0), 0);
  const std::string blocked = Path("blocked");
  // A folder that is not empty cannot be replaced by a file. The temporary file is therefore
  // written, and only the last step, the rename, fails.
  fs::create_directories(blocked + "/inside");
  EXPECT_EQ(YsCdDocSaveFile(0, blocked.c_str(), 1, 0), 1);
  EXPECT_STREQ(bin->path, first.c_str());
  EXPECT_FALSE(fs::exists(blocked + ".tmp"));
  EXPECT_STREQ(bin->tempPath, "");
}

TEST_F(DocSave, WithoutAProjectNothingIsSaved) {
  OmPrjClose();
  EXPECT_EQ(YsCdDocSaveFile(0, Path("no_project").c_str(), 1, 0), 1);
  EXPECT_FALSE(fs::exists(Path("no_project")));
  // The project is opened again for whatever runs after the test body.
  ASSERT_EQ(OmPrjOpen(dir.c_str()), 0);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The backup bin's save failing fails the whole save: nothing is renamed
// over the file, and the bin keeps the names it had.
TEST_F(DocSave, AFailedBackupSaveFailsTheSaveAndKeepsTheNames) {
  const std::string p = Path("part_s");
  ASSERT_EQ(YsCdDocSaveFile(0, p.c_str(), 1, 0), 0);
  const auto when = fs::last_write_time(p);
  ASSERT_EQ(OmBinSetTarget("part_s.bak", 2, 0), 0);
  JsObjBin* bak = OmBinPtr("part_s.bak");
  ASSERT_NE(bak, nullptr);
  // Only the backup's temporary path leads into a folder that does not exist, so its save fails
  // while the target's own file could still be written.
  std::strcpy(bak->tempPath, (dir + "/no_such_folder/part_s.bak.tmp").c_str());
  ASSERT_EQ(OmBinSetActive(4), 0);
  // The first save has already run, so the count is compared with its value at this point and not
  // with a fixed number.
  const int renames = bin->renameCount;
  EXPECT_EQ(YsCdDocSaveFile(0, Path("moved_s").c_str(), 1, 0), 1);
  EXPECT_FALSE(fs::exists(Path("moved_s")));
  EXPECT_FALSE(fs::exists(Path("moved_s") + ".tmp"));
  EXPECT_EQ(fs::last_write_time(p), when);
  EXPECT_STREQ(bin->name, "part_s");
  EXPECT_STREQ(bin->fileName, "part_s");
  EXPECT_STREQ(bin->path, p.c_str());
  EXPECT_EQ(bin->renameCount, renames);
  EXPECT_STREQ(bin->tempPath, "");
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(DocSave, TheBackupBinsFileMovesWithANewName) {
  ASSERT_EQ(OmBinSetTarget("part_s.bak", 2, 0), 0);
  JsObjBin* bak = OmBinPtr("part_s.bak");
  ASSERT_NE(bak, nullptr);
  // This bin has never been saved, so its path is set by hand to give the save something to move.
  std::strcpy(bak->path, Path("part_s.bak").c_str());
  ASSERT_EQ(OmBinSetActive(4), 0);
  ASSERT_EQ(YsCdDocSaveFile(0, Path("gear_s").c_str(), 1, 0), 0);
  EXPECT_TRUE(fs::exists(Path("gear_s")));
  // The backup's path is built from the new name, "gear_s" plus ".bak", and the path it had before
  // is kept in prevPath.
  EXPECT_STREQ(bak->path, Path("gear_s.bak").c_str());
  EXPECT_TRUE(fs::exists(Path("gear_s.bak")));
  EXPECT_STREQ(bak->prevPath, Path("part_s.bak").c_str());
  EXPECT_STREQ(bak->tempPath, "");
}

}  // namespace
}  // namespace doctest
