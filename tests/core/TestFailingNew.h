#pragma once
// Test hook over the global operator new that TestFailingNew.cpp replaces in
// each test program linking it: a test makes a chosen allocation of the C++
// library throw std::bad_alloc, to reach the catch clauses of exported calls.

// The n-th operator new from now (1 = the next) throws std::bad_alloc once;
// 0 turns the hook off.
void TestFailNewAt(long n);
// Allocations left before the failing one (0 once it has failed, or with the
// hook off): a test tells whether the chosen allocation was reached.
long TestFailNewPending();
