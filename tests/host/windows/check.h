// Minimal checks for the Windows-side programs (no test framework is built
// for mingw here): a failed check prints where and what, and the program's
// exit code tells whether any failed.
#pragma once

#include <cstdio>
#include <source_location>
#include <string>
#include <vector>

namespace check {

inline int& Failures() {
  static int failures = 0;
  return failures;
}

// The table row being checked, printed with every failure.
inline std::string& Row() {
  static std::string row;
  return row;
}

// Bytes outside printable ASCII as \xNN, so UTF-8 and control bytes show.
inline std::string Shown(const std::string& text) {
  std::string shown = "'";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown + "'";
}

inline std::string Shown(long long value) { return std::to_string(value); }

inline std::string Shown(const std::vector<std::string>& lines) {
  std::string shown = "[";
  for (size_t i = 0; i < lines.size(); ++i) {
    shown += (i ? ", " : "") + Shown(lines[i]);
  }
  return shown + "]";
}

inline bool That(bool condition, const std::string& what,
                 std::source_location where = std::source_location::current()) {
  if (!condition) {
    ++Failures();
    std::printf("FAIL %s:%u [%s] %s\n", where.file_name(), static_cast<unsigned>(where.line()), Row().c_str(),
                what.c_str());
    std::fflush(stdout);
  }
  return condition;
}

template <typename T>
bool Equal(const T& actual, const T& expected, const std::string& what,
           std::source_location where = std::source_location::current()) {
  return That(actual == expected, what + ": got " + Shown(actual) + ", expected " + Shown(expected), where);
}

inline bool Equal(long long actual, long long expected, const std::string& what,
                  std::source_location where = std::source_location::current()) {
  return Equal<long long>(actual, expected, what, where);
}

}  // namespace check
