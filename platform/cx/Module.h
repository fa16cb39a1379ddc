#pragma once

namespace cx {

/// The component pack's start-up for use inside a module, which the library runs when it is
/// loaded. Counts the modules that started it.
void StartModule();
/// The matching shut-down, run by LibExit. Without a matching start-up it does nothing.
void StopModule();
/// How many start-ups are not yet matched by a shut-down.
int ModuleUseCount();

}  // namespace cx
