#include "core/UuidText.h"

#include <gtest/gtest.h>

using lirn::UuidText;

TEST(UuidText, FormatsUpperCaseWithoutBraces)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
    EXPECT_EQ(UuidText::format(id), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    const QString created = UuidText::format(UuidText::create());
    EXPECT_EQ(created.size(), 36);
    EXPECT_EQ(created, created.toUpper());
}

TEST(UuidText, ParsesOnlyTheCanonicalShape)
{
    EXPECT_TRUE(UuidText::parse(u"6BA7B810-9DAD-11D1-80B4-00C04FD430C8"));
    EXPECT_TRUE(UuidText::parse(u"6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    EXPECT_TRUE(UuidText::parse(u"00000000-0000-0000-0000-000000000000"));
    for (const char* bad : {"{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}", "6BA7B8109DAD11D180B400C04FD430C8",
                            "6BA7B810-9DAD-11D1-80B4-00C04FD430C", "6BA7B810-9DAD-11D1-80B4-00C04FD430CG",
                            "../../etc", "", " 6BA7B810-9DAD-11D1-80B4-00C04FD430C8"}) {
        EXPECT_FALSE(UuidText::parse(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_TRUE(UuidText::isCanonical(u"6BA7B810-9DAD-11D1-80B4-00C04FD430C8"));
    EXPECT_FALSE(UuidText::isCanonical(u"6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
}
