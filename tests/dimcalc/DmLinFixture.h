#pragma once
// The work record of a linear dimension's builders, made as the frame
// makes it (lines a + b + 6, terminators 2, critical points a + b + 12,
// leaders when asked), with the module started and its records read back
// rounded.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

struct DmSeg {
  double x1, y1, x2, y2;
  int flag;
  bool operator==(const DmSeg&) const = default;
};

inline double DmRound(double d) { return std::round(d * 1e9) / 1e9 + 0.0; }

class DmLinWork : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    attr.scale = 1.0;
  }
  void TearDown() override {
    dmWorkFree(1, &work);
    JkDimenExit();
  }
  // The lists made afresh; the text block's size and margins stay.
  void Room(int a = 0, int b = 0, int leaders = 0) {
    Lists(a + b + 6, 0, 2, a + b + 12);
    if (leaders > 0) {
      ASSERT_EQ(dmVLAlloc(kDmVLPolyline, leaders, &work.leaders), 0);
      work.leaders.count = leaders;
    }
  }
  // Lists of the sizes given made afresh (arcs only when asked); the text
  // block's size and margins stay.
  void Lists(int lines, int arcs, int terms, int crits) {
    JsDimTextBndl text = work.text1;
    dmWorkFree(1, &work);
    text.lines = JsDimVList{};
    work.text1 = text;
    for (auto [kind, n, l] : {std::tuple{kDmVLLine, lines, &work.lines},
                              {kDmVLArc, arcs, &work.arcs},
                              {kDmVLTerminator, terms, &work.terms},
                              {kDmVLCritPoint, crits, &work.crits}}) {
      if (n == 0) continue;
      ASSERT_EQ(dmVLAlloc(kind, n, l), 0);
      l->count = n;
    }
  }
  void Text(double w, double h) {
    work.text1.width = w;
    work.text1.height = h;
  }
  DmSeg Line(int i) const {
    const JsDmLine& l = static_cast<const JsDmLine*>(work.lines.data)[i];
    return {DmRound(l.x1), DmRound(l.y1), DmRound(l.x2), DmRound(l.y2), l.words[kDmLineFlag]};
  }
  const JsDmTerm& Term(int i) const { return static_cast<const JsDmTerm*>(work.terms.data)[i]; }
  const JsDmCritPnt& Crit(int i) const { return static_cast<const JsDmCritPnt*>(work.crits.data)[i]; }
  JsDimAttr attr{};
  JsDimWork work{};
};
