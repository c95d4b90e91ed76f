#pragma once
// The part object (class 89): the root of a part model and, as a part
// state, the geometry of one configuration. Its stored record, the class
// registration, the reader and writer, the field search of stored parts,
// the upgrade of older revisions and the creation of a new part.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "access/CdIo.h"
#include "om/OmClass.h"
#include "om/OmTypes.h"

constexpr int kCdPartRevision = 19;   // the record revision this build writes
constexpr int kCdPartSize = 2400;     // bytes of a record at that revision
constexpr int kCdPartDataLevel = 28;  // the data level of a new part
constexpr int kCdPartCounters = 300;  // automatic-name counters, one per object kind

// The part record. Object indices are indices in the part's bin, below 1
// none; "state" marks the fields a part state holds for its configuration
// (a part without states holds them itself).
struct JsCdPart {
  JsOmName name;               // the part name (a name-table entry)
  JsOmName nameAlt;            // second name; mirrored in standard attribute item 13
  char nameText[32];           // text kept beside the names, exchanged with the application
  JsOmName nameThird;          // third name
  JsUid uid;                   // unique id; words 0 and 2 are numbered by the unique-id message
  int32_t idxExpViews;         // group of explode views
  int32_t idx144;              // an object index
  int32_t idxActiveState;      // the active part state, -1 none
  int32_t stateId;             // in a state: its configuration state id (0 the default state)
  int32_t idxOwnerPart;        // in a state: the part that owns it; below 1 in a part
  double box[6];               // state: x min, x max, y min, y max, z min, z max; invalid while x min > x max
  double refPoint[3];          // view reference point
  double refAxis[6];           // view reference axes
  double tolPoint;             // point tolerance (stored times 1000)
  double dftValues[2][6];      // two sets of six drafting defaults
  int32_t timeMark1;           // time stamp of mark 1
  int32_t timeModified;        // time of the last modification
  int32_t timeMark2;           // time stamp of mark 2
  int32_t nChanges;            // modification counter
  int32_t idxRefs;             // reference group
  int32_t idxGeom;             // geometry group
  int32_t idxNetLink;          // transient network link object; below 1 in a stored document
  int32_t idxAnno;             // annotation group
  int32_t idxHist;             // history (feature) group
  int32_t idxHistDims;         // state: history dimension group
  int32_t idxHistObjs;         // state: history object group
  int32_t idxBrep;             // state: the boundary-representation object
  int32_t idxLayers;           // layer group
  int32_t idxNotes;            // notes object (search key "idx_notes")
  int32_t idxLights;           // light group
  int32_t idxNullObj;          // the empty object made with the part
  int32_t idxReplay;           // replay group
  int32_t nameCounters0[120];  // next automatic-name number of kinds 0 to 119
  int32_t rsv932;              // stored, not interpreted
  int32_t idxViews;            // view group
  int32_t idxDmatGrp;          // group of the three display materials (kinds 0, 1, 2)
  int32_t idxAsmReps;          // assembly representation group
  int32_t idxAttrib;           // the part attribute object, class 301 (search key "idx_attrib")
  int32_t attrLevel;           // 1
  int32_t idx956;              // an object index
  int32_t timeCreated;         // creation time; mirrored in standard attribute item 11
  int32_t version;             // the program's feature version when the part was made
  int32_t idxMtat;             // material attribute object
  int32_t idxCgat;             // rendering attribute object
  int32_t idxHandles;          // handles text id
  int32_t idxAssy;             // assembly component group
  int32_t idxHoles;            // state: hole group
  int32_t idx988;              // an object index
  int32_t idxPat;              // point attribute object (class 149)
  int32_t idx996;              // an object index
  JsSurfAt surfAttr;           // surface attribute of the part
  uint8_t dispFlags[3];        // display flags
  int8_t dispLevel;            // display visibility byte
  uint8_t surfByte;            // byte kept with the surface attribute
  uint8_t flag1054;            // 1 for a new part
  uint8_t isCurrent;           // the part is the current part
  uint8_t activeLayer;         // the application's active layer while the part is not current
  char activeLayerName[32];    // its name
  uint8_t notStored1089;       // not stored
  uint8_t unitLinear;          // linear unit
  uint8_t isExplicit;          // the part holds explicit (non-history) geometry
  uint8_t setting17;           // one-byte setting (code 17)
  uint8_t rsv1093[2];          // stored, not interpreted
  uint8_t replaySrcRefs;       // the replay source is idxRefs instead of idxHist
  uint8_t settingM88;          // byte of the part's message 88
  uint8_t setting45;           // one-byte setting (code 45)
  uint8_t asmMode;             // assembly mode
  uint8_t modBits;             // bit 0 (code 47), bit 1 (code 343)
  uint8_t lblMethod;           // topological-label method of the part
  uint8_t byte1101;            // cleared by the revision-1 upgrade
  uint8_t setting1102;         // 1
  uint8_t dftBytes[4];         // two bytes for each drafting-default set
  uint8_t setting87;           // one-byte setting (code 87)
  uint8_t dataLevel;           // data level; the stored box is trusted from level 7
  uint8_t autoMerge;           // automatic merging of new geometry
  uint8_t compGrpMode;         // components are held in idxAssy and idxAssy2
  uint8_t flagItem14;          // yes/no flag mirrored in standard attribute item 14
  uint8_t flagItem15;          // the same for item 15
  uint8_t setting186;          // the class-name message reports the alternative name
  uint8_t setting179;          // one-byte setting (code 179)
  uint8_t notRoot;             // not a root part ("is_root" answers only when 0); 2 has a linked object
  uint8_t animOverride;        // the current animation of this part answers for it
  uint8_t setting61;           // one-byte setting (code 61)
  uint8_t setting54;           // one-byte setting (code 54)
  uint8_t flagItem16;          // yes/no flag mirrored in standard attribute item 16
  int32_t idxHistFtrs;         // state: history feature group
  int32_t rsv1124;             // stored, not interpreted
  int32_t idxCfgs;             // configuration group
  int32_t idxAnims;            // animation group
  int32_t idx1136;             // an object index
  int32_t setting275;          // integer setting (code 275)
  uint8_t byte1144;            // stored, not interpreted
  uint8_t flagItem17;          // yes/no flag mirrored in standard attribute item 17
  uint8_t newRevEng;           // new reverse-engineering mode (code 268)
  uint8_t setting264;          // one-byte setting (code 264)
  uint8_t hasFrozenBar;        // a frozen bar is set in the history
  uint8_t setting307;          // one-byte setting (code 307)
  uint8_t setting344;          // one-byte setting (code 344)
  uint8_t regenOn;             // regeneration is switched on
  int32_t setting340;          // integer setting (code 340)
  int32_t idx1156;             // linked object of a part whose notRoot is 2
  int32_t idxAuxFtrs;          // auxiliary feature group
  uint8_t bytes1164[4];        // the fourth is setting 334
  double value1168;            // stored double
  int32_t nameCounters1[80];   // next automatic-name number of kinds 120 to 199
  JsIoRec288 dispBg;           // display background: bytes 0-17, 6 not stored, a double, the image file
  char longText[96];           // text mirrored in standard attribute item 7
  int32_t idx1880;             // an object index
  int32_t idx1884;             // an object index
  int32_t setting284;          // an object index, also setting 284
  int32_t setting332;          // an object index (code 332)
  int32_t idxEqns;             // equation group
  int32_t idxAsmFtrs;          // assembly feature group
  int32_t idxStates;           // group of the part's states
  int32_t nextStateId;         // id of the next part state; 0 until the default state exists
  int32_t idxDefaultState;     // the default part state
  int32_t idxCfg;              // in a state its configuration; in a part its default configuration
  int32_t nameCounters2[100];  // next automatic-name number of kinds 200 to 299
  uint8_t setting349;          // one-byte setting (code 349)
  uint8_t unitMass;            // mass unit
  uint8_t byte2322;            // stored, not interpreted
  uint8_t setting382;          // one-byte setting (code 382)
  int32_t idxPmiMgr;           // product-manufacturing-information manager
  int32_t idxExplicitBrep;     // state: explicit boundary representation
  int32_t idxAssy2;            // state: second component group
  int32_t idx2336;             // state: an object index
  int32_t idxVisu;             // state: visualisation group
  int32_t idxAssyOwnAt;        // state: assembly-owned attribute group
  int32_t idxCalcAttr;         // state: calculated-attribute (mass property) object
  int32_t idxKernelPmi;        // state: imported-kernel PMI group
  int32_t idxExplicit;         // explicit group
  int32_t idxCfgKeyItems;      // configuration key-item group
  int32_t idxIopPname;         // imported part-name object
  int32_t setting383;          // an object index (code 383)
  int32_t idxExtra;            // part extra object (class 454)
  int32_t idx2376;             // an object index
  int32_t idx2380;             // an object index
  int32_t rsv2384[3];          // stored from stream version 4
  uint8_t notStored2396[4];    // not stored
};
static_assert(sizeof(JsCdPart) == kCdPartSize, "the part record is 2400 bytes");
static_assert(offsetof(JsCdPart, uid) == 128 && offsetof(JsCdPart, box) == 160 && offsetof(JsCdPart, tolPoint) == 280 &&
                  offsetof(JsCdPart, timeMark1) == 384 && offsetof(JsCdPart, nameCounters0) == 452 &&
                  offsetof(JsCdPart, rsv932) == 932 && offsetof(JsCdPart, surfAttr) == 1000 &&
                  offsetof(JsCdPart, dispLevel) == 1052 && offsetof(JsCdPart, activeLayerName) == 1057 &&
                  offsetof(JsCdPart, unitLinear) == 1090 && offsetof(JsCdPart, dataLevel) == 1108 &&
                  offsetof(JsCdPart, notRoot) == 1115 && offsetof(JsCdPart, idxHistFtrs) == 1120 &&
                  offsetof(JsCdPart, newRevEng) == 1146 && offsetof(JsCdPart, idx1156) == 1156 &&
                  offsetof(JsCdPart, value1168) == 1168 && offsetof(JsCdPart, nameCounters1) == 1176 &&
                  offsetof(JsCdPart, dispBg) == 1496 && offsetof(JsCdPart, longText) == 1784 &&
                  offsetof(JsCdPart, idx1880) == 1880 && offsetof(JsCdPart, setting332) == 1892 &&
                  offsetof(JsCdPart, idxStates) == 1904 && offsetof(JsCdPart, nameCounters2) == 1920 &&
                  offsetof(JsCdPart, unitMass) == 2321 && offsetof(JsCdPart, idxPmiMgr) == 2324 &&
                  offsetof(JsCdPart, idxIopPname) == 2364 && offsetof(JsCdPart, idx2380) == 2380 &&
                  offsetof(JsCdPart, notStored2396) == 2396,
              "the part record's fields at their stored offsets");

// The stream version the writer gives its records.
constexpr uint8_t kCdPartStreamVersion = 4;

// Registers class 89 once, from the master class registration: the reader
// and writer, the field search, the revise handler (revision 19, 2400
// bytes), then the message handlers built so far (CdPartMethods).
TARVO_DB_API void CdPartClassSetup();

// One message registration of class 89: the message and its handler.
struct JsCdPartMethod {
  int method;       // message number
  JfOmMethodFn fn;  // handler
};
// The part's message registrations in the order they are made; *count the
// rows.
TARVO_DB_API const JsCdPartMethod* CdPartMethods(int* count);

// Reads (a null context) or writes the record through the object manager's
// record stream; the stream's version byte is 4 when written. 1 when the
// stream cannot be opened or closed, and (logged) for a record to write
// that is shorter than 2400 bytes.
TARVO_DB_API int CdPartIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The same with the stream version a writer gives (reading takes the
// stored one): below 3 one double stands in place of the fields 1156 to
// 1167, from 2 on the words 2364 to 2376 are stored, from 4 on 2380 to 2392
// (internal: for the tests of older streams).
TARVO_DB_API int CdPartIoAt(uint8_t version, void* ctx, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The defaults of every field an older revision lacks, applied for a record
// of stored revision rev (nothing for 19) (internal).
void CdPartRevDefaults(JsCdPart* r, int rev);
// The application's drafting defaults into both sets of the record and
// their bytes (internal).
void CdPartDraftingDefaults(JsCdPart* r);

// Answers a field by name ("name", "idx_attrib", "idx_notes", "is_root")
// from a stored record of any revision, without upgrading it; writes
// nothing for an unknown key, a field the revision lacks, or a record
// stored shorter than the field's end. Always 0 (1, logged, for a null
// argument).
TARVO_DB_API int CdPartSearch(JsOmObj* head, const char* key, void* out);

// Upgrades a record of revision 0 to 18 to revision 19 and flags it
// changed; a record at revision 19 (or a newer one) is left. 1 when the new
// record cannot be allocated: the object keeps its old record.
TARVO_DB_API int CdPartRevise(intptr_t ignored, JsOmObj* head);

// Stored bytes of a record of the revision (808 for revisions 0 and 1 ...
// 2400 for 19); -1 for a revision above 19.
TARVO_DB_API int CdPartRevSize(int revision);
// Message 0: the stored record size of the object's revision. 1 (logged) for
// a null argument.
TARVO_DB_API int CdPartStoredSize(JsObjHandle* h, int* size);

// Creates a new part in the active bin under name:
// its defaults, its display materials, material, rendering and point
// attributes, its two empty objects, its brep, PMI manager and part
// attribute, and with layer non-zero its first layer "Layer0000"; the new
// part in *out. 1 at the first failing step, logged; what was made before
// it stays in the document (and *out names the part once it is added).
TARVO_DB_API int CdPartCreate(const char* name, int layer, JsObjHandle* out);

// The new reverse-engineering setting of a new part: 1 for a document
// feature version of 1800 or later unless the configuration says no to
// "Jk.NewRevEng"; else 0.
TARVO_DB_API int CdPartNewRevEngDefault();
