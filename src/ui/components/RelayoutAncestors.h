#pragma once

class QWidget;

namespace lirn {

// Lays out every ancestor of widget again now, innermost first, up to its window. Qt hands a
// changed size hint up one parent per event-loop turn; a list whose rows came, went or grew
// calls this so that its section, its column and the scroll area follow before the next paint.
// While the widget is hidden, its ancestors only forget the sizes they measured, so that they ask
// again once shown.
void relayoutAncestors(QWidget* widget);

} // namespace lirn
