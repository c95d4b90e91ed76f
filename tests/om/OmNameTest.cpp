// Names, proxies, name lists, roots; slots and bins.
#include <gtest/gtest.h>

#include <string>

#include "OmCoreFixture.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

using namespace omcore;

TEST_F(OmCoreTest, NamesHoldTextThroughTheBinTable) {
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "Sketch1"), 0);
  EXPECT_STREQ(OmNameGet(&n), "Sketch1");
  EXPECT_EQ(OmNameEmpty(&n), 0);
  JsOmName copy{};
  ASSERT_EQ(OmNameCpy(&copy, &n), 0);
  ASSERT_EQ(OmNameModify(doc, bin, &n, "Sketch2"), 0);
  EXPECT_STREQ(OmNameGet(&copy), "Sketch1");  // a copy keeps its own text
  EXPECT_STREQ(OmNameGet(&n), "Sketch2");
  // The sign follows the text order, as with strcmp: Sketch2 sorts after Sketch1.
  EXPECT_EQ(OmNameCmp(&n, &copy) > 0, true);
  // With arguments the text is a printf format, so L%d and 12 give L12.
  ASSERT_EQ(OmNameSet(&n, "L%d", 12), 0);
  EXPECT_STREQ(OmNameGet(&n), "L12");
  ASSERT_EQ(OmNameSet(&n, "100%"), 0);  // plain text: no formatting
  EXPECT_STREQ(OmNameGet(&n), "100%");
  ASSERT_EQ(OmNameDel(&n), 0);
  EXPECT_EQ(OmNameEmpty(&n), 1);
  EXPECT_STREQ(OmNameGet(&n), "");
  JsOmName junk{12345, 0, 999, {}};  // names an id of no open bin
  // A name that cannot be resolved reads as an empty string and not as null, so callers can use
  // the result directly.
  EXPECT_STREQ(OmNameGet(&junk), "");
}

TEST_F(OmCoreTest, ProxyNamesWriteTheCallersBuffer) {
  char buf[256] = "";
  JsOmName p{};
  ASSERT_EQ(OmNameProxy(&p, buf, sizeof(buf)), 0);
  // The proxy's pointer is buf itself and its capacity is the bound for the write, so the text
  // appears in the caller's buffer without a further call.
  std::snprintf(OmNamePtr(&p, 0), OmNameCap(&p), "Arc%d", 3);
  EXPECT_STREQ(buf, "Arc3");
  EXPECT_STREQ(OmNameGet(&p), "Arc3");
  JsOmName stored{};
  ASSERT_EQ(OmNameCreate(doc, bin, &stored, ""), 0);
  // Copying into a stored name takes the text, not the link to the buffer, so clearing buf below
  // does not change the copy.
  ASSERT_EQ(OmNameCpy(&stored, &p), 0);
  buf[0] = 0;
  EXPECT_STREQ(OmNameGet(&stored), "Arc3");
  std::string tooLong(300, 'x');
  // 300 characters do not fit in 256 bytes. The set is refused with 1, and the buffer must still
  // hold a terminated string.
  EXPECT_EQ(OmNameSet(&p, tooLong.c_str()), 1);
  EXPECT_LT(std::strlen(buf), sizeof(buf));
}

TEST_F(OmCoreTest, ANameRecordWithTheProxysKindButNoSealIsNoProxy) {
  // A record read from a damaged file may carry a proxy's kind and any bytes
  // after it: they are never taken for a buffer's address.
  char buf[64] = "borrowed";
  JsOmName real{};
  ASSERT_EQ(OmNameProxy(&real, buf, sizeof buf), 0);
  EXPECT_STREQ(OmNameGet(&real), "borrowed");
  // Each case changes one part of a valid proxy: the seal words, the size it was sealed with, or
  // the address. The lambdas capture nothing, so they convert to plain function pointers.
  const struct {
    const char* what;
    void (*spoil)(JsOmName*);
  } cases[] = {
      {"the seal cleared", [](JsOmName* n) { n->reserved[3] = n->reserved[4] = 0; }},
      {"another size", [](JsOmName* n) { n->reserved[2] -= 1; }},
      {"another address", [](JsOmName* n) { n->reserved[0] ^= 0x10; }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps the changes from adding up.
    JsOmName forged = real;
    c.spoil(&forged);
    EXPECT_STREQ(OmNameGet(&forged), "") << c.what;
    EXPECT_EQ(OmNameEmpty(&forged), 1) << c.what;
    // The update accepts such a record with 0 and it stays an empty name; no text is picked up
    // from the buffer.
    EXPECT_EQ(OmNameUpdate(bin, &forged), 0) << c.what;
    EXPECT_STREQ(OmNameGet(&forged), "") << c.what;
  }
  EXPECT_STREQ(buf, "borrowed");
}

TEST_F(OmCoreTest, NameListsAndRoots) {
  int env = -1;
  ASSERT_EQ(OmStringCreate("env text", 0, &env), 0);
  int entry = -1;
  // Answer 1 means the name is not in the list under that kind, which is 10 here.
  EXPECT_EQ(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 1);
  ASSERT_EQ(OmDocNameListIns(doc, bin, entry, "jk_cad_env", env, 10), 0);
  ASSERT_EQ(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 0);
  EXPECT_EQ(entry, env);
  int env2 = -1;
  ASSERT_EQ(OmStringCreate("newer", 0, &env2), 0);
  // Replaces the object behind an existing entry: the name and kind stay, and the lookup then
  // gives env2 instead of env.
  ASSERT_EQ(OmDocNameListSet(doc, bin, entry, "jk_cad_env", env2, 10), 0);
  ASSERT_EQ(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 0);
  EXPECT_EQ(entry, env2);

  int p1 = Add(kRec, {}), p2 = Add(kMsg, {});
  ASSERT_EQ(OmRootAdd("Part1", p1), 0);
  ASSERT_EQ(OmRootAdd("Part2", p2), 0);
  // A root name can be taken only once, even when the second object is a different one.
  EXPECT_NE(OmRootAdd("Part1", p2), 0);
  EXPECT_EQ(OmRootGetIdx("Part2"), p2);
  // The jk_cad_env entry lives in the bin's name list too but is not counted as a root.
  EXPECT_EQ(OmRootCnt(), 2);
  EXPECT_EQ(OmRootCntClass2(kMsg), 1);
  EXPECT_EQ(OmBinNameListNth(bin, 2), p2);
  EXPECT_STREQ(OmDocObjNameIdx(doc, bin, p1), "Part1");
  // This rename also names the object, and it goes through because p1 is the root called Part1.
  ASSERT_EQ(OmRootMod2("Part1", "Body", p1), 0);
  JsObjHandle h{};
  ASSERT_EQ(OmBinRootGet(bin, "Body", &h), 0);
  EXPECT_EQ(h.idx, p1);
  int n = 0;
  char* names = nullptr;
  ASSERT_EQ(OmBinRootListGetAll(bin, &n, &names), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(names, "Body");
  // The names come back as one block with 256 bytes for each, so the second starts at offset 256.
  // The caller frees the block.
  EXPECT_STREQ(names + 256, "Part2");
  JkMemFree(&names);
  // The filter is global and keeps the entries it answers 1 for. Only Part2 is a kMsg object, so
  // the count drops from 2 to 1 until the filter is set back to null.
  OmNameListFilt([](JsObjBin* b, int idx) { return OmBinObjClassIdx(b, idx) == kMsg ? 1 : 0; });
  EXPECT_EQ(OmRootCnt(), 1);
  OmNameListFilt(nullptr);
  ASSERT_EQ(OmRootDel("Body"), 0);
  EXPECT_EQ(OmRootGetIdx("Body"), -1);

  // A name-list object.
  int nl = -1;
  ASSERT_EQ(OmDocNameListCreate(doc, bin, 0, -1, 8, &nl), 0);
  JsObjHandle lh{nl, nullptr, 0};
  // This entry is stored with -1 as its index. The return code, and not the index, tells a found
  // name from a missing one.
  ASSERT_EQ(OmDocNameListIns(doc, bin, &lh, "file-a", -1, 8), 0);
  int pos = -1;
  ASSERT_EQ(OmBinNameListGet(bin, &lh, "file-a", &pos), 0);
  EXPECT_EQ(OmBinNameListGet(bin, &lh, "file-b", &pos), 1);
}

TEST_F(OmCoreTest, NameListObjectsCountListAndDropEntries) {
  int nl = -1;
  ASSERT_EQ(OmDocNameListCreate(doc, bin, 0, -1, 8, &nl), 0);
  JsObjHandle lh{nl, nullptr, 0};
  int n = -1;
  char* names = nullptr;
  ASSERT_EQ(OmBinNameListCnt(bin, &lh, &n), 0);
  EXPECT_EQ(n, 0);
  // An empty list is a success with a count of 0 and a null block, so there is nothing to free.
  ASSERT_EQ(OmBinNameListGetAll2(bin, &lh, &n, &names), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(names, nullptr);
  for (const char* t : {"a", "b", "c"}) ASSERT_EQ(OmDocNameListIns(doc, bin, &lh, t, 40, 8), 0);
  ASSERT_EQ(OmDocNameListDel(doc, bin, &lh, "b"), 0);
  // The second delete finds no such name and answers 1.
  EXPECT_EQ(OmDocNameListDel(doc, bin, &lh, "b"), 1);
  ASSERT_EQ(OmBinNameListCnt(bin, &lh, &n), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(OmBinNameListGetAll2(bin, &lh, &n, &names), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(names, "a");
  // Deleting b leaves no gap: c moves into the second block, at offset kOmNameCap.
  EXPECT_STREQ(names + kOmNameCap, "c");
  JkMemFree(&names);
  int pos = -1;
  ASSERT_EQ(OmBinNameListGet(bin, &lh, "c", &pos), 0);
  // Each entry was inserted with index 40, and removing b did not disturb the value stored with c.
  EXPECT_EQ(pos, 40);
  for (const char* t : {"a", "c"}) ASSERT_EQ(OmDocNameListDel(doc, bin, &lh, t), 0);
  ASSERT_EQ(OmBinNameListCnt(bin, &lh, &n), 0);
  EXPECT_EQ(n, 0);
  // A handle that names no list object is refused by the count and by the delete.
  JsObjHandle notList{-5, nullptr, 0};
  EXPECT_EQ(OmBinNameListCnt(bin, &notList, &n), 1);
  EXPECT_EQ(OmDocNameListDel(doc, bin, &notList, "a"), 1);
}

TEST_F(OmCoreTest, NamedRecordsSurviveRollBack) {
  // The record holds a name, whose text is reached through the bin's table, so a roll back must
  // bring back a name that still leads to the old text.
  struct NamedRec {
    JsOmName name;
  } r{};
  ASSERT_EQ(OmNameCreate(doc, bin, &r.name, "Before"), 0);
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kRec, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The position is taken before the touch, so undoing to it takes back the whole change to the
  // record.
  int pos = OmXnOpCnt();
  JsObjHandle h{idx, nullptr, 0};
  // The touch must come before the modification so that undo has the earlier state of the object
  // to go back to. The record pointer is fetched after it, from the touched object.
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  auto* rec = static_cast<NamedRec*>(h.obj->record);
  ASSERT_EQ(OmNameModify(doc, bin, &rec->name, "After"), 0);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  // The handle is looked up again after the undo instead of relying on the object and record
  // pointers taken before it.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_STREQ(OmNameGet(&static_cast<NamedRec*>(h.obj->record)->name), "Before");
}

TEST_F(OmCoreTest, SlotsBindAndActivateBins) {
  // Opens a bin under this name in slot 4 and makes it the active one.
  ASSERT_EQ(OmBinSetTarget("om-core-test-bin", 4, 0), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  EXPECT_STREQ(OmActiveFile(), "om-core-test-bin");
  EXPECT_STREQ(OmFileName(4), "om-core-test-bin");
  JsObjBin* named = OmBinPtr("om-core-test-bin");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(OmBinIsMapped("om-core-test-bin"), 1);
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(doc->activeBin, bin);
  // A refused switch changes nothing: slot 3 is empty, 9 is refused as well, and the bin of slot 0
  // stays active.
  EXPECT_EQ(OmBinSetActive(3), 1);  // no bin there
  EXPECT_EQ(OmBinSetActive(9), 1);
  EXPECT_EQ(doc->activeBin, bin);
  ASSERT_EQ(OmBinUnMap(named), 0);
  // Closing a bin also empties the slot it was bound to, and its name is no longer found.
  EXPECT_EQ(doc->bins[4], nullptr);
  EXPECT_EQ(OmBinPtr("om-core-test-bin"), nullptr);
}

TEST(OmPathParts, NameAndFolderByEitherSeparator) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
  };
  // The last separator of either kind splits the path: maps/x\y.png gives y.png and maps/x. A
  // folder that is just the root keeps its slash, a run of separators before the name is dropped
  // whole, and a trailing separator means an empty name.
  const Case cases[] = {
      {"/a/b/c.jk3", "c.jk3", "/a/b"},
      {"C:\\maps\\wood.png", "wood.png", "C:\\maps"},
      {"..\\..\\x.png", "x.png", "..\\.."},
      {"maps/x\\y.png", "y.png", "maps/x"},
      {"y.png", "y.png", ""},
      {"/y.png", "y.png", "/"},
      {"a//y.png", "y.png", "a"},
      {"a/b/", "", "a/b"},
  };
  for (const Case& c : cases) {
    // The preset text shows that the part is written even when the answer is empty, as with the
    // folder of y.png.
    char part[256] = "kept";
    ASSERT_EQ(OmPathName(c.path, part), 0) << c.path;
    EXPECT_STREQ(part, c.name) << c.path;
    ASSERT_EQ(OmPathDir(c.path, part), 0) << c.path;
    EXPECT_STREQ(part, c.folder) << c.path;
  }
  const std::string longName(300, 'n');
  char part[256] = "kept";
  // The name has 300 characters and the buffer 256 bytes. The call answers 1 and leaves an empty
  // string, not a cut-off name or the old text.
  EXPECT_EQ(OmPathName(("/a/" + longName).c_str(), part), 1);
  EXPECT_STREQ(part, "");
  EXPECT_EQ(OmPathName(nullptr, part), 1);
}

TEST_F(OmCoreTest, NameUpdateEntersTheTextInTheGivenBin) {
  JsObjDoc* other = nullptr;
  // A second document gives a bin with a table of its own, so a name can be moved between the two.
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  JsObjBin* ob = other->bins[0];
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "Datum"), 0);
  EXPECT_EQ(n.binId, bin->id);
  // The text is entered in ob's table and the name then refers to that bin, while its text reads
  // the same.
  ASSERT_EQ(OmNameUpdate(ob, &n), 0);
  EXPECT_EQ(n.binId, ob->id);
  EXPECT_STREQ(OmNameGet(&n), "Datum");
  ASSERT_EQ(OmNameUpdate(doc, &n), 0);  // the document's active bin
  EXPECT_EQ(n.binId, bin->id);
  EXPECT_STREQ(OmNameGet(&n), "Datum");
  // A proxy stays a proxy over its buffer.
  char buf[256] = "kept";
  JsOmName p{};
  ASSERT_EQ(OmNameProxy(&p, buf, sizeof buf), 0);
  // The update succeeds on a proxy without moving its text into ob: the pointer is still buf.
  ASSERT_EQ(OmNameUpdate(ob, &p), 0);
  EXPECT_EQ(OmNamePtr(&p, 0), buf);
  EXPECT_EQ(OmNameUpdate(ob, nullptr), 1);
  JsOmName empty{};
  ASSERT_EQ(OmNameCreate(&empty), 0);
  EXPECT_EQ(OmNameEmpty(&empty), 1);
  // The name n was moved back to the first bin before this, so it does not depend on the document
  // being freed.
  OmDocFree(&other);
}

TEST_F(OmCoreTest, RootCountsListsAndRenames) {
  int p1 = Add(kRec, {}), p2 = Add(kMsg, {}), p3 = Add(kRec, {});
  ASSERT_EQ(OmRootAdd("A", p1), 0);
  ASSERT_EQ(OmRootAdd("B", p2), 0);
  ASSERT_EQ(OmRootAdd("C", p3), 0);
  int n = 0;
  ASSERT_EQ(OmBinNameListCnt(bin, &n), 0);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(OmRootListCnt(&n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(OmRootListFirst(), p1);
  char* names = nullptr;
  ASSERT_EQ(OmBinRootListGetAll2(bin, &n, &names), 0);
  ASSERT_EQ(n, 3);
  // The third name starts two blocks of 256 bytes in.
  EXPECT_STREQ(names + 2 * 256, "C");
  JkMemFree(&names);
  int* idx = nullptr;
  // Gives object indices where the name forms give text, in the order the roots were added. The
  // array is the caller's to free.
  ASSERT_EQ(OmBinRootListGetAllWithIndex(bin, 0, &n, 0, &idx), 0);
  EXPECT_EQ(std::vector<int>(idx, idx + n), (std::vector<int>{p1, p2, p3}));
  JkMemFree(&idx);
  // The filter applies to every count and list.
  OmNameListFilt([](JsObjBin* b, int i) { return OmBinObjClassIdx(b, i) == kRec ? 1 : 0; });
  ASSERT_EQ(OmRootListCnt(&n), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(OmBinRootListGetAllWithIndex(bin, 0, &n, 0, &idx), 0);
  EXPECT_EQ(std::vector<int>(idx, idx + n), (std::vector<int>{p1, p3}));
  JkMemFree(&idx);
  // The filter would otherwise stay in force for later lookups and tests.
  OmNameListFilt(nullptr);
  ASSERT_EQ(OmRootMod("A", "Alpha"), 0);
  EXPECT_EQ(OmRootGetIdx("Alpha"), p1);
  EXPECT_EQ(OmRootGetIdx("A"), -1);
  // Renaming a root that does not exist answers 1.
  EXPECT_EQ(OmRootMod("missing", "X"), 1);
  EXPECT_EQ(OmRootMod2("B", "Beta", p1), 1);  // B is not p1's name
  EXPECT_EQ(OmRootGetIdx("B"), p2);
  ASSERT_EQ(OmRootMod("Alpha", "Alpha"), 0);  // to its own name: nothing changes
  EXPECT_EQ(OmRootGetIdx("Alpha"), p1);
}

// Root names are unique (OmRootAdd refuses a taken one); a rename onto
// another root's name would leave that root unreachable by its name.
TEST_F(OmCoreTest, RenameOntoAnotherRootsNameIsRefused) {
  int p1 = Add(kRec, {}), p2 = Add(kRec, {});
  ASSERT_EQ(OmRootAdd("Part1", p1), 0);
  ASSERT_EQ(OmRootAdd("Part2", p2), 0);
  // Both rename forms refuse a taken name, with or without the object given.
  EXPECT_EQ(OmRootMod("Part1", "Part2"), 1);
  EXPECT_EQ(OmRootMod2("Part1", "Part2", p1), 1);
  EXPECT_TRUE(Logged(kOmErrIdxTaken));
  // After the refusals both names still lead to their own objects and the count is unchanged, so
  // no rename was half done.
  EXPECT_EQ(OmRootGetIdx("Part1"), p1);
  EXPECT_EQ(OmRootGetIdx("Part2"), p2);
  EXPECT_EQ(OmRootCnt(), 2);
}

TEST_F(OmCoreTest, NameListEntriesAreDeletedByNameAndKind) {
  int a = Add(kRec, {}), b = Add(kRec, {});
  // The same name may stand in the list once for each kind; name and kind together pick the entry.
  ASSERT_EQ(OmDocNameListIns(doc, bin, -1, "shared", a, 8), 0);
  ASSERT_EQ(OmDocNameListIns(doc, bin, -1, "shared", b, 10), 0);
  // Removes only the entry of kind 8. The one of kind 10 still leads to b.
  ASSERT_EQ(OmDocNameListDel(doc, bin, "shared", 8), 0);
  int entry = -1;
  EXPECT_EQ(OmBinNameListGet(bin, "shared", 8, &entry), 1);
  ASSERT_EQ(OmBinNameListGet(bin, "shared", 10, &entry), 0);
  EXPECT_EQ(entry, b);
  EXPECT_EQ(OmDocNameListDel(doc, bin, "shared", 8), 1);
  // A missing name is refused and not taken to mean each entry of the kind.
  EXPECT_EQ(OmDocNameListDel(doc, bin, nullptr, 10), 1);
}

TEST_F(OmCoreTest, TargetFormsBindTheSameBinAndBinGetFindsOpenOnes) {
  struct Form {
    const char* name;
    int (*fn)(const char*, int);
  } forms[] = {
      {"OmBinSetTarget", [](const char* n, int s) { return OmBinSetTarget(n, s, 0); }},
      {"OmBinSetTarget_NoErr", [](const char* n, int s) { return OmBinSetTarget_NoErr(n, s, 0); }},
      {"OmBinSetTarget2", [](const char* n, int s) { return OmBinSetTarget2(n, s, 0); }},
      {"OmBinSetTarget_Notify", [](const char* n, int s) { return OmBinSetTarget_Notify(n, s, 0, 1); }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(f.fn("om-target-form", 1), 0);
    JsObjBin* b = OmBinPtr("om-target-form");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(doc->bins[1], b);
    EXPECT_EQ(doc->activeBin, b);
    EXPECT_EQ(doc->activeSlot, 1);
    EXPECT_STREQ(doc->targName, "om-target-form");
    EXPECT_EQ(OmBinGet("om-target-form"), b);
    ASSERT_EQ(f.fn("om-target-form", 2), 0);  // the open bin, not a second one
    // Slots 1 and 2 now hold the same bin, so closing it later has to clear both.
    EXPECT_EQ(doc->bins[2], b);
    // Emptied here so that the count below covers only the two refused calls.
    JkErrTestClear();
    EXPECT_EQ(f.fn("om-target-form", 6), 1);
    EXPECT_EQ(f.fn("", 1), 1);
    // The refused calls leave the last good target, slot 2, active.
    EXPECT_EQ(doc->activeSlot, 2);
    // Both sides are truth values: errors must have been logged for each form except the one that
    // keeps quiet.
    EXPECT_EQ(JkErrTestCount() > 0, std::string(f.name) != "OmBinSetTarget_NoErr");
    ASSERT_EQ(OmBinFileClose(b, 1), 0);
    EXPECT_EQ(doc->bins[1], nullptr);
    EXPECT_EQ(doc->bins[2], nullptr);
    // The bin just closed was the active one, so slot 0 is made active again before the next form
    // runs.
    ASSERT_EQ(OmBinSetActive(0), 0);
  }
  EXPECT_EQ(OmBinGet("om-no-such-bin"), nullptr);
  EXPECT_EQ(OmBinGet(nullptr), nullptr);
  EXPECT_EQ(OmBinFileClose(nullptr, 1), 1);
}

TEST_F(OmCoreTest, ClosingABinTellsTheHookFirst) {
  ASSERT_EQ(OmBinSetTarget("om-closing", 4, 0), 0);
  JsObjBin* b = OmBinPtr("om-closing");
  // The hook is a plain function pointer, so its lambda cannot capture and reports through
  // statics. They outlive one run of the test, so told is reset before use.
  static JsObjBin* told = nullptr;
  static int objectsAtTheCall = -1;
  static int held = -1;
  told = nullptr;
  ASSERT_EQ(OmNullCreateForDisplay(&held), 0);  // into the active bin, om-closing
  OmBinClosingFn = [](JsObjBin* closing) {
    told = closing;
    // Looked up during the call: a class index other than -1 proves that the bin's objects have
    // not been deleted yet.
    objectsAtTheCall = OmBinObjClassIdx(closing, held);
    return 0;
  };
  ASSERT_EQ(OmBinUnMap(b), 0);
  // The hook is global and would otherwise be called for bins closed later.
  OmBinClosingFn = nullptr;
  EXPECT_EQ(told, b);
  EXPECT_EQ(objectsAtTheCall, kOmClassNull);  // the objects were still there
  EXPECT_EQ(OmBinPtr("om-closing"), nullptr);
  EXPECT_EQ(OmBinUnMap(b), 1);  // no longer open
}

TEST_F(OmCoreTest, BinPathsEditabilityAndFileKinds) {
  EXPECT_STREQ(OmBinGetPath(bin->id), "");  // no file yet
  // The path is written straight into the bin, so no such file has to exist. The lookup returns
  // only its folder part.
  std::snprintf(bin->path, sizeof bin->path, "%s", "/data/parts/wheel.jk3");
  EXPECT_STREQ(OmBinGetPath(bin->id), "/data/parts");
  // An id of no bin gives an empty string, as does a bin without a file.
  EXPECT_STREQ(OmBinGetPath(-1), "");
  bin->path[0] = 0;
  EXPECT_EQ(OmBinIsEditable2(bin, 0), 1);
  bin->editable = 0;
  EXPECT_EQ(OmBinIsEditable2(bin, 1), 0);
  bin->editable = 1;
  ASSERT_EQ(OmBinSetTarget("om-editable", 3, 0), 0);
  EXPECT_EQ(OmBinIsEditable("om-editable", 0), 1);
  // A bin that is not open counts as not editable.
  EXPECT_EQ(OmBinIsEditable("om-not-open", 0), 0);
  EXPECT_EQ(OmBinFileIsMulti(OmBinPtr("om-editable")), 0);
  JsObjBin* e = OmBinPtr("om-editable");
  OmBinUnMap(e);
}

TEST_F(OmCoreTest, ProjectsAreFolders) {
  // Starts from a state with no project, whatever was open before.
  OmPrjClose();
  EXPECT_EQ(OmPrjNotUp(), 1);
  EXPECT_EQ(OmPrjValid(), 0);
  EXPECT_EQ(OmPrjFileOpen(), 1);
  EXPECT_TRUE(Logged(kOmErrNoProject));
  // Opening a project changes the current directory held in OM, so it is saved here and put back
  // at the end.
  char saved[256];
  std::memcpy(saved, OM.curDir, sizeof saved);
  ASSERT_EQ(OmPrjOpen("/"), 0);
  EXPECT_EQ(OmPrjNotUp(), 0);
  EXPECT_EQ(OmPrjValid(), 1);
  EXPECT_EQ(OmPrjFileOpen(), 0);
  EXPECT_STREQ(OM.curDir, "/");
  // Opening succeeds even when the folder does not exist; only OmPrjValid tells the difference.
  ASSERT_EQ(OmPrjOpen("/nonexistent/project/folder"), 0);
  EXPECT_EQ(OmPrjValid(), 0);
  OmPrjClose();
  std::memcpy(OM.curDir, saved, sizeof saved);
  // An empty path is refused, unlike a folder that is merely absent.
  EXPECT_EQ(OmPrjOpen(""), 1);
}

TEST_F(OmCoreTest, ManagerMessagesReachTheErrorLog) {
  // The entries are read by position below, so the log has to start empty.
  JkErrTestClear();
  ASSERT_EQ(OmErrStr(kOmErrNotEditable, "wheel.jk3"), 0);
  ASSERT_EQ(OmErrVal(kOmErrNoObject, 42), 0);
  ASSERT_EQ(OmDspMsg("Saving wheel"), 0);
  EXPECT_STREQ(OmDspLast(), "Saving wheel");
  ASSERT_EQ(OmDspPrompt("Pick a face"), 0);
  EXPECT_STREQ(OmDspLast(), "Pick a face");
  // Messages and prompts go to the same log as errors: two errors, one message and one prompt make
  // four, at positions 0 to 3.
  ASSERT_EQ(JkErrTestCount(), 4);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, JkOmErrID());
  EXPECT_EQ(e.number, kOmErrNotEditable);
  // Only the inserted part is looked for, so the wording around it may change.
  EXPECT_NE(std::string(e.text).find("wheel.jk3"), std::string::npos);
  ASSERT_EQ(JkErrTestEntry(1, &e), 0);
  EXPECT_EQ(e.number, kOmErrNoObject);
  EXPECT_NE(std::string(e.text).find("42"), std::string::npos);
  ASSERT_EQ(JkErrTestEntry(3, &e), 0);
  // The prompt is logged with level 0.
  EXPECT_EQ(e.level, 0);
  EXPECT_NE(std::string(e.text).find("Pick a face"), std::string::npos);
}
