// Drafting-standard defaults of view attributes.
#include "view/JsV3Attr.h"

#include <cstring>

#include "common/DbMsg.h"

JsV3Attr JgCdV3Attr;

namespace {
struct StdRow {
  uint8_t arrow1, arrow2, secFormat, auxFormat;
  uint8_t threadType;                     // line kind 6
  uint8_t threadEndType, threadEndWidth;  // line kind 15
};
constexpr StdRow kStd[5] = {
    {8, 8, 1, 2, 2, 0, 1}, {7, 7, 4, 3, 0, 0, 2}, {7, 7, 2, 3, 0, 0, 2}, {2, 2, 4, 3, 2, 0, 2}, {7, 7, 2, 3, 0, 0, 2},
};
bool IsStd(int standard) { return standard >= 1 && standard <= 5; }
}  // namespace

int CdV3SetAttrStd(int standard, JsV3Attr* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "CdV3SetAttrStd");
  if (!IsStd(standard)) return 0;
  const StdRow& r = kStd[standard - 1];
  attr->arrowType1 = r.arrow1;
  attr->arrowType2 = r.arrow2;
  attr->secArrowFormat = r.secFormat;
  attr->auxArrowFormat = r.auxFormat;
  attr->lines[6].lineType = r.threadType;
  attr->lines[15].lineType = r.threadEndType;
  attr->lines[15].width = r.threadEndWidth;
  attr->lines[12].lineType = 2;  // hidden threads
  attr->lines[16].lineType = 2;  // hidden thread ends
  return CdV3SetDtlAttrStd(standard, attr);
}

int CdV3SetDtlAttrStd(int standard, JsV3Attr* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "CdV3SetDtlAttrStd");
  if (!IsStd(standard)) return 0;
  const bool ansi = standard == 1;
  attr->labelPrefix = ansi ? 1 : 0;
  attr->lines[4].lineType = ansi ? 4 : 0;
  attr->scaleFormat = 1;
  return 0;
}

int CdV3AtTextCpy(JsV3Attr* dst, const JsV3Attr* src) {
  if (!dst || !src) return DbErrLog(kDbErrNullArg, "CdV3AtTextCpy");
  CdV3AtLabelCpy(dst, *src);
  return 0;
}

const int kV3GeneralLine[kV3GeneralLines] = {0, 1, 2, 9, 8, 10, 6, 12, 13, 14, 15, 16, 17};

int CdV3AtLinesCpy2(JsWireAt* dstLines, int* dstLayers, const JsWireAt* srcLines, const int* srcLayers) {
  if (!dstLines || !dstLayers || !srcLines || !srcLayers) return DbErrLog(kDbErrNullArg, "CdV3AtLinesCpy2");
  for (int type : kV3GeneralLine) {
    dstLines[type] = srcLines[type];
    dstLayers[type] = srcLayers[type];
  }
  return 0;
}
