// The group operations of the element lists and the release of the work,
// output and text-bundle records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dimeval/JsDimOut.h"

namespace {

// A list of n elements of a kind whose first word holds base + i.
JsDimVList Filled(int kind, int n, int base) {
  JsDimVList l{};
  EXPECT_EQ(dmVLAlloc(kind, n, &l), 0);
  l.count = n;
  const int size = dmVLElemSize(kind);
  for (int i = 0; i < n; ++i) {
    const int32_t v = base + i;
    // Copying bytes lets one helper fill elements of any kind without knowing their type.
    std::memcpy(static_cast<char*>(l.data) + i * size, &v, sizeof v);
    if (kind == kDmVLTerminator) static_cast<JsDmTerm*>(l.data)[i].visible = 1;
  }
  return l;
}

// Reads back the first word of each element, the one Filled sets. Group end elements are not
// skipped and add a word of their own.
std::vector<int> Firsts(const JsDimVList& l) {
  std::vector<int> v;
  const int size = dmVLElemSize(l.kind);
  for (int i = 0; i < l.count; ++i) {
    int32_t w = 0;
    std::memcpy(&w, static_cast<const char*>(l.data) + i * size, sizeof w);
    v.push_back(w);
  }
  return v;
}

TEST(DimGroups, KindsWithGroupsEndEachAppendedGroup) {
  for (int kind : {kDmVLTerminator, kDmVLCircle, kDmVLTextBundle, kDmVLCritPoint}) {
    JsDimVList dst{};
    JsDimVList a = Filled(kind, 2, 10), b = Filled(kind, 1, 20);
    ASSERT_EQ(dmVLAppendGroup(&a, &dst), 0);
    ASSERT_EQ(dmVLAppendGroup(&b, &dst), 0);
    // Two elements and one, with an end element after each group: 2 + 1 + 1 + 1 = 5, the ends at
    // indexes 2 and 4.
    ASSERT_EQ(dst.count, 5) << kind;
    const int size = dmVLElemSize(kind);
    // The byte offset of the word that marks a group end depends on the kind: 4 in terminators and
    // text bundles, 16 in circles, 12 in critical points.
    const int off = kind == kDmVLTerminator || kind == kDmVLTextBundle ? 4 : kind == kDmVLCircle ? 16 : 12;
    int32_t end = 0;
    std::memcpy(&end, static_cast<char*>(dst.data) + 2 * size + off, sizeof end);
    EXPECT_EQ(end, kDmElemGroupEnd) << kind;
    std::memcpy(&end, static_cast<char*>(dst.data) + 4 * size + off, sizeof end);
    EXPECT_EQ(end, kDmElemGroupEnd) << kind;
    dmVLFree(&a);
    dmVLFree(&b);
    dmVLFree(&dst);
  }
  // Characters, points and text lines carry no group end; a replacement
  // leaves them.
  JsDimVList pts{};
  JsDimVList a = Filled(kDmVLPoint2, 2, 1), b = Filled(kDmVLPoint2, 2, 5);
  ASSERT_EQ(dmVLAppendGroup(&a, &pts), 0);
  ASSERT_EQ(dmVLAppendGroup(&b, &pts), 0);
  // The words were written as integers and are read back as integers, so the element's real type
  // does not matter.
  EXPECT_EQ(Firsts(pts), (std::vector<int>{1, 2, 5, 6}));
  // Without end marks there is no last group to find, so the call succeeds and changes nothing.
  ASSERT_EQ(dmVLReplaceLastGroup(&a, &pts), 0);
  EXPECT_EQ(Firsts(pts), (std::vector<int>{1, 2, 5, 6}));
  dmVLFree(&a);
  dmVLFree(&b);
  dmVLFree(&pts);
}

TEST(DimGroups, AReplacementFitsTheLastGroupToTheSource) {
  JsDimVList dst{};
  JsDimVList a = Filled(kDmVLTerminator, 2, 10), b = Filled(kDmVLTerminator, 3, 20), c = Filled(kDmVLTerminator, 1, 30);
  ASSERT_EQ(dmVLAppendGroup(&a, &dst), 0);
  ASSERT_EQ(dmVLAppendGroup(&b, &dst), 0);
  // Before the call dst holds 2 + 1 + 3 + 1 = 7 elements. The group of three becomes one element
  // and keeps its end, so 3 + 1 + 1 = 5 remain and index 3 holds 30.
  ASSERT_EQ(dmVLReplaceLastGroup(&c, &dst), 0);
  ASSERT_EQ(dst.count, 5);
  EXPECT_EQ(Firsts(dst)[3], 30);
  // Without a group end before the last element, from the first element.
  JsDimVList one{};
  ASSERT_EQ(dmVLAppendGroup(&b, &one), 0);
  ASSERT_EQ(dmVLReplaceLastGroup(&a, &one), 0);
  // Three elements and an end shrink to the two of the source and an end.
  EXPECT_EQ(one.count, 3);
  EXPECT_EQ(Firsts(one)[0], 10);
  // Lists of two kinds and kinds outside 1..13 are refused.
  JsDimVList arcs = Filled(kDmVLArc, 1, 0);
  EXPECT_EQ(dmVLAppendGroup(&arcs, &dst), 1);
  EXPECT_EQ(dmVLReplaceLastGroup(&arcs, &dst), 1);
  // Borrows the storage of arcs under a kind that is refused. It is left out of the release at the
  // end, since arcs frees that block.
  JsDimVList bad{1, 15, 1, 1, arcs.data};
  JsDimVList empty{};
  EXPECT_EQ(dmVLAppendGroup(&bad, &empty), 1);
  // The refusal must come before dst is given any storage.
  EXPECT_EQ(empty.capacity, 0);
  const JsDimVList never{};  // an empty source of no kind changes nothing
  EXPECT_EQ(dmVLAppendGroup(&never, &dst), 0);
  EXPECT_EQ(dst.count, 5);
  // Sources and destinations are freed separately, so an append has to copy the elements and never
  // take over the source's block.
  for (JsDimVList* l : {&a, &b, &c, &dst, &one, &arcs}) dmVLFree(l);
}

TEST(DimGroups, TheRecordsReleaseWhatTheirElementsOwn) {
  JsDimOut out{};
  // In state 0 the record owns its lists, and the release below has to go through them.
  out.state = 0;
  out.type = 3;
  out.groups = 2;
  ASSERT_EQ(dmVLAlloc(kDmVLPolyline, 1, &out.leaders), 0);
  out.leaders.count = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &static_cast<JsDmPline*>(out.leaders.data)[0].points), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLTextBundle, 1, &out.texts), 0);
  out.texts.count = 1;
  // The ownership goes three levels deep: the output's bundle list, the line list of a bundle, the
  // characters of a line. Each level must be freed before the block that holds its pointer.
  JsDimTextBndl& b = static_cast<JsDimTextBndl*>(out.texts.data)[0];
  ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 1, &b.lines), 0);
  b.lines.count = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLByte, 4, &static_cast<JsDmTextLine*>(b.lines.data)[0].chars), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 2, &out.lines), 0);
  EXPECT_EQ(dmFreeDimOut(&out), 0);  // the sanitizer finds what is left
  EXPECT_EQ(out.type, 0);
  EXPECT_EQ(out.groups, 0);
  EXPECT_EQ(out.lines.data, nullptr);

  JsDimOut streams{};
  streams.state = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 1, &streams.lines), 0);  // not released in state 1
  EXPECT_EQ(dmFreeDimOut(&streams), 0);
  // In state 1 the lists are left alone, so the test still holds the block and frees it itself.
  EXPECT_NE(streams.lines.data, nullptr);
  dmVLFree(&streams.lines);

  JsDimWork w{};
  w.type = 9;
  ASSERT_EQ(dmVLAlloc(kDmVLPolyline, 1, &w.leaders), 0);
  w.leaders.count = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 2, &static_cast<JsDmPline*>(w.leaders.data)[0].points), 0);
  // No count is set for this list, yet its block must be released: what is freed depends on the
  // storage and not on the number of elements in use.
  ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 1, &w.text2.lines), 0);
  EXPECT_EQ(dmWorkFree(1, &w), 0);
  EXPECT_EQ(w.type, 0);
  EXPECT_EQ(dmFreeDimOut(nullptr), 0);
  EXPECT_EQ(dmWorkFree(0, nullptr), 0);
}

}  // namespace
