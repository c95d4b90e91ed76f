#pragma once
// The shell merge of a sewing pass: the pairs of shells the coincident-edge
// merge joined become merges, each connected group of shells into one
// survivor, which (by the sewing mode and the labelling method) is renewed:
// it becomes ADDED without a database index, and a DELETED placeholder
// keeps the old index.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Where SewMrgPairsGroup raises its exception ("src/shl/JkShlSew", line).
enum : int {
  kSewGroupLineFirstPass = 3171,  // a pair could not be read while the shells were collected
  kSewGroupLineGroupPass = 3201,  // a pair could not be read while the groups were joined
  kSewGroupLineReset = 3250,      // the pair list could not be emptied
  kSewGroupLineAppend = 3264,     // a new pair could not be appended
};

// Merges the shells of pairs (kind 2 list of {shell, shell}, rewritten in
// place) for a sewing pass over shells (int32) in sewing mode 0, 1 or 2.
// Modes 1 and 2 turn each pair so that the shell earlier in the list
// survives (mode 1: a shell missing from the list fails the call with 1 and
// nothing merged; mode 2: a missing shell ranks first). Survivors are
// renewed in mode 0, never in mode 1, and in mode 2 when a later pair's
// first shell differs from the first pair's and is missing from the list;
// from feature version 800 a labelling method of 2 or more renews none.
// From 2300 the pairs are regrouped (SewMrgPairsGroup) so that every
// connected group merges into one keeper. Renewal: every live UN_MODIFIED
// shell becomes MODIFIED; a survivor not ADDED marks its shape MODIFIED and
// its live faces changed (geometry too), becomes ADDED with db_idx -1, and a
// DELETED shell record holding its old index (whose use count drops by
// one) is appended to the shell list. The first failing status; merges done
// before it stay.
TARVO_DB_API int SewMrgShlPairs(JsApplTopTable* tt, JsListObj* shells, int mode, JsListObj* pairs);
// Regroups pairs in place into {keeper, member} for every member of every
// connected group, groups in keeper order and members by position (map: a
// keyed int32 list of each shell's position; null, or a shell it lacks:
// position -1, which ranks first) then index, the keeper's own pair first.
// A keeper is the group key of lower position, then of lower index. 0;
// throws JK::JkException ("src/shl/JkShlSew", kSewGroupLine*) when the list
// cannot be read or written.
TARVO_DB_API int SewMrgPairsGroup(JsListObj* pairs, JsListObj* map);
