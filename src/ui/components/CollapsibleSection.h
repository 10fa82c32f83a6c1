#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lirn {

class Separator;
class StyledLabel;
class SymbolView;

// A rounded card with a header row (title, an optional accessory, a chevron) whose click shows or
// hides the content. The content is built each time the section expands and destroyed when it
// collapses; the section owns only whether it is expanded.
class CollapsibleSection : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal chevronRotation READ chevronRotation WRITE setChevronRotation)
    Q_PROPERTY(qreal reveal READ reveal WRITE setReveal)

public:
    using Builder = std::function<QWidget*()>;

    CollapsibleSection(const QString& title, bool isExpanded, Builder content, Builder headerAccessory = {},
                       QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // Flips the section as a click on its header does.
    void toggle();

    QWidget* headerRow() const { return m_header; }
    // The built content; null while collapsed (and once a collapse has finished).
    QWidget* content() const { return m_content; }
    Separator* separator() const { return m_separator; }
    // Degrees: 0 collapsed (pointing right), 90 expanded (pointing down).
    qreal chevronRotation() const;
    void setChevronRotation(qreal degrees);
    // 0 hidden, 1 shown: the content's height share, its opacity and its slide from the top.
    qreal reveal() const { return m_reveal; }
    void setReveal(qreal reveal);

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
    void dropContent();
    void layoutContent();
    int contentHeight(int width) const;

    Builder m_build;
    bool m_expanded = false;
    QWidget* m_header = nullptr;
    SymbolView* m_chevron = nullptr;
    Separator* m_separator = nullptr;
    QWidget* m_contentFrame = nullptr;
    QWidget* m_content = nullptr;
    qreal m_reveal = 0;
};

} // namespace lirn
