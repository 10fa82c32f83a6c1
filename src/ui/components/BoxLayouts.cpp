#include "ui/components/BoxLayouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

template<typename Layout> Layout* setUp(Layout* layout, const QMargins& margins, int spacing)
{
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QHBoxLayout* BoxLayouts::row(QWidget* widget, const QMargins& margins, int spacing)
{
    return setUp(new QHBoxLayout(widget), margins, spacing);
}

QVBoxLayout* BoxLayouts::column(QWidget* widget, const QMargins& margins, int spacing)
{
    return setUp(new QVBoxLayout(widget), margins, spacing);
}

} // namespace lirn
