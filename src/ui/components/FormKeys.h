#pragma once

#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace lirn {

// A form's keys: Escape cancels, Return and Enter submit while the submit button is enabled.
// Answers whether the key was one of them, so the caller passes any other key on.
bool handleFormKey(const QKeyEvent* event, const QAbstractButton* submitButton,
                   const std::function<void()>& cancel, const std::function<void()>& submit);

} // namespace lirn
