#pragma once

#include <QWidget>

namespace lirn {

// A label with a fixed value at the right end; nothing to press.
class SettingsStaticRow : public QWidget
{
    Q_OBJECT

public:
    SettingsStaticRow(const QString& label, const QString& value, QWidget* parent = nullptr);
};

} // namespace lirn
