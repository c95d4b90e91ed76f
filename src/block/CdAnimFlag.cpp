// The animation-playing flag.
#include "block/CdAnimFlag.h"

namespace {
int gPlaying = 0;
}  // namespace

int CdAnimIsPlaying() { return gPlaying; }

int CdAnimSetPlaying(int value) { return gPlaying = value; }
