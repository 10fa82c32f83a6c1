/*
 * Tests for CollapsibleSection, a card with a header row that builds its content through a builder
 * callback when it expands and destroys that content when it collapses. A Built record counts the
 * builder calls and keeps a QPointer to the last label, so a null pointer shows that the content
 * was deleted. Further tests check that an accessory widget in the header keeps its own clicks and
 * leaves the header's height unchanged, that the card's fill follows the appearance, and that
 * relayoutAncestors lays each ancestor out once when a row grows.
 */
#include "ui/components/CollapsibleSection.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/RelayoutAncestors.h"
#include "ui/components/Separator.h"
#include "ui/components/Theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lirn {
namespace {

// count goes up by one per builder call; last becomes null once the built label is destroyed.
struct Built
{
    int count = 0;
    QPointer<QLabel> last;
};

CollapsibleSection::Builder labelBuilder(Built& built)
{
    // The lambda captures built by reference, so the Built must outlive the section that calls it.
    return [&built] {
        ++built.count;
        built.last = new QLabel(QStringLiteral("Content"));
        return built.last.data();
    };
}

TEST(CollapsibleSection, ClickAnywhereOnTheHeaderTogglesAndContentLivesOnlyWhileExpanded)
{
    Built built;
    CollapsibleSection section(QStringLiteral("Goals"), false, labelBuilder(built));
    section.resize(300, 200);
    section.show();
    EXPECT_FALSE(section.isExpanded());
    // A section created collapsed must not call the builder at all.
    EXPECT_EQ(built.count, 0) << "nothing is built while collapsed";
    EXPECT_EQ(section.chevronRotation(), 0);
    EXPECT_FALSE(section.separator()->isVisible());

    QWidget* header = section.headerRow();
    // The left inset, the gap in the middle, and the right end by the chevron.
    for (const QPoint point : {QPoint(4, header->height() / 2), QPoint(header->width() / 2, 3),
                               QPoint(header->width() - 5, header->height() - 3)}) {
        // Each point expands the section and then collapses it, so after three rounds the builder
        // has run three times, once per expansion.
        QTest::mouseClick(header, Qt::LeftButton, {}, point);
        EXPECT_TRUE(section.isExpanded()) << point.x() << "," << point.y();
        ASSERT_TRUE(built.last) << "expanding builds the content";
        EXPECT_EQ(section.content(), built.last.data());
        EXPECT_TRUE(section.separator()->isVisible());
        EXPECT_EQ(section.chevronRotation(), 90);

        QTest::mouseClick(header, Qt::LeftButton, {}, point);
        EXPECT_FALSE(section.isExpanded());
        // QPointer becomes null when the label is deleted, which is how the test sees that
        // collapsing destroyed it.
        EXPECT_FALSE(built.last) << "collapsing destroys the content";
        EXPECT_EQ(section.chevronRotation(), 0);
    }
    EXPECT_EQ(built.count, 3);
}

TEST(CollapsibleSection, BuiltExpandedShowsContentBelowTheHeaderAndSeparator)
{
    Built built;
    CollapsibleSection section(QStringLiteral("Tasks"), true, labelBuilder(built));
    section.resize(300, section.sizeHint().height());
    section.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(built.last);
    EXPECT_TRUE(built.last->isVisible());
    const QPoint contentTop = built.last->mapTo(&section, QPoint(0, 0));
    // The content begins at least one pixel below the header's bottom edge, leaving room for the
    // separator between them.
    EXPECT_GE(contentTop.y(), section.headerRow()->height() + 1);
    // The section gives whatever the builder returns 16 px side margins and 12 px top and bottom
    // margins.
    EXPECT_EQ(built.last->contentsMargins(), QMargins(16, 12, 16, 12));
}

TEST(CollapsibleSection, AccessoryKeepsItsOwnClicks)
{
    Built built;
    int accessoryClicks = 0;
    CollapsibleSection section(QStringLiteral("Tasks"), false, labelBuilder(built), [&] {
        auto* button = new QPushButton(QStringLiteral("+"));
        QObject::connect(button, &QPushButton::clicked, [&] { ++accessoryClicks; });
        return button;
    });
    section.resize(300, 200);
    section.show();
    auto* accessory = section.headerRow()->findChild<QPushButton*>();
    ASSERT_NE(accessory, nullptr);
    // The click lands on the button rather than on the header, so the button counts it and the
    // section stays collapsed.
    QTest::mouseClick(accessory, Qt::LeftButton);
    EXPECT_EQ(accessoryClicks, 1);
    EXPECT_FALSE(section.isExpanded());
}

TEST(CollapsibleSection, HeaderIsAsTallWithAnAccessoryAsWithout)
{
    Built built;
    CollapsibleSection plain(QStringLiteral("Focus Sessions"), false, labelBuilder(built));
    CollapsibleSection withAccessory(QStringLiteral("Tasks"), false, labelBuilder(built), [] {
        auto* button = new QPushButton(QStringLiteral("+"));
        button->setFixedSize(16, 16);
        return button;
    });
    for (CollapsibleSection* section : {&plain, &withAccessory}) {
        section->resize(300, section->sizeHint().height());
        section->show();
    }
    QCoreApplication::processEvents();
    // Both headers are 40 px high, so a 16x16 accessory does not make its header taller.
    EXPECT_EQ(plain.headerRow()->height(), 40);
    EXPECT_EQ(withAccessory.headerRow()->height(), 40);
    EXPECT_EQ(plain.sizeHint().height(), withAccessory.sizeHint().height());
}

TEST(CollapsibleSection, CardIsWhiteInLightAndNearBlackInDark)
{
    Built built;
    CollapsibleSection section(QStringLiteral("Habits"), false, labelBuilder(built));
    section.resize(300, section.sizeHint().height());
    test::setDarkMode(false);
    // Samples the card near the top of its centre; in light mode the card must be plain white.
    EXPECT_EQ(section.grab().toImage().pixel(150, 3), QColor(Qt::white).rgb());
    test::setDarkMode(true);
    // In dark mode the card takes the theme's resolved card fill.
    EXPECT_EQ(section.grab().toImage().pixel(150, 3), Theme::resolve(Theme::kCardFill).rgb());
}

// Counts the layout requests a widget receives.
class LayoutRequestCounter : public QObject
{
public:
    int count = 0;

protected:
    // Counts without consuming anything: returning false lets every event reach the column as
    // usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::LayoutRequest ? 1 : 0;
        return false;
    }
};

TEST(CollapsibleSection, ARowThatGrowsLaysEveryAncestorOutOnceInTheSameTurn)
{
    QWidget window;
    auto* column = new QWidget;
    (new QVBoxLayout(&window))->addWidget(column);
    auto* columnLayout = new QVBoxLayout(column);
    QPointer<QLabel> row;
    auto* section = new CollapsibleSection(QStringLiteral("Tasks"), true, [&row] {
        auto* content = new QWidget;
        row = new QLabel(QStringLiteral("Row"), content);
        (new QVBoxLayout(content))->addWidget(row);
        return content;
    });
    columnLayout->addWidget(section);
    columnLayout->addStretch();
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(row);
    const int heightBefore = section->height();

    LayoutRequestCounter counter;
    column->installEventFilter(&counter);
    // Growing the row by 60 px asks its ancestors for more room; relayoutAncestors then walks up
    // from the row.
    row->setMinimumHeight(row->height() + 60);
    // The checks below run without processing events in between, so the walk must finish its
    // layouts within the call.
    relayoutAncestors(row);
    // The section lays itself out inside the walk and would start a walk of its own from there.
    EXPECT_EQ(counter.count, 1);
    EXPECT_GE(section->height(), heightBefore + 60) << "the section follows before the next turn";
}

} // namespace
} // namespace lirn
