/*
 * Checks JsonArrayText, which turns string lists or JSON arrays into compact JSON array text and
 * reads that text back. Each case is encoded from both a QStringList and a QJsonArray and must
 * give identical text. Decoding refuses anything that is not an array and fills in an error text
 * that says why.
 */
#include "core/JsonArrayText.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using lirn::JsonArrayText;

TEST(JsonArrayText, EncodesCompactAndReadsBack)
{
    struct Case
    {
        QStringList strings;
        QString text;
    };
    // The last case has escaped quotes and a backslash, while non-ASCII letters and an emoji are
    // written as they are, not as escapes.
    const Case cases[] = {
        {{}, QStringLiteral("[]")},
        {{QStringLiteral("A")}, QStringLiteral(R"(["A"])")},
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral(R"(["A","B","C"])")},
        {{QStringLiteral("say \"hi\"\\"), QStringLiteral("Ünïcødé 🙂")},
         QStringLiteral(R"(["say \"hi\"\\","Ünïcødé 🙂"])")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonArrayText::encode(c.strings), c.text);
        // Both encode overloads must produce identical text for the same strings.
        EXPECT_EQ(JsonArrayText::encode(QJsonArray::fromStringList(c.strings)), c.text);
        EXPECT_EQ(JsonArrayText::decodeStrings(c.text), c.strings) << c.text.toStdString();
    }
}

TEST(JsonArrayText, KeepsNestedValuesAndNumbers)
{
    // Elements that are arrays of a number and a string survive the round trip unchanged, not only
    // plain strings.
    const QJsonArray entries{QJsonArray{qint64(7), QStringLiteral("ID")},
                             QJsonArray{qint64(8), QStringLiteral("X")}};
    const QString text = JsonArrayText::encode(entries);
    EXPECT_EQ(text, QStringLiteral(R"([[7,"ID"],[8,"X"]])"));
    EXPECT_EQ(JsonArrayText::decode(text), entries);
}

TEST(JsonArrayText, RefusesWhatIsNotAnArrayWithAReason)
{
    struct Case
    {
        QString text;
        QString reason;
    };
    // An empty reason means any non-empty error text is accepted. Only the object case pins its
    // wording, and malformed or scalar text merely has to fail.
    const Case cases[] = {
        {QStringLiteral(""), {}},
        {QStringLiteral("[\"a\""), {}},
        {QStringLiteral("{\"a\":1}"), QStringLiteral("not a JSON array")},
        {QStringLiteral("\"a\""), {}},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(JsonArrayText::decode(c.text, &error)) << c.text.toStdString();
        EXPECT_FALSE(error.isEmpty()) << c.text.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(error, c.reason);
        }
        // decodeStrings refuses whatever decode refuses.
        EXPECT_FALSE(JsonArrayText::decodeStrings(c.text));
    }
    QString error;
    EXPECT_FALSE(JsonArrayText::decodeStrings(QStringLiteral(R"(["a",2])"), &error));
    // The element index counts from zero, so the number 2 in second place is element 1.
    EXPECT_EQ(error, QStringLiteral("element 1 is not text"));
}
