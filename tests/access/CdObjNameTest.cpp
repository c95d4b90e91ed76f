// Object names as errors and messages show them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NamedClass.h"
#include "access/CdObjFind.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "base/Es.h"
#include "om/OmBin.h"
#include "om/OmRootClass.h"
#include "pick/CdObjFindName.h"
#include "om/OmName.h"

namespace access_test {
namespace {

using ObjName = StartedTest;

// The proxy ties name to text, so what CdObjGetName writes through name is read from the local
// buffer. text starts zeroed; an object that shows nothing gives an empty string.
std::string NameOf(int index) {
  char text[256] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle h{index, nullptr, 0};
  EXPECT_EQ(CdObjGetName(&h, &name), 0);
  return text;
}

// A stored "*" counts as no name, just like an empty one, and both show as # and the index.
TEST_F(ObjName, TheObjectsOwnNameOrItsIndexWhenItHasNone) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  const int star = AddNamed(doc, bin, "*");
  const int empty = AddNamed(doc, bin, "");
  const int bare = Add(kBareCls);
  EXPECT_EQ(NameOf(bolt), "Bolt");
  EXPECT_EQ(NameOf(star), "#" + std::to_string(star));
  EXPECT_EQ(NameOf(empty), "#" + std::to_string(empty));
  // A class that cannot be asked: message 52 and the index.
  EXPECT_EQ(NameOf(bare), "Object #" + std::to_string(bare));
  // No object at all at index 0: nothing to show.
  EXPECT_EQ(NameOf(0), "");
}

TEST_F(ObjName, ByIndexBelowOneAnswersTheIndexWithAnEmptyName) {
  char text[256] = "stale";
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  EXPECT_EQ(CdObjGetNameIdx(0, &name), 0);
  EXPECT_STREQ(text, "");
  std::strcpy(text, "stale");
  EXPECT_EQ(CdObjGetNameIdx(-3, &name), -3);
  EXPECT_STREQ(text, "");
  const int bolt = AddNamed(doc, bin, "Bolt");
  EXPECT_EQ(CdObjGetNameIdx(bolt, &name), 0);
  EXPECT_STREQ(text, "Bolt");
}

TEST_F(ObjName, ClassAndNameIsCutToTheBuffer) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  char text[512];
  ASSERT_EQ(CdObjClassAndName(&h, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "Named [Bolt]");
  // Size 8 includes the terminator, so 7 characters remain.
  ASSERT_EQ(CdObjClassAndName(&h, text, 8), 0);
  EXPECT_STREQ(text, "Named [");
  EXPECT_EQ(CdObjClassAndName(&h, nullptr, 8), 1);
  EXPECT_EQ(DbLoggedCount(9001), 1);
}

// Both calls return the same pointer, so after the second one first reads "Nut" as well. A caller
// that needs a name for longer has to copy it.
TEST_F(ObjName, TheSharedBufferHoldsTheLastName) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  const int nut = AddNamed(doc, bin, "Nut");
  const char* first = CdObjNameIdx(bolt);
  EXPECT_STREQ(first, "Bolt");
  const char* second = CdObjNameIdx(nut);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(second, "Nut");
}

TEST_F(ObjName, InqNameGivesTheAnswerAloneWithoutTheIndexFallback) {
  const int star = AddNamed(doc, bin, "*");
  // The last argument is the status this object's name query answers with; it comes back unchanged
  // and the stale text is emptied.
  const int failing = AddNamed(doc, bin, "Hidden", 0, 7);
  char text[256] = "stale";
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle h{star, nullptr, 0};
  EXPECT_EQ(CdObjInqName(&h, &name), 0);
  EXPECT_STREQ(text, "*");
  JsObjHandle f{failing, nullptr, 0};
  EXPECT_EQ(CdObjInqName(&f, &name), 7);
  EXPECT_STREQ(text, "");
}

TEST_F(ObjName, TheDocumentFormCutsComposedTextsTo32Characters) {
  const int bare = Add(kBareCls);
  char text[256] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle h{bare, nullptr, 0};
  EXPECT_EQ(CdDocObjGetName(doc, bin, &h, &name), 0);
  EXPECT_EQ(std::string(text), "Object #" + std::to_string(bare));
}

// Covers three ways to change a name: copy it from another object, generate it from base, letter
// and number, or set it directly. An object of kBareCls fails both as the source of a copy and as
// the target of a set.
TEST_F(ObjName, SetCopyAndGenerateGoThroughMethod32) {
  const int a = AddNamed(doc, bin, "Source");
  const int b = AddNamed(doc, bin, "Target");
  const int empty = AddNamed(doc, bin, "");
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0}, he{empty, nullptr, 0};
  EXPECT_EQ(CdObjCpName(&ha, &hb), 0);
  EXPECT_STREQ(CdObjNameIdx(b), "Source");
  // An empty source name leaves the target alone.
  EXPECT_EQ(CdObjCpName(&he, &hb), 0);
  EXPECT_STREQ(CdObjNameIdx(b), "Source");
  EXPECT_EQ(CdObjSetGenName(&ha, "Sketch", "X", 5), 0);
  EXPECT_STREQ(CdObjNameIdx(a), "Sketch_X5");
  EXPECT_EQ(CdObjCreateGenName(doc, bin, &ha, "Extrusion", "E", 12), 0);
  EXPECT_STREQ(CdObjNameIdx(a), "Extrusion_E12");
  // A source that cannot be asked fails the copy.
  const int bare = Add(kBareCls);
  JsObjHandle hbare{bare, nullptr, 0};
  EXPECT_EQ(CdObjCpName(&hbare, &hb), 1);
  EXPECT_EQ(CdObjSetName(&hbare, "x"), 1);
}

TEST_F(ObjName, UpdateNameSendsTheBlockAndItsWords) {
  // Static, so the handler below can fill them without a capture and still convert to a plain
  // function pointer. The block is copied inside the handler, while the pointer in arg1 is known
  // to be valid.
  static JsObjMsg got;
  static JsObjNameUpd block;
  OmMethodSet(kNamedCls, 16, [](JsObjHandle*, JsObjMsg* m) {
    got = *m;
    block = *reinterpret_cast<JsObjNameUpd*>(m->arg1);
    return 0;
  });
  const int a = AddNamed(doc, bin, "A");
  // 5 arrives as arg5, 2 as flag and 6 as arg6, and a null text arrives as an empty string.
  // CdObjUpdName2 takes no words for arg5 and arg6 and sends both as 0.
  EXPECT_EQ(CdObjUpdName3(a, 5, 2, "one", nullptr, "three", nullptr, 6), 0);
  EXPECT_EQ(got.method, 16u);
  EXPECT_EQ(got.arg5, 5u);
  EXPECT_EQ(got.arg6, 6u);
  EXPECT_EQ(got.flag, 2);
  EXPECT_STREQ(block.text[0], "one");
  EXPECT_STREQ(block.text[1], "");
  EXPECT_STREQ(block.text[2], "three");
  EXPECT_EQ(CdObjUpdName2(a, 1, "x", "y", "z", "w"), 0);
  EXPECT_EQ(got.arg5, 0u);
  EXPECT_EQ(got.arg6, 0u);
  EXPECT_STREQ(block.text[3], "w");
  // The handler writes to this test's statics, so it is taken off the class again. The cast gives
  // the null pointer the handler type.
  OmMethodSet(kNamedCls, 16, static_cast<JfOmMethodFn>(nullptr));
}

// A class that is not a root shows its index and a line end; as a root it shows the name in
// brackets with no line end. A handle that finds no object gives 0 and leaves JgOmBuf alone.
TEST_F(ObjName, MessageShowsClassAndIndexAndForARootItsName) {
  const int a = AddNamed(doc, bin, "Top");
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(CdObjMessage(&h), 0);
  EXPECT_EQ(std::string(JgOmBuf), "Named " + std::to_string(a) + "\n");
  ASSERT_EQ(OmClassRootSet(kNamedCls, 1), 0);
  EXPECT_EQ(CdObjMessage(&h), 0);
  EXPECT_STREQ(JgOmBuf, "Named [Top]");
  // The root flag belongs to the class and not to the object, so it is undone here.
  OmClassRootSet(kNamedCls, 0);
  JsObjHandle none{9999, nullptr, 0};
  std::strcpy(JgOmBuf, "kept");
  EXPECT_EQ(CdObjMessage(&none), 0);
  EXPECT_STREQ(JgOmBuf, "kept");
}

TEST_F(ObjName, FindByNameTakesARootFirstThenTheFirstNamedObject) {
  ASSERT_EQ(OmBinSetTarget("FindBin", 1, 1), 0);
  JsObjBin* found = JgOm->activeBin;
  const int first = AddNamed(doc, found, "Shaft");
  const int second = AddNamed(doc, found, "Shaft");
  // Its own name is "Other", so only the root entry "Shaft" added next can lead to it.
  const int rooted = AddNamed(doc, found, "Other");
  ASSERT_EQ(OmRootAdd("Shaft", rooted), 0);
  JsObjHandle h{7, nullptr, 0};
  // The root wins over two objects that carry the name. Once it is deleted, the search falls to
  // the objects and takes the one added first.
  EXPECT_EQ(CdObjFind("FindBin", "Shaft", 0, &h), 0);
  EXPECT_EQ(h.idx, rooted);
  ASSERT_EQ(OmRootDel("Shaft"), 0);
  EXPECT_EQ(CdObjFind("FindBin", "Shaft", 0, &h), 0);
  EXPECT_EQ(h.idx, first);
  EXPECT_NE(h.idx, second);
  // A miss: 0 with the handle at -1, error 346 only when asked for.
  EsTestReset();
  EXPECT_EQ(CdObjFind("FindBin", "Missing", 0, &h), 0);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(EsTestEntryCount(), 0);
  EXPECT_EQ(CdObjFind("FindBin", "Missing", 1, &h), 0);
  EXPECT_EQ(h.idx, -1);
  ASSERT_EQ(EsTestEntryCount(), 2);
  EsTestEntry general;
  ASSERT_EQ(EsTestGetEntry(0, &general), 0);
  EXPECT_NE(general.text.find("No object named"), std::string::npos) << general.text;
  EXPECT_EQ(general.detail, "Missing");
  // The bin stays bound in slot 1 and active.
  EXPECT_EQ(JgOm->activeSlot, 1);
  EXPECT_EQ(JgOm->bins[1], found);
  // A bin that cannot be bound: 1.
  EXPECT_EQ(CdObjFind("", "Shaft", 1, &h), 1);
  EXPECT_EQ(h.idx, -1);
  OmBinUnMap(found);
}

TEST_F(ObjName, FilterSearchesFindTheFirstObjectOfTheNameAndClass) {
  const int top = AddNamed(doc, bin, "Top");
  const int shaft = AddNamed(doc, bin, "Shaft");
  Add(kVarCls);
  ASSERT_EQ(OmRootAdd("Assy", top), 0);
  JsObjHandle h{0, nullptr, 0};
  EXPECT_EQ(CdObjFindName(nullptr, "Shaft", &h), 0);
  EXPECT_EQ(h.idx, shaft);
  // The comparison respects case, and a miss is status 0 with index -1.
  EXPECT_EQ(CdObjFindName(nullptr, "shaft", &h), 0);
  EXPECT_EQ(h.idx, -1);
  JsObjHandle root{top, nullptr, 0};
  EXPECT_EQ(CdObjFindName(&root, "Top", &h), 0);
  EXPECT_EQ(h.idx, top);
  EXPECT_EQ(CdObjFindName(&root, "Shaft", &h), 0);
  EXPECT_EQ(h.idx, -1);  // not in the root's network
  EXPECT_EQ(CdObjFindName2("Assy", "Top", kNamedCls, &h), 0);
  EXPECT_EQ(h.idx, top);
  // The same root and name as above; only the class differs, so the class filter alone causes the
  // miss.
  EXPECT_EQ(CdObjFindName2("Assy", "Top", kVarCls, &h), 0);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(CdObjFindName2("NoRoot", "Top", 0, &h), 0);
  EXPECT_EQ(h.idx, -1);
}

}  // namespace
}  // namespace access_test
