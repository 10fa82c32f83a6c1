#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace lirn::backend {

// Name-value pairs of a query string or an HTML form body, decoded the way web servers do:
// "+" is a space and %XX a byte of UTF-8. Order and repeated names are kept.
class UrlEncodedForm
{
public:
    using Item = QPair<QString, QString>;

    static UrlEncodedForm parse(const QByteArray& encoded);
    // The query string of a URL, taken as it was sent.
    static UrlEncodedForm ofQuery(const QUrl& url);

    const QList<Item>& items() const { return m_items; }
    // The first value of name.
    std::optional<QString> value(const QString& name) const;
    QString valueOr(const QString& name, const QString& fallback = {}) const;

private:
    QList<Item> m_items;
};

} // namespace lirn::backend
