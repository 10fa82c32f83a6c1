// lirn-backend: the local stand-in for Lirn's Supabase project (see README.md).
#include "Backend.h"
#include "BackendOptions.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lirn-backend"));

    int exitCode = 0;
    const std::optional<lirn::backend::BackendOptions> options =
        lirn::backend::BackendOptions::parse(QCoreApplication::arguments(), exitCode);
    if (!options) {
        return exitCode;
    }
    const std::unique_ptr<lirn::backend::Backend> backend = lirn::backend::Backend::start(*options);
    if (!backend) {
        return 1;
    }
    return QCoreApplication::exec();
}
