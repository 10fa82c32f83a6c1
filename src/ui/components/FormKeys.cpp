#include "ui/components/FormKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace lirn {

bool handleFormKey(const QKeyEvent* event, const QAbstractButton* submitButton,
                   const std::function<void()>& cancel, const std::function<void()>& submit)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (submitButton->isEnabled()) {
            submit();
        }
        return true;
    default:
        return false;
    }
}

} // namespace lirn
