#pragma once
// The work record of a linear dimension's builders, made as the frame
// makes it (lines a + b + 6, terminators 2, critical points a + b + 12,
// leaders when asked), with the module started and its records read back
// rounded.
#include <gtest/gtest.h>

#include <cmath>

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
    JsDimTextBndl text = work.text1;
    dmWorkFree(1, &work);
    text.lines = JsDimVList{};
    work.text1 = text;
    auto make = [](int kind, int n, JsDimVList* l) {
      ASSERT_EQ(dmVLAlloc(kind, n, l), 0);
      l->count = n;
    };
    make(kDmVLLine, a + b + 6, &work.lines);
    make(kDmVLTerminator, 2, &work.terms);
    make(kDmVLCritPoint, a + b + 12, &work.crits);
    if (leaders > 0) make(kDmVLPolyline, leaders, &work.leaders);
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
