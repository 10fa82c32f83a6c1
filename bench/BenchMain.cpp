// Shared main of the benchmark programs: a Qt application object, results on the terminal.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The database logs every queued record on stdout; send those lines to /dev/null (still paying
    // for writing them) and keep the terminal for the results.
    std::ofstream results("/dev/fd/" + std::to_string(dup(STDOUT_FILENO)));
    if (!std::freopen("/dev/null", "w", stdout)) {
        return 1;
    }
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
