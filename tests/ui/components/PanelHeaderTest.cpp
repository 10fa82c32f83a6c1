#include "ui/components/PanelHeader.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(PanelHeader, CloseButtonCallsOnCloseOnceAndTheRestOfTheHeaderNothing)
{
    int closes = 0;
    PanelHeader header(QStringLiteral("Add Task"), QStringLiteral("New"), [&] { ++closes; });
    header.resize(320, header.sizeHint().height());
    header.show();

    QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(150, header.height() / 2));
    QTest::mouseClick(header.titleLabel(), Qt::LeftButton);
    EXPECT_EQ(closes, 0);

    QTest::mouseClick(header.closeButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(header.closeButton()->size(), QSize(24, 24));
}

TEST(PanelHeader, WithoutSubtitleTheTitleStandsAloneCentredOnTheCloseButton)
{
    PanelHeader header(QStringLiteral("Filters"), std::nullopt, [] {});
    header.resize(320, header.sizeHint().height());
    header.show();
    EXPECT_EQ(header.subtitleLabel(), nullptr);
    const int titleCentre = header.titleLabel()->geometry().center().y();
    const int closeCentre = header.closeButton()->geometry().center().y();
    EXPECT_LE(std::abs(titleCentre - closeCentre), 1);
    // 12 above and below the close button, then the hairline.
    EXPECT_EQ(header.height(), 12 + 24 + 12 + 1);
}

TEST(PanelHeader, LongTitleWrapsAndLongSubtitleIsCutToOneLine)
{
    const QString longText =
        QStringLiteral("A rather long title that cannot possibly fit on one line of this panel");
    PanelHeader header(longText, longText, [] {});
    header.resize(240, 200);
    header.show();
    header.resize(240,
                  header.heightForWidth(240) > 0 ? header.heightForWidth(240) : header.sizeHint().height());
    QCoreApplication::processEvents();

    const QFontMetrics titleMetrics(header.titleLabel()->font());
    EXPECT_GT(header.titleLabel()->height(), titleMetrics.height() * 3 / 2) << "the title wraps";
    EXPECT_EQ(header.titleLabel()->text(), longText) << "and keeps all of its text";
    const QString shown = header.subtitleLabel()->shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_LT(shown.size(), longText.size());
}

TEST(PanelHeader, UserTextIsNeverMarkup)
{
    PanelHeader header(QStringLiteral("<b>Bold</b>"), std::nullopt, [] {});
    EXPECT_EQ(header.titleLabel()->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace lirn
