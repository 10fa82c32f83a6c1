#pragma once

#include "ui/components/TextStyle.h"

#include <QString>

#include <optional>

class QWidget;

namespace lirn {

class StyledLabel;

// The grid every settings row shares: a 13 px title, an 11 px second line that wraps, 12 px values.
class SettingsRowTexts
{
public:
    static TextStyle titleStyle();
    static TextStyle descriptionStyle();
    static TextStyle valueStyle();

    // The title above the wrapping description (when there is one), spacing 2.
    static QWidget* titleColumn(const QString& title, const std::optional<QString>& description,
                                const TextStyle& style, QWidget* parent);
};

} // namespace lirn
