// A drawing view's attributes exchanged with the attribute record: the
// record offset each field travels to and from, the fields that depend on
// the view type, the bin a write works in, a failed mark; and the view
// data record read back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompClass.h"
#include "core/JkMem.h"
#include "drawview/CdView3At.h"
#include "entity/CdMat.h"
#include "om/OmBin.h"

namespace {

using view3_test::View3Test;

class View3At : public View3Test {
 protected:
  // The record as plain bytes, so a test can reach a field by its stored offset without relying on
  // the member's name.
  uint8_t* Raw(int idx) { return reinterpret_cast<uint8_t*>(V(idx)); }
};

// Each row: the attribute field's offset, the record offset, the bytes.
struct Row {
  size_t at;
  int rec;
  int width;
};
// The attribute side takes its offsets from the compiler, while the record side is written out as
// numbers. Moving an attribute field is therefore harmless here, but moving a record field makes
// the test fail, as it should for a stored layout.
#define AT(field) offsetof(JsV3Attr, field)
// Holds the fields that are copied the same way for each view. The layer, the arrow format, the
// detail fields and the shell bit follow rules of their own and have their own tests. Blocks are
// listed as one row: the lines start at 668 and take 72 bytes, so they end at 740, where the
// layers begin.
const Row kRows[] = {
    {AT(textColor), 575, 1},
    {AT(dispMode), 566, 1},
    {AT(opt2), 571, 1},
    {AT(opt3), 570, 1},
    {AT(showDim), 576, 1},
    {AT(showLabel), 573, 1},
    {AT(showScale), 574, 1},
    {AT(showPmi), 646, 1},
    {AT(opt5), 579, 1},
    {AT(showThreads), 580, 1},
    {AT(showCenterLines), 584, 1},
    {AT(showBendLines), 642, 1},
    {AT(show3DCurves), 581, 1},
    {AT(opt6), 582, 1},
    {AT(show3DAnno), 583, 1},
    {AT(showWeldBeads), 648, 1},
    {AT(scaleFormat), 585, 1},
    {AT(charHeight), 656, 4},
    {AT(lines), 668, 72},
    {AT(layers), 740, 72},
    {AT(labelPrefix), 586, 1},
    {AT(show3DPoints), 836, 1},
    {AT(opt7), 830, 1},
    {AT(opt8), 833, 1},
    {AT(opt9), 649, 1},
    {AT(scaleType), 589, 1},
    {AT(hiddenLines), 590, 1},
    {AT(scalePrefix), 591, 1},
    {AT(labelFormat), 592, 1},
    {AT(noteAlign), 593, 1},
    {AT(noteLoc), 594, 1},
    {AT(sameArrow), 595, 1},
    {AT(arrowType1), 596, 1},
    {AT(arrowType2), 597, 1},
    {AT(showAuxArrow), 599, 1},
    {AT(showEntireLine), 600, 1},
    {AT(fontName), 601, 37},
    {AT(bold), 638, 1},
    {AT(underline), 639, 1},
    {AT(horAlign), 640, 1},
    {AT(objMode), 651, 1},
    {AT(slantAngle), 344, 8},
    {AT(charAspect), 352, 8},
    {AT(charSpacing), 360, 8},
    {AT(lineSpacing), 368, 8},
    {AT(arrowSize1), 376, 8},
    {AT(arrowLen1), 384, 8},
    {AT(arrowSize2), 392, 8},
    {AT(arrowLen2), 400, 8},
    {AT(styleId), 904, 4},
};

// A byte of a pattern for a row.
uint8_t Pat(int seed, const Row& row, int k) { return static_cast<uint8_t>(seed + row.rec + 7 * k); }

TEST_F(View3At, EachFieldTravelsBetweenItsOffsetAndTheRecord) {
  // The pattern depends on the record offset, so neighbouring single bytes get different values
  // and a field read one byte off is noticed. For text colour at 575 the first pass gives 1 + 575
  // = 576, which is 64 as a byte. Such values mean nothing as settings, so the exchange has to
  // copy them without clamping.
  const int v = RawView(kCdV3TypeProjFirst);
  for (const Row& row : kRows)
    for (int k = 0; k < row.width; ++k) Raw(v)[row.rec + k] = Pat(1, row, k);
  JsObjHandle h = H(v);
  JsV3Attr at{};
  ASSERT_EQ(CdView3GetAt(&h, &at), 0);
  const auto* a = reinterpret_cast<const uint8_t*>(&at);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.rec);
    for (int k = 0; k < row.width; ++k) EXPECT_EQ(a[row.at + k], Pat(1, row, k));
  }
  // The other way, with other values.
  auto* w = reinterpret_cast<uint8_t*>(&at);
  // With seed 90 instead of 1, each byte differs by 89 from the one the record holds, so a field
  // that Set skips cannot pass by chance.
  for (const Row& row : kRows)
    for (int k = 0; k < row.width; ++k) w[row.at + k] = Pat(90, row, k);
  ASSERT_EQ(CdView3SetAt(&h, &at), 0);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.rec);
    for (int k = 0; k < row.width; ++k) EXPECT_EQ(Raw(v)[row.rec + k], Pat(90, row, k));
  }
}

// A record read and written back is left as it was, byte for byte, for
// every kind of view the exchange treats apart.
TEST_F(View3At, AReadWrittenBackLeavesTheRecordAsItWas) {
  // These types take different paths through Get and Set: the two detail types have fields of
  // their own, and type 26 and the auxiliary view with a source choose the other arrow format.
  const struct {
    uint8_t type;
    int32_t projSrc;
  } kCases[] = {{kCdV3TypeProjFirst, 0}, {kCdV3TypeDetail, 0}, {kCdV3TypeDetailDep, 0},
                {kCdV3TypeDep26, 0},     {kCdV3TypeAux, 5},    {kCdV3TypeSection, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int v = RawView(c.type);
    // Fills the whole record, not only the exchanged fields. The factor 13 is odd, so a value
    // comes back only after 256 bytes.
    for (size_t k = 0; k < sizeof(JsView3); ++k) Raw(v)[k] = static_cast<uint8_t>(k * 13 + 5);
    // The fill has just overwritten the type and the projection source, which decide how the
    // exchange works, so both are put in afterwards.
    V(v)->type = c.type;
    V(v)->projSrc = c.projSrc;
    const JsView3 before = *V(v);
    JsObjHandle h = H(v);
    JsV3Attr at{};
    ASSERT_EQ(CdView3GetAt(&h, &at), 0);
    ASSERT_EQ(CdView3SetAt(&h, &at), 0);
    // Compares every byte, so it also catches a Set that disturbs neighbouring bits of the flags
    // or a field it was never meant to write.
    EXPECT_EQ(std::memcmp(V(v), &before, sizeof(before)), 0);
  }
}

TEST_F(View3At, TheViewLayerIsReadWidenedAndNeverWritten) {
  const int v = RawView(kCdV3TypeProjFirst);
  // Above 127 on purpose: read through a signed byte, it would come out as -56.
  V(v)->layer = 200;
  JsObjHandle h = H(v);
  JsV3Attr at{};
  at.layer = -1;
  ASSERT_EQ(CdView3GetAt(&h, &at), 0);
  EXPECT_EQ(at.layer, 200);
  // Set accepts the changed layer without an error but does not store it; the record keeps 200.
  at.layer = 9;
  ASSERT_EQ(CdView3SetAt(&h, &at), 0);
  EXPECT_EQ(V(v)->layer, 200);
}

// The record's arrow format comes out in both fields; Set stores the
// auxiliary one for type 26 and an auxiliary view with a projection
// source, the section one for the others.
TEST_F(View3At, TheArrowFormatByViewType) {
  // A source counts only when it is above 0: an auxiliary view with 5 stores the auxiliary value
  // 7, with 0 the section value 4. Type 26 stores 7 even with -1, and a section view stores 4 even
  // with 5, because there the type alone decides.
  const struct {
    uint8_t type;
    int32_t projSrc;
    uint8_t stored;
  } kCases[] = {{kCdV3TypeDep26, -1, 7}, {kCdV3TypeAux, 5, 7},     {kCdV3TypeAux36, 5, 7},
                {kCdV3TypeAux, 0, 4},    {kCdV3TypeSection, 5, 4}, {kCdV3TypeProjFirst, -1, 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int v = RawView(c.type);
    V(v)->projSrc = c.projSrc;
    V(v)->arrowFormat = 2;
    JsObjHandle h = H(v);
    JsV3Attr at{};
    ASSERT_EQ(CdView3GetAt(&h, &at), 0);
    EXPECT_EQ(at.secArrowFormat, 2);
    EXPECT_EQ(at.auxArrowFormat, 2);
    // A read written back keeps it.
    ASSERT_EQ(CdView3SetAt(&h, &at), 0);
    EXPECT_EQ(V(v)->arrowFormat, 2);
    // Two different values, so the stored one tells which of the two fields Set has used.
    at.secArrowFormat = 4;
    at.auxArrowFormat = 7;
    ASSERT_EQ(CdView3SetAt(&h, &at), 0);
    EXPECT_EQ(V(v)->arrowFormat, c.stored);
  }
}

// Detail label type (type 21) and detail border bit (type 19) travel only
// for their view type; the shell bit for every view. A Get writes the
// border type both ways, so a clear bit stays clear through a Set.
TEST_F(View3At, TheDetailFieldsAndTheShellBit) {
  // One view for each rule: the first owns the label type, the second the border bit, the third
  // neither.
  const int dep = RawView(kCdV3TypeDetailDep), dtl = RawView(kCdV3TypeDetail), other = RawView(kCdV3TypeProjFirst);
  for (int v : {dep, dtl, other}) {
    // All three views get the same record values, also where the type does not use them, so the
    // checks can show that such a value is neither read nor overwritten.
    V(v)->dtlLabelType = 3;
    V(v)->flags = 1;
  }
  for (int v : {dep, dtl, other}) {
    SCOPED_TRACE(V(v)->type);
    JsObjHandle h = H(v);
    JsV3Attr at{};
    // Preset so that an untouched field can be told from a read one. The label type becomes 3 only
    // for the dependent detail; the border becomes 0 only for the detail view, whose bit is clear.
    at.detailLabelType = 9;
    at.detailBorderType = 1;
    ASSERT_EQ(CdView3GetAt(&h, &at), 0);
    EXPECT_EQ(at.showShell, 1);
    EXPECT_EQ(at.detailLabelType, v == dep ? 3 : 9);
    EXPECT_EQ(at.detailBorderType, v == dtl ? 0 : 1);
    ASSERT_EQ(CdView3SetAt(&h, &at), 0);
    // The two views that are no detail view still carry border type 1 in the attributes here, yet
    // their flags stay at 1, because Set ignores that field for their type.
    EXPECT_EQ(V(v)->flags, 1);
    at.detailLabelType = 5;
    at.detailBorderType = 1;
    at.showShell = 0;
    ASSERT_EQ(CdView3SetAt(&h, &at), 0);
    EXPECT_EQ(V(v)->dtlLabelType, v == dep ? 5 : 3);
    // The shell bit has the value 1 and the border bit 2. The detail view loses the first and
    // gains the second, which leaves 2; the others only lose the shell bit and end at 0.
    EXPECT_EQ(V(v)->flags, v == dtl ? 2 : 0);
    // Neither 0 nor 1, so the 1 expected for the detail view must come from its bit, and a 7 shows
    // a field left alone.
    at.detailBorderType = 7;
    ASSERT_EQ(CdView3GetAt(&h, &at), 0);
    EXPECT_EQ(at.detailBorderType, v == dtl ? 1 : 7);
  }
}

TEST_F(View3At, TheLabelFieldsAlone) {
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjHandle h = H(v);
  JsV3Attr at{};
  at.textColor = 4;
  at.charHeight = 3.5f;
  std::snprintf(at.fontName, sizeof(at.fontName), "%s", "label-font");
  at.bold = 1;
  at.underline = 1;
  at.horAlign = 2;
  at.slantAngle = 0.25;
  at.charAspect = 0.8;
  at.charSpacing = 0.1;
  at.lineSpacing = 1.5;
  at.showDim = 1;  // not a label field
  const int touches = Touches(v);
  // The second argument gives the direction: 1 writes the label fields to the record, 0 reads
  // them. Only a write marks the object as changed, which the two touch counts confirm.
  ASSERT_EQ(CdView3AnnoAt(&h, 1, &at), 0);
  EXPECT_GT(Touches(v), touches);
  const JsView3& r = *V(v);
  EXPECT_EQ(r.textColor, 4);
  EXPECT_EQ(r.charHeight, 3.5f);
  EXPECT_STREQ(r.fontName, "label-font");
  EXPECT_EQ(r.bold, 1);
  EXPECT_EQ(r.underline, 1);
  EXPECT_EQ(r.horAlign, 2);
  EXPECT_EQ(r.slantAngle, 0.25);
  EXPECT_EQ(r.charAspect, 0.8);
  EXPECT_EQ(r.charSpacing, 0.1);
  EXPECT_EQ(r.lineSpacing, 1.5);
  EXPECT_EQ(r.showDim, 0);
  JsV3Attr back{};
  const int before = Touches(v);
  ASSERT_EQ(CdView3AnnoAt(&h, 0, &back), 0);
  EXPECT_EQ(Touches(v), before);
  EXPECT_STREQ(back.fontName, "label-font");
  EXPECT_EQ(back.lineSpacing, 1.5);
  EXPECT_EQ(back.showDim, 0);
  EXPECT_EQ(CdView3AnnoAt(&h, 0, nullptr), 1);
}

TEST_F(View3At, AnotherClassOrANullArgumentGivesOne) {
  JsObjHandle other = TestAddPlain(doc, 509);
  JsV3Attr at{};
  // A marker: the refused read must leave the caller's attributes as they were, so the class is
  // checked before anything is copied.
  at.showDim = 6;
  EXPECT_EQ(CdView3GetAt(&other, &at), 1);
  EXPECT_EQ(at.showDim, 6);
  EXPECT_EQ(CdView3SetAt(&other, &at), 1);
  EXPECT_EQ(CdView3AnnoAt(&other, 1, &at), 1);
  EXPECT_EQ(CdView3AnnoAt(&other, 0, &at), 1);
  JsV3Data d{};
  EXPECT_EQ(CdView3GetData(&other, &d), 1);
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjHandle h = H(v);
  // Null is tried for the output as well as for the handle; each gives the same status 1 as a
  // foreign class.
  EXPECT_EQ(CdView3GetAt(&h, nullptr), 1);
  EXPECT_EQ(CdView3SetAt(nullptr, &at), 1);
  EXPECT_EQ(CdView3GetData(&h, nullptr), 1);
}

// The write works in the drawing bin and puts back the bin that was
// current, on success and on failure.
TEST_F(View3At, SetWorksInTheDrawingBinAndPutsTheCurrentBack) {
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjBin* drawing = doc->activeBin;
  // Makes a second bin current, in slot 2. The view exists only in the drawing bin, so a Set that
  // looked in the current bin would not find it.
  ASSERT_EQ(OmBinSetTarget("view-at-other", 2, 0), 0);
  JsObjBin* other = doc->activeBin;
  ASSERT_NE(other, drawing);
  JsV3Attr at{};
  at.showDim = 1;
  // Holds the index alone, without an object pointer, so Set has to look the view up itself.
  JsObjHandle h{v, nullptr, 0};
  ASSERT_EQ(CdView3SetAt(&h, &at), 0);
  EXPECT_EQ(doc->activeBin, other);
  EXPECT_EQ(doc->activeSlot, 2);
  JsObjHandle inDrawing{v, nullptr, 0};
  // The drawing bin is named outright because the other bin is still current at this point.
  ASSERT_EQ(OmBinObjGet(drawing, v, &inDrawing), 0);
  EXPECT_EQ(static_cast<JsView3*>(inDrawing.obj->record)->showDim, 1);
  // No view has this index, so the lookup fails after the bins may already have been switched; the
  // way out through the error must put them back too.
  JsObjHandle bad{v + 100, nullptr, 0};
  EXPECT_EQ(CdView3SetAt(&bad, &at), 1);
  EXPECT_EQ(doc->activeBin, other);
  EXPECT_EQ(doc->activeSlot, 2);
  // Another slot is made active before the bin is unmapped, so that the bin being removed is not
  // the current one.
  ASSERT_EQ(OmBinSetActive(4), 0);
  EXPECT_EQ(OmBinUnMap(other), 0);
}

TEST_F(View3At, AFailedMarkWritesNothing) {
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjHandle h = H(v);
  JsV3Attr at{};
  // The values to be written lie in several places of the record, so a write that stopped halfway
  // would be visible.
  for (int k = 0; k < kV3LineKinds; ++k) at.lines[k].lineType = 3;
  at.showDim = 1;
  at.textColor = 5;
  // Undo is on so that marking the view needs memory, which gives the loop an allocation to
  // refuse.
  doc->undoOn = 1;
  const JsView3 before = *V(v);
  bool failed = false;
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = CdView3SetAt(&h, &at);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    // Set has to obtain its mark before the first field is written. Each failed attempt must leave
    // the record byte for byte as before, so the call can simply be repeated.
    EXPECT_EQ(std::memcmp(V(v), &before, sizeof(before)), 0);
  }
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
  EXPECT_EQ(V(v)->showDim, 1);
  EXPECT_EQ(V(v)->textColor, 5);
}

// Adds the matrix and component classes, since reading a view's data follows the record's indices
// to objects of these two classes.
class View3Data : public View3At {
 protected:
  void SetUp() override {
    View3At::SetUp();
    CdMatClassSetup();
    CdCompClassSetup();
  }
};

// Each row: the data offset, the record offset, the bytes (the index
// fields apart).
const Row kDataRows[] = {
    {0, 567, 1},    {4, 565, 1},    {968, 216, 24}, {992, 280, 24}, {1016, 160, 56}, {1072, 240, 40},
    {1112, 336, 8}, {1132, 562, 1}, {1133, 564, 1}, {1134, 563, 1}, {1135, 568, 2},  {1137, 566, 1},
    {1138, 578, 1}, {1148, 587, 1}, {1180, 835, 1}, {1181, 828, 1}, {1182, 829, 1},  {1183, 830, 1},
    {1184, 832, 1}, {1185, 833, 1}, {1186, 649, 1}, {1189, 588, 1}, {1190, 644, 1},  {1296, 312, 24},
    {804, 0, 32},   {836, 32, 32},  {868, 64, 32},  {900, 96, 32},  {932, 1036, 32},
};
// Each pair: the data offset and the record offset of an index.
const int kDataIdx[][2] = {{1120, 516}, {1124, 512}, {1128, 900}, {1144, 816}, {1152, 820},
                           {1156, 868}, {1160, 860}, {1164, 896}, {1168, 912}, {1172, 928}};

TEST_F(View3Data, EachFieldOfTheViewDataRecord) {
  const int v = RawView(kCdV3TypeDetail);
  for (const Row& row : kDataRows)
    for (int k = 0; k < row.width; ++k) Raw(v)[row.rec + k] = Pat(3, row, k);
  // Each index holds its own record offset as its value, so a mix-up names its source: the data at
  // 1120 must read 516, and a 512 there would mean that the neighbouring index was taken.
  for (auto [d, rec] : kDataIdx) std::memcpy(Raw(v) + rec, &rec, 4);
  JsView3* r = V(v);
  // Must not reach the data, where the rotation index is expected to be 0.
  r->rotMat = 77;
  // Fields the record keeps but the data record does not take.
  r->seq = 41;
  JsObjHandle h = H(v);
  // Filled with 0xEE, so the zeros checked further down prove that the call clears the data record
  // itself and does not depend on the caller for it.
  std::vector<uint8_t> data(sizeof(JsV3Data), 0xEE);
  auto* d = reinterpret_cast<JsV3Data*>(data.data());
  ASSERT_EQ(CdView3GetData(&h, d), 0);
  for (const Row& row : kDataRows) {
    SCOPED_TRACE(row.at);
    for (int k = 0; k < row.width; ++k) EXPECT_EQ(data[row.at + k], Pat(3, row, k));
  }
  for (auto [off, rec] : kDataIdx) {
    int32_t got = 0;
    std::memcpy(&got, data.data() + off, 4);
    EXPECT_EQ(got, rec) << off;
  }
  // Zero-filled: the pads, the component without one, the rotation index.
  for (int off : {1, 2, 3, 5, 8, 400, 803, 964, 1139, 1149, 1176, 1191, 1320, 1327}) EXPECT_EQ(data[off], 0) << off;
  // The view has no matrix object, and the data then holds the identity instead of an empty
  // matrix.
  EXPECT_EQ(std::memcmp(&d->mat38, &JgIdentMat3, sizeof(JsMat3)), 0);
}

TEST_F(View3Data, IndicesBelowOneAndEmptyNamesAndTheMatrix) {
  const int v = RawView(kCdV3TypeOwnMat);
  JsView3* r = V(v);
  // Zero and a negative number both mean that there is no object; the data gives -1 for either, so
  // a reader has one value to test for.
  r->grp7 = 0;
  r->obj820 = -7;
  JsMat3 m = JgIdentMat3;
  m.m[0][3] = 12.5;
  // The ident flag is stored beside the elements and travels with them, so it has to be cleared
  // once an element differs from the identity.
  m.ident = 0;
  JsObjHandle mh{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&m, 0, &mh), 0);
  // The record is fetched again here, because r was taken before the matrix was added to the bin.
  V(v)->mat38 = mh.idx;
  JsObjHandle h = H(v);
  JsV3Data d{};
  // The view's name is empty, so the call must still write the terminator over these characters.
  std::memset(d.name1, 'x', sizeof(d.name1));
  ASSERT_EQ(CdView3GetData(&h, &d), 0);
  for (int32_t i : {d.grp7, d.projSrc, d.obj900, d.defGrp, d.obj820, d.obj868, d.obj860, d.obj896, d.obj912, d.brkGrp})
    EXPECT_EQ(i, -1);
  EXPECT_EQ(d.name1[0], 0);
  EXPECT_EQ(d.mat38.m[0][3], 12.5);
  EXPECT_EQ(d.mat38.ident, 0);
  // A matrix index that is no matrix.
  V(v)->mat38 = TestAddPlain(doc, 509).idx;
  // An index that names an object of the wrong class is an error, unlike one below 1, which only
  // means that there is none.
  EXPECT_EQ(CdView3GetData(&h, &d), 1);
}

TEST_F(View3Data, TheComponentsData) {
  CdCompDesc c{};
  std::snprintf(c.base, sizeof(c.base), "%s", "bolt");
  std::snprintf(c.file, sizeof(c.file), "%s", "bolt.prt");
  std::snprintf(c.root, sizeof(c.root), "%s", "BOLT");
  // The component has no matrix of its own.
  c.mat = -1;
  c.partState = 3;
  c.stamp = 1;
  int comp = -1;
  ASSERT_EQ(CdCompCreate(&c, &comp), 0);
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->comp = comp;
  JsObjHandle h = H(v);
  JsV3Data d{};
  // The view record holds only the component's index; its names and part state are read from the
  // component object and placed inside the view's data.
  ASSERT_EQ(CdView3GetData(&h, &d), 0);
  EXPECT_STREQ(d.comp.file, "bolt.prt");
  EXPECT_STREQ(d.comp.root, "BOLT");
  EXPECT_EQ(d.comp.partState, 3);
  V(v)->comp = TestAddPlain(doc, 509).idx;
  // As with the matrix, a component index that leads to another class makes the whole read fail
  // with 1.
  EXPECT_EQ(CdView3GetData(&h, &d), 1);
}

}  // namespace
