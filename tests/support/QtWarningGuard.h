#pragma once

#include <QStringList>
#include <QtGlobal>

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

// While it lives, Qt warnings and critical messages are collected here instead of failing the
// test at once (they still print), so that a check can name what was being built when they came.
// The headless platform's notices and allowed prefixes pass as above. Main thread only; one at a
// time.
class CollectedQtWarnings
{
public:
    CollectedQtWarnings();
    ~CollectedQtWarnings();
    CollectedQtWarnings(const CollectedQtWarnings&) = delete;
    CollectedQtWarnings& operator=(const CollectedQtWarnings&) = delete;

    // The messages so far, and none from then on until the next one comes.
    QStringList take();

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous;
    QStringList m_messages;
};

} // namespace lirn::test
