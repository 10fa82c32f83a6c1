#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <unistd.h>

namespace lirn::bench {

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The stores and the database log every queued record on stdout; send those lines to
    // /dev/null (still paying for writing them) and keep the terminal for the results. The results
    // go through a copy of the descriptor itself, not a reopened path, so that output redirected to
    // a file is appended to where the caller is (a reopen would truncate what earlier programs
    // wrote).
    std::fflush(stdout);
    const int resultsFd = dup(STDOUT_FILENO);
    if (resultsFd < 0) {
        return 1;
    }
    // Colours only on a terminal: a file keeps plain text.
    const bool terminal = isatty(resultsFd) != 0;
    __gnu_cxx::stdio_filebuf<char> resultsBuffer(resultsFd, std::ios::out);
    std::ostream results(&resultsBuffer);
    if (!std::freopen("/dev/null", "w", stdout)) {
        return 1;
    }
    benchmark::ConsoleReporter reporter(terminal ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&results);
    // With --benchmark_out the library adds its own file reporter beside this one.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    results.flush();
    return 0;
}

} // namespace lirn::bench
