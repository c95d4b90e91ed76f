#pragma once
// The names of a part: the automatic names of new objects and their
// counters, the saved copy of the counters, the bill-of-materials and
// display names, and the searches of a part's assembly and history by name.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// Bytes of an automatic object name (the prefix and the number).
constexpr int kCdPartObjNameMax = 32;
// The first kind of the second and of the third block of counters.
constexpr int kCdPartCntBlock1 = 120;
constexpr int kCdPartCntBlock2 = 200;
// Configuration key of the display-name mode (1 when absent).
inline constexpr const char* kCdPartNameDispKey = "Jk.PartNameDisp";
// Display-name modes.
constexpr int kCdPartNameDispName = 1;      // the object's name
constexpr int kCdPartNameDispLong = 2;      // the long text, else the name
constexpr int kCdPartNameDispAtItem = 3;    // standard attribute item 2, else the name
constexpr int kCdPartNameDispNameLong = 4;  // the name followed by "(long text)"
// Bytes of a bill-of-materials name (the object's name or its variable 40).
constexpr int kCdPartBomNameMax = 256;
// Variables the name operations read.
constexpr int kCdPartVarBomText = 40;   // an object's bill-of-materials text (256 characters)
constexpr int kCdPartVarLongText = 55;  // a part's long text
constexpr int kCdPartVarAttrib = 52;    // a part's attribute object
// Message texts of an object the bill-of-materials text names but that
// cannot be located: the text and the object's name, then a hint.
constexpr int kCdPartMsgBomNotFound = 1385;
constexpr int kCdPartMsgBomHint = 1386;
// Function of the application base's table that refreshes its lists.
constexpr int kCdApFnRefresh = 73;
// Bytes of a name a search by name takes (the name must be shorter).
constexpr int kCdPartFindNameMax = 256;
// Words of the path CdPartFindName gives: a count and up to 200 entries.
constexpr int kCdPartFindPathWords = 1 + kJsPickPathMax;

// The number of the custom sub-feature being made while a custom feature
// is edited (JgCustomFtrIdx positive); the automatic names take it.
extern TARVO_DB_API int JgCdCustomSubFtr;

// Every operation takes handles in the current document's active bin
// unless it names another.

// CdPartObjName2(0, part, kind, counter, name).
TARVO_DB_API int CdPartObjName(JsObjHandle* part, int kind, int* counter, char* name);
// The automatic name of a new object of kind (0 to 299) in the part: the
// outputs given (counter, name of kCdPartObjNameMax bytes; either may be
// null) are cleared first; neither given: 0. With skip 0 a feature name
// the active target hands (the feature being regenerated or reused) is
// taken as it is (0). While a custom feature is edited: "C<feature>.<sub>"
// with the sub-feature number as counter. Otherwise (a state taking its
// owner part's counters) the kind's counter and
// the kind's prefix (JgCdObjName) followed by it; unless JgCdDisableNameInc
// is set the part is marked changed and the counter advances. 1 (logged)
// for a kind below 0 or above 299 (nothing written), a failing target
// answer, a handle that is no part or a failed change mark (the counter as
// it was).
TARVO_DB_API int CdPartObjName2(int skip, JsObjHandle* part, int kind, int* counter, char* name);
// With the active target a part: restore 0 saves its modification count
// and its 300 counters; restore 1 puts them back into that part only (no
// save made, or another target part: nothing is written), the part marked
// changed once before the first counter that differs. 0 when the target is
// no part; 1 for a failing class check or change mark (the counters as
// they were).
TARVO_DB_API int CdPartNameCnt(int restore);
// name (kCdPartBomNameMax bytes) := the object's name; a text in its
// variable 40 that is not blank, does not start with "#" and names an
// object of the target file (located quietly, the current bin put back)
// replaces it while the translator is not active. An unlocated text keeps
// the name and shows messages 1385 and 1386. 1 for a blank name.
TARVO_DB_API int CdPartBomName(int object, char* name);
// The name shown for a part, by the display-name mode, into buffer (size
// bytes, always ended): its name; its long text, else the name; standard
// attribute item 2, else the name; the name followed by "(long text)" when
// size is greater than the two lengths together (the whole cut to the
// buffer), else the name cut to the buffer. Another mode: 0 with
// nothing written. 1 for a handle that is no part, a null buffer, a size
// below 1 or a name or item that cannot be read.
TARVO_DB_API int CdPartDispNameGet(JsObjHandle* part, char* buffer, int size);
// Searches the part's assembly for the object named name, with extra
// added to the search path (null or "" none): path (kCdPartFindPathWords
// words) := the found object's pick path, count -1 when none. 0 with
// nothing done for a part index below 1; 1 (logged) for a name of
// kCdPartFindNameMax bytes or more, or a search that cannot start or run.
TARVO_DB_API int CdPartFindName(JsObjHandle* part, const char* name, const char* extra, int* path);
// *out := -1, then the datum (class 95) named name: inside the explicit
// data feature when the history starts with one (the first object of that
// name there, any class), else the first datum of the history. 1 for a
// handle that is no part; 0 in every other case (a part that cannot be
// loaded included).
TARVO_DB_API int CdPartSearchDtmByName(JsObjHandle* part, const char* name, int* out);
// The part's imported part-name object (idxIopPname) when 1 or more, else
// -1 (also for a handle that is no part).
TARVO_DB_API int CdPartGetKernelPName(JsObjHandle* part);
// Marks the part changed and deletes the imported part-name object with
// its network (idxIopPname -1). 0 when there is none; 1 for a handle that
// is no part or a failing change mark or deletion.
TARVO_DB_API int CdPartClearIopPNm(JsObjHandle* part);
