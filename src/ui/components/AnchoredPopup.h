#pragma once

#include <QPointer>
#include <QWidget>

namespace lirn {

// A popup opened from a control, its anchor: any click outside closes it, as for every popup, and a
// click on the anchor closes it without reaching the anchor, which would open it again. closed()
// tells the opener, however it closed. Where it stands and how it looks is the subclass's.
class AnchoredPopup : public QWidget
{
    Q_OBJECT

public:
    // The flags come on top of Qt::Popup.
    explicit AnchoredPopup(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    const QWidget* anchor() const { return m_anchor; }

signals:
    void closed();

protected:
    // The control it opens from; call it before showing.
    void setAnchor(const QWidget* anchor);
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<const QWidget> m_anchor;
};

} // namespace lirn
