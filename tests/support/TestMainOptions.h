#pragma once

// What the shared test main needs to know of the program it starts. Each test program gets its own
// definition of kTestMainOptions from a small generated source, so that the main itself is
// compiled once for all of them.
namespace lirn::test {

struct TestMainOptions
{
    // The IANA zone the program runs in (TZ), so that day keys never follow the machine.
    const char* timeZone;
    // A QApplication rather than a QCoreApplication.
    bool widgets;
    // Registers the program's GoogleTest environments before the tests run; may be null.
    void (*addEnvironments)();
};

extern const TestMainOptions kTestMainOptions;

// The environment of the view tests (support/UiTestEnvironment), for addEnvironments.
void addUiTestEnvironment();

} // namespace lirn::test
