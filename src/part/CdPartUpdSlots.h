#pragma once
// The operations of other subsystems (and of this one's later share) that
// the data-level update calls before they exist: one call table, filled by
// their owners when they arrive (tests fill it with doubles). A step that
// stops the update fails (1) while its slot is unset; the others log the
// missing service (Db 9012) and go on.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdPartUpd.h"

// What the configuration check (the configurations' CdCfgUpgradeCheck)
// finds of one configuration.
enum CdCfgCheckVerdict : int {
  kCdCfgCheckValid = 0,    // valid, not the default
  kCdCfgCheckDefault = 1,  // valid, the default configuration
  kCdCfgCheckInvalid = 2,  // marked invalid (it names another part or is a second default)
};

struct JsCdPartUpdCalls {
  // Dimensions and annotations: a datum drops its stale network index.
  // (The dimension text and angle conversions are the sketch's slots
  // JgCdProfCalls.dimStrConvert and .dimVerAng, one slot per operation.)
  void (*dtmPartUpdate)(JsObjHandle* datum);
  // Sketches: method-11 callback converting sketch angles; non-zero stops.
  int (*profVerAng2)(JsObjHandle* h, JsObjMsg* msg);
  // Configurations: converts the old form of one configuration's data (its
  // key items, dimension values, equations and custom items).
  int (*cfgDataConvert)(JsObjHandle* part, JsObjHandle* cfg);
  // Assemblies: converts a component for the second component group.
  int (*compToAssy2)(JsObjHandle* comp);
  // Assemblies: method-11 callback updating an explicit component.
  int (*explicitCompUpd)(JsObjHandle* h, JsObjMsg* msg);
  // The part's old attribute record.
  int (*partGetOldAt)(JsObjHandle* part, JsCdPartOldAt* out);
};
TARVO_DB_API extern JsCdPartUpdCalls JgCdPartUpdCalls;
