#pragma once

#include <QStringList>

namespace lirn::test {

// A warning from Qt (a painter that cannot begin, a nested graphics effect, a layout that
// cannot fit) is a fault the views should not have: from this call on, every Qt warning or
// critical message printed while a test runs fails that test with the message. Messages still
// print as before.
void failTestsOnQtWarnings();

// While it lives, warnings that start with one of the prefixes pass: for a test that runs into
// what the test machine lacks on purpose (no audio device), never for the views' own warnings.
class AllowedQtWarnings
{
public:
    explicit AllowedQtWarnings(QStringList prefixes);
    ~AllowedQtWarnings();
    AllowedQtWarnings(const AllowedQtWarnings&) = delete;
    AllowedQtWarnings& operator=(const AllowedQtWarnings&) = delete;

private:
    QStringList m_prefixes;
};

} // namespace lirn::test
