#pragma once

namespace lirn::test {

// A warning from Qt (a painter that cannot begin, a nested graphics effect, a layout that
// cannot fit) is a fault the views should not have: from this call on, every Qt warning or
// critical message fails the running test with the message. Messages still print as before.
void failTestsOnQtWarnings();

} // namespace lirn::test
