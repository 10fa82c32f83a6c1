#pragma once

#include <QString>

namespace lirn {

// The hour rows' labels of the week grids: "12am", "1am" … "11am", "12pm", "1pm" … "11pm".
QString hourLabel(int hour);

// "Sun" … "Sat" for the columns 0 to 6: the grids always start on Sunday, whatever the locale.
QString weekdayColumnName(int column);

} // namespace lirn
