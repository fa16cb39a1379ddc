/*
 * Keeps a plain, unlocked count of start-ups that never drops below zero.
 */
#include "cx/Module.h"

namespace cx {

namespace {
int useCount = 0;
}

void StartModule()
{
    ++useCount;
}

void StopModule()
{
    if (useCount > 0)
        --useCount;
}

int ModuleUseCount()
{
    return useCount;
}

}  // namespace cx
