#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/PointerTracker.h"

#include <QAbstractButton>
#include <QFont>

namespace lirn {

// A square button showing one symbol on a rounded fill, with its tooltip as its accessible name.
// The header look (26 × 26, a 12 px symbol) brightens on hover with a short spring.
class IconButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        int side = 26;
        qreal symbolSize = 12;
        QFont::Weight symbolWeight = QFont::Normal;
        qreal cornerRadius = 6;
        AdaptiveColor symbolColor;
        AdaptiveColor hoverSymbolColor;
        AdaptiveColor fill;
        AdaptiveColor hoverFill;
        // How strongly the button is drawn while disabled.
        qreal disabledOpacity = 1;

        // The header's icon buttons: muted grey on control grey, label grey on the hover tint.
        static Look header();
        // A symbol alone, without a fill: side and size in pixels, its colour at rest and hovered.
        static Look bare(int side, qreal symbolSize, QFont::Weight weight, const AdaptiveColor& color,
                         const AdaptiveColor& hoverColor);
    };

    IconButton(const QString& symbol, const QString& toolTip, QWidget* parent = nullptr);
    IconButton(const QString& symbol, const QString& toolTip, const Look& look, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    const Look& look() const { return m_look; }
    // Changes the look in place (a control that dims while it cannot act).
    void setLook(const Look& look);
    bool isHovered() const { return m_pointer.isHovered(); }
    // 0 at rest, 1 hovered; in between while the hover animates.
    qreal hoverProgress() const { return m_pointer.hoverProgress(); }

    QSize sizeHint() const override;

    // The colours at a hover progress, for the current appearance.
    QColor symbolColorAt(qreal progress) const;
    QColor fillAt(qreal progress) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    Look m_look;
    PointerTracker m_pointer{this};
};

} // namespace lirn
