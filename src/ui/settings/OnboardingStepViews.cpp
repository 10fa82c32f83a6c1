/*
 * Builds the widgets for the explainer's steps. simpleStep stacks an icon tile, a title and a body
 * in the vertical middle of the step. momentumStep fills a scrolling column with the three
 * daily-score rows and one row per momentum state. AccessibilityStepView shows the shortcut in
 * bold, with a denied message and a note that start hidden, and two full-width buttons whose
 * clicks it re-emits as its own signals. setDeniedShown fades the denied message in and hides it
 * at once.
 */
#include "ui/settings/OnboardingStepViews.h"

#include "analytics/MomentumState.h"
#include "model/HabitColor.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/settings/ShortcutAccessNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Side of the square icon tile in pixels; iconTile fixes both width and height to it.
constexpr int kTileSide = 56;

// Every string in this file is looked up under the one "OnboardingStepViews" context, including
// those in the anonymous helpers that have no tr() of their own.
QString translatedText(const char* source)
{
    return QCoreApplication::translate("OnboardingStepViews", source);
}

TextStyle titleStyle()
{
    return TextStyles::title3().withWeight(QFont::Bold);
}

TextStyle bodyStyle()
{
    return TextStyles::subheadline().withColor(Theme::kSecondaryText);
}

// Builds a label that wraps instead of eliding. The parent may be null when a column helper
// reparents the label later.
StyledLabel* wrapping(const QString& content, const TextStyle& style, Qt::Alignment alignment,
                      QWidget* parent)
{
    auto* label = new StyledLabel(content, style, parent);
    label->setElided(false);
    label->setAlignment(alignment);
    return label;
}

// A column in the vertical middle of its step: flexible space above and below.
QWidget* centredColumn(const QList<QWidget*>& parts, const QList<int>& spacingBefore)
{
    auto* view = new QWidget();
    auto* layout = BoxLayouts::column(view, {}, 0);
    layout->addStretch(1);
    // spacingBefore[i] is the gap above part i, so entry 0 is never read, and a missing entry
    // falls back to 14. Example: two parts with {} give a single 14-pixel gap.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            layout->addSpacing(spacingBefore.value(i, 14));
        }
        // Parts built with a null parent end up owned by view, so the caller hands over ownership
        // of every part.
        parts[i]->setParent(view);
        layout->addWidget(parts[i], 0, Qt::AlignHCenter);
    }
    // The equal stretches above and below keep the parts centred vertically whatever the step
    // area's height.
    layout->addStretch(1);
    return view;
}

// Stacks the parts top to bottom with a fixed gap and reparents each into the new column; unlike
// centredColumn it adds no stretch and no alignment, so each part takes the full width.
QWidget* textColumn(const QList<QWidget*>& parts, int spacing)
{
    auto* column = new QWidget();
    auto* layout = BoxLayouts::column(column, {}, spacing);
    for (QWidget* part : parts) {
        part->setParent(column);
        layout->addWidget(part);
    }
    return column;
}

// One part of the daily score: a bar in its colour, its name with a "max" badge, its description.
class ScoreRow : public QWidget
{
public:
    // The bar in the metric's colour, as the Today card draws it; the small "max" text in its
    // readable shade.
    ScoreRow(const QString& name, int points, const AdaptiveColor& color, const AdaptiveColor& textColor,
             const QString& description, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        // The 13-pixel left margin leaves room for the 3-pixel bar that paintEvent draws at x 0,
        // so the text starts 10 pixels to the right of the bar.
        auto* layout = BoxLayouts::row(this, {13, 0, 0, 0}, 10);
        auto* column = new QVBoxLayout();
        column->setSpacing(2);
        auto* nameRow = new QHBoxLayout();
        nameRow->setSpacing(4);
        nameRow->addWidget(new StyledLabel(name, TextStyles::plain(12, QFont::DemiBold), this));
        FilledButton::Look badgeLook = FilledButton::Look::filled(TextStyles::plain(9).withColor(textColor),
                                                                  textColor, QMargins(4, 1, 4, 1), 7);
        // A lighter wash than the pills' 0.12: the small label keeps 4.5:1 on the card.
        badgeLook.fillOpacity = 0.08;
        auto* badge = new FilledButton(translatedText("max %1").arg(points), badgeLook, this);
        // The badge uses FilledButton only for its look: mouse events pass through it and it keeps
        // the arrow cursor, so it does not act or look clickable.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->setCursor(Qt::ArrowCursor);
        nameRow->addWidget(badge);
        nameRow->addStretch(1);
        column->addLayout(nameRow);
        column->addWidget(wrapping(description, TextStyles::caption().withColor(Theme::kSecondaryText),
                                   Qt::AlignLeft, this));
        layout->addLayout(column, 1);
        // The minimum height matches the bar's 40 pixels, so a bar centred at (height - 40) / 2
        // never starts above the row's top.
        setMinimumHeight(40);
        // The bar's colour is resolved at paint time, so the row must repaint when the light or
        // dark appearance changes.
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Example: in a row 52 pixels tall the bar runs from y 6 to y 46, 3 pixels wide with
        // radius 2.
        fillRoundedRect(painter, QRectF(0, (height() - 40) / 2.0, 3, 40), 2, Theme::resolve(m_color));
    }

private:
    AdaptiveColor m_color;
};

// Each badge sits in a fixed 64-pixel frame, so the descriptions of all states line up in one
// column whatever each badge's own width.
QWidget* momentumRow(MomentumState state)
{
    auto* row = new QWidget();
    auto* layout = BoxLayouts::row(row, {}, 10);
    auto* badgeFrame = new QWidget(row);
    badgeFrame->setFixedWidth(64);
    auto* frameLayout = new QHBoxLayout(badgeFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(new MomentumBadge(state, badgeFrame), 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(badgeFrame);
    layout->addWidget(new StyledLabel(MomentumBadge::description(state),
                                      TextStyles::caption().withColor(Theme::kSecondaryText), row),
                      1);
    return row;
}

// Heading, wrapping description, then the rows widget; textColumn reparents all three, so the
// labels can be built without a parent.
QWidget* block(const QString& heading, const QString& description, QWidget* rows, int spacing)
{
    return textColumn({new StyledLabel(heading, TextStyles::plain(12, QFont::DemiBold)),
                       wrapping(description, bodyStyle(), Qt::AlignLeft, nullptr), rows},
                      spacing);
}

// The look for the accessibility step's two full-width buttons; only the text and fill colours
// differ between them.
FilledButton::Look wideButton(const AdaptiveColor& textColor, const AdaptiveColor& fill)
{
    return FilledButton::Look::filled(TextStyles::headline().withColor(textColor), fill,
                                      QMargins(8, 10, 8, 10), 10);
}

} // namespace

QWidget* OnboardingStepViews::iconTile(const QString& icon, const AdaptiveColor& color, QWidget* parent)
{
    // The tile fills with the colour at 0.12 opacity under a size-26 symbol in the same colour, so
    // the icon stands out from its own tint.
    auto* tile = new RoundedFill(color, 14, 0.12, parent);
    tile->setFixedSize(kTileSide, kTileSide);
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SymbolView(icon, 26, color, tile), 0, Qt::AlignCenter);
    return tile;
}

QWidget* OnboardingStepViews::simpleStep(const OnboardingStep& step)
{
    // Both texts are centred inside a column that has a 6-pixel gap between them.
    auto* texts = textColumn({wrapping(step.title, titleStyle(), Qt::AlignHCenter, nullptr),
                              wrapping(step.body, bodyStyle(), Qt::AlignHCenter, nullptr)},
                             6);
    texts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget* view = centredColumn({OnboardingStepViews::iconTile(step.icon, step.iconColor), texts}, {});
    // centredColumn adds every part with AlignHCenter, which holds a widget to its hinted width.
    // Clearing the alignment for the text column lets it take the full width, so long text wraps
    // instead of the column shrinking.
    static_cast<QVBoxLayout*>(view->layout())->setAlignment(texts, Qt::Alignment());
    return view;
}

QWidget* OnboardingStepViews::momentumStep()
{
    // Icon and title come from the entry at index 5 of OnboardingStep::steps(); the body text is
    // written here instead of taken from that entry.
    const OnboardingStep& step = OnboardingStep::steps().at(5);
    auto* content = new QWidget();
    // 16-pixel gaps between the header, the separators and the two blocks, with 4 pixels at the
    // top and bottom.
    auto* layout = BoxLayouts::column(content, {0, 4, 0, 4}, 16);

    auto* header = textColumn(
        {OnboardingStepViews::iconTile(step.icon, step.iconColor),
         wrapping(step.title, titleStyle(), Qt::AlignHCenter, nullptr),
         wrapping(translatedText("Your daily score and per-habit momentum are two signals that together "
                                 "show how well you're doing."),
                  bodyStyle(), Qt::AlignHCenter, nullptr)},
        6);
    // textColumn gives no alignment, so the fixed-size tile would sit at the left. Only item 0,
    // the tile, is centred; the labels keep the full width and centre their own text.
    static_cast<QVBoxLayout*>(header->layout())
        ->setAlignment(header->layout()->itemAt(0)->widget(), Qt::AlignHCenter);
    layout->addWidget(header);
    layout->addWidget(new Separator(Separator::Look::faint(), content));

    // The maximum points of 40, 40 and 20 add up to the 0–100 range that the block's description
    // states.
    auto* scoreRows =
        textColumn({new ScoreRow(translatedText("Habits"), 40, Theme::kAmber, Theme::kAmberText,
                                 translatedText("Proportional to habits completed today"), nullptr),
                    new ScoreRow(translatedText("Focus"), 40, Theme::kGreen, Theme::kGreenText,
                                 translatedText("Scales with focused time, full points at your daily goal "
                                                "(set in Settings)"),
                                 nullptr),
                    new ScoreRow(translatedText("Tasks"), 20, color(HabitColor::blue), Theme::kBlueText,
                                 translatedText("Proportional to tasks completed today"), nullptr)},
                   8);
    layout->addWidget(block(translatedText("Daily Score"),
                            translatedText("A 0–100 score that resets each day across three areas."),
                            scoreRows, 10));
    layout->addWidget(new Separator(Separator::Look::faint(), content));

    QList<QWidget*> stateRows;
    // One row per case, in the order MomentumState::allCases() yields them.
    for (MomentumState state : MomentumState::allCases()) {
        stateRows.append(momentumRow(state));
    }
    layout->addWidget(
        block(translatedText("Habit Momentum"),
              translatedText("Each habit tracks a rolling 14-day window. Recent completions count more, "
                             "and older days gradually fade out."),
              textColumn(stateRows, 6), 10));
    // The trailing stretch keeps the blocks at the top when the scroll area is taller than its
    // content.
    layout->addStretch(1);

    return new PlainScrollArea(content);
}

AccessibilityStepView::AccessibilityStepView(const QString& shortcut, QWidget* parent)
    : QWidget(parent)
    , m_body(new QLabel(this))
    , m_denied(wrapping(
          translatedText("Access not found. The global shortcut needs an X11 desktop; log in to an X11 "
                         "session and try again."),
          TextStyles::caption().withColor(Theme::kDangerText), Qt::AlignHCenter, this))
    , m_note(wrapping(shortcutAccessNote(), TextStyles::caption().withColor(Theme::kSecondaryText),
                      Qt::AlignHCenter, this))
    , m_openSettings(new FilledButton(translatedText("How the shortcut works on Linux"),
                                      wideButton(Theme::kOnGreen, Theme::kGreen), this))
    , m_granted(new FilledButton(translatedText("Check again"),
                                 wideButton(Theme::kPrimaryText, Theme::kControlFill), this))
{
    // Icon and title come from the entry at index 6 of the steps; the body comes from the shortcut
    // text.
    const OnboardingStep& step = OnboardingStep::steps().at(6);
    // Rich text, so the <b> tags from bodyHtml show as bold.
    m_body->setTextFormat(Qt::RichText);
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignHCenter);
    m_body->setFont(bodyStyle().font());
    m_body->setText(bodyHtml(shortcut));
    // A plain QLabel takes no StyledLabel colour, so the secondary text colour goes in through its
    // palette, now and again on each appearance change.
    auto applyBodyColor = [this] {
        QPalette colors = m_body->palette();
        colors.setColor(QPalette::WindowText, Theme::resolve(bodyStyle().color));
        m_body->setPalette(colors);
    };
    applyBodyColor();
    Theme::onAppearanceChange(this, applyBodyColor);

    auto* layout = BoxLayouts::column(this, {}, 0);
    layout->addStretch(1);
    layout->addWidget(OnboardingStepViews::iconTile(step.icon, step.iconColor, this), 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    layout->addWidget(wrapping(step.title, titleStyle(), Qt::AlignHCenter, this));
    layout->addSpacing(6);
    layout->addWidget(m_body);
    layout->addSpacing(2);
    layout->addWidget(m_denied);
    layout->addWidget(m_note);
    layout->addSpacing(14 + 4);
    layout->addWidget(m_openSettings);
    layout->addSpacing(8);
    layout->addWidget(m_granted);
    layout->addStretch(1);

    // Both buttons stretch across the column's width at a fixed height.
    for (FilledButton* button : {m_openSettings, m_granted}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The message and the note start hidden. Only setDeniedShown(true) and showNote() reveal them.
    m_denied->hide();
    m_note->hide();
    // Clicks are re-emitted as the view's own signals, so the owner connects to the view and never
    // to its buttons.
    connect(m_openSettings, &QAbstractButton::clicked, this, &AccessibilityStepView::openSettingsClicked);
    connect(m_granted, &QAbstractButton::clicked, this, &AccessibilityStepView::grantedClicked);
}

QString AccessibilityStepView::bodyHtml(const QString& shortcut)
{
    // The shortcut is set in bold here rather than in Markdown, where its backslash would escape
    // the emphasis.
    return translatedText(
               "Lirn uses %1 to show and hide the panel from anywhere on your desktop, even while another "
               "app is in focus. This requires a desktop that lets Lirn take the shortcut.")
        .arg(QStringLiteral("<b>") + shortcut.toHtmlEscaped() + QStringLiteral("</b>"));
}

void AccessibilityStepView::setDeniedShown(bool shown)
{
    // Repeated calls with the same value do nothing, so a second show does not restart the fade.
    if (shown == m_deniedShown) {
        return;
    }
    m_deniedShown = shown;
    // Hiding is immediate; only showing fades.
    if (!shown) {
        m_denied->hide();
        return;
    }
    m_denied->show();
    // The message is made visible at opacity 0 first, so it does not flash at full strength before
    // the 0.2-second fade raises it to 1.
    OpacityFade::apply(m_denied, 0);
    // The guarded pointer lets the fade callback skip the message if it was deleted while the fade
    // ran.
    const QPointer<StyledLabel> message(m_denied);
    Animations::animateValue(this, QStringLiteral("deniedFade"), 0.0, 1.0,
                             Motion::withCurve(Motion::Curve::easeInOut, 0.2),
                             [message](const QVariant& value) {
                                 if (message) {
                                     OpacityFade::apply(message, value.toReal());
                                 }
                             });
}

void AccessibilityStepView::showNote()
{
    m_note->show();
}

QWidget* AccessibilityStepView::deniedMessage() const
{
    return m_denied;
}

QWidget* AccessibilityStepView::note() const
{
    return m_note;
}

QString AccessibilityStepView::bodyText() const
{
    // Returns the rich-text source, tags included, rather than the plain text the label displays.
    return m_body->text();
}

} // namespace lirn
