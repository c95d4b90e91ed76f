// Method 1 of the 2D sketch: one labelled line per field, then its label
// and what the forward object shows.
#include <cstdio>
#include <ctime>

#include "entity/CdPointMsg.h"
#include "sketch/CdProfMsgInt.h"
#include "common/DbFieldText.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::ProfMsg;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;

namespace {

// Dump copies the sketch's record once and prints from that copy, sending each value through a
// CdPrt helper to the message it was given. Labels are numbers that L turns into text. Plain index
// and flag fields run through two small tables, while times, tolerance and version have calls of
// their own. The forward object's output comes last, after a new line.
constexpr int kClassLabel = 157;

const char* L(int n) { return PointMsg::DumpLabel(n); }

// Formats in UTC, so 0 prints as 1970-01-01 00:00:00; the dash stays when gmtime_r cannot convert
// the value.
void Time(JsObjMsg* msg, int label, int32_t t) {
  const time_t tt = t;
  struct tm parts {};
  char text[64] = "-";
  if (gmtime_r(&tt, &parts)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  CdPrtText(msg, L(label), text);
}

}  // namespace

namespace Halvern::Tarvo::Db::ProfMsg {

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *SkRec(h);
  CdPrtClass(msg, L(kClassLabel), h->idx);
  CdPrtName(msg, L(68), OmNameGet(&r.name));
  CdPrtText(msg, L(1236), DbFieldText(r.text).c_str());
  CdPrtVersion(msg, reinterpret_cast<const int*>(&r.uid));
  CdPrtLayer(msg, r.layer);
  Time(msg, 192, r.tMod);
  Time(msg, 202, r.tRegen);
  CdPrtInt(msg, L(1711), r.modCnt);
  struct Field {
    int label;      // the line's label
    int32_t value;  // the index or group
  };
  // The order of the rows is the order of the printed lines.
  const Field idx[] = {{193, r.parent},  {31, r.ftr},      {194, r.mat},     {161, r.refGrp},   {191, r.dtmGrp},
                       {162, r.geomGrp}, {110, r.pntGrp},  {163, r.dimGrp},  {2416, r.dimGrp2}, {164, r.cnsGrp},
                       {165, r.txtGrp},  {1362, r.eqn},    {1755, r.symGrp}, {286, r.notes},    {494, r.trcGrp},
                       {746, r.dmat},    {1127, r.var134}, {482, r.bgObj},   {2355, r.tacGrp},  {2442, r.blkGrp},
                       {2248, r.linkStr}};
  for (const Field& f : idx) CdPrtIdx(msg, L(f.label), f.value);
  CdPrtValUnit(msg, L(38), r.tol);
  // Stored in hundredths: 1234 prints as 12.34.
  CdPrtVal(msg, L(200), r.version / 100.0);
  CdPrtWireAt(msg, &r.at);
  // Two flags are unpacked from state: a value of 2 prints 0 for bit 0 and 1 for bit 1.
  const Field bytes[] = {
      {70, r.editLock}, {1179, r.var104}, {1669, r.dispState}, {1169, r.state & 1}, {2454, (r.state >> 1) & 1}};
  for (const Field& f : bytes) CdPrtInt(msg, L(f.label), f.value);
  CdPrtIdx(msg, L(2097), r.keyItem);
  CdPrtInt(msg, L(1399), r.var352);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  ToForward(h, msg);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
