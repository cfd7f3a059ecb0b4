/*
 * Splits the process's UTF-16 command line into words and converts each word after the program's
 * name to UTF-8 on its own.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

std::vector<std::string> CommandLineArgumentsUtf8() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr) {
    return {};
  }
  std::vector<std::string> arguments;
  // argv[0] is the program itself.
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(Utf16ToUtf8(argv[i]));
  }
  ::LocalFree(argv);
  return arguments;
}

std::string Utf16ToUtf8(const wchar_t* utf16_string) {
  if (utf16_string == nullptr) {
    return std::string();
  }
  // The size includes the terminating zero. WC_ERR_INVALID_CHARS makes an
  // unpaired surrogate an error instead of a replacement character.
  const int target_size =
      ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, -1, nullptr, 0, nullptr, nullptr);
  // 0 is a failed size query, such as one for an unpaired surrogate; 1 is only the terminator, so
  // the input was empty.
  if (target_size == 0 || target_size == 1) {
    return std::string();
  }
  const int input_length = static_cast<int>(std::wcslen(utf16_string));
  // For L"ab" the size query gives 3, so the string holds 2 characters, and the second call
  // converts the 2 input characters without the terminator.
  std::string utf8_string(static_cast<size_t>(target_size - 1), '\0');
  const int converted = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, input_length,
                                              utf8_string.data(), target_size - 1, nullptr, nullptr);
  if (converted == 0) {
    return std::string();
  }
  return utf8_string;
}
