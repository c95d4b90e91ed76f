// The style XML reader and writer on arbitrary text: what parses prints to a
// text that parses again and prints the same; written as a style file it
// reads back to that print and writes the same bytes again; a write that
// fails leaves the file that was there byte for byte, and no temporary file
// beside it. Every answer is 0 or one of the layer's statuses. Every style
// element of the dimension styles and every standard the text holds,
// wherever it stands, and every element of the annotation, table, view,
// symbol, point, line, text and hatch styles, goes through its element
// reader: what it reads,
// written in the full form and read again, reads the same from there on;
// stored in the working manager in each form it answers 0, 1 or -1 and
// leaves every used slot at its own id. The configuration below the root,
// read with ids, by name and merged, answers 0, 1 or -1, and what it
// leaves written by name reads and writes the same from the second round.
// The bytes as a sheet's style block, activated: the loader answers 0 or a
// status and leaves a working set whose used slots sit at their ids, with
// the active standard and the defaults in range.
#include <unistd.h>

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"
#include "style/CdAnnoSty.h"
#include "style/CdDftStd.h"
#include "style/CdDimSty.h"
#include "style/CdStyCfg.h"
#include "style/CdPlainSty.h"
#include "style/CdSymSty.h"
#include "style/CdTblSty.h"
#include "style/CdVuSty.h"
#include "style/CdStySheet.h"
#include "style/CdStyXml.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

namespace {

using Doc = rapidxml::xml_document<char>;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

std::string gFile;  // the style file each input is written to, in a folder of this process
int gSheet = -1;    // the sheet whose block holds each input

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "style_xml_fuzz: %s\ntext: \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

bool Known(int st) {
  return st == 0 || st == 1 || st == kCdStyXmlEmpty || st == kCdStyXmlNoFile || st == kCdStyXmlMalformed ||
         st == kCdStyXmlEncoding;
}

std::string FileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "(none)";
  std::string s;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// The document printed, "" for an empty document.
std::string Print(Doc& doc, const std::string& text) {
  int length = 0;
  char* block = nullptr;
  const int st = CdStyXmlToMem(doc, &length, &block);
  if (st == kCdStyXmlEmpty) return "";
  if (st != 0) Fail("a parsed document does not print: " + std::to_string(st), text);
  std::string s(block);
  JkMemFree(&block);
  return s;
}

// One record read from the element at the reader's cursor, written in the
// full form and read back twice: the second read and the third agree.
template <class R>
void ReadsStable(StyXmlReader& r, int (*read)(StyXmlReader&, R&, int, int*), int (*write)(const R&, StyXmlWriter&, int),
                 const std::string& text) {
  // Records are compared byte for byte: each is cleared (padding too)
  // before it is read into, and never copied.
  const auto again = [&](const R& from, R& rec) {
    Doc doc;
    {
      StyXmlWriter w(doc);
      write(from, w, 1);
    }
    StyXmlReader back(doc);
    if (!back.enterElement(doc.last_node()->name())) Fail("a written element cannot be entered", text);
    CdStyRecClear(rec);
    int n = 0;
    read(back, rec, 1, &n);
  };
  for (int full : {0, 1}) {
    static R first, second, third;
    CdStyRecClear(first);
    int n = 0;
    if (read(r, first, full, &n) != 0) Fail("an element reader failed", text);
    again(first, second);
    again(second, third);
    if (std::memcmp(&second, &third, sizeof second) != 0) Fail("a read element reads otherwise after a write", text);
  }
}

// Every used slot of a style type sits at its id.
template <class R, size_t N>
void AtTheirIds(const R (&array)[N], const std::string& text) {
  for (size_t i = 0; i < N; ++i)
    if (array[i].ID > 0 && static_cast<size_t>(array[i].ID) != i + 1) Fail("a style stored away from its id", text);
}

// Every used slot of every style type and of the standards at its id.
void SlotsAtIds(const std::string& text) {
  AtTheirIds(YgStyMgr.lnr, text);
  AtTheirIds(YgStyMgr.ang, text);
  AtTheirIds(YgStyMgr.diaRad, text);
  AtTheirIds(YgStyMgr.arcL, text);
  AtTheirIds(YgStyMgr.chmf, text);
  AtTheirIds(YgStyMgr.hlCall, text);
  AtTheirIds(YgStyMgr.ord, text);
  AtTheirIds(YgStyMgr.std, text);
  AtTheirIds(YgStyMgr.label, text);
  AtTheirIds(YgStyMgr.bln, text);
  AtTheirIds(YgStyMgr.dtmF, text);
  AtTheirIds(YgStyMgr.dtmT, text);
  AtTheirIds(YgStyMgr.fcs, text);
  AtTheirIds(YgStyMgr.clcm, text);
  AtTheirIds(YgStyMgr.tblUsr, text);
  AtTheirIds(YgStyMgr.tblBom, text);
  AtTheirIds(YgStyMgr.tblHole, text);
  AtTheirIds(YgStyMgr.tblEdm, text);
  AtTheirIds(YgStyMgr.tblWdSeg, text);
  AtTheirIds(YgStyMgr.tblWeld, text);
  AtTheirIds(YgStyMgr.basVu, text);
  AtTheirIds(YgStyMgr.prjVu, text);
  AtTheirIds(YgStyMgr.auxVu, text);
  AtTheirIds(YgStyMgr.secVu, text);
  AtTheirIds(YgStyMgr.detVu, text);
  AtTheirIds(YgStyMgr.brkVu, text);
  AtTheirIds(YgStyMgr.weld, text);
  AtTheirIds(YgStyMgr.catpl, text);
  AtTheirIds(YgStyMgr.endTt, text);
  AtTheirIds(YgStyMgr.surF, text);
  AtTheirIds(YgStyMgr.intSec, text);
  AtTheirIds(YgStyMgr.text, text);
  AtTheirIds(YgStyMgr.hat, text);
  AtTheirIds(YgStyMgr.point, text);
  AtTheirIds(YgStyMgr.line, text);
}

// The element at the reader's cursor stored as its type in each form.
void StoresSoundly(StyXmlReader& r, const std::string& name, const std::string& text) {
  CdStyNameMap names, textNames{{"Notes", 3}};
  CdStdNameMaps stdNames;
  for (int form = 0; form < 3; ++form) {
    int counter = form == 2 ? 1 : 0;
    int answer = 0;
    const int full = form == 1;
    int st = 0;
    if (name == "Linear_Style") st = CdLnrStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Angle_Style") st = CdAngStyInp(r, full, counter, names, textNames, &answer);
    if (name == "DiaRad_Style") st = CdDiaRadStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Arc_Len_Style") st = CdArcStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Chamfer_Style") st = CdChmfStyInp(r, full, counter, names, textNames, &answer);
    if (name == "HoleCall_Style") st = CdHLCallStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Ordinate_Style") st = CdOrdStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Leader_Style") st = CdLabelStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Balloon_Style") st = CdBlnStyInp(r, full, counter, names, textNames, &answer);
    if (name == "DatumF_Style") st = CdDtmFStyInp(r, full, counter, names, textNames, &answer);
    if (name == "DatumT_Style") st = CdDtmTStyInp(r, full, counter, names, textNames, &answer);
    if (name == "FCS_Style") st = CdFCSStyInp(r, full, counter, names, textNames, &answer);
    if (name == "CL_CM_Style") st = CdCLCMStyInp(r, full, counter, names, &answer);
    if (name == "IntSec_Style") st = CdIntSecStyInp(r, full, counter, names, &answer);
    if (name == "User_Table_Style") st = CdTblUsrStyInp(r, full, counter, names, textNames, &answer);
    if (name == "BOM_Table_Style") st = CdTblBomStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Hole_Table_Style") st = CdTblHoleStyInp(r, full, counter, names, textNames, &answer);
    if (name == "EDM_Table_Style") st = CdTblEdmStyInp(r, full, counter, names, textNames, &answer);
    if (name == "WeldBOM_Table_Style") st = CdTblWdSegStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Weld_Table_Style") st = CdTblWeldStyInp(r, full, counter, names, textNames, &answer);
    if (name == "BaseView_Style") st = CdBasVuStyInp(r, full, counter, names, textNames, &answer);
    if (name == "ProjectionView_Style") st = CdPrjVuStyInp(r, full, counter, names, textNames, &answer);
    if (name == "AuxiliaryView_Style") st = CdAuxVuStyInp(r, full, counter, names, textNames, &answer);
    if (name == "SectionView_Style") st = CdSecVuStyInp(r, full, counter, names, textNames, &answer);
    if (name == "DetailView_Style") st = CdDetVuStyInp(r, full, counter, names, textNames, &answer);
    if (name == "BreakView_Style") st = CdBrkVuStyInp(r, full, counter, names, &answer);
    if (name == "Weld_Style") st = CdWeldStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Catpl_Style") st = CdCatplStyInp(r, full, counter, names, &answer);
    if (name == "EndTt_Style") st = CdEndTtStyInp(r, full, counter, names, &answer);
    if (name == "SurF_Style") st = CdSurFStyInp(r, full, counter, names, textNames, &answer);
    if (name == "Text_Style") st = CdTextStyInp(r, full, counter, names, &answer);
    if (name == "Hat_Style") st = CdHatStyInp(r, full, counter, names, &answer);
    if (name == "Point_Style") st = CdPointStyInp(r, full, counter, &answer);
    if (name == "Line_Style") st = CdLineStyInp(r, full, counter, &answer);
    if (name == kStdElem) st = CdStandardInp(r, full, counter, stdNames, &answer);
    if (st != 0 && st != 1 && st != -1) Fail("an unknown store status " + std::to_string(st), text);
  }
  SlotsAtIds(text);
}

// Every element below the reader's cursor, depth first.
// (The first 64 children of each element: reaching a child steps over the
// siblings of its name before it.)
void ReadElements(StyXmlReader& r, const rapidxml::xml_node<char>* node, const std::string& text) {
  int children = 0;
  for (const rapidxml::xml_node<char>* c = node->first_node(); c && children < 64; c = c->next_sibling()) {
    if (c->type() != rapidxml::node_element) continue;
    ++children;
    const std::string name(c->name(), c->name_size());
    // The reader's cursor onto this child: enter the first of its name, then
    // step to the same one.
    if (!r.enterElement(name.c_str())) Fail("a child element cannot be entered", text);
    for (const rapidxml::xml_node<char>* s = node->first_node(name.c_str()); s != c; s = s->next_sibling(name.c_str()))
      if (!r.nextSibling(name.c_str())) Fail("a sibling cannot be reached", text);
    if (name == "Linear_Style") ReadsStable<YsDimLnrSty>(r, CdLnrStyElemRead, CdLnrStyWrite, text);
    if (name == "Angle_Style") ReadsStable<YsDimAngSty>(r, CdAngStyElemRead, CdAngStyWrite, text);
    if (name == "DiaRad_Style") ReadsStable<YsDimDiaRadSty>(r, CdDiaRadStyElemRead, CdDiaRadStyWrite, text);
    if (name == "Arc_Len_Style") ReadsStable<YsDimArcLSty>(r, CdArcStyElemRead, CdArcStyWrite, text);
    if (name == "Chamfer_Style") ReadsStable<YsDimChmfSty>(r, CdChmfStyElemRead, CdChmfStyWrite, text);
    if (name == "HoleCall_Style") ReadsStable<YsDimHLCallSty>(r, CdHLCallStyElemRead, CdHLCallStyWrite, text);
    if (name == "Ordinate_Style") ReadsStable<YsDimOrdSty>(r, CdOrdStyElemRead, CdOrdStyWrite, text);
    if (name == "Leader_Style") ReadsStable<YsLabelSty>(r, CdLabelStyElemRead, CdLabelStyWrite, text);
    if (name == "Balloon_Style") ReadsStable<YsBlnSty>(r, CdBlnStyElemRead, CdBlnStyWrite, text);
    if (name == "DatumF_Style") ReadsStable<YsDtmFSty>(r, CdDtmFStyElemRead, CdDtmFStyWrite, text);
    if (name == "DatumT_Style") ReadsStable<YsDtmTSty>(r, CdDtmTStyElemRead, CdDtmTStyWrite, text);
    if (name == "FCS_Style") ReadsStable<YsFCSSty>(r, CdFCSStyElemRead, CdFCSStyWrite, text);
    if (name == "CL_CM_Style") ReadsStable<YsCLCMSty>(r, CdCLCMStyElemRead, CdCLCMStyWrite, text);
    if (name == "IntSec_Style") ReadsStable<YsIntSecSty>(r, CdIntSecStyElemRead, CdIntSecStyWrite, text);
    if (name == "User_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblUsrStyElemRead, CdTblUsrStyWrite, text);
    if (name == "BOM_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblBomStyElemRead, CdTblBomStyWrite, text);
    if (name == "Hole_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblHoleStyElemRead, CdTblHoleStyWrite, text);
    if (name == "EDM_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblEdmStyElemRead, CdTblEdmStyWrite, text);
    if (name == "WeldBOM_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblWdSegStyElemRead, CdTblWdSegStyWrite, text);
    if (name == "Weld_Table_Style") ReadsStable<YsTblUsrSty>(r, CdTblWeldStyElemRead, CdTblWeldStyWrite, text);
    if (name == "BaseView_Style") ReadsStable<YsViewBasSty>(r, CdBasVuStyElemRead, CdBasVuStyWrite, text);
    if (name == "ProjectionView_Style") ReadsStable<YsViewBasSty>(r, CdPrjVuStyElemRead, CdPrjVuStyWrite, text);
    if (name == "AuxiliaryView_Style") ReadsStable<YsViewAuxSty>(r, CdAuxVuStyElemRead, CdAuxVuStyWrite, text);
    if (name == "SectionView_Style") ReadsStable<YsViewSecSty>(r, CdSecVuStyElemRead, CdSecVuStyWrite, text);
    if (name == "DetailView_Style") ReadsStable<YsViewDetSty>(r, CdDetVuStyElemRead, CdDetVuStyWrite, text);
    if (name == "BreakView_Style") ReadsStable<YsViewBrkSty>(r, CdBrkVuStyElemRead, CdBrkVuStyWrite, text);
    if (name == "Weld_Style") ReadsStable<YsWeldSty>(r, CdWeldStyElemRead, CdWeldStyWrite, text);
    if (name == "Catpl_Style") ReadsStable<YsCatplSty>(r, CdCatplStyElemRead, CdCatplStyWrite, text);
    if (name == "EndTt_Style") ReadsStable<YsEndTtSty>(r, CdEndTtStyElemRead, CdEndTtStyWrite, text);
    if (name == "SurF_Style") ReadsStable<YsSurFSty>(r, CdSurFStyElemRead, CdSurFStyWrite, text);
    if (name == "Text_Style") ReadsStable<YsTextSty>(r, CdTextStyElemRead, CdTextStyWrite, text);
    if (name == "Hat_Style") ReadsStable<YsHatSty>(r, CdHatStyElemRead, CdHatStyWrite, text);
    if (name == "Point_Style") ReadsStable<YsPointSty>(r, CdPointStyElemRead, CdPointStyWrite, text);
    if (name == "Line_Style") ReadsStable<YsPointSty>(r, CdLineStyElemRead, CdLineStyWrite, text);
    StoresSoundly(r, name, text);
    ReadElements(r, c, text);
    r.leaveElement();
  }
}

void ClearStyles() {
  char* const mgr = reinterpret_cast<char*>(&YgStyMgr);
  const auto clear = [](void* from, const void* to) {
    std::memset(from, 0, static_cast<const char*>(to) - static_cast<char*>(from));
  };
  // The standards and every style type.
  clear(&YgStyMgr.std, mgr + sizeof YgStyMgr);
}

// YgStyMgr as a configuration in the short form, printed.
std::string CfgPrint(const std::string& text) {
  Doc doc;
  {
    StyXmlWriter w(doc);
    w.beginElement("Root");
    CdStyCfgWrite(w, kStyCfgAll, 0);
    w.endElement();
  }
  return Print(doc, text);
}

// Reads the configuration below the root element of doc into a cleared
// working set; its answer must be 0, 1 or -1.
int CfgRead(Doc& doc, int form, int merge, const std::string& text) {
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  rapidxml::xml_node<char>* root = doc.first_node();
  if (!root) return 0;
  StyXmlReader r(doc);
  if (!r.enterElement(root->name())) return 0;
  int answer = 2;  // replace: the question is never asked
  const int st = CdStyCfgRead(r, form, merge, &answer);
  if (st != 0 && st != 1 && st != -1) Fail("a configuration read answers " + std::to_string(st), text);
  return st;
}

// The configuration below the root, read with ids, by name and merged:
// what each leaves, written by name, read again by name and written again,
// gives the same text from there on.
void CfgStable(Doc& doc, const std::string& text) {
  const int forms[3][2] = {{1, 0}, {0, 0}, {0, 1}};
  for (const auto& f : forms) {
    CfgRead(doc, f[0], f[1], text);
    const std::string first = CfgPrint(text);
    Doc d1;
    if (CdStyXmlFromMem(d1, first.c_str()) != 0) Fail("a written configuration does not parse", text);
    if (CfgRead(d1, 0, 0, text) != 0) Fail("a written configuration does not read", text);
    const std::string second = CfgPrint(text);
    Doc d2;
    if (CdStyXmlFromMem(d2, second.c_str()) != 0 || CfgRead(d2, 0, 0, text) != 0)
      Fail("a configuration read again does not read", text);
    if (CfgPrint(text) != second) Fail("a configuration read again writes otherwise", text);
  }
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
}

// Every used slot of the working set at its id, the active standard and the
// defaults in range.
void WorkingSetSound(const std::string& text) {
  SlotsAtIds(text);
  if (YgStyMgr.activeStd < 0 || YgStyMgr.activeStd > kStyStdMax) Fail("an active standard out of range", text);
  for (const int32_t d : YgStyMgr.defStyle)
    if (d < 0 || d > kStyRecMax) Fail("a default style out of range", text);
}

// The bytes as the sheet's style block, activated; the block is deleted
// again.
void SheetLoad(const uint8_t* data, size_t size, const std::string& text) {
  if (size < 1) return;
  int block = -1;
  if (OmUcharCreate2(static_cast<int>(size), data, &block) != 0) Fail("no byte array", text);
  if (CdObjVarSetIdx(gSheet, kStySheetVarBlock, &block) != 0) Fail("the block cannot be named", text);
  JsObjHandle sheet{gSheet, nullptr, 0};
  const int st = CdStyLoadFromSheet(&sheet);
  if (st < 0) Fail("the sheet load answers " + std::to_string(st), text);
  WorkingSetSound(text);
  int32_t named = 0;
  if (CdObjVarGet(&sheet, kStySheetVarBlock, &named) != 0) Fail("the block variable cannot be read", text);
  if (named >= 1) OmDocObjDelIdx(JgOm, JgOm->activeBin, named);
  if (named != block) OmDocObjDelIdx(JgOm, JgOm->activeBin, block);
  const int none = 0;
  CdObjVarSetIdx(gSheet, kStySheetVarBlock, &none);
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  // A folder in memory where there is one: the writes are forced to the
  // disk, which a disk would make slow.
  char shm[] = "/dev/shm/style-xml-fuzz-XXXXXX";
  char tmp[] = "/tmp/style-xml-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(shm);
  if (!dir) dir = ::mkdtemp(tmp);
  if (!dir) Fail("no folder for the style file", "");
  gFile = std::string(dir) + "/styles.xml";
  JkErrDisable();  // refusals are expected; the log would only grow
  // A document with the sheet classes, and one sheet (a cleared record of
  // the current revision) whose block each input becomes.
  if (OmInit() != 0) Fail("the object manager does not start", "");
  JsObjDoc* doc = nullptr;
  if (OmDocNew(nullptr, &doc) != 0) Fail("no document", "");
  JgOm = doc;
  doc->bins[4] = doc->activeBin;
  CdClass90Setup();
  static JsSheet record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  JsOmAddHead head = TestAddHead(&record, sizeof record, OmClassWord(90, kCdSheetRevision));
  if (OmDocObjAdd(doc, doc->activeBin, &head, &gSheet) != 0) Fail("no sheet", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const long live = JkMemTestLiveBlocks();
  {
    Doc doc;
    const int st = CdStyXmlFromMem(doc, text.c_str());
    if (!Known(st)) Fail("an unknown status " + std::to_string(st), text);
    const std::string before = FileBytes(gFile);
    const int wrote = CdStyXmlFileWrite(gFile.c_str(), doc);
    if (!Known(wrote)) Fail("an unknown write status " + std::to_string(wrote), text);
    if (wrote != 0 && FileBytes(gFile) != before) Fail("a failed write changed the file", text);
    if (FileBytes(gFile + ".tmp" + std::to_string(::getpid())) != "(none)") Fail("a temporary file was left", text);
    if (st == 0) {
      StyXmlReader r(doc);
      ReadElements(r, &doc, text);
      ClearStyles();
      CfgStable(doc, text);
      // The read joins the texts around a node it skips, as a read of the
      // print would: the first print parsed again prints the same.
      const std::string printed = Print(doc, text);
      Doc again;
      if (CdStyXmlFromMem(again, printed.c_str()) != 0) Fail("a print does not parse: \"" + printed + "\"", text);
      const std::string reprinted = Print(again, text);
      if (reprinted != printed)
        Fail("a print parsed again prints otherwise: \"" + printed + "\" then \"" + reprinted + "\"", text);
      if (wrote == 0) {
        // The file read back prints the same and writes the same bytes.
        const std::string written = FileBytes(gFile);
        Doc back;
        const int rd = CdStyXmlFileRead(gFile.c_str(), back);
        if (rd != 0) Fail("a written file does not read: " + std::to_string(rd), text);
        if (Print(back, text) != printed) Fail("a written file reads back otherwise", text);
        if (CdStyXmlFileWrite(gFile.c_str(), back) != 0) Fail("a file read back does not write", text);
        if (FileBytes(gFile) != written) Fail("a file read back writes other bytes", text);
      }
    }
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left behind", text);
  // The bytes as they are (unterminated ones are refused), and the text
  // with its terminator.
  SheetLoad(data, size, text);
  if (size > 0 && data[size - 1] != 0) SheetLoad(reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1, text);
  JkErrTestClear();
  return 0;
}
