#include "ui/components/QuitButton.h"

namespace lirn {

QuitButton::QuitButton(std::function<void()> terminate, QWidget* parent)
    : IconButton(QStringLiteral("power"), tr("Quit Lirn"), parent)
{
    connect(this, &QAbstractButton::clicked, this, [terminate = std::move(terminate)] {
        if (terminate) {
            terminate();
        }
    });
}

} // namespace lirn
