#pragma once

class QMouseEvent;
class QWidget;

namespace lirn {

// For a popup's mouse press: a click on the control that opened it closes the popup, as any click
// outside it, and must not then reach that control, which would open it again.
void keepAnchorClickFromReopening(QWidget& popup, const QMouseEvent& event, const QWidget* anchor);

} // namespace lirn
