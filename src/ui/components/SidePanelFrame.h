#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lirn {

class PanelHeader;

// The frame every side-panel form shares: the panel header (closing through onClose) over the
// content, on the panel background, with the top-right and bottom-right corners rounded.
class SidePanelFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 30;

    SidePanelFrame(const QString& title, const std::optional<QString>& subtitle,
                   std::function<void()> onClose, QWidget* parent = nullptr);

    PanelHeader* header() const { return m_header; }
    // Puts the panel's content under the header, filling the rest of the frame.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PanelHeader* m_header;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace lirn
