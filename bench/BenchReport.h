#pragma once

namespace lirn::bench {

// Runs the benchmarks named on the command line with their results on the caller's standard
// output, while what the code under test logs on stdout goes to /dev/null. Call it once the
// program's Qt application object exists; returns the program's exit code.
int runBenchmarks(int argc, char** argv);

} // namespace lirn::bench
