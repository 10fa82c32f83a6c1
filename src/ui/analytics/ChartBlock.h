#pragma once

#include <QString>

class QWidget;

namespace lirn {

// A chart under its small title (caption, secondary text), with an optional note at the title's
// trailing end: a column at the leading edge, 8 px apart.
QWidget* chartBlock(const QString& title, QWidget* chart, QWidget* trailing = nullptr);

} // namespace lirn
