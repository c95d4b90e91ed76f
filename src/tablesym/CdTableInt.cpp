// What the table's operations share: class checks, lists, groups and the
// real arrays of its sizes.
#include "tablesym/CdTableInt.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDimVal.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "core/JkMem.h"
#include "entity/CdPointMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::TableSym {

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

bool IsTable(JsObjHandle* h, bool report) {
  if (!h) return false;
  const int st = report ? OmBinObjClassErr(ActiveBin(), h, kCdClsTable) : OmBinObjCheck(ActiveBin(), h, kCdClsTable);
  return st == 0 && h->obj && h->obj->record && h->obj->size >= static_cast<int>(sizeof(JsCdTableRec));
}

bool TouchTable(JsObjHandle* h) {
  return h && OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdClsTable) == 0 && h->obj && h->obj->record &&
         h->obj->size >= static_cast<int>(sizeof(JsCdTableRec));
}

int ListEntries(int list, std::vector<int>* out) {
  out->clear();
  if (list < 1) return 0;
  int n = 0;
  int* all = nullptr;
  if (OmIdxListGetAll(list, &n, &all) != 0) return 1;
  try {
    out->assign(all, all + n);
  } catch (...) {
    JkMemFree(&all);
    throw;
  }
  JkMemFree(&all);
  return 0;
}

int GroupMembers(int group, std::vector<int>* out) { return PointMsg::NonHeadMembers(group, out); }

int RealsMake(const JsListObj* list, int* index) {
  if (list->elemSize != static_cast<int>(sizeof(double))) return JkListSizeError();
  return OmDocDoubleCreate(JgOm, ActiveBin(), 0, list->count, static_cast<const double*>(list->data), index);
}

int RealsRead(int index, JsListObj** out) {
  *out = nullptr;
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjGet(ActiveBin(), index, &h) != 0 || !h.obj) return 1;
  const int n = h.obj->size / static_cast<int>(sizeof(double));
  JsListObj* l = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(double)), n, 5, 0, &l) != 0) return 1;
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    std::memcpy(&v, static_cast<const char*>(h.obj->record) + i * sizeof(double), sizeof v);
    if (JkListSet(l, i, &v) != 0) {
      JkListDel(&l);
      return 1;
    }
  }
  *out = l;
  return 0;
}

int ListDelete(int* field) {
  if (*field < 1) {
    *field = -1;
    return 0;
  }
  std::vector<int> entries;
  int st = ListEntries(*field, &entries);
  for (int e : entries) {
    const int s = OmDocNetDelIdx(JgOm, ActiveBin(), e);
    if (st == 0) st = s;
  }
  const int s = OmDocNetDelIdx(JgOm, ActiveBin(), field, 0);
  return st != 0 ? st : s;
}

namespace {
int NoneIfZero(int v) { return v == 0 ? -1 : v; }
uint8_t B(int v) { return static_cast<uint8_t>(v); }
}  // namespace

void FmtToRec(const JsCdTblFmt& f, JsCdTableRec* r) {
  r->orientation = B(f.orientation);
  r->fmt2 = B(f.set2);
  r->fmt3 = B(f.set3);
  r->fmt12 = B(f.set12);
  r->fmt5 = B(f.set5);
  r->fmt6 = B(f.set6);
  r->fmt18 = B(f.set18);
  r->fmt19 = B(f.set19);
  r->fmt7 = B(f.set7);
  r->fmt8 = B(f.set8);
  r->fmt9 = B(f.set9);
  r->fmt10 = B(f.set10);
  r->fmt20 = B(f.set20);
  r->fmt21 = B(f.set21);
  r->fmt23 = B(f.set23);
  r->fmt25 = B(f.set25);
  r->fmt26 = B(f.set26);
  r->fmt27 = B(f.set27);
  r->fmt28 = B(f.set28);
  r->fmt24 = B(f.set24);
  r->fmt22 = static_cast<uint16_t>(f.set22);
  r->source = NoneIfZero(f.source);
  r->fmtIdx14 = NoneIfZero(f.fmtIdx14);
  r->fmtIdx15 = NoneIfZero(f.fmtIdx15);
  r->fmtCount = f.fmtCount > 0 ? f.fmtCount : 1;
  r->real1 = static_cast<float>(f.real1);
  r->real2 = static_cast<float>(f.real2);
  if (f.prefix[0] != '\0') {
    std::memcpy(r->prefix, f.prefix, sizeof r->prefix);
    r->prefix[sizeof r->prefix - 1] = '\0';
  } else {
    std::memset(r->prefix, 0, sizeof r->prefix);
    r->prefix[0] = 'A';
  }
  r->component = f.component;
}

void RecToFmt(const JsCdTableRec& r, JsCdTblFmt* f) {
  f->orientation = r.orientation;
  f->set2 = r.fmt2;
  f->set3 = r.fmt3;
  f->fmtCount = r.fmtCount;
  f->set5 = r.fmt5;
  f->set6 = r.fmt6;
  f->set7 = r.fmt7;
  f->set8 = r.fmt8;
  f->set9 = r.fmt9;
  f->set10 = r.fmt10;
  f->set12 = r.fmt12;
  f->source = r.source;
  f->fmtIdx14 = r.fmtIdx14;
  f->fmtIdx15 = r.fmtIdx15;
  f->version = r.version;
  f->colFmtGroup = r.colFmts;
  f->set18 = r.fmt18;
  f->set19 = r.fmt19;
  f->set20 = r.fmt20;
  f->set21 = r.fmt21;
  f->set22 = r.fmt22;
  f->set23 = r.fmt23;
  f->set24 = r.fmt24;
  f->set25 = r.fmt25;
  f->set26 = r.fmt26;
  f->set27 = r.fmt27;
  f->set28 = r.fmt28;
  f->component = r.component;
  f->real1 = r.real1;
  f->real2 = r.real2;
  std::memcpy(f->prefix, r.prefix, sizeof f->prefix);
  f->prefix[sizeof f->prefix - 1] = '\0';
}

int CellDimDisp(const JsCdCell& cell, JsObjHandle* dat, JsObjHandle* cop) {
  constexpr int kSheetSlot = 4;        // the bin of the sheet's objects
  constexpr int kClsPlaceholder = 14;  // a display object not built yet
  constexpr int kDimUpdMsg = 11;       // the update message of a datum
  *dat = {-1, nullptr, 0};
  *cop = {-1, nullptr, 0};
  if (cell.dimRef < 1) return -1;
  ActiveSlotScope slot(kSheetSlot);
  {
    JkErrOffScope quiet;
    dat->idx = CdDimGetFirstDat(cell.dimRef);
  }
  if (dat->idx <= 0 || CdObjGetCop(dat, cop) != 0 || cop->idx < 1 || OmUpdHandle(cop) != 0) return -1;
  if (OmBinObjClass(JgOm ? JgOm->activeBin : nullptr, cop) == kClsPlaceholder) {
    JsObjMsg msg{};
    msg.method = kDimUpdMsg;
    msg.end = -1;
    if (CdDatUpdDim(dat, &msg) != 0 || OmUpdHandle(cop) != 0) return 1;
  }
  return 0;
}

}  // namespace Halvern::Tarvo::Db::TableSym
