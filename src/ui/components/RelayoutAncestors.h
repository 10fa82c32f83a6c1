#pragma once

class QWidget;

namespace lirn {

// Lays out every ancestor of widget again now, innermost first, up to its window. Qt hands a
// changed size hint up one parent per event-loop turn; a list whose rows came, went or grew
// calls this so that its section, its column and the scroll area follow before the next paint.
void relayoutAncestors(QWidget* widget);

} // namespace lirn
