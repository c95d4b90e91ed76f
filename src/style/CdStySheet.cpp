// The sheet style block: the working styles saved into a drawing sheet as
// an XML byte array and loaded back when the sheet becomes active.
#include "style/CdStySheet.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstring>

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "feature/CdVar.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "settings/CdGuiState.h"
#include "style/CdStyActStd.h"
#include "style/CdStyCfg.h"
#include "style/CdStyLoad.h"
#include "style/CdStyLocal.h"
#include "style/CdStyMgr.h"
#include "style/CdStyXml.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

namespace {
constexpr int kSheetClass = 90;      // drawing sheets
constexpr int kFnSheetStyles = 102;  // int(): the host's call after a sheet style block operation
constexpr int kLevelError = 5;       // log level of a failure
constexpr int kLevelWarning = 3;     // log level of a warning
constexpr const char* kSaveFailed = "Save styles to sheet failed[posId=%d]!";
constexpr const char* kLoadFailed = "Load styles from sheet failed[posId=%d]!";
constexpr const char* kLoadKept = "Load styles from sheet failed[posId=%d], use the original one!";

// The "Default_Style" keys with their style types, in the order written.
struct DefaultKey {
  const char* name;
  int type;
};
// Each entry's type also gives its place in defStyle: the style codes start at 2 because 1 stands
// for the standards, so type 2 uses element 0 and type 35 element 33. Print and ReadBlock both
// walk this table, so a key renamed here would no longer match the blocks already saved.
constexpr DefaultKey kDefaults[] = {
    {"Label", kStyLabel},    {"Balloon", kStyBln},       {"DatumF", kStyDtmF},     {"DatumT", kStyDtmT},
    {"FCS", kStyFCS},        {"CenterMark", kStyCLCM},   {"Linear", kStyLnr},      {"Angle", kStyAng},
    {"Dia_Rad", kStyDiaRad}, {"ArcLen", kStyArcL},       {"Chamfer", kStyChmf},    {"HoleCall", kStyHLCall},
    {"Ordinate", kStyOrd},   {"UsrTbl", kStyTblUsr},     {"BOMTbl", kStyTblBom},   {"HoleTbl", kStyTblHole},
    {"EDMTbl", kStyTblEdm},  {"WdSegTbl", kStyTblWdSeg}, {"WeldTbl", kStyTblWeld}, {"BaseView", kStyBasVu},
    {"PrjView", kStyPrjVu},  {"AuxView", kStyAuxVu},     {"SecView", kStySecVu},   {"DetView", kStyDetVu},
    {"BrkView", kStyBrkVu},  {"Point", kStyPoint},       {"Line", kStyLine},       {"Text", kStyText},
    {"Hatch", kStyHat},      {"Weld", kStyWeld},         {"Catpl", kStyCatpl},     {"EndTt", kStyEndTt},
    {"SurF", kStySurF},      {"IntSec", kStyIntSec}};
static_assert(sizeof kDefaults / sizeof kDefaults[0] == 34, "one key per style type");

// The format must hold one int conversion, which takes position; a text beyond 95 characters is
// cut. When EsEnter refuses, the message is dropped and the caller goes on.
void Log(int level, const char* format, int position) {
  char text[96];
  std::snprintf(text, sizeof text, format, position);
  if (EsEnter(kEsGeneral, 0) != 0) return;
  EsLogGeneral(EsGeneralGetName(EsGeneralGetLabel(level, text, "")));
  EsLeave();
}

void CallHost() {
  // Without a registered function nothing is called, and the function's result is ignored, so the
  // host cannot change the status answered.
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kFnSheetStyles))) ApBaseCast<int()>(f)();
}

const char* TargetName() { return JgTargObj ? JgTargObj->fileName : ""; }

int SaveFailed(int position, int status) {
  Log(kLevelError, kSaveFailed, position);
  CallHost();
  return status;
}

// The printed block, freed on every path.
struct Block {
  char* text = nullptr;
  ~Block() { JkMemFree(&text); }
};

int Print(int* size, Block* block) {
  rapidxml::xml_document<char> doc;
  StyXmlWriter w(doc);
  w.beginElement(kStyFileRoot);
  w.setInt("app_version", JgFtrVersion);
  // The version is taken from YgDefStdSty, while the active standard and the defaults come from
  // YgStyMgr.
  w.setInt("version", YgDefStdSty.version);
  w.setInt("active", YgStyMgr.activeStd);
  CdStyCfgWrite(w, kStyCfgUsed, 1);
  w.beginElement(kStySheetDefaults);
  for (const DefaultKey& k : kDefaults) w.setInt(k.name, YgStyMgr.defStyle[k.type - 2]);
  w.endElement();
  w.endElement();
  // The size counts the terminating zero that CdStyXmlToMem puts at the end; Parse refuses a block
  // that lacks it.
  return CdStyXmlToMem(doc, size, &block->text);
}

}  // namespace

int CdStySaveToSheet(JsObjHandle* sheet, int force) {
  // Reset before any check, so a skipped or failed save leaves no sheet remembered and a later
  // load cannot take the styles in memory for that sheet's.
  YgStyLastSaveSheet = -1;
  try {
    // With force 0, undoOn 0 and JgCdGuiFileNew 0 the answer is 0 although nothing was written;
    // either value being nonzero lets the save go on to the next check.
    if (!force && ((JgOm == nullptr || JgOm->undoOn == 0) && JgCdGuiFileNew == 0)) return 0;
    if (!force && CdFtrGlobalGet() != 0) return 0;
    if (!sheet) return SaveFailed(1, DbErrLog(kDbErrNullArg, "CdStySaveToSheet"));
    if (const int st = OmBinObjClassErr(nullptr, sheet, kSheetClass); st != 0) return SaveFailed(1, st);
    int size = 0;
    Block block;
    if (Print(&size, &block) != 0) return SaveFailed(2, 1);
    if (size < 1) return SaveFailed(3, 1);
    int32_t old = 0;  // the block the sheet names now; setting the variable deletes it
    // This failure is logged and the host called, yet the status is 0, so a caller cannot tell it
    // from a finished save by the result alone.
    if (CdObjVarGet(sheet, kStySheetVarBlock, &old) != 0) return SaveFailed(6, 0);
    int made = -1;
    if (const int st = OmUcharCreate2(size, reinterpret_cast<const unsigned char*>(block.text), &made); st != 0)
      return SaveFailed(4, st);
    const int32_t value = made;
    if (const int st = CdObjVarSet(sheet, kStySheetVarBlock, &value); st != 0) {
      // No sheet names the new array when the set fails, so it is deleted here instead of staying
      // behind unreferenced.
      OmDocObjDelIdx(nullptr, nullptr, made);
      return SaveFailed(5, st);
    }
    YgStyLastSaveSheet = sheet->idx;
    std::snprintf(YgStyLastSaveTarg, sizeof YgStyLastSaveTarg, "%s", TargetName());
    return 0;
  } catch (...) {
    // An exception from any step is reported as position 2, not just one from the print.
    return SaveFailed(2, DbErrCaught("CdStySaveToSheet"));
  }
}

namespace {
// YgStyMgr set aside while a block is read, freed on every path.
struct Backup {
  YsStdStyMgr* mgr = nullptr;
  ~Backup() { JkMemFree(&mgr); }
};

// Parses the block named by index into doc; false when it is no
// zero-terminated byte array or not XML with the root element.
bool Parse(int index, rapidxml::xml_document<char>& doc) {
  // Only the index is known at first; OmUpdHandleErr has to fill in h.obj before the tests after
  // it may look at the object, so their order matters.
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandleErr(&h) != 0 || !h.obj || h.obj->classId != kOmClassUchar || h.obj->size < 1 || !h.obj->record)
    return false;
  const char* text = static_cast<const char*>(h.obj->record);
  // The text is read up to its first zero, so a zero in the last byte keeps that read inside the
  // array. CdStyXmlFromMem parses a copy, which leaves the object's record unchanged.
  if (text[h.obj->size - 1] != '\0') return false;
  return CdStyXmlFromMem(doc, text) == 0 && doc.first_node(kStyFileRoot) != nullptr;
}

// With max 128, 128 stays 128 while 129, 0 and -3 all become 0, the value for no choice.
int InRange(int v, int max) { return v >= 1 && v <= max ? v : 0; }

// Reads the parsed block into the cleared YgStyMgr.
void ReadBlock(rapidxml::xml_document<char>& doc) {
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  StyXmlReader r(doc);
  r.enterElement(kStyFileRoot);
  r.getInt("app_version", &YgStyMgr.appVersion);
  r.getInt("version", &YgStyMgr.version);
  r.getInt("active", &YgStyMgr.activeStd);
  YgStyMgr.activeStd = InRange(YgStyMgr.activeStd, kStyStdMax);
  // The failure is only logged, so whatever was read up to then stays and the defaults are still
  // read.
  if (CdStyCfgRead(r, 1, 0, nullptr) != 0) Log(kLevelWarning, kLoadFailed, 3);
  if (r.enterElement(kStySheetDefaults)) {
    for (const DefaultKey& k : kDefaults) {
      // A reference into YgStyMgr, so the value is read and limited in place.
      int& v = YgStyMgr.defStyle[k.type - 2];
      r.getInt(k.name, &v);
      v = InRange(v, kStyRecMax);
    }
    r.leaveElement();
  }
  r.leaveElement();
}

// The sheet's styles from the defaults; the position goes up by one before
// each of the last two steps.
int Defaults(JsObjHandle* sheet, int* position) {
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  CdStyDefStdActSet(2);
  CdStyLocalFromAttrs(kStyLocalAll);
  ++*position;
  if (const int st = CdStyLoadSetDefault(); st != 0) return st;
  ++*position;
  // Saved without force, so the conditions of CdStySaveToSheet apply: the defaults may stay in
  // memory only, with 0 answered.
  return CdStySaveToSheet(sheet, 0);
}

int Load(JsObjHandle* sheet, int* position) {
  *position = 1;
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdStyLoadFromSheet");
  if (const int st = OmBinObjClassErr(nullptr, sheet, kSheetClass); st != 0) return st;
  *position = 2;
  int32_t index = 0;
  // A variable that cannot be read is treated like a sheet without a block.
  if (CdObjVarGet(sheet, kStySheetVarBlock, &index) != 0 || index < 1) return Defaults(sheet, position);
  *position = 3;
  Backup kept;
  // Allocated before YgStyMgr is touched, so running out of memory leaves the styles as they were.
  if (JkMemAlloc(sizeof(YsStdStyMgr), &kept.mgr) != 0) return 1;
  std::memcpy(static_cast<void*>(kept.mgr), &YgStyMgr, sizeof YgStyMgr);
  // The earlier value is kept and put back, rather than 0, so a caller that had already set the
  // flag finds it unchanged.
  const uint8_t flag = YgStyLoadInLocalFlg;
  YgStyLoadInLocalFlg = 1;
  rapidxml::xml_document<char> doc;
  if (Parse(index, doc)) {
    ReadBlock(doc);
    // This must follow ReadBlock, whose clearing of YgStyMgr would wipe out anything added
    // earlier.
    if (CdStyAddLocalStyles() != 0) Log(kLevelWarning, kLoadFailed, 3);
    *position = 4;
    const int st = CdStyLoadSetDefault();
    YgStyLoadInLocalFlg = flag;
    return st;
  }
  YgStyLoadInLocalFlg = flag;
  // The file name is compared as well because an index alone could also match a sheet of another
  // target.
  if (sheet->idx == YgStyLastSaveSheet && std::strcmp(TargetName(), YgStyLastSaveTarg) == 0) {
    Log(kLevelWarning, kLoadKept, 3);
    std::memcpy(static_cast<void*>(&YgStyMgr), kept.mgr, sizeof YgStyMgr);
    *position = 4;
    return CdStySaveToSheet(sheet, 0);
  }
  return Defaults(sheet, position);
}
}  // namespace

int CdStyLoadFromSheet(JsObjHandle* sheet) {
  // Load moves this on through the pointer, so the step reached is still known after an exception.
  int position = 1;
  int st = 1;
  try {
    st = Load(sheet, &position);
  } catch (...) {
    st = DbErrCaught("CdStyLoadFromSheet");
  }
  // When the save inside Load fails, SaveFailed has already logged and called the host; a nonzero
  // status from it is logged again here under the load's own position.
  if (st != 0) Log(kLevelError, kLoadFailed, position);
  CallHost();
  return st;
}
