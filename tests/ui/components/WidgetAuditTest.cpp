#include "support/WidgetAudit.h"
#include "support/QtPrinters.h"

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
