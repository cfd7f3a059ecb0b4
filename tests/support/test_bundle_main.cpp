// The main() of a program holding several tests: `program <test> [QtTest
// arguments...]` runs one of them, as its own program would.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "test_bundle.h"

namespace test_bundle {
namespace {

std::map<std::string, Run>& table() {
  static std::map<std::string, Run> tests;
  return tests;
}

std::string testName(const char* file) {
  std::string name(file);
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

int add(const char* file, Run run) {
  table().emplace(testName(file), run);
  return 0;
}

}  // namespace test_bundle

int main(int argc, char** argv) {
  const auto& tests = test_bundle::table();
  const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
  if (found == tests.end()) {
    std::fprintf(stderr, "usage: %s <test> [arguments]; the tests here:\n", argv[0]);
    for (const auto& [name, run] : tests) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  // The test sees its own name as the program and the rest as its arguments.
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  return found->second(argc - 1, args.data());
}
