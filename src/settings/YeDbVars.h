#pragma once
// The library's variable blocks of a document: the public block in variable
// slot 4 and the private block in slot 5 of the document-system document.
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "pick/CdFilt.h"
#include "pick/CdPickList.h"
#include "pick/JsPickPath.h"

struct JsObjDoc;
struct JsHierBndVol;

// Which components a dynamic section applies to.
class TARVO_DB_API YeDynSectVars {
 public:
  YeDynSectVars() = default;
  // Zeroes the first path, the mode flag and the three trailing paths; the
  // component list is kept.
  void init();
  void exit();
  // Whether the object at path takes part in the section: with mode 1 the
  // listed components and everything under them take part and nothing else;
  // with mode 0 they are left out and everything else takes part. A null
  // path lies under no listed component.
  bool isObjInclude(JsPickPath* path);

  JsPickPath path0{};                    // carried for other libraries
  std::vector<JsPickPath> comps;         // the listed components
  int32_t mode = 0;                      // 1 only the listed ones take part; 0 they are left out
  JsPickPath path1{}, path2{}, path3{};  // carried for other libraries
};

class TARVO_DB_API YeDbPubVars {
 public:
  // The block of a document (null: the global document's). A document whose
  // slot holds no block raises the verification failure.
  static YeDbPubVars& get(JsObjDoc* doc);

  // Display modes 2, frozen-bar indices -1, no frozen-feature set (a set
  // held before is not freed: it belongs to the block it was copied from);
  // registers the application's display callbacks (null document name):
  // that registration's status.
  int appInit();
  void appExit();
  // A document starts: its object filters, its display callbacks, its
  // frozen-feature set, the configured display mode and the dynamic-section
  // settings.
  void docInit(const char* name);
  // Frees the object filters and the frozen-feature set.
  void docExit();

  int32_t dispMode = 0;
  int32_t baseDispMode = 0;
  JsClassFilt filt[3] = {};  // entity-class, pick and a further filter
  YeDynSectVars dynSect;
  int32_t frzBarIdx = 0;  // -1 none
  int32_t oldFrzBarIdx = 0;
  std::set<int>* frzFtrSet = nullptr;  // owned by the document's block once docInit made it
};

// Registers the three display callbacks for a document name (null: the
// application): the display traversal (slot 0, arguments 0 and null), the
// pick traversal (slot 1, arguments 1 and the standard pick record) and the
// pick count (slot 2). 0, or the first refusal of the display library.
int DbDispCallbacksSet(const char* name);

// The pick data of the active target: the face and edge trees of ray
// picking, its list of pick paths and a state word.
struct JsDbPickData {
  JsHierBndVol* faceTree;
  JsListObj* paths;
  int32_t state;
  JsHierBndVol* edgeTree;
  double extent[6];     // the picked extent: xmin, xmax, ymin, ymax, zmin, zmax
  int32_t extentValid;  // 1 while extent holds one
};

// The open-profile check of the active sketch: the open ends found (a list
// of 32-byte records), the tolerance and transform they were found with.
struct JsPrfOpenVer {
  int32_t on;  // 1 after a reset
  int32_t count;
  double tol;  // the point tolerance after a reset
  JsListObj* ends;
  JsMat3 xform;  // the identity after a reset
};

// Constraint-icon anchors of a sketch drawn in one pass.
struct JsCns2Anchor {
  double x, y;                // the anchor point, sketch coordinates
  double angle;               // direction beside a curve, radians in [0, 2pi); 0 for a point
  int32_t side;               // the side code of its first icon
  std::vector<int32_t> cons;  // constraints placed on the anchor, in order of arrival
};
// A key point replaced by another before it is used.
struct JsCns2Alias {
  int32_t ent, pnt;
  int32_t toEnt, toPnt;
};
static_assert(sizeof(JsCns2Alias) == 16, "an alias record is 16 bytes");
// A registered key point.
struct JsCns2KeyPnt {
  int32_t ent, pnt;
  double x, y, z;
};
static_assert(sizeof(JsCns2KeyPnt) == 32, "a key point record is 32 bytes");
// The key of a point anchor: the entity and point id of the first key point
// registered at its position.
using JsCns2PntKey = std::pair<int32_t, int32_t>;
// The meeting point of a two-curve placement.
struct JsCns2Meet {
  double x, y;
};

constexpr int kJgCdVuMax = 8;
extern TARVO_DB_API const int JgCdVuMax;

// One record per view of the document.
struct JsCdVuRec {
  int32_t firstObj;   // first object index of the target's component path
  int32_t pathLevel;  // component-path level shown (2 after initialisation)
  int32_t pathIdx;
  int32_t rootIdx;  // cached root object index of the view's bin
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
  // A document starts: pick data zeroed, constraint-icon lists emptied,
  // open-profile check reset, views cleared. Throws JK::JkException when the
  // open-profile list cannot be made.
  void docInit();
  // A document ends: open-profile check destroyed, constraint-icon lists
  // released, pick data freed.
  void docExit();

  // The open-profile check: reset (its list made or emptied, the record
  // zeroed, on 1, tolerance JgTolPoint, identity transform; throws
  // JK::JkException when the list cannot be made) and destroyed (list
  // deleted, record zeroed).
  void prfOpenReset();
  void prfOpenDestroy();
  // The constraint-icon lists: emptied keeping their memory, or released.
  void iconListsEmpty();
  void iconListsRelease();

  JsDbPickData pick = {};
  std::map<JsPickListKey, JsPickListRec> pickList;
  std::map<JsPickListKey, int32_t> pickListIdx;
  int32_t pickListDefault = 0;   // copied into every new pick-list entry; 1 after start
  uint32_t pickListChanges = 0;  // counts the pick list's edits (its buffers are rebuilt when it moves)
  JsPrfOpenVer prfOpen = {};
  std::unordered_map<int32_t, JsCns2Anchor> iconAnchors;  // curve anchors by entity index
  std::map<JsCns2PntKey, JsCns2Anchor> iconPntAnchors;    // point anchors by (entity, point id)
  std::vector<JsCns2Alias> iconAliases;
  std::vector<JsCns2KeyPnt> iconKeyPnts;
  std::unordered_map<int32_t, JsCns2Meet> iconMeets;
  JsCdVuRec views[kJgCdVuMax] = {};
  int32_t pickDepth[kJgCdVuMax] = {};  // per view: the path length at which picking stops
  int32_t word8 = 0;
  int32_t dwgTargWord = 0;  // the target's path count a drawing's activation keeps
};
