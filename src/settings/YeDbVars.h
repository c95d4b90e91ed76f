#pragma once
// The library's variable blocks of a document: the public block in variable
// slot 4 and the private block in slot 5 of the document-system document.
#include <cstdint>
#include <set>
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "pick/CdFilt.h"
#include "pick/JsPickPath.h"

struct JsObjDoc;

// Which components a dynamic section applies to.
class TARVO_DB_API YeDynSectVars {
 public:
  YeDynSectVars() = default;
  // Zeroes the first path, the mode flag and the three trailing paths; the
  // component list is kept.
  void init();
  void exit();

  JsPickPath path0{};                 // carried for other libraries
  std::vector<JsPickPath> comps;      // the listed components
  int32_t mode = 0;                   // 1 only the listed ones take part; 0 they are left out
  JsPickPath path1{}, path2{}, path3{};  // carried for other libraries
};

class TARVO_DB_API YeDbPubVars {
 public:
  // The block of a document (null: the global document's). A document whose
  // slot holds no block raises the verification failure.
  static YeDbPubVars& get(JsObjDoc* doc);

  // Display modes 2, frozen-bar indices -1, no frozen-feature set (a set
  // held before is not freed: it belongs to the block it was copied from).
  void appInit();
  void appExit();
  // A document starts: its object filters, its frozen-feature set, the
  // configured display mode and the dynamic-section settings.
  void docInit(const char* name);
  // Frees the object filters and the frozen-feature set.
  void docExit();

  int32_t dispMode = 0;
  int32_t baseDispMode = 0;
  JsClassFilt filt[3] = {};          // entity-class, pick and a further filter
  YeDynSectVars dynSect;
  int32_t frzBarIdx = 0;             // -1 none
  int32_t oldFrzBarIdx = 0;
  std::set<int>* frzFtrSet = nullptr;  // owned by the document's block once docInit made it
};

// The pick data of the active target: two ray-pick hierarchies, a list of
// pick paths and a state word.
struct JsDbPickData {
  void* bvh0;
  JsListObj* paths;
  int32_t state;
  void* bvh1;
};

constexpr int kJgCdVuMax = 8;
extern TARVO_DB_API const int JgCdVuMax;

// One record per view of the document.
struct JsCdVuRec {
  int32_t firstObj;   // first object index of the target's component path
  int32_t pathLevel;  // component-path level shown (2 after initialisation)
  int32_t pathIdx;
  int32_t rootIdx;    // cached root object index of the view's bin
  char binName[256];
  char rootName[256];
  char caption[256];  // shown instead of the computed scale text when set
};

class TARVO_DB_API YeDbPriVars {
 public:
  static YeDbPriVars& get(JsObjDoc* doc);

  void appInit();
  // Frees the pick data.
  void appExit();
  void docInit();
  void docExit();

  JsDbPickData pick = {};
  int32_t pickListDefault = 0;   // copied into every new pick-list entry; 1 after start
  JsCdVuRec views[kJgCdVuMax] = {};
  int32_t word8 = 0;
};
