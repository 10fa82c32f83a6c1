#pragma once

// The model's records by name only, for headers that pass them by reference.
namespace lirn {

struct AppGroup;
struct AppTask;
struct FocusSession;
struct Goal;
struct Habit;

} // namespace lirn
