#pragma once
// A dimension of one member measured on a circle or an arc (its centre
// and points, its radius and angles) evaluated by a body on a work record
// of its own, with the module started and the test fonts installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"
#include "dimeval/YeDimenVars.h"
#include "font/FontTestFonts.h"

// The attributes the evaluation tests start from: the record without a
// standard, text 2 high along the line, no leader, arrows of 0.5 drawn.
inline void DmEvalTestAttr(JsDimAttr* attr) {
  ASSERT_EQ(dmAttrSet(6, attr), 0);
  attr->charHgt = 2.0;
  attr->scale = 1.0;
  attr->leaderType = 0;
  attr->txtPosMode = 2;
  attr->txtOffset = 0;
  attr->trmType1 = attr->trmType2 = 4;  // filled arrows, drawn
  attr->trmSize1 = attr->trmSize2 = 0.5;
}

class DmArcEval : public ::testing::Test {
 protected:
  using Body = int (*)(JsDimInfo*, JsDimAttr*, JsDimWork*);
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    DmEvalTestAttr(&attr);
  }
  void TearDown() override {
    dmWorkFree(1, &work);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // A dimension of one member: its points, radius, angles, break counts.
  JsPerDmAttr& Dim(int type, const std::vector<JsPoint2>& pts, double r, double s, double e, int mode = 3, int a = 0,
                   int b = 0) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = mode;
    EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    JsPerDmAttr& m = Member();
    m.attr = attr;
    m.radius = r;
    m.startAngle = s;
    m.endAngle = e;
    m.extLines1 = a;
    m.extLines2 = b;
    EXPECT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
    for (const JsPoint2& p : pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
    return m;
  }
  JsPerDmAttr& Member() { return static_cast<JsPerDmAttr*>(info.members.data)[0]; }
  // The body on an emptied work record, with a copy of the attributes
  // (kept in `used`); its status.
  int Run(Body body) {
    Pv().members = 0;
    dmWorkFree(1, &work);
    used = attr;
    return body(&info, &used, &work);
  }
  double Value() { return Member().value; }
  const JsDmLine& Line(int i) const { return static_cast<const JsDmLine*>(work.lines.data)[i]; }
  const JsDmArc& Arc(int i) const { return static_cast<const JsDmArc*>(work.arcs.data)[i]; }
  const JsDmCritPnt& Crit(int i) const { return static_cast<const JsDmCritPnt*>(work.crits.data)[i]; }
  const JsDmTerm& Term(int i) const { return static_cast<const JsDmTerm*>(work.terms.data)[i]; }
  // The characters of the first text block's pieces.
  std::string Text() const {
    std::string s;
    const auto* l = static_cast<const JsDmTextLine*>(work.text1.lines.data);
    for (int i = 0; i < work.text1.lines.count; ++i)
      if (l[i].chars.data) s += static_cast<const char*>(l[i].chars.data);
    return s;
  }
  FnTestFonts fonts;
  JsDimAttr attr{}, used{};
  JsDimInfo info{};
  JsDimWork work{};
};
