#pragma once
// The error-and-solution log of the application base.

// Three kinds of entries: general (console) entries, control entries and
// variants (failure reports with reasons, solutions and the geometry that
// shows the failure). Writers bracket their entries with EsEnter/EsLeave;
// EsEnter answers 0 when that kind may be written. General and control
// entries are built in two steps and then logged:
//   EsLogGeneral(EsGeneralGetName(EsGeneralGetLabel(level, text, detail)))
//   EsLogControl(EsControlGetForm(EsControlGetField(level, text, detail)))
// The log keeps what it is given as records that tests read back; how a host
// presents them is the host's business.
#include <string>
#include <vector>

#include "base/BaseApi.h"
#include "core/JsGeom.h"

// Geometry records of the geometry layer; the log keeps only their address.
struct JsNurbSurf;
struct JsNurbCurv;

// An entry being built (owned by the log until it is logged).
struct EsEntry;

// Kinds of the log, as EsEnter takes them.
enum EsKind : int {
  kEsGeneral = 0,  // console entries
  kEsControl = 2,  // control entries
  kEsVariant = 5,  // failure reports
};
constexpr int kEsKindMax = 16;  // kinds are 0..15

// Levels of general and control entries.
enum EsLevelCode : int {
  kEsLevelMessage = 1,
  kEsLevelWarning = 2,
  kEsLevelError = 3,
};

// 0 when entries of this kind may be written now (the bracket is then open
// and EsLeave closes it); 1 when not (an answer, not logged), and no
// bracket is opened.
TARVO_BASE_API int EsEnter(int kind, int flags);
// Closes the innermost bracket; non-zero (logged) when none is open.
TARVO_BASE_API int EsLeave();
// The log level for a level of the core error log: 0 (and below) a message,
// 1 a warning, 2 and above an error.
TARVO_BASE_API int EsLevel(int coreLevel);

// Start an entry: a general one with a label, a control one with a field.
// Null (logged) for a null text or detail.
TARVO_BASE_API EsEntry* EsGeneralGetLabel(int level, const char* text, const char* detail);
TARVO_BASE_API EsEntry* EsControlGetField(int level, const char* text, const char* detail);
// Choose how the entry is shown: by name or as a form. Return the entry
// (null passes through; an unknown entry gives null, logged).
TARVO_BASE_API EsEntry* EsGeneralGetName(EsEntry* entry);
TARVO_BASE_API EsEntry* EsControlGetForm(EsEntry* entry);
// Write the entry as a general or a control entry; the entry is used up.
TARVO_BASE_API int EsLogGeneral(EsEntry* entry);
TARVO_BASE_API int EsLogControl(EsEntry* entry);

// A new failure report: the handle of the variant, null on failure.
TARVO_BASE_API void* EsLogVariant(const char* source, int flags, int kind, const char* headline);
// A reason of the variant: its handle, null on failure.
TARVO_BASE_API void* EsAddReason(void* variant, const char* text);
// A solution to a reason of the variant.
TARVO_BASE_API int EsAddSolution(void* variant, void* reason, const char* text);
// Geometry that shows the failure, kept in call order.
TARVO_BASE_API int EsVariantAddSurface(void* variant, const JsNurbSurf* surface, int colour, int transparency,
                                       const char* text);
TARVO_BASE_API int EsVariantAddCurve(void* variant, const JsNurbCurv* curve, int colour, int width, int style);
TARVO_BASE_API int EsVariantAddPoint(void* variant, const JsPoint* point, int colour, int size, int style,
                                     const char* text);

// Message output: the printf-style format with its arguments.
TARVO_BASE_API int EsPut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- test read-back ---------------------------------------------------------
// The log keeps the newest kEsKeep records of each sort; older ones drop out.
constexpr int kEsKeep = 4096;

enum EsForm : int { kEsFormNone = 0, kEsFormName = 1, kEsFormForm = 2 };

struct EsTestEntry {
  int channel;  // kEsGeneral (EsLogGeneral) or kEsControl (EsLogControl)
  int made;     // kEsGeneral (EsGeneralGetLabel) or kEsControl (EsControlGetField)
  int form;     // EsForm
  int level;
  int bracket;  // kind of the innermost open bracket when logged, -1 none
  std::string text;
  std::string detail;
};

enum EsItemKind : int { kEsItemSurface = 0, kEsItemCurve = 1, kEsItemPoint = 2 };

struct EsTestItem {
  int kind;              // EsItemKind
  const void* geometry;  // surface or curve address as given (never read)
  JsPoint point;         // the point of a point item, else zero
  int colour;
  int a;             // transparency / width / size
  int b;             // 0 / style / style
  std::string text;  // surface and point items
};

struct EsTestReason {
  std::string text;
  std::vector<std::string> solutions;
};

struct EsTestVariant {
  std::string source;
  int flags;
  int kind;
  int bracket;  // kind of the innermost open bracket when logged, -1 none
  std::string headline;
  std::vector<EsTestReason> reasons;
  std::vector<EsTestItem> items;
};

#ifdef TARVO_TEST_HOOKS
TARVO_BASE_API int EsTestEntryCount();
// 0 and a copy of entry i (0 oldest kept); non-zero when out of range.
TARVO_BASE_API int EsTestGetEntry(int i, EsTestEntry* out);
TARVO_BASE_API int EsTestVariantCount();
TARVO_BASE_API int EsTestGetVariant(int i, EsTestVariant* out);
TARVO_BASE_API int EsTestPutCount();
TARVO_BASE_API int EsTestGetPut(int i, std::string* out);
// Number of open brackets.
TARVO_BASE_API int EsTestDepth();
// Whether EsEnter admits the kind (all kinds are admitted after a reset).
TARVO_BASE_API int EsTestSetEnterAllowed(int kind, int allowed);
// Forgets every record, entry in the making and bracket.
TARVO_BASE_API void EsTestReset();
#endif  // TARVO_TEST_HOOKS
