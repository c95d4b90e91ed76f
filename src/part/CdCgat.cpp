// The part graphics attribute record (class 124): the template, the record's
// making from it for a part, its copy in and out, and its naming.
#include "part/CdCgat.h"

JsCdCgAt JgCdCgAt;
