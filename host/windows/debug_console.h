// A console of the program's own, for a start under a debugger without a
// parent console.
#pragma once

// Creates a console and sends standard output and error to it.
void AttachDebugConsole();
