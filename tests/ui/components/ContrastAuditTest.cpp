/*
 * Tests for ContrastAudit::auditWindow on small fixture windows. Each fixture is a white Page,
 * sometimes with a black DarkCard on it, holding a QLabel, a QPushButton or a PaintedView that
 * draws either text or a recorded line. Each case shows the page, grabs it into an image and runs
 * the audit with a state name and a covered region. It then expects either no faults or exactly
 * one fault text that names the widget, its text and the limit it missed. The cases sit on both
 * sides of the 4.5:1 text limit and the 3:1 limit for large text and marks.
 */
#include "support/ContrastAudit.h"
#include "support/QtPrinters.h"
#include "ui/components/PaintedMarks.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace lirn::test {
namespace {

// A window painted white, as a card is.
class Page : public QWidget
{
public:
    // A fixed 240x120 size gives every grab the same size and keeps the child geometries below
    // inside the page.
    Page()
    {
        setWindowTitle(QStringLiteral("fixture"));
        setFixedSize(240, 120);
    }

protected:
    // Painting white here gives every case the same known background.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// A view that paints a text, or a line it records as a mark, in one colour.
class PaintedView : public QWidget
{
public:
    PaintedView(QWidget* parent, const QColor& ink)
        : QWidget(parent)
        , m_ink(ink)
    {
        setObjectName(QStringLiteral("painted"));
        // Fixed at (20, 30) and 200x40 inside the page.
        setGeometry(20, 30, 200, 40);
    }

    QString text;
    int pixelSize = 12;
    bool bold = false;
    // When set, a horizontal line of this width is drawn in place of the text.
    std::optional<qreal> lineWidth;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (lineWidth) {
            painter.setPen(QPen(m_ink, *lineWidth));
            const qreal y = height() / 2.0;
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
            // The recorded rectangle is the line's band, as wide as the view and lineWidth tall,
            // centred on y, with the name the fault text must contain.
            PaintedMarks::record(painter, QRectF(0, y - *lineWidth / 2, width(), *lineWidth), m_ink,
                                 QStringLiteral("grid line"));
            return;
        }
        QFont font = painter.font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        painter.setFont(font);
        painter.setPen(m_ink);
        // The text is centred in the view with the chosen pixel size and weight.
        painter.drawText(rect(), Qt::AlignCenter, text);
    }

private:
    QColor m_ink;
};

// Shows the page and flushes events so the children are laid out and painted before the grab; the
// empty QRegion leaves nothing covered.
QStringList audit(Page& page, const QString& state = QStringLiteral("fixture state"))
{
    page.show();
    QCoreApplication::processEvents();
    return ContrastAudit::auditWindow(&page, {state, page.grab().toImage(), QPoint(), QRegion()});
}

// When fails is false the list must be empty. Otherwise it must hold exactly one fault containing
// every word, and all faults are printed if the count is wrong.
void expectFaultNaming(const QStringList& faults, bool fails, const QStringList& words, const char* what)
{
    if (!fails) {
        EXPECT_EQ(faults, QStringList()) << what;
        return;
    }
    ASSERT_EQ(faults.size(), 1) << what << ": " << faults.join(QLatin1Char('\n')).toStdString();
    for (const QString& word : words) {
        EXPECT_TRUE(faults.first().contains(word))
            << faults.first().toStdString() << " lacks " << word.toStdString();
    }
}

// A dark card on the white page, for texts that must be read against it and not the page.
class DarkCard : public QWidget
{
public:
    explicit DarkCard(QWidget* parent)
        : QWidget(parent)
    {
        // Covers (30, 30) to (210, 90) of the page, so a child placed at (10, 10) inside it lies
        // on black.
        setGeometry(30, 30, 180, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

TEST(ContrastAudit, NamesALabelTooFaintAgainstWhatLiesUnderIt)
{
    struct Case
    {
        const char* ink;
        bool onCard;
        bool fails;
    };
    // On white: #bbbbbb is 1.9:1, #767676 is 4.54:1; #eeeeee reads on the black card only.
    const Case cases[] = {
        {"#bbbbbb", false, true},
        {"#767676", false, false},
        {"#eeeeee", true, false},
        {"#333333", true, true},
    };
    for (const Case& c : cases) {
        Page page;
        // On the card, the card is the label's parent, so the label is judged against black rather
        // than the white page: #eeeeee passes there and #333333 fails.
        QWidget* parent = c.onCard ? new DarkCard(&page) : static_cast<QWidget*>(&page);
        auto* label = new QLabel(QStringLiteral("Due Tuesday"), parent);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(c.ink)));
        label->setGeometry(10, 10, 160, 30);
        const QString ink = QLatin1String(c.ink);
        // The fault must name the class, the quoted text, the state tagged dark, the ink followed
        // by its background and the 4.5:1 limit.
        expectFaultNaming(audit(page), c.fails,
                          {QStringLiteral("QLabel"), QStringLiteral("\"Due Tuesday\""),
                           QStringLiteral("[fixture state, dark]"), ink + QStringLiteral(" on #"),
                           QStringLiteral("under 4.5:1")},
                          c.ink);
    }
}

TEST(ContrastAudit, HoldsPaintedTextToItsSizesLimit)
{
    struct Case
    {
        const char* what;
        QColor ink;
        int pixelSize;
        bool bold;
        bool fails;
    };
    // On white, #949494 is 3.03:1: enough for large text only; black at 0.3 shows as #b3b3b3.
    // Large text is 18 pt (24 px), or 14 pt (18.67 px) bold.
    const Case cases[] = {
        {"small grey", QColor(0x94, 0x94, 0x94), 12, false, true},
        {"18 px grey", QColor(0x94, 0x94, 0x94), 18, false, true},
        {"23 px grey", QColor(0x94, 0x94, 0x94), 23, false, true},
        {"24 px grey", QColor(0x94, 0x94, 0x94), 24, false, false},
        {"18 px bold grey", QColor(0x94, 0x94, 0x94), 18, true, true},
        {"19 px bold grey", QColor(0x94, 0x94, 0x94), 19, true, false},
        {"14 px bold grey", QColor(0x94, 0x94, 0x94), 14, true, true},
        {"translucent black", QColor(0, 0, 0, 77), 12, false, true},
        {"ink", QColor(0x33, 0x33, 0x33), 12, false, false},
    };
    for (const Case& c : cases) {
        Page page;
        auto* view = new PaintedView(&page, c.ink);
        view->text = QStringLiteral("4 days left");
        view->pixelSize = c.pixelSize;
        view->bold = c.bold;
        // Here only the view's object name and its text are required in the fault.
        expectFaultNaming(audit(page), c.fails,
                          {QStringLiteral("QWidget#painted"), QStringLiteral("\"4 days left\"")}, c.what);
    }
}

TEST(ContrastAudit, HoldsARecordedMarkTo3To1CountingAHairlinesWidth)
{
    struct Case
    {
        const char* what;
        QColor ink;
        qreal width;
        bool fails;
    };
    // #767676 is 4.54:1 on white; at half a pixel it shows at half its strength.
    const Case cases[] = {
        {"faint line", QColor(0xee, 0xee, 0xee), 1, true},
        {"grey line", QColor(0x76, 0x76, 0x76), 1, false},
        {"grey hairline", QColor(0x76, 0x76, 0x76), 0.5, true},
    };
    for (const Case& c : cases) {
        Page page;
        auto* view = new PaintedView(&page, c.ink);
        // Setting lineWidth switches the view from text to a recorded line.
        view->lineWidth = c.width;
        // The hairline fails although its colour passes at full width, so the audit weighs a mark
        // by how wide it is drawn.
        expectFaultNaming(
            audit(page), c.fails,
            {QStringLiteral("QWidget#painted"), QStringLiteral("grid line"), QStringLiteral("3:1")}, c.what);
    }
}

TEST(ContrastAudit, NamesADisabledButtonThatLooksLiveOrCannotBeRead)
{
    struct Case
    {
        const char* what;
        const char* disabledLook;
        bool fails;
        const char* fault;
    };
    // An empty disabled look leaves the button looking as it does when enabled, which is a fault
    // of its own; the two faded looks test the 3:1 limit on disabled text.
    const Case cases[] = {
        {"the live look", "", true, "looks as it does enabled"},
        {"faded to 1.6:1", "QPushButton:disabled { color: #cccccc; background: #f2f2f2; }", true,
         "under 3:1"},
        {"faded, still readable", "QPushButton:disabled { color: #6e6e6e; background: #f2f2f2; }", false, ""},
    };
    for (const Case& c : cases) {
        Page page;
        auto* button = new QPushButton(QStringLiteral("Add Task"), &page);
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { color: #ffffff; background: #16a34a; border: none; font-size: 13px; } ") +
            QLatin1String(c.disabledLook));
        button->setGeometry(40, 40, 120, 32);
        button->setEnabled(false);
        expectFaultNaming(audit(page), c.fails, {QStringLiteral("Add Task"), QLatin1String(c.fault)}, c.what);
        // The button must still be disabled after the grab and the audit.
        EXPECT_FALSE(button->isEnabled()) << "left disabled";
    }
}

TEST(ContrastAudit, LeavesOutWhatAnotherWindowCovers)
{
    Page page;
    auto* label = new QLabel(QStringLiteral("Under the timer"), &page);
    label->setStyleSheet(QStringLiteral("color: #eeeeee;"));
    label->setGeometry(40, 40, 160, 30);
    page.show();
    QCoreApplication::processEvents();
    // The region (30, 30, 200, 50) fully covers the label at (40, 40, 160, 30), so its faint text
    // is left out and no fault comes back.
    EXPECT_EQ(ContrastAudit::auditWindow(&page, {QStringLiteral("covered"), page.grab().toImage(), QPoint(),
                                                 QRegion(30, 30, 200, 50)}),
              QStringList());
}

} // namespace
} // namespace lirn::test
