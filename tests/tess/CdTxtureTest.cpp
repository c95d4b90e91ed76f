// The texture object and the texture location: the kinds a location takes,
// the side it answers as a curve, the texture's fields, name and entity
// list, and the record sizes the classes answer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "FacetObjFixture.h"
#include "feature/CdEntDispAt.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

// Every refused kind has to report failure three ways at once, by the return value 1, the index -1
// and one logged error, and must leave no object behind.
TEST_F(FacetObjTest, ALocationOfAKindOutsideOneToFourIsRefused) {
  for (int kind : {0, 5, -1}) {
    // Starts at a value other than -1, so the check below proves that the refused call itself
    // writes the index.
    int idx = 3;
    // Cleared on each pass so that the count of 1 belongs to this kind alone and does not add up
    // over the three.
    JkErrTestClear();
    EXPECT_EQ(CdTxtureLocObjAdd(kind, &idx), 1) << kind;
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << kind;
  }
  EXPECT_EQ(CountOfClass(kCdTxtureLocClass), 0);
}

// The four sides run counterclockwise round the unit square, each starting where the one before it
// ends: kind 2 goes from (1, 0) to (1, 1), and kind 3 starts at (1, 1).
TEST_F(FacetObjTest, ALocationAnswersItsSideAsACurve) {
  struct Case {
    int kind;
    double x0, y0, x1, y1;
  } cases[] = {{1, 0, 0, 1, 0}, {2, 1, 0, 1, 1}, {3, 1, 1, 0, 1}, {4, 0, 1, 0, 0}};
  for (const Case& c : cases) {
    int idx = -1;
    ASSERT_EQ(CdTxtureLocObjAdd(c.kind, &idx), 0);
    // The kind is kept in the object head's revision word, which the later tests read and
    // overwrite directly.
    EXPECT_EQ(Head(idx)->revision, c.kind);
    JsGeomEnt g{};
    ASSERT_EQ(Send(idx, kOmMethodGeom, nullptr, &g), 0);
    EXPECT_EQ(g.kind, 10 + c.kind);
    ASSERT_NE(g.crv, nullptr);
    int type = 0;
    EXPECT_EQ(JkCv2DCkInst(g.crv, &type), 1);
    EXPECT_EQ(type, 10 + c.kind);
    // Control points lie stride doubles apart, so the second end's coordinates start at cps[s]
    // rather than at cps[2].
    const int s = g.crv->stride;
    EXPECT_EQ(g.crv->cps[0], c.x0) << c.kind;
    EXPECT_EQ(g.crv->cps[1], c.y0) << c.kind;
    EXPECT_EQ(g.crv->cps[s], c.x1) << c.kind;
    EXPECT_EQ(g.crv->cps[s + 1], c.y1) << c.kind;
    // The answered curve belongs to the caller; it is freed here because the next call reuses g.
    JkCrvFree(&g.crv);
    // A control word of 1 as input makes the same method answer the control type in place of 10 +
    // kind.
    const int32_t ctl = 1;
    ASSERT_EQ(Send(idx, kOmMethodGeom, &ctl, &g), 0);
    EXPECT_EQ(g.kind, kCdTxtureCtlType);
    JkCrvFree(&g.crv);
  }
}

// This is the inverse of the geometry answer: 10 is taken off the kind, so 13 is stored as 3, and
// the id 77 becomes the location's value.
TEST_F(FacetObjTest, ALocationTakesItsKindAndValueFromAGeometryAnswer) {
  int idx = -1;
  ASSERT_EQ(CdTxtureLocObjAdd(1, &idx), 0);
  JsObjHandle h = H(idx);
  JsGeomEnt g{};
  g.kind = 13;
  g.id = 77;
  ASSERT_EQ(CdTxtureLocSetFromMsg(&h, &g), 0);
  EXPECT_EQ(Head(idx)->revision, 3);
  int32_t value = 0;
  ASSERT_EQ(Send(idx, kOmMethodDep, nullptr, &value), 0);
  EXPECT_EQ(value, 77);
  const int32_t next = 5;
  // With an input the method sets the value and answers the new one; with null, as above, it only
  // reads.
  ASSERT_EQ(Send(idx, kOmMethodDep, &next, &value), 0);
  EXPECT_EQ(value, 5);
  // 15 would give kind 5, so the call is refused and the stored kind stays 3.
  g.kind = 15;
  JkErrTestClear();
  EXPECT_EQ(CdTxtureLocSetFromMsg(&h, &g), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Head(idx)->revision, 3);
  // A stored kind outside 1 to 4 answers no curve.
  Head(idx)->revision = 9;
  EXPECT_EQ(Send(idx, kOmMethodGeom, nullptr, &g), 1);
  EXPECT_EQ(g.crv, nullptr);
}

TEST_F(FacetObjTest, TheRecordSizesAndTheDimension) {
  int loc = -1, tex = -1;
  ASSERT_EQ(CdTxtureLocObjAdd(2, &loc), 0);
  ASSERT_EQ(CdTxtureCreate(0, 0, 0, 4, &tex), 0);
  for (auto [idx, size] : {std::pair<int, int>{tex, 48}, {loc, 4}}) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    // The message's method word carries the request in and the record size out.
    EXPECT_EQ(static_cast<int>(m.method), size);
  }
  int dim = 0;
  ASSERT_EQ(Send(loc, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  JsObjHandle t = H(tex);
  EXPECT_EQ(static_cast<const JsCdTxtureRec*>(Head(tex)->record)->type, 4);
  JsObjHandle l = H(loc);
  // Given a location, the texture queries answer -1 and the delete fails with 1, whereas a texture
  // without a list answers 0 to the same calls.
  EXPECT_EQ(CdTxtureFcId(&l), -1);
  EXPECT_EQ(CdTxtureNameId(&l), -1);
  EXPECT_EQ(CdTxtureInpDel(&l), 1);
  EXPECT_EQ(CdTxtureFcId(&t), 0);
  EXPECT_EQ(CdTxtureInpDel(&t), 0);  // no entity list: nothing to delete
}

TEST_F(FacetObjTest, TheTexturesNameAndInputObject) {
  int data = -1;
  ASSERT_EQ(OmDocIntegerCreate(doc, Bin(), 0, 0, nullptr, &data), 0);
  JsObjHandle list{};
  ASSERT_EQ(OmIdxListCreate(0, 4, &list.idx), 0);
  int str = -1;
  ASSERT_EQ(OmStringCreate("Oak", 0, &str), 0);
  ASSERT_EQ(OmIdxListSet(&list, str, 1, 2), 0);
  int tex = -1;
  // The arguments are the list, its entity field, its name field and the type; here the name is in
  // field 1 and there is no entity field.
  ASSERT_EQ(CdTxtureCreate(list.idx, 0, 1, 0, &tex), 0);
  JsOmName name{};
  ASSERT_EQ(Send(tex, kOmMethodName, nullptr, &name), 0);
  EXPECT_STREQ(OmNameGet(&name), "Oak");
  const std::string longer(80, 'w');
  ASSERT_EQ(Send(tex, kOmMethodName, longer.c_str(), nullptr), 0);
  char* text = nullptr;
  // Read through the first string's index, which shows that renaming rewrites that object and cuts
  // the text to kCdTxtureNameMax characters.
  ASSERT_EQ(OmBinStringInqStringPtr(Bin(), str, &text), 0);
  EXPECT_EQ(std::string(text), longer.substr(0, kCdTxtureNameMax));
  // Filled with 9 so that the 0 checked in the second word must have been written by the call.
  int32_t out[3] = {9, 9, 9};
  ASSERT_EQ(Send(tex, kOmMethodData, nullptr, out), 0);
  EXPECT_EQ(out[0], list.idx);
  EXPECT_EQ(out[1], 0);
  // The sign of the selector gives the direction: negative reads, positive sets. Here the read
  // answers the list index, while the set stores into the record's data field.
  int32_t var = -kCdTxtureVarInput, value = 0;
  ASSERT_EQ(Send(tex, kOmMethodVar, &var, &value), 0);
  EXPECT_EQ(value, list.idx);
  var = kCdTxtureVarInput;
  value = data;
  ASSERT_EQ(Send(tex, kOmMethodVar, &var, &value), 0);
  EXPECT_EQ(static_cast<const JsCdTxtureRec*>(Head(tex)->record)->data, data);
}

TEST_F(FacetObjTest, RemovingTheLastEntityDeletesTheTexture) {
  JsObjHandle list{};
  ASSERT_EQ(OmIdxListCreate(0, 4, &list.idx), 0);
  // Two entities carrying labels, in a group held by field 2.
  int e1 = -1, e2 = -1;
  ASSERT_EQ(CdTxtureLocObjAdd(1, &e1), 0);
  ASSERT_EQ(CdTxtureLocObjAdd(1, &e2), 0);
  const int l1[] = {-43, 5, 0}, l2[] = {-43, 6, 0};
  JsObjHandle h1 = H(e1), h2 = H(e2);
  ASSERT_EQ(OmLblSet(&h1, l1), 0);
  ASSERT_EQ(OmLblSet(&h2, l2), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(list.idx, 2, e1, 0), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(list.idx, 2, e2, 0), 0);
  int tex = -1;
  ASSERT_EQ(CdTxtureCreate(list.idx, 2, 0, 0, &tex), 0);
  JsObjHandle t = H(tex);
  const int marked[] = {-1, -43, 6, 0};  // compared from its second word
  // Skipping the leading -1 leaves the label -43, 6, so the second entity goes and the first still
  // keeps the texture alive.
  ASSERT_EQ(CdEntDispAtListUpd(&t, marked), 0);
  EXPECT_EQ(CountOfClass(kCdTxtureClass), 1);
  const int missing[] = {-43, 7, 0};
  // A label that no entity carries is no error and changes nothing.
  ASSERT_EQ(CdEntDispAtListUpd(&t, missing), 0);
  EXPECT_EQ(CountOfClass(kCdTxtureClass), 1);
  // This takes out the one entity left, and the emptied field makes the texture delete itself.
  ASSERT_EQ(CdEntDispAtListUpd(&t, l1), 0);
  EXPECT_EQ(CountOfClass(kCdTxtureClass), 0);
  // The entity outlives the texture, so its label can still be read through the old handle.
  const int32_t* lbl = CdTxtureLoc_GetEntLbl(&h1);
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(lbl[0], -43);
  JsObjHandle dead = H(9999);
  EXPECT_EQ(CdTxtureLoc_GetEntLbl(&dead), nullptr);
}
