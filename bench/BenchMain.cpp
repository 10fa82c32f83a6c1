// Shared main of the benchmark programs: a Qt application object, results on the terminal.
#include "BenchReport.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return lirn::bench::runBenchmarks(argc, argv);
}
