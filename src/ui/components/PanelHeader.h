#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace lirn {

class IconButton;
class StyledLabel;

// The title bar of a side panel: a title that wraps, an optional one-line subtitle and a close
// button that calls onClose, over a hairline.
class PanelHeader : public QWidget
{
    Q_OBJECT

public:
    PanelHeader(const QString& title, const std::optional<QString>& subtitle, std::function<void()> onClose,
                QWidget* parent = nullptr);

    StyledLabel* titleLabel() const { return m_title; }
    StyledLabel* subtitleLabel() const { return m_subtitle; }
    IconButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledLabel* m_title = nullptr;
    StyledLabel* m_subtitle = nullptr;
    IconButton* m_close = nullptr;
};

} // namespace lirn
