#pragma once

#include <QScrollArea>

namespace lirn {

// A vertical scroll view without frame, scroll indicators or background of its own: what lies
// behind it shows through. Its content takes the full width.
class PlainScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    PlainScrollArea(QWidget* content, QWidget* parent = nullptr);
};

} // namespace lirn
