#include "support/WidgetAudit.h"
#include "support/QtPrinters.h"
#include "ui/components/OpacityFade.h"

#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

QWidget* child(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QGraphicsOpacityEffect* fade(QWidget* widget)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

TEST(WidgetAudit, NamesAnEffectInsideAnotherAndNothingElse)
{
    QWidget root;
    QWidget* section = child(&root, "section");
    QWidget* list = child(child(section, "card"), "list");
    QWidget* sibling = child(&root, "sibling");
    fade(sibling);
    EXPECT_TRUE(nestedGraphicsEffects(&root).isEmpty()) << "side by side is fine";

    QGraphicsOpacityEffect* outer = fade(section);
    QGraphicsOpacityEffect* inner = fade(list);
    EXPECT_EQ(nestedGraphicsEffects(&root),
              QStringList{QStringLiteral("QWidget#list inside QWidget#section")});
    EXPECT_EQ(nestedGraphicsEffects(list), QStringList{QStringLiteral("QWidget#list inside QWidget#section")})
        << "ancestors above the audited root count";

    outer->setEnabled(false);
    EXPECT_TRUE(nestedGraphicsEffects(&root).isEmpty()) << "a disabled effect draws nothing";
    outer->setEnabled(true);
    inner->setEnabled(false);
    EXPECT_TRUE(nestedGraphicsEffects(&root).isEmpty());
    inner->setEnabled(true);
    list->hide();
    EXPECT_TRUE(nestedGraphicsEffects(&root).isEmpty()) << "a hidden widget paints nothing";
}

TEST(WidgetAudit, AnotherWindowIsPaintedOnItsOwn)
{
    QWidget root;
    fade(&root);
    QWidget* popup = child(&root, "popup");
    popup->setWindowFlag(Qt::Tool);
    fade(popup);
    EXPECT_TRUE(nestedGraphicsEffects(&root).isEmpty());
}

} // namespace
} // namespace lirn::test

namespace lirn {
namespace {

TEST(OpacityFade, IsOnOnlyWhileFadingAndNeverInsideOrAroundAnother)
{
    QWidget root;
    auto* section = new QWidget(&root);
    auto* row = new QWidget(section);
    auto* other = new QWidget(&root);

    OpacityFade::apply(section, 0.4);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 0.4);
    OpacityFade::apply(section, 1);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 1.0) << "opaque at rest: no effect on";
    EXPECT_TRUE(section->graphicsEffect() == nullptr || !section->graphicsEffect()->isEnabled());

    OpacityFade::apply(section, 0.5);
    OpacityFade::apply(row, 0.5);
    OpacityFade::apply(other, 0.5);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(row), 1.0) << "inside a fading section the row stays unfaded";
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(other), 0.5) << "a sibling fades on its own";
    EXPECT_EQ(test::nestedGraphicsEffects(&root), QStringList());

    OpacityFade::apply(section, 1);
    OpacityFade::apply(row, 0.5);
    OpacityFade::apply(section, 0.5);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(row), 0.5);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 1.0) << "around a fading row the section stays unfaded";
    EXPECT_EQ(test::nestedGraphicsEffects(&root), QStringList());
}

} // namespace
} // namespace lirn
