#pragma once
// What most screen tests set up before each test: a fresh program folder made the program's,
// and the recording services in place of the real ones.
#include "core/ProgramFolder.h"
#include "testlib/CalTest.h"
#include "testlib/FakeServices.h"

#include <memory>

namespace caltest {

// A test class takes it as a second base beside QObject, calls start() first in its init()
// and stop() last in its cleanup(); its own set-up goes after start() and its own tidying
// before stop().
struct ScreenFixture {
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<FakeServices> fakes;

    // A new empty program folder, then the fakes installed.
    void start() {
        folder = std::make_unique<ProgramFolder>();
        cal::setProgramFolder(folder->path());
        fakes = std::make_unique<FakeServices>();
    }
    // The real services back, then the folder removed.
    void stop() {
        fakes.reset();
        folder.reset();
    }
};

}  // namespace caltest
