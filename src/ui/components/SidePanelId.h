#pragma once

#include <QString>

namespace lirn {

// The side panels by id, with the width each is opened at (the shell makes the window 50 narrower).
struct SidePanelId
{
    const char* id;
    qreal width;

    QString name() const { return QString::fromLatin1(id); }
};

namespace SidePanels {

inline constexpr SidePanelId habitDetail{"habitDetail", 450};
inline constexpr SidePanelId createHabit{"createHabit", 450};
inline constexpr SidePanelId addTask{"addTask", 450};
inline constexpr SidePanelId taskDetail{"taskDetail", 450};
inline constexpr SidePanelId taskFilter{"taskFilter", 450};
inline constexpr SidePanelId sessionDetail{"sessionDetail", 450};
inline constexpr SidePanelId analytics{"analytics", 500};
inline constexpr SidePanelId editGoal{"editGoal", 450};
inline constexpr SidePanelId focusFilter{"focusFilter", 450};
inline constexpr SidePanelId addGoal{"addGoal", 450};
inline constexpr SidePanelId startFocusSession{"startFocusSession", 450};
inline constexpr SidePanelId sessionSummary{"sessionSummary", 420};
inline constexpr SidePanelId editHabit{"editHabit", 450};

inline constexpr SidePanelId all[] = {habitDetail,       createHabit,    addTask,  taskDetail,  taskFilter,
                                      sessionDetail,     analytics,      editGoal, focusFilter, addGoal,
                                      startFocusSession, sessionSummary, editHabit};

} // namespace SidePanels

} // namespace lirn
