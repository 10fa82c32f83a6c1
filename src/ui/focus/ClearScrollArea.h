#pragma once

class QScrollArea;
class QWidget;

namespace lirn {

// A vertical scroll area without frame or scroll bars whose content shows the panel behind it.
QScrollArea* clearScrollArea(QWidget* content, QWidget* parent);

} // namespace lirn
