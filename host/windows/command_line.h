// The program's command line as the engine receives it.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's own name, as UTF-8 texts, in order; empty
// when the command line cannot be split.
std::vector<std::string> CommandLineArgumentsUtf8();

// UTF-8 form of a UTF-16 text. Never fails: no text, and a text that is not
// valid UTF-16 (an unpaired surrogate), give the empty text.
std::string Utf16ToUtf8(const wchar_t* utf16_string);
