// Folders of this checkout and build. They are compiled into one generated
// file only, so no test source names a folder and a build cache serves every
// clone of the repository.
#pragma once

namespace test_paths {

const char* sourceDir();   // the checkout
const char* bundleDir();   // <build>/bundle
const char* backendDir();  // the fake backend (tests/backend)
const char* caDir();       // the test CA made for this build
const char* testApp();     // the stand-in application library

}  // namespace test_paths
