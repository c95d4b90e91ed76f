// The drawing data read and applied as one record, the drawing variables
// texts and title blocks answer, and the objects of one class in an
// object's net, collected by a traversal under a class filter.
#include "sheet/CdDrawingData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "access/CdObjLimits.h"
#include "access/CdObjName.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "disp/DispView.h"
#include "om/OmBin.h"
#include "om/OmFileExt.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetName.h"
#include "sheet/CdSheetQuery.h"

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdFilt.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/SheetGuard.h"

using Halvern::Tarvo::Db::Sheet::Guard;
using Halvern::Tarvo::Db::Sheet::InRoot;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

constexpr int kDimClass = 77;
constexpr uint8_t kFiltClass = 3;  // the filter's class criterion
constexpr uint8_t kFiltMode = 3;
constexpr int kSheetClass = 90;
constexpr int kMsgDrawing = 1798;  // the default drawing name
constexpr int kDefaultSheetSize = 1;
constexpr double kRatioTol = 1e-12;

// Refreshes the handle as a side effect, so h->obj can be used after an answer other than -1. A
// null or unresolvable handle gives -1.
int ClassOf(JsObjHandle* h) { return h && OmUpdHandle(h) == 0 && h->obj ? h->obj->classId : -1; }

int DrawingData(JsObjHandle* d, JsDrawingData* out) {
  JsOmName name{};
  if (CdObjInqName(d, &name) != 0) return 1;
  JkStrCpy(out->name, OmNameGet(&name), sizeof(out->name));
  if (CdObjVarGet(d, kCdDwgVarBg, &out->bg) != 0 || CdObjVarGet(d, kCdDwgVarShadow, &out->shadow) != 0 ||
      CdObjVarGet(d, kCdDwgVarPaper, out->paper) != 0 || CdObjVarGet(d, kCdDwgVarSizeName, out->sizeName) != 0 ||
      CdObjVarGet(d, kCdDwgVarScale, &out->scale) != 0 || CdObjVarGet(d, kCdDwgVarOrigin, out->origin) != 0 ||
      CdObjVarGet(d, kCdDwgVarCenter, out->center) != 0 || CdObjVarGet(d, kCdDwgVarText, out->text) != 0)
    return 1;
  // Six doubles, as CdContainerLimits answers them; only the part that fits out->lim is kept.
  double lim[6] = {};
  if (CdObjInqLim(d, 0, lim) != 0) return 1;
  std::memcpy(out->lim, lim, sizeof(out->lim));
  if (CdDrawingTemplateName(d, 0, out->templ) != 0 || CdDrawingConfigName(d, 0, out->cfgName) != 0) return 1;
  return CdDrawingGetFmConf(d, &out->border, out->blockTempl);
}

// Relies on the caller having zeroed the record: what is not set here, such as the template name
// and the border, stays empty.
int DefaultData(JsDrawingData* out) {
  char size[32] = {};
  double w = 0.0, h = 0.0;
  if (diInqSheet(kDefaultSheetSize, size, &w, &h) != 0) return 1;
  JkStrCpy(out->sizeName, size, sizeof(out->sizeName));
  bool named = false;
  if (JgTargObj && CdTargIsSheet()) {
    // A copy of the handle, so the target's own is not changed by the call.
    JsObjHandle sheet = JgTargObj->handle;
    named = CdSheetMakeDrawingName(&sheet, out->name) == 0;
  }
  if (!named) {
    // Room is left for the number at the end.
    std::string base = JkMsg(JkDbMsgID(), kMsgDrawing);
    // The two bytes are the digit 1 and the terminating zero.
    if (base.size() > sizeof(out->name) - 2) base.resize(sizeof(out->name) - 2);
    JkStrCpy(out->name, (base + "1").c_str(), sizeof(out->name));
  }
  // The order is x min, x max, y min, y max: a 420 by 297 size gives {0, 420, 0, 297} and the
  // centre 210, 148.5.
  const double box[4] = {0.0, w, 0.0, h};
  std::memcpy(out->paper, box, sizeof(box));
  std::memcpy(out->lim, box, sizeof(box));
  out->center[0] = w / 2.0;
  out->center[1] = h / 2.0;
  out->scale = 1.0;
  CdDrawingBgGet(nullptr, &out->bg);
  CdDrawingshdwGet(nullptr, &out->shadow);
  return 0;
}

// The text of a variable into the caller's buffer.
void Put(const std::string& s, int size, char* text) {
  // Without a buffer the text is dropped silently, so a caller may ask for the number alone.
  if (text && size > 0) JkStrCpy(text, s.c_str(), size);
}

std::string Fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof(b), f, v);
  return b;
}

std::string Num(int v) { return std::to_string(v); }

// A scale of 0.5 reads 1:2. Where no ratio is found within the tolerance, the reciprocal is
// written with six significant digits, so 0.3 would read 1:3.33333.
int ScaleText(double scale, std::string* out) {
  int n = 0, d = 0;
  if (JkDbl2Rat(scale, kRatioTol, &n, &d) == 0 && d != 0) {
    *out = std::to_string(n) + ":" + std::to_string(d);
    return 0;
  }
  *out = "1:" + Fmt("%g", 1.0 / scale);
  return 0;
}

// The position (from 1) of the active drawing in the sheet's list and the
// list's length.
int Sequence(JsObjHandle* sheet, int* pos, int* amount) {
  int n = 0;
  int* list = nullptr;
  if (CdDrawingListGet(sheet, &n, &list) != 0) return 1;
  JsObjHandle active{-1, nullptr, 0};
  const int st = CdDrawingActiveGet(sheet, &active);
  *pos = 1;
  // In the list {12, 15, 20} with 15 active, the position is 2 and the amount 3. An active drawing
  // that is not in the list leaves the position at 1.
  for (int k = 0; st == 0 && k < n; ++k)
    if (list[k] == active.idx) *pos = k + 1;
  *amount = n;
  // The list belongs to this function and is freed whether or not the active drawing was found.
  JkMemFree(&list);
  return st;
}

// A sheet's name is read from its record, that of another object through CdObjInqName. The
// returned string is an own copy, needed because the local name ends with the function. Failure
// gives an empty string.
std::string NameOf(JsObjHandle* h) {
  if (ClassOf(h) == kSheetClass) {
    const JsSheet* r = CdSheetRec(h, 0);
    return r ? OmNameGet(&r->name) : std::string();
  }
  JsOmName name{};
  if (CdObjInqName(h, &name) != 0) return {};
  return OmNameGet(&name);
}

std::string WithoutExt(std::string file) {
  const size_t dot = file.find_last_of('.');
  const size_t sep = file.find_last_of("/\\");
  // The dot must lie behind the last separator: "a.b/part" stays whole, and "part.v2.ext" loses
  // only ".ext".
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) file.resize(dot);
  return file;
}

// The state of one collection, handed to the callback through arg1. count never exceeds size, and
// array belongs to this struct until CdDrawingObjListGet passes it on.
struct Collect {
  int cls;
  JsObjFilt filt;
  int count = 0;
  int size = 0;
  int* array = nullptr;
  bool failed = false;
};

// Called for the objects of the walk: 0 goes on, kOmTravNoDescend keeps the walk out of the
// object's net, and -1 reports that memory ran out.
int CdDrawingObjListCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<Collect*>(msg->arg1);
  if (!c || !h || !h->obj) return 0;
  const int cls = h->obj->classId;
  // Dimensions are not looked for inside the page's format.
  if (c->cls == kDimClass && (cls == kCdDrawingBorderClass || cls == kCdDrawingBlockClass)) return kOmTravNoDescend;
  if (cls != c->cls || CdFiltObj(h, &c->filt) != 0) return 0;
  if (c->count == c->size) {
    const int grown = c->size + kCdDwgObjListGrowth;
    void* p = c->array;
    // Starts from a null array and grows by a fixed step. The array and size in c change only
    // after the resize succeeded, so the entries so far stay consistent.
    if (JkMemResize(sizeof(int) * static_cast<size_t>(grown), &p) != 0) {
      c->failed = true;
      return -1;
    }
    c->array = static_cast<int*>(p);
    c->size = grown;
  }
  c->array[c->count++] = h->idx;
  return 0;
}

}  // namespace

// On success the caller owns the array and frees it with JkMemFree. No match is a success with
// count 0 and a null array, and a failure leaves the same two values.
int CdDrawingObjListGet(int classId, JsObjHandle* object, int* count, int** array) {
  if (count) *count = 0;
  if (array) *array = nullptr;
  if (!object || !count || !array) return DbErrLog(kDbErrNullArg, "CdDrawingObjListGet");
  return Guard("CdDrawingObjListGet", [&] {
    Collect c{classId, JsObjFilt{}};
    c.filt.all = kFiltMode;
    c.filt.codes[0] = kFiltClass;
    c.filt.cls = static_cast<int16_t>(classId);
    struct Free {
      Collect& c;
      ~Free() {
        if (c.array) JkMemFree(&c.array);
      }
    } release{c};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&c);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdDrawingObjListCb);
    const int st = OmDocNetMsg(JgOm, JgOm ? JgOm->activeBin : nullptr, object, &m);
    // failed is tested apart from the status, so lack of memory is reported whatever the walk
    // makes of the callback's -1.
    if (c.failed || st != 0) return 1;
    *count = c.count;
    *array = c.array;
    // Ownership has passed to the caller; without this line the release at the end of the scope
    // would free the returned array.
    c.array = nullptr;
    return 0;
  });
}

// A null object asks for the defaults of a new drawing. An object that is neither sheet nor
// drawing answers 0 with the record all zero, so success alone does not tell that data was found.
int CdDrawingDataGet(JsObjHandle* object, JsDrawingData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdDrawingDataGet");
  std::memset(static_cast<void*>(data), 0, sizeof(*data));
  return InRoot("CdDrawingDataGet", [&] {
    if (!object) return DefaultData(data);
    const int cls = ClassOf(object);
    if (cls == kSheetClass) return CdSheetGeomDataGet(object, nullptr, data);
    if (cls == kCdDrawingClass) return DrawingData(object, data);
    return 0;
  });
}

// Applies only part of the record: the template and configuration names and, without a template,
// the size name, paper, border and blocks. The drawing's name, scale, colours and limits in data
// are not used here.
int CdDrawingDataSet(JsObjHandle* drawing, const JsDrawingData* data) {
  if (!drawing || !data) return DbErrLog(kDbErrNullArg, "CdDrawingDataSet");
  return InRoot("CdDrawingDataSet", [&] {
    if (!CdDrawingRec(drawing, 1)) return 1;
    char templ[sizeof(data->templ)];
    // One byte longer than the field, so a configuration name that fills it completely still has
    // an end.
    char cfg[sizeof(data->cfgName) + 1] = {};
    JkStrCpy(templ, data->templ, sizeof(templ));
    std::memcpy(cfg, data->cfgName, sizeof(data->cfgName));
    if (CdDrawingTemplateName(drawing, kCdDwgAccessWrite, templ) != 0 ||
        CdDrawingConfigName(drawing, kCdDwgAccessWrite, cfg) != 0)
      return 1;
    // With a template the format comes from it, and the size, paper and border in data are
    // ignored.
    if (templ[0]) {
      if (CdDrawingTemplateReplace(0, templ, drawing) != 0) return 1;
    } else {
      // The old border and blocks go first, and the new paper is stored before
      // CdDrawingCreateFormat runs, so the format is made for a drawing that already has its new
      // size.
      if (CdDrawingBorderClear(drawing) != 0 || CdDrawingBlocksClear(drawing) != 0) return 1;
      char size[kCdDrawingSizeNameBytes + 1] = {};
      std::memcpy(size, data->sizeName, sizeof(data->sizeName));
      if (CdObjVarSet(drawing, kCdDwgVarSizeName, size) != 0 || CdObjVarSet(drawing, kCdDwgVarPaper, data->paper) != 0)
        return 1;
      CdDrawingCreateFormat(data->border.frame ? &data->border : nullptr, data->blockTempl, drawing);
    }
    if (auto* told = Ap::Base::instance()->functionAs<int(JsObjHandle*, int)>(kCdAppDrawingEvent)) {
      // The host gets a handle of its own with the index only, so it cannot alter the caller's.
      JsObjHandle d{drawing->idx, nullptr, 0};
      told(&d, kCdDwgEventDataApplied);
    }
    return 0;
  });
}

// An unknown name is no error: the answer is 0 with *found still 0. A known name whose value
// cannot be read mostly gives 1, also with *found 0. *number is written only together with *found,
// and is 0 for values that are pure text.
int CdDrawingVariableGet(JsObjHandle* sheet, const char* name, const char* dateFormat, int* found, double* number,
                         int size, char* text) {
  if (found) *found = 0;
  if (!sheet || !name || !found || !number) return DbErrLog(kDbErrNullArg, "CdDrawingVariableGet");
  return InRoot("CdDrawingVariableGet", [&] {
    auto is = [&](const char* v) { return JkStrSameI(name, v) != 0; };
    std::string out;
    double num = 0.0;
    if (is("Sheet_scale")) {
      double scale = 1.0;
      if (CdActDrawingGetScale(sheet, &scale) != 0) return 1;
      ScaleText(scale, &out);
      num = scale;
    } else if (is("Sheet_sequence") || is("Sheet_amount")) {
      int pos = 1, amount = 0;
      // Both names need the same list, so one call serves them: the second of three drawings gives
      // 2 for the sequence and 3 for the amount.
      if (Sequence(sheet, &pos, &amount) != 0) return 1;
      const int v = is("Sheet_amount") ? amount : pos;
      out = Num(v);
      num = v;
    } else if (is("Sheet_size")) {
      JsObjHandle active{-1, nullptr, 0};
      char sz[kCdDrawingSizeNameBytes + 1] = {};
      if (CdDrawingActiveGet(sheet, &active) != 0 || CdObjVarGet(&active, kCdDwgVarSizeName, sz) != 0) return 1;
      out = sz;
    } else if (is("Sheet_projection")) {
      int method = 0;
      if (CdSheetProjectMethoGet(&method) != 0 || (method != 1 && method != 2)) return 1;
      out = method == 1 ? "[JkX]V" : "[JkX]W";
      num = method;
    } else if (is("Sheet_filepath")) {
      char dir[1024] = {};
      OmFileLocGet(dir, sizeof(dir));
      // Folder, file and sheet name in one text, such as "D:\work\part.ext - Sheet1".
      out = std::string(dir) + "\\" + OmActiveFile() + " - " + NameOf(sheet);
    } else if (is("Sheet_filename")) {
      out = WithoutExt(OmActiveFile());
    } else if (is("Sheet_sheetname")) {
      out = NameOf(sheet);
    } else if (is("Sheet_startdate")) {
      uint32_t stamp = 0;
      char date[256] = {};
      // A date that cannot be read is no failure here: the variable counts as found, with an empty
      // text.
      if (CdObjStartModGet(sheet->idx, &stamp) == 0)
        JkTimeToFmt(static_cast<int>(stamp), dateFormat ? dateFormat : "", date, sizeof(date));
      out = date;
    } else {
      return 0;
    }
    *found = 1;
    *number = num;
    Put(out, size, text);
    return 0;
  });
}
