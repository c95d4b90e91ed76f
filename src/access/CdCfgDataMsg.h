#pragma once
// The block of message 125 (per-configuration data) as configurations send
// it to every object of their part: what to do with the data kept for one
// part-state id, and for a copy the second id and its two switches.
#include <cstddef>
#include <cstdint>

// Operation codes of message 125.
enum JeCfgDataOp : int32_t {
  kCfgDataOpDelete = 1,   // drop the data kept for id A
  kCfgDataOpSave = 2,     // save the live values as the data of id A
  kCfgDataOpLoad = 3,     // load the data of id A into the live values
  kCfgDataOpCopy = 4,     // copy the data of id A to id B
  kCfgDataOpDropAll = 5,  // drop every per-configuration datum
};

struct JsCfgDataMsg {
  int32_t op;          // operation code (JeCfgDataOp)
  int32_t idA;         // part-state id A (the source of a copy)
  int32_t idB;         // part-state id B (the destination of a copy), 0 otherwise
  uint8_t create;      // copy: 1 lets the receiver create B's data when it has none
  uint8_t useCurrent;  // copy: 1 takes the live values instead of A's stored ones
  uint8_t pad[2];      // unused, 0
};
static_assert(offsetof(JsCfgDataMsg, create) == 12 && sizeof(JsCfgDataMsg) == 16, "the message-125 block");
