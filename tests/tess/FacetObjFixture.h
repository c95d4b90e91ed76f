#pragma once
// A document with the facet, strip, per-vertex and texture object classes
// registered, and the packed arrays their tests build.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ClassObjFixture.h"
#include "core/JkMem.h"
#include "table/TopoInit.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"
#include "tess/CdTxture.h"

class FacetObjTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    JkTopoGlobal(0, 0);  // the side curves of the unit square
    CdClass66Setup();
    CdTriVtxClassSetup();
    CdTriVtx2ClassSetup();
    CdClass155Setup();
    CdHierStrip161ClassSetup();
    CdTxtureClassSetup();
    CdTxtureLocClassSetup();
  }
  JsObjHandle H(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return h;
  }
};

namespace facettest {

// n points along x: (i, i * i, 0), normals (0, 0, 1), texture pairs (i, 0).
inline void Vertices(int n, std::vector<float>* pts, std::vector<float>* nrm, std::vector<float>* tex) {
  pts->clear();
  nrm->clear();
  tex->clear();
  for (int i = 0; i < n; ++i) {
    pts->insert(pts->end(), {float(i), float(i * i), 0.0f});
    nrm->insert(nrm->end(), {0.0f, 0.0f, 1.0f});
    tex->insert(tex->end(), {float(i), 0.0f});
  }
}

// The body values of a facet object after the -1.0 and the id (current
// form) of a strip kind: tolerance 0.5, box (0,0,0)-(8,64,0), the total,
// then N, S, 0, V, the strip words and V points, normals and pairs.
inline std::vector<float> StripBody(const std::vector<int>& strips, int nStrips, int nVtx, bool texture = true) {
  std::vector<float> pts, nrm, tex;
  Vertices(nVtx, &pts, &nrm, &tex);
  std::vector<float> b = {0.5f, 0, 0, 0, 8, 64, 0, 0};
  b.insert(b.end(), {float(strips.size()), float(nStrips), 0.0f, float(nVtx)});
  for (int w : strips) b.push_back(float(w));
  b.insert(b.end(), pts.begin(), pts.end());
  b.insert(b.end(), nrm.begin(), nrm.end());
  if (texture) b.insert(b.end(), tex.begin(), tex.end());
  b[7] = float(b.size() + 4);
  return b;
}

}  // namespace facettest
