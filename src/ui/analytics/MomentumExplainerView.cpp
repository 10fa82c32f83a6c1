/*
 * Builds a fixed-width scrolling explainer panel on a card-coloured body. The body has a header, a
 * daily-score section and a habit-momentum section, separated by faint lines. The daily-score
 * section lists three score parts and a five-band legend. The momentum section has one row per
 * momentum state. All content is static text and colours laid out once in the constructor.
 * idealHeight reports how tall the body needs to be at that fixed width, so a caller can size the
 * panel to fit.
 */
#include "ui/analytics/MomentumExplainerView.h"

#include "analytics/MomentumState.h"
#include "model/HabitColor.h"
#include "ui/analytics/TintedPill.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lirn {

namespace {

// The same inset is used on all four sides of the body.
constexpr int kMomentumExplainerViewInset = 18;

// The explainer's body, on the card background.
class ExplainerBody : public QWidget
{
public:
    // paintEvent resolves the card fill at paint time, so a change of appearance needs a repaint.
    ExplainerBody() { Theme::repaintOnAppearanceChange(this); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Theme::resolve(Theme::kCardFill));
    }
};

StyledLabel* text(const QString& words, qreal pixelSize, QFont::Weight weight, const AdaptiveColor& color)
{
    return new StyledLabel(words, TextStyles::plain(pixelSize, weight).withColor(color));
}

// Wraps to as many lines as it needs, never cut.
StyledLabel* paragraph(const QString& words, qreal pixelSize, const AdaptiveColor& color)
{
    StyledLabel* label = text(words, pixelSize, QFont::Normal, color);
    // Without this the label would be cut short instead of wrapping.
    label->setElided(false);
    return label;
}

struct ScorePart
{
    QString name;
    // Shown as the "max N" pill beside the part's name.
    int points;
    // The metric's colour, as the Today card's bars and rings have it.
    AdaptiveColor color;
    // Its shade for the small "max" text.
    AdaptiveColor textColor;
    QString description;
};

QWidget* scorePartRow(const ScorePart& part)
{
    auto* row = new QWidget;
    auto* layout = BoxLayouts::row(row, {}, 5);
    auto* marker = new RoundedFill(part.color, 2);
    marker->setFixedSize(3, 32);
    // Top-aligned so a description that wraps to several lines leaves the 32px marker at the title
    // instead of centring it.
    layout->addWidget(marker, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QVBoxLayout* textColumn = BoxLayouts::column(texts, {}, 1);
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    title->addWidget(text(part.name, 11, QFont::DemiBold, Theme::kPrimaryText));
    title->addWidget(
        new TintedPill(QObject::tr("max %1").arg(part.points),
                       TintedPill::Look::tinted(part.textColor, 9, QFont::Normal, QMargins(4, 1, 4, 1))));
    // The stretch keeps the name and its pill together on the left.
    title->addStretch();
    textColumn->addLayout(title);
    textColumn->addWidget(paragraph(part.description, 10, Theme::kSecondaryText));
    layout->addWidget(texts, 1);
    return row;
}

QWidget* scoreLegend()
{
    auto* legend = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(legend, {}, 4);
    layout->addWidget(text(QObject::tr("Score levels"), 10, QFont::Medium, Theme::kMutedText));
    auto* strip = new QHBoxLayout;
    // No spacing, so the bands' bars meet as one continuous strip; each band gets an equal
    // stretch, so the bars are the same width.
    strip->setSpacing(0);
    for (const MomentumExplainerView::ScoreThreshold& threshold :
         MomentumExplainerView::defaultScoreThresholds()) {
        auto* band = new QVBoxLayout;
        band->setSpacing(3);
        auto* bar = new RoundedFill(threshold.color, 2);
        bar->setFixedHeight(4);
        band->addWidget(bar);
        band->addWidget(text(threshold.label, 9, QFont::Normal, Theme::kSecondaryText), 0, Qt::AlignHCenter);
        strip->addLayout(band, 1);
    }
    layout->addLayout(strip);
    return legend;
}

QWidget* momentumRow(MomentumState state)
{
    auto* row = new QWidget;
    auto* layout = BoxLayouts::row(row, {}, 10);
    auto* badgeFrame = new QWidget;
    // A fixed 60px badge column lines the descriptions up across rows whatever each badge's own
    // width.
    badgeFrame->setFixedWidth(60);
    auto* badgeLayout = new QHBoxLayout(badgeFrame);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new MomentumBadge(state));
    badgeLayout->addStretch();
    layout->addWidget(badgeFrame);
    layout->addWidget(text(MomentumBadge::description(state), 10, QFont::Normal, Theme::kSecondaryText));
    layout->addStretch();
    return row;
}

} // namespace

QList<MomentumExplainerView::ScoreThreshold> MomentumExplainerView::defaultScoreThresholds()
{
    // The two middle bands, 50–69 and 70–89, share the same blue.
    const AdaptiveColor blue = color(HabitColor::blue);
    return {
        {QStringLiteral("0–24"), Theme::kMutedText},
        {QStringLiteral("25–49"), Theme::kAmber},
        {QStringLiteral("50–69"), blue},
        {QStringLiteral("70–89"), blue},
        {QStringLiteral("90–100"), Theme::kGreen},
    };
}

MomentumExplainerView::MomentumExplainerView(QWidget* parent)
    : QScrollArea(parent)
{
    // idealHeight measures the body at this same kWidth, so the two must match.
    setFixedWidth(kWidth);
    auto* body = new ExplainerBody;
    auto* layout = BoxLayouts::column(body,
                                      {kMomentumExplainerViewInset, kMomentumExplainerViewInset,
                                       kMomentumExplainerViewInset, kMomentumExplainerViewInset},
                                      20);
    layout->addWidget(buildHeader());
    layout->addWidget(new Separator(Separator::Look::faint()));
    layout->addWidget(buildDailyScore());
    layout->addWidget(new Separator(Separator::Look::faint()));
    layout->addWidget(buildMomentum());
    layout->addStretch();
    PlainScrollArea::makePlain(this, body);
}

int MomentumExplainerView::idealHeight() const
{
    QWidget* body = widget();
    // Activating the layout first makes the measurement reflect the content even before the panel
    // has been shown.
    body->layout()->activate();
    // The kit's scroll bar lies over the content, so the width never narrows.
    return body->hasHeightForWidth() ? body->heightForWidth(kWidth) : body->sizeHint().height();
}

QWidget* MomentumExplainerView::buildHeader()
{
    auto* header = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(header, {}, 6);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new SymbolView(QStringLiteral("bolt.fill"), Theme::kAmber,
                                    SymbolView::Look::tile(24, 13, QFont::DemiBold, 5)));
    title->addWidget(text(tr("How Momentum Works"), 13, QFont::DemiBold, Theme::kPrimaryText));
    title->addStretch();
    layout->addLayout(title);
    layout->addWidget(paragraph(tr("Your daily score and per-habit momentum are two separate signals that "
                                   "together reflect how well you're doing."),
                                11, Theme::kSecondaryText));
    return header;
}

QWidget* MomentumExplainerView::buildDailyScore()
{
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(block, {}, 12);
    layout->addWidget(text(tr("Daily Score"), 11, QFont::DemiBold, Theme::kPrimaryText));
    layout->addWidget(paragraph(tr("A 0–100 score that resets each day. It measures what you accomplished "
                                   "today across three areas."),
                                11, Theme::kSecondaryText));
    auto* parts = new QVBoxLayout;
    parts->setSpacing(8);
    // The three maxima, 40 + 40 + 20, add up to the 100 of the score described above.
    const ScorePart scoreParts[] = {
        {tr("Habits"), 40, Theme::kAmber, Theme::kAmberText,
         tr("40 pts. Scales with how many of today's habits you complete.")},
        {tr("Focus"), 40, Theme::kGreen, Theme::kGreenText,
         tr("40 pts. Scales with focused time, reaching full points at your daily goal (set in Settings).")},
        {tr("Tasks"), 20, color(HabitColor::blue), Theme::kBlueText,
         tr("20 pts. Scales with how many tasks you complete today.")},
    };
    for (const ScorePart& part : scoreParts) {
        parts->addWidget(scorePartRow(part));
    }
    layout->addLayout(parts);
    layout->addWidget(scoreLegend());
    return block;
}

QWidget* MomentumExplainerView::buildMomentum()
{
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(block, {}, 12);
    layout->addWidget(text(tr("Habit Momentum"), 11, QFont::DemiBold, Theme::kPrimaryText));
    layout->addWidget(paragraph(
        tr("Each habit tracks a rolling 14-day window. Recent completions count more, and older days "
           "gradually fade out. Your rate is measured against your weekly frequency goal, comparing the "
           "last 7 days against the 7 before that."),
        11, Theme::kSecondaryText));
    auto* states = new QVBoxLayout;
    states->setSpacing(6);
    // One row per state, in the order allCases gives.
    for (const MomentumState state : MomentumState::allCases()) {
        states->addWidget(momentumRow(state));
    }
    layout->addLayout(states);
    layout->addWidget(paragraph(tr("New habits stay in Building until they have 14 days of history."), 10,
                                Theme::kMutedText));
    return block;
}

} // namespace lirn
