#pragma once

#include "ui/components/IconButton.h"

#include <functional>

namespace lirn {

// The "power" button that ends the application at once, without asking. What ending means is
// handed in (the app passes QApplication::quit, so the shell's shutdown runs).
class QuitButton : public IconButton
{
    Q_OBJECT

public:
    explicit QuitButton(std::function<void()> terminate, QWidget* parent = nullptr);
};

} // namespace lirn
